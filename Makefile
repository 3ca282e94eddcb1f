# The two commands of the README: `make play` and `make test`; `make web` for the browser.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
# emcc needs Debian's acorn; its sanity check would write to the system's frozen cache.
WEB_ENV = NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps configure build play test bench sanitize fuzz fuzz-configure format clean web web-serve web-test web-bench

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/kivrana $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) $(CTEST_ARGS)

bench: build
	@cmake --build $(BUILD) -j$(JOBS) --target benches
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# The browser version: page, script, wasm and data in $(WEB_BUILD)/site.
web: deps
	@prefix="$$(scripts/build-web-deps | tail -1)" && \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DKIVRANA_WEB_DEPS="$$prefix" $(WEB_CMAKE_ARGS) > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

# HOST=0.0.0.0 serves it to a phone in the same network.
web-serve: web
	scripts/serve-web $(WEB_BUILD)/site --host $(HOST) --port 8080

# The browser tests in Debian's Chromium (apt-get install chromium).
web-test: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test browser_test.mjs

# Sizes, first-frame time and frame rates of the browser build beside the desktop's.
web-bench: web build
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node bench/web_bench.mjs

# The sanitizer build (clang 14, AddressSanitizer and UndefinedBehaviorSanitizer): the tests run in it,
# and its libFuzzer targets (fuzz/) each run for FUZZ_SECONDS.
fuzz-configure: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
		-DCMAKE_CXX_COMPILER=clang++-14 -DKIVRANA_FUZZ=ON > /dev/null

# Drivers and the software renderer keep some allocations to the end: leaks are the fuzzers' check.
sanitize: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target kivrana_tests
	cd $(FUZZ_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS) $(CTEST_ARGS)

fuzz: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
