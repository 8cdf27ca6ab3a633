"""64x64 tiles that join without seams: whatever crosses an edge is cut in half on both sides, and
whatever reaches an edge carries on BLEED pixels past it. The tile sheet leaves that much room
around each tile, so a tile drawn at a zoom that puts its edge between two texels samples its own
colours there, never the sheet's gap or its neighbour."""
import math
from svg import P, Doc, f, path, circle, ellipse, group, rect

INK = P['ink']
T = 64
GRASS_Y = 8      # the top outline of the grass
EDGE = 4         # outline width on an outer side
BLEED = 3        # drawing past the tile's edges (less than the sheet's padding)
B = BLEED


def dirt_fill(d, it, pebbles=((16, 40, 5, 3), (44, 52, 4, 2.5), (50, 30, 3, 2))):
    it.append(rect(-B, -B, T + 2 * B, T + 2 * B, 0, P['dirt'], None))
    for (x, y, rx, ry) in pebbles:
        it.append(ellipse(x, y, rx, ry, P['dirt_dark'], None, opacity=0.8))
        it.append(ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.4, ry * 0.3, P['dirt_light'], None, opacity=0.8))


def grass_band(it, left=False, right=False):
    # Scallops of 16 px along the bottom of the band repeat four times a tile.
    d = 'M%s %d' % (f(-B), GRASS_Y)
    d += ' L%s %d L%s 22 L64 22' % (f(T + B), GRASS_Y, f(T + B))
    for i in range(4):
        x = 64 - i * 16
        d += ' Q%s 32 %s 22' % (f(x - 8), f(x - 16))
    d += ' L%s 22Z' % f(-B)
    it.append(path(d, P['grass'], None))
    it.append(rect(-B, GRASS_Y, T + 2 * B, 6, 0, P['grass_light'], None, opacity=0.8))
    for i in range(4):
        x = 64 - i * 16
        it.append(path('M%s 22 Q%s 32 %s 22' % (f(x), f(x - 8), f(x - 16)), None, P['grass_dark'], 3, cap='butt'))
    it.append(rect(-B, GRASS_Y - 2, T + 2 * B, 4, 0, INK, None))
    # Blades above the line, away from the sides.
    for x in (14, 40, 52):
        if (left and x < 20) or (right and x > 44):
            continue
        it.append(path('M%s %s L%s %s L%s %sZ' % (f(x - 4), GRASS_Y, f(x), GRASS_Y - 7, f(x + 4), GRASS_Y), P['grass'], INK, 2))


def edge(it, side, top_y=0, bottom=False):
    x0 = -B if side == 'left' else T - EDGE
    y0 = top_y - B if top_y == 0 else top_y
    y1 = T - EDGE if bottom else T + B
    it.append(rect(x0, y0, EDGE + B, y1 - y0, 0, INK, None))


def ground(kind):
    d = Doc(T, T)
    it = []
    top = kind.startswith('top')
    left = kind.endswith('left')
    right = kind.endswith('right')
    bottom = kind.startswith('bottom')
    if top and (left or right):
        d.add(corner(0 if left else T, 1 if left else -1, 14))
        return d
    if top:
        it.append(rect(-B, GRASS_Y, T + 2 * B, T - GRASS_Y + B, 0, P['dirt'], None))
        for (x, y, rx, ry) in ((18, 46, 5, 3), (46, 54, 4, 2.5)):
            it.append(ellipse(x, y, rx, ry, P['dirt_dark'], None, opacity=0.8))
        grass_band(it)
    else:
        dirt_fill(d, it)
    if bottom:
        it.append(rect(-B, T - 10, T + 2 * B, 10 + B, 0, P['dirt_dark'], None, opacity=0.5))
        it.append(rect(-B, T - EDGE, T + 2 * B, EDGE + B, 0, INK, None))
    if left or right:
        edge(it, 'left' if left else 'right', 0, bottom)
    d.add(it)
    return d


def corner(x0, sgn, r):
    """A top corner: the ground shape itself is rounded, so nothing shows outside the curve."""
    out = []
    xi = x0 + sgn * EDGE / 2
    inner = (T + B) if sgn > 0 else -B  # the side that joins the next tile, with its bleed
    ground_d = ('M%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Z' % (
        f(xi), f(T + B), f(xi), f(GRASS_Y + r), f(xi), f(GRASS_Y), f(xi + sgn * r), f(GRASS_Y),
        f(inner), f(GRASS_Y), f(inner), f(T + B)))
    out.append(path(ground_d, P['dirt'], None))
    for (x, y, rx, ry) in ((30, 46, 5, 3), (46, 56, 4, 2.5)):
        xx = x if sgn > 0 else T - x
        out.append(ellipse(xx, y, rx, ry, P['dirt_dark'], None, opacity=0.8))
    # Grass band following the corner.
    far = T if sgn > 0 else 0
    band = ('M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s' % (f(xi), f(GRASS_Y + r), f(xi), f(GRASS_Y), f(xi + sgn * r),
                                                        f(GRASS_Y), f(inner), f(GRASS_Y), f(inner), f(22), f(far), f(22)))
    for i in range(4):
        xa = far - sgn * i * 16
        band += ' Q%s 32 %s 22' % (f(xa - sgn * 8), f(xa - sgn * 16))
    band += ' L%s %s Z' % (f(xi), f(26))
    out.append(path(band, P['grass'], None))
    out.append(path('M%s %s Q%s %s %s %s L%s %s' % (f(xi + sgn * 3), f(GRASS_Y + r), f(xi + sgn * 3), f(GRASS_Y + 3),
                                                    f(xi + sgn * r), f(GRASS_Y + 3), f(inner), f(GRASS_Y + 3)),
                    None, P['grass_light'], 5, opacity=0.8, cap='butt'))
    for i in range(4):
        xa = far - sgn * i * 16
        if i == 3:
            break
        out.append(path('M%s 22 Q%s 32 %s 22' % (f(xa), f(xa - sgn * 8), f(xa - sgn * 16)), None, P['grass_dark'], 3, cap='butt'))
    out.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s' % (f(xi), f(T + B), f(xi), f(GRASS_Y + r), f(xi), f(GRASS_Y),
                                                           f(xi + sgn * r), f(GRASS_Y), f(inner), f(GRASS_Y)),
                    None, INK, EDGE, cap='butt'))
    bx = 40 if sgn > 0 else 24
    out.append(path('M%s %s L%s %s L%s %sZ' % (f(bx - 4), GRASS_Y, f(bx), GRASS_Y - 7, f(bx + 4), GRASS_Y), P['grass'], INK, 2))
    return out


