#!/usr/bin/env python3
"""Joins the level tiles (assets/resources/Art/Tiles/*.svg, 64x64 each) into the one-image
tileset the Tiled maps use (assets/resources/Tiles/terrain.svg), in the order of TILES: the
tile id in the maps is the index here. Each tile sits in a cell of SIZE + 2 * PAD: the tiles draw
a few pixels past their edges (Art/Tiles' bleed) into that room, so a tile drawn at a zoom whose
edge falls between texels samples its own colours, never its neighbour or an empty gap. The
tileset (terrain.tsj) names the padding as Tiled's margin (PAD) and spacing (2 * PAD). Run it
again after the tiles change; keep the order, or every map changes meaning. Python 3, no
packages."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets/resources/Art/Tiles"
OUT = ROOT / "assets/resources/Tiles/terrain.svg"
TSJ = ROOT / "assets/resources/Tiles/terrain.tsj"
SIZE = 64
PAD = 4  # more than the tiles' bleed, so neighbours' bleeds never meet
COLUMNS = 7
TILES = [
    "ground_top_left", "ground_top", "ground_top_right", "ground_left", "ground_mid", "ground_right", "dirt",
    "ground_bottom_left", "ground_bottom", "ground_bottom_right", "stone_brick", "wood_plank", "water_top", "water",
]


def body(name, index):
    text = (ART / f"{name}.svg").read_text(encoding="utf-8")
    inner = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    inner = re.sub(r"</svg>\s*$", "", inner, flags=re.S)
    # Gradient ids must stay unique once the tiles share a file.
    prefix = f"t{index}_"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
    return inner.strip()


TSJ_TEXT = """{ "columns": %(columns)d,
  "image": "terrain.svg",
  "imageheight": %(height)d,
  "imagewidth": %(width)d,
  "margin": %(margin)d,
  "name": "terrain",
  "spacing": %(spacing)d,
  "tilecount": %(count)d,
  "tiledversion": "1.10.2",
  "tileheight": %(size)d,
  "tilewidth": %(size)d,
  "type": "tileset",
  "version": "1.10"
}
"""


def main():
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    cell = SIZE + 2 * PAD
    w, h = COLUMNS * cell, rows * cell
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             "<!-- made by tools/tilesheet/make_tilesheet.py from Art/Tiles; edit the tiles, not this file -->"]
    for i, name in enumerate(TILES):
        x, y = PAD + (i % COLUMNS) * cell, PAD + (i // COLUMNS) * cell
        parts.append(f'<g transform="translate({x} {y})"><!-- {i}: {name} -->\n{body(name, i)}\n</g>')
    parts.append("</svg>\n")
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(parts), encoding="utf-8")
    TSJ.write_text(TSJ_TEXT % dict(columns=COLUMNS, height=h, width=w, margin=PAD, spacing=2 * PAD, count=len(TILES),
                                   size=SIZE), encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {len(TILES)} tiles, {w}x{h}")


if __name__ == "__main__":
    main()
