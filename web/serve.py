#!/usr/bin/env python3
"""Serves build/web on 127.0.0.1 with the headers the game needs: cross-origin isolation
(COOP/COEP, so the page may share memory with its worker threads), the wasm MIME type, and no
caching of the game's files. --no-isolation leaves the isolation headers out (the page then runs
the single-threaded build). Prints the address once it listens; port 0 takes a free one."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass  # a page load is dozens of requests; errors still reach standard error


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("port", nargs="?", type=int, default=8080)
    ap.add_argument("--dir", default="build/web")
    ap.add_argument("--no-isolation", action="store_true")
    a = ap.parse_args()
    Handler.isolated = not a.no_isolation
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", a.port), functools.partial(Handler, directory=a.dir))
    print(f"commando: serving {a.dir} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
