#!/bin/sh
# Measures the app in a window under Xvfb (1280x800) with a real sound server (PulseAudio on a null
# sink) beside the children's apps that are installed (gamine, bambam, gcompris-qt) and a bare SDL
# program (tools/bare-sdl.c: a window and the app's sound device, the floor), and prints one
# table: start to the first drawn frame, peak memory of an idle home screen, idle CPU of the home
# screen with its music and of a board with its music muted (with the sound server's CPU beside
# each), then for every screen of the app (and the peers' own) the busy CPU under
# taps at exactly four a second held 40 ms each, the X server's share meanwhile and the peak memory;
# then tap to sound, from each release to the first sound in the sink's monitor.
# With --tap-to-sound it measures only tap to sound, with the music muted and each sound over before
# the next tap: a home card's click, a letter on Alphabets and a picture's word on Fruits (the
# letter and the word also split into a clip's first tap and the taps on it again), each until it
# is heard and until its first sample, beside the bare program's click.
# With --music-under-words it records the app (and the before build) while Fruits' pictures are
# tapped every two seconds with the music on, and prints how much lower the music is under the
# words than between them (tools/music-under-words.py).
# Programs are measured round by round (each program once a round, in turn), so that a busy
# machine weighs on all of them alike.
#   tools/measure-host.sh [--tap-to-sound | --music-under-words] [BUILD_DIR]
# SPROUT_MEASURE_ROUNDS (default 3) sets the rounds; SPROUT_MEASURE_BEFORE names a second build of
# the app to measure beside it (shown as "before"); SPROUT_ARGS adds options to the app (e.g.
# "--renderer gpu"); SPROUT_MEASURE_PEERS lists the peers to try; SPROUT_MEASURE_CPUS pins every
# program and the X server to those cores (taskset list, e.g. "2,3"); SPROUT_MEASURE_DISPLAY is
# the X display number; SPROUT_MEASURE_SCREENS lists the app screens to tap.
set -eu
only_taps=
under_words=
if [ "${1:-}" = --tap-to-sound ]; then
    only_taps=1
    shift
elif [ "${1:-}" = --music-under-words ]; then
    under_words=1
    shift
fi
build=${1:-build}
before=${SPROUT_MEASURE_BEFORE:-}
tools=$(cd "$(dirname "$0")" && pwd)
rounds=${SPROUT_MEASURE_ROUNDS:-3}
peers=${SPROUT_MEASURE_PEERS-gamine bambam gcompris-qt}
cpus=${SPROUT_MEASURE_CPUS:-}
display=:${SPROUT_MEASURE_DISPLAY:-191}
screens=${SPROUT_MEASURE_SCREENS:-Alphabets Colors Shapes Numbers Numbers_Counting Fruits Vegetables HouseholdItems Professions}
taps=40
work=$(mktemp -d)
xvfb=
pulse=
running=
cleanup() {
    [ -n "$running" ] && kill -KILL "-$running" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$pulse" ] && pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The command that pins a program to the cores (nothing when none are named): a word list, not a
# function, so that a program started in the background is the process started.
pin=
[ -n "$cpus" ] && pin="taskset -c $cpus"

# The command line of a program under measure, by name ("before" is the other build of the app).
command_of() {
    case $1 in
        sprout) echo "$build/sprout --assets $build/assets ${SPROUT_ARGS:-}" ;;
        before) echo "$before/sprout --assets $before/assets ${SPROUT_ARGS:-}" ;;
        bare-sdl) echo "$work/bare-sdl" ;;
        *) command -v "$1" || ls "/usr/games/$1" 2>/dev/null ;;
    esac
}
is_app() { [ "$1" = sprout ] || [ "$1" = before ]; }
# The median of the numbers on standard input ("-" when there are none).
median() { sort -n | awk '{ v[NR] = $1 } END { if (!NR) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { sort -n | awk 'END { print NR ? $1 : "-" }'; }
# Every process of the group that a measured program leads.
group() { pgrep -g "$1" 2>/dev/null || true; }
# CPU ticks (user and system) of processes.
ticks_of() { for p in "$@"; do awk '{ print $14 + $15 }' "/proc/$p/stat" 2>/dev/null; done | awk '{ s += $1 } END { print s + 0 }'; }
ticks() { ticks_of $(group "$1"); }
# Peak resident memory of the group, KiB.
peak_kib() { for p in $(group "$1"); do awk '/^VmHWM:/ { print $2 }' "/proc/$p/status" 2>/dev/null; done | awk '{ s += $1 } END { print s + 0 }'; }
percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.1f\n", 100 * t / hz / s }'; }
seconds_since() { awk -v a="$1" -v b="$(date +%s%N)" 'BEGIN { print (b - a) / 1e9 }'; }

# Starts a program (with arguments) in its own process group; `running` is its id.
start() {
    name=$1
    shift
    # shellcheck disable=SC2046,SC2086
    $pin setsid $(command_of "$name") "$@" > /dev/null 2>&1 &
    running=$!
}
alive() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ] && [ -e "/proc/$1" ]; }
stop() {
    kill -TERM "-$running" 2>/dev/null || true
    wait_tenths=0
    while [ $wait_tenths -lt 20 ] && alive "$running"; do sleep 0.1; wait_tenths=$((wait_tenths + 1)); done
    kill -KILL "-$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
    running=
}

