#!/usr/bin/python3
"""Redraws docs/page-phone.png (360 x 740 CSS px at 2x: the screen right after the tap on
the lower 计算, the installer's card) and docs/page-desktop.png (1280 x 900) from the real
page in Debian's headless chromium: 北京 looked up, 鑫诺1号 and 中星6B号 picked from their
lists (中星6B号 is listed as 中星6E), a 150 cm dish 15 cm deep, the lower 计算. Then the same with an offset dish measured
at its rim (W 60, H 66.2, d 4.97 cm): docs/page-phone-offset.png (the card) and
docs/page-phone-offset-picture.png (its picture, opened, the dish seen from behind).

Usage: tools/site/make-page-screenshots.py SITE-FOLDER   (tools/site/build-site.sh makes it)
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from page_session import Browser, SiteServer  # noqa: E402


def first_worked_case(browser, url):
    browser.open(url)
    browser.type("bendijingdu", "北京")
    browser.click("lookup")
    browser.choose("ComboBox1", "鑫诺1", "鑫诺1号 110.5°")
    browser.choose("ComboBox2", "中星6B", "中星6E 115.5°")
    browser.type("tianxiankoujing", "150")
    browser.type("tianxianshendu", "15")
    browser.click("sxjs")
    if browser.value("pianjiaochuiyi") != "-0.66cm":
        raise SystemExit("the page did not give the first worked case's texts")
    browser.driver.execute_script("document.activeElement.blur()")


def offset_dish(browser):
    browser.click("dish-offset")
    browser.click("offset-rim")
    for key, text in (("width", "60"), ("height", "66.2"), ("depth", "4.97")):
        browser.type(f"dish-{key}", text)
    browser.driver.execute_script("window.scrollTo(0, 0)")
    browser.click("sxjs")
    if not browser.value("card-face-tilt"):
        raise SystemExit("the page gave no face tilt for the offset dish")
    browser.driver.execute_script("document.activeElement.blur()")


def main():
    server = SiteServer(pathlib.Path(sys.argv[1]).resolve())
    try:
        phone = Browser()
        try:
            phone.cdp("Emulation.setDeviceMetricsOverride",
                      {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
            first_worked_case(phone, server.url)
            # As the tap left it: the installer's card in view.
            phone.screenshot(ROOT / "docs" / "page-phone.png", full_page=False)
            offset_dish(phone)
            phone.screenshot(ROOT / "docs" / "page-phone-offset.png", full_page=False)
            # A phone folds the picture: opened by its summary.
            phone.driver.execute_script("document.getElementById('picture-more').open = true")
            phone.driver.execute_script("document.querySelector('#picture svg').scrollIntoView({block: 'end'})")
            phone.screenshot(ROOT / "docs" / "page-phone-offset-picture.png", full_page=False)
        finally:
            phone.quit()
        desktop = Browser(width=1280, height=900)
        try:
            desktop.cdp("Emulation.setDeviceMetricsOverride",
                        {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False})
            first_worked_case(desktop, server.url)
            desktop.screenshot(ROOT / "docs" / "page-desktop.png", full_page=False)
        finally:
            desktop.quit()
    finally:
        server.stop()


if __name__ == "__main__":
    main()
