#!/usr/bin/env bash
# Every field of the running program can be found by its accessible name through the
# accessibility bus (AT-SPI), as a screen reader finds it: at start, and again after a
# row has been chosen in both satellite selectors (keys from xdotool), when the window
# must still be a frame named 碟向通 and the selectors still 主星经度 and 偏星经度.
# Usage: test_window_atspi.sh PROGRAM. Exits 77 (skipped) when the bus tools are missing.
set -u
program=$1

for tool in dbus-run-session xvfb-run xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "skipped: python3-dbus is not installed"; exit 77; }

if [[ "${1:-}" != --inside ]]; then
    exec timeout 120 dbus-run-session -- xvfb-run -a "$0" --inside "$program"
fi
program=$2

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

/usr/bin/python3 - "$(basename "$program")" <<'PYTHON'
import subprocess, sys, time, dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
PROPERTIES = 'org.freedesktop.DBus.Properties'
EXPECTED = ['主星经度', '本地经度', '本地纬度', '主星方位角', '主星仰角', '主星极化角',
            '偏星经度', '偏星方位角', '偏星仰角', '偏星极化角', '天线口径', '天线深度', '天线焦距',
            '焦距未知', '焦距已知', '两星夹角', '双焦距离', '偏焦平移', '偏焦垂移', '计算主星', '计算双星']

address = dbus.SessionBus().get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
bus = dbus.bus.BusConnection(address)

def node(ref):
    return bus.get_object(str(ref[0]), str(ref[1]), introspect=False)

def name(ref):
    return str(node(ref).Get(ACCESSIBLE, 'Name', dbus_interface=PROPERTIES))

def children(ref):
    return list(node(ref).GetChildren(dbus_interface=ACCESSIBLE))

application = None
deadline = time.time() + 60
while application is None and time.time() < deadline:
    try:
        application = next((ref for ref in children(('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root'))
                            if name(ref) == sys.argv[1]), None)
    except dbus.DBusException:
        pass
    if application is None:
        time.sleep(0.5)
if application is None:
    sys.exit('the program never appeared on the accessibility bus')

def role(ref):
    return str(node(ref).GetRoleName(dbus_interface=ACCESSIBLE))

def walk(ref, found):
    found.setdefault(name(ref), []).append(ref)
    for child in children(ref):
        walk(child, found)
    return found

def controls_named(found, wanted):
    # The caption beside a field carries the same words; the field itself must be there once.
    return [ref for ref in found.get(wanted, []) if role(ref) != 'label']

failed = False
def expect(ok, what):
    global failed
    print(('ok: ' if ok else 'FAILED: ') + what)
    failed = failed or not ok

found = walk(application, {})
for wanted in EXPECTED:
    controls = controls_named(found, wanted)
    expect(len(controls) == 1, f'{wanted}: {[role(ref) for ref in controls]}')

# Choose the first row in both selectors: from the start focus (计算, dxjs) Shift+Tab twice
# reaches ComboBox1, Tab goes on to ComboBox2; Down chooses the row after none, the first.
window_id = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^碟向通$'],
                           capture_output=True, text=True).stdout.split()[0]
subprocess.run(['xdotool', 'windowfocus', '--sync', window_id, 'key', '--delay', '50',
                'shift+Tab', 'shift+Tab', 'Down', 'Tab', 'Down'], check=True)

FIRST_ROW = 'AMC-23号 172.0°'
def edit_text(selector):
    for child in children(selector):
        if role(child) == 'text':
            return str(node(child).GetText(0, -1, dbus_interface='org.a11y.atspi.Text'))
    return None

deadline = time.time() + 10
while True:
    found = walk(application, {})
    selectors = {wanted: controls_named(found, wanted) for wanted in ('主星经度', '偏星经度')}
    texts = {wanted: [edit_text(ref) for ref in refs] for wanted, refs in selectors.items()}
    if all(t == [FIRST_ROW] for t in texts.values()) or time.time() > deadline:
        break
    time.sleep(0.2)
for wanted, refs in selectors.items():
    expect(len(refs) == 1 and role(refs[0]) == 'combo box' and texts[wanted] == [FIRST_ROW],
           f'after a choice, {wanted}: {[role(ref) for ref in refs]} holding {texts[wanted]}')
# Only the rows of the selectors' lists may bear the row's text as their name.
named_by_row = sorted({role(ref) for ref in found.get(FIRST_ROW, [])} - {'list item'})
expect(not named_by_row, f'nothing else is named {FIRST_ROW}: {named_by_row}')

windows = children(application)
expect(len(windows) == 1 and role(windows[0]) == 'frame' and name(windows[0]) == '碟向通',
       f'the window: {[(role(ref), name(ref)) for ref in windows]}')
sys.exit(1 if failed else 0)
PYTHON