# Start to first frame, five starts a round: one start is at the mercy of the disk and the scheduler.
first_frame() {
    for start_count in 1 2 3 4 5; do
        # shellcheck disable=SC2046
        $pin "$work/first-change" $(command_of "$1") >> "$work/$1.first" 2>/dev/null || true
    done
}

# Ten seconds of the running program left alone: its CPU and the sound server's, into
# PROGRAM.KIND_cpu and PROGRAM.KIND_pulse.
quiet() {
    before_ticks=$(ticks "$running")
    server_ticks=$(ticks_of "$pulse")
    from=$(date +%s%N)
    sleep 10
    seconds=$(seconds_since "$from")
    percent $(($(ticks "$running") - before_ticks)) "$seconds" >> "$work/$1.$2_cpu"
    percent $(($(ticks_of "$pulse") - server_ticks)) "$seconds" >> "$work/$1.$2_pulse"
}

# An idle home screen after three seconds to settle, and the peak memory then.
idle() {
    start "$1"
    sleep 3
    quiet "$1" idle
    awk -v k="$(peak_kib "$running")" 'BEGIN { printf "%.0f\n", k / 1024 }' >> "$work/$1.idle_mem"
    stop
}

# A board with its music muted (the button at the top right), once the app has had time to settle.
muted() {
    start "$1" --screen Fruits
    sleep 3
    "$work/tap-at-rate" 1 1197,75 > /dev/null 2>&1 || true
    sleep 8
    quiet "$1" muted
    stop
}

# A home card's click: one tap three seconds after the start, with the music on; and one eight
# seconds after muting the music, by when the app has closed its sound device (the recording runs
# across that, since the null sink's monitor loses a second when a device opens under a recording
# begun in silence). Each tap loads a screen, so each is a start of its own. The bare program has
# no music to mute and its device stays open.
clicks() {
    for kind in click woken; do
        start "$1"
        sleep 3
        wait_first=0
        if [ "$kind" = woken ]; then
            is_app "$1" && "$work/tap-at-rate" 1 1197,75 > /dev/null 2>&1
            wait_first=8
        fi
        "$work/tap-at-rate" 1 --listen sprout_null.monitor --wait "$wait_first" 525,410 2>/dev/null |
            awk '$3 == "sound" && $4 != "-" { print $4 }' >> "$work/$1.$kind"
        stop
    done
}

# The points a screen (of a program) is tapped on, in turn: for the app the places of a board's
# fourteen pictures (three rows), or Counting's ten objects (rows of three, four and three); for
# the peers, their own.
points_of() {
    case $1/$2 in
        gamine/*) echo "200,200 400,260 600,320 800,380 1000,440 300,500 700,560 900,300" ;;
        */Numbers_Counting) echo "440,125 640,125 840,125 340,345 540,345 740,345 940,345 440,565 640,565 840,565" ;;
        *) echo "165,300 400,300 640,300 875,300 1110,300 285,480 520,480 760,480 995,480" \
                "165,660 400,660 640,660 875,660 1110,660" ;;
    esac
}

# Ten seconds of taps on one screen: the program's CPU, the X server's and the peak memory, and
# the time from each release to its sound.
busy() {
    program=$1 screen=$2
    if is_app "$program"; then start "$program" --screen "$screen"; else start "$program"; fi
    sleep 3
    # Counting with its most objects: its last number is tapped first.
    if [ "$screen" = Numbers_Counting ]; then "$work/tap-at-rate" 1 1098,738 > /dev/null 2>&1 || true; sleep 2; fi
    before_ticks=$(ticks "$running")
    x_ticks=$(ticks_of "$xvfb")
    from=$(date +%s%N)
    # shellcheck disable=SC2046
    "$work/tap-at-rate" "$taps" --listen sprout_null.monitor $(points_of "$program" "$screen") > "$work/taps" 2>/dev/null || true
    seconds=$(seconds_since "$from")
    percent $(($(ticks "$running") - before_ticks)) "$seconds" >> "$work/$program.busy_$screen"
    percent $(($(ticks_of "$xvfb") - x_ticks)) "$seconds" >> "$work/$program.x_$screen"
    awk -v k="$(peak_kib "$running")" 'BEGIN { printf "%.0f\n", k / 1024 }' >> "$work/$program.mem_$screen"
    awk '$3 == "sound" && $4 != "-" { print $4 }' "$work/taps" >> "$work/$program.sound"
    stop
}

