#!/bin/sh
# Smoke test of the real desktop: under a virtual X display, the program
# opens the pulse-echo example, xdotool runs it from Wave > Run with the
# keyboard, and exits it from File > Exit. Passes when the program ends with
# status 0 and the receiver files hold a line per step. Skipped (77) without
# xvfb-run or xdotool.
#   smoke-desktop.sh KELVANE_BINARY SOURCE_DIR BUILD_DIR
set -u
kelvane=$1
source_dir=$2
build_dir=$3
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed"; exit 77; }

work=$(mktemp -d /tmp/kelvane-smoke-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base/Data" "$work/base/Library" "$work/config"
cp "$source_dir/examples/pulse_echo/pulse_echo.kvl" "$build_dir/Data/pulse_echo.wid" "$work/base/Data/"

cat > "$work/drive.sh" <<'DRIVE'
#!/bin/sh
# Runs inside the virtual display.
set -u
"$KELVANE" "$MODEL" >"$WORK/kelvane.out" 2>&1 &
pid=$!
# Focuses the newest of the program's windows whose name matches (there is
# no window manager to do it) and presses keys.
keys() {
    name=$1
    shift
    window=$(xdotool search --sync --onlyvisible --name "$name" | tail -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.3
    xdotool key --clearmodifiers "$@"
}
keys "Kelvane - pulse_echo" alt+e
sleep 0.5
xdotool key u
# The model's warning before the run (nothing holds the block): OK.
keys "^Kelvane$" Return
# The run takes a few seconds; the Process Monitor goes when it ends.
xdotool search --sync --onlyvisible --name "Process Monitor" >/dev/null
i=0
while xdotool search --onlyvisible --name "Process Monitor" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 600 ] && { echo "the run did not end"; kill $pid; exit 1; }
    sleep 0.1
done
# File > Exit once the splash has gone (exit waits for it), then Yes.
sleep 5
keys "Kelvane - pulse_echo" alt+f
sleep 0.5
xdotool key x
keys "^Kelvane$" Return
i=0
while kill -0 $pid 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 900 ] && { echo "the program did not exit"; kill $pid; exit 1; }
    sleep 0.1
done
wait $pid
status=$?
echo "kelvane ended with status $status"
exit $status
DRIVE
chmod +x "$work/drive.sh"

# No session bus in the virtual display: without an address libdbus tries
# to launch one for the display, and keeps that attempt's buffer until the
# process ends.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
KELVANE="$kelvane" MODEL="$work/base/Data/pulse_echo.kvl" WORK="$work" \
    KELVANE_BASE="$work/base" XDG_CONFIG_HOME="$work/config" \
    timeout 170 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh"
status=$?
grep -v "XDG_RUNTIME_DIR" "$work/kelvane.out" 2>/dev/null || true
if [ $status -ne 0 ]; then
    echo "the desktop ended with status $status"
    exit 1
fi
probe="$work/base/Data/pulse_echo_probe.txt"
bottom="$work/base/Data/pulse_echo_bottom.txt"
for f in "$probe" "$bottom"; do
    [ -s "$f" ] || { echo "no receiver lines in $f"; exit 1; }
done
lines=$(wc -l < "$probe")
echo "the run from the menu wrote $lines lines to pulse_echo_probe.txt"
[ "$lines" -ge 300 ] || { echo "too few lines for a whole run"; exit 1; }
exit 0
