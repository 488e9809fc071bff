#!/usr/bin/env bash
# Builds and runs the benchmarks on SQLite and on a throw-away PostgreSQL server with its
# default (durable) settings. Extra arguments go to the benchmark program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
source "$root/scripts/pg-temp.sh"
export ZELVORIN_BENCH_PG="$PG_TEMP_URL"
"$root/build/bench/database_bench" "$@"
# Look-ups on a generated 200,000-article catalogue, beside a bare select by key on it.
"$root/build/bench/catalogue_bench" "$@"
# The picker's search as one types, on the same kind of catalogue.
"$root/build/bench/buscador_bench" "$@"
# Pages per second of a 1,000-line list and of 500 one-page invoices read from SQLite rendered to
# PDF, beside this machine's PDF writing of the same page.
"$root/build/bench/report_bench" "$@"
# Delivery notes of 8 lines stored per second, beside the single-row durable commits per second.
"$root/build/bench/store_bench" "$@"
# Goods receipts of 8 lines posted per second, beside the single-row durable commits per second.
"$root/build/bench/receipt_bench" "$@"
# One sales line entered (look-up, price, stock check, working rows) on the same kind of
# catalogue, beside the durable commits per second measured in the same run.
"$root/build/bench/linea_bench" "$@"
# Batch invoicing of 2,000 delivery notes of 8 lines: per note and per customer, beside the
# durable commit rate of the same run.
"$root/build/bench/invoicing_bench"
