#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program's window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target nuvek
exec "$root/build/nuvek"
