#!/usr/bin/env bash
# Pictures of the demo formula sheet and label for docs/, printed by the report engine itself: the
# reports test prints them from the installation's templates, pdftoppm turns the PDFs into PNG.
# Usage: scripts/report-images.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j2 --target pigmora_reports_test
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
PIGMORA_REPORT_OUTPUT="$out" "$build/tests/reports/pigmora_reports_test" \
  --gtest_filter='FormulaPrintingTest.SheetShows*:FormulaPrintingTest.Label*' >/dev/null
pdftoppm -png -r 70 -singlefile "$out/formula-sheet.pdf" docs/report-formula-sheet
pdftoppm -png -r 150 -singlefile "$out/formula-label.pdf" docs/report-formula-label
echo "docs/report-formula-sheet.png docs/report-formula-label.png"
