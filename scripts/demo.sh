#!/bin/sh
# The main job: runs the pulse-echo example (an aluminium block with a
# side-drilled hole, examples/pulse_echo) headless with `kelvane -r` and says
# where its outputs went. The build writes the example's voxel object into
# build/Data, the default model folder; the receiver files go there too.
cd "$(dirname "$0")/.." || exit 1
model=examples/pulse_echo/pulse_echo.kvl
data=build/Data
log=build/wave.log

status=0
build/bin/kelvane -r "$model" || status=$?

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
