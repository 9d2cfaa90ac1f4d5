#!/usr/bin/python3
"""Serves a built site folder on 127.0.0.1 (a plain static server: geolocation and
service workers work on localhost without HTTPS). Every response says no-cache, so
the browser asks again and the service worker sees a new version at once.

Usage: serve-site.py FOLDER [PORT]   (port 8080; 0 picks a free one, printed first)
  SERVE_SITE_SLOW="diexiangtong-engine.wasm=6": that file answered 6 s late (a slow first
  visit, for the page's tests).
"""
import functools
import http.server
import os
import sys
import time

SLOW = dict(item.split("=", 1) for item in os.environ.get("SERVE_SITE_SLOW", "").split(",") if "=" in item)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".mjs": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".png": "image/png",
    }

    def do_GET(self):
        name = self.path.split("?", 1)[0].rsplit("/", 1)[-1]
        if name in SLOW:
            time.sleep(float(SLOW[name]))
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
