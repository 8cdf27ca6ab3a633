"""Two more level moods, 1920x1080 parallax sets: morning at the old mill works and dusk at the
ember camp. Same rules as scenes.py: whole sine periods over the width, props near an edge drawn
again one width over, so every layer repeats sideways without a seam."""
import math
import random
from svg import Doc, f, path, circle, ellipse, rect, limb, poly
from scenes import W, H, ridge, ridge_y, wrap, cloud, tree, sky_doc, sun, poly_path


# ---- shared props -------------------------------------------------------------------------------

def _ring(cx, cy, r, n=28, reverse=False):
    """A circle as a polygon; wound backwards it cuts a hole out of the shape it follows."""
    pts = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return poly(pts[::-1] if reverse else pts)


def gear(cx, cy, r, teeth, fill, edge, sw, hole=0.45, rot=0.0, spokes=0, hub=None):
    """A toothed wheel. The hole is a reversed sub-path, so the layer behind shows through."""
    pts = []
    root = r - max(10.0, r * 0.16)
    for i in range(teeth):
        a0 = rot + 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for k, rr in ((0.0, root), (0.12, r), (0.42, r), (0.54, root)):
            a = a0 + k * step
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = poly(pts)
    if hole:
        d += ' ' + _ring(cx, cy, r * hole, reverse=True)
    out = [path(d, fill, edge, sw)]
    for i in range(spokes):
        a = rot + math.pi * i / spokes
        dx, dy = math.cos(a) * r * hole, math.sin(a) * r * hole
        out.append(path('M%s %s L%s %s' % (f(cx - dx), f(cy - dy), f(cx + dx), f(cy + dy)), None, edge, r * 0.14 + 2 * sw))
        out.append(path('M%s %s L%s %s' % (f(cx - dx), f(cy - dy), f(cx + dx), f(cy + dy)), None, fill, r * 0.14))
    if hub:
        out.append(circle(cx, cy, r * 0.16, hub, edge, sw))
    return out


def chimney(x, base, w, h, fill, edge=None, sw=0, band=None, taper=0.18):
    """A tapered stack with a lip at the top; x is its centre."""
    t = w * taper
    out = [poly_path([(x - w / 2, base), (x - w / 2 + t, base - h), (x + w / 2 - t, base - h), (x + w / 2, base)],
                     fill, edge, sw)]
    out.append(rect(x - w / 2 + t - 8, base - h - 16, w - 2 * t + 16, 20, 4, band or fill, edge, sw))
    if band:
        out.append(rect(x - w / 2 + t * 0.6, base - h * 0.6, w - t * 1.2, 12, 0, band, None, opacity=0.8))
    return out


def water_tower(x, base, s, fill, edge=None, sw=0):
    out = []
    for dx in (-40, -14, 14, 40):
        out.append(path('M%s %s L%s %s' % (f(x + dx * s * 1.2), f(base), f(x + dx * s * 0.8), f(base - 150 * s)),
                        None, fill, 9 * s))
    out.append(path('M%s %s L%s %s M%s %s L%s %s' % (f(x - 46 * s), f(base - 60 * s), f(x + 46 * s), f(base - 100 * s),
                                                      f(x + 46 * s), f(base - 60 * s), f(x - 46 * s), f(base - 100 * s)),
                    None, fill, 5 * s))
    out.append(rect(x - 62 * s, base - 250 * s, 124 * s, 104 * s, 12 * s, fill, edge, sw))
    out.append(poly_path([(x - 72 * s, base - 246 * s), (x, base - 300 * s), (x + 72 * s, base - 246 * s)], fill, edge, sw))
    return out


def smoke(d, x, y, n, s, col, op, drift=1.0, seed=0):
    """A soft plume: feathered puffs that grow, drift sideways and fade as they rise."""
    soft = d.radial([(0, col, 0.9), (0.6, col, 0.55), (1, col, 0)])
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        px = x + drift * (t * t * 170 + rnd.uniform(-10, 10)) * s
        py = y - t * 320 * s
        r = (26 + t * 70) * s
        out.append(circle(px, py, r, soft, None, opacity=op * (1 - t * 0.7)))
    return out


