#!/bin/sh
# An idle run of SECONDS game seconds from a first launch, traced: its whole output (log and
# trace) must stay within MAX_LINES lines and its trace within MAX_TRACE, so that nothing writes
# a line per frame or per readiness poll. Prints "within bounds" when it does.
# usage: idle_log.sh RIDDLES DATA_DIR SECONDS MAX_LINES MAX_TRACE
set -u
riddles=$1 data=$2 seconds=$3 max_lines=$4 max_trace=$5
rm -rf "$data"
mkdir -p "$data"
"$riddles" --headless --trace --seconds "$seconds" --data-dir "$data/save" > "$data/run.log" 2>&1
rc=$?
lines=$(wc -l < "$data/run.log")
traced=$(grep -c '^\[trace ' "$data/run.log")
echo "rc=$rc lines=$lines trace=$traced"
# The most repeated lines, numbers aside: what to look at when the bound is passed.
sed 's/[0-9][0-9a-f.]*/N/g' "$data/run.log" | sort | uniq -c | sort -rn | head -5
[ "$rc" -eq 0 ] && [ "$traced" -gt 0 ] && [ "$lines" -le "$max_lines" ] && [ "$traced" -le "$max_trace" ] && echo "within bounds"
