#!/usr/bin/env bash
# Runs a test program on a real X display instead of Qt's offscreen platform: a virtual X server of its own
# (Xvfb, 1600 × 1000) with a light window manager (Openbox) that frames the windows, maximises them and keeps a
# panel's strip free along the bottom of the screen, so the screen's work area is smaller than the screen, as on
# a desktop. Faults of frames, work areas and real fonts show only there. Exits 77, which CTest reports as
# skipped, when the server or the window manager is missing or cannot be started.
#   run_on_display.sh PROGRAM [ARGUMENTS...]
set -u

skip() {
    echo "Skipped: $*"
    exit 77
}

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (./test.sh installs it)"
done

work=$(mktemp -d)
server=
manager=
cleanup() {
    [[ -n $manager ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number once it takes connections; a free number is its own choice. Each of the
# two waits allows 30 s: a machine busy with the other tests starts them slowly, and a skip would hide a fault.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 600); do
    [[ -s $work/display ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
[[ -s $work/display ]] || skip "Xvfb did not start: $(tail -n 3 "$work/server.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Openbox's own settings with a 40-pixel strip kept free at the bottom, where a desktop's panel would stand.
sed -e '/<margins>/,/<\/margins>/s|<bottom>0</bottom>|<bottom>40</bottom>|' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
openbox --sm-disable --config-file "$work/rc.xml" 2>"$work/manager.log" &
manager=$!
# The manager is ready once it names itself on the root window and publishes the work area.
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA 2>/dev/null | grep -q "_NET_WORKAREA(CARDINAL)" && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
done
xprop -root _NET_WORKAREA 2>/dev/null | grep -q "CARDINAL" || skip "Openbox did not start: $(tail -n 3 "$work/manager.log")"

QT_QPA_PLATFORM=xcb "$@"
