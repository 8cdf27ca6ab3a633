#!/usr/bin/env python3
"""Writes the service worker of a built page: the list of the page's files and a cache name
made from their contents, so every build that changes a file replaces the cache.

    web/stamp_worker.py TEMPLATE PAGE_DIR
"""
import hashlib
import json
import os
import sys

# The page's own files sit at the top of its folder (which may be a build folder too): these
# kinds are cached, the worker itself is not.
PAGE_SUFFIXES = ('.html', '.js', '.wasm', '.data', '.css', '.webmanifest', '.png', '.ico')
SKIPPED = {'sw.js'}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    template, page = sys.argv[1], sys.argv[2]
    files = []
    digest = hashlib.sha256()
    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if name in SKIPPED or not name.endswith(PAGE_SUFFIXES) or not os.path.isfile(path):
            continue
        files.append(name)
        digest.update(name.encode() + b'\0')
        with open(path, 'rb') as f:
            for block in iter(lambda: f.read(1 << 20), b''):
                digest.update(block)
    if 'index.html' not in files:
        sys.exit(f'stamp_worker: {page}/index.html not found')
    # './' is how the page is opened; it is cached as the page.
    urls = ['./'] + [f for f in files if f != 'index.html']
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@CACHE_NAME@', 'urgecat-' + digest.hexdigest()[:16])
    text = text.replace('@FILES@', json.dumps(urls))
    out = os.path.join(page, 'sw.js')
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(out + '.tmp', out)


if __name__ == '__main__':
    main()
