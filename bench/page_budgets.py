#!/usr/bin/python3
"""The page's budgets, in Debian's headless chromium on this machine (a benchmark, not
a test; figures go to BENCHMARKS.md):

1. Size: every file the page loads (the whole site, which the service worker caches on
   the first visit), raw and gzip -9.
2. Navigation to the first answer: a fresh profile (no cache, no service worker) opens
   the page; a script installed before the page's own fills the first worked case as
   soon as the engine is ready and presses the lower 计算; the time is performance.now()
   when the answer is on the page. The same, in the same run, with the engine replaced
   by an empty WebAssembly module and a stand-in that answers at once: the page's own
   cost. Runs alternate; the ratio is of the medians.
3. One lower 计算 in the page, median: the page's own measure from the tap's handler
   until every field is written back (performance.measure 'sxjs'; the engine runs in its
   Worker, the picture and the 太阳 section follow).
4. A tap on the lower 计算 at 360 x 740 (a phone with touch; the first worked case
   typed beforehand): the time from the click to the first frame with the answers, and
   the longest main-thread task in the 3 s after it (PerformanceObserver 'longtask',
   which reports only tasks over 50 ms); best of 3 fresh page loads.
5. Lighthouse 12 (bench/lighthouse, `npm ci` there), its default mobile run: the
   performance and accessibility scores, best of 3.

Usage: bench/page_budgets.py SITE-FOLDER [RUNS]   (tools/site/build-site.sh makes it)
       bench/page_budgets.py SITE-FOLDER --tap-only   (4 and 5 alone)
"""

import asyncio
import gzip
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
from page_session import (CHROMIUM, Browser, SiteServer, main_thread_after, spent_in, startup_trace_events,  # noqa: E402
                          wait_until)

LIGHTHOUSE = pathlib.Path(__file__).resolve().parent / "lighthouse" / "node_modules" / ".bin" / "lighthouse"

# In the page: the first worked case typed in the way the page's own input events do.
TYPE_FIRST_WORKED_CASE = r"""  const set = (id, text) => {
    const e = document.getElementById(id);
    e.value = text;
    e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertReplacementText'}));
  };
  set('ComboBox1', '鑫诺1号 110.5°'); set('ComboBox2', '中星6B号 115.5°');
  set('bendijingdu', '116.46'); set('bendiweidu', '39.92');
  set('tianxiankoujing', '150'); set('tianxianshendu', '15');"""

# Runs in the page before its own scripts: the first worked case, typed into the engine
# the way the page does on input, then the lower 计算 button's own click.
FIRST_ANSWER = r"""
new MutationObserver((changes, observer) => {
  if (document.documentElement.dataset.engine !== 'ready') return;
  observer.disconnect();
""" + TYPE_FIRST_WORKED_CASE + r"""
  document.getElementById('sxjs').click();
  new MutationObserver((changes, watcher) => {
    if (!document.getElementById('pianjiaochuiyi').value) return;
    watcher.disconnect();
    window.firstAnswerMs = performance.now();
  }).observe(document.getElementById('pianjiaochuiyi'), {childList: true, characterData: true, subtree: true});
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-engine']});
"""

# Installed before the tap: the click's time, the first frame with the answers (a
# callback after the frame that follows the change), and every long task.
TAP_PROBE = r"""
window.tap = {longTasks: []};
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) window.tap.longTasks.push([entry.startTime, entry.duration]);
}).observe({type: 'longtask'});
document.addEventListener('click', (event) => {
  if (event.target.id === 'sxjs') window.tap.click = performance.now();
}, {capture: true});
new MutationObserver((changes, watcher) => {
  if (!document.getElementById('pianjiaochuiyi').value) return;
  watcher.disconnect();
  requestAnimationFrame(() => setTimeout(() => { window.tap.shown = performance.now(); }, 0));
}).observe(document.getElementById('pianjiaochuiyi'), {childList: true, characterData: true, subtree: true});
"""

