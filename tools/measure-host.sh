#!/bin/sh
# Measures the app host's figures on this machine with the built pack (run `make build` first):
# start-up to the first frame (headless, and in a window under Xvfb), CPU use of an idle home
# screen with music in a window, and (through bench_host) drawing time and peak memory.
#   tools/measure-host.sh [BUILD_DIR [PACK_DIR]]     (default: build, and the pack in it)
# bench_host always reads BUILD_DIR/assets.
set -eu
build=${1:-build}
pack=${2:-$build/assets}
runs=15
display=:${SPROUT_MEASURE_DISPLAY:-191}
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

app() { "$build/sprout" --assets "$pack" "$@"; }
now_ms() { date +%s%N | cut -c1-13; }
# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Milliseconds from starting the command to its end, the median of $runs runs.
time_ms() {
    i=0
    while [ $i -lt $runs ]; do
        start=$(now_ms)
        "$@" > /dev/null 2>&1
        echo $(($(now_ms) - start))
        i=$((i + 1))
    done | median
}

printf 'frames 1\nquit\n' > "$work/first-frame.txt"
printf 'frames 1\nscreenshot first.png\nquit\n' > "$work/first-picture.txt"
echo "start-up, headless, first frame run:        $(time_ms app --headless --script "$work/first-frame.txt" --events "$work/e.jsonl") ms (median of $runs, process start to exit)"
echo "start-up, headless, first frame drawn:      $(time_ms app --headless --script "$work/first-picture.txt" --events "$work/e.jsonl" --screenshots "$work") ms (software picture of the frame)"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# The time of the first presented frame comes from a small library preloaded into the program.
cc -O2 -shared -fPIC "$(dirname "$0")/first-present.c" -o "$work/first-present.so" -ldl
i=0
while [ $i -lt $runs ]; do
    start=$(date +%s%N)
    env SPROUT_FIRST_PRESENT="$work/present.txt" LD_PRELOAD="$work/first-present.so" "$build/sprout" --assets "$pack" --frames 1 > /dev/null 2>&1
    echo $((($(cat "$work/present.txt") - start) / 1000000))
    i=$((i + 1))
done | median > "$work/window.txt"
echo "start-up, window under Xvfb, first frame:   $(cat "$work/window.txt") ms (median of $runs, process start to the first presented frame)"

# CPU over ten seconds of an idle home screen with its music, after three seconds to settle.
"$build/sprout" --assets "$pack" > /dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle home screen with music, window:        $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }') % of one core"

"$build/bench/bench_host" --benchmark_filter=DrawFrame 2>/dev/null | grep DrawFrame || echo "(bench_host: no DrawFrame results)"
"$build/bench/bench_host" --benchmark_filter=VisitEveryScreen 2>/dev/null | grep VisitEveryScreen || echo "(bench_host: no memory result)"
