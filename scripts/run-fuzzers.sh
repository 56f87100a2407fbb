#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each, all at once, and fails when
# any of them finds a crash, a leak, a time-out or runs out of memory.
set -u
dir=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${2:-30}
work=$(mktemp -d)
pids=()
names=()
for f in "$dir"/*_fuzz; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    mkdir -p "$work/$name/corpus"
    seeds="$root/fuzz/corpus/$name"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work/$name/corpus/" 2>/dev/null
    ( cd "$work/$name" && "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 corpus >log 2>&1 ) &
    pids+=($!)
    names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}/log" | grep -o '[0-9]*$') runs)"
    else
        echo "fuzz ${names[$i]}: FAILED"
        tail -n 60 "$work/${names[$i]}/log"
        status=1
    fi
done
rm -rf "$work"
exit $status