# The stand-in engine: an empty module instantiated the way the real one is, and an
# Engine that answers at once with fixed texts.
EMPTY_ENGINE = r"""
const FIELDS = ['ComboBox1', 'zhuxingjingdu', 'bendijingdu', 'bendiweidu', 'address', 'fangweijiao', 'yangjiao',
  'jihuajiao', 'ComboBox2', 'pianxingjingdu', 'fangweijiao2', 'yangjiao2', 'jihuajiao2', 'tianxiankoujing',
  'tianxianshendu', 'tianxianjiaoju', 'RB_weizhi', 'RB_yizhi', 'liangxingjiajiao', 'shuangjiaojuli',
  'pianjiaopingyi', 'pianjiaochuiyi', 'ListBox1', 'dxjs', 'sxjs'];
class Engine {
  constructor() { this.texts = {}; }
  text(name) { return this.texts[name] ?? ''; }
  setText(name, text) { this.texts[name] = text; return true; }
  fieldsJson() {
    return JSON.stringify(FIELDS.map((name) => ({name, text: this.text(name), colour: 'Window', enabled: true})));
  }
  chooseFocalMode() { return true; }
  focalMode() { return 'RB_weizhi'; }
  pressEnter() { return true; }
  selectorChanged() { return true; }
  upperCalculate() { return true; }
  static positionJson() { return '{}'; }
  static headingFromAlpha(alpha) { return alpha; }
  static compassTurnJson() { return '{}'; }
  lowerCalculate() {
    for (const name of FIELDS.slice(5, 8).concat(FIELDS.slice(10, 13), FIELDS.slice(18, 22))) this.texts[name] = '1.00';
    return true;
  }
  takeMessages() { return '[]'; }
  guideJson() { return 'null'; }
  diagramSvg() { return ''; }
  sunSectionJson() { return 'null'; }
  delete() {}
}
export default async function createEngineModule(options) {
  const response = await fetch(options.locateFile('diexiangtong-engine.wasm'));
  await WebAssembly.instantiate(await response.arrayBuffer(), {});
  return {Engine, satelliteRows: () => [], completeSatellite: () => -1, fieldNames: () => FIELDS};
}
"""
EMPTY_WASM = bytes([0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00])


def sizes(site):
    rows = []
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        data = path.read_bytes()
        rows.append((str(path.relative_to(site)), len(data), len(gzip.compress(data, 9, mtime=0))))
    return rows


def first_answer_ms(url):
    browser = Browser(width=360, height=640)
    try:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_ANSWER})
        browser.driver.get(url)
        value = wait_until(lambda: browser.driver.execute_script("return window.firstAnswerMs"), timeout=60)
        if not value:
            raise RuntimeError("no answer on " + url)
        return value
    finally:
        browser.quit()


# The first worked case's 偏焦垂移: the lower 计算 has answered it.
FIRST_CASE_VERTICAL_SHIFT = "-0.66cm"


def type_first_worked_case(browser):
    for field, text in (("ComboBox1", "鑫诺1号 110.5°"), ("ComboBox2", "中星6B号 115.5°"), ("bendijingdu", "116.46"),
                        ("bendiweidu", "39.92"), ("tianxiankoujing", "150"), ("tianxianshendu", "15")):
        browser.pick(field, text)


def first_case_restored(browser, url):
    """A touch phone's page with the first worked case typed and the page opened again:
    the inputs restored and no answer yet, so that a tap is the first 计算."""
    as_touch_phone(browser)
    browser.open(url)
    type_first_worked_case(browser)
    browser.driver.refresh()
    browser.wait_ready()


def check_first_case_answered(browser):
    if browser.value("pianjiaochuiyi") != FIRST_CASE_VERTICAL_SHIFT:
        raise RuntimeError("the tap did not give the first worked case's texts")


def lower_calculation_ms(url, count=50):
    browser = Browser()
    try:
        browser.open(url)
        type_first_worked_case(browser)
        browser.driver.execute_script("performance.clearMeasures()")
        for _ in range(count):
            browser.click("sxjs")
        if browser.value("pianjiaochuiyi") != FIRST_CASE_VERTICAL_SHIFT:
            return None
        return browser.driver.execute_script("return performance.getEntriesByName('sxjs').map(e => e.duration)")
    finally:
        browser.quit()


def as_touch_phone(browser):
    """The page as a 360x740 phone with a touch screen shows it."""
    browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                                       "mobile": True})
    browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def tap_once(url):
    """(ms from the click to the first frame with the answers, longest task in the 3 s
    after the click in ms or 0 for none over 50 ms)"""
    browser = Browser(width=360, height=740)
    try:
        first_case_restored(browser, url)
        if browser.value("pianjiaochuiyi"):
            raise RuntimeError("answers before the tap")
        browser.driver.execute_script(TAP_PROBE)
        browser.driver.execute_script(
            "document.getElementById('sxjs').scrollIntoView({block: 'center'})")
        browser.touch("sxjs")
        if not wait_until(lambda: browser.driver.execute_script("return window.tap.shown"), timeout=30):
            raise RuntimeError("no answer after the tap")
        tap = browser.driver.execute_script("return window.tap")
        # The following 3 s, from the click.
        remaining = tap["click"] + 3000 - browser.driver.execute_script("return performance.now()")
        if remaining > 0:
            time.sleep(remaining / 1000 + 0.2)
        tap = browser.driver.execute_script("return window.tap")
        check_first_case_answered(browser)
        tasks = [duration for start, duration in tap["longTasks"] if tap["click"] - 1 <= start <= tap["click"] + 3000]
        return tap["shown"] - tap["click"], max(tasks, default=0.0)
    finally:
        browser.quit()


