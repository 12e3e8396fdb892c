#!/usr/bin/env bash
# Runs a test built with the sanitizers. Now and then LeakSanitizer's own tracer crashes
# while it stops the program's threads at exit ("Tracer caught signal 11", "LeakSanitizer
# has encountered a fatal error"): a fault of the sanitizer, not a finding, and no leak
# was looked for. Such a run is made once more; any other failure, and a second crash,
# fails the test as it stands.
set -u
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
for attempt in 1 2; do
    "$@" >"$output" 2>&1
    status=$?
    cat "$output"
    if [ "$status" -eq 0 ]; then
        exit 0
    fi
    if ! grep -q '^Tracer caught signal' "$output" ||
        ! grep -q 'LeakSanitizer has encountered a fatal error' "$output"; then
        exit "$status"
    fi
    [ "$attempt" -eq 1 ] && echo "LeakSanitizer's tracer crashed, not the test: running it once more"
done
exit "$status"