def plume(x, y, s, col, op, drift=1.0, seed=0):
    """A wide, flat-lying smoke drift for the sky: overlapping long ellipses."""
    rnd = random.Random(seed)
    out = []
    for i in range(9):
        t = i / 8
        px = x + drift * t * 520 * s
        py = y - t * 150 * s + rnd.uniform(-10, 10) * s
        out.append(ellipse(px, py, (70 + 60 * t) * s, (26 + 22 * t) * s, col, None, opacity=op * (1 - t * 0.6)))
    return out


def glow(d, col, op=0.6):
    return d.radial([(0, col, op), (1, col, 0)])


# ---- morning at the old mill works --------------------------------------------------------------

def mill_sky():
    def extra(d):
        haze = d.linear([(0, '#ffe6a8', 0), (0.55, '#ffe2a0', 0.55), (1, '#ffd98a', 0.95)])
        it = [rect(0, 420, W, H - 420, 0, haze, None)]
        it += sun(d, 560, 610, 95, '#fff4c4', '#ffe9a0')
        for (x, y, s, c) in ((240, 200, 1.0, '#ffffff'), (780, 120, 0.75, '#ffffff'), (1260, 260, 1.15, '#fff6e4'),
                             (1720, 160, 0.8, '#ffffff'), (980, 470, 0.6, '#fff1d6'), (1560, 520, 0.7, '#fff1d6')):
            it += cloud(x, y, s, c, 0.85)
        return it
    return sky_doc('#86bfe8', '#fde9c0', extra)


MILL_FAR = [(2, 12, 0.7), (5, 6, 1.9)]


