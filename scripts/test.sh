#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test, then builds
# the release configuration and runs each benchmark once in smoke mode.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset asan-ubsan -j "$jobs" --timeout 300

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
for b in build/release/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b") (smoke)"
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "benchmarks: smoke run passed"
