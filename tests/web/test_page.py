#!/usr/bin/python3
"""The page (web/page over the engine built by emscripten, in its Worker) in Debian's
chromium: the window's texts for typed cases, a random sample against the native command
line, the place lookup, GPS and compass through the DevTools protocol, offline after one
visit, same-origin requests only, the phone-size layout, and the page for the roof on a
360 x 740 phone with touch: the installer's card in view after the tap, Chinese messages
beside their fields, full-width digits, no stale answer, satellite and place choices,
axe-core, the answers kept over a reload and after 清除 + 撤销, the equator; the service
worker's versions: a truncated .wasm, a mixed deploy, an update during a visit.

Usage: test_page.py SITE-FOLDER NATIVE-CLI ARTIFACT-FOLDER   (run by run-page-tests.sh)
"""

import datetime
import json
import math
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from page_session import (CLI_LABELS, INPUT_FIELDS, RESULT_FIELDS, ROOT, Browser, SiteServer, run_cli,
                          wait_until)

SITE = CLI = ARTIFACTS = None

# The worked cases: inputs typed as a user types them (the selectors complete the rows)
# and the desktop's texts for them.
WORKED_CASES = [
    {
        "name": "北京, 鑫诺1号 and 中星6B号 (中星6E in its slot), 150/15",
        "typed": {"ComboBox1": "鑫诺1", "ComboBox2": "中星6B", "bendijingdu": "116.46", "bendiweidu": "39.92",
                  "tianxiankoujing": "150", "tianxianshendu": "15"},
        "known": None,
        "rows": ("鑫诺1号 110.5°", "中星6E 115.5°"),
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


# The page's prompt on its place line before a lookup (calculator/page_words.h).
ADDRESS_PROMPT = "键入县市名后按“查询”（或键盘上的搜索键），这里显示找到的城市。"


def beijing_today():
    """The page's today: the date in 北京时间 (UTC+8), whatever the machine's zone."""
    return datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).date()


def cli_arguments(main, offset, longitude, latitude, diameter=None, depth=None, focal=None):
    arguments = ["point", "--main", main, "--lon", longitude, "--lat", latitude,
                 "--date", beijing_today().isoformat()]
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
                # The page's picture gives the card's one place, not the window's 双焦距离.
                self.assertNotIn("双焦距离", picture["text"])
                # The card's words for it, as they stand.
                self.assertIn(re.sub(r"\s", "", "第二馈源：" + self.browser.value("card-feed")),
                              re.sub(r"\s", "", picture["text"]))
                self.assertLessEqual(picture["width"], picture["room"] + 0.5)
                # The upper 计算 alone gives the same three angles.
                self.browser.click("dxjs")
                self.assertEqual(self.results()[:3], case["texts"][:3])

    def test_sun_section_equals_the_native_command_line(self):
        today = beijing_today()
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

    def test_today_is_the_date_in_beijing_on_a_phone_in_los_angeles(self):
        """The picture, the card and the Sun take one day, the engine's 北京时间, however
        the phone's own clock and zone are set."""
        # The phone in Los Angeles, its clock running from 2026-07-01 20:00 there
        # (2026-07-02 in 北京时间); the engine's Worker keeps the machine's clock.
        phone_now = datetime.datetime(2026, 7, 2, 3, 0, tzinfo=datetime.timezone.utc).timestamp() * 1000
        script = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            (() => {
              const RealDate = Date;
              const shift = %r - RealDate.now();
              globalThis.Date = class extends RealDate {
                constructor(...given) { super(...(given.length ? given : [RealDate.now() + shift])); }
                static now() { return RealDate.now() + shift; }
              };
            })();""" % phone_now})["identifier"]
        self.browser.cdp("Emulation.setTimezoneOverride", {"timezoneId": "America/Los_Angeles"})
        try:
            before = beijing_today().isoformat()
            self.browser.open(self.server.url)
            device = self.browser.driver.execute_script(
                "const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate()];")
            self.assertEqual(device, [2026, 7, 1])
            case = WORKED_CASES[0]
            enter_case(self.browser, case["typed"], case["known"])
            self.browser.click("sxjs")
            self.assertTrue(self.browser.no_dialog())
            after = beijing_today().isoformat()
            card = re.search(r"\d{4}-\d\d-\d\d", self.browser.value("guide-date")).group(0)
            lines = wait_until(lambda: self.browser.driver.execute_script("""
                const svg = document.querySelector('#picture > svg');
                const parts = [...document.querySelectorAll('#sun-sections .sun-satellite p')];
                return svg && parts.length > 0 && {picture: svg.textContent,
                                                   sun: parts.map((line) => line.textContent)};"""), timeout=30)
            self.assertTrue(lines)
            picture = re.search(r"日期 (\d{4}-\d\d-\d\d)", lines["picture"]).group(1)
            # The machine's own day in 北京时间, or the phone's where the Worker took its clock.
            self.assertIn(card, {before, after, "2026-07-02"})
            self.assertEqual(picture, card)
            # The aiming times are the command line's for that day, not for the phone's date.
            aiming = [line for line in lines["sun"] if not line.startswith(("日凌：", "注意：", "（"))]
            self.assertTrue(aiming)
            native = {}
            for day in (card, "2026-07-01"):
                result = subprocess.run(
                    [CLI, "sun", "--main", "110.5", "--offset", "115.5", "--lon", "116.46", "--lat", "39.92",
                     "--date", day, "--diameter", "150"], capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                native[day] = result.stdout
            for line in aiming:
                self.assertIn(line, native[card])
                self.assertNotIn(line, native["2026-07-01"])
        finally:
            self.browser.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
            self.browser.cdp("Emulation.setTimezoneOverride", {"timezoneId": ""})
            self.browser.open(self.server.url)

    def test_typed_longitude_and_the_upper_calculation(self):
        self.browser.type("ComboBox1", "110.5")
        self.assertEqual(self.browser.value("zhuxingjingdu"), "")  # no blank, no "°"
        self.browser.type("bendijingdu", "116.46")
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("dxjs")
        self.assertTrue(self.browser.no_dialog())
        self.assertEqual(self.results()[:3], ["-9.24度", "43.40度", "-7.07度"])
        self.assertEqual(self.browser.value("zhuxingjingdu"), "110.5")

    def test_card_turn_is_the_pictures_and_points(self):
        # 110.48°E under 110.5°E: the card once said "高频头不用转" beside the picture's 0.02°.
        self.browser.type("ComboBox1", "110.5")
        self.browser.type("bendijingdu", "110.48")
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("dxjs")
        self.assertTrue(self.browser.no_dialog())
        turn = "高频头逆时针转 0.02°（从锅后看）"
        self.assertEqual(self.browser.value("card-turn-main"), turn)
        picture = wait_until(lambda: self.browser.driver.execute_script(
            "const svg = document.querySelector('#picture > svg'); return svg && svg.textContent;"), timeout=30)
        self.assertIn(turn.replace(" ", ""), picture.replace(" ", ""))
        point = subprocess.run([CLI, "point", "--main", "110.5", "--lon", "110.48", "--lat", "39.92"],
                               capture_output=True, text=True, check=True).stdout
        self.assertIn(f"主星高频头      {turn}\n", point)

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
        # Said beside the field too, not only by the colour.
        self.assertIn("找不到“阿巴”", self.browser.value("bendijingdu-error"))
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
            "import('./engine.js').then(({ask}) => ask('satelliteRows')).then(done);")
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
        # Without a sensor: the card's 罗盘 opens its panel, which says so; the rest works.
        enter_case(self.browser, case["typed"], None)
        self.browser.click("sxjs")
        self.browser.click("compass-start")
        self.assertTrue(wait_until(lambda: "不能当罗盘用" in self.browser.value("compass-state"), timeout=8))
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
            self.assertIn("磁北", self.browser.element("compass-panel").text)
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
              // A folded part's content keeps its boxes in Chromium, unseen.
              if (e.closest('details:not([open])') && !e.closest('summary')) continue;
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

    def open_picture(self):
        """A phone folds the 图示 picture (the card has its numbers): opened by its summary."""
        self.assertFalse(self.browser.driver.execute_script("return document.getElementById('picture-more').open"))
        self.browser.click_css("#picture-more > summary")
        self.assertTrue(self.browser.element("picture").is_displayed())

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
        # The roof tools start from the card, in view with it.
        for element_id in ("compass-start", "tilt-start", "camera-open"):
            with self.subTest(element_id):
                self.assertTrue(self.in_view(element_id), element_id)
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
        # Each of the card's tools opens: 罗盘 and 量角 their panel under the buttons, in
        # view; 相机 its view, which Escape closes.
        for button, panel, state, said in (("compass-start", "compass-panel", "compass-state", ("罗盘",)),
                                           ("tilt-start", "tilt-panel", "tilt-state", ("读数", "量角"))):
            with self.subTest(button):
                self.assertFalse(self.browser.element(panel).is_displayed())
                self.browser.driver.execute_script("window.scrollTo(0, 0)")
                self.browser.driver.execute_script("document.getElementById('installer-card').scrollIntoView()")
                self.browser.touch(button)
                self.assertTrue(wait_until(lambda: any(word in self.browser.value(state) for word in said), timeout=8),
                                self.browser.value(state))
                self.assertTrue(self.in_view(panel), panel)
        self.browser.touch("camera-open")
        self.assertTrue(wait_until(lambda: self.browser.driver.execute_script(
            "return !!document.getElementById('camera-view')")))
        self.browser.driver.execute_script(
            "document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape'}))")
        self.assertTrue(wait_until(lambda: not self.browser.driver.execute_script(
            "return !!document.getElementById('camera-view')")))
        # Its link to the picture, folded on a phone, opens it.
        self.assertFalse(self.browser.element("picture").is_displayed())
        self.browser.click_css("#card-actions a")
        self.assertTrue(wait_until(lambda: self.browser.element("picture").is_displayed()))

    def test_page_length_after_the_tap(self):
        """Each dish and mount on a 360 x 740 phone: right after either 计算 the card and its
        three tools are in view, and the whole page, the picture and the 太阳 section drawn
        (folded on a phone), is at most 4,500 px (before the folds: 6,389 px for the worked
        case; with the first folds 4,393, the offset dish 4,762, the polar mount 5,452)."""
        offset = ("dish-offset", "offset-rim", ("dish-width", "60"), ("dish-height", "66.2"), ("dish-depth", "4.97"))
        cases = [("worked case, 150/15", ()),
                 ("offset dish, rim 60 / 66.2 / 4.97", offset),
                 ("极轴座或马达", ("mount-polar",)),
                 ("offset dish on a polar mount", offset + ("mount-polar",))]
        drawn = ("return !!document.querySelector('#picture > svg') && !document.getElementById('sun').hidden"
                 " && document.querySelectorAll('#sun-sections .sun-satellite').length > 0")
        for name, steps in cases:
            self.phone()
            self.enter_first_case_with_the_lookup()
            for step in steps:
                if isinstance(step, tuple):
                    self.browser.type(*step)
                else:
                    self.browser.click(step)
            for button in ("sxjs", "dxjs"):
                with self.subTest(name, button=button):
                    self.browser.driver.execute_script("window.scrollTo(0, 0)")
                    self.browser.tap(button)
                    self.assertEqual(self.browser.value("calculate-alert"), "")
                    self.assertTrue(wait_until(lambda: self.browser.driver.execute_script(drawn)))
                    in_view = ["installer-card", "compass-start", "tilt-start", "camera-open"]
                    if name == "offset dish on a polar mount" and button == "sxjs":
                        in_view.remove("installer-card")  # 784 px: only its tools in view
                    for element_id in in_view:
                        self.assertTrue(self.in_view(element_id), element_id)
                    length = self.browser.driver.execute_script("return document.documentElement.scrollHeight")
                    print(f"page length after {button} at 360 x 740, {name}: {length} px", file=sys.stderr)
                    self.assertLessEqual(length, 4500)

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
        self.assertTrue(alert.startswith("在赤道上，极化角公式算不出结果"), alert)
        self.assertNotIn("Floating", alert)
        # A satellite so far below the horizon that the formula fails: the cause and its field.
        self.browser.type("bendiweidu", "39.92")
        self.browser.type("ComboBox2", "290")
        self.browser.click("sxjs")
        self.assertTrue(self.browser.no_dialog())
        self.assertEqual(self.browser.value("calculate-alert"),
                         "偏星在地平线以下，收不到，公式算不出结果：请检查偏星经度。")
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
        today = beijing_today().isoformat()
        for longitude, main in (("110.5", "110.5"), ("116.46", "110.5")):
            with self.subTest(longitude=longitude):
                self.browser.open(self.server.url)
                self.browser.type("ComboBox1", main)
                self.browser.type("bendijingdu", longitude)
                self.browser.type("bendiweidu", "0")
                self.browser.click("dxjs")
                self.assertTrue(self.browser.value("calculate-alert").startswith("在赤道上"))
                self.open_picture()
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

    def test_polar_mount_on_the_equator(self):
        """The window's 计算 fails on the equator, yet the mount has an answer there: the
        card holds the mount alone (the command line's sentences, the axis level) and the
        图示 its side view; 固定 hides it."""
        self.phone()
        self.browser.type("ComboBox1", "110.5")
        self.browser.type("bendijingdu", "116.46")
        self.browser.type("bendiweidu", "0")
        self.browser.click("mount-polar")
        self.browser.click("dxjs")
        self.assertTrue(self.browser.value("calculate-alert").startswith("在赤道上"))
        self.assertTrue(wait_until(lambda: self.browser.element("installer-mount").is_displayed()))
        native = subprocess.run([CLI, "motor", "--lon", "116.46", "--lat", "0", "--sat", "110.5"],
                                capture_output=True, text=True, timeout=60, check=True).stdout
        lines = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#mount-lines li')].map((li) => li.textContent)")
        self.assertEqual(lines, native.split("\n\n")[0].splitlines()[1:])
        self.assertIn("改进极轴座：极轴水平（在赤道上，仰角 0°，朝南朝北均可），下倾角 0.0°", lines)
        asked = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#mount-asked li')].map((li) => li.textContent)")
        self.assertEqual(len(asked), 1)
        self.assertIn("：马达向西转 7.0°", asked[0])
        # No aim, no camera: the failed 计算 has neither; no stale note over the mount.
        for element_id in ("installer-main", "camera-open", "compass-start", "tilt-start", "stale-note"):
            self.assertFalse(self.browser.element(element_id).is_displayed(), element_id)
        self.assertTrue(self.browser.element("mount-picture").is_displayed())
        self.open_picture()
        self.assertIn("没有图示", self.browser.element("picture").text)
        self.assertLessEqual(self.browser.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        self.browser.driver.execute_script("document.getElementById('installer-card').scrollIntoView()")
        self.browser.screenshot(ARTIFACTS / "page-360-mount-equator.png", full_page=False)
        # An input changed: the mount no longer holds.
        self.browser.type("bendijingdu", "100")
        self.assertTrue(self.browser.element("stale-note").is_displayed())
        self.browser.click("mount-fixed")
        self.assertFalse(self.browser.element("installer-card").is_displayed())
        self.assertFalse(self.browser.element("mount-picture").is_displayed())
        # A 计算 off the equator: the whole card again.
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("mount-polar")
        self.browser.click("dxjs")
        self.assertTrue(wait_until(lambda: self.browser.element("installer-main").is_displayed()))
        self.assertTrue(self.browser.element("camera-open").is_displayed())
        self.assertTrue(self.browser.element("installer-mount").is_displayed())

    def test_sun_diameter_changes_the_dates(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.element("sun-diameter").get_attribute("placeholder"), "150")
        # The 太阳 section is folded under the picture: its summary opens it.
        self.assertFalse(self.browser.driver.execute_script(
            "return document.getElementById('sun-diameter').checkVisibility()"))
        self.browser.click_css("#sun-more > summary")
        # A 150 cm prime dish is assumed C (step 3's band): the Ku band chosen, as a 45 cm dish has.
        self.browser.click("sun-ku")
        wait_until(lambda: "Ku 波段算" in self.browser.value("sun-dish"), timeout=30)
        before = self.sun_sections()
        self.browser.type("sun-diameter", "４５")
        self.browser.keys("sun-diameter", "\ue007")  # Enter
        after = wait_until(lambda: (sections := self.sun_sections()) != before and sections, timeout=30)
        self.assertIn("（45 cm 天线，Ku 波段 11.95 GHz）", after[0]["lines"])
        self.assertEqual(self.browser.value("sun-dish"), "日凌日期按口径 45 cm 的天线、Ku 波段算；"
                         "国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。")
        today = beijing_today()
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
                     "--dish", "offset", *options, "--json", "--date", beijing_today().isoformat()],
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

    def test_polar_mount_on_the_card_and_its_side_view(self):
        """极轴座或马达: the card has the command line's mount sentences and each satellite's
        motor angle (the current table's folded), the 图示 the side view with text of at
        least 14 px on a 360 px phone; 固定 hides both and the 计算's texts stay."""
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.browser.click("mount-polar")
        self.browser.driver.execute_script("window.scrollTo(0, 0)")
        self.browser.tap("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.assertTrue(wait_until(lambda: self.browser.element("installer-mount").is_displayed()))
        # The card's tools come before the mount's lines: in view right after the tap.
        for element_id in ("compass-start", "tilt-start", "camera-open"):
            self.assertTrue(self.in_view(element_id), element_id)
        native = subprocess.run([CLI, "motor", "--lon", "116.46", "--lat", "39.92", "--sat", "110.5", "--sat", "115.5"],
                                capture_output=True, text=True, timeout=60, check=True).stdout
        settings = native.split("\n\n")[0].splitlines()[1:]
        lines = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#mount-lines li')].map((li) => li.textContent)")
        self.assertEqual(lines, settings)
        self.assertIn("改进极轴座：极轴仰角 40.6°（按纬度 39.9° 再抬高 0.7°），下倾角 5.5°", lines)
        asked = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#mount-asked li')].map((li) => li.textContent)")
        self.assertEqual(len(asked), 2)
        self.assertTrue(asked[0].startswith("中星10R 110.5°E：马达向西转 6.7°"), asked[0])
        self.assertIn("：马达向西转 1.1°", asked[1])
        # The current table's rows folded until opened.
        self.assertFalse(self.browser.driver.execute_script("return document.getElementById('mount-current').open"))
        count = self.browser.driver.execute_script("return document.querySelectorAll('#mount-current-list li').length")
        self.assertGreater(count, 20)
        # The side view: every text at least 14 px as drawn on this screen, within it.
        sizes = self.browser.driver.execute_script("""
            const svg = document.querySelector('#mount-picture svg');
            const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
            return [...svg.querySelectorAll('text')].map((t) =>
              [t.textContent, parseFloat(getComputedStyle(t).fontSize) * scale]);""")
        self.assertIn("极轴", [text for text, _ in sizes])
        self.assertIn("波束", [text for text, _ in sizes])
        small = [(text, size) for text, size in sizes if size < 14]
        self.assertEqual(small, [])
        self.assertLessEqual(self.browser.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        self.browser.driver.execute_script("document.getElementById('mount-picture').scrollIntoView()")
        self.browser.screenshot(ARTIFACTS / "page-360-mount.png", full_page=False)
        # 固定: neither the settings nor the side view; the 计算's texts unchanged.
        self.browser.click("mount-fixed")
        self.assertFalse(self.browser.element("installer-mount").is_displayed())
        self.assertFalse(self.browser.element("mount-picture").is_displayed())
        self.assertEqual(self.results(), case["texts"])

    def test_phone_along_the_polar_axis(self):
        """极轴座或马达: the phone laid along the axis tube reads the axis elevation (the
        sensor's rotation about the phone's x axis raises its long side by that much) and
        words it against the modified mount's axis, as the command line gives it."""
        self.phone()
        self.enter_first_case_with_the_lookup()
        self.browser.click("mount-polar")
        self.browser.click("sxjs")
        self.assertTrue(wait_until(lambda: self.browser.element("installer-mount").is_displayed()))
        # Folded under the mounts' settings until opened (Selenium's is_displayed takes a
        # button in a closed <details> for shown).
        visible = "return document.getElementById('axis-tilt-start').checkVisibility()"
        self.assertFalse(self.browser.driver.execute_script(visible))
        self.browser.click_css("#mount-more > summary")
        self.assertTrue(self.browser.driver.execute_script(visible))
        native = json.loads(subprocess.run([CLI, "motor", "--lon", "116.46", "--lat", "39.92", "--sat", "110.5",
                                            "--json"], capture_output=True, text=True, timeout=60, check=True).stdout)
        axis = native["modified"]["axis_elevation"]
        self.assertAlmostEqual(axis, 40.618, delta=0.001)
        self.browser.cdp("Emulation.setSensorOverrideEnabled", {"enabled": True, "type": "relative-orientation"})
        try:
            self.browser.click("axis-tilt-start")
            # The long side raised by `raised` (about the phone's x axis), then rolled on
            # the tube by `roll` about the long side, which leaves its elevation.
            for raised, roll, shown, words in ((axis, 0.0, "40.6°", "正好"), (axis, 25.0, "40.6°", "正好"),
                                               (39.92, 0.0, "39.9°", "再抬高 0.7°"),
                                               (42.0, -10.0, "42.0°", "再压低 1.4°")):
                qx = (math.sin(math.radians(raised) / 2), 0.0, 0.0, math.cos(math.radians(raised) / 2))
                qy = (0.0, math.sin(math.radians(roll) / 2), 0.0, math.cos(math.radians(roll) / 2))
                # qx * qy: first about x, then about the turned y (x, y, z, w).
                x = qx[3] * qy[0] + qx[0] * qy[3] + qx[1] * qy[2] - qx[2] * qy[1]
                y = qx[3] * qy[1] - qx[0] * qy[2] + qx[1] * qy[3] + qx[2] * qy[0]
                z = qx[3] * qy[2] + qx[0] * qy[1] - qx[1] * qy[0] + qx[2] * qy[3]
                w = qx[3] * qy[3] - qx[0] * qy[0] - qx[1] * qy[1] - qx[2] * qy[2]
                self.browser.cdp("Emulation.setSensorOverrideReadings", {
                    "type": "relative-orientation", "reading": {"quaternion": {"x": x, "y": y, "z": z, "w": w}}})
                with self.subTest(raised=raised, roll=roll):
                    self.assertTrue(wait_until(lambda: (self.browser.value("axis-tilt"),
                                                        self.browser.value("axis-tilt-words")) == (shown, words)),
                                    (self.browser.value("axis-tilt"), self.browser.value("axis-tilt-words")))
                    self.assertEqual(self.browser.value("axis-tilt-wanted"), "40.6°")
        finally:
            self.browser.cdp("Emulation.setSensorOverrideEnabled", {"enabled": False, "type": "relative-orientation"})
        self.assertTrue(self.in_view("axis-tilt-live") or self.browser.element("axis-tilt-live").is_displayed())
        # 固定: no axis to check.
        self.browser.click("mount-fixed")
        self.assertFalse(self.browser.element("axis-tilt-start").is_displayed())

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
        # 鑫诺6号 is 中星6A's old name, now carried by 中星6D; neither window row is carried by a
        # satellite in service today.
        self.assertEqual(options, ["中星6D 125.0° 传输", "鑫诺3号 125.0° 已退役", "鑫诺1号 110.5° 已退役"])
        # The keyboard: down three times, Enter takes the third.
        combo.send_keys("\ue015")
        active = combo.get_attribute("aria-activedescendant")
        self.assertEqual(self.browser.element(active).get_attribute("aria-selected"), "true")
        combo.send_keys("\ue015")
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
        # A successor is one row named for the satellite in service (中星6E for 中星6B, 中星6D for 中星6A);
        # 中星6E carries the window's 中星6B号 row: one entry, the row's name its second line.
        self.assertEqual(options, ["中星6E 115.5° 传输旧表名称：中星6B号 115.5°", "中星6D 125.0° 传输", "中星6C 130.0° 传输"])
        # Taking a current satellite puts its name and longitude in the field; the window's
        # rule reads the longitude: the same answers as the longitude typed.
        case = WORKED_CASES[0]
        typed = dict(case["typed"], ComboBox1="105.5")
        del typed["ComboBox2"]
        self.browser.choose("ComboBox1", "亚洲7", "亚洲7号 105.5°")
        self.assertEqual(self.browser.value("ComboBox1"), "亚洲7号 105.5°")
        self.assertEqual(self.browser.value("zhuxingjingdu"), "105.5")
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

    def test_band_in_step_three_drives_lock_lines_sun_and_picture(self):
        # 亚洲7号 (C/Ku) with 电信4号 (C only) on a 150 cm prime dish: C assumed, said in step 3;
        # a 60 cm dish: Ku. The one choice drives the card, the 图示 and the 日凌.
        def cli_rows(diameter):
            answer = json.loads(subprocess.run(
                [CLI] + cli_arguments("105.5", "108.0", "116.46", "39.92", diameter, "15") + ["--json"],
                capture_output=True, text=True, check=True).stdout)
            return answer["main"]["current"][0], answer["offsets"][0]["current"][0]

        def picture():
            return wait_until(lambda: self.browser.driver.execute_script(
                "const svg = document.querySelector('#picture > svg'); return svg && svg.textContent;"),
                timeout=30).replace(" ", "").replace("\n", "")

        def sun_note():
            return wait_until(lambda: self.browser.value("sun-dish"), timeout=30)

        self.phone()
        for field, text in (("ComboBox1", "105.5"), ("ComboBox2", "108.0"), ("bendijingdu", "116.46"),
                            ("bendiweidu", "39.92"), ("tianxiankoujing", "150"), ("tianxianshendu", "15")):
            self.browser.type(field, text)
        self.browser.tap("sxjs")
        main, offset = cli_rows("150")
        self.assertEqual((main["bands"], offset["bands"]), (["C", "Ku"], ["C"]))
        self.assertTrue(self.browser.element("sun-c").is_selected())
        self.assertEqual(self.browser.value("band-note"),
                         "按 C 波段：该星有 C 和 Ku 波段，口径 1.2 m 以上的正馈锅多收 C 波段。")
        for role, row in (("main", main), ("offset", offset)):
            self.assertEqual(self.browser.value(f"card-lock-{role}"), f"{row['lock_lines']['c']}（{row['checked']}）")
        self.assertTrue(main["lock_lines"]["c"].startswith("锁星参考："), main)
        self.assertIn(main["lock_lines"]["c"].replace(" ", ""), picture())
        # One place for the second LNB: the card's, in the picture too; 结果 says what its rows are.
        self.assertEqual(self.browser.value("card-feed"), "向右 4.92cm，向下 1.10cm（从锅后看，对主高频头）")
        self.assertIn("第二馈源：向右4.92cm，向下1.10cm（从锅后看，对主高频头）", picture())
        for formula in ("偏焦平移", "偏焦垂移", "双焦距离"):
            self.assertNotIn(formula, picture())
        self.assertEqual(self.browser.value("answers-source"),
                         "以下是经典近似公式的结果；第二个高频头装在“装锅”所说的位置。")
        self.assertIn("C 波段算", sun_note())
        # The Sun's lines follow the band: the C band's dates differ from Ku's.
        c_lines = self.browser.value("sun-sections")
        self.browser.tap("sun-ku")
        self.assertEqual(self.browser.value("band-note"), "按你选的 Ku 波段。")
        self.assertEqual(self.browser.value("card-lock-main"), f"{main['lock_lines']['ku']}（{main['checked']}）")
        self.assertIn(main["lock_lines"]["ku"].replace(" ", ""), picture())
        self.assertNotIn(main["lock_lines"]["c"].replace(" ", ""), picture())
        self.assertIn("Ku 波段算", sun_note())
        self.assertNotEqual(self.browser.value("sun-sections"), c_lines)
        # A small dish, nothing chosen: Ku assumed for the C/Ku satellite.
        self.phone()
        for field, text in (("ComboBox1", "105.5"), ("ComboBox2", "108.0"), ("bendijingdu", "116.46"),
                            ("bendiweidu", "39.92"), ("tianxiankoujing", "60"), ("tianxianshendu", "8")):
            self.browser.type(field, text)
        self.browser.tap("sxjs")
        self.assertTrue(self.browser.element("sun-ku").is_selected())
        self.assertEqual(self.browser.value("band-note"),
                         "按 Ku 波段：该星有 C 和 Ku 波段，口径 1.2 m 以下的锅多收 Ku 波段。")
        # A C-only satellite: C, whatever the dish.
        self.browser.type("ComboBox1", "108.0")
        self.browser.tap("dxjs")
        self.assertTrue(self.browser.element("sun-c").is_selected())
        self.assertEqual(self.browser.value("band-note"), "按 C 波段：该星只有 C 波段。")

    def test_gain_caution_follows_the_band(self):
        # 鑫诺1号 (中星10R, C only: C assumed) with an offset at 133°E on a 150 cm prime dish
        # loses 3.8 dB at 3.95 GHz and at Ku receives nothing; at 128°E Ku loses 15.0 dB
        # (11.95 GHz) and C too little for a caution. The card's caution is for the band of step 3.
        def warnings():
            return self.browser.value("installer-warnings")

        self.phone()
        for field, text in (("ComboBox1", "110.5"), ("ComboBox2", "133"), ("bendijingdu", "116.46"),
                            ("bendiweidu", "39.92"), ("tianxiankoujing", "150"), ("tianxianshendu", "15")):
            self.browser.type(field, text)
        self.browser.tap("sxjs")
        self.assertTrue(self.browser.element("sun-c").is_selected())
        self.assertIn("第二馈源处估计损失增益 3.8 dB（3.95 GHz）", warnings())
        self.browser.tap("sun-ku")
        self.assertIn("这面锅收不到偏星：第二馈源处的增益损失超过 20 dB。", warnings())
        self.assertNotIn("3.95 GHz", warnings())
        # The next 计算 keeps the chosen band.
        self.browser.type("ComboBox2", "128")
        self.browser.tap("sxjs")
        self.assertTrue(self.browser.element("sun-ku").is_selected())
        self.assertIn("第二馈源处估计损失增益 15.0 dB（11.95 GHz）", warnings())
        self.assertIn("损失增益15.0dB（11.95GHz）", self.browser.driver.execute_script(
            "return document.querySelector('#picture > svg').textContent").replace(" ", "").replace("\n", ""))
        self.browser.tap("sun-c")
        self.assertNotIn("增益", warnings())

    def test_lnb_local_oscillator_in_step_three(self):
        # 亚太7号 (76.5°E, C/Ku): its Ku lock carrier 11.01 GHz is for a universal LNB's 9750,
        # so that is assumed; a single 11300 LNB hides that lock line; C offers 5150 only.
        from selenium.webdriver.support.ui import Select
        self.phone()
        self.assertTrue(self.browser.element("lnb-field").get_attribute("hidden"))
        for field, text in (("ComboBox1", "76.5"), ("bendijingdu", "116.46"), ("bendiweidu", "39.92")):
            self.browser.type(field, text)
        self.browser.tap("dxjs")
        self.assertTrue(self.browser.element("sun-ku").is_selected())
        self.assertTrue(self.browser.element("lnb-lo").is_displayed())
        self.assertEqual([o.text for o in Select(self.browser.element("lnb-lo")).options],
                         ["9750/10600（双本振）", "10750（户户通圆极化）", "11300（单本振）"])
        self.assertEqual(self.browser.element("lnb-lo").get_attribute("value"), "ku-universal")
        self.assertEqual(self.browser.value("lnb-note"),
                         "按本振 9750/10600（双本振）的高频头：该星的锁星载波是按它给的。")
        self.assertTrue(self.browser.value("card-lock-main").startswith("锁星参考：11.01 GHz 垂直 符码率 30000 本振 9750"))
        self.assertTrue(self.browser.element("card-lock-main").is_displayed())
        Select(self.browser.element("lnb-lo")).select_by_value("ku-11300")
        self.browser.wait_ready()
        self.assertEqual(self.browser.value("lnb-note"),
                         "按你选的本振 11300（单本振）的高频头。主星的锁星参考是给本振 9750 的高频头的，不列出。")
        self.assertFalse(self.browser.element("card-lock-main").is_displayed())
        self.assertNotIn("锁星参考", self.browser.driver.execute_script(
            "return document.querySelector('#picture > svg').textContent"))
        # C: one local oscillator, no choice; its lock line again.
        self.browser.tap("sun-c")
        self.assertFalse(self.browser.element("lnb-lo").is_displayed())
        self.assertEqual(self.browser.value("lnb-note"), "按本振 5150 的高频头：C 波段的高频头几乎都是这一种。")
        self.assertTrue(self.browser.value("card-lock-main").startswith("锁星参考：3.78 GHz 垂直 符码率 30000 本振 5150"))
        # Back to Ku: assumed again, the line back.
        self.browser.tap("sun-ku")
        self.assertEqual(self.browser.element("lnb-lo").get_attribute("value"), "ku-universal")
        self.assertTrue(self.browser.element("card-lock-main").is_displayed())
        self.assertIn("本振9750", self.browser.driver.execute_script(
            "return document.querySelector('#picture > svg').textContent").replace(" ", "").replace("\n", ""))

    def test_direct_to_home_card_and_picture(self):
        # 户户通 is 中星9号 at 92.2°E: circular Ku (its notes), ABS-S. The card and the 图示
        # give the core's circular sentence for the LNB, no turn, and no lock carrier.
        self.browser.choose("ComboBox1", "户户通", "中星9号 92.2°")
        self.browser.type("bendijingdu", "116.46")
        self.browser.type("bendiweidu", "39.92")
        self.browser.click("dxjs")
        self.assertEqual(self.browser.value("zhuxingjingdu"), "92.2")
        answer = json.loads(subprocess.run(
            [CLI] + cli_arguments("户户通", None, "116.46", "39.92") + ["--json"],
            capture_output=True, text=True, check=True).stdout)
        row = answer["main"]["current"][0]
        self.assertEqual(row["name"], "中星9号")
        self.assertEqual(self.browser.element("installer-main-name").text, "主星 中星9号")
        circular = "圆极化：高频头不用转（本振 10750 的圆极化高频头）"
        self.assertEqual(row["circular_lnb"]["ku"], circular)
        self.assertEqual(self.browser.value("card-turn-main"), circular)
        no_lock = "户户通为 ABS-S 制式，普通接收机和寻星仪锁不上，暂无锁星参考"
        self.assertEqual(row["lock_lines"]["ku"], no_lock)
        self.assertTrue(self.browser.value("card-lock-main").startswith(f"{no_lock}（{row['checked']}）；户户通、村村通"))
        picture = wait_until(lambda: self.browser.driver.execute_script(
            "const svg = document.querySelector('#picture > svg'); return svg && svg.textContent;"), timeout=30)
        self.assertIn(circular.replace(" ", ""), picture.replace(" ", ""))
        for turn in ("顺时针", "逆时针"):
            self.assertNotIn(turn, picture)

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
        place_buttons = "return [...document.querySelectorAll('#place-choices-list button')].map(b => b.dataset.place)"
        # A city's district: said so, never 辽宁's 朝阳; the cities that have one offered (GB/T 2260).
        self.browser.type("bendijingdu", "朝阳区")
        self.browser.click("lookup")
        self.assertIn("市辖区", self.browser.value("place-choices-note"))
        self.assertEqual(self.browser.driver.execute_script(place_buttons), ["北京 北京市", "吉林 长春市"])
        self.assertEqual(self.browser.value("bendiweidu"), "41.5")
        # A district the table lacks leads to its city, with or without 区.
        for typed in ("昌平", "昌平区"):
            with self.subTest(typed):
                self.browser.type("bendijingdu", typed)
                self.browser.click("lookup")
                self.assertIn("市辖区", self.browser.value("place-choices-note"))
                self.assertEqual(self.browser.driver.execute_script(place_buttons), ["北京 北京市"])
        self.browser.click_css("#place-choices-list li:nth-child(1) button")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        # Pinyin finds the place; initials offer every place they fit.
        self.browser.type("bendiweidu", "1")
        self.browser.type("bendijingdu", "beijing")
        self.browser.click("lookup")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        self.assertIn("北京 北京市", self.browser.value("position"))
        self.browser.type("bendijingdu", "bj")
        self.browser.click("lookup")
        self.assertEqual(self.browser.driver.execute_script(place_buttons),
                         ["湖南 保靖县", "陕西 宝鸡市", "北京 北京市", "贵州 毕节市"])
        self.browser.click_css("#place-choices-list li:nth-child(3) button")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))
        self.browser.type("bendijingdu", "北京市朝阳区")
        self.browser.click("lookup")
        self.assertIn("市辖区", self.browser.value("place-choices-note"))
        self.browser.click_css("#place-choices-list li:nth-child(1) button")
        self.assertEqual((self.browser.value("bendijingdu"), self.browser.value("bendiweidu")), ("116.46", "39.92"))

    def test_implausible_depth_said_beside_its_field(self):
        self.phone()
        self.enter_first_case_with_the_lookup()
        self.browser.type("tianxiankoujing", "150")
        self.browser.type("tianxianshendu", "200")
        self.browser.click("sxjs")
        self.assertEqual(self.browser.value("tianxianshendu-error"),
                         "深度须在 6.25cm 至 46.88cm 之间（焦距与口径之比 f/D 0.2 至 1.5），才像一面真实的锅；不算第二馈源的位置和增益。")
        self.assertEqual(self.browser.element("tianxianshendu").get_attribute("aria-invalid"), "true")
        self.assertTrue(self.browser.element("tianxiankoujing-error").get_attribute("hidden"))

    def test_unreceivable_offset_said_beside_its_selector(self):
        # From 北京 a 150 cm dish aimed at 76.5°E would take 172°E's feed far past 20 dB of
        # loss: the core's caution beside the offset satellite's field, as on the card.
        self.phone()
        enter_case(self.browser, {"ComboBox1": "亚太7", "ComboBox2": "欧星172", "bendijingdu": "116.46",
                                  "bendiweidu": "39.92", "tianxiankoujing": "150", "tianxianshendu": "15"}, None)
        self.browser.click("sxjs")
        self.assertEqual(self.browser.value("ComboBox2-error"), "这面锅收不到偏星：第二馈源处的增益损失超过 20 dB。")
        self.assertEqual(self.browser.element("ComboBox2").get_attribute("aria-invalid"), "true")
        self.assertIn("这面锅收不到偏星：第二馈源处的增益损失超过 20 dB。", self.browser.value("installer-warnings"))

    def decoration(self, element_id):
        return self.browser.driver.execute_script(
            "return getComputedStyle(document.getElementById(arguments[0])).textDecorationLine", element_id)

    def shown(self, element_id):
        return self.browser.element(element_id).is_displayed()

    def open_folds(self):
        """Every fold a reader may open, but the technical 详情."""
        self.browser.driver.execute_script(
            "document.querySelectorAll('details:not(#sun-details)').forEach((fold) => { fold.open = true; });")

    def test_every_stale_part_marked_at_once(self):
        self.phone()
        case = self.enter_first_case_with_the_lookup()
        self.assertEqual(self.browser.value("address"), "所在城市:北京")
        # After an upper 计算 the lower one's rows keep the window's texts, struck through.
        self.browser.type("tianxiankoujing", "180")
        self.browser.click("sxjs")
        self.assertEqual(self.browser.value("shuangjiaojuli"), "13.51cm")
        self.assertFalse(self.shown("answers-pair-stale"))
        self.browser.type("tianxiankoujing", "150")
        self.browser.click("dxjs")
        self.assertFalse(self.shown("stale-note"))
        self.assertEqual(self.browser.value("shuangjiaojuli"), "13.51cm")
        for field in ("fangweijiao2", "shuangjiaojuli", "pianjiaochuiyi"):
            self.assertEqual(self.decoration(field), "line-through", field)
        self.assertEqual(self.decoration("fangweijiao"), "none")
        self.assertTrue(self.shown("answers-pair-stale"))
        self.assertEqual(self.browser.value("answers-pair-stale"),
                         "偏星这几项是上一次“计算双星”的结果，已过时：请再按“计算双星”。")
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.decoration("shuangjiaojuli"), "none")
        self.assertFalse(self.shown("answers-pair-stale"))
        # The 图示 and the 太阳 section, at the first edit.
        sections = self.sun_sections()
        self.assertFalse(self.shown("picture-stale-note"))
        self.browser.type("tianxianshendu", "16")
        self.assertTrue(self.shown("picture-stale-note"))
        self.assertEqual(self.browser.value("picture-stale-note"), "输入已改，请重新计算")
        self.assertEqual(self.browser.driver.execute_script(
            "return getComputedStyle(document.getElementById('picture')).filter"), "grayscale(1)")
        struck = "return [...document.querySelectorAll('#sun-sections p')].map((p) => getComputedStyle(p).textDecorationLine)"
        self.assertEqual(set(self.browser.driver.execute_script(struck)), {"line-through"})
        self.assertEqual(self.sun_sections(), sections)  # the old dates, marked, not redone
        self.browser.type("tianxianshendu", "15")
        self.browser.click("sxjs")
        self.assertFalse(self.shown("picture-stale-note"))
        self.assertEqual(set(self.browser.driver.execute_script(struck)), {"none"})
        # A bad 日凌 diameter: the dates shown are not for it, marked as soon as it is typed.
        self.open_folds()
        self.browser.type("sun-diameter", "abc")
        self.assertTrue(self.shown("sun-stale-note"))
        self.browser.keys("sun-diameter", "\ue007")
        self.assertEqual(self.browser.value("sun-diameter-error"), "口径须是大于 0 的数")
        self.assertEqual(self.browser.value("sun-stale-note"), "下面的日凌日期还不是按这个口径算的。")
        self.assertEqual(set(self.browser.driver.execute_script(struck)), {"line-through"})
        self.browser.type("sun-diameter", "150")
        self.browser.keys("sun-diameter", "\ue007")
        wait_until(lambda: not self.shown("sun-stale-note"), timeout=30)
        self.assertEqual(set(self.browser.driver.execute_script(struck)), {"none"})
        # A sentence the answer put beside a field (a depth no dish has), after another edit.
        self.browser.type("tianxianshendu", "200")
        self.browser.click("sxjs")
        self.assertTrue(self.shown("tianxianshendu-error"))
        self.assertEqual(self.decoration("tianxianshendu-error"), "none")
        self.browser.type("tianxiankoujing", "151")
        self.assertEqual(self.decoration("tianxianshendu-error"), "line-through")
        self.browser.type("tianxiankoujing", "150")
        self.browser.type("tianxianshendu", "15")
        self.assertFalse(self.shown("tianxianshendu-error"))
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        # The place line after the latitude is changed by hand, until the next lookup.
        self.assertEqual(self.decoration("address"), "none")
        self.browser.type("bendiweidu", "40")
        self.assertEqual(self.browser.value("address"), "所在城市:北京")
        self.assertEqual(self.decoration("address"), "line-through")
        self.browser.type("bendijingdu", "北京")
        self.browser.click("lookup")
        self.assertEqual(self.decoration("address"), "none")
        # "无该市信息" beside the choices for 朝阳: the line names the lookup before.
        self.browser.type("bendijingdu", "无此地")
        self.browser.click("lookup")
        self.assertEqual(self.browser.value("address"), "无该市信息或输入不完整\n请输入完整名称或经纬度")
        self.assertEqual(self.decoration("address"), "none")
        self.browser.type("bendijingdu", "朝阳")
        self.browser.click("lookup")
        self.assertTrue(self.shown("place-choices"))
        self.assertEqual(self.decoration("address"), "line-through")
        self.assertEqual(self.browser.driver.execute_script(
            "return getComputedStyle(document.getElementById('place-choices-note')).textDecorationLine"), "none")
        self.assertEqual(self.browser.axe(), [])

    def test_script_sentences_come_from_the_core(self):
        """The sentences app.js says as the page's state changes, as calculator/page_words.h
        words them, written into the page at site build (#page-words)."""
        self.phone()
        words = self.browser.driver.execute_script(
            "return Object.fromEntries([...document.querySelectorAll('#page-words [data-words]')]"
            ".map((element) => [element.dataset.words, element.textContent]))")
        again = "经度、纬度保持不变。请键入县市名或经纬度。"
        self.assertEqual(words, {
            "type_a_place": "请键入县市名，或填经纬度", "loading_tap": "正在载入…", "incomplete_input": "请把输入填完整。",
            "no_picture": "这次计算没有结果，没有图示。", "calculating": "正在计算…",
            "no_geolocation": "本浏览器不能定位。请键入县市名或经纬度。", "locating": "正在定位…",
            "position_refused": "未获准使用位置：" + again, "position_unavailable": "无法确定位置：" + again,
            "position_timeout": "定位超时：" + again, "position_failed": "定位失败：" + again,
            "compass_ok": "罗盘读数正常。", "after_calculation": "按“计算”后给出",
            "compass_no_sensor": "本机没有方向传感器，不能当罗盘用；其他功能照常。",
            "compass_refused": "未获准使用方向传感器，不能当罗盘用；其他功能照常。",
            "compass_waiting": "正在等待罗盘读数…",
            "compass_not_absolute": "没有收到以北为准的方向读数：本机或本浏览器不能当罗盘用；其他功能照常。",
            "calculate_first": "先按“计算”", "level_the_phone": "手机左右放正",
            "tilt_no_sensor": "本机没有方向传感器，不能量角；其他功能照常。",
            "tilt_refused": "未获准使用方向传感器，不能量角。", "tilt_waiting": "正在等待读数…",
            "axis_calculate_first": "先选“极轴座或马达”再按“计算”",
            "band_unchosen": "不选时按该星的波段和锅的大小选定，计算后在此说明。",
            "band_chosen_ku": "按你选的 Ku 波段。", "band_chosen_c": "按你选的 C 波段。",
            "guide_date_waiting": "按“计算”后，这里给出磁罗盘方位和所用的日期。",
            "picture_waiting": "按“计算”后，这里显示罗盘、高频头和锅后视图。",
            "forgotten_undoable": "已清除。片刻内可按“撤销”找回。", "forgotten": "已清除。", "restored": "已找回。",
            "ready": "可以计算了。",
            "engine_failed": "计算程序没能载入。请检查网络后重新打开本页；仍然不行，请在浏览器设置中清除本站数据，再打开本页。",
            "engine_load_error": "计算程序载入失败",
            "engine_answer_unreadable": "计算程序的回答无法读取",
            "details": "详情",
            "camera_still_works": "罗盘卡片的方位、仰角和手机罗盘照常可用。",
            "camera_insecure": "本页不是通过安全连接（https）打开的，浏览器不让它使用相机和方向传感器。",
            "camera_no_api": "本浏览器不能使用相机。",
            "camera_refused": "未获准使用相机：请在浏览器的网站设置里允许本页使用相机，再打开相机。",
            "camera_none": "本机没有可用的后置相机。",
            "camera_busy": "相机正被其他程序占用，请关掉它后再试。",
            "camera_failed": "相机无法启动。",
            "camera_no_sensor": "本机没有方向传感器：画面照常，但标记无法放到正确的位置。",
            "camera_not_absolute": "没有收到以北为准的方向读数：本机或本浏览器不能定向，标记无法放到正确的位置。",
            "camera_sensor_tap": "iPhone 须先允许本页使用方向传感器：请点“启用方向传感器”。",
            "camera_sensor_refused": "未获准使用方向传感器：标记无法放到正确的位置。",
            "camera_waiting": "正在等待方向传感器…",
            "camera_live": "把手机对着天空，标记是卫星应在的位置。",
            "camera_no_answer": "请先按“计算”。",
            "camera_sun_warning": "切勿直视太阳，也不要让相机长时间对着太阳。",
            "camera_sun_can_calibrate": "可按太阳校准罗盘：",
            "camera_sun_down": "太阳在地平线下，现在不能按太阳校准。",
            "camera_sun_tap": "请在画面中点一下太阳的实际位置；或把太阳放在画面中心，按“太阳在画面中心”。",
            "camera_sun_cannot": "现在不能按太阳校准：太阳不在地平线上，或还没有方向读数。"})
        # The same sentences where the page shows them before a 计算.
        self.assertEqual(self.browser.value("band-note"), words["band_unchosen"])
        self.assertEqual(self.browser.value("guide-date"), words["guide_date_waiting"])
        self.assertEqual(self.browser.driver.execute_script("return document.querySelector('#picture .note').textContent"),
                         words["picture_waiting"])
        self.browser.click("sun-c")
        self.assertEqual(self.browser.value("band-note"), "按你选的 C 波段。")

    def test_no_desktop_words_on_the_page(self):
        """No 栏, 回车 or 窗口 in what a phone's user reads, before and after a worked case;
        the leap-second note only in a folded 详情; the offset dish's terms helped."""
        self.phone()
        visible = lambda: self.browser.driver.execute_script("return document.body.innerText")
        self.assertEqual(self.browser.value("address"), ADDRESS_PROMPT)
        for word in ("栏", "回车", "窗口"):
            self.assertNotIn(word, visible())
        case = self.enter_first_case_with_the_lookup()
        self.open_folds()  # every fold a reader may open: the words in them count too
        desktop = lambda: [line for line in visible().splitlines() if any(word in line for word in ("栏", "回车", "窗口"))]
        self.browser.click("dxjs")
        self.sun_sections()
        self.assertEqual(desktop(), [])
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        sections = self.sun_sections()
        self.assertEqual(desktop(), [])
        self.assertFalse(self.shown("beam-deviation-help"))  # a prime dish's picture names no such factor
        # The technical note (ERFA's leap-second table) folded, when the command line has it.
        today = beijing_today().isoformat()
        notes = subprocess.run([CLI, "sun", "--main", "110.5", "--offset", "115.5", "--lon", "116.46", "--lat", "39.92",
                                "--date", today], capture_output=True, text=True, timeout=120).stderr
        leap = [line.split(" / ")[0] for line in notes.splitlines() if "ERFA" in line]
        lines = [line for section in sections for line in section["lines"]]
        self.assertEqual([line for line in lines if "ERFA" in line], [])
        self.assertEqual(self.shown("sun-details"), bool(leap))
        if leap:
            self.assertEqual(self.browser.driver.execute_script(
                "return document.getElementById('sun-details').querySelector('summary').textContent"), "详情")
            self.assertNotIn("ERFA", visible())
            self.browser.click_css("#sun-details summary")
            self.assertIn(leap[0].strip(), visible())
        # The offset dish's sheet sizes: the measuring words for r0, one line of help for f.
        self.browser.click("dish-offset")
        self.browser.click("offset-sheet-r0")
        self.assertEqual(self.browser.element("offset-sheet-r0").find_element("xpath", "..").text, "偏馈角和焦点到锅心的距离")
        self.assertEqual(self.browser.driver.execute_script(
            "return document.querySelector('label[for=dish-focusToCentre]').textContent"), "焦点到锅心的距离")
        self.browser.click("offset-sheet-f")
        self.assertTrue(self.shown("dish-focalLength-help"))
        self.assertTrue(self.browser.value("dish-focalLength-help").startswith("母抛物面焦距 f："))
        # An offset dish's picture gives its beam deviation factor, and the help line under it.
        self.browser.click("offset-rim")
        for key, text in (("width", "60"), ("height", "66.2"), ("depth", "4.5")):
            self.browser.type(f"dish-{key}", text)
        self.browser.click("sxjs")
        self.assertEqual(self.browser.value("calculate-alert"), "")
        wait_until(lambda: "波束偏离因子" in (self.browser.driver.execute_script(
            "return document.querySelector('#picture svg')?.textContent") or ""), timeout=30)
        self.assertTrue(self.shown("beam-deviation-help"))
        self.assertEqual(self.browser.value("beam-deviation-help"),
                         "波束偏离因子：波束偏转的角度与高频头偏离锅轴的角度（从锅心看）之比，小于 1；锅越浅越接近 1。")
        text = visible()
        for word in ("栏", "回车", "窗口", "r0"):
            self.assertNotIn(word, text)

    def test_one_entry_per_satellite(self):
        self.phone()
        entries = """return [...document.getElementById(arguments[0] + '-list').children].map((o) =>
            [o.firstChild.textContent, o.querySelector('.second-line')?.textContent ?? null])"""
        for typed in ("中星6B", "中星6B号", "中星6E"):
            with self.subTest(typed):
                self.browser.type("ComboBox2", typed)
                self.assertEqual(self.browser.driver.execute_script(entries, "ComboBox2"),
                                 [["中星6E 115.5° 传输", "旧表名称：中星6B号 115.5°"]])
        # Taken: its name with its longitude, which the window's rule reads; the answers
        # are those of the window's row for the slot.
        self.browser.choose("ComboBox2", "中星6", "中星6E 115.5°")
        self.assertEqual(self.browser.value("ComboBox2"), "中星6E 115.5°")
        self.assertEqual(self.browser.value("pianxingjingdu"), "115.5")
        case = WORKED_CASES[0]
        for field in ("bendijingdu", "bendiweidu", "tianxiankoujing", "tianxianshendu"):
            self.browser.type(field, case["typed"][field])
        self.browser.choose("ComboBox1", "鑫诺1", "鑫诺1号 110.5°")
        self.browser.click("sxjs")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.element("installer-offset-name").text, "偏星 中星6E")
        self.browser.type("ComboBox2", "中星6B")
        self.assertEqual(self.browser.axe(), [])

    def test_axe_finds_nothing_before_and_after_the_calculation(self):
        self.phone()
        self.assertEqual(self.browser.axe(), [])
        case = self.enter_first_case_with_the_lookup()
        self.browser.type("ComboBox1", "鑫诺")  # the list open
        self.assertEqual(self.browser.axe(), [])
        self.browser.choose("ComboBox1", "鑫诺1", case["rows"][0])
        self.browser.click("sxjs")
        self.assertEqual(self.browser.axe(), [])
        # The mount's fold and the picture's, closed and then every fold open.
        self.browser.click("mount-polar")
        self.browser.click("sxjs")
        self.assertTrue(wait_until(lambda: self.browser.element("installer-mount").is_displayed()))
        self.assertEqual(self.browser.axe(), [])
        self.browser.driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true")
        self.assertEqual(self.browser.axe(), [])
        self.browser.click("mount-fixed")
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
        self.assertEqual(self.browser.value("forget-state"), "已清除。片刻内可按“撤销”找回。")
        self.assertEqual(self.browser.value("band-note"), "不选时按该星的波段和锅的大小选定，计算后在此说明。")
        self.browser.click("undo-forget")
        self.assertEqual(self.results(), case["texts"])
        self.assertEqual(self.browser.value("forget-state"), "已找回。")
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
            import('./engine.js').then(({ask}) => Promise.all([ask('satelliteRows'), ask('typedNumberText', {typed: '３９．９２'}),
              ask('noSuchMethod').catch((e) => 'refused: ' + e.message)])).then(done, (e) => done(String(e)));""")
        self.assertEqual(len(answer[0]), 50)
        self.assertEqual(answer[1], "39.92")
        self.assertTrue(answer[2].startswith("refused: "), answer[2])

# The service worker's caches of whole versions (diexiangtong-<version>).
def version_caches(browser):
    return sorted(browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        caches.keys().then((names) => done(names.filter((n) => /^diexiangtong-[0-9a-f]{16}$/.test(n))));"""))


