#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on a free local port
# and runs the whole test suite, on SQLite and on PostgreSQL. The server is removed on exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

# Test data is disposable: durability settings off make the server fast.
PG_TEMP_OPTIONS="-c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60"
source "$root/scripts/pg-temp.sh"

export ZELVORIN_TEST_PG="$PG_TEMP_URL"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
