"""A built site served on 127.0.0.1 and Debian's chromium driven by chromium-driver:
what the page tests and the page benchmark share."""

import json
import os
import pathlib
import re
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[2]
SERVER = ROOT / "tools" / "site" / "serve-site.py"
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# axe-core from npm (tests/web/package.json; run-page-tests.sh installs it).
AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
# Headless as root, and nothing that talks to the network on its own.
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu",
                  "--disable-default-apps", "--disable-extensions", "--lang=zh-CN"]

# The page's fields in the window's order, with what each shows.
INPUT_FIELDS = ["ComboBox1", "bendijingdu", "bendiweidu", "ComboBox2", "tianxiankoujing", "tianxianshendu",
                "tianxianjiaoju"]
RESULT_FIELDS = ["fangweijiao", "yangjiao", "jihuajiao", "fangweijiao2", "yangjiao2", "jihuajiao2",
                 "liangxingjiajiao", "shuangjiaojuli", "pianjiaopingyi", "pianjiaochuiyi"]


class SiteServer:
    """serve-site.py on a free port, or on a given one (the same origin again after a
    stop); stop() takes the network away from the page."""

    def __init__(self, folder, port=0, slow=None):
        environment = {**os.environ, "SERVE_SITE_SLOW": ",".join(f"{k}={v}" for k, v in (slow or {}).items())}
        for _ in range(50):
            self.process = subprocess.Popen(["/usr/bin/python3", str(SERVER), str(folder), str(port)],
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                            env=environment)
            self.url = self.process.stdout.readline().strip()
            if self.url.startswith("http://127.0.0.1:"):
                self.origin = self.url.rstrip("/")
                self.port = int(self.origin.rsplit(":", 1)[1])
                # The server's log: every path asked for, the Worker's requests too (which
                # the page's own performance log does not show).
                self.paths = []
                self.log_reader = threading.Thread(target=self._read_log, daemon=True)
                self.log_reader.start()
                return
            self.process.wait()
            self.process.stdout.close()
            time.sleep(0.2)  # the port is still held by the server stopped before
        raise RuntimeError("serve-site.py did not start")

    def _read_log(self):
        for line in self.process.stderr:
            request = re.search(r'"GET (\S+) HTTP', line)
            if request:
                self.paths.append(request.group(1))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdout.close()
        self.log_reader.join(timeout=10)
        self.process.stderr.close()


# The main thread's tasks and what they spend on, and the page's performance marks.
TRACE_CATEGORIES = "devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing"


def startup_trace_events(file, timeout=60):
    """The events of a Browser's trace (trace=(file, seconds)) once Chromium has written it."""
    file = pathlib.Path(file)
    wait_until(lambda: file.exists() and file.read_bytes().rstrip().endswith(b"}"), timeout=timeout, interval=0.5)
    data = json.loads(file.read_text(encoding="utf-8", errors="replace"))
    return data["traceEvents"] if isinstance(data, dict) else data


def main_thread_after(events, mark):
    """The page renderer's main-thread events that end at or after its performance mark
    (the task that made the mark too), in time order."""
    at = next(e for e in events if e.get("name") == mark)
    threads = {(e["pid"], e["tid"]) for e in events
               if e.get("name") == "thread_name" and e["args"]["name"] == "CrRendererMain" and e["pid"] == at["pid"]}
    return sorted((e for e in events if (e["pid"], e["tid"]) in threads and e.get("ph") == "X"
                   and e["ts"] + e.get("dur", 0) >= at["ts"]), key=lambda e: e["ts"])


def spent_in(timeline, task, count=5):
    """What a main-thread task spent its time on: the longest kinds of event inside it,
    [(name, ms)]."""
    spent = {}
    for e in timeline:
        if e is not task and task["ts"] <= e["ts"] <= task["ts"] + task["dur"]:
            spent[e["name"]] = spent.get(e["name"], 0) + e.get("dur", 0)
    return [(name, us / 1000) for name, us in sorted(spent.items(), key=lambda item: -item[1])[:count]]


