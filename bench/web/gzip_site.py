#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The web build served as a host would serve it: text, scripts and the
wasm gzip-compressed when the browser accepts it, everything else as it is.

Usage (as a module): with GzipSite(folder) as site: site.url("index.html")
"""
import functools
import gzip
import http.server
import os
import threading

COMPRESSED = {".html", ".js", ".css", ".json", ".wasm", ".svg", ".webmanifest", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".webp": "image/webp", ".ogg": "audio/ogg", ".opus": "audio/ogg", ".js": "text/javascript"}

    def __init__(self, *args, cache=None, **kwargs):
        self.cache = cache
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        body = self.compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def compressed(self, path):
        if path not in self.cache:
            with open(path, "rb") as f:
                self.cache[path] = gzip.compress(f.read(), 9)
        return self.cache[path]


class _Body:
    """What send_head returns: a file-like the base class copies and closes."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class GzipSite:
    def __init__(self, folder):
        handler = functools.partial(Handler, directory=folder, cache={})
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], path)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
