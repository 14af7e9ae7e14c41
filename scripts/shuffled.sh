#!/usr/bin/env bash
# Runs every test program of a build in one process, its tests in shuffled
# order, once per seed: no test may depend on what another left behind.
#   scripts/shuffled.sh [BUILD_DIR [SEED...]]
# BUILD_DIR defaults to build; without seeds one random seed is used. A
# failure names the program and the seed that reproduces it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then seeds=($((RANDOM % 99999 + 1))); fi
status=0
for seed in "${seeds[@]}"; do
  for program in "$build"/tests/test_*; do
    [ -x "$program" ] || continue
    if ! "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 > "$build/shuffled-$(basename "$program").log" 2>&1; then
      echo "FAILED: $(basename "$program") --gtest_shuffle --gtest_random_seed=$seed (log: $build/shuffled-$(basename "$program").log)"
      status=1
    else
      echo "passed: $(basename "$program") with seed $seed"
    fi
  done
done
exit $status
