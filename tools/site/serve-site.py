#!/usr/bin/python3
"""Serves a built site folder on 127.0.0.1 as a static host with precompressed files
would (geolocation and service workers work on localhost without HTTPS): for FILE it
sends FILE.br or FILE.gz, which tools/site/build-site.sh writes beside it, when the
browser's Accept-Encoding takes that encoding and the copy is not older than FILE, else
FILE itself. Every response says
no-cache (the names are not versioned, so the browser asks again and the service worker
sees a new version at once) and Vary: Accept-Encoding.

Usage: serve-site.py FOLDER [PORT]   (port 8080; 0 picks a free one, printed first)
  SERVE_SITE_SLOW="diexiangtong-engine.wasm=6": that file answered 6 s late (a slow first
  visit, for the page's tests).
"""
import email.utils
import functools
import http.server
import os
import sys
import time

SLOW = dict(item.split("=", 1) for item in os.environ.get("SERVE_SITE_SLOW", "").split(",") if "=" in item)

# Best first: brotli is the smaller of the two.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header takes (q > 0); '*' takes every one."""
    taken, refused, star = set(), set(), False
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif q > 0:
            taken.add(name)
        else:
            refused.add(name)
    if star:
        taken |= {coding for coding, _ in ENCODINGS} - refused
    return taken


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
        ".txt": "text/plain; charset=utf-8",
        ".png": "image/png",
    }

    def do_GET(self):
        name = self.path.split("?", 1)[0].rsplit("/", 1)[-1]
        if name in SLOW:
            time.sleep(float(SLOW[name]))
        super().do_GET()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        coding, body = None, path
        for name, suffix in ENCODINGS:
            # A copy older than its file is stale (the file was replaced after the build).
            if name in taken and os.path.isfile(path + suffix) and \
                    os.stat(path + suffix).st_mtime_ns >= os.stat(path).st_mtime_ns:
                coding, body = name, path + suffix
                break
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        try:
            file = open(body, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(file.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.end_headers()
        return file

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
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