def lighthouse_scores(url):
    """Lighthouse's default (mobile) run: (performance, accessibility) in points."""
    with tempfile.TemporaryDirectory(prefix="dxt-lighthouse-") as folder:
        report = pathlib.Path(folder) / "report.json"
        flags = "--headless=new --no-sandbox --disable-gpu --no-first-run --disable-extensions"
        subprocess.run([str(LIGHTHOUSE), url, "--quiet", "--only-categories=performance,accessibility",
                        "--output=json", f"--output-path={report}", f"--chrome-flags={flags}"],
                       check=True, env={**os.environ, "CHROME_PATH": CHROMIUM}, timeout=300,
                       stdout=subprocess.DEVNULL)
        categories = json.loads(report.read_text(encoding="utf-8"))["categories"]
        return round(categories["performance"]["score"] * 100), round(categories["accessibility"]["score"] * 100)


def tap_and_lighthouse(site, tries=3):
    server = SiteServer(site)
    try:
        taps = [tap_once(server.url) for _ in range(tries)]
        print("tap on the lower 计算 at 360x740: answers on screen, ms " +
              str([round(shown, 1) for shown, _ in taps]) + "; longest task in the 3 s after, ms " +
              str([round(task, 1) for _, task in taps]) + " (0: none over 50 ms)")
        print(f"  best: answers {min(s for s, _ in taps):.1f} ms (goal <= 100),"
              f" longest task {min(t for _, t in taps):.1f} ms (goal <= 50)")
        if LIGHTHOUSE.exists():
            scores = [lighthouse_scores(server.url) for _ in range(tries)]
            print(f"Lighthouse mobile (performance, accessibility): {scores};"
                  f" best {max(s[0] for s in scores)} (goal >= 90), {max(s[1] for s in scores)}")
        else:
            print("Lighthouse: run `npm ci` in bench/lighthouse first")
    finally:
        server.stop()



# --- the first visit over a shaped link ---------------------------------------------------

LATENCY_S = 0.150            # added to every request
DOWNLINK_BYTES_PER_S = 1.6e6 / 8   # shared by every connection
CPU_SLOWDOWN = 4


class ShapedLink:
    """A proxy in front of the server, as a slow phone network: each request waits 150 ms
    before it goes on, and every response shares one 1.6 Mbit/s downlink. It logs, per
    request, the path, when it was asked and when its last byte left, and every chunk sent
    (time.time(), bytes) for the bytes sent before a moment."""

    def __init__(self, upstream_port):
        self.upstream_port = upstream_port
        self.requests = []    # [path, asked, last byte, bytes]
        self.chunks = []      # (time, bytes)
        self.link_free = 0.0
        self.loop = asyncio.new_event_loop()
        ready = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(ready,), daemon=True)
        self.thread.start()
        ready.wait()
        self.url = f"http://127.0.0.1:{self.port}/"

    def _run(self, ready):
        asyncio.set_event_loop(self.loop)
        self.server = self.loop.run_until_complete(asyncio.start_server(self._connection, "127.0.0.1", 0))
        self.port = self.server.sockets[0].getsockname()[1]
        ready.set()
        self.loop.run_forever()

    def stop(self):
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(5)

    async def _connection(self, client_reader, client_writer):
        try:
            upstream_reader, upstream_writer = await asyncio.open_connection("127.0.0.1", self.upstream_port)
        except OSError:
            client_writer.close()
            return
        current = []  # this connection's requests, in order (HTTP/1.1 answers in order)

        async def up():
            while data := await client_reader.read(65536):
                for match in re.finditer(rb"(?:GET|HEAD|POST) (\S+) HTTP", data):
                    entry = [match.group(1).decode(), time.time(), None, 0]
                    self.requests.append(entry)
                    current.append(entry)
                await asyncio.sleep(LATENCY_S)
                upstream_writer.write(data)
                await upstream_writer.drain()
            upstream_writer.close()

        async def down():
            while data := await upstream_reader.read(4096):
                now = time.monotonic()
                self.link_free = max(self.link_free, now) + len(data) / DOWNLINK_BYTES_PER_S
                await asyncio.sleep(self.link_free - now)
                client_writer.write(data)
                await client_writer.drain()
                sent = time.time()
                self.chunks.append((sent, len(data)))
                if current:
                    # Responses carry Content-Length: the last one asked gets the bytes.
                    current[-1][2] = sent
                    current[-1][3] += len(data)
            client_writer.close()

        try:
            await asyncio.gather(up(), down())
        except (ConnectionError, OSError):
            pass
        finally:
            upstream_writer.close()
            client_writer.close()

    def bytes_until(self, moment):
        return sum(size for sent, size in list(self.chunks) if sent <= moment)


