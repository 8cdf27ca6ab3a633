#!/usr/bin/env python3
"""Stamps a built page with what only the build knows: page.js gets the sizes of the game's big
files (its loading bar), sw.js the list of the page's files with the SHA-256 of each and a cache
name made from all of them, so every build that changes a file replaces the offline cache.

    web/stamp_page.py SOURCE_DIR PAGE_DIR
"""
import hashlib
import json
import os
import sys

# The page's own files sit at the top of its folder (which may be a build folder too): these
# kinds are cached, the worker itself is not.
PAGE_SUFFIXES = ('.html', '.js', '.wasm', '.data', '.css', '.webmanifest', '.png', '.ico')
SKIPPED = {'sw.js'}
# Fetched by page.js itself, with a loading bar.
BIG_SUFFIXES = ('.wasm', '.data')


def stamp(template, out, replacements):
    with open(template, encoding='utf-8') as f:
        text = f.read()
    for mark, value in replacements.items():
        if mark not in text:
            sys.exit(f'stamp_page: {template} has no {mark}')
        text = text.replace(mark, value)
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(out + '.tmp', out)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, page = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(page)
                   if n not in SKIPPED and n.endswith(PAGE_SUFFIXES) and os.path.isfile(os.path.join(page, n)))
    if 'index.html' not in names:
        sys.exit(f'stamp_page: {page}/index.html not found')

    sizes = {n: os.path.getsize(os.path.join(page, n)) for n in names if n.endswith(BIG_SUFFIXES)}
    stamp(os.path.join(source, 'page.js'), os.path.join(page, 'page.js'),
          {'/* @FILE_SIZES@ */ {}': json.dumps(sizes, sort_keys=True)})
    if 'page.js' not in names:
        names = sorted(names + ['page.js'])

    # './' is how the page is opened; it is cached as the page.
    files = {('./' if n == 'index.html' else n): sha256(os.path.join(page, n)) for n in names}
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    stamp(os.path.join(source, 'sw.js'), os.path.join(page, 'sw.js'),
          {'@CACHE_NAME@': 'urgecat-' + build, '@FILES@': json.dumps(files, indent=1, sort_keys=True)})


if __name__ == '__main__':
    main()