def cut_rect(x, y, w, h, r, fill, opacity=None):
    """A rounded rect kept within the tile and its bleed: a side past the bleed is cut square,
    the other keeps its rounded corners."""
    x0, x1 = max(x, -B), min(x + w, T + B)
    if (x0, x1) == (x, x + w):
        return [rect(x, y, w, h, r, fill, None, opacity=opacity)]
    y1 = y + h
    if x0 > x:  # cut on the left, rounded on the right
        d = 'M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %sZ' % (
            f(x0), f(y), f(x1 - r), f(y), f(x1), f(y), f(x1), f(y + r), f(x1), f(y1 - r), f(x1), f(y1), f(x1 - r), f(y1),
            f(x0), f(y1))
    else:  # cut on the right, rounded on the left
        d = 'M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %sZ' % (
            f(x1), f(y), f(x0 + r), f(y), f(x0), f(y), f(x0), f(y + r), f(x0), f(y1 - r), f(x0), f(y1), f(x0 + r), f(y1),
            f(x1), f(y1))
    return [path(d, fill, None, opacity=opacity)]


def stone_brick():
    d = Doc(T, T)
    it = [rect(-B, -B, T + 2 * B, T + 2 * B, 0, '#6f6a64', None)]
    bricks = [(0, 0, 32, 32), (32, 0, 32, 32), (-16, 32, 32, 32), (16, 32, 32, 32), (48, 32, 32, 32)]
    for (x, y, w, h) in bricks:
        it += cut_rect(x + 2, y + 2, w - 4, h - 4, 5, P['stone'])
        it += cut_rect(x + 5, y + 5, w - 12, 5, 2.5, P['stone_light'], opacity=0.8)
        it += cut_rect(x + 4, y + h - 9, w - 8, 5, 2.5, P['stone_dark'], opacity=0.6)
    it.append(circle(22, 18, 2, P['stone_dark'], None))
    it.append(circle(40, 50, 2.5, P['stone_dark'], None))
    d.add(it)
    return d


def wood_plank():
    d = Doc(T, T)
    it = [rect(-B, -B, T + 2 * B, T + 2 * B, 0, P['wood_dark'], None)]
    for y in (0, 32):
        it.append(rect(-B, y + 2, T + 2 * B, 28, 0, P['wood'], None))
        it.append(rect(-B, y + 4, T + 2 * B, 6, 0, P['wood_light'], None, opacity=0.7))
        it.append(path('M6 %d Q24 %d 40 %d' % (y + 18, y + 14, y + 19), None, P['wood_dark'], 2, opacity=0.6))
    it.append(path('M44 2 L44 30', None, P['wood_dark'], 3))
    it.append(path('M16 34 L16 62', None, P['wood_dark'], 3))
    for (x, y) in ((38, 16), (50, 16), (10, 48), (22, 48)):
        it.append(circle(x, y, 2.8, P['grey_light'], INK, 1.5))
    d.add(it)
    return d


def water_tile(top):
    d = Doc(T, T)
    it = []
    if top:
        wave = 'M%s 14 L0 14 Q16 4 32 14 Q48 24 64 14 L%s 14' % (f(-B), f(T + B))
        it.append(path(wave + ' L%s %s L%s %sZ' % (f(T + B), f(T + B), f(-B), f(T + B)), P['water'], None, opacity=0.65))
        it.append(path(wave, None, P['white'], 4, opacity=0.9, cap='butt'))
        it.append(ellipse(20, 34, 8, 2, P['white'], None, opacity=0.5))
    else:
        it.append(rect(-B, -B, T + 2 * B, T + 2 * B, 0, P['water'], None, opacity=0.65))
        it.append(ellipse(42, 30, 9, 2, P['white'], None, opacity=0.35))
        it.append(circle(16, 48, 3, None, P['white'], 1.5, opacity=0.5))
    d.add(it)
    return d


def write_all(root):
    out = []
    for k in ('top', 'top_left', 'top_right', 'mid', 'left', 'right', 'bottom', 'bottom_left', 'bottom_right'):
        out.append(ground(k).save(root, 'Tiles/ground_' + k))
    dd = Doc(T, T)
    it = []
    dirt_fill(dd, it, ((12, 14, 4, 2.5), (40, 22, 5, 3), (24, 44, 3, 2), (52, 52, 4, 2.5)))
    dd.add(it)
    out.append(dd.save(root, 'Tiles/dirt'))
    out.append(stone_brick().save(root, 'Tiles/stone_brick'))
    out.append(wood_plank().save(root, 'Tiles/wood_plank'))
    out.append(water_tile(True).save(root, 'Tiles/water_top'))
    out.append(water_tile(False).save(root, 'Tiles/water'))
    return out
