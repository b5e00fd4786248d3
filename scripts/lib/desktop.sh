# Sourced by the demo and the start-up benchmark: a desktop of their own for the programs they run.
#
# desktop_start PREFIX starts an Xvfb display that nothing else uses, with a light window manager on
# it as a desktop has (without one, Wine waits 2 s for a window manager whenever a window is hidden,
# so every windowed program would end 2 s late), and makes PREFIX the Wine prefix, its session ended
# first: a session started on another display outlives that display, and a program that joins it
# never shows a window. The desktop and the session end with the calling script.
#
# desktop_xvfb starts only such a display and exports DISPLAY (the test command's Windows suites use one
# each, in prefixes whose windows no window manager is asked to manage: scripts/wine-prefix).

desktop_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

desktop_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  if [ -n "${desktop_wm_pid:-}" ]; then kill "$desktop_wm_pid" 2>/dev/null || true; fi
  if [ -n "${desktop_xvfb_pid:-}" ]; then kill "$desktop_xvfb_pid" 2>/dev/null || true; fi
}

desktop_xvfb() {
  trap desktop_stop EXIT

  # Xvfb picks a display number that no other server holds and tells it through a file descriptor.
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 </dev/null &
  desktop_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.1
  done
  local number
  number=$(tr -dc 0-9 <"$numberFile")
  rm -f "$numberFile"
  [ -n "$number" ] || desktop_fail "Xvfb did not start within 10 s"
  export DISPLAY=":$number"
}

desktop_start() {
  local prefix=$1
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  desktop_xvfb

  local log
  log=$(mktemp)
  openbox --sm-disable >"$log" 2>&1 </dev/null &
  desktop_wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    cat "$log" >&2
    rm -f "$log"
    desktop_fail "the window manager (openbox) did not start on $DISPLAY within 10 s"
  fi
  rm -f "$log"

  # The first run prepares the prefix, which takes a while; it is ready before any clock starts.
  "$here/scripts/wine-prefix" --desktop "$prefix"
  WINEPREFIX=$(realpath -m "$prefix")
  export WINEPREFIX
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w
}
