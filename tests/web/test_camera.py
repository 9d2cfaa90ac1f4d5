"""The camera view (web/page/camera.js) in Debian's chromium as a 360x740 phone: the rear
camera faked by a Y4M clip (make_camera_clip.py), the absolute-orientation sensor driven by
chromium's sensor override with a quaternion, and the satellites' directions from the
native command line. Where a marker must be comes from this file's own model: the phone's
axes built from the pose, its quaternion from them, a pinhole of 63° across the picture's
long side. Nothing here reads the engine's geometry.

Usage: test_camera.py SITE CLI ARTIFACTS [unittest names...]
"""

import base64
import datetime
import json
import math
import pathlib
import subprocess
import sys
import tempfile
import unittest

import numpy as np
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

import page_session
from page_session import CHROMEDRIVER, CHROMIUM, CHROMIUM_FLAGS, SiteServer

HERE = pathlib.Path(__file__).resolve().parent
PHONE = (360, 740)
FIELD_OF_VIEW = 63.0
# The first worked case: 北京, 鑫诺1号 110.5° and 中星6B号 115.5°, dish 150/15.
CASE = {"ComboBox1": "110.5", "ComboBox2": "115.5", "bendijingdu": "116.46", "bendiweidu": "39.92",
        "tianxiankoujing": "150", "tianxianshendu": "15"}
# 12:40 北京时间 on 20 March 2026: the Sun high in the south, in the same picture as the
# satellites. The page's clock is pinned there (Date only; the engine takes the instant
# from the page).
NOON = datetime.datetime(2026, 3, 20, 4, 40, tzinfo=datetime.timezone.utc)
PIN_CLOCK = """
(() => {
  const shift = %d - Date.now();
  const RealDate = Date;
  const now = () => RealDate.now() + shift;
  class PinnedDate extends RealDate {
    constructor(...args) { if (args.length) super(...args); else super(now()); }
    static now() { return now(); }
  }
  globalThis.Date = PinnedDate;
})();
""" % int(NOON.timestamp() * 1000)


# --- The model -------------------------------------------------------------------------

def towards(bearing, elevation):
    b, e = math.radians(bearing), math.radians(elevation)
    return np.array([math.cos(e) * math.sin(b), math.cos(e) * math.cos(b), math.sin(e)])


def bearing_of(v):
    return math.degrees(math.atan2(v[0], v[1])) % 360


def turned(v, degrees):
    """v turned clockwise seen from above (its bearing grows by `degrees`)."""
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return np.array([c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]])


class Pose:
    """The camera looking at `bearing`, `elevation` (degrees, in the frame given), the phone
    upright in portrait (screen_angle 0) or turned a quarter anticlockwise onto its side
    with the page upright again (90)."""

    def __init__(self, bearing, elevation, screen_angle=0):
        self.forward = towards(bearing, elevation)
        self.right = np.cross(self.forward, [0, 0, 1])
        self.right /= np.linalg.norm(self.right)
        self.up = np.cross(self.right, self.forward)
        a = math.radians(screen_angle)
        self.phone = np.column_stack([math.cos(a) * self.right + math.sin(a) * self.up,
                                      -math.sin(a) * self.right + math.cos(a) * self.up,
                                      -self.forward])

    def quaternion(self):
        """The phone-to-Earth rotation as chromium's sensor takes it."""
        m = self.phone
        w = math.sqrt(max(0.0, 1 + m[0, 0] + m[1, 1] + m[2, 2])) / 2
        x = math.copysign(math.sqrt(max(0.0, 1 + m[0, 0] - m[1, 1] - m[2, 2])) / 2, m[2, 1] - m[1, 2])
        y = math.copysign(math.sqrt(max(0.0, 1 - m[0, 0] + m[1, 1] - m[2, 2])) / 2, m[0, 2] - m[2, 0])
        z = math.copysign(math.sqrt(max(0.0, 1 - m[0, 0] - m[1, 1] + m[2, 2])) / 2, m[1, 0] - m[0, 1])
        return {"x": x, "y": y, "z": z, "w": w}

    def turned(self, degrees):
        """The same pose with the world turned: its axes as seen from a north `degrees`
        anticlockwise of this frame's (the sensor's magnetic north -> true north)."""
        copy = Pose.__new__(Pose)
        copy.forward, copy.right, copy.up = (turned(v, degrees) for v in (self.forward, self.right, self.up))
        return copy

    def place(self, direction, width, height, focal):
        forward = float(direction @ self.forward)
        if forward <= 0:
            return None
        return (width / 2 + focal * float(direction @ self.right) / forward,
                height / 2 - focal * float(direction @ self.up) / forward)

    def direction_at(self, x, y, width, height, focal):
        d = focal * self.forward + (x - width / 2) * self.right + (height / 2 - y) * self.up
        return d / np.linalg.norm(d)


