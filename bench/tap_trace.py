#!/usr/bin/python3
"""The main thread after a tap on the lower 计算, from a Chromium trace (a benchmark, not a
test; figures go to BENCHMARKS.md): 360 x 740 with touch, 4x CPU throttling, the first
worked case typed, then a fresh load and one tap. Chromium records devtools.timeline from
its start (--trace-startup) and writes the trace when its time is up; every main-thread
task of the page's renderer after the tap over 20 ms is printed, the two longest with
what they spent on (layout, style, paint, the Worker's messages).

Usage: bench/tap_trace.py SITE-FOLDER [RUNS]   (tools/site/build-site.sh makes it)
"""

import pathlib
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
from page_session import Browser, SiteServer, main_thread_after, spent_in, startup_trace_events, wait_until  # noqa: E402
from page_budgets import TAP_PROBE, check_first_case_answered, first_case_restored  # noqa: E402

TRACE_SECONDS = 25  # the load, the typing, the reload and 3 s after the tap


def traced_tap(url, trace):
    """(ms from the click to the first frame with the answers, the trace's events after the tap)"""
    browser = Browser(width=360, height=740, trace=(trace, TRACE_SECONDS))
    try:
        first_case_restored(browser, url)
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        browser.driver.execute_script(TAP_PROBE)
        browser.driver.execute_script("document.getElementById('sxjs').scrollIntoView({block: 'center'})")
        time.sleep(0.5)
        browser.driver.execute_script("performance.mark('before-tap')")
        browser.touch("sxjs")
        if not wait_until(lambda: browser.driver.execute_script("return window.tap.shown"), timeout=30):
            raise RuntimeError("no answer after the tap")
        time.sleep(3)
        tap = browser.driver.execute_script("return window.tap")
        check_first_case_answered(browser)
        events = startup_trace_events(trace)  # written while Chromium runs, once its time is up
    finally:
        browser.quit()
    return tap["shown"] - tap["click"], events


def main():
    site = pathlib.Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    server = SiteServer(site)
    try:
        with tempfile.TemporaryDirectory(prefix="dxt-trace-") as folder:
            for run in range(runs):
                shown, events = traced_tap(server.url, pathlib.Path(folder) / f"trace-{run}.json")
                timeline = main_thread_after(events, "before-tap")
                tasks = sorted((e for e in timeline if e["name"] == "RunTask"), key=lambda e: -e["dur"])
                print(f"answers {shown:.1f} ms after the click; main-thread tasks over 20 ms: "
                      f"{[round(t['dur'] / 1000, 1) for t in tasks if t['dur'] > 20000]}")
                for task in tasks[:2]:
                    print(f"  {task['dur'] / 1000:.1f} ms: " +
                          ", ".join(f"{name} {ms:.1f}" for name, ms in spent_in(timeline, task)))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
