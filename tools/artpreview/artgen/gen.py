"""Writes every picture of the game under assets/resources/Art.

    python3 tools/artpreview/artgen/gen.py [GROUP...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', '..', 'assets', 'resources', 'Art'))

import cat
import hud
import ui
import items
import tiles
import scenes
import story
import works

GROUPS = {'cat': cat.write_all, 'hud': hud.write_all, 'ui': ui.write_all, 'items': items.write_all, 'tiles': tiles.write_all, 'scenes': scenes.write_all, 'story': story.write_all, 'works': works.write_all}

if __name__ == '__main__':
    names = sys.argv[1:] or list(GROUPS)
    for n in names:
        files = GROUPS[n](ROOT)
        print('%s: %d files' % (n, len(files)))
