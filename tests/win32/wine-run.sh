#!/usr/bin/env bash
# Runs a command under Wine on a display of its own: a fresh Xvfb, with
# openbox when --window-manager is given. With --copy-of, $WINEPREFIX is first
# made a fresh copy of the given prefix. Ends the prefix's Wine processes and
# the display afterwards, and exits with the command's status.
#   wine-run.sh [--copy-of TEMPLATE] [--window-manager] -- command...
set -u
if [ "${1:-}" = --copy-of ]; then
  "$(dirname "$0")/copy-wine-prefix.sh" "$2" "$WINEPREFIX" || exit 1
  shift 2
fi
wm=0
if [ "${1:-}" = --window-manager ]; then wm=1; shift; fi
[ "${1:-}" = -- ] && shift

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$fifo"
rm -f "$fifo"
export DISPLAY=":$number"
if [ $wm = 1 ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
fi

"$@"
status=$?

wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
[ $wm = 1 ] && kill "$wm_pid" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
