#!/bin/sh
# Measures the app in a window under Xvfb (1280x800, Mesa's software OpenGL where a program asks for
# OpenGL) beside the children's apps that are installed (gamine, bambam, gcompris-qt), in one run,
# and prints one table: start to the first drawn frame, peak memory of an idle home screen, peak
# memory after every screen, idle CPU of the home screen with its music, CPU of the busiest screen,
# each with the ratio to the best peer; then the largest leading silence of any clip and the sound
# buffer's latency. Run `make build` first.
#   tools/measure-host.sh [BUILD_DIR]
# SPROUT_MEASURE_RUNS (default 5) sets how many runs a first-frame median takes, and a third of
# them (at least 1) for the memory and CPU medians; SPROUT_ARGS adds options to the app (e.g.
# "--renderer gpu"); SPROUT_MEASURE_PEERS lists the peers to try.
set -eu
build=${1:-build}
tools=$(cd "$(dirname "$0")" && pwd)
runs=${SPROUT_MEASURE_RUNS:-5}
long_runs=$(((runs + 2) / 3))
peers=${SPROUT_MEASURE_PEERS-gamine bambam gcompris-qt}
display=:${SPROUT_MEASURE_DISPLAY:-191}
work=$(mktemp -d)
xvfb=
running=
cleanup() {
    [ -n "$running" ] && kill -KILL "-$running" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The command line of a program under measure, by name.
command_of() {
    case $1 in
        sprout) echo "$build/sprout --assets $build/assets ${SPROUT_ARGS:-}" ;;
        *) command -v "$1" || ls "/usr/games/$1" 2>/dev/null ;;
    esac
}
# The median of the numbers on standard input ("-" when there are none).
median() { sort -n | awk '{ v[NR] = $1 } END { if (!NR) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Runs a measure ($2) of a program ($3) $1 times.
repeat() {
    run=0
    while [ "$run" -lt "$1" ]; do
        "$2" "$3" || true
        run=$((run + 1))
    done
}
# Every process of the group that a measured program leads.
group() { pgrep -g "$1" 2>/dev/null || true; }
# CPU ticks (user and system) of the group.
ticks() { for p in $(group "$1"); do awk '{ print $14 + $15 }' "/proc/$p/stat" 2>/dev/null; done | awk '{ s += $1 } END { print s + 0 }'; }
# Peak resident memory of the group, KiB.
peak_kib() { for p in $(group "$1"); do awk '/^VmHWM:/ { print $2 }' "/proc/$p/status" 2>/dev/null; done | awk '{ s += $1 } END { print s + 0 }'; }
percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.1f\n", 100 * t / hz / s }'; }

# Starts a program in its own process group; `running` is its id.
start() {
    # shellcheck disable=SC2046
    setsid $(command_of "$1") > /dev/null 2>&1 &
    running=$!
}
# True while a process runs (not ended, nor ended and not yet waited for).
alive() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ] && [ -e "/proc/$1" ]; }
# Asks the program to end; after two seconds, makes it.
stop() {
    kill -TERM "-$running" 2>/dev/null || true
    wait_tenths=0
    while [ $wait_tenths -lt 20 ] && alive "$running"; do sleep 0.1; wait_tenths=$((wait_tenths + 1)); done
    kill -KILL "-$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
    running=
}

first_frame() { "$work/first-change" $(command_of "$1") >> "$work/$1.first" 2>/dev/null; }

# An idle home screen: CPU over ten seconds after three to settle, and the peak memory then.
idle() {
    start "$1"
    sleep 3
    before=$(ticks "$running")
    sleep 10
    percent $(($(ticks "$running") - before)) 10 >> "$work/$1.idle_cpu"
    awk -v k="$(peak_kib "$running")" 'BEGIN { printf "%.0f\n", k / 1024 }' >> "$work/$1.idle_mem"
    stop
}

# About ten seconds of what a child does most on a program's busiest screen: tapping letters four times a
# second (the app: the alphabet lesson's row; gamine: drawing; bambam: keys).
busy() {
    start "$1"
    sleep 3
    case $1 in
        sprout) xdotool mousemove 190 410 click 1; sleep 3 ;;  # the alphabet on the home screen
    esac
    before=$(ticks "$running")
    from=$(date +%s%N)
    tap=0
    while [ $tap -lt 40 ]; do
        case $1 in
            sprout) xdotool mousemove $((92 + 136 * (tap % 9))) 675 click 1 ;;
            gamine) xdotool mousemove $((200 + 20 * tap)) $((200 + 10 * (tap % 7))) click 1 ;;
            bambam) xdotool key "$(echo abcdefghijklmnopqrstuvwxyz | cut -c $((tap % 26 + 1)))" ;;
        esac
        sleep 0.25
        tap=$((tap + 1))
    done
    seconds=$(awk -v a="$from" -v b="$(date +%s%N)" 'BEGIN { print (b - a) / 1e9 }')
    percent $(($(ticks "$running") - before)) "$seconds" >> "$work/$1.busy_cpu"
    stop
}

# The value of a counter in a benchmark's JSON on standard input.
counter() { python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0][sys.argv[1]])' "$1"; }

cc -O2 "$tools/first-change.c" -o "$work/first-change" -lX11
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

programs=sprout
for peer in $peers; do [ -n "$(command_of "$peer")" ] && programs="$programs $peer"; done
for program in $programs; do
    repeat "$runs" first_frame "$program"
    repeat "$long_runs" idle "$program"
    case $program in sprout | gamine | bambam) repeat "$long_runs" busy "$program" ;; esac
done
"$build/bench/bench_host" --benchmark_filter=VisitEveryScreen --benchmark_format=json 2>/dev/null |
    counter peak_rss_MB | awk '{ printf "%.0f\n", $1 }' > "$work/sprout.every_mem" || true

# One table row: the figure for each program and the app's ratio to the best (lowest) peer.
row() {
    line="| $2 |"
    best=
    for program in $programs; do
        value=-
        [ -f "$work/$program.$1" ] && value=$(median < "$work/$program.$1")
        line="$line $value |"
        if [ "$program" = sprout ]; then mine=$value
        elif [ "$value" != - ] && { [ -z "$best" ] || awk -v a="$value" -v b="$best" 'BEGIN { exit !(a < b) }'; }; then best=$value
        fi
    done
    ratio=-
    [ -n "$best" ] && [ "$mine" != - ] && ratio=$(awk -v a="$mine" -v b="$best" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    echo "$line $ratio |"
}
header="| figure |"
rule="|---|"
for program in $programs; do header="$header $program |"; rule="$rule---|"; done
echo "$header app / best peer |"
echo "$rule---|"
row first "start to first drawn frame, ms (median of $runs)"
row idle_mem "peak memory, home screen idle 10 s, MiB"
row every_mem "peak memory after every screen, MiB"
row idle_cpu "idle CPU, home screen with music, % of one core"
row busy_cpu "CPU on the busiest screen, % of one core"
echo
if ! "$build/bench/bench_clips" --benchmark_format=json 2>/dev/null > "$work/clips.json"; then
    echo "(no clip figures: $build/bench/bench_clips did not run)"
    exit 0
fi
echo "largest leading silence of any clip: $(counter largest_lead_ms < "$work/clips.json") ms," \
    "clips with more than 50 ms: $(counter clips_over_50ms < "$work/clips.json")," \
    "sound buffer latency: $(counter buffer_ms < "$work/clips.json") ms"