def cached_sizes(browser, path):
    """The size of `path` in every cache that holds it: {cache: bytes}."""
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        (async () => {
          const sizes = {};
          for (const name of await caches.keys()) {
            const response = await (await caches.open(name)).match(arguments[0]);
            if (response) sizes[name] = (await response.arrayBuffer()).byteLength;
          }
          return sizes;
        })().then(done, (e) => done(String(e)));""", path)


def install_outcome(browser):
    """Asks for the site's service worker as the page does on a visit (registers it, or
    checks the registered one for an update) and waits for the worker it installs:
    "activated", "redundant" (its install failed) or "unchanged" (nothing new)."""
    browser.driver.set_script_timeout(120)
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        (async () => {
          let registration = await navigator.serviceWorker.getRegistration();
          if (registration) await registration.update();
          else registration = await navigator.serviceWorker.register('sw.js');
          const worker = registration.installing;
          if (!worker) return registration.active ? 'unchanged' : 'none';
          return new Promise((resolve) => {
            const settled = () => { if (['activated', 'redundant'].includes(worker.state)) resolve(worker.state); };
            worker.addEventListener('statechange', settled);
            settled();
          });
        })().then(done, (e) => done('error: ' + e));""")


def controlled(browser):
    return wait_until(lambda: browser.driver.execute_script("return !!navigator.serviceWorker.controller"),
                      timeout=120)