def mill_far():
    d = Doc(W, H)
    back, front = '#b6c3d6', '#9aabc4'
    d.add(path(ridge(780, MILL_FAR), back, None))
    # back row: long halls with saw-tooth roofs, faded into the morning haze
    rnd = random.Random(21)
    x = 10
    while x < W - 140:
        w = rnd.choice((150, 190, 230))
        h = rnd.choice((110, 150, 180))
        top = 820 - h
        teeth = int(w // 50)
        pts = [(x, 820), (x, top)]
        for i in range(teeth):
            pts += [(x + i * w / teeth, top - 34), (x + (i + 1) * w / teeth, top)]
        pts.append((x + w, 820))
        d.add(poly_path(pts, back, None, 0))
        x += w + rnd.choice((30, 60))
    for x, h in ((300, 360), (690, 300), (1180, 400), (1560, 320)):
        d.add(wrap(x, 60, lambda xx: chimney(xx, 800, 56, h, back)))
    d.add(wrap(1380, 80, lambda xx: water_tower(xx, 800, 1.1, back)))
    # front row: closer, a little darker, with the big wheels on the skyline
    d.add(wrap(880, 200, lambda xx: gear(xx, 690, 150, 16, front, None, 0, hole=0.42, rot=0.1, spokes=3)))
    d.add(wrap(1060, 120, lambda xx: gear(xx, 610, 80, 10, front, None, 0, hole=0.38, rot=0.3, spokes=2)))
    d.add(wrap(1800, 200, lambda xx: gear(xx, 720, 120, 14, front, None, 0, hole=0.42, rot=0.5, spokes=3)))
    d.add(wrap(140, 80, lambda xx: water_tower(xx, 820, 0.9, front)))
    for x, w, h in ((360, 260, 150), (620, 180, 110), (1160, 300, 130), (1500, 200, 170)):
        d.add(rect(x, 820 - h, w, h, 6, front, None))
        for i in range(int(w // 60)):
            d.add(rect(x + 22 + i * 60, 820 - h + 34, 26, 38, 12, '#c8d4e4', None, opacity=0.8))
    d.add(wrap(520, 60, lambda xx: chimney(xx, 820, 64, 330, front)))
    d.add(wrap(1660, 60, lambda xx: chimney(xx, 820, 60, 380, front)))
    d.add(rect(0, 815, W, H - 815, 0, '#8d9fba', None))
    return d


BRICK, BRICK_DARK, BRICK_LIGHT, MORTAR = '#d9825f', '#b9613f', '#eba27c', '#c46c4c'
IRON, IRON_DARK = '#5f8793', '#456874'
MILL_EDGE = '#5e3326'


def arch_window(x, y, w, h, glass, frame, edge, sw):
    r = w / 2
    d = 'M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z' % (f(x), f(y + h), f(x), f(y + r), f(r), f(r),
                                                       f(x + w), f(y + r), f(x + w), f(y + h))
    surround = 'M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s' % (f(x - 8), f(y + h), f(x - 8), f(y + r), f(r + 8), f(r + 8),
                                                             f(x + w + 8), f(y + r), f(x + w + 8), f(y + h))
    out = [path(surround, None, BRICK_LIGHT, 12), path(d, glass, edge, sw)]
    out.append(path('M%s %s L%s %s M%s %s L%s %s' % (f(x + r), f(y + 4), f(x + r), f(y + h),
                                                      f(x), f(y + r + (h - r) * 0.45), f(x + w), f(y + r + (h - r) * 0.45)),
                    None, frame, sw * 1.2))
    out.append(path('M%s %s L%s %s' % (f(x + 10), f(y + h - 12), f(x + w * 0.35), f(y + r * 0.7)), None, '#ffffff', 6,
                    opacity=0.45))
    out.append(rect(x - 12, y + h - 2, w + 24, 14, 4, '#e9d6b8', edge, sw))
    return out


def brick_face(x, y, w, h, seed, course=22, inset=3):
    """Mortar courses and staggered joints as two paths, with a few tinted bricks for life."""
    rows = int(h // course)
    hd = ''.join(' M%s %s L%s %s' % (f(x + inset), f(y + r * course), f(x + w - inset), f(y + r * course)) for r in range(1, rows + 1))
    vd = ''
    for r in range(rows + 1):
        off = 24 if r % 2 else 0
        for bx in range(int(x + off + 48), int(x + w - 6), 48):
            vd += ' M%s %s L%s %s' % (bx, f(y + r * course), bx, f(min(y + h, y + (r + 1) * course)))
    rnd = random.Random(seed)
    out = []
    for i in range(int(w * h // 5000)):
        r = rnd.randrange(rows)
        off = 24 if r % 2 else 0
        bx = x + off + 48 * rnd.randrange(max(1, int((w - off - 48) // 48)))
        out.append(rect(bx + 2, y + r * course + 2, 44, course - 4, 2, rnd.choice((BRICK_DARK, BRICK_LIGHT)), None,
                        opacity=0.45))
    out += [path(hd, None, MORTAR, 2.5, opacity=0.7), path(vd, None, MORTAR, 2.5, opacity=0.7)]
    return out


def ivy(x, y, length, seed, up=True):
    """A climbing plant: a wavy stem with leaf clusters and a few small flowers."""
    rnd = random.Random(seed)
    out = []
    pts = []
    for i in range(12):
        t = i / 11
        pts.append((x + math.sin(t * 7 + seed) * 18, y - t * length if up else y + t * length))
    out.append(path('M' + ' L'.join('%s %s' % (f(a), f(b)) for a, b in pts), None, '#4f7a34', 5))
    for px, py in pts[1:]:
        for k in range(2):
            lx, ly = px + rnd.uniform(-26, 26), py + rnd.uniform(-14, 14)
            out.append(ellipse(lx, ly, 15, 10, rnd.choice(('#6fb24e', '#5c9e40', '#82c25c')), '#3f6e2c', 2.5,
                               rot=rnd.uniform(-40, 40)))
    for px, py in pts[2::3]:
        out.append(circle(px + 10, py - 6, 7, '#fff0f4', '#c87a8a', 2))
        out.append(circle(px + 10, py - 6, 2.5, '#ffd45c', None))
    return out


def girder(x0, x1, y, h, edge, sw):
    """A riveted iron truss between two walls."""
    out = [rect(x0, y, x1 - x0, 16, 3, IRON, edge, sw), rect(x0, y + h - 16, x1 - x0, 16, 3, IRON, edge, sw)]
    n = max(2, int((x1 - x0) // 70))
    step = (x1 - x0) / n
    dd = ''
    for i in range(n):
        a, b = x0 + i * step, x0 + (i + 1) * step
        dd += ' M%s %s L%s %s' % (f(a + 6), f(y + h - 16), f(b - 6), f(y + 16)) if i % 2 == 0 else \
              ' M%s %s L%s %s' % (f(a + 6), f(y + 16), f(b - 6), f(y + h - 16))
    out.insert(0, path(dd, None, edge, 14 + 2 * sw))
    out.insert(1, path(dd, None, IRON_DARK, 14))
    for i in range(n * 2 + 1):
        rx = x0 + 8 + i * (x1 - x0 - 16) / (n * 2)
        out += [circle(rx, y + 8, 3.2, '#a9c3cb', None), circle(rx, y + h - 8, 3.2, '#a9c3cb', None)]
    return out


def mill_hall(d, x, w, h, roof, seed, edge, sw):
    base = 880
    top = base - h
    out = [rect(x, top, w, h, 4, BRICK, edge, sw)]
    out += brick_face(x, top, w, h, seed)
    if roof == 'saw':
        teeth = int(w // 90)
        pts = [(x - 10, top + 4)]
        for i in range(teeth):
            pts += [(x - 10 + i * (w + 20) / teeth, top - 56), (x - 10 + (i + 1) * (w + 20) / teeth, top + 4)]
        out.insert(0, poly_path(pts, '#7b8d99', edge, sw))
        for i in range(teeth):
            gx = x - 10 + i * (w + 20) / teeth
            out.insert(1, poly_path([(gx + 6, top - 48), (gx + 6, top + 2), (gx + 40, top + 2)], '#cfe6f0', edge, sw * 0.7))
    elif roof == 'pitch':
        out.insert(0, poly_path([(x - 16, top + 6), (x + w / 2, top - w * 0.32), (x + w + 16, top + 6)], '#a2564a', edge, sw))
        out.append(circle(x + w / 2, top - w * 0.12, 30, '#f3e6cf', edge, sw))
        out.append(path('M%s %s L%s %s M%s %s L%s %s' % (f(x + w / 2), f(top - w * 0.12), f(x + w / 2), f(top - w * 0.12 - 20),
                                                          f(x + w / 2), f(top - w * 0.12), f(x + w / 2 + 14), f(top - w * 0.12)),
                        None, edge, 4))
    else:
        out.append(rect(x - 12, top - 18, w + 24, 24, 5, '#e9d6b8', edge, sw))
    out.append(rect(x, base - 40, w, 40, 0, BRICK_DARK, None, opacity=0.35))
    cols = max(1, int(w // 110))
    gap = (w - cols * 64) / (cols + 1)
    for c in range(cols):
        wx = x + gap + c * (64 + gap)
        out += arch_window(wx, top + 50, 64, min(140, h - 150), '#bcdcec', '#f3e6cf', edge, sw * 0.8)
    d.add(out)


def mill_mid():
    d = Doc(W, H)
    edge, sw = MILL_EDGE, 4
    # tall chimney behind the left hall, with a friendly wisp of steam
    d.add(smoke(d, 360, 230, 12, 1.0, '#ffffff', 0.7, 1.0, 3))
    d.add(chimney(360, 700, 90, 480, BRICK, edge, sw, band='#eba27c'))
    d.add(path(''.join(' M%d %d L%d %d' % (336 + (y - 236) * 0.034, y, 384 - (y - 236) * 0.034, y)
                       for y in range(262, 700, 24)), None, MORTAR, 2.5, opacity=0.7))
    mill_hall(d, 60, 440, 300, 'flat', 1, edge, sw)
    mill_hall(d, 780, 360, 380, 'pitch', 2, edge, sw)
    mill_hall(d, 1390, 420, 290, 'saw', 3, edge, sw)
    # riveted trusses in the gaps, one across the seam
    d.add(girder(500, 780, 640, 70, edge, sw))
    d.add(girder(1140, 1390, 700, 70, edge, sw))
    d.add(wrap(1810, 120, lambda xx: girder(xx, xx + 170, 660, 70, edge, sw)))
    # big iron wheels: one in the yard meshing with a small one, one in the gap under the truss
    d.add(gear(640, 820, 150, 18, IRON, edge, sw, hole=0.5, rot=0.05, spokes=3, hub='#a9c3cb'))
    d.add(gear(830, 775, 64, 9, '#d4a04a', edge, sw, hole=0.36, rot=0.2, spokes=2, hub='#f3e6cf'))
    d.add(gear(1250, 800, 88, 12, IRON, edge, sw, hole=0.46, rot=0.3, spokes=3, hub='#a9c3cb'))
    # pipes along the walls, with flanges
    for dd, col in (('M1140 560 L1330 560 Q1360 560 1360 590 L1360 880', '#5aa6a0'),
                    ('M40 620 L40 760 Q40 790 70 790 L500 790', '#c98a4a'),
                    ('M1810 560 L1860 560 Q1890 560 1890 590 L1890 880', '#5aa6a0')):
        d.add(limb(dd, 22, col, edge, sw))
    for (fx, fy, vert) in ((1250, 560, False), (1360, 720, True), (40, 700, True), (300, 790, False), (1890, 760, True)):
        d.add(rect(fx - 16, fy - 7, 32, 14, 3, '#e9d6b8', edge, 3) if vert else rect(fx - 7, fy - 16, 14, 32, 3, '#e9d6b8', edge, 3))
    # climbing plants
    d.add(ivy(90, 880, 240, 1), ivy(1130, 880, 300, 2), ivy(1790, 880, 220, 4), ivy(470, 880, 160, 6))
    # the yard wall in front: bricks with a stone coping
    d.add(rect(0, 880, W, 200, 0, BRICK, None))
    d.add(brick_face(0, 880, W, 200, 9, inset=0))
    d.add(rect(0, 866, W, 24, 0, '#e9d6b8', None), path('M0 866 L%d 866 M0 890 L%d 890' % (W, W), None, edge, sw))
    for x in range(0, W, 96):
        d.add(rect(x + 40, 866, 10, 24, 0, '#c9b08c', None, opacity=0.7))
    return d


# ---- dusk at the ember camp ---------------------------------------------------------------------

FORGE_EDGE = '#3a1e2a'


def forge_sky():
    def extra(d):
        band = d.linear([(0, '#8a3a5e', 0), (0.5, '#c2546a', 0.45), (1, '#ff9a4a', 0.7)])
        it = [rect(0, 300, W, H - 300, 0, band, None)]
        it += sun(d, 1180, 760, 150, '#ff5a36', '#ff7a3c')
        it.append(ellipse(1180, 742, 110, 16, '#ff8a52', None, opacity=0.5))
        it.append(ellipse(1180, 800, 130, 12, '#ffa060', None, opacity=0.35))
        rnd = random.Random(8)
        for i in range(40):
            x, y = rnd.uniform(0, W), rnd.uniform(0, 320)
            it.append(circle(x, y, rnd.uniform(1.5, 3), '#ffe6c8', None, opacity=rnd.uniform(0.4, 0.9)))
        it += plume(180, 520, 1.0, '#7a4866', 0.45, 1.0, 1)
        it += plume(1500, 420, 0.8, '#7a4866', 0.4, 1.0, 2)
        it += cloud(820, 220, 0.9, '#a0506a', 0.55)
        it += cloud(1720, 160, 0.7, '#a0506a', 0.5)
        return it
    return sky_doc('#2e1c45', '#f59a4a', extra)


FORGE_BACK = [(2, 46, 0.9), (3, 24, 2.2), (6, 8, 0.4)]
FORGE_FRONT = [(1, 20, 1.3), (3, 26, 0.2), (5, 10, 2.0)]


def campfire(d, x, y, s, seed):
    out = [circle(x, y - 20 * s, 90 * s, glow(d, '#ff9a3c', 0.55), None)]
    out += smoke(d, x, y - 40 * s, 12, 0.75 * s, '#7a4a62', 0.55, 0.8, seed)
    for dx in (-34, 30):
        out.append(poly_path([(x + dx * s - 26 * s, y), (x + dx * s, y - 40 * s), (x + dx * s + 26 * s, y)], '#2a1626', None, 0))
    out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (f(x - 12 * s), f(y), f(x - 10 * s), f(y - 20 * s), f(x), f(y - 34 * s),
                                                            f(x + 12 * s), f(y - 16 * s), f(x + 12 * s), f(y)), '#ffb347', None))
    out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (f(x - 6 * s), f(y), f(x - 4 * s), f(y - 10 * s), f(x + 1 * s), f(y - 20 * s),
                                                            f(x + 7 * s), f(y - 8 * s), f(x + 6 * s), f(y)), '#fff0a0', None))
    rnd = random.Random(seed)
    for i in range(8):
        out.append(circle(x + rnd.uniform(-30, 30) * s, y - rnd.uniform(40, 140) * s, rnd.uniform(1.5, 3.2) * s,
                          rnd.choice(('#ffb347', '#ffd27a', '#ff7a3c')), None, opacity=rnd.uniform(0.6, 1)))
    return out


def forge_far():
    d = Doc(W, H)
    d.add(path(ridge(700, FORGE_BACK), '#5a2f4e', None))
    for x in (260, 980, 1620):
        y = ridge_y(700, FORGE_BACK, x)
        d.add(wrap(x, 120, lambda xx: campfire(d, xx, y + 6, 0.7, int(x))))
    d.add(path(ridge(790, FORGE_FRONT), '#42223c', None))
    for x in (560, 1300, 1880):
        y = ridge_y(790, FORGE_FRONT, x)
        d.add(wrap(x, 140, lambda xx: campfire(d, xx, y + 8, 1.0, int(x))))
    for x, s in ((110, 0.55), (190, 0.4), (760, 0.6), (850, 0.42), (1120, 0.5), (1480, 0.62), (1560, 0.45)):
        y = ridge_y(790, FORGE_FRONT, x) + 16
        d.add(wrap(x, 120, lambda xx: tree(xx, y, s, '#36203a', '#36203a', '#2e1a30')))
    return d


STONE, STONE_DARK, STONE_LIGHT, STONE_WARM = '#8f7670', '#5e4648', '#a4877c', '#9a7c70'


def stone_face(x, y, w, h, seed, tones=None, wrapped=False):
    """Rounded stone blocks in staggered rows; wrapped rows run round the right edge to the left."""
    rnd = random.Random(seed)
    out = []
    row = 0
    yy = y + 6
    while yy < y + h - 10:
        rh = min(rnd.choice((30, 36, 42)), y + h - 6 - yy)
        start = x + 6 + (18 if row % 2 else 0) * rnd.random()
        xx = start
        end = start + w if wrapped else x + w - 6
        while xx < end - (0 if wrapped else 8):
            bw = rnd.choice((44, 58, 70, 84))
            bw = min(bw, end - xx) if not wrapped else bw
            if bw > 12:
                col = rnd.choice(tones or (STONE, STONE_LIGHT, STONE_WARM))
                out.append(rect(xx, yy, bw - 5, rh - 5, 7, col, None))
                if wrapped and xx + bw > x + w:
                    out.append(rect(xx - w, yy, bw - 5, rh - 5, 7, col, None))
            xx += bw
        yy += rh
        row += 1
    return out


def lantern(d, x, y, edge, hang=0):
    out = []
    if hang:
        out.append(path('M%s %s L%s %s' % (f(x), f(y - 24 - hang), f(x), f(y - 22)), None, edge, 3))
    out += [circle(x, y, 74, glow(d, '#ffc46e', 0.55), None),
            rect(x - 15, y - 22, 30, 40, 7, '#ffb35c', edge, 3),
            rect(x - 9, y - 14, 18, 24, 4, '#fff0a0', None),
            rect(x - 18, y - 28, 36, 8, 3, '#4a3030', edge, 3), rect(x - 18, y + 16, 36, 7, 3, '#4a3030', edge, 3)]
    return out


def woodpile(x, y, rows, edge):
    out = []
    for r in range(rows):
        n = rows - r + 2
        for i in range(n):
            cx = x + (i - (n - 1) / 2) * 34
            cy = y - 16 - r * 30
            out.append(circle(cx, cy, 16, '#d09050', edge, 3))
            out.append(circle(cx, cy, 8, None, '#a8682f', 2.5))
    return out


def smithy(d, x, w, h, seed, edge, sw, door=False, chimney_at=None):
    base = 890
    top = base - h
    out = []
    if chimney_at is not None:
        cx = x + w * chimney_at
        out += smoke(d, cx, top - 150, 12, 0.9, '#9a7a8a', 0.45, 1.0, seed)
        out.append(circle(cx, top - 150, 80, glow(d, '#ff8a3c', 0.7), None))
        out.append(rect(cx - 34, top - 150, 68, 180, 4, STONE_DARK, edge, sw))
        out += stone_face(cx - 34, top - 150, 68, 170, seed + 7)
        out.append(rect(cx - 42, top - 166, 84, 22, 5, '#5a4444', edge, sw))
        out.append(ellipse(cx, top - 166, 30, 8, '#ffb347', None))
    out.append(poly_path([(x - 22, top + 6), (x + w / 2, top - w * 0.36), (x + w + 22, top + 6)], '#7a3a30', edge, sw))
    for k in range(1, 4):
        yy = top + 6 - w * 0.36 * k / 4
        half = (w / 2 + 22) * (1 - k / 4)
        out.append(path('M%s %s L%s %s' % (f(x + w / 2 - half), f(yy), f(x + w / 2 + half), f(yy)), None, '#5e2a24', 4))
    out.append(rect(x, top, w, h, 4, STONE_DARK, edge, sw))
    out += stone_face(x, top, w, h, seed)
    out.append(rect(x, top, w, h, 4, d.linear([(0, '#ff8a4a', 0), (1, '#ff8a4a', 0.22)]), None))
    if door:
        dw = 110
        dx = x + w / 2 - dw / 2
        out.append(circle(dx + dw / 2, base - 60, 110, glow(d, '#ff9a3c', 0.6), None))
        out.append(path('M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %sZ' % (f(dx), f(base), f(dx), f(base - 110), f(dw / 2), f(dw / 2),
                                                                    f(dx + dw), f(base - 110), f(dx + dw), f(base)),
                        '#ff9a3c', edge, sw))
        anvil = [(12, 48), (34, 54), (90, 54), (90, 42), (72, 36), (66, 16), (80, 0), (34, 0), (48, 16), (44, 36)]
        out.append(poly_path([(dx + ax, base - ay) for ax, ay in anvil], '#3a2228', None, 0))
        for wx in (x + 30, x + w - 90):
            out += _lit_window(d, wx, top + 60, edge)
    else:
        for wx in (x + w / 2 - 80, x + w / 2 + 20):
            out += _lit_window(d, wx, top + 70, edge)
    d.add(out)


def _lit_window(d, x, y, edge):
    return [circle(x + 30, y + 30, 70, glow(d, '#ffb35c', 0.4), None),
            rect(x, y, 60, 64, 8, '#ffc46e', edge, 4),
            path('M%s %s L%s %s M%s %s L%s %s' % (f(x + 30), f(y), f(x + 30), f(y + 64), f(x), f(y + 32), f(x + 60), f(y + 32)),
                 None, edge, 4)]


def autumn_tree(x, y, s, leaf, leaf_dark, trunk, red, edge, seed):
    """A round tree with a scatter of turned leaves over the crown."""
    out = tree(x, y, s, leaf, leaf_dark, trunk, None, edge)
    rnd = random.Random(seed)
    for i in range(14):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(10, 70) * s
        out.append(ellipse(x + r * math.cos(a), y - 130 * s + r * math.sin(a) * 0.8, 11 * s, 6 * s,
                           rnd.choice((red, leaf_dark)), None, rot=rnd.uniform(0, 180), opacity=0.85))
    return out


def forge_mid():
    d = Doc(W, H)
    edge, sw = FORGE_EDGE, 4
    leaf, leaf_dark, trunk = '#e8793a', '#c9562c', '#6a4030'
    for x, s in ((660, 0.95), (1330, 0.85)):
        d.add(autumn_tree(x, 900, s, leaf, leaf_dark, trunk, '#d63c2a', edge, int(x)))
    d.add(wrap(1860, 160, lambda xx: autumn_tree(xx, 900, 1.0, '#f0a040', '#d07a2a', trunk, '#e0502c', edge, 5)))
    smithy(d, 110, 420, 300, 1, edge, sw, door=True, chimney_at=0.78)
    smithy(d, 870, 330, 240, 2, edge, sw, chimney_at=0.25)
    smithy(d, 1460, 300, 280, 3, edge, sw, chimney_at=0.7)
    d.add(woodpile(600, 890, 3, edge), woodpile(1280, 890, 2, edge))
    for x, y in ((95, 640), (545, 700), (1215, 700), (1445, 660)):
        d.add(wrap(x, 80, lambda xx: [path('M%s %s L%s %s L%s %s' % (f(xx), f(y - 50), f(xx), f(y - 60), f(xx + 26), f(y - 60)),
                                           None, '#4a3030', 5)] + lantern(d, xx + 26, y, edge, hang=16)))
    # a lantern post on the path
    for x in (780, 1800):
        d.add(wrap(x, 80, lambda xx: [rect(xx - 6, 700, 12, 190, 4, '#4a3030', edge, 3)] + lantern(d, xx, 690, edge)))
    d.add(rect(0, 880, W, 200, 0, '#4e3a3e', None))
    d.add(stone_face(0, 900, W, 180, 12, ('#6e5552', '#7a605a', '#664c4c'), wrapped=True))
    d.add(rect(0, 880, W, 20, 0, '#5e4440', None), path('M0 880 L%d 880' % W, None, edge, sw))
    rnd = random.Random(6)
    for i in range(36):
        d.add(ellipse(rnd.uniform(20, W - 20), rnd.uniform(884, 1060), 9, 5, rnd.choice(('#e8793a', '#d63c2a', '#f0a040')),
                      None, rot=rnd.uniform(0, 180), opacity=0.9))
    return d


def write_all(root):
    out = []
    put = lambda doc, n: out.append(doc.save(root, n))
    for name, (s, fa, m) in (('mill', (mill_sky, mill_far, mill_mid)), ('forge', (forge_sky, forge_far, forge_mid))):
        put(s(), 'Levels/%s/bg_sky' % name)
        put(fa(), 'Levels/%s/bg_far' % name)
        put(m(), 'Levels/%s/bg_mid' % name)
    return out
