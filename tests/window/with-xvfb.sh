#!/bin/sh
# Runs a command under a private Xvfb on a display number Xvfb picks itself
# (-displayfd), so parallel tests never race for one; stops the server after.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
server=$!
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
if [ ! -s "$dir/display" ]; then
  echo "with-xvfb: Xvfb did not start (scripts/setup.sh installs it)" >&2
  kill "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$(tr -d '\n' <"$dir/display")"
export DISPLAY
unset WAYLAND_DISPLAY
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
