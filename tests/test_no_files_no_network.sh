#!/usr/bin/env bash
# Runs the real program under Xvfb through a whole session (both calculations, a
# lookup, the 图示 window, the About box, incomplete input and a conversion error), driven by
# xdotool key events, under strace -f, and checks that it opens no file for writing,
# changes nothing on disk and creates no network socket.
#
# What counts:
#   - a successful open/openat/openat2 with O_WRONLY, O_RDWR, O_CREAT, O_TRUNC or
#     O_APPEND, any creat, and any successful mkdir/rename/unlink/link/symlink/
#     truncate fail the test; failed attempts are listed;
#   - any socket other than AF_UNIX fails it; an AF_UNIX connection may go only to
#     the X server's socket (the window system) or to the D-Bus session bus address
#     (desktop IPC: QtDBus looks for it); anything else fails;
#   - the scratch HOME must stay empty.
# Environment of the run, as a desktop session has it: XDG_RUNTIME_DIR is an existing
# private folder (otherwise Qt creates one), and DBUS_SESSION_BUS_ADDRESS names a
# socket with nothing behind it (otherwise libdbus forks to autolaunch a bus). In the
# sanitizer build LeakSanitizer is off here: its stop-the-world needs ptrace, which
# strace holds.
#
# usage: test_no_files_no_network.sh PROGRAM X_HELPER      exit 77: skipped
set -euo pipefail
program=$1
x_helper=$2

for tool in Xvfb strace xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/setup-packages.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
xvfb=
traced=
cleanup() {
    [[ -n $traced ]] && kill "$traced" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [[ -s $scratch/program.log ]] && { echo "program output:"; tail -n 40 "$scratch/program.log"; }
    exit 1
}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u "$displayfd" display || fail "Xvfb did not start"
export DISPLAY=:$display

mkdir -m 700 "$scratch/runtime" "$scratch/home"
title=$(basename "$program")
title=${title%%.*}
title=${title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${title:1}")

env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
    HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -o "$scratch/trace" \
    -e trace=open,openat,openat2,creat,socket,connect,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate,execve \
    "$program" >"$scratch/program.log" 2>&1 &
traced=$!

# find_window NAME: the visible window with exactly this name, waiting up to 60 s (a
# sanitizer build under strace on a busy machine can take more than 15 s to start).
find_window() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# expect_box NAME WHAT: a box with this caption opens; Enter closes it.
expect_box() {
    local id
    id=$(find_window "$1") || fail "$2: no \"$1\" box"
    xdotool windowfocus --sync "$id" key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || { echo "ok: $2"; return 0; }
        sleep 0.1
    done
    fail "$2: the box did not close on Enter"
}
# expect_no_box WHAT: after the action no message box is open.
expect_no_box() {
    sleep 1
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
        fail "$1: an unexpected message box opened"
    fi
    echo "ok: $1"
}
keys() { xdotool windowfocus --sync "$window" key --delay 30 "$@"; }
typed() { xdotool windowfocus --sync "$window" type --delay 30 "$1"; }
# Chinese text through the clipboard: key events for characters outside the keymap
# get lost when the program is busy.
# (A background job and a FIFO, not a coproc: bash unsets a coproc's PID variable as
# soon as it ends, which races with the wait.)
pasted() {
    local ready_fifo=$scratch/paste-ready
    rm -f "$ready_fifo"
    mkfifo "$ready_fifo"
    "$x_helper" paste "$1" >"$ready_fifo" &
    local paster=$!
    local ready
    read -r -t 10 ready <"$ready_fifo" || fail "the clipboard helper did not start"
    keys ctrl+v
    wait "$paster" || fail "\"$1\" was not pasted"
}

window=$(find_window "碟向通") || fail "the main window did not appear"
# The focus starts on the upper 计算 (dxjs); Tab stops: dxjs, sxjs, bendijingdu,
# bendiweidu, tianxiankoujing, tianxianshendu, RB_weizhi, ComboBox1, ComboBox2.
keys Return
expect_box "$title" "upper 计算 with empty fields: incomplete input"
keys Tab Tab
pasted "北京"
keys Return
expect_no_box "lookup of 北京"
keys Tab Tab Tab Tab Tab
typed "110.5"
keys Tab
typed "115.5"
keys Tab Return
expect_no_box "upper 计算: main satellite"
keys Tab Return
expect_box "$title" "lower 计算 without dish: incomplete input"
keys Tab Tab Tab
typed "150"
keys Tab
typed "15"
keys Tab Tab Tab Tab Tab Return
expect_no_box "lower 计算: both satellites and the feed"
# The 图示 window reads the clock and the built-in magnetic model, nothing else.
keys F1
find_window "碟向通 图示" >/dev/null || fail "F1: the 图示 window did not open"
echo "ok: F1 opens the 图示 window"
keys Tab Tab ctrl+a
typed "abc"
keys Tab Tab Tab Tab Tab Tab Return
expect_box "$title" "upper 计算 with latitude abc: conversion error"
xdotool mousemove --window "$window" 4 4 click 1
expect_box "关于本产品" "About box"
"$x_helper" close "$window"
status=0
for _ in $(seq 100); do
    kill -0 "$traced" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$traced" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$traced" || status=$?
traced=
((status == 0)) || { cat "$scratch/program.log"; fail "the program ended with status $status"; }
echo "ok: closed, status 0"

# The program's own process and its threads are all in the trace; -f follows any child.
trace=$scratch/trace
failures=0
report() {
    echo "FAIL: $1"
    sed 's/^/    /' <<<"$2"
    failures=$((failures + 1))
}
writes=$(grep -E ' (open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)' "$trace" | grep -v ' = -1 ' || true)
[[ -z $writes ]] || report "files opened for writing" "$writes"
created=$(grep -E ' creat\(' "$trace" || true)
[[ -z $created ]] || report "creat" "$created"
changed=$(grep -E ' (mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate)\(' "$trace" \
          | grep -v ' = -1 ' || true)
[[ -z $changed ]] || report "changes on disk" "$changed"
network=$(grep -E ' socket\(' "$trace" | grep -v 'socket(AF_UNIX,' || true)
[[ -z $network ]] || report "non-local sockets" "$network"
others=$(grep -E ' connect\(' "$trace" | grep -vE "sun_path=@?\"/tmp/\\.X11-unix/X$display\"" \
         | grep -vF "sun_path=\"$scratch/no-bus\"" || true)
[[ -z $others ]] || report "connections other than the X server and the session bus" "$others"
execs=$(grep -E ' execve\(' "$trace" | grep -vF "execve(\"$program\"" || true)
[[ -z $execs ]] || report "other programs started" "$execs"
[[ -z $(ls -A "$scratch/home") ]] || report "files left in HOME" "$(find "$scratch/home")"

echo "trace: $(grep -c ' socket(' "$trace") sockets, $(grep -cE ' (open|openat|openat2)\(' "$trace") opens"
echo "connections:"
grep -E ' connect\(' "$trace" | sed -E 's/^[0-9]+ +/    /'
attempts=$(grep -E ' (open|openat|openat2|creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate)\(' "$trace" \
           | grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND| creat\(| mkdir| rename| unlink| link| symlink| truncate)' \
           | grep ' = -1 ' || true)
if [[ -n $attempts ]]; then
    echo "attempts that changed nothing:"
    sed -E 's/^[0-9]+ +/    /' <<<"$attempts"
fi
((failures == 0)) || exit 1
echo "PASS: no file opened for writing, nothing changed on disk, no network socket"
