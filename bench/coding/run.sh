#!/usr/bin/env bash
# Builds a large database when it is missing, then times the coding run on a fresh copy of it.
#   bench/coding/run.sh    (PIGMORA_BUILD_DIR: build folder, default build/;
#                           PIGMORA_BENCH_COLOURS: generated colour names, default 200000, about 2.4 million lines;
#                           PIGMORA_BENCH_DATA: folder of the databases, default ~/.cache/pigmora-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PIGMORA_BUILD_DIR:-$root/build}
data=${PIGMORA_BENCH_DATA:-$HOME/.cache/pigmora-bench}
colours=${PIGMORA_BENCH_COLOURS:-200000}
database=$data/large-$colours.fdb
copy=$data/coding-$colours.fdb

. "$root/bench/support/large-database.sh"
make_large_database pigmora_coding_bench
cp "$database" "$copy"
trap 'rm -f "$copy"' EXIT
"$build/bench/coding/pigmora_coding_bench" "$copy"