class Browser:
    def __init__(self, width=1280, height=900, trace=None):
        """trace: (file, seconds): Chromium's own trace of its first seconds, written to
        the file when they are over (startup_trace_events reads it)."""
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        if trace:
            file, seconds = trace
            for flag in (f"--trace-startup={TRACE_CATEGORIES}", f"--trace-startup-file={file}",
                         f"--trace-startup-duration={seconds}", "--trace-startup-format=json"):
                options.add_argument(flag)
        options.add_argument(f"--window-size={width},{height}")
        self.profile = tempfile.TemporaryDirectory(prefix="dxt-page-profile-")
        options.add_argument(f"--user-data-dir={self.profile.name}")
        # Every request the page makes, for the same-origin check.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.requests = []

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.profile.cleanup()

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def collect_requests(self, origin):
        """Every request made by a document of `origin` or by its service worker (the
        browser's own pages, such as the first new tab, are not the page's)."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            params = message["params"]
            if params.get("documentURL", "").startswith(origin + "/") or params.get("initiator", {}).get(
                    "url", "").startswith(origin + "/"):
                self.requests.append(params["request"]["url"])
        return self.requests

    # --- the page ---------------------------------------------------------------------

    def open(self, url, forget=True):
        self.driver.get(url)
        self.wait_ready()
        if forget:
            self.driver.execute_script("localStorage.clear()")
            self.driver.get(url)
            self.wait_ready()

    def wait_ready(self, timeout=60):
        """The page's engine has answered every request and its answers are on screen
        (the page sets "busy" in the handler that sends a request)."""
        # The state read once: a second read could see the next request's "busy".
        state = WebDriverWait(self.driver, timeout).until(
            lambda d: (lambda s: s if s in ("ready", "failed") else None)(
                d.execute_script("return document.documentElement.dataset.engine")))
        if state != "ready":
            raise AssertionError("engine failed: " + self.element("engine-state").text)

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def value(self, element_id):
        return self.driver.execute_script(
            "const e = document.getElementById(arguments[0]);"
            "return e.tagName === 'INPUT' || e.tagName === 'OUTPUT' ? e.value : e.textContent;", element_id)

    def values(self, ids):
        return {element_id: self.value(element_id) for element_id in ids}

    def clear(self, element_id):
        element = self.element(element_id)
        if element.get_attribute("value"):
            element.send_keys(Keys.CONTROL, "a")
            element.send_keys(Keys.BACKSPACE)
        self.wait_ready()

    def type(self, element_id, text):
        """Types as a user does: every character a key event (completion runs); then
        waits until the engine's answers are on screen."""
        self.clear(element_id)
        if text:
            self.element(element_id).send_keys(text)
        self.wait_ready()

    def keys(self, element_id, keys):
        """Keys sent to a field (Enter, Backspace), then the wait for the answers."""
        self.element(element_id).send_keys(keys)
        self.wait_ready()

    def pick(self, element_id, row):
        """Chooses a row from the selector's list, as the datalist does."""
        self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); e.focus(); e.value = arguments[1];"
            "e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertReplacementText'}));",
            element_id, row)
        self.wait_ready()

    def click(self, element_id):
        element = self.element(element_id)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        element.click()
        self.wait_ready()

    def choose(self, element_id, typed, row):
        """Types into a satellite field and taps the choice `row` in its list."""
        self.type(element_id, typed)
        options = self.options(element_id) + self.selectors(element_id)
        if row not in options:
            raise AssertionError(f"{row!r} not among the choices {options!r} for {typed!r}")
        option = self.driver.execute_script(
            "return [...document.getElementById(arguments[0] + '-list').children]"
            ".find((o) => o.dataset.selector === arguments[1] || o.textContent === arguments[1])", element_id, row)
        option.click()
        self.wait_ready()

    def options(self, element_id):
        """The choices the field's list shows ([] when it is closed)."""
        return self.driver.execute_script(
            "const list = document.getElementById(arguments[0] + '-list');"
            "return list.hidden ? [] : [...list.children].map((o) => o.textContent)", element_id)

    def selectors(self, element_id):
        """The selector text each shown choice gives when taken."""
        return self.driver.execute_script(
            "const list = document.getElementById(arguments[0] + '-list');"
            "return list.hidden ? [] : [...list.children].map((o) => o.dataset.selector)", element_id)

    def click_css(self, selector):
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        element.click()
        self.wait_ready()

    def touch(self, element_id):
        """A finger's touch and lift where the element is on screen (touch emulation on),
        scrolled to only when it is off the screen; nothing waited for."""
        box = self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); let r = e.getBoundingClientRect();"
            "if (r.top < 0 || r.bottom > innerHeight) { e.scrollIntoView({block: 'center'}); r = e.getBoundingClientRect(); }"
            "return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
        point = {"x": box[0], "y": box[1]}
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, element_id):
        """A finger's tap (as touch), then the wait for the engine's answers."""
        self.touch(element_id)
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script("return document.documentElement.dataset.engine") == "busy"
            or self.value("fangweijiao"))
        self.wait_ready()

    def axe(self):
        """axe-core's violations on the page as it stands: [(rule, impact, targets)]."""
        if not self.driver.execute_script("return !!window.axe"):
            self.driver.execute_script(AXE.read_text(encoding="utf-8"))
        result = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {resultTypes: ['violations']}).then(
              (r) => done(r.violations.map((v) => [v.id, v.impact, v.nodes.map((n) => n.target.join(' '))])),
              (e) => done(String(e)));""")
        return result

    def no_dialog(self):
        """No message box is open (the page says what is wrong beside the field)."""
        return not self.driver.execute_script("return !!document.querySelector('dialog[open]')")

    def screenshot(self, path, full_page=True):
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": full_page})
        import base64
        pathlib.Path(path).write_bytes(base64.b64decode(shot["data"]))


def run_cli(cli, arguments):
    """The native command line: (exit status, labelled lines as a dict, standard error)."""
    result = subprocess.run([cli, *arguments], capture_output=True, text=True,
                            env={**os.environ, "LC_ALL": "C.UTF-8"}, timeout=60)
    lines = {}
    for line in result.stdout.splitlines():
        parts = line.split(None, 1)
        if len(parts) == 2 and parts[0] not in lines:
            lines[parts[0]] = parts[1].strip()
    return result.returncode, lines, result.stderr.strip()


# The command line's labels of the window's result fields, in the window's order.
CLI_LABELS = {
    "主星方位角": "fangweijiao", "主星仰角": "yangjiao", "主星极化角": "jihuajiao",
    "偏星方位角": "fangweijiao2", "偏星仰角": "yangjiao2", "偏星极化角": "jihuajiao2",
    "两星夹角": "liangxingjiajiao", "双焦距离": "shuangjiaojuli", "偏焦平移": "pianjiaopingyi",
    "偏焦垂移": "pianjiaochuiyi", "天线焦距": "tianxianjiaoju",
}


def wait_until(predicate, timeout=60, interval=0.1):
    """The predicate's first true value; generous, for a loaded machine: a passing wait ends early."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()