# Keeps, from tap-at-rate's lines on standard input, those of taps FROM to TO (counted from 0): the
# milliseconds until each was heard into FILE, and until its first sample into FILE_start; a tap
# that found no sound is counted in FILE_silent, a fault of the measure rather than a fast tap.
keep_taps() {
    awk -v from="$1" -v to="$2" -v file="$3" '
        $2 < from || $2 > to { next }
        $4 == "-" { silent++; next }
        { print $4 >> file; if ($6 != "-") print $6 >> (file "_start") }
        END { print silent + 0 >> (file "_silent") }'
}

# Tap to sound alone, into PROGRAM.card, .letter_new, .letter_again, .word_new and .word_again. The
# music button (top right) is tapped first, inside the recording, so that only the tap's own sound
# is heard; the taps are far enough apart for each sound, and for a letter's pictures with their
# pops, to end before the next, and close enough that the device never sleeps. A home card loads a
# screen, so each of its taps is a start of its own. Alphabets is tapped on the letters B to I twice
# (A is said as it opens), Fruits on its fourteen pictures twice: a clip's first tap, then again.
alone() {
    program=$1
    if [ "$program" = bare-sdl ]; then
        start bare-sdl
        sleep 2
        "$work/tap-at-rate" 10 --listen sprout_null.monitor --every 1 525,410 2>/dev/null |
            keep_taps 0 9 "$work/$program.card"
        stop
        return
    fi
    for card_start in 1 2 3 4 5; do
        start "$program"
        sleep 3
        "$work/tap-at-rate" 2 --listen sprout_null.monitor --every 1.5 1197,75 525,410 2>/dev/null |
            keep_taps 1 1 "$work/$program.card"
        stop
    done
    letters="230,675 366,675 502,675 638,675 774,675 910,675 1046,675 1182,675"
    fruits=$(points_of "$program" Fruits)
    for measure in "letter Alphabets 2.5 8 $letters $letters" "word Fruits 2 14 $fruits $fruits"; do
        # shellcheck disable=SC2086
        set -- $measure
        kind=$1 screen=$2 every=$3 distinct=$4
        shift 4
        start "$program" --screen "$screen"
        sleep 4
        "$work/tap-at-rate" $(($# + 1)) --listen sprout_null.monitor --every "$every" 1197,75 "$@" > "$work/taps" 2>/dev/null || true
        keep_taps 1 "$distinct" "$work/$program.${kind}_new" < "$work/taps"
        keep_taps $((distinct + 1)) $# "$work/$program.${kind}_again" < "$work/taps"
        awk -v k="$(peak_kib "$running")" 'BEGIN { printf "%.0f\n", k / 1024 }' >> "$work/$program.tap_mem"
        stop
    done
}

# The music under Fruits' words, recorded: the tap-at-rate lines with their times, and the recording.
words_recorded() {
    start "$1" --screen Fruits
    sleep 4
    # shellcheck disable=SC2046
    "$work/tap-at-rate" 28 --listen sprout_null.monitor --keep "$work/$1.words.wav" --every 2 \
        $(points_of "$1" Fruits) > "$work/$1.words" 2>/dev/null || true
    stop
}

cc -O2 "$tools/first-change.c" -o "$work/first-change" -lX11
cc -O2 "$tools/tap-at-rate.c" -o "$work/tap-at-rate" -lX11 -lXtst -lpulse-simple -lpulse -lpthread
# shellcheck disable=SC2046
cc -O2 "$tools/bare-sdl.c" -o "$work/bare-sdl" $(sdl2-config --cflags --libs) -lm
$pin Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=pulseaudio
mkdir -p "$XDG_RUNTIME_DIR"
# A sound server of its own whose only sink is a null one; its monitor is recorded.
$pin pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=sprout_null" --load=module-native-protocol-unix > "$work/pulse.log" 2>&1 &
pulse=$!
sleep 2
pactl set-default-sink sprout_null 2>/dev/null || true

programs="sprout bare-sdl"
[ -n "$before" ] && programs="before $programs"
if [ -n "$under_words" ]; then
    for program in ${before:+before} sprout; do
        words_recorded "$program"
        echo "$program: $(python3 "$tools/music-under-words.py" "$work/$program.words.wav" "$work/$program.words")"
    done
    exit 0
fi
[ -z "$only_taps" ] || peers=
for peer in $peers; do [ -n "$(command_of "$peer")" ] && programs="$programs $peer"; done
round=0
while [ "$round" -lt "$rounds" ]; do
    for program in $programs; do
        if [ -n "$only_taps" ]; then
            alone "$program"
            continue
        fi
        first_frame "$program"
        idle "$program"
        case $program in sprout | before | bare-sdl) clicks "$program" ;; esac
        if is_app "$program"; then
            muted "$program"
            for screen in $screens; do busy "$program" "$screen"; done
        else
            case $program in gamine | bambam | bare-sdl) busy "$program" own ;; esac
        fi
    done
    round=$((round + 1))
