// Entry point of the sound tests. Run with `--play ...` it is the player of a
// child process (Player.h); otherwise it runs the tests, mixing through OpenAL
// Soft's null backend so that no sound card is needed.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "Player.h"
#include "core/Transform.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kPlayerFlag) == 0) return runPlayer(argc - 2, argv + 2);
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    // No GL context here: the first Transform must not build GL objects.
    Transform::staticsPending = false;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
