#!/usr/bin/env bash
# Every field of the running program can be found by its accessible name through the
# accessibility bus (AT-SPI), as a screen reader finds it.
# Usage: test_window_atspi.sh PROGRAM. Exits 77 (skipped) when the bus tools are missing.
set -u
program=$1

for tool in dbus-run-session xvfb-run /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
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
import sys, time, dbus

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

roles_by_name = {}
def walk(ref):
    roles_by_name.setdefault(name(ref), []).append(str(node(ref).GetRoleName(dbus_interface=ACCESSIBLE)))
    for child in children(ref):
        walk(child)
walk(application)

failed = False
for wanted in EXPECTED:
    # The caption beside a field carries the same words; the field itself must be there once.
    controls = [role for role in roles_by_name.get(wanted, []) if role != 'label']
    print(f'{wanted}: {controls}')
    if len(controls) != 1:
        failed = True
sys.exit(1 if failed else 0)
PYTHON