def make_version_b(site, camera=True):
    """Another version of `site` in place: the page, its lazy camera.js and the engine's
    module each marked "B" (the module gains an engine method engineBuild), and its
    service worker written again. Returns B's camera.js."""
    index = site / "index.html"
    index.write_text(index.read_text(encoding="utf-8").replace(
        "<h1>碟向通</h1>", "<h1>碟向通</h1><p id=\"new-version\">新版</p>"), encoding="utf-8")
    camera_js = site / "camera.js"
    camera_js.write_text(camera_js.read_text(encoding="utf-8") + "\nglobalThis.cameraBuild = 'B';\n",
                         encoding="utf-8")
    module = site / "diexiangtong-engine.mjs"
    text = module.read_text(encoding="utf-8")
    assert text.rstrip().endswith("export default createEngineModule;"), text[-200:]
    module.write_text(text.rstrip().removesuffix("export default createEngineModule;") + (
        "export default (options) => createEngineModule(options).then((m) => {"
        " m.engineBuild = () => 'B'; return m; });\n"), encoding="utf-8")
    subprocess.run([str(ROOT / "tools" / "site" / "write-service-worker.sh"), str(site)], check=True,
                   capture_output=True)
    return camera_js.read_bytes()


# What the page says when its engine did not load.
LOAD_FAILURE = "计算程序没能载入。请检查网络后重新打开本页；仍然不行，请在浏览器设置中清除本站数据，再打开本页。"


