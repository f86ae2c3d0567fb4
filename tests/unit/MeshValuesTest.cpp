/*
 * Checks that Vertex is twelve packed floats at fixed byte offsets. Also checks that
 * arrayElementName inserts an index into the first empty bracket pair of a name and throws when
 * the name has none.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>

#include "render/ArrayElementName.h"
#include "render/Vertex.h"

namespace {
TEST(VertexLayout, TwelveFloatsWithoutGaps) {
    // 48 bytes are 12 floats of 4 bytes: position at 0, colour from 12 to 28, normal from 28 to
    // 40, and u and v at 40 and 44.
    EXPECT_EQ(sizeof(Vertex), 48u);
    EXPECT_EQ(offsetof(Vertex, x), 0u);
    EXPECT_EQ(offsetof(Vertex, red), 12u);
    EXPECT_EQ(offsetof(Vertex, alpha), 24u);
    EXPECT_EQ(offsetof(Vertex, nx), 28u);
    EXPECT_EQ(offsetof(Vertex, u), 40u);
    EXPECT_EQ(offsetof(Vertex, v), 44u);
}

struct NameCase {
    const char* name;
    unsigned index;
    const char* expected;
};

// Lets gtest print each parameter as its name and index in test names and failure messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name << " " << c.index; }

class ArrayElementNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ArrayElementNames, InsertsTheIndexBeforeTheFirstBracket) {
    EXPECT_EQ(arrayElementName(GetParam().name, GetParam().index), GetParam().expected);
}

// Only the first "[]" is filled, as "a[].b[].c" shows, and the largest 32-bit unsigned index is
// written out in full.
INSTANTIATE_TEST_SUITE_P(Names, ArrayElementNames,
                         ::testing::Values(NameCase{"lights[].type", 2, "lights[2].type"},
                                           NameCase{"materials[].shininess", 0, "materials[0].shininess"},
                                           NameCase{"a[].b[].c", 17, "a[17].b[].c"},
                                           NameCase{"x[]", 4294967295u, "x[4294967295]"}));

TEST(ArrayElementName, NameWithoutBracketIsNotAnArrayReference) {
    try {
        arrayElementName("numLights", 0);
        // Reached only if no exception was thrown.
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "string not an array reference");
    }
}
}  // namespace