def approximate_sun(longitude, latitude, when):
    """The Sun's bearing and elevation within a degree or so (NOAA's low-precision
    formulas): enough to aim the phone near it."""
    days = (when - datetime.datetime(2000, 1, 1, 12, tzinfo=datetime.timezone.utc)).total_seconds() / 86400
    mean_longitude = (280.460 + 0.9856474 * days) % 360
    anomaly = math.radians((357.528 + 0.9856003 * days) % 360)
    ecliptic = math.radians(mean_longitude + 1.915 * math.sin(anomaly) + 0.020 * math.sin(2 * anomaly))
    obliquity = math.radians(23.439 - 0.0000004 * days)
    ra = math.atan2(math.cos(obliquity) * math.sin(ecliptic), math.cos(ecliptic))
    dec = math.asin(math.sin(obliquity) * math.sin(ecliptic))
    gmst = math.radians((280.46061837 + 360.98564736629 * days) % 360)
    hour = gmst + math.radians(longitude) - ra
    lat = math.radians(latitude)
    elevation = math.asin(math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(hour))
    bearing = math.atan2(-math.sin(hour) * math.cos(dec),
                         math.cos(lat) * math.sin(dec) - math.sin(lat) * math.cos(dec) * math.cos(hour))
    return math.degrees(bearing) % 360, math.degrees(elevation)


# --- The phone ---------------------------------------------------------------------------