# Runs before the page's own scripts: the moments (epoch ms) of the first paint, of
# data-engine="ready", of the tap on the lower 计算 (the first worked case typed in at
# ready) and of the card's turn filled in.
SLOW_VISIT = r"""
window.visit = {};
const epoch = () => performance.timeOrigin + performance.now();
new PerformanceObserver((list) => {
  for (const entry of list.getEntries())
    if (entry.name === 'first-paint') window.visit.firstPaint = performance.timeOrigin + entry.startTime;
}).observe({type: 'paint', buffered: true});
new MutationObserver((changes, observer) => {
  if (document.documentElement.dataset.engine !== 'ready') return;
  observer.disconnect();
  window.visit.ready = epoch();
""" + TYPE_FIRST_WORKED_CASE + r"""
  const turn = document.getElementById('card-turn-main');
  new MutationObserver((changes, watcher) => {
    if (!turn.textContent) return;
    watcher.disconnect();
    window.visit.answer = epoch();
  }).observe(turn, {childList: true, characterData: true, subtree: true});
  setTimeout(() => {
    window.visit.tap = epoch();
    performance.mark('dxt-tap');
    document.getElementById('sxjs').click();
  }, 0);
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-engine']});
"""


# Chromium's trace of the whole visit (bench/tap_trace.py's way): the load, the answer
# and the 3.5 s after it, with time to start.
VISIT_TRACE_SECONDS = 20


def slow_first_visit_once(site_url, link, trace):
    browser = Browser(width=360, height=740, trace=(trace, VISIT_TRACE_SECONDS))
    try:
        browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                                           "mobile": True})
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": SLOW_VISIT})
        link.requests.clear()
        link.chunks.clear()
        browser.driver.get(link.url)
        if not wait_until(lambda: browser.driver.execute_script("return window.visit.answer"), timeout=120):
            raise RuntimeError("no answer on the first visit")
        time.sleep(3.5)  # the service worker's precache and the tasks after the tap
        bytes_all = link.bytes_until(time.time())
        visit = browser.driver.execute_script(
            "return Object.assign({now: performance.timeOrigin + performance.now()}, window.visit)")
        if browser.value("pianjiaochuiyi") != FIRST_CASE_VERTICAL_SHIFT:
            raise RuntimeError("the first visit did not give the first worked case's texts")
        # Main-thread tasks from the tap's own mark on (its task too), from Chromium's trace.
        events = startup_trace_events(trace)
        marks = [e for e in events if e.get("name") == "dxt-tap"]
        timeline = main_thread_after(events, "dxt-tap") if marks else []
        tasks = [((e["ts"] - marks[0]["ts"]) / 1000, e.get("dur", 0) / 1000, e)
                 for e in timeline if e["name"] == "RunTask"]
        wasm = [r for r in link.requests if r[0].endswith(".wasm")]
        return {
            "ready": visit["ready"] - visit["firstPaint"],
            "answer_after_paint": visit["answer"] - visit["firstPaint"],
            "answer_after_tap": visit["answer"] - visit["tap"],
            "wasm_ms": (wasm[0][2] - wasm[0][1]) * 1000 if wasm and wasm[0][2] else None,
            "bytes_ready": link.bytes_until(visit["ready"] / 1000),
            "bytes_all": bytes_all,
            # None: the trace gave no task after the tap (not a pass).
            "longest_task": max((d for _, d, _ in tasks), default=None),
            "tasks_over_50": [(round(s), round(d, 1), [(name, round(ms, 1)) for name, ms in spent_in(timeline, e, 3)])
                              for s, d, e in tasks if d > 50],
            "tasks": len(tasks),
            "traced": bool(marks),
            "requests": [(p, round((b or a) - a, 3), n) for p, a, b, n in link.requests],
        }
    finally:
        browser.quit()


