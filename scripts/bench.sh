#!/usr/bin/env bash
# Builds in release mode and runs every benchmark; each prints
# "name<TAB>value<TAB>unit<TAB>ratio-to-floor" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build-release -j2 $(ninja -C build-release -t targets all | grep -o '^bench_[a-z0-9_]*' | sort -u)

source scripts/postgres.sh
postgres_start
trap postgres_stop EXIT

for bench in build-release/bench/bench_*; do
  [ -x "$bench" ] && "$bench" "$@"
done
