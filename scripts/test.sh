#!/usr/bin/env bash
# Builds the project and runs every test, on SQLite and on a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build

source scripts/postgres.sh
postgres_start
trap postgres_stop EXIT

# An Italian locale, so that a stray dependence on the process locale shows up.
export LC_ALL=it_IT.UTF-8
export TZ=Europe/Rome
ctest --test-dir build --output-on-failure -j2 "$@"
