# Quick start: `make play` builds and starts the game, `make test` builds and
# runs every test. Both install the Debian packages they need first.

JOBS ?= $(shell nproc)
PLAY_BUILD := build/release
TEST_BUILD := build/test
XVFB := xvfb-run -a -s "-screen 0 1280x720x24"

export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
# Mesa writes its shader cache from a thread of its own; one still running at
# exit crashes the leak checker's tracer.
export MESA_SHADER_CACHE_DISABLE ?= true
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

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
