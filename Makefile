# Quick start: `make play` builds and starts the game, `make test` builds and
# runs every test. Both install the Debian packages they need first.

JOBS ?= $(shell nproc)
PLAY_BUILD := build/release
TEST_BUILD := build/test
# The server must not reset when its last client leaves: a test that
# connects during the reset finds no display.
XVFB := xvfb-run -a -s "-screen 0 1280x720x24 -noreset"

# The sanitizer and driver settings of the tests come with the tests
# (tests/CMakeLists.txt), so a bare `ctest` runs them the same way.

.PHONY: deps play build-play build-test test clean

deps:
	@bash tools/install-deps.sh

build-play: deps
	cmake -S . -B $(PLAY_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUARNEL2_TESTS=OFF
	cmake --build $(PLAY_BUILD) -j $(JOBS)

play: build-play
	./$(PLAY_BUILD)/ombrel

build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DQUARNEL2_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	@if [ -n "$$DISPLAY" ]; then \
		ctest --test-dir $(TEST_BUILD) -j $(JOBS) --output-on-failure; \
	else \
		$(XVFB) ctest --test-dir $(TEST_BUILD) -j $(JOBS) --output-on-failure; \
	fi

clean:
	rm -rf build
