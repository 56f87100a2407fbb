#!/usr/bin/env bash
# Fails when the run build (the one `make run` builds) would build anything of
# the tests, benchmarks or fuzz targets, or when what the server executable
# needs pulls in such a target.
set -euo pipefail
build_dir=${1:?usage: check-run-build.sh BUILD_DIR}

targets=$(ninja -C "$build_dir" -t targets all)
if ! grep -q '^quorix_server/quorix_server_app/quorix_server:' <<<"$targets"; then
    echo "check-run-build: the run build has no server executable" >&2
    exit 1
fi
found=$(grep -E '(^|/)(tests|bench|fuzz)/|_tests[:.]|_bench[:.]|_fuzz[:.]|gtest|gmock|benchmark' <<<"$targets" || true)
if [ -n "$found" ]; then
    echo "check-run-build: the run build holds test, benchmark or fuzz targets:" >&2
    head -20 <<<"$found" >&2
    exit 1
fi
# Everything the server executable is built from, and nothing of the tests.
inputs=$(ninja -C "$build_dir" -t inputs quorix_server/quorix_server_app/quorix_server 2>/dev/null \
    || ninja -C "$build_dir" -t query quorix_server/quorix_server_app/quorix_server)
if grep -qE '(^|/)tests/' <<<"$inputs"; then
    echo "check-run-build: the server executable depends on test sources" >&2
    exit 1
fi
count=$(grep -c ': ' <<<"$targets" || true)
echo "check-run-build: $count targets in $build_dir, none of them a test, benchmark or fuzz target"
