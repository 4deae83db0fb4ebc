# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Set-up and build commands for a fresh Debian 12 machine (run as root, or
# with the packages already installed).

# What playing needs (make play, make build); make test adds TEST_PACKAGES.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev python3
# The packaging tools: the .deb test, the menu entry and AppStream validators.
DESKTOP_PACKAGES := dpkg-dev lintian desktop-file-utils appstream xz-utils
# What the tests need besides: GoogleTest, the packaging tools, and an X
# server with its utilities for the window's icon (Xvfb, xprop, xwininfo).
TEST_PACKAGES := libgtest-dev $(DESKTOP_PACKAGES) xvfb x11-utils
JOBS     ?= $(shell nproc)

BUILD      := build
BUILD_SAN  := build-asan
BUILD_BENCH := build-bench

.PHONY: all deps play build test test-release test-sanitize bench screenshots format clean \
        fuzz-deps fuzz-build fuzz test-fuzz \
        web web-deps serve web-test web-bench

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tessaly

# Every part runs, even after one fails; the last line counts the tests of
# all of them ("N passed, N failed", tests/test_summary.sh) and make test
# fails when any part or test did.
TEST_PARTS := test-release test-sanitize test-fuzz web-test
TEST_LOGS  := build-test-logs
test:
	@rm -rf $(TEST_LOGS) && mkdir -p $(TEST_LOGS); \
	for part in $(TEST_PARTS); do \
	    { $(MAKE) --no-print-directory $$part; echo $$? >$(TEST_LOGS)/$$part.status; } 2>&1 | \
	        tee $(TEST_LOGS)/$$part.log; \
	done; \
	sh tests/test_summary.sh $(TEST_LOGS) $(TEST_PARTS)

.PHONY: test-deps
test-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(TEST_PACKAGES)"

test-release: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSALY_WERROR=ON -DTESSALY_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: test-deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTESSALY_WERROR=ON -DTESSALY_SANITIZE=ON \
	    -DTESSALY_TESTS=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

# The benchmarks race the canvas against pixman and SDL2 (+ SDL2_gfx): those
# libraries are the benchmark program's only, never linked into the game.
BENCH_PACKAGES := libbenchmark-dev libpixman-1-dev libsdl2-gfx-dev
BENCH_ARGS     ?= --benchmark_repetitions=9 --benchmark_min_time=0.2 \
                  --benchmark_enable_random_interleaving=true

.PHONY: bench-deps
bench-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"

bench: deps bench-deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTESSALY_BENCH=ON -DTESSALY_TESTS=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target tessaly_bench
	./$(BUILD_BENCH)/tessaly_bench $(BENCH_ARGS)

# --- reliability: the seeded monkey for a million frames in the sanitizer
# build (make test plays 100 000 in both builds through ctest).
SOAK_SEED   ?= 1
SOAK_FRAMES ?= 1000000
SOAK_HOME   := $(BUILD_SAN)/soak-home
.PHONY: soak
soak: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTESSALY_WERROR=ON -DTESSALY_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS) --target tessaly
	rm -rf $(SOAK_HOME) && mkdir -p $(SOAK_HOME)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ./$(BUILD_SAN)/tessaly --home $(SOAK_HOME) --monkey $(SOAK_SEED) $(SOAK_FRAMES)
	$(MAKE) build && TESSALY_SOAK=300 ./$(BUILD)/tessaly_tests --gtest_filter='RecordsSoak.*'
# --- end of reliability

