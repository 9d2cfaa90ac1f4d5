#!/usr/bin/python3
"""The page (web/page over the engine built by emscripten, in its Worker) in Debian's
chromium: the window's texts for typed cases, a random sample against the native command
line, the place lookup, GPS and compass through the DevTools protocol, offline after one
visit, same-origin requests only, the phone-size layout, and the page for the roof on a
360 x 740 phone with touch: the installer's card in view after the tap, Chinese messages
beside their fields, full-width digits, no stale answer, satellite and place choices,
axe-core, the answers kept over a reload and after 清除 + 撤销, the equator.

Usage: test_page.py SITE-FOLDER NATIVE-CLI ARTIFACT-FOLDER   (run by run-page-tests.sh)
"""

import datetime
import json
import math
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from page_session import (CLI_LABELS, INPUT_FIELDS, RESULT_FIELDS, ROOT, Browser, SiteServer, run_cli,
                          wait_until)

SITE = CLI = ARTIFACTS = None

# The worked cases: inputs typed as a user types them (the selectors complete the rows)
# and the desktop's texts for them.
WORKED_CASES = [
    {
        "name": "北京, 鑫诺1号 and 中星6B号, 150/15",
        "typed": {"ComboBox1": "鑫诺1", "ComboBox2": "中星6B", "bendijingdu": "116.46", "bendiweidu": "39.92",
                  "tianxiankoujing": "150", "tianxianshendu": "15"},
        "known": None,
        "rows": ("鑫诺1号 110.5°", "中星6B号 115.5°"),
        "texts": ["-9.24度", "43.40度", "-7.07度", "-1.50度", "43.80度", "-1.15度", "5.74度", "9.38cm", "-9.36cm",
                  "-0.66cm"],
        "focal": "93.75",
    },
    {
        "name": "上海, 亚洲2号 and 亚洲3S号, focal length 45",
        "typed": {"ComboBox1": "亚洲2", "ComboBox2": "亚洲3S", "bendijingdu": "121.48", "bendiweidu": "31.22"},
        "known": "45",
        "rows": ("亚洲2号 100.5°", "亚洲3S号 105.5°"),
        "texts": ["-36.49度", "47.07度", "-30.57度", "-28.92度", "49.68度", "-24.43度", "5.75度", "4.52cm", "-4.03cm",
                  "-2.05cm"],
        "focal": "45.00",
    },
    {
        "name": "漠河, 鑫诺3号 and 亚洲4号, 300/40",
        "typed": {"ComboBox1": "鑫诺3", "ComboBox2": "亚洲4", "bendijingdu": "122.37", "bendiweidu": "53.48",
                  "tianxiankoujing": "300", "tianxianshendu": "40"},
        "known": None,
        "rows": ("鑫诺3号 125.0°", "亚洲4号 122.0°"),
        "texts": ["3.27度", "28.86度", "1.95度", "-0.46度", "28.91度", "-0.27度", "3.39度", "8.32cm", "8.32cm",
                  "-0.12cm"],
        "focal": "140.63",
    },
]


def cli_arguments(main, offset, longitude, latitude, diameter=None, depth=None, focal=None):
    arguments = ["point", "--main", main, "--lon", longitude, "--lat", latitude,
                 "--date", datetime.date.today().isoformat()]
    if offset is not None:
        arguments += ["--offset", offset]
    if focal is not None:
        arguments += ["--focal", focal]
    elif diameter is not None:
        arguments += ["--diameter", diameter, "--depth", depth]
    return arguments


def enter_case(browser, typed, known):
    """Types the case as a user does; a satellite's typed name is taken from its list,
    where it must be the one row of the window's list (current satellites come first)."""
    if known is not None:
        browser.click("RB_yizhi")
        browser.type("tianxianjiaoju", known)
    for field, text in typed.items():
        if field in ("ComboBox1", "ComboBox2"):
            browser.type(field, text)
            choices = [choice for choice in browser.selectors(field) if "°" in choice]
            if len(choices) != 1:
                raise AssertionError(f"{text!r} lists {choices!r}")
            browser.choose(field, text, choices[0])
        else:
            browser.type(field, text)


