#!/bin/sh
# The main job: runs the pulse-echo example (an aluminium block with a
# side-drilled hole, examples/pulse_echo) headless with `kelvane -r` and says
# where its outputs went. The build writes the example's voxel object into
# build/Data, the default model folder; the receiver files go there too.
cd "$(dirname "$0")/.." || exit 1
model=examples/pulse_echo/pulse_echo.kvl
data=build/Data
log=build/wave.log

before=0
[ -f "$log" ] && before=$(wc -c < "$log")
status=0
build/bin/kelvane -r "$model" || status=$?
# What this run added to the log.
new=$(tail -c +"$((before + 1))" "$log" 2>/dev/null)

if printf '%s\n' "$new" | grep -q 'Run loop not available\.'; then
    # A build without the run loop: show the voxel object instead.
    echo "The run loop is not part of this build; showing the example's voxel object instead."
    exec build/bin/kelvane-wid-demo "$data/demo.wid"
fi

echo
echo "Model          $model"
echo "Voxel object   $data/pulse_echo.wid"
echo "Log            $log"
for f in "$data/pulse_echo_probe.txt" "$data/pulse_echo_bottom.txt"; do
    [ -f "$f" ] && echo "Receiver file  $f ($(wc -l < "$f") lines: step, time in us, L, S)"
done
if [ "$status" -eq 0 ]; then
    echo "Look at the echo:  gnuplot -p -e \"plot '$data/pulse_echo_probe.txt' using 2:3 with lines\""
else
    echo "kelvane ended with status $status; see $log" >&2
fi
exit "$status"
