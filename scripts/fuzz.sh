#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address and undefined-behaviour
# sanitizers in a build folder of their own, then runs each for a short budget, seeded from the
# kept seeds, the kept regression inputs and the shared fixtures. An input that breaks a target is
# saved under $build/crashes; once the reader is mended, copy it to tests/fuzz/regressions/.
#   PIGMORA_FUZZ_BUILD_DIR  build folder (default: build-fuzz/)
#   PIGMORA_FUZZ_SECONDS    seconds per target (default: 4, six targets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIGMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${PIGMORA_FUZZ_SECONDS:-4}
fixtures=${PIGMORA_SHARED_FIXTURES:-$root/../shared/fixtures}/datapackets

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" -j 2

status=0
mkdir -p "$build/crashes"
# target, then the folders that seed it
run() {
  local target=$1
  shift
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  local seeds=()
  for folder in "$@"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  echo "== fuzz_$target for ${seconds} s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus" "${seeds[@]}" \
      >"$build/fuzz_$target.log" 2>&1; then
    tail -n 40 "$build/fuzz_$target.log"
    echo "fuzz_$target failed; the input is in $build/crashes"
    status=1
  fi
}

seeds="$root/tests/fuzz/seeds"
regressions="$root/tests/fuzz/regressions"
run BinaryPacket "$seeds/binary-packet" "$regressions/binary-packet" "$fixtures"
run XmlPacket "$seeds/xml-packet" "$regressions/xml-packet" "$fixtures"
run ScriptLexer "$seeds/script-lexer"
run IniFile "$seeds/ini-file"
run Translation "$seeds/ini-file"
run PacketFramer "$seeds/packet-framer"
exit $status