class Phone(page_session.Browser):
    """page_session's browser with a fake rear camera, as a phone."""

    def __init__(self, clip):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in CHROMIUM_FLAGS + ["--use-fake-device-for-media-stream", f"--use-file-for-fake-video-capture={clip}",
                                      f"--window-size={PHONE[0]},{PHONE[1]}"]:
            options.add_argument(flag)
        self.profile = tempfile.TemporaryDirectory(prefix="dxt-camera-profile-")
        options.add_argument(f"--user-data-dir={self.profile.name}")
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.requests = []

    def portrait(self):
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 1, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary", "angle": 0}})

    def landscape(self):
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[1], "height": PHONE[0], "deviceScaleFactor": 1, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})

    def hold(self, pose):
        """The sensor reports the pose; waits until the view has drawn a new picture."""
        before = self.placed()
        self.cdp("Emulation.setSensorOverrideReadings",
                 {"type": "absolute-orientation", "reading": {"quaternion": pose.quaternion()}})
        # Drawn, and no later reading still with the engine.
        WebDriverWait(self.driver, 60).until(lambda d: self.placed() > before and not d.execute_script(
            "return 'asking' in (document.getElementById('camera-view')?.dataset ?? {})"))

    def placed(self):
        return int(self.driver.execute_script(
            "return document.getElementById('camera-view')?.dataset.placed ?? -1"))

    def centre_of(self, element_id):
        """The element's box centre against the picture's top left, or None when hidden."""
        return self.driver.execute_script("""
            const e = document.getElementById(arguments[0]);
            if (!e || e.hidden || e.offsetParent === null) return null;
            const r = e.getBoundingClientRect(), stage = document.getElementById('camera-video').getBoundingClientRect();
            return [r.left + r.width / 2 - stage.left, r.top + r.height / 2 - stage.top];""", element_id)

    def picture(self):
        """The picture's size on screen, and the focal length in CSS pixels for the field
        of view across its long side as shown (it covers the view)."""
        width, height, video_width, video_height, fov = self.driver.execute_script("""
            const v = document.getElementById('camera-video'), r = v.getBoundingClientRect();
            return [r.width, r.height, v.videoWidth, v.videoHeight,
                    Number(document.getElementById('camera-view').dataset.fieldOfView)];""")
        scale = max(width / video_width, height / video_height)
        long_side = scale * max(video_width, video_height)
        return width, height, long_side / 2 / math.tan(math.radians(fov) / 2)

    def tap_at(self, x, y):
        """A click near a point of the picture; returns the point clicked (a mouse event's
        place is whole CSS pixels)."""
        left, top = self.driver.execute_script(
            "const r = document.getElementById('camera-video').getBoundingClientRect(); return [r.left, r.top];")
        x, y = round(left + x), round(top + y)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        return x - left, y - top

    def boxes(self):
        """Every shown label, ring and the bar: {kind: [[name, [left, top, right, bottom]]]},
        against the picture's top left."""
        return self.driver.execute_script("""
            const stage = document.getElementById('camera-video').getBoundingClientRect();
            const shown = (e) => e.getBoundingClientRect().width > 0;
            const box = (e) => { const r = e.getBoundingClientRect();
              return [r.left - stage.left, r.top - stage.top, r.right - stage.left, r.bottom - stage.top]; };
            const all = (selector) => [...document.querySelectorAll(selector)].filter(shown)
              .map((e) => [e.matches('.camera-marker, #camera-sun') ? e.id : e.textContent, box(e)]);
            return {labels: all('#camera-view .camera-label'), arc: all('#camera-arc-marks text'),
                    rings: all('.camera-marker, #camera-sun'), bar: all('.camera-bar')};""")

    def arrow_way(self):
        """The way the drawn arrow points: from its shaft's middle to its head's, a unit
        screen vector (y down)."""
        shaft, head = (self.centre_of(part) for part in ("camera-arrow-shaft", "camera-arrow-head"))
        length = math.dist(shaft, head)
        return ((head[0] - shaft[0]) / length, (head[1] - shaft[1]) / length)

    def screenshot_viewport(self, path):
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        pathlib.Path(path).write_bytes(base64.b64decode(shot["data"]))


def command_line_answer():
    """The native command line's answer for the case, at the pinned date."""
    date = (NOON + datetime.timedelta(hours=8)).date().isoformat()
    result = subprocess.run([CLI, "point", "--main", CASE["ComboBox1"], "--offset", CASE["ComboBox2"],
                             "--lon", CASE["bendijingdu"], "--lat", CASE["bendiweidu"], "--diameter",
                             CASE["tianxiankoujing"], "--depth", CASE["tianxianshendu"], "--date", date, "--json"],
                            capture_output=True, text=True, check=True, timeout=60)
    return json.loads(result.stdout)


class CameraTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clip = ARTIFACTS / "camera-clip.y4m"
        subprocess.run([sys.executable, str(HERE / "make_camera_clip.py"), str(cls.clip)], check=True)
        cls.server = SiteServer(SITE)
        answer = command_line_answer()
        cls.declination = answer["magnetic"]["declination"]["value"]
        cls.satellites = {}
        for role, block in (("main", answer["main"]), ("offset", answer["offsets"][0])):
            # The window's azimuth is east of south: both satellites are in the southern sky.
            azimuth = block["azimuth"]["value"]
            assert -90 < azimuth < 90
            cls.satellites[role] = (block["compass_bearing"]["value"], 180 - azimuth, block["elevation"]["value"])
        cls.errors = []

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        if cls.errors:
            print("\ncamera-main against the model: largest %.2f px (%.2f %% of the width)" % max(cls.errors),
                  file=sys.stderr)

    def setUp(self):
        self.phone = Phone(self.clip)
        self.addCleanup(self.phone.quit)

    def open_view(self, grant_camera=True):
        phone = self.phone
        phone.portrait()
        phone.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PIN_CLOCK})
        permissions = ["geolocation", "sensors"] + (["videoCapture"] if grant_camera else [])
        phone.cdp("Browser.grantPermissions", {"origin": self.server.origin, "permissions": permissions})
        if not grant_camera:
            phone.cdp("Browser.setPermission", {"origin": self.server.origin, "permission": {"name": "camera"},
                                                "setting": "denied"})
        phone.cdp("Emulation.setSensorOverrideEnabled", {"enabled": True, "type": "absolute-orientation"})
        phone.open(self.server.url)
        for field, text in CASE.items():
            phone.type(field, text)
        phone.click("sxjs")
        phone.click("camera-open")
        WebDriverWait(phone.driver, 60).until(
            lambda d: d.execute_script("return !!document.getElementById('camera-view')"))

    def wait_for_camera(self):
        WebDriverWait(self.phone.driver, 60).until(lambda d: d.execute_script(
            "const v = document.getElementById('camera-video'); return v && v.videoWidth > 0"))

    def pose_at(self, role, turn=0.0, raise_=0.0, screen_angle=0):
        compass, _, elevation = self.satellites[role]
        return Pose(compass + turn, elevation + raise_, screen_angle)

    def expected(self, pose, role, correction=0.0):
        """Where the satellite must be: the pose's axes turned from the sensor's magnetic
        north to the true one (the declination and any correction)."""
        _, true_bearing, elevation = self.satellites[role]
        width, height, focal = self.phone.picture()
        return pose.turned(self.declination + correction).place(towards(true_bearing, elevation), width, height,
                                                                focal)

    def assert_labels_clear(self, what):
        """No label covers a ring, another label (the arc's too) or the bar; each satellite's
        label and the Sun's is in the picture, near its ring."""
        boxes = self.phone.boxes()
        width, height, _ = self.phone.picture()

        def meet(a, b):
            return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

        labels = boxes["labels"] + boxes["arc"]
        for i, (name, box) in enumerate(labels):
            for other, other_box in labels[i + 1:] + boxes["rings"] + boxes["bar"]:
                self.assertFalse(meet(box, other_box), f"{what}: {name} {box} covers {other} {other_box}")
        rings = dict(boxes["rings"])
        for name, box in boxes["labels"]:
            self.assertTrue(0 <= box[0] and box[2] <= width and 0 <= box[1] and box[3] <= height, f"{what}: {name} {box}")
        for ring, label in (("camera-main", "主星"), ("camera-offset-1", "偏星"), ("camera-sun", "太阳")):
            if ring not in rings:
                continue
            box = next(box for name, box in boxes["labels"] if name.startswith(label))
            apart = max(rings[ring][0] - box[2], box[0] - rings[ring][2], rings[ring][1] - box[3], box[1] - rings[ring][3])
            self.assertLess(apart, 100, f"{what}: {label}'s label {apart:.0f} px from its ring")
        return boxes

    def assert_arrow_toward(self, pose, role, what):
        """The arrow points where the satellite is from the picture's centre in the model:
        its right and up parts seen from the pose (turned from magnetic to true north)."""
        _, true_bearing, elevation = self.satellites[role]
        seen = pose.turned(self.declination)
        direction = towards(true_bearing, elevation)
        right, up = float(direction @ seen.right), float(direction @ seen.up)
        expected = math.degrees(math.atan2(-up, right))
        x, y = self.phone.arrow_way()
        shown = math.degrees(math.atan2(y, x))
        self.assertLess(abs((shown - expected + 180) % 360 - 180), 3, f"{what}: the arrow at {shown:.1f}°, the model {expected:.1f}°")

    def assert_at(self, element_id, place, what):
        shown = self.phone.centre_of(element_id)
        self.assertIsNotNone(shown, f"{element_id} hidden: {what}")
        width = self.phone.picture()[0]
        error = math.dist(shown, place)
        if element_id == "camera-main":
            self.errors.append((error, 100 * error / width))
        self.assertLess(error, 0.01 * width, f"{what}: {element_id} at {shown}, the model says {place}")
        return shown

    def test_markers_follow_the_phone_in_portrait(self):
        self.open_view()
        self.wait_for_camera()
        phone = self.phone
        self.assertEqual(phone.driver.execute_script("return document.getElementById('camera-view').dataset.fieldOfView"),
                         "63")
        aimed = self.pose_at("main")
        phone.hold(aimed)
        width, height, _ = phone.picture()
        centre = self.assert_at("camera-main", (width / 2, height / 2), "aimed at the main satellite")
        self.assert_at("camera-main", self.expected(aimed, "main"), "aimed")
        self.assert_at("camera-offset-1", self.expected(aimed, "offset"), "the offset satellite beside it")
        self.assertIn("仰角 43.4°", phone.element("camera-main").text)
        self.assertIn("偏星", phone.element("camera-offset-1").text)
        # The arc passes through both, the horizon is drawn, no arrow while the satellite shows.
        self.assertTrue(phone.driver.execute_script(
            "return document.getElementById('camera-arc').getAttribute('d').split('L').length > 10"))
        self.assertTrue(phone.element("camera-arrow").get_attribute("hidden") is not None)

        right = self.pose_at("main", turn=10)
        phone.hold(right)
        moved = self.assert_at("camera-main", self.expected(right, "main"), "turned 10° right")
        self.assertLess(moved[0], centre[0] - 50, "turned right, the satellite goes left")

        up = self.pose_at("main", raise_=8)
        phone.hold(up)
        moved = self.assert_at("camera-main", self.expected(up, "main"), "tilted 8° up")
        self.assertGreater(moved[1], centre[1] + 50, "tilted up, the satellite goes down")

        # Far off: the arrow and the words say where to turn.
        away = self.pose_at("main", turn=-70, raise_=-20)
        phone.hold(away)
        shown = phone.centre_of("camera-main")
        self.assertTrue(shown is None or shown[0] > width, shown)
        self.assertEqual(phone.element("camera-turn").text, "向右转 70°，抬高 20°")
        arrow = phone.centre_of("camera-arrow")
        self.assertGreater(arrow[0], width / 2, "the arrow points right")
        self.assert_arrow_toward(away, "main", "right and up")
        phone.screenshot_viewport(ARTIFACTS / "camera-arrow.png")
        x, y = phone.arrow_way()
        self.assertTrue(x > 0.5 and y < 0, "向右转，抬高: the head right of its shaft and above it")
        # The other way round: the words and the head both left and down.
        back = self.pose_at("main", turn=50, raise_=25)
        phone.hold(back)
        self.assertEqual(phone.element("camera-turn").text, "向左转 50°，放低 25°")
        self.assert_arrow_toward(back, "main", "left and down")
        x, y = phone.arrow_way()
        self.assertTrue(x < -0.5 and y > 0, "向左转，放低: the head left of its shaft and below it")

        # Hidden behind another tab, the camera stops; back again, it runs.
        phone.driver.execute_script("""
            document.addEventListener('visibilitychange', () => {
              if (document.hidden) window.cameraWhenHidden = document.getElementById('camera-video').srcObject;
            });""")
        page = phone.driver.current_window_handle
        phone.driver.switch_to.new_window("tab")
        WebDriverWait(phone.driver, 60).until(lambda d: d.execute_script("return document.visibilityState") == "visible")
        phone.driver.close()
        phone.driver.switch_to.window(page)
        WebDriverWait(phone.driver, 60).until(lambda d: d.execute_script("return 'cameraWhenHidden' in window"))
        self.assertIsNone(phone.driver.execute_script("return window.cameraWhenHidden"))
        self.assertTrue(phone.driver.execute_script("return 'cameraWhenHidden' in window"), "never hidden")
        self.wait_for_camera()

    def test_landscape_holds_the_same(self):
        self.open_view()
        self.wait_for_camera()
        phone = self.phone
        phone.landscape()
        aimed = self.pose_at("main", screen_angle=90)
        phone.hold(aimed)
        width, height, _ = phone.picture()
        self.assertGreater(width, height)
        centre = self.assert_at("camera-main", (width / 2, height / 2), "landscape, aimed")
        right = self.pose_at("main", turn=10, screen_angle=90)
        phone.hold(right)
        moved = self.assert_at("camera-main", self.expected(right, "main"), "landscape, turned 10° right")
        self.assertLess(moved[0], centre[0] - 50)
        up = self.pose_at("main", raise_=6, screen_angle=90)
        phone.hold(up)
        moved = self.assert_at("camera-main", self.expected(up, "main"), "landscape, tilted up")
        self.assertGreater(moved[1], centre[1] + 30)

    def test_labels_clear_of_rings_labels_and_bar(self):
        self.open_view()
        self.wait_for_camera()
        phone = self.phone
        # Named as on the card (the card's own words, behind the view).
        card = phone.driver.execute_script("return ['main', 'offset'].map((role) => "
                                           "document.getElementById(`installer-${role}-name`).textContent)")
        self.assertEqual(card, ["主星 中星10R", "偏星 中星6E"])
        # Aimed at the main satellite the offset one, the Sun and the arc's 110° are all
        # close by; then the satellites near an edge of the picture and near the bar.
        for what, turn, raise_ in (("aimed", 0, 0), ("near the bar", 0, 14), ("near the left edge", 17, 0),
                                   ("near the top", 0, -15)):
            pose = self.pose_at("main", turn, raise_)
            phone.hold(pose)
            boxes = self.assert_labels_clear(f"portrait, {what}")
            if what == "aimed":
                self.assertTrue(boxes["arc"], "the arc's labels are shown")
                names = [name for name, _ in boxes["labels"]]
                self.assertIn("主星 中星10R，仰角 43.4°", names)
                self.assertIn("偏星 中星6E，仰角 43.8°", names)
                self.assertIn("太阳", names)
        phone.screenshot_viewport(ARTIFACTS / "camera-labels-portrait.png")
        phone.landscape()
        for what, turn, raise_ in (("aimed", 0, 0), ("beside the side bar", -12, 0), ("near the bottom", 0, 10)):
            pose = self.pose_at("main", turn, raise_, screen_angle=90)
            phone.hold(pose)
            boxes = self.assert_labels_clear(f"landscape, {what}")
            self.assertTrue(boxes["arc"], f"landscape, {what}: the arc's labels are shown")
        phone.hold(self.pose_at("main", screen_angle=90))
        phone.screenshot_viewport(ARTIFACTS / "camera-labels-landscape.png")

    def test_back_closes_the_view(self):
        self.open_view()
        self.wait_for_camera()
        phone = self.phone
        url = phone.driver.current_url
        opened = phone.driver.execute_script("return history.length")
        for time in ("first", "second"):
            phone.driver.back()
            WebDriverWait(phone.driver, 60).until(
                lambda d: not d.execute_script("return !!document.getElementById('camera-view')"))
            self.assertEqual(phone.driver.current_url, url, f"{time} Back: still the page")
            self.assertTrue(phone.element("installer-card").is_displayed(), f"{time} Back: the card is there")
            phone.click("camera-open")
            self.wait_for_camera()
            self.assertEqual(phone.driver.execute_script("return history.length"), opened)
        # Closed by its button, the view leaves its entry too: opening again adds none.
        phone.click("camera-close")
        self.assertFalse(phone.driver.execute_script("return !!document.getElementById('camera-view')"))
        WebDriverWait(phone.driver, 60).until(lambda d: d.execute_script("return history.state?.cameraView !== true"))
        phone.click("camera-open")
        self.wait_for_camera()
        self.assertEqual(phone.driver.execute_script("return history.length"), opened)
        self.assertTrue(phone.driver.execute_script("return history.state?.cameraView === true"))
        phone.driver.back()
        WebDriverWait(phone.driver, 60).until(
            lambda d: not d.execute_script("return !!document.getElementById('camera-view')"))

    def test_sun_calibration_shifts_the_markers(self):
        self.open_view()
        self.wait_for_camera()
        phone = self.phone
        self.assertIn("切勿直视太阳", phone.element("camera-calibration").text)
        # Aimed between the satellite and the Sun: both in the picture.
        sun_bearing, sun_elevation = approximate_sun(116.46, 39.92, NOON)
        compass, true_bearing, elevation = self.satellites["main"]
        pose = Pose(compass + (sun_bearing - true_bearing) / 2, (elevation + sun_elevation) / 2)
        phone.hold(pose)
        width, height, focal = phone.picture()
        sun = phone.centre_of("camera-sun")
        self.assertIsNotNone(sun, "the Sun's mark")
        before = self.assert_at("camera-main", self.expected(pose, "main"), "before the calibration")
        phone.screenshot_viewport(ARTIFACTS / "camera-view.png")

        # The user sees the real Sun 40 px right of the mark: the compass reads that much
        # anticlockwise of the truth.
        phone.click("camera-sun-tap")
        placed = phone.placed()
        tap = phone.tap_at(sun[0] + 40, sun[1])
        WebDriverWait(phone.driver, 60).until(
            lambda d: "已按太阳校准" in phone.element("camera-calibration").text)
        true_pose = pose.turned(self.declination)
        correction = (bearing_of(true_pose.direction_at(*sun, width, height, focal))
                      - bearing_of(true_pose.direction_at(*tap, width, height, focal)))
        text = phone.element("camera-calibration").text
        self.assertRegex(text, r"^已按太阳校准，罗盘偏差 [+-]\d+\.\d°$")
        shown = float(text.split("罗盘偏差 ")[1].rstrip("°"))
        self.assertAlmostEqual(shown, -correction, delta=0.15)
        self.assertLess(correction, 0, "a Sun to the right of its mark: the compass reads too far clockwise")
        # Redrawn for the same reading: the markers move by the correction; the Sun's to the tap.
        WebDriverWait(phone.driver, 60).until(lambda d: phone.placed() > placed)
        after = self.assert_at("camera-main", self.expected(pose, "main", correction), "after the calibration")
        self.assertGreater(after[0], before[0] + 20)
        # The Sun keeps its elevation: its mark goes along that circle to the tap's bearing.
        sun_direction = true_pose.direction_at(*sun, width, height, focal)
        moved_sun = pose.turned(self.declination + correction).place(sun_direction, *phone.picture())
        self.assertLess(math.dist(phone.centre_of("camera-sun"), moved_sun), 0.01 * width)
        self.assertLess(abs(moved_sun[0] - tap[0]), 1)
        # Kept for the session: a view opened again starts corrected.
        phone.click("camera-close")
        self.assertFalse(phone.driver.execute_script("return !!document.getElementById('camera-view')"))
        phone.click("camera-open")
        # The picture's size is known only once the camera's stream has started.
        self.wait_for_camera()
        again = Pose(compass + (sun_bearing - true_bearing) / 2 + 2, (elevation + sun_elevation) / 2)
        phone.hold(again)
        self.assert_at("camera-main", self.expected(again, "main", correction), "opened again")

    def test_refused_camera_says_so(self):
        self.open_view(grant_camera=False)
        phone = self.phone
        WebDriverWait(phone.driver, 60).until(lambda d: "相机" in phone.element("camera-state").text)
        state = phone.element("camera-state").text
        self.assertIn("未获准使用相机", state)
        self.assertIn("罗盘卡片", state)
        # The markers still follow the sensor over a black picture, and the way back works.
        phone.hold(self.pose_at("main"))
        self.assertIsNotNone(phone.centre_of("camera-main"))
        phone.click("camera-close")
        self.assertFalse(phone.driver.execute_script("return !!document.getElementById('camera-view')"))
        self.assertTrue(phone.element("sxjs").is_displayed())


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    CLI = sys.argv[2]
    ARTIFACTS = pathlib.Path(sys.argv[3]).resolve()
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
