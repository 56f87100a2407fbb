# Top-level entry points. Every target installs what is missing first.
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 30
BUILD       ?= build
STORAGE_DIR ?= ./storage
# Loopback only: reachable from this machine alone until told otherwise.
LISTEN      ?= 127.0.0.1:7000

CMAKE_COMMON = -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: all deps run build check-run-build test bench fuzz format clean

all: build

deps:
	@bash scripts/install-deps.sh

# The run build holds the server executable and the libraries it links,
# nothing else: no test, benchmark or fuzz target.
RUN_BUILD = $(BUILD)/run

build: deps
	@cmake -S . -B $(RUN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_TESTS=OFF >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target quorix_server

run: build
	$(RUN_BUILD)/quorix_server/quorix_server_app/quorix_server --listen $(LISTEN) --storage-dir $(STORAGE_DIR) $(ARGS)

# Configures the run build only and fails if it would build any test.
check-run-build: deps
	@cmake -S . -B $(RUN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_TESTS=OFF >/dev/null
	@bash scripts/check-run-build.sh $(RUN_BUILD)

test: deps
	@cmake -S . -B $(BUILD)/asan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DQUORIX_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS)
	cd $(BUILD)/asan && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	@cmake -S . -B $(BUILD)/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DQUORIX_BENCH=ON >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)
	@set -e; for b in $(BUILD)/bench/bench/*_bench; do echo "== $$b"; $$b; done

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIX_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)
	@bash scripts/run-fuzzers.sh $(BUILD)/fuzz/fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