class SlowFirstVisitTest(unittest.TestCase):
    """The engine's file 6 s late on a 360 x 740 phone: what is typed meanwhile is kept,
    taps on 查询 and 计算双星 say 正在载入… and are answered once it has loaded, and the
    last visit's inputs come back only where nothing was typed."""

    def setUp(self):
        self.server = SiteServer(SITE, slow={"diexiangtong-engine.wasm": 6})
        self.browser = Browser()
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                                                "mobile": True})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def tearDown(self):
        self.browser.quit()
        self.server.stop()

    def tap_now(self, element_id):
        box = self.browser.driver.execute_script(
            "const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'center'});"
            "const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
        point = {"x": box[0], "y": box[1]}
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_typing_and_tapping_while_the_engine_loads(self):
        driver = self.browser.driver
        # A last visit on this phone: Shanghai, a 300 cm dish, answered by the lower 计算.
        driver.get(self.server.origin + "/manifest.webmanifest")
        driver.execute_script("localStorage.setItem('diexiangtong.inputs', arguments[0])", json.dumps({
            "focalMode": "RB_weizhi", "answered": "sxjs", "mount": "fixed",
            "dish": {"type": "prime", "sizes": "rim"},
            "texts": {"ComboBox1": "鑫诺1号 110.5°", "ComboBox2": "中星6B号 115.5°", "bendijingdu": "121.48",
                      "bendiweidu": "31.22", "tianxiankoujing": "300", "tianxianshendu": "40", "tianxianjiaoju": ""}}))
        started = time.monotonic()
        driver.get(self.server.url)
        for field, text in (("bendijingdu", "北京"), ("tianxiankoujing", "150"), ("tianxianshendu", "15")):
            element = self.browser.element(field)
            element.clear()
            element.send_keys(text)
        self.tap_now("lookup")
        self.tap_now("sxjs")
        self.assertLess(time.monotonic() - started, 6, "typed and tapped before the engine arrived")
        self.assertEqual(self.browser.values(["lookup", "sxjs", "bendijingdu", "tianxiankoujing", "tianxianshendu"]),
                         {"lookup": "正在载入…", "sxjs": "正在载入…", "bendijingdu": "北京", "tianxiankoujing": "150",
                          "tianxianshendu": "15"})
        # The page's own words are there before the engine: the place line's prompt.
        self.assertEqual(self.browser.value("address"), ADDRESS_PROMPT)
        self.assertTrue(wait_until(lambda: self.browser.value("shuangjiaojuli") != "", timeout=60))
        self.browser.wait_ready()
        # The typed place looked up, the typed dish kept, the satellites restored, and the
        # lower 计算 of them all: the first worked case.
        self.assertEqual(self.browser.values(INPUT_FIELDS[:6]), {
            "ComboBox1": "鑫诺1号 110.5°", "bendijingdu": "116.46", "bendiweidu": "39.92",
            "ComboBox2": "中星6B号 115.5°", "tianxiankoujing": "150", "tianxianshendu": "15"})
        self.assertEqual([self.browser.value(field) for field in RESULT_FIELDS], WORKED_CASES[0]["texts"])
        self.assertEqual((self.browser.value("lookup"), self.browser.value("sxjs")), ("查询", "计算双星"))
        print(f"\nslow first visit: answered {time.monotonic() - started:.1f} s after opening", file=sys.stderr)


class VersionTest(unittest.TestCase):
    """The service worker keeps only whole, verified versions, and a visit is served
    from the version it started with, lazy files and new Workers too."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="dxt-site-")
        self.site = pathlib.Path(self.folder.name) / "site"
        shutil.copytree(SITE, self.site)
        self.server = SiteServer(self.site)
        self.browser = Browser()

    def tearDown(self):
        self.browser.quit()
        self.server.stop()
        self.folder.cleanup()

    def engine_state(self):
        return self.browser.driver.execute_script("return document.documentElement.dataset.engine")

    def test_a_truncated_engine_is_never_kept(self):
        wasm = self.site / "diexiangtong-engine.wasm"
        whole = wasm.read_bytes()
        # A deploy cut off half way, a minute ago (the repair below has a later time, as
        # the server's "not modified" goes by the second).
        wasm.write_bytes(whole[:len(whole) // 2])
        for copy in ("diexiangtong-engine.wasm.br", "diexiangtong-engine.wasm.gz"):
            (self.site / copy).unlink()  # cut off before its compressed copies were written
        earlier = time.time() - 60
        os.utime(wasm, (earlier, earlier))
        driver = self.browser.driver
        driver.get(self.server.url)
        self.assertTrue(wait_until(lambda: self.engine_state() in ("ready", "failed"), timeout=60))
        self.assertEqual(self.engine_state(), "failed")
        self.assertEqual(self.browser.value("engine-state"), LOAD_FAILURE)
        # Emscripten's own words only in the folded 详情.
        self.assertEqual(driver.execute_script(
            "return document.querySelector('#engine-detail:not([open]) > summary')?.textContent"), "详情")
        self.assertIn("CompileError", self.browser.value("engine-detail"))
        self.assertEqual(install_outcome(self.browser), "redundant")
        self.assertEqual(version_caches(self.browser), [])
        self.assertEqual(cached_sizes(self.browser, "diexiangtong-engine.wasm"), {})

        wasm.write_bytes(whole)  # the server repaired
        driver.refresh()
        self.browser.wait_ready()
        self.assertIn(install_outcome(self.browser), ("activated", "unchanged"))
        self.assertTrue(controlled(self.browser))
        self.assertEqual(list(cached_sizes(self.browser, "diexiangtong-engine.wasm").values()), [len(whole)])
        self.server.stop()
        driver.refresh()
        self.browser.wait_ready()
        self.assertEqual(self.browser.value("engine-state"), "可以计算了。")

    def test_a_mixed_deploy_is_refused_and_the_old_version_kept(self):
        driver = self.browser.driver
        self.browser.open(self.server.url)
        self.assertTrue(controlled(self.browser))
        version_a = version_caches(self.browser)
        self.assertEqual(len(version_a), 1, version_a)
        camera_a = (self.site / "camera.js").read_bytes()
        camera_b = make_version_b(self.site)
        # B's worker and page, with A's camera.js left beside them (a CDN's old copy).
        (self.site / "camera.js").write_bytes(camera_a)
        self.assertEqual(install_outcome(self.browser), "redundant")
        self.assertEqual(version_caches(self.browser), version_a)
        driver.refresh()
        self.browser.wait_ready()
        self.assertFalse(driver.execute_script("return !!document.getElementById('new-version')"))

        # The deploy completed, with the old copy's time: the server says "not modified"
        # to the browser's copy of A's file, which the worker must not take for B's.
        old_time = (self.site / "camera.js").stat().st_mtime
        (self.site / "camera.js").write_bytes(camera_b)
        os.utime(self.site / "camera.js", (old_time, old_time))
        self.assertEqual(install_outcome(self.browser), "activated")
        self.assertEqual(len(version_caches(self.browser)), 2)
        driver.refresh()
        self.browser.wait_ready()
        self.assertTrue(driver.execute_script("return !!document.getElementById('new-version')"))

    def test_a_visit_keeps_its_version_when_a_new_one_arrives(self):
        driver = self.browser.driver
        self.browser.open(self.server.url)
        self.assertTrue(controlled(self.browser))
        version_a = version_caches(self.browser)
        make_version_b(self.site)
        self.assertEqual(install_outcome(self.browser), "activated")
        version_b = sorted(set(version_caches(self.browser)) - set(version_a))
        self.assertEqual(len(version_b), 1, version_caches(self.browser))
        driver.set_script_timeout(60)
        lazy = """const done = arguments[arguments.length - 1];
            import('./camera.js').then(() => done(globalThis.cameraBuild ?? 'A'), (e) => done(String(e)));"""
        # A new Worker of this visit: its script and the engine's module it imports.
        new_worker = """const done = arguments[arguments.length - 1];
            const worker = new Worker('./engine-worker.js', {type: 'module'});
            worker.onmessage = ({data}) => done(data.error ?? data.result);
            worker.postMessage({id: 1, name: 'engineBuild', fields: null});"""
        page_engine = """const done = arguments[arguments.length - 1];
            import('./engine.js').then(({ask}) => ask('engineBuild')).then(done, (e) => done(e.message));"""
        self.assertEqual(driver.execute_async_script(lazy), "A")
        self.assertEqual(driver.execute_async_script(new_worker), "not an engine method: engineBuild")
        self.assertEqual(driver.execute_async_script(page_engine), "not an engine method: engineBuild")
        self.assertFalse(driver.execute_script("return !!document.getElementById('new-version')"))

        # The next visit is at B, and A's cache goes once no visit uses it.
        driver.refresh()
        self.browser.wait_ready()
        self.assertTrue(driver.execute_script("return !!document.getElementById('new-version')"))
        self.assertEqual(driver.execute_async_script(lazy), "B")
        self.assertEqual(driver.execute_async_script(page_engine), "B")
        self.assertTrue(wait_until(lambda: version_caches(self.browser) == version_b, timeout=60),
                        version_caches(self.browser))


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
                      const cache = await caches.open(names.find(n => /^diexiangtong-[0-9a-f]{16}$/.test(n)));
                      done((await cache.keys()).map(r => new URL(r.url).pathname));
                    });""")
                # The brotli and gzip copies are how the server sends a file, not files to keep.
                expected = {"/" + str(p.relative_to(site)) for p in site.rglob("*")
                            if p.is_file() and p.suffix not in (".br", ".gz")}
                # The manifest's icons the page does not link are for an install, which has the network.
                self.assertEqual(set(cached), (expected - {"/sw.js", "/icons/icon-512.png",
                                                           "/icons/icon-maskable-512.png"}) | {"/"})
                server.stop()
                browser.driver.refresh()
                browser.wait_ready()
                case = WORKED_CASES[0]
                enter_case(browser, case["typed"], None)
                browser.click("sxjs")
                self.assertEqual([browser.value(f) for f in RESULT_FIELDS], case["texts"])
                # The gazetteer, read by the engine only when a place is looked up, is there too.
                browser.type("bendijingdu", "巴里坤")
                browser.click("lookup")
                self.assertEqual((browser.value("bendijingdu"), browser.value("bendiweidu")), ("93", "43.6"))

                old_caches = version_caches(browser)
                self.assertEqual(len(old_caches), 1, old_caches)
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
                caches_now = lambda: version_caches(browser)
                # The visit that installs it keeps its own version's cache while it lasts.
                self.assertTrue(wait_until(lambda: len(set(caches_now()) - set(old_caches)) == 1, timeout=120),
                                caches_now())
                new_caches = set(caches_now()) - set(old_caches)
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
                self.assertTrue(wait_until(lambda: set(caches_now()) == new_caches, timeout=60), caches_now())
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
