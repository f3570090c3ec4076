#!/usr/bin/env bash
# Builds Pigmora and runs the whole test suite: every test on the embedded engine, the fuzz targets
# (scripts/fuzz.sh, their own build folder), then every database and update test again through a
# Firebird server on loopback.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIGMORA_BUILD_DIR:-$root/build}
export PIGMORA_BUILD_DIR=$build

"$root/scripts/build.sh"

status=0
echo "== All tests, embedded database"
ctest --test-dir "$build" --output-on-failure -j 2 || status=1

echo "== Fuzz targets of the file readers, with sanitizers, a few seconds each"
"$root/scripts/fuzz.sh" || status=1

echo "== Database tests through a Firebird server on loopback"
server_state="$build/firebird-server"
trap '"$root/scripts/firebird-server.sh" stop "$server_state"' EXIT
"$root/scripts/firebird-server.sh" start "$server_state"
( . "$server_state/env" && ctest --test-dir "$build" --output-on-failure -j 2 -L 'db|update|operator' ) || status=1

exit $status
