#!/usr/bin/env bash
# Makes a lane's starts of generated argument vectors again and again, and counts those that failed,
# keeping what each said: for the rare failure that only thousands of starts through an emulator show.
# Each round is a run of program.AnyArgumentVectorEndsAtOnceSilentlyWithSuccess, whose vectors are
# drawn anew, as many as in a lane's run; under Wine its server runs for all of them, as for
# a lane's tests. Run it under .ci/under-load to make them on a loaded machine. The lane must have been
# built by its workflow, and nothing else may run its tests meanwhile: under Wine each run of them stops
# the server of the lane's prefix as it begins, which would fail the starts of the other.
#   bench/soak.sh LANE ROUNDS    (failures are kept in build/soak-LANE.log)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
lane=$1
rounds=$2
log=build/soak-$lane.log
: >"$log"
# The lane's tests as its test preset runs them, each run's report written aside, not over the lane's.
soak_ctest() {
    ctest --preset "$lane" --output-junit "$PWD/build/soak-$lane.xml" "$@"
}
test=^program\\.AnyArgumentVectorEndsAtOnceSilentlyWithSuccess\$
runs_wine=$(soak_ctest -N -R '^emulator\.wine_start$' | sed -n 's/^Total Tests: //p')
((runs_wine == 0)) || soak_ctest -R '^emulator\.wine_start$' --output-on-failure >/dev/null
failed=0
for ((round = 1; round <= rounds; round++)); do
    if ! soak_ctest -R "$test" -FS wine -FC wine --output-on-failure >"$log.round" 2>&1; then
        failed=$((failed + 1))
        { echo "== round $round"; cat "$log.round"; } >>"$log"
    fi
done
rm -f "$log.round"
((runs_wine == 0)) || soak_ctest -R '^emulator\.wine_stop$' >/dev/null
echo "soak: $lane: $rounds rounds of starts, $failed of them with a failed start (build/soak-$lane.log says which)"