class PageTest(unittest.TestCase):
    """One browser and one server for the cases that need the network."""

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        requests = cls.browser.collect_requests(cls.server.origin)
        console = [entry for entry in cls.browser.driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]
        cls.browser.quit()
        cls.server.stop()
        outside = [url for url in requests if not url.startswith(cls.server.origin + "/")]
        # Checked here, over every request and console line of every case in this class.
        if console:
            raise AssertionError("the page's console: %r" % console)
        if outside:
            raise AssertionError("requests outside the page's origin: %r" % outside)
        # The engine's module is fetched by its Worker: seen by the server.
        if not any(path.endswith(".wasm") for path in cls.server.paths):
            raise AssertionError("the engine's .wasm was never requested")

    def setUp(self):
        self.browser.cdp("Emulation.clearDeviceMetricsOverride")
        self.browser.open(self.server.url)

    def results(self):
        return [self.browser.value(field) for field in RESULT_FIELDS]

    def test_worked_cases_give_the_desktops_texts(self):
        for case in WORKED_CASES:
            with self.subTest(case["name"]):
                self.browser.open(self.server.url)
                enter_case(self.browser, case["typed"], case["known"])
                self.assertEqual((self.browser.value("ComboBox1"), self.browser.value("ComboBox2")), case["rows"])
                self.browser.click("sxjs")
                self.assertTrue(self.browser.no_dialog())
                self.assertEqual(self.results(), case["texts"])
                self.assertEqual(self.browser.value("tianxianjiaoju"), case["focal"])
                # The 图示 picture right below, without a further tap: one SVG with a title
                # and a description for each drawing, and the window's texts in it.
                picture = self.browser.driver.execute_script("""
                    const svg = document.querySelector('#picture > svg');
                    return svg && {text: svg.textContent, titles: svg.querySelectorAll('title').length,
                                   descriptions: svg.querySelectorAll('desc').length,
                                   width: svg.getBoundingClientRect().width,
                                   room: document.getElementById('picture').clientWidth};""")
                self.assertIsNotNone(picture)
                self.assertGreaterEqual(picture["titles"], 3)
                self.assertEqual(picture["titles"], picture["descriptions"])
                self.assertIn(case["texts"][7], picture["text"])  # 双焦距离
                self.assertLessEqual(picture["width"], picture["room"] + 0.5)
                # The upper 计算 alone gives the same three angles.
                self.browser.click("dxjs")
                self.assertEqual(self.results()[:3], case["texts"][:3])

    def test_sun_section_equals_the_native_command_line(self):
        today = datetime.date.today()
        cases = [
            ("北京 150 cm, Ku", WORKED_CASES[0], "sun-ku", ["--diameter", "150"]),
            ("北京 150 cm, C", WORKED_CASES[0], "sun-c", ["--diameter", "150", "--band", "c"]),
            # 已知 with f 45 alone: the diameter f/D 0.4 gives, said to be assumed.
            ("上海, 已知: 112.5 cm assumed", WORKED_CASES[1], "sun-ku", ["--diameter", "112.5"]),
        ]
        for name, case, band, dish in cases:
            with self.subTest(name):
                self.browser.open(self.server.url)
                enter_case(self.browser, case["typed"], case["known"])
                self.browser.click("sxjs")
                self.assertTrue(self.browser.no_dialog())
                # The band is chosen below the picture once it shows.
                self.browser.click(band)
                sections = wait_until(lambda: self.browser.driver.execute_script("""
                    const parts = [...document.querySelectorAll('#sun-sections .sun-satellite')];
                    return parts.length > 0 && parts.map((part) => ({
                        heading: part.querySelector('h4').textContent,
                        lines: [...part.querySelectorAll('p')].map((line) => line.textContent)}));"""), timeout=30)
                self.assertTrue(sections)
                self.assertEqual([section["heading"][:2] for section in sections], ["主星", "偏星"])
                # The shadow drawn on both roses (no satellite here lacks an aiming time
                # in winter or summer).
                drawn = self.browser.driver.execute_script(
                    "return [...document.querySelectorAll('#picture svg text')].map((t) => t.textContent)")
                self.assertEqual(len([text for text in drawn if text.startswith("杆影 ")]), 2)
                # The command line for the same station, satellites, day and dish, over
                # this year and the next (the next 日凌 may be next spring's).
                station = [case["typed"]["bendijingdu"], case["typed"]["bendiweidu"]]
                native = notes = ""
                native_of_year = {}
                for year in (today.year, today.year + 1):
                    result = subprocess.run(
                        [CLI, "sun", "--main", case["rows"][0].split()[-1].rstrip("°"),
                         "--offset", case["rows"][1].split()[-1].rstrip("°"), "--lon", station[0], "--lat", station[1],
                         "--date", today.isoformat(), "--year", str(year), *dish],
                        capture_output=True, text=True, timeout=120)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    native += result.stdout
                    native_of_year[year] = result.stdout
                    notes += result.stderr
                for section in sections:
                    # The aiming sentence(s) and the 日凌 sentence, the dish in brackets, and
                    # for a year past ERFA's leap-second table the note the command line
                    # writes to its standard error.
                    for line in section["lines"]:
                        named_year = re.match(r"日凌：(\d{4})年(.*)", line)
                        if line.startswith("注意："):
                            self.assertIn(line, notes)
                        elif named_year:
                            # Next year's window names its year; the command line heads it.
                            self.assertIn("日凌：" + named_year.group(2), native_of_year[int(named_year.group(1))])
                        elif not line.startswith("（"):
                            self.assertIn(line, native)
                        elif case["known"] is None:
                            self.assertIn(line.strip("（）"), native)
                        else:
                            self.assertEqual(line, "（口径未知，按 112.5 cm 天线计，Ku 波段 11.95 GHz）")
                    self.assertEqual(len([line for line in section["lines"] if line.startswith("日凌：")]), 1)
                # A 注意 line (ERFA's leap seconds) is said once, not under each satellite.
                notes = [line for section in sections for line in section["lines"] if line.startswith("注意：")]
                self.assertEqual(len(notes), len(set(notes)))

    def test_typed_longitude_and_the_upper_calculation(self):
        self.browser.type("ComboBox1", "110.5")
        self.assertEqual(self.browser.value("zhuxingjingdu"), "")  # no blank, no "°"
        self.browser.type("bendijingdu", "116.46")
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("dxjs")
        self.assertTrue(self.browser.no_dialog())
        self.assertEqual(self.results()[:3], ["-9.24度", "43.40度", "-7.07度"])
        self.assertEqual(self.browser.value("zhuxingjingdu"), "110.5")

    def test_place_lookup_on_enter_and_on_the_button(self):
        address = lambda: (self.browser.value("address"), self.browser.element("address").get_attribute("data-colour"))
        self.browser.type("bendijingdu", "北京")
        self.browser.keys("bendijingdu", "\ue007")  # Enter
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        self.assertEqual(address(), ("所在城市:北京", "Fuchsia"))
        # Enter in the latitude field looks up the longitude field's text.
        self.browser.type("bendijingdu", "甘肃东乡")
        self.browser.keys("bendiweidu", "\ue007")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("103.39", "35.68"))
        # The 查询 button, for keyboards without Enter.
        self.browser.type("bendijingdu", "巴里坤")
        self.browser.click("lookup")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("93", "43.6"))
        self.assertEqual(address(), ("所在城市:巴里坤", "Fuchsia"))
        self.browser.type("bendijingdu", "阿巴")
        self.browser.click("lookup")
        self.assertEqual(address(), ("无该市信息或输入不完整\n请输入完整名称或经纬度", "Red"))
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("阿巴", "43.6"))
        self.assertTrue(self.browser.no_dialog())
        # Both empty: the window's lookup has nothing to find; said beside the field.
        self.browser.type("bendijingdu", "")
        self.browser.type("bendiweidu", "")
        self.browser.keys("bendijingdu", "\ue007")
        self.assertTrue(self.browser.no_dialog())
        self.assertEqual(self.browser.value("bendijingdu-error"), "请键入县市名，或填经纬度")
        self.assertEqual(address()[1], "Red")

    def test_random_sample_equals_the_native_command_line(self):
        rows = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "import('./engine.js').then(({call}) => call('satelliteRows')).then(done);")
        self.assertEqual(len(rows), 50)
        generator = random.Random(20261215)
        compared = 0
        for index in range(24):
            main, offset = generator.choice(rows), generator.choice(rows)
            longitude = f"{generator.uniform(73, 135):.2f}"
            latitude = f"{generator.uniform(-10, 54):.{generator.choice([0, 1, 2])}f}"
            known = generator.random() < 0.4
            diameter = f"{generator.choice([45, 60, 75, 90, 120, 150, 180, 240, 300])}"
            depth = f"{generator.uniform(0.5, 45):.1f}"
            focal = f"{generator.uniform(20, 150):.2f}"
            with self.subTest(index=index, main=main, offset=offset, station=(longitude, latitude)):
                self.browser.open(self.server.url)
                self.browser.pick("ComboBox1", main)
                self.browser.pick("ComboBox2", offset)
                enter_case(self.browser, {"bendijingdu": longitude, "bendiweidu": latitude} if known else
                           {"bendijingdu": longitude, "bendiweidu": latitude, "tianxiankoujing": diameter,
                            "tianxianshendu": depth}, focal if known else None)
                self.browser.click("sxjs")
                self.assertTrue(self.browser.no_dialog())
                alert = self.browser.value("calculate-alert")
                status, lines, message = run_cli(CLI, cli_arguments(
                    main, offset, longitude, latitude, diameter, depth, focal if known else None))
                page = {label: self.browser.value(field) for label, field in CLI_LABELS.items()}
                if status == 2:
                    continue  # refused by the command line's own argument checks
                compared += 1
                if status == 0:
                    self.assertEqual(alert, "")
                    self.assertEqual(page, {label: lines.get(label, "") for label in CLI_LABELS})
                else:
                    # The window's box said in Chinese, never in English.
                    self.assertTrue(alert)
                    self.assertNotIn(message.rstrip("."), alert)
                    # What the command line printed before failing is what the page shows.
                    for label, text in lines.items():
                        if label in page:
                            self.assertEqual(page[label], text, label)
        self.assertGreaterEqual(compared, 20)

    def test_geolocation_fills_the_station(self):
        origin = self.server.origin
        self.browser.type("bendijingdu", "1")
        self.browser.type("bendiweidu", "2")
        # Refused: a clear message, the fields as they were.
        self.browser.cdp("Browser.setPermission", {"permission": {"name": "geolocation"}, "setting": "denied",
                                                   "origin": origin})
        self.browser.click("locate")
        self.assertTrue(wait_until(lambda: "未获准" in self.browser.value("position")), self.browser.value("position"))
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("1", "2"))
        # Granted, but no position to be had.
        self.browser.cdp("Browser.setPermission", {"permission": {"name": "geolocation"}, "setting": "granted",
                                                   "origin": origin})
        self.browser.cdp("Emulation.setGeolocationOverride", {})
        self.browser.click("locate")
        self.assertTrue(wait_until(lambda: "无法确定位置" in self.browser.value("position")),
                        self.browser.value("position"))
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("1", "2"))
        # Granted: Tiananmen, a few km from the gazetteer's 北京.
        self.browser.cdp("Browser.setPermission", {"permission": {"name": "geolocation"}, "setting": "granted",
                                                   "origin": origin})
        self.browser.cdp("Emulation.setGeolocationOverride", {"latitude": 39.9087, "longitude": 116.3975,
                                                              "accuracy": 20})
        try:
            self.browser.click("locate")
            self.assertTrue(wait_until(lambda: self.browser.value("bendijingdu") == "116.40"))
            self.assertEqual(self.browser.value("bendiweidu"), "39.91")
            self.assertIn("北京", self.browser.value("position"))
            self.browser.choose("ComboBox1", "鑫诺1", "鑫诺1号 110.5°")
            self.browser.click("dxjs")
            self.assertTrue(self.browser.no_dialog())
            self.assertTrue(self.browser.value("fangweijiao").endswith("度"))
        finally:
            self.browser.cdp("Emulation.clearGeolocationOverride")
            self.browser.cdp("Browser.resetPermissions")

    def test_device_orientation_shows_the_remaining_turn(self):
        case = WORKED_CASES[0]
        # Without a sensor: the view says so, the rest works.
        self.browser.click("compass-start")
        self.assertTrue(wait_until(lambda: "不能当罗盘用" in self.browser.value("compass-state"), timeout=8))
        enter_case(self.browser, case["typed"], None)
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])

        self.browser.open(self.server.url)
        enter_case(self.browser, case["typed"], None)
        self.browser.click("sxjs")
        compass_main = float(self.browser.value("compass-main").rstrip("°"))
        compass_offset = float(self.browser.value("compass-offset").rstrip("°"))
        self.browser.cdp("Emulation.setSensorOverrideEnabled", {"enabled": True, "type": "absolute-orientation"})
        try:
            self.browser.click("compass-start")
            for alpha in (175.0, 130.0, 10.0):
                # The phone flat, turned by alpha about the vertical, anticlockwise seen from above.
                half = math.radians(alpha) / 2
                self.browser.cdp("Emulation.setSensorOverrideReadings", {
                    "type": "absolute-orientation",
                    "reading": {"quaternion": {"x": 0, "y": 0, "z": math.sin(half), "w": math.cos(half)}}})
                heading = (360 - alpha) % 360
                with self.subTest(heading=heading):
                    self.assertTrue(wait_until(lambda: self.browser.value("heading") == f"{heading:.0f}°"),
                                    self.browser.value("heading"))
                    for output, bearing in (("turn-main", compass_main), ("turn-offset", compass_offset)):
                        # Independent of the engine: the heading and bearing as vectors in the
                        # horizontal plane (x east, y north); the cross product's sign says the side.
                        h = (math.sin(math.radians(heading)), math.cos(math.radians(heading)))
                        b = (math.sin(math.radians(bearing)), math.cos(math.radians(bearing)))
                        cross = h[0] * b[1] - h[1] * b[0]  # > 0: b lies anticlockwise (left) of h
                        angle = math.degrees(math.acos(max(-1.0, min(1.0, h[0] * b[0] + h[1] * b[1]))))
                        side = "向左转" if cross > 0 else "向右转"
                        self.assertEqual(self.browser.value(output), f"{side} {round(angle)}°")
            self.assertIn("磁北", self.browser.element("guide-card").text)
        finally:
            self.browser.cdp("Emulation.setSensorOverrideEnabled", {"enabled": False, "type": "absolute-orientation"})

    def test_phone_on_the_rim_as_an_inclinometer(self):
        case = WORKED_CASES[0]
        enter_case(self.browser, case["typed"], None)
        self.browser.click("sxjs")
        wanted = float(self.browser.value("yangjiao").rstrip("度"))
        self.browser.click("tilt-start")
        # The page listens from here on.
        self.assertTrue(wait_until(lambda: self.browser.value("tilt-state") == "正在等待读数…", timeout=60),
                        self.browser.value("tilt-state"))

        def screen_normal_elevation(beta, gamma):
            # The W3C rotations as matrices: x by beta, then the turned y by gamma; the
            # screen's normal is the device's z.
            b, g = math.radians(beta), math.radians(gamma)
            rx = [[1, 0, 0], [0, math.cos(b), -math.sin(b)], [0, math.sin(b), math.cos(b)]]
            ry = [[math.cos(g), 0, math.sin(g)], [0, 1, 0], [-math.sin(g), 0, math.cos(g)]]
            m = [[sum(rx[i][k] * ry[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
            return math.degrees(math.asin(m[2][2]))

        for beta, gamma in ((44.5, 0.0), (48.6, 3.0), (46.6, 0.0), (40.0, 25.0)):
            self.browser.driver.execute_script(
                "window.dispatchEvent(new DeviceOrientationEvent('deviceorientation',"
                " {alpha: 0, beta: arguments[0], gamma: arguments[1]}))", beta, gamma)
            # Busy from the reading until its tilt is on screen.
            self.browser.wait_ready()
            tilt = screen_normal_elevation(beta, gamma)
            with self.subTest(beta=beta, gamma=gamma):
                self.assertEqual(self.browser.value("face-tilt"), f"{tilt:.1f}°")
                change = wanted - tilt
                if abs(gamma) > 10:
                    words = "手机左右放正"
                elif abs(change) < 0.3:
                    words = "正好"
                else:
                    # A face pointing higher than wanted is pressed down.
                    words = f"{'再压低' if change < 0 else '再抬高'} {abs(change):.1f}°"
                self.assertEqual(self.browser.value("face-tilt-words"), words)
        self.assertEqual(self.browser.value("face-tilt-wanted"), f"{wanted:.2f}°")

    def test_phone_size_layout(self):
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 640, "deviceScaleFactor": 2,
                                                                "mobile": True})
        self.browser.open(self.server.url)
        case = WORKED_CASES[0]
        enter_case(self.browser, case["typed"], None)
        self.browser.type("bendijingdu", "北京")
        self.browser.click("lookup")
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        # Screen by screen, as a phone shows it, for a person to look at.
        height = self.browser.driver.execute_script("return document.documentElement.scrollHeight")
        for screen, top in enumerate(range(0, height, 600)):
            self.browser.driver.execute_script("window.scrollTo(0, arguments[0])", top)
            self.browser.screenshot(ARTIFACTS / f"page-360-{screen}.png", full_page=False)
        self.browser.driver.execute_script("window.scrollTo(0, 0)")
        boxes = self.browser.driver.execute_script("""
            const width = document.documentElement.clientWidth;
            const boxes = [];
            const targets = 'input:not([type=hidden]), button, output, label, legend, h1, h2, h3, p, dt';
            for (const e of document.querySelectorAll(targets)) {
              if (e.closest('dialog') || e.closest('[hidden]')) continue;
              const r = e.getBoundingClientRect();
              if (r.width === 0 && r.height === 0) continue;
              boxes.push({id: e.id || e.textContent.trim().slice(0, 12), tag: e.tagName,
                          type: e.type || '', left: r.left, right: r.right, top: r.top + scrollY,
                          bottom: r.bottom + scrollY, width: r.width, height: r.height,
                          clipped: e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible'});
            }
            return {width, scrollWidth: document.documentElement.scrollWidth, boxes};""")
        self.assertEqual(boxes["width"], 360)
        self.assertLessEqual(boxes["scrollWidth"], 360, "the page scrolls sideways")
        for box in boxes["boxes"]:
            with self.subTest(element=box["id"]):
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["right"], 360)
                self.assertFalse(box["clipped"] and box["tag"] != "INPUT", "text clipped")
                if box["tag"] == "BUTTON" or (box["tag"] == "INPUT" and box["type"] == "text"):
                    self.assertGreaterEqual(box["height"], 44)
                    self.assertGreaterEqual(box["width"], 44)
        # Touch targets and answers never overlap one another.
        controls = [b for b in boxes["boxes"] if b["tag"] in ("BUTTON", "INPUT", "OUTPUT")]
        for i, a in enumerate(controls):
            for b in controls[i + 1:]:
                overlap_x = min(a["right"], b["right"]) - max(a["left"], b["left"])
                overlap_y = min(a["bottom"], b["bottom"]) - max(a["top"], b["top"])
                self.assertFalse(overlap_x > 0.5 and overlap_y > 0.5, f"{a['id']} overlaps {b['id']}")
        # Radio buttons: the whole label is the touch target.
        for radio in ("RB_yizhi", "RB_weizhi"):
            height = self.browser.driver.execute_script(
                "return document.getElementById(arguments[0]).closest('label').getBoundingClientRect().height", radio)
            self.assertGreaterEqual(height, 44)
        # Every field carries its label for a screen reader.
        for field in INPUT_FIELDS + RESULT_FIELDS:
            label = self.browser.driver.execute_script(
                "const e = document.getElementById(arguments[0]);"
                "return e.getAttribute('aria-label') || [...e.labels].map(l => l.textContent).join(' ');", field)
            self.assertTrue(label.strip(), field)
        # The job's order: 地点, satellites, dish and 计算, then the card, the answers, the picture.
        self.browser.click("dxjs")
        self.assertTrue(self.browser.no_dialog())
        order = self.browser.driver.execute_script("""
            const top = (id) => document.getElementById(id).getBoundingClientRect().top;
            return ['place-card', 'satellite-card', 'dish-card', 'installer-card', 'answers-card',
                    'picture-card'].map(top);""")
        self.assertEqual(order, sorted(order))
        self.browser.cdp("Emulation.clearDeviceMetricsOverride")
        self.browser.driver.set_window_size(1280, 900)
        self.browser.driver.execute_script("window.scrollTo(0, 0)")
        self.browser.screenshot(ARTIFACTS / "page-desktop.png", full_page=False)
        # A desktop gets two columns: the picture beside the answers, nothing sideways.
        layout = self.browser.driver.execute_script("""
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            return {scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
                    answers: box('answers-card').right, picture: box('picture-card').left,
                    gap: box('satellite-card').top - box('place-card').bottom};""")
        self.assertLessEqual(layout["scroll"], layout["width"])
        self.assertLessEqual(layout["answers"], layout["picture"])
        # The left column's cards follow one another however tall the picture grows.
        self.assertLessEqual(layout["gap"], 40)


    # --- The page for the roof ---------------------------------------------------------

    def phone(self):
        """A 360 x 740 phone with touch, the page fresh."""
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                                                "mobile": True})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.open(self.server.url)

    def tearDown(self):
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def enter_first_case_with_the_lookup(self):
        case = WORKED_CASES[0]
        self.browser.type("bendijingdu", "北京")
        self.browser.click("lookup")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        self.browser.choose("ComboBox1", "鑫诺1", case["rows"][0])
        self.browser.choose("ComboBox2", "中星6B", case["rows"][1])
        self.browser.type("tianxiankoujing", "150")
        self.browser.type("tianxianshendu", "15")
        return case

    def in_view(self, element_id):
        return self.browser.driver.execute_script("""
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return r.width > 0 && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;""",
                                                  element_id)

    def test_installer_card_in_view_after_the_tap(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.driver.execute_script("window.scrollTo(0, 0)")
        self.browser.tap("sxjs")
        self.assertEqual(self.results(), case["texts"])
        # Right after the tap, without scrolling: each satellite's compass reading, its
        # elevation and turn, and the second feed's place.
        for element_id in ("card-compass-main", "card-elevation-main", "card-turn-main", "card-compass-offset",
                           "card-turn-offset", "card-feed"):
            with self.subTest(element_id):
                self.assertTrue(self.in_view(element_id), element_id)
        self.assertTrue(self.in_view("installer-card"), "the card does not fit the screen")
        self.assertEqual(self.browser.value("card-compass-main"), self.browser.value("compass-main"))
        self.assertRegex(self.browser.value("card-compass-main"), r"^\d+\.\d°$")
        self.assertIn("磁罗盘", self.browser.element("installer-main").text)
        self.assertEqual(self.browser.value("card-elevation-main"), self.browser.value("yangjiao"))
        # From behind a dish looking just west of south, the offset satellite lies east
        # (left, seen from behind), its beam arrives from the left, so its feed goes right.
        self.assertRegex(self.browser.value("card-feed"), r"^向右 \d+\.\d+ ?cm，向(上|下) \d+\.\d+ ?cm")
        # The picture and the 太阳 section below the card.
        order = self.browser.driver.execute_script("""
            const top = (id) => document.getElementById(id).getBoundingClientRect().top;
            return [top('installer-card'), top('picture-card'), top('sun')];""")
        self.assertLess(order[0], order[1])
        self.assertLessEqual(order[1], order[2])
        self.browser.screenshot(ARTIFACTS / "page-360-card.png", full_page=False)

    def test_chinese_messages_name_the_field(self):
        self.phone()
        self.enter_first_case_with_the_lookup()
        cases = [("bendiweidu", "95", "sxjs", "纬度须在 −90 到 90 之间"),
                 ("bendiweidu", "", "dxjs", "请填写纬度"),
                 ("tianxiankoujing", "abc", "sxjs", "口径须是大于 0 的数"),
                 ("tianxiankoujing", "-150", "sxjs", "口径须是大于 0 的数"),
                 ("tianxiankoujing", "1e30", "sxjs", "口径须小于 1000000")]
        for field, text, button, sentence in cases:
            with self.subTest(field=field, text=text):
                good = self.browser.value(field)
                self.browser.type(field, text)
                self.browser.click(button)
                self.assertTrue(self.browser.no_dialog())
                error = self.browser.element(f"{field}-error")
                self.assertTrue(error.is_displayed())
                self.assertEqual(error.text, sentence)
                self.assertEqual(self.browser.element(field).get_attribute("aria-invalid"), "true")
                self.assertIn(f"{field}-error", self.browser.element(field).get_attribute("aria-describedby"))
                self.assertIn(sentence, self.browser.value("calculate-alert"))
                self.assertEqual(self.browser.element("calculate-alert").get_attribute("role"), "alert")
                # Nothing was computed: no answer to be read as this input's.
                self.assertFalse(self.browser.element("installer-card").is_displayed()
                                 and not self.browser.element("stale-note").is_displayed())
                self.browser.type(field, good)
                self.assertFalse(error.is_displayed())
                self.assertIsNone(self.browser.element(field).get_attribute("aria-invalid"))
        # A deep dish is a real dish: computed.
        self.browser.type("tianxianshendu", "100")
        self.browser.click("sxjs")
        self.assertEqual(self.browser.value("calculate-alert"), "")
        self.assertTrue(self.browser.value("shuangjiaojuli").endswith("cm"))

    def test_equator_and_core_failures_in_chinese(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.browser.type("bendiweidu", "0")
        self.browser.click("dxjs")
        self.assertTrue(self.browser.no_dialog())
        alert = self.browser.value("calculate-alert")
        self.assertTrue(alert.startswith("在赤道上，窗口的极化角公式算不出结果"), alert)
        self.assertNotIn("Floating", alert)
        # The earlier answers are not shown as this input's.
        self.assertTrue(self.browser.element("stale-note").is_displayed()
                        or not self.browser.element("installer-card").is_displayed())

    def sun_sections(self):
        """The 太阳 section's parts once shown: [{heading, lines}]."""
        return wait_until(lambda: self.browser.driver.execute_script("""
            const parts = [...document.querySelectorAll('#sun-sections .sun-satellite')];
            return !document.getElementById('sun').hidden && parts.length > 0 && parts.map((part) => ({
                heading: part.querySelector('h4').textContent,
                lines: [...part.querySelectorAll('p')].map((line) => line.textContent)}));"""), timeout=30)

    def test_sun_section_on_the_equator(self):
        """The window's 计算 fails on the equator, yet the 日凌 days exist: the 太阳 section
        says them, and under the satellite that aiming by the Sun is impossible."""
        self.phone()
        today = datetime.date.today().isoformat()
        for longitude, main in (("110.5", "110.5"), ("116.46", "110.5")):
            with self.subTest(longitude=longitude):
                self.browser.open(self.server.url)
                self.browser.type("ComboBox1", main)
                self.browser.type("bendijingdu", longitude)
                self.browser.type("bendiweidu", "0")
                self.browser.click("dxjs")
                self.assertTrue(self.browser.value("calculate-alert").startswith("在赤道上"))
                self.assertIn("没有图示", self.browser.element("picture").text)
                sections = self.sun_sections()
                self.assertTrue(sections)
                native = subprocess.run([CLI, "sun", "--lon", longitude, "--lat", "0", "--main", main, "--date", today],
                                        capture_output=True, text=True, timeout=120)
                self.assertEqual(native.returncode, 0, native.stderr)
                lines = sections[0]["lines"]
                self.assertEqual(len([line for line in lines if line.startswith("日凌：")]), 1)
                overhead = [line for line in lines if "无法按太阳对星" in line]
                self.assertEqual(bool(overhead), longitude == main)
                for line in overhead:
                    self.assertIn(line.removeprefix("注意："), native.stdout)

    def test_sun_diameter_changes_the_dates(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.element("sun-diameter").get_attribute("placeholder"), "150")
        before = self.sun_sections()
        self.browser.type("sun-diameter", "４５")
        self.browser.keys("sun-diameter", "\ue007")  # Enter
        after = wait_until(lambda: (sections := self.sun_sections()) != before and sections, timeout=30)
        self.assertIn("（45 cm 天线，Ku 波段 11.95 GHz）", after[0]["lines"])
        self.assertIn("口径 45 cm", self.browser.value("sun-dish"))
        today = datetime.date.today()
        native = ""
        for year in (today.year, today.year + 1):
            native += subprocess.run([CLI, "sun", "--main", "110.5", "--offset", "115.5", "--lon", "116.46", "--lat",
                                      "39.92", "--date", today.isoformat(), "--year", str(year), "--diameter", "45"],
                                     capture_output=True, text=True, timeout=120).stdout
        outage = next(line for line in after[0]["lines"] if line.startswith("日凌："))
        self.assertIn(re.sub(r"^日凌：\d{4}年", "日凌：", outage), native)
        # Only the dates change: the 计算's answers hold.
        self.assertFalse(self.browser.element("stale-note").is_displayed())
        self.browser.type("sun-diameter", "abc")
        self.browser.keys("sun-diameter", "\ue007")
        error = self.browser.element("sun-diameter-error")
        self.assertTrue(error.is_displayed())
        self.assertEqual(error.text, "口径须是大于 0 的数")

    def test_offset_dish_on_the_card(self):
        """An offset dish from its rim or a maker's sheet: the card says where the second
        feed goes and how far the face leans back, as the command line does, and fits."""
        self.phone()
        self.enter_first_case_with_the_lookup()
        self.browser.click("dish-offset")
        self.assertFalse(self.browser.element("tianxiankoujing").is_displayed())
        # The offset form fits the phone's width (a wider page would be zoomed out).
        self.assertLessEqual(self.browser.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        forms = [
            ("rim", "offset-rim", {"width": "60", "height": "66.2", "depth": "4.5"},
             ["--width", "60", "--height", "66.2", "--depth", "4.5"]),
            ("sheet with r0", "offset-sheet-r0", {"width": "60", "offsetAngle": "25", "focusToCentre": "55"},
             ["--width", "60", "--offset-angle", "25", "--focus-to-centre", "55"]),
        ]
        for name, radio, typed, options in forms:
            with self.subTest(name):
                self.browser.click(radio)
                for key, text in typed.items():
                    self.browser.type(f"dish-{key}", text)
                self.browser.driver.execute_script("window.scrollTo(0, 0)")
                self.browser.tap("sxjs")
                self.assertEqual(self.browser.value("calculate-alert"), "")
                native = json.loads(subprocess.run(
                    [CLI, "point", "--lon", "116.46", "--lat", "39.92", "--main", "110.5", "--offset", "115.5",
                     "--dish", "offset", *options, "--json", "--date", datetime.date.today().isoformat()],
                    capture_output=True, text=True, timeout=60, check=True).stdout)
                place = native["offsets"][0]["feed_place"]
                self.assertEqual(self.browser.value("card-feed"),
                                 f"{place['across']['text']}，{place['up_down']['text']}（从锅后看，对主高频头）")
                self.assertTrue(self.browser.value("card-face-tilt").startswith(native["main"]["face_tilt"]["text"]))
                for element_id in ("card-compass-main", "card-feed", "card-face-tilt", "installer-card"):
                    self.assertTrue(self.in_view(element_id), element_id)
                # The window's prime-focus feed fields say nothing about this dish.
                self.assertFalse(self.browser.element("shuangjiaojuli").is_displayed())
                self.browser.screenshot(ARTIFACTS / f"page-360-offset-{radio}.png", full_page=False)
        # A rim that makes no offset dish: the sentence beside 宽, nothing computed.
        self.browser.click("offset-rim")
        self.browser.type("dish-height", "55")
        self.browser.click("sxjs")
        error = self.browser.element("dish-width-error")
        self.assertTrue(error.is_displayed())
        self.assertEqual(error.text, "偏馈天线的宽须小于高")
        self.assertEqual(self.browser.element("dish-width").get_attribute("aria-invalid"), "true")
        self.assertTrue(self.browser.element("stale-note").is_displayed())
        # Back to 正馈: the window's own dish and feed fields again.
        self.browser.click("dish-prime")
        self.browser.click("sxjs")
        self.assertEqual(self.results(), WORKED_CASES[0]["texts"])
        self.assertFalse(self.browser.element("installer-face").is_displayed())

    def test_full_width_digits_are_read(self):
        case = WORKED_CASES[0]
        self.browser.choose("ComboBox1", "鑫诺1", case["rows"][0])
        self.browser.type("bendijingdu", "１１６．４６")
        self.browser.type("bendiweidu", "\u3000３９。９２ ")
        self.browser.click("dxjs")
        self.assertEqual(self.browser.value("calculate-alert"), "")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        self.assertEqual(self.results()[:3], case["texts"][:3])
        self.browser.type("bendiweidu", "－３９．９２")
        self.browser.click("dxjs")
        self.assertEqual(self.browser.value("bendiweidu"), "-39.92")

    def test_no_stale_answer_after_an_input_changes(self):
        case = WORKED_CASES[0]
        enter_case(self.browser, case["typed"], None)
        for field, text in (("tianxianshendu", "16"), ("bendiweidu", "40"), ("ComboBox2", "亚洲")):
            with self.subTest(field):
                self.browser.click("sxjs")
                self.assertFalse(self.browser.element("stale-note").is_displayed())
                before = self.results()
                self.browser.type(field, text)
                self.assertTrue(self.browser.element("stale-note").is_displayed())
                self.assertEqual(self.browser.value("stale-note"), "输入已改，请重新计算")
                for dimmed in ("pianjiaochuiyi", "card-compass-main"):
                    line = self.browser.driver.execute_script(
                        "return getComputedStyle(document.getElementById(arguments[0])).textDecorationLine", dimmed)
                    self.assertEqual(line, "line-through", dimmed)
                # Not silently recomputed: the old texts stay, dimmed, until the next 计算.
                self.assertEqual(self.results(), before)
                if field == "ComboBox2":
                    self.browser.choose("ComboBox2", "亚洲4", "亚洲4号 122.0°")
        self.browser.click("sxjs")
        self.assertFalse(self.browser.element("stale-note").is_displayed())
        self.assertNotEqual(self.results(), case["texts"])

    def test_satellite_choices(self):
        self.browser.type("ComboBox1", "鑫诺")
        combo = self.browser.element("ComboBox1")
        self.assertEqual(combo.get_attribute("value"), "鑫诺")  # nothing guessed
        self.assertEqual(combo.get_attribute("aria-expanded"), "true")
        listbox = self.browser.element(combo.get_attribute("aria-controls"))
        self.assertEqual(listbox.get_attribute("role"), "listbox")
        options = self.browser.options("ComboBox1")
        # Neither is carried by a satellite in service today.
        self.assertEqual(options, ["鑫诺3号 125.0° 已退役", "鑫诺1号 110.5° 已退役"])
        # The keyboard: down, down, Enter takes the second.
        combo.send_keys("\ue015")
        active = combo.get_attribute("aria-activedescendant")
        self.assertEqual(self.browser.element(active).get_attribute("aria-selected"), "true")
        combo.send_keys("\ue015")
        self.browser.keys("ComboBox1", "\ue007")
        self.assertEqual(self.browser.value("ComboBox1"), "鑫诺1号 110.5°")
        self.assertEqual(self.browser.value("zhuxingjingdu"), "110.5")
        self.assertEqual(combo.get_attribute("aria-expanded"), "false")
        # A tap on a choice.
        self.browser.choose("ComboBox2", "亚洲", "亚洲3S号 105.5°")
        self.assertEqual(self.browser.value("pianxingjingdu"), "105.5")
        # A longitude typed as a number still works.
        self.browser.type("ComboBox1", "110.5")
        self.browser.type("bendijingdu", "116.46")
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("dxjs")
        self.assertEqual(self.results()[:3], ["-9.24度", "43.40度", "-7.07度"])

    def test_current_satellites_first_and_their_lock_line(self):
        # Current satellites first (name, longitude, use), then the window's rows.
        self.browser.type("ComboBox1", "中星6")
        options = self.browser.options("ComboBox1")
        self.assertEqual(options[:5], ["中星6B 115.5° 传输", "中星6E 115.5° 传输", "中星6A 125.0° 传输",
                                       "中星6D 125.0° 传输", "中星6C 130.0° 传输"])
        self.assertEqual(options[5:], ["中星6B号 115.5°"])  # carried on by 中星6B: not retired
        # Taking a current satellite is typing its longitude: the same answers.
        case = WORKED_CASES[0]
        typed = dict(case["typed"], ComboBox1="105.5")
        del typed["ComboBox2"]
        self.browser.choose("ComboBox1", "亚洲7", "105.5")
        self.assertEqual(self.browser.value("ComboBox1"), "105.5")
        for field in ("bendijingdu", "bendiweidu"):
            self.browser.type(field, typed[field])
        self.browser.click("dxjs")
        picked = self.results()[:3]
        self.browser.open(self.server.url)
        for field in ("ComboBox1", "bendijingdu", "bendiweidu"):
            self.browser.type(field, typed[field])
        self.browser.click("dxjs")
        self.assertEqual(self.results()[:3], picked)
        # The card names it and gives its lock line for the chosen band, as the command line does.
        self.assertEqual(self.browser.element("installer-main-name").text, "主星 亚洲7号")
        answer = json.loads(subprocess.run(
            [CLI] + cli_arguments("105.5", None, typed["bendijingdu"], typed["bendiweidu"]) + ["--json"],
            capture_output=True, text=True, check=True).stdout)
        row = answer["main"]["current"][0]
        self.assertTrue(row["lock_lines"]["ku"].startswith("锁星参考："), row)
        self.assertEqual(self.browser.value("card-lock-main"), f"{row['lock_lines']['ku']}（{row['checked']}）")
        self.browser.click("sun-c")
        self.assertEqual(self.browser.value("card-lock-main"), f"{row['lock_lines']['c']}（{row['checked']}）")

    def test_place_choices(self):
        for typed in ("北京", "北京市", "北京市区", " 北京市\u3000"):
            with self.subTest(typed):
                self.browser.type("bendijingdu", typed)
                self.browser.click("lookup")
                self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")),
                                 ("116.46", "39.92"))
                self.assertEqual(self.browser.value("address"), "所在城市:北京")
        # Several rows for one name: each a choice with its province, none taken.
        self.browser.type("bendiweidu", "1")
        self.browser.type("bendijingdu", "朝阳")
        self.browser.click("lookup")
        self.assertEqual(self.browser.value("bendiweidu"), "1")
        choices = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#place-choices-list button')].map(b => b.dataset.place)")
        self.assertEqual(choices, ["辽宁 朝阳市", "辽宁 朝阳县"])
        self.browser.click_css("#place-choices-list li:nth-child(2) button")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("120.39", "41.5"))
        self.assertIn("辽宁 朝阳县", self.browser.value("position"))
        # A city's district: said so, never 辽宁's 朝阳; the city offered when named.
        self.browser.type("bendijingdu", "朝阳区")
        self.browser.click("lookup")
        self.assertIn("市辖区", self.browser.value("bendijingdu-error"))
        self.assertEqual(self.browser.value("bendiweidu"), "41.5")
        self.browser.type("bendijingdu", "北京市朝阳区")
        self.browser.click("lookup")
        self.assertIn("市辖区", self.browser.value("place-choices-note"))
        self.browser.click_css("#place-choices-list li:nth-child(1) button")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))

    def test_axe_finds_nothing_before_and_after_the_calculation(self):
        self.phone()
        self.assertEqual(self.browser.axe(), [])
        case = self.enter_first_case_with_the_lookup()
        self.browser.type("ComboBox1", "鑫诺")  # the list open
        self.assertEqual(self.browser.axe(), [])
        self.browser.choose("ComboBox1", "鑫诺1", case["rows"][0])
        self.browser.click("sxjs")
        self.assertEqual(self.browser.axe(), [])
        self.browser.type("tianxiankoujing", "-150")
        self.browser.click("sxjs")
        self.assertEqual(self.browser.axe(), [])

    def test_inputs_and_answers_kept_and_undoable(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.click("sxjs")
        compass = self.browser.value("card-compass-main")
        self.browser.driver.refresh()
        self.browser.wait_ready()
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.value("card-compass-main"), compass)
        self.assertEqual(self.browser.value("ComboBox1"), case["rows"][0])
        self.browser.click("forget")
        self.assertEqual(self.browser.values(["ComboBox1", "bendijingdu", "tianxiankoujing"]),
                         {"ComboBox1": "", "bendijingdu": "", "tianxiankoujing": ""})
        self.assertEqual(self.results(), [""] * len(RESULT_FIELDS))
        self.assertIsNone(self.browser.driver.execute_script("return localStorage.getItem('diexiangtong.inputs')"))
        self.browser.click("undo-forget")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.value("ComboBox1"), case["rows"][0])
        self.browser.driver.refresh()
        self.browser.wait_ready()
        self.assertEqual(self.results(), case["texts"])
        # 清除 for good: nothing kept, no cookie.
        self.browser.click("forget")
        self.browser.driver.refresh()
        self.browser.wait_ready()
        self.assertEqual(self.browser.value("ComboBox1"), "")
        self.assertIsNone(self.browser.driver.execute_script("return localStorage.getItem('diexiangtong.inputs')"))
        self.assertEqual(self.browser.driver.execute_script("return document.cookie"), "")

    def test_engine_answers_through_the_worker(self):
        # The page's own bridge: one message in, one answer out, from the Worker.
        answer = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            import('./engine.js').then(({call}) => Promise.all([call('satelliteRows'), call('typedNumberText', '３９．９２'),
              call('noSuchMethod').catch((e) => 'refused: ' + e.message)])).then(done, (e) => done(String(e)));""")
        self.assertEqual(len(answer[0]), 50)
        self.assertEqual(answer[1], "39.92")
        self.assertTrue(answer[2].startswith("refused: "), answer[2])

class OfflineTest(unittest.TestCase):
    """After one visit the page opens and computes with the server gone; a new version
    is picked up on the next visit with network."""

    def test_offline_after_one_visit_and_update_with_network(self):
        with tempfile.TemporaryDirectory(prefix="dxt-site-") as folder:
            site = pathlib.Path(folder) / "site"
            shutil.copytree(SITE, site)
            server = SiteServer(site)
            browser = Browser()
            try:
                browser.open(server.url)
                # Generous: on a busy machine the first visit caches the whole site slowly.
                self.assertTrue(wait_until(lambda: browser.driver.execute_script(
                    "return !!navigator.serviceWorker.controller"), timeout=120))
                cached = browser.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    caches.keys().then(async names => {
                      const cache = await caches.open(names.find(n => n.startsWith('diexiangtong-')));
                      done((await cache.keys()).map(r => new URL(r.url).pathname));
                    });""")
                expected = {"/" + str(p.relative_to(site)) for p in site.rglob("*") if p.is_file()}
                self.assertEqual(set(cached), (expected - {"/sw.js"}) | {"/"})
                server.stop()
                browser.driver.refresh()
                browser.wait_ready()
                case = WORKED_CASES[0]
                enter_case(browser, case["typed"], None)
                browser.click("sxjs")
                self.assertEqual([browser.value(f) for f in RESULT_FIELDS], case["texts"])

                old_caches = browser.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1]; caches.keys().then(done);")
                # A new version on the server at the same origin: the next visit with network
                # installs it and takes over, the one after shows it, the older cache is gone.
                index = site / "index.html"
                self.assertIn("<h1>碟向通</h1>", index.read_text(encoding="utf-8"))
                index.write_text(index.read_text(encoding="utf-8").replace(
                    "<h1>碟向通</h1>", "<h1>碟向通</h1><p id=\"new-version\">新版</p>"), encoding="utf-8")
                subprocess.run([str(ROOT / "tools" / "site" / "write-service-worker.sh"), str(site)], check=True,
                               capture_output=True)
                server = SiteServer(site, server.port)
                browser.driver.refresh()
                browser.wait_ready()
                caches_now = lambda: browser.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1]; caches.keys().then(done);")
                self.assertTrue(wait_until(lambda: len(caches_now()) == 1 and caches_now() != old_caches, timeout=120),
                                caches_now())
                # The next visit once the new worker has finished taking over, not while it
                # is still activating.
                settled = """const done = arguments[arguments.length - 1];
                    navigator.serviceWorker.getRegistration().then((r) => done(!!r && !!r.active
                      && r.active.state === 'activated' && !r.installing && !r.waiting
                      && navigator.serviceWorker.controller?.state === 'activated'));"""
                self.assertTrue(wait_until(lambda: browser.driver.execute_async_script(settled), timeout=120))
                browser.driver.refresh()
                browser.wait_ready()
                self.assertTrue(browser.driver.execute_script("return !!document.getElementById('new-version')"))
            finally:
                requests = browser.collect_requests(server.origin)
                browser.quit()
                server.stop()
            self.assertTrue(requests)
            self.assertTrue(all(url.startswith(server.origin + "/") for url in requests), requests)


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    CLI = sys.argv[2]
    ARTIFACTS = pathlib.Path(sys.argv[3]).resolve()
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
