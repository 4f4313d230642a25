#!/usr/bin/env bash
# Stores the golden hash of the mission 0 city run's state dump (tests/determinism), after a
# change that is meant to move what the game decides. Plays the run in the test build (default
# build/test, or the folder given) and writes its hash; commit the new hash with the change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
cmake --build "$build" --target vyrcity dump_hash
ctest --test-dir "$build" -R '^CityMissionRun\.Play$' --output-on-failure
dump="$build/runs/CityMissionRun/dump.json"
hash="$("$build/bin/dump_hash" "$dump")"
echo "$hash" > "$root/tests/determinism/CityMissionRun.fnv1a64"
echo "stored $hash in tests/determinism/CityMissionRun.fnv1a64"
