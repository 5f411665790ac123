# quill and binder: build, test, run and install.

PREFIX ?= /usr/local
BUILD_DIR := build
ASAN_DIR := build-asan
PACKAGE_DIR := build-package
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MANIFEST = $(BUILD_DIR)/install_manifest.txt

.PHONY: all build programs asan fuzz run test tests-present bench readme-picture install uninstall package clean

all: build

# A build tree that was configured where this checkout stood before it was copied or moved is
# configured again here: CMake refuses a cache made in another directory. What the tree holds
# besides its configuration (the objects, the install manifest) stays.
define configured_here
	@cache=$(1)/CMakeCache.txt; \
	if [ -f "$$cache" ]; then \
		made_in=$$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$$cache"); \
		if [ ! "$$made_in" -ef $(1) ]; then \
			echo "$(1) was configured in $$made_in: configuring it again here"; \
			rm -rf "$$cache" $(1)/CMakeFiles; \
		fi; \
	fi
endef

define configure_build
	$(call configured_here,$(BUILD_DIR))
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
endef

build:
	$(configure_build)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The programs alone, in the same tree: quill with the paper module it loads, and binder; no test
# program (the check's harness is compiled when a check first runs).
programs:
	$(configure_build)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quill binder

# The same code and tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(call configured_here,$(ASAN_DIR))
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

# The library file reader under libFuzzer (clang), for FUZZ_SECONDS, from the committed seed corpus.
# What it learns goes to $(FUZZ_DIR)/corpus; a finding is written to $(FUZZ_DIR) and fails the run.
fuzz:
	$(call configured_here,$(FUZZ_DIR))
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQB_FUZZ=ON -DQB_TESTS=OFF -DQB_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target library_file_fuzzer
	mkdir -p $(FUZZ_DIR)/corpus
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./$(FUZZ_DIR)/fuzz/library_file_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
		-dict=fuzz/library_file.dict -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus fuzz/corpus/library_file

# quill runs in work/, outside the build and the sources, so that make clean never touches a
# teacher's questions (./run, the script, holds the name run). The example kit is copied in when
# work/ is made, and never again.
WORK_DIR := work
run: programs
	@[ -d $(WORK_DIR) ] || { mkdir $(WORK_DIR) && cp -p examples/testkit/* $(WORK_DIR)/; }
	cd $(WORK_DIR) && ../$(BUILD_DIR)/editor/quill

# Configured without GoogleTest, the build leaves the tests out and says why; the
# test run then fails with that message (tests_left_out.txt) instead of passing with none.
test: build tests-present asan
	@if [ -f $(ASAN_DIR)/tests_left_out.txt ]; then cat $(ASAN_DIR)/tests_left_out.txt >&2; exit 1; fi
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_DIR) --output-on-failure --no-tests=error -j $(JOBS)

# Before the sanitizer build, so that a build without GoogleTest fails at once.
tests-present:
	@if [ -f $(BUILD_DIR)/tests_left_out.txt ]; then cat $(BUILD_DIR)/tests_left_out.txt >&2; exit 1; fi

# The benchmarks, in the optimised build; fails when a figure misses its bound.
bench: build
	@if [ -f $(BUILD_DIR)/benchmarks_left_out.txt ]; then cat $(BUILD_DIR)/benchmarks_left_out.txt >&2; exit 1; fi
	./$(BUILD_DIR)/bench/quill_bench $(BENCH_ARGS)

# The README's pictures of a paper test, a version's page and the answer key's, made again from
# the questions in examples/paper (a test fails when they no longer show what the export makes).
readme-picture: build
	./scripts/readme-picture $(BUILD_DIR)/editor/quill paper-test.png paper-key.png

# The programs, their manual pages and the example kit; the list of what went where is
# $(BUILD_DIR)/install_manifest.txt, which uninstall removes again.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

uninstall:
	cmake -DMANIFEST=$(MANIFEST) -P cmake/uninstall.cmake

# A Debian package of what install puts in place, in $(BUILD_DIR): the programs built for release
# in a tree of their own, with the distribution's hardening flags. MAINTAINER='Name <address>'
# names its maintainer (see cmake/packaging.cmake for whom it names otherwise).
package:
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_PACKAGE=ON -DQB_TESTS=OFF \
		-DQB_BENCHMARKS=OFF -DQB_MAINTAINER="$(MAINTAINER)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -B "$(abspath $(BUILD_DIR))"

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(PACKAGE_DIR)
