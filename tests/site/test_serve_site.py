#!/usr/bin/python3
"""The site as served: tools/site/compress-site.sh writes the brotli and gzip copies of a
small site, and tools/site/serve-site.py answers each request with the copy the
Accept-Encoding takes (Content-Encoding, Vary, no-cache), whose bytes decompress to the
file itself, or with the file itself."""
import gzip
import hashlib
import http.client
import pathlib
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = "const answer = '北京时间 12:30，竖直杆的影子背向卫星';\n" * 200


def unbrotli(data):
    return subprocess.run(["brotli", "--decompress", "--stdout"], input=data, capture_output=True,
                          check=True).stdout


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="dxt-serve-site-"))
        (cls.folder / "icons").mkdir()
        (cls.folder / "index.html").write_text("<!doctype html><title>碟向通</title>\n" * 50, encoding="utf-8")
        (cls.folder / "app.js").write_text(SCRIPT, encoding="utf-8")
        (cls.folder / "engine.wasm").write_bytes(b"\0asm\1\0\0\0" + bytes(4000))
        # Random bytes do not compress: no copies, the file itself for every request.
        (cls.folder / "icons" / "icon.png").write_bytes(b"".join(hashlib.sha256(bytes([i])).digest() for i in range(20)))
        subprocess.run([str(ROOT / "tools/site/compress-site.sh"), str(cls.folder)], check=True)
        cls.server = subprocess.Popen(["/usr/bin/python3", str(ROOT / "tools/site/serve-site.py"), str(cls.folder), "0"],
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        cls.port = int(cls.server.stdout.readline().strip().rstrip("/").rsplit(":", 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        shutil.rmtree(cls.folder)

    def get(self, path, accept=None, method="GET", headers=()):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            sent = dict(headers)
            if accept is not None:
                sent["Accept-Encoding"] = accept
            connection.request(method, path, headers=sent)
            response = connection.getresponse()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
        finally:
            connection.close()

    def test_copies_beside_each_file(self):
        names = sorted(str(p.relative_to(self.folder)) for p in self.folder.rglob("*") if p.is_file())
        self.assertEqual(names, ["app.js", "app.js.br", "app.js.gz", "engine.wasm", "engine.wasm.br",
                                 "engine.wasm.gz", "icons/icon.png", "index.html", "index.html.br", "index.html.gz"])

    def test_encoding_by_accept_encoding(self):
        cases = [
            # (path, Accept-Encoding, coding sent, type)
            ("/app.js", "gzip, deflate, br", "br", "text/javascript; charset=utf-8"),
            ("/app.js", "gzip", "gzip", "text/javascript; charset=utf-8"),
            ("/app.js", "br;q=0, gzip;q=0.5", "gzip", "text/javascript; charset=utf-8"),
            ("/app.js", "*", "br", "text/javascript; charset=utf-8"),
            ("/app.js", "*, br;q=0", "gzip", "text/javascript; charset=utf-8"),
            ("/app.js", "identity", None, "text/javascript; charset=utf-8"),
            ("/app.js", "gzip;q=0, br;q=0", None, "text/javascript; charset=utf-8"),
            ("/app.js", None, None, "text/javascript; charset=utf-8"),
            ("/engine.wasm", "br", "br", "application/wasm"),
            ("/", "br, gzip", "br", "text/html; charset=utf-8"),
            ("/index.html?v=1", "gzip", "gzip", "text/html; charset=utf-8"),
            ("/icons/icon.png", "br, gzip", None, "image/png"),
        ]
        for path, accept, coding, kind in cases:
            with self.subTest(path=path, accept=accept):
                status, headers, body = self.get(path, accept)
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-encoding"), coding)
                self.assertEqual(headers["content-type"], kind)
                self.assertEqual(headers["vary"], "Accept-Encoding")
                self.assertEqual(headers["cache-control"], "no-cache")
                self.assertEqual(int(headers["content-length"]), len(body))
                name = path.split("?")[0].lstrip("/") or "index.html"
                original = (self.folder / name).read_bytes()
                plain = {"br": unbrotli, "gzip": gzip.decompress, None: bytes}[coding](body)
                self.assertEqual(plain, original)
                if coding:
                    self.assertLess(len(body), len(original))

    def test_a_stale_copy_is_not_sent(self):
        # The file replaced after its copies were written: the file itself, until they are redone.
        script = self.folder / "app.js"
        original = script.read_bytes()
        try:
            script.write_text("const replaced = true;\n" * 50, encoding="utf-8")
            status, headers, body = self.get("/app.js", "br, gzip")
            self.assertEqual((status, headers.get("content-encoding"), body), (200, None, script.read_bytes()))
            subprocess.run([str(ROOT / "tools/site/compress-site.sh"), str(self.folder)], check=True)
            status, headers, body = self.get("/app.js", "br, gzip")
            self.assertEqual((headers.get("content-encoding"), unbrotli(body)), ("br", script.read_bytes()))
        finally:
            script.write_bytes(original)
            subprocess.run([str(ROOT / "tools/site/compress-site.sh"), str(self.folder)], check=True)

    def test_head_revalidation_and_missing(self):
        status, headers, body = self.get("/app.js", "br", method="HEAD")
        self.assertEqual((status, headers["content-encoding"], body), (200, "br", b""))
        self.assertEqual(int(headers["content-length"]), (self.folder / "app.js.br").stat().st_size)
        status, _, body = self.get("/app.js", "br", headers={"If-Modified-Since": headers["last-modified"]})
        self.assertEqual((status, body), (304, b""))
        status, headers, _ = self.get("/no-such.js", "br")
        self.assertEqual(status, 404)
        self.assertEqual(headers["cache-control"], "no-cache")
        status, headers, _ = self.get("/icons", "br")
        self.assertEqual((status, headers["location"]), (301, "/icons/"))


if __name__ == "__main__":
    unittest.main()
