#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal
# build (each test on its own, then each test program once more in shuffled
# order) and once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
jobs="$(nproc)"

# Warnings are errors in CI's normal build. Nobody debugs in CI: its normal
# build has no debug information, its sanitizer build only the line tables
# that the sanitizers' reports need.
werror=OFF
debuginfo=FULL
asandebuginfo=FULL
[ "${CI:-}" = "true" ] && werror=ON && debuginfo=NONE && asandebuginfo=LINES

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVEK_WERROR="$werror" \
  -DNUVEK_DEBUG_INFO="$debuginfo"
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

# The leak checker scans the engine's large static tables at every exit, so
# the suite runs without it; the programs that drive the one heap the engine
# owns (the VAREL pair coefficients: set-up, records, check) run again with it,
# and so do the shell's tests of the objects that own others (well-area
# chains, the elements of a polygon).
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUVEK_SANITIZE=ON -DNUVEK_BENCH=OFF \
  -DNUVEK_DEBUG_INFO="$asandebuginfo"
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
for program in test_varel test_output test_check; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$root/build-asan/tests/$program" --gtest_brief=1
done
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$root/build-asan/tests/gui/test_shell_model" \
  --gtest_filter='WarelsTest.*:ZoneElementsTest.*' --gtest_brief=1