def slow_first_visit(site, tries=int(os.environ.get("DXT_TRIES", "3"))):
    server = SiteServer(site)
    link = ShapedLink(server.port)
    try:
        with tempfile.TemporaryDirectory(prefix="dxt-visit-trace-") as folder:
            runs = [slow_first_visit_once(server.url, link, pathlib.Path(folder) / f"trace-{run}.json")
                    for run in range(tries)]
    finally:
        link.stop()
        server.stop()
    print(f"first visit at 360x740, {LATENCY_S * 1000:.0f} ms a request, {DOWNLINK_BYTES_PER_S * 8 / 1e6:.1f} Mbit/s"
          f" down, {CPU_SLOWDOWN}x CPU (best of {tries}):")
    for key, label, goal in (("ready", "first paint to data-engine=ready, ms", "<= 2500"),
                             ("answer_after_paint", "first paint to the first answer, ms", ""),
                             ("answer_after_tap", "tap to the first answer, ms", "<= 100"),
                             ("wasm_ms", ".wasm transfer (asked to last byte), ms", ""),
                             ("longest_task", "longest main-thread task after the tap, ms", "<= 50"),
                             ("bytes_ready", "bytes sent before ready", "<= 300000"),
                             ("bytes_all", "bytes sent in the whole visit", "<= 380000")):
        values = [r[key] for r in runs if r[key] is not None]
        if not values:
            print(f"  {label:46} not measured (no such events)")
            continue
        shown = [round(v) for v in values]
        print(f"  {label:46} {str(shown):34} best {min(values):.0f}" + (f"  (goal {goal})" if goal else ""))
    print("  main-thread tasks in the trace after the tap: " + str([r["tasks"] for r in runs]))
    print("  tasks over 50 ms after the tap (ms after the tap, duration, spent on): " +
          "; ".join(str(r["tasks_over_50"]) for r in runs) + ("" if all(r["traced"] for r in runs)
                                                               else "  (a trace without the tap's mark)"))
    print("  requests of the last run (path, s from asked to last byte, bytes): " + str(runs[-1]["requests"]))


def main():
    site = pathlib.Path(sys.argv[1]).resolve()
    if sys.argv[2:] == ["--tap-only"]:
        tap_and_lighthouse(site)
        return
    if sys.argv[2:] == ["--slow-link"]:
        slow_first_visit(site)
        return
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7

    rows = sizes(site)
    print("file                              raw bytes   gzip -9")
    for name, raw, packed in rows:
        print(f"{name:32} {raw:10} {packed:9}")
    total_raw, total_gzip = sum(r[1] for r in rows), sum(r[2] for r in rows)
    print(f"{'total':32} {total_raw:10} {total_gzip:9}  ({total_gzip / 1024:.1f} KiB gzip; budget 500 KB)")

    with tempfile.TemporaryDirectory(prefix="dxt-empty-site-") as folder:
        empty = pathlib.Path(folder) / "site"
        shutil.copytree(site, empty)
        (empty / "diexiangtong-engine.mjs").write_text(EMPTY_ENGINE, encoding="utf-8")
        (empty / "diexiangtong-engine.wasm").write_bytes(EMPTY_WASM)
        real_server, empty_server = SiteServer(site), SiteServer(empty)
        try:
            real, baseline = [], []
            for _ in range(runs):
                real.append(first_answer_ms(real_server.url))
                baseline.append(first_answer_ms(empty_server.url))
            calculations = lower_calculation_ms(real_server.url)
        finally:
            real_server.stop()
            empty_server.stop()
    print(f"navigation to first answer, ms: real {sorted(round(x) for x in real)}")
    print(f"                                empty module {sorted(round(x) for x in baseline)}")
    print(f"  medians {statistics.median(real):.0f} ms / {statistics.median(baseline):.0f} ms"
          f" = {statistics.median(real) / statistics.median(baseline):.2f}x")
    if calculations is None:
        raise SystemExit("the lower 计算 did not give the first worked case's texts")
    print(f"lower 计算 in the page ({len(calculations)} runs): median {statistics.median(calculations):.2f} ms,"
          f" quartiles {statistics.quantiles(calculations, n=4)[0]:.2f} / {statistics.quantiles(calculations, n=4)[2]:.2f} ms")
    tap_and_lighthouse(site)


if __name__ == "__main__":
    main()
