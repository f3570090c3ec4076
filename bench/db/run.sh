#!/usr/bin/env bash
# Builds the large benchmark database when it is missing, then times the searches on it.
#   bench/db/run.sh [RUNS] [NAME PART]    (PIGMORA_BUILD_DIR: build folder, default build/;
#                              PIGMORA_BENCH_COLOURS: generated colour names, default 1333334;
#                              PIGMORA_BENCH_DATA: folder of the large database, default ~/.cache/pigmora-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PIGMORA_BUILD_DIR:-$root/build}
data=${PIGMORA_BENCH_DATA:-$HOME/.cache/pigmora-bench}
colours=${PIGMORA_BENCH_COLOURS:-1333334} # 2 million formulas, about 16 million lines
database=$data/large-$colours.fdb

. "$root/bench/support/large-database.sh"
make_large_database pigmora_db_bench
# isql-fb must use the same engine folder and lock folder as the benchmark, or the two corrupt the file.
export FIREBIRD=$build/demo/firebird FIREBIRD_LOCK=$build/demo/firebird/lock
"$build/bench/db/pigmora_db_bench" "$database" "${1:-21}" "${2:-}"