done

# One table row: the figure (median over the rounds) for each program.
row() {
    line="| $2 |"
    for program in $programs; do
        value=-
        [ -f "$work/$program.$1" ] && value=$(median < "$work/$program.$1")
        line="$line $value |"
    done
    echo "$line"
}
header="| figure |"
rule="|---|"
for program in $programs; do header="$header $program |"; rule="$rule---|"; done
echo "$header"
echo "$rule"
if [ -n "$only_taps" ]; then
    # Median / largest over every tap of every round, and how many taps there were ("-" for none).
    taps_row() {
        line="| $2 |"
        for program in $programs; do
            # shellcheck disable=SC2086
            values=$(cd "$work" && cat $(for kind in $1; do echo "$program.$kind"; done) 2>/dev/null || true)
            if [ -z "$values" ]; then line="$line - |"; continue; fi
            line="$line $(echo "$values" | median) / $(echo "$values" | largest) ($(echo "$values" | wc -l)) |"
        done
        echo "$line"
    }
    for measure in "card|a home card's click" "letter_new letter_again|a letter on Alphabets" \
        "letter_new|a letter, its first tap" "letter_again|a letter, tapped again" \
        "word_new word_again|a picture's word on Fruits" "word_new|a word, its first tap" \
        "word_again|a word, tapped again"; do
        kinds=${measure%%|*} what=${measure#*|}
        taps_row "$kinds" "$what: heard, median / largest (taps), ms"
        taps_row "$(for kind in $kinds; do echo "${kind}_start"; done)" "$what: its first sample, ms"
    done
    taps_row "card_silent letter_new_silent letter_again_silent word_new_silent word_again_silent" \
        "taps without a sound within 200 ms, median / largest of a measure (measures)"
    taps_row tap_mem "peak memory, Alphabets and Fruits tapped, median / largest (runs), MiB"
    echo "(rounds: $rounds; cores: ${cpus:-any}; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))"
    exit 0
fi
row first "start to first drawn frame, ms"
row idle_mem "peak memory, home screen idle 10 s, MiB"
row idle_cpu "idle CPU, home screen with music, % of one core"
row idle_pulse "sound server CPU meanwhile, % of one core"
row muted_cpu "idle CPU, a board with its music muted, % of one core"
row muted_pulse "sound server CPU meanwhile, % of one core"
for screen in $screens own; do
    row "busy_$screen" "busy CPU, $screen, 4 taps/s, % of one core"
    row "x_$screen" "X server CPU meanwhile, $screen, %"
done
line="| peak memory over the busy screens, MiB |"
for program in $programs; do
    line="$line $(cat "$work/$program".mem_* 2>/dev/null | largest) |"
done
echo "$line"
# Tap to sound as median / largest of a file of milliseconds ("-" where there is none).
spread() { [ -f "$1" ] && echo "$(median < "$1") / $(largest < "$1")" || echo -; }
sound_row() {
    line="| $2 |"
    for program in $programs; do line="$line $(spread "$work/$program.$1") |"; done
    echo "$line"
}
sound_row click "tap to sound, a home card's click, music on, median / largest, ms"
sound_row woken "tap to sound, a home card's click after 8 s muted (the app's device asleep), ms"
sound_row sound "tap to sound, busy screens (words overlap each other and the music), ms"
echo "(rounds: $rounds; cores: ${cpus:-any}; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))"
echo

# The value of a counter in a benchmark's JSON on standard input.
counter() { python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0][sys.argv[1]])' "$1"; }
if ! "$build/bench/bench_clips" --benchmark_format=json 2>/dev/null > "$work/clips.json"; then
    echo "(no clip figures: $build/bench/bench_clips did not run)"
    exit 0
fi
echo "largest leading silence of any clip: $(counter largest_lead_ms < "$work/clips.json") ms," \
    "clips with more than 50 ms: $(counter clips_over_50ms < "$work/clips.json")," \
    "sound buffer latency: $(counter buffer_ms < "$work/clips.json") ms"
