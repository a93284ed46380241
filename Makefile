# Two entry points for a fresh Debian machine:
#   make run    set up, build and run the game
#   make test   set up, build and run every test
BUILD ?= build
ARGS ?=
# Extra configure options, e.g. CMAKE_ARGS=-DSKELMIRA_WERROR=ON (CI).
CMAKE_ARGS ?=

.PHONY: setup configure build run test bench fuzz clean

setup:
	tools/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) $(if $(JOBS),-j $(JOBS))

run: build
	$(BUILD)/skelmira $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(or $(JOBS),$$(nproc))
	# Each test must leave the process as it found it, not only pass in a process of its own:
	# the whole binary again in a few shuffled processes side by side, each test in one of them.
	tools/run-shuffled-tests $(BUILD)/skelmira_tests

bench: build
	tools/run-benchmarks $(BUILD)

fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DSKELMIRA_FUZZ=ON -DSKELMIRA_TESTS=OFF -DSKELMIRA_BENCH=OFF
	cmake --build $(BUILD)-fuzz $(if $(JOBS),-j $(JOBS)) --target $(notdir $(basename $(wildcard tests/fuzz/*_fuzz.cpp)))

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
