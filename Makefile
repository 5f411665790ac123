# quill and binder: build, test, run and install.

PREFIX ?= /usr/local
BUILD_DIR := build
ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build asan fuzz run test bench install clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR)

# The same code and tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON
	cmake --build $(ASAN_DIR)

# The library file reader under libFuzzer (clang), for FUZZ_SECONDS, from the committed seed corpus.
# What it learns goes to $(FUZZ_DIR)/corpus; a finding is written to $(FUZZ_DIR) and fails the run.
fuzz:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQB_FUZZ=ON -DQB_TESTS=OFF -DQB_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) --target library_file_fuzzer
	mkdir -p $(FUZZ_DIR)/corpus
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./$(FUZZ_DIR)/fuzz/library_file_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
		-dict=fuzz/library_file.dict -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus fuzz/corpus/library_file

run: build
	./$(BUILD_DIR)/editor/quill

test: build asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The benchmarks, in the optimised build; fails when a figure misses its bound.
bench: build
	./$(BUILD_DIR)/bench/quill_bench $(BENCH_ARGS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
