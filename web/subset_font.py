#!/usr/bin/env python3
"""The browser build's font: only the glyphs the game can show.

Collects every character of every text file under the given folders (the assets' tables,
templates, scenes and maps; the game's sources for texts written in code), adds all of
printable ASCII and the common CJK and full-width punctuation, so a text added later in
English or with ordinary punctuation needs no new subset, and writes the subset of FONT.
Fails when the font has no glyph for a character the game can draw (any of the assets' texts,
or of a string in its code): the page would show the font's empty box there.

    web/subset_font.py FONT OUTPUT --chars-out FILE DIR...
"""
import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {'.json', '.jsonl', '.tmj', '.tsj', '.txt', '.md', '.cpp', '.hpp', '.h'}
CODE_SUFFIXES = {'.cpp', '.hpp', '.h'}
# A string literal of the code: what it may draw (its comments it never does).
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def always_kept():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set('…—–·•‘’“”、。，．：；！？（）【】《》〈〉「」『』〔〕～·％＋－＝×÷￥')
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}  # full-width forms of ASCII
    chars |= {chr(c) for c in range(0x3000, 0x3020)}  # CJK symbols and punctuation
    return chars


def texts_in(folders):
    """Every character of the files, and those the game may draw (all of a data file, the
    string literals of code)."""
    chars = set()
    drawn = set()
    files = 0
    for folder in folders:
        for root, dirs, names in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for name in sorted(names):
                if os.path.splitext(name)[1].lower() not in TEXT_SUFFIXES:
                    continue
                with open(os.path.join(root, name), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                chars |= set(text)
                if os.path.splitext(name)[1].lower() in CODE_SUFFIXES:
                    drawn.update(*STRING.findall(text))
                else:
                    drawn |= set(text)
                files += 1
    return chars, drawn, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('font')
    parser.add_argument('output')
    parser.add_argument('folders', nargs='+')
    parser.add_argument('--chars-out', help='also write the characters kept, one file')
    parser.add_argument('--font-number', type=int, default=0, help='face within a .ttc collection')
    args = parser.parse_args()

    found, drawn, files = texts_in(args.folders)
    wanted = sorted(c for c in (found | always_kept()) if c.isprintable() or c == ' ')

    if args.font.lower().endswith('.ttc'):
        font = TTCollection(args.font).fonts[args.font_number]
    else:
        font = TTFont(args.font)
    cmap = font.getBestCmap()
    missing = sorted(c for c in drawn if ord(c) not in cmap and ord(c) > 0x7F and c.isprintable())
    if missing:
        sys.exit(f'subset_font: {args.font} has no glyph for {"".join(missing[:40])} '
                 f'(U+{ord(missing[0]):04X} ...), which the game\'s texts use: it would draw empty boxes there')

    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    font.save(args.output)

    if args.chars_out:
        with open(args.chars_out, 'w', encoding='utf-8') as f:
            f.write(''.join(wanted))
    kept = sum(1 for c in wanted if ord(c) in cmap)
    print(f'subset_font: {kept} characters from {files} files -> {args.output} '
          f'({os.path.getsize(args.output) // 1024} KiB)')


if __name__ == '__main__':
    main()
