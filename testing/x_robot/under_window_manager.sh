#!/bin/sh
# Runs a command on the X server of $DISPLAY under a real window manager
# (openbox), as a desktop user's programs run: it reparents, decorates,
# stacks and moves their windows and sends them the focus and configure
# events a bare server never does. The command starts once the window
# manager has taken over the screen; its exit status is the script's.
set -u
ready=$(mktemp -u "${TMPDIR:-/tmp}/vkt_wm_ready.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
# The start-up command runs once openbox manages the root window.
tries=0
while [ ! -e "$ready" ]; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "under_window_manager: openbox did not start" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
rm -f "$ready"
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
