#!/usr/bin/env bash
# Starts the program again and again over a large hour bank while other work loads the machine, and counts the
# launches that end in a crash. A start that shows the main window and is still running after a few seconds counts
# as good; it is then ended.
#
# Usage: tools/launch_under_load.sh [launches] [platform]
#   launches  defaults to 200
#   platform  offscreen (the default) or xcb, which runs the program on a virtual X server (Xvfb, installed when
#             missing)
#   LOAD=n    busy processes started beside the program (default: twice the cores); 0 for none
#   ALIVE=s   seconds a launch must live to count as good (default 3)
# Needs the build of test.sh (build/bin/horalis and build/bin/bench_main_window, which fills the hour bank of 2,000
# employees with 120 month rows each; the file is kept in /var/tmp for the next run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
launches=${1:-200}
platform=${2:-offscreen}
load=${LOAD:-$(($(nproc) * 2))}
alive=${ALIVE:-3}
bank=/var/tmp/horalis-hour-bank-2000x120.mdb

[ -x "$root/build/bin/horalis" ] && [ -x "$root/build/bin/bench_main_window" ] || {
    echo "build first: ./test.sh" >&2
    exit 2
}
if [ ! -f "$bank" ]; then
    HORALIS_BENCH_DATABASE="$bank" "$root/build/bin/bench_main_window" --benchmark_filter='^$' >/dev/null 2>&1 || true
    [ -f "$bank" ] || { echo "the hour bank could not be made" >&2; exit 2; }
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The program folder as a user has it, and settings of its own, so the user's are never touched.
mkdir -p "$work/program" "$work/home"
cp "$root/build/bin/horalis" "$work/program/"
cp -r "$root/build/bin/Ajuda" "$work/program/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if [ "$platform" = xcb ]; then
    command -v Xvfb >/dev/null || { apt-get update -qq && apt-get install -y -qq --no-install-recommends xvfb >/dev/null; }
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=$display
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi
export QT_QPA_PLATFORM=$platform

for _ in $(seq "$load"); do
    (while :; do :; done) &
    pids+=($!)
done

crashes=0
for launch in $(seq "$launches"); do
    # Each launch starts from the same database, as a clerk's first start of the day does.
    cp "$bank" "$work/program/Dados.mdb"
    set +e
    timeout --signal=TERM "$alive" "$work/program/horalis" >"$work/launch.log" 2>&1
    status=$?
    set -e
    if [ "$status" -ne 124 ]; then
        crashes=$((crashes + 1))
        echo "launch $launch ended with status $status:"
        tail -5 "$work/launch.log"
    fi
done
echo "platform $platform: $crashes crashes in $launches launches, $load busy processes beside them," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$crashes" -eq 0 ]
