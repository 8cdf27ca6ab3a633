#!/usr/bin/env python3
"""Serves the browser build (build/web) for a browser on this machine or, with --host, a phone
on the same network: the right types for wasm, the manifest and the packed data, gzip when the
client takes it, and revalidation (ETag) so a service worker's fetch of a file the page just
loaded costs no second download.

    web/serve.py [--host ADDRESS] [--port PORT] [DIR [PORT]]
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.jsonl': 'application/jsonl',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.ttf': 'font/ttf',
    '.ogg': 'audio/ogg',
    '.wav': 'audio/wav',
    '.txt': 'text/plain; charset=utf-8',
}
# Already compressed: gzip would only cost time.
STORED = {'.png', '.ogg', '.gz', '.zst', '.br'}


class Compressed:
    """gzip of each file, made once per version of the file."""

    def __init__(self):
        self._lock = threading.Lock()
        self._cache = {}

    def get(self, path, stamp):
        with self._lock:
            hit = self._cache.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), compresslevel=6, mtime=0)
        with self._lock:
            self._cache[path] = (stamp, body)
        return body


COMPRESSED = Compressed()


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, fmt, *args):
        pass  # one line per response instead, with its size (log_sent)

    def log_sent(self, code, size):
        if self.server.verbose:
            sys.stderr.write(f'{self.command} {self.path} {code} sent {size}\n')
            sys.stderr.flush()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), 'application/octet-stream')

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404, 'File not found')
            self.log_sent(404, 0)
            return None
        st = os.stat(path)
        stamp = (st.st_mtime_ns, st.st_size)
        etag = '"%s"' % hashlib.sha1(repr((path,) + stamp).encode()).hexdigest()[:20]
        if etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            self.send_header('ETag', etag)
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Content-Length', '0')
            self.end_headers()
            self.log_sent(304, 0)
            return None

        ext = os.path.splitext(path)[1].lower()
        wants_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if wants_gzip and ext not in STORED and st.st_size > 256:
            body = COMPRESSED.get(path, stamp)
            encoding = 'gzip'
        else:
            with open(path, 'rb') as f:
                body = f.read()
            encoding = None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(len(body)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('ETag', etag)
        self.send_header('Last-Modified', email.utils.formatdate(st.st_mtime, usegmt=True))
        # Always revalidate: a rebuilt game is never served stale, and the service worker
        # decides what works offline.
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        self.log_sent(200, len(body) if self.command != 'HEAD' else 0)
        return body

    def do_GET(self):
        body = self.send_head()
        if body is not None and not isinstance(body, bytes):
            try:
                self.copyfile(body, self.wfile)
            finally:
                body.close()
        elif body:
            self.wfile.write(body)

    def do_HEAD(self):
        body = self.send_head()
        if body is not None and not isinstance(body, bytes):
            body.close()


def main():
    parser = argparse.ArgumentParser(description='Serve the browser build.')
    parser.add_argument('dir', nargs='?', default='build/web', help='the folder to serve (default build/web)')
    parser.add_argument('--host', default='127.0.0.1',
                        help='address to listen on (default 127.0.0.1; 0.0.0.0 lets a phone on the network in)')
    parser.add_argument('port_arg', nargs='?', type=int, metavar='PORT', help='same as --port')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--verbose', action='store_true', help='log every response and its size to stderr')
    args = parser.parse_args()
    if args.port_arg is not None:
        args.port = args.port_arg
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'serve: {args.dir}/index.html not found: build the page first (scripts/web)')

    root = os.path.abspath(args.dir)

    def handler(*a, **kw):
        return Handler(*a, directory=root, **kw)

    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    server.daemon_threads = True
    server.verbose = args.verbose
    host, port = server.server_address[:2]
    shown = 'localhost' if host == '127.0.0.1' else host
    print(f'serving {root} at http://{shown}:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
