# Sourced by the database benchmarks' run.sh. make_large_database TARGET builds the database tool,
# the engine and TARGET, then makes $database ($colours generated colour names) in $data when it is
# missing. Needs build, data, colours and database set.
make_large_database() {
  cmake --build "$build" -j2 --target pigmora-dbtool pigmora_engine "$1"
  mkdir -p "$data"
  if [ ! -f "$database" ]; then
    echo "Making $database (takes a few minutes)"
    PIGMORA_ADMIN_PASSWORD=${PIGMORA_ADMIN_PASSWORD:-bench} PIGMORA_OPERATOR_PASSWORD=${PIGMORA_OPERATOR_PASSWORD:-bench-operator} \
      nice -n 19 "$build/demo/pigmora-dbtool" --replace --colours "$colours" "$database.new"
    mv "$database.new" "$database"
  fi
}