# Runs every script of docs/screens/scripts/ through the headless runner, each
# in a fresh home folder, with the real question file, and writes the shots
# as PNG files into docs/screens/.
SHOTS_TMP := $(BUILD)/screens
screenshots: build
	rm -rf $(SHOTS_TMP) && mkdir -p $(SHOTS_TMP)/bmp
	for s in docs/screens/scripts/*.txt; do \
	    rm -rf $(SHOTS_TMP)/home && mkdir -p $(SHOTS_TMP)/home && \
	    dir=$(BUILD); [ -d $${s%.txt}.d ] && dir=$${s%.txt}.d; \
	    ./$(BUILD)/tessaly --home $(SHOTS_TMP)/home --program-dir $$dir \
	        --script $$s --shots $(SHOTS_TMP)/bmp || exit 1; \
	done
	/usr/bin/python3 docs/screens/scripts/to_png.py $(SHOTS_TMP)/bmp docs/screens

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# --- Installing and packaging -------------------------------------------------
# make install [PREFIX=/usr/local] [DESTDIR=...]: the program, its questions,
# menu entry, icons, AppStream metadata and manual page (cmake/install.cmake).
# make package: build/tessaly_<version>_amd64.deb, made by CPack.
PREFIX ?= /usr/local
.PHONY: install package
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@$(MAKE) --no-print-directory deps PACKAGES="dpkg-dev xz-utils"
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_WEB) $(TEST_LOGS)

# --- Fuzzing -------------------------------------------------------------------
# libFuzzer targets of tests/fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own build folder. `make fuzz` runs
# every target in turn for FUZZ_SECONDS; new inputs go to
# $(BUILD_FUZZ)/corpus/<target>/, anything that fails to
# $(BUILD_FUZZ)/findings/. `make test-fuzz` (part of `make test`) replays
# every committed corpus, then fuzzes each target for FUZZ_TEST_SECONDS.
FUZZ_PACKAGES     := clang libclang-rt-14-dev
BUILD_FUZZ        := build-fuzz
FUZZ_SECONDS      ?= 60
FUZZ_TEST_SECONDS ?= 15
FUZZ_TARGETS      := $(sort $(basename $(notdir $(wildcard tests/fuzz/*_fuzz.cpp))))
FUZZ_ENV          := ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
                     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy

fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"

fuzz-build: fuzz-deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ -DTESSALY_FUZZ=ON -DTESSALY_TESTS=OFF -DTESSALY_WERROR=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

# $(1): target, $(2): seconds.
define fuzz_run
	mkdir -p $(BUILD_FUZZ)/corpus/$(1) $(BUILD_FUZZ)/findings && \
	$(FUZZ_ENV) ./$(BUILD_FUZZ)/$(1) -max_total_time=$(2) -timeout=10 -rss_limit_mb=2560 \
	    -print_final_stats=1 -artifact_prefix=$(BUILD_FUZZ)/findings/$(1)- \
	    $(BUILD_FUZZ)/corpus/$(1) tests/fuzz/corpus/$(1)
endef

fuzz: fuzz-build
	$(foreach t,$(FUZZ_TARGETS),$(call fuzz_run,$(t),$(FUZZ_SECONDS)) &&) true

# Each replay and run ends with a line "ok   ..." or "FAIL ..." for make test's count.
test-fuzz: fuzz-build
	$(foreach t,$(FUZZ_TARGETS),{ $(FUZZ_ENV) ./$(BUILD_FUZZ)/$(t) -runs=0 -timeout=10 \
	    tests/fuzz/corpus/$(t) && echo "ok   fuzz replay $(t)" || \
	    { echo "FAIL fuzz replay $(t)"; false; }; } &&) true
	$(foreach t,$(FUZZ_TARGETS),{ $(call fuzz_run,$(t),$(FUZZ_TEST_SECONDS)) && \
	    echo "ok   fuzz run $(t)" || { echo "FAIL fuzz run $(t)"; false; }; } &&) true


# --- The browser build ------------------------------------------------------
# `make web` writes the static site to build-web/site/ (Debian's Emscripten;
# its optimiser needs NODE_PATH=/usr/share/nodejs). `make serve` serves it on
# 127.0.0.1; `make web-test` and `make web-bench` drive Debian's Chromium
# through the npm package playwright-core (pinned in tests/web/package-lock.json).
WEB_PACKAGES := cmake make emscripten nodejs chromium python3
BUILD_WEB    := build-web
WEB_PORT     ?= 8080
WEB_TESTS    := tests/web
WEB_ENV      := NODE_PATH=/usr/share/nodejs

# npm: Debian's package, unless a Node.js that brings its own is installed.
web-deps:
	@$(MAKE) --no-print-directory deps \
	    PACKAGES="$(WEB_PACKAGES) $$(command -v npm >/dev/null 2>&1 || echo npm)"

$(BUILD_WEB)/CMakeCache.txt: | web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release

web: web-deps $(BUILD_WEB)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(BUILD_WEB) -j $(JOBS)

serve: web
	@echo "Tessaly on http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends)"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(BUILD_WEB)/site

$(WEB_TESTS)/node_modules/.package-lock.json: $(WEB_TESTS)/package-lock.json | web-deps
	cd $(WEB_TESTS) && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund

# The native program draws the screens the browser's pixels are compared with.
web-test: web build $(WEB_TESTS)/node_modules/.package-lock.json
	$(WEB_ENV) cmake --build $(BUILD_WEB) -j $(JOBS) --target tessaly_web_graphics_tests
	node $(BUILD_WEB)/tessaly_web_graphics_tests.js --gtest_brief=1
	node $(WEB_TESTS)/web_test.js $(BUILD_WEB)/site $(BUILD)/tessaly .
	node $(WEB_TESTS)/a11y_test.js $(BUILD_WEB)/site $(BUILD)/tessaly .
	node $(WEB_TESTS)/sets_test.js $(BUILD_WEB)/site $(BUILD)/tessaly .

web-bench: web build $(WEB_TESTS)/node_modules/.package-lock.json
	cmake --build $(BUILD) -j $(JOBS) --target tessaly_web_frames
	node $(WEB_TESTS)/web_bench.js $(BUILD_WEB)/site $(BUILD)/tessaly .
