"""Backgrounds 1920x1080: the menu's parallax layers and three level moods. Layers repeat
sideways without a seam: every curve has whole periods over 1920 px and props near an edge
are drawn again one width over."""
import math
import random
from svg import P, Doc, f, path, circle, ellipse, group, rect, sparkle, star_points, poly

W, H = 1920, 1080


def ridge(base, waves, step=24):
    """A closed hill shape: y(x) = base + sum of sines with whole periods over the width."""
    pts = []
    for i in range(W // step + 1):
        x = i * step
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)
        pts.append((x, y))
    d = 'M0 %s' % f(H)
    d += ''.join(' L%s %s' % (f(x), f(y)) for x, y in pts)
    return d + ' L%d %dZ' % (W, H)


def ridge_line(base, waves, step=24):
    pts = []
    for i in range(W // step + 1):
        x = i * step
        pts.append((x, base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)))
    return 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in pts)


def ridge_y(base, waves, x):
    return base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)


def wrap(x, margin, fn):
    """Draw fn(x) and, near an edge, its copy one width over."""
    out = fn(x)
    if x < margin:
        out += fn(x + W)
    if x > W - margin:
        out += fn(x - W)
    return out


def cloud(x, y, s, col='#ffffff', op=0.95, edge=None):
    parts = [ellipse(x, y, 90 * s, 34 * s, col, edge, 3 if edge else 0),
             circle(x - 40 * s, y - 18 * s, 36 * s, col, None), circle(x + 18 * s, y - 30 * s, 46 * s, col, None),
             circle(x + 60 * s, y - 6 * s, 30 * s, col, None)]
    return [group(parts, opacity=op)]


def tree(x, y, s, leaf, leaf_dark, trunk, fruit=None, edge=None, sw=3):
    out = [rect(x - 10 * s, y - 90 * s, 20 * s, 92 * s, 6 * s, trunk, edge, sw)]
    blobs = [(-40, -110, 56), (36, -118, 52), (0, -160, 62), (-10, -100, 50)]
    for dx, dy, r in blobs:
        out.append(circle(x + dx * s, y + dy * s, r * s, leaf, edge, sw))
    for dx, dy, r in blobs:
        out.append(circle(x + dx * s, y + dy * s, r * s - sw / 2 - 0.5, leaf, None))
    out.append(circle(x - 14 * s, y - 176 * s, 26 * s, leaf_dark, None, opacity=0.0))
    out.append(ellipse(x - 20 * s, y - 180 * s, 26 * s, 12 * s, '#ffffff', None, opacity=0.18))
    if fruit:
        for dx, dy in ((-50, -110), (30, -130), (0, -170), (52, -100), (-20, -140), (14, -96)):
            out.append(circle(x + dx * s, y + dy * s, 9 * s, fruit, edge, max(1.5, sw * 0.7)))
    return out


def flowers(y0, n, cols, seed, ymax=None):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        x = rnd.uniform(40, W - 40)
        y = y0 + rnd.uniform(0, (ymax or y0 + 40) - y0)
        c = rnd.choice(cols)
        for k in range(5):
            a = math.radians(k * 72)
            out.append(circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 6, c, None))
        out.append(circle(x, y, 4.5, P['gold'], None))
    return out


def sky_doc(top, bottom, extra=lambda d: []):
    d = Doc(W, H)
    g = d.linear([(0, top), (1, bottom)])
    d.add(rect(0, 0, W, H, 0, g, None))
    d.add(extra(d))
    return d


def sun(d, x, y, r, col, glow_col):
    glow = d.radial([(0, glow_col, 0.7), (1, glow_col, 0)])
    return [circle(x, y, r * 3, glow, None), circle(x, y, r, col, None)]


# ---- meadow (menu and level 1) ------------------------------------------------------------------

MEADOW_FAR = [(2, 40, 0.3), (3, 24, 1.7), (5, 12, 0.9)]
MEADOW_NEAR = [(1, 30, 2.0), (2, 34, 0.4), (4, 14, 1.1)]


def meadow_sky():
    def extra(d):
        it = sun(d, 1500, 220, 90, '#fff3b0', '#fff7d0')
        for (x, y, s) in ((300, 220, 1.2), (820, 150, 0.9), (1180, 300, 0.7), (1760, 420, 0.8)):
            it += cloud(x, y, s)
        return it
    return sky_doc('#7ec8f2', '#e6f7ff', extra)


def meadow_far():
    d = Doc(W, H)
    d.add(path(ridge(640, MEADOW_FAR), '#a9d9b8', None))
    d.add(path(ridge(700, [(3, 30, 2.4), (2, 22, 0.2), (6, 8, 1.0)]), '#93cba0', None))
    for x in (160, 560, 980, 1400, 1760):
        y = ridge_y(700, [(3, 30, 2.4), (2, 22, 0.2), (6, 8, 1.0)], x)
        d.add(wrap(x, 120, lambda xx: tree(xx, y + 14, 0.55, '#7fbf8e', '#6aae7a', '#8e9f82')))
    return d


def meadow_mid(fence=True):
    d = Doc(W, H)
    edge = '#4f8f3c'
    d.add(path(ridge(800, MEADOW_NEAR), '#8fd16a', edge, 4))
    d.add(path(ridge(860, [(2, 20, 1.2), (5, 10, 0.3)]), '#7cc35c', None, opacity=0.6))
    for x, fruit in ((240, True), (760, False), (1240, True), (1700, False)):
        y = ridge_y(800, MEADOW_NEAR, x) + 30
        d.add(wrap(x, 160, lambda xx: tree(xx, y, 0.9, '#6fbd55', '#5fae48', '#a8703f',
                                           P['persimmon'] if fruit else None, '#3f7a34')))
    if fence:
        for i in range(0, W, 60):
            y = ridge_y(800, MEADOW_NEAR, i) + 70
            d.add(rect(i + 20, y - 60, 14, 70, 4, '#f3e2c4', '#a8703f', 3))
    d.add(flowers(880, 26, ['#ffffff', '#ffd0e0', '#fff0a0'], 3, 1040))
    return d


def menu_grass():
    d = Doc(W, H)
    line = [(3, 14, 0.5), (7, 8, 1.3), (12, 4, 0.0)]
    d.add(path(ridge(930, line), P['grass'], P['grass_dark'], 4))
    d.add(path(ridge(980, [(4, 10, 1.0), (9, 5, 0.2)]), P['grass_dark'], None, opacity=0.35))
    rnd = random.Random(7)
    for i in range(90):
        x = rnd.uniform(10, W - 10)
        y = ridge_y(930, line, x) + 2
        h = rnd.uniform(18, 34)
        d.add(path('M%s %s Q%s %s %s %s' % (f(x), f(y), f(x + 4), f(y - h * 0.6), f(x + rnd.uniform(-6, 10)), f(y - h)),
                   None, P['grass_dark'], 4))
    d.add(flowers(960, 18, ['#ffffff', '#ffb3c6', '#fff0a0', P['persimmon']], 11, 1060))
    return d


# ---- evening town (level 2) ---------------------------------------------------------------------

def town_sky():
    def extra(d):
        it = sun(d, 1300, 690, 120, '#ffd27a', '#ffb070')
        for (x, y, s) in ((260, 260, 1.1), (760, 180, 0.8), (1640, 300, 1.0)):
            it += cloud(x, y, s, '#ffc2b0', 0.8)
        return it
    return sky_doc('#5b4a8a', '#f7a66b', extra)


def house(x, y, w, h, wall, roof, win, edge, sw=3, lit=True):
    out = [rect(x, y - h, w, h, 4, wall, edge, sw),
           poly_path([(x - 14, y - h + 4), (x + w / 2, y - h - w * 0.45), (x + w + 14, y - h + 4)], roof, edge, sw)]
    cols = max(1, int(w // 60))
    for c in range(cols):
        wx = x + (w - cols * 60) / 2 + c * 60 + 14
        for r in range(max(1, int((h - 40) // 70))):
            wy = y - h + 30 + r * 70
            out.append(rect(wx, wy, 32, 40, 5, win if (lit and (c + r) % 3 != 1) else '#6a5070', edge, sw * 0.8))
    return out


def poly_path(pts, fill, edge, sw):
    return path(poly(pts), fill, edge, sw)


def town_far():
    d = Doc(W, H)
    d.add(path(ridge(760, [(2, 20, 0.5), (5, 10, 1.5)]), '#8a5a8f', None))
    rnd = random.Random(5)
    x = 0
    while x < W:
        w = rnd.choice((90, 120, 150))
        h = rnd.choice((140, 200, 260, 320))
        d.add(house(x, 820, w, h, '#7a4f86', '#684077', '#ffd98a', None, 0))
        x += w + rnd.choice((20, 40))
    d.add(rect(0, 810, W, H - 810, 0, '#6e4a7e', None))
    return d


def town_mid():
    d = Doc(W, H)
    edge = '#5a2f3f'
    d.add(rect(0, 880, W, 200, 0, '#a5746a', edge, 4))
    specs = [(40, 300, 260, '#f0b48a', '#b8505a'), (420, 240, 330, '#e8c9a0', '#8c3f4f'),
             (760, 280, 250, '#f3d6b0', '#b8505a'), (1140, 260, 310, '#eeb896', '#8c3f4f'),
             (1500, 300, 240, '#e8c9a0', '#b8505a')]
    for (x, w, h, wall, roof) in specs:
        d.add(house(x, 890, w, h, wall, roof, '#ffd27a', edge, 4))
    lamp = d.radial([(0, '#ffe6a0', 0.6), (1, '#ffe6a0', 0)])
    d.add(rect(0, 940, W, 14, 0, '#8a5e58', None), rect(0, 1010, W, 10, 0, '#8a5e58', None, opacity=0.6))
    for x in (360, 1080, 1860):
        d.add(wrap(x, 60, lambda xx: [rect(xx - 6, 700, 12, 190, 4, '#4a3a4a', edge, 3),
                                      circle(xx, 696, 60, lamp, None),
                                      circle(xx, 696, 18, '#ffe6a0', edge, 3)]))
    return d


# ---- night garden (level 3) ---------------------------------------------------------------------

def night_sky():
    def extra(d):
        it = sun(d, 1540, 230, 80, '#f7e49a', '#c8d4ff')
        it.append(circle(1570, 210, 70, '#1f2a4d', None, opacity=0.0))
        rnd = random.Random(2)
        for i in range(90):
            x, y = rnd.uniform(0, W), rnd.uniform(0, 700)
            r = rnd.uniform(1.5, 4)
            it.append(circle(x, y, r, '#fff6d0', None, opacity=rnd.uniform(0.5, 1)))
        for (x, y, r) in ((300, 160, 14), (900, 110, 11), (1200, 360, 9)):
            it.append(sparkle(x, y, r, '#fff6d0', None, 0))
        it += cloud(700, 420, 1.0, '#3a4a7a', 0.7)
        return it
    return sky_doc('#141d3d', '#3a4f80', extra)


def night_far():
    d = Doc(W, H)
    d.add(path(ridge(700, [(2, 36, 0.8), (3, 20, 2.1), (7, 8, 0.5)]), '#24345e', None))
    for x in (200, 620, 1080, 1500, 1840):
        y = ridge_y(700, [(2, 36, 0.8), (3, 20, 2.1), (7, 8, 0.5)], x) + 20
        d.add(wrap(x, 120, lambda xx: tree(xx, y, 0.6, '#1d2a50', '#1d2a50', '#1a2446')))
    return d


def night_mid():
    d = Doc(W, H)
    edge = '#12261f'
    waves = [(2, 24, 1.4), (4, 12, 0.2)]
    d.add(path(ridge(840, waves), '#2f5a4a', edge, 4))
    for x in (300, 1300):
        y = ridge_y(840, waves, x) + 30
        d.add(wrap(x, 160, lambda xx: tree(xx, y, 0.95, '#25493c', '#25493c', '#4a3a30', '#ff9a3c', edge)))
    glow = d.radial([(0, '#ffc46e', 0.6), (1, '#ffc46e', 0)])
    for x in (720, 1000, 1680):
        y = ridge_y(840, waves, x) + 40
        d.add(wrap(x, 60, lambda xx: [rect(xx - 5, y - 120, 10, 120, 3, '#3a2f2a', edge, 3),
                                      circle(xx, y - 132, 70, glow, None),
                                      rect(xx - 16, y - 150, 32, 36, 8, '#ffb35c', edge, 3)]))
    rnd = random.Random(4)
    fly = d.radial([(0, '#fff3a0', 0.55), (1, '#fff3a0', 0)])
    for i in range(40):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(600, 1000)
        d.add(circle(x, y, 12, fly, None), circle(x, y, 3.5, '#fff3a0', None))
    d.add(flowers(930, 20, ['#c8b0ff', '#ffffff', '#8fd3ff'], 9, 1050))
    return d


# ---- cliffs (level 5: platforms over the gorge) -------------------------------------------------

CLIFF_FAR = [(2, 50, 0.6), (3, 26, 2.2), (7, 10, 0.4)]
CLIFF_NEAR = [(1, 36, 1.0), (3, 22, 2.6), (5, 10, 0.3)]


def cliffs_sky():
    def extra(d):
        it = sun(d, 420, 300, 80, '#fff1c4', '#ffe3b0')
        for (x, y, s) in ((900, 180, 1.0), (1400, 320, 0.8), (1780, 140, 0.6), (200, 480, 0.7)):
            it += cloud(x, y, s, op=0.9)
        return it
    return sky_doc('#8fd0e6', '#fff0d6', extra)


def mesa(x, y, w, h, fill, edge, sw=3):
    top = [(x, y), (x + w * 0.08, y - h), (x + w * 0.92, y - h), (x + w, y)]
    return [path(poly(top), fill, edge, sw), path('M%s %s L%s %s' % (f(x + w * 0.2), f(y - h * 0.7), f(x + w * 0.8), f(y - h * 0.7)),
                                                 None, edge, 2, opacity=0.5)]


def cliffs_far():
    d = Doc(W, H)
    d.add(path(ridge(700, CLIFF_FAR), '#e2c4a8', None))
    for x, w, h in ((120, 220, 260), (640, 160, 340), (1180, 260, 220), (1600, 180, 300)):
        y = ridge_y(700, CLIFF_FAR, x + w / 2) + 30
        d.add(wrap(x, 300, lambda xx: mesa(xx, y, w, h, '#d6b08e', '#b68e6c')))
    d.add(path(ridge(760, [(2, 18, 1.5), (6, 8, 0.2)]), '#cfa784', None, opacity=0.8))
    return d


def cliffs_mid():
    d = Doc(W, H)
    edge = '#6e4f38'
    d.add(path(ridge(820, CLIFF_NEAR), '#b88d66', edge, 4))
    d.add(path(ridge(880, [(2, 16, 0.7), (4, 10, 2.0)]), '#a37a55', None, opacity=0.7))
    for x in (200, 700, 1150, 1650):
        y = ridge_y(820, CLIFF_NEAR, x) + 30
        d.add(wrap(x, 160, lambda xx: tree(xx, y, 0.75, '#5f9e5a', '#4f8a4a', '#7a5238', None, '#3f6a3a')))
    for x in (420, 960, 1420):
        y = ridge_y(820, CLIFF_NEAR, x) + 60
        d.add(ellipse(x, y, 60, 30, '#9c8f84', edge, 3), ellipse(x - 16, y - 10, 20, 7, '#ffffff', None, opacity=0.3))
    d.add(flowers(900, 18, ['#ffffff', '#ffe08a'], 5, 1040))
    return d


# ---- lake (level 6: the swim) -------------------------------------------------------------------

LAKE_FAR = [(2, 60, 1.1), (3, 30, 0.2), (5, 14, 2.0)]
LAKE_NEAR = [(1, 20, 0.4), (3, 14, 1.8), (6, 6, 0.9)]


def lake_sky():
    def extra(d):
        it = sun(d, 1450, 520, 100, '#ffd9a0', '#ffb98a')
        for (x, y, s) in ((300, 200, 1.1), (900, 300, 0.9), (1700, 160, 0.8)):
            it += cloud(x, y, s, col='#ffe9e0', op=0.8)
        return it
    return sky_doc('#7c9cc6', '#ffd8bc', extra)


def lake_far():
    d = Doc(W, H)
    d.add(path(ridge(620, LAKE_FAR), '#8c9cc0', None))
    d.add(path(ridge(690, [(2, 30, 2.5), (4, 16, 0.6)]), '#7486ad', None))
    water = d.linear([(0, '#a9c8e6'), (1, '#7fa6d0')])
    d.add(rect(0, 760, W, H - 760, 0, water, None))
    rnd = random.Random(6)
    for i in range(24):
        x, y = rnd.uniform(0, W - 120), rnd.uniform(780, 1060)
        d.add(rect(x, y, rnd.uniform(40, 140), 4, 2, '#ffffff', None, opacity=0.35))
    return d


def lake_mid():
    d = Doc(W, H)
    edge = '#2f5a3a'
    d.add(path(ridge(860, LAKE_NEAR), '#6fa66f', edge, 4))
    for x in (160, 520, 930, 1380, 1760):
        y = ridge_y(860, LAKE_NEAR, x) + 20
        for k in range(5):
            xx = x + k * 14 - 28
            d.add(path('M%s %s Q%s %s %s %s' % (f(xx), f(y + 40), f(xx - 6), f(y - 40), f(xx + 4), f(y - 90 - 10 * (k % 2))),
                       None, '#4f7f45', 5), ellipse(xx + 4, y - 92 - 10 * (k % 2), 6, 18, '#8a5a34', None))
    for x in (360, 1120, 1560):
        y = ridge_y(860, LAKE_NEAR, x) + 120
        d.add(ellipse(x, y, 46, 14, '#5fa844', edge, 3), circle(x + 20, y - 10, 9, '#ffc0d8', edge, 2))
    return d


# ---- morning alley (level 7) --------------------------------------------------------------------

def alley_sky():
    def extra(d):
        it = sun(d, 520, 560, 110, '#fff0c8', '#ffd9a8')
        for (x, y, s) in ((1100, 220, 1.0), (1600, 340, 0.8), (260, 180, 0.7)):
            it += cloud(x, y, s, '#fff4ec', 0.9)
        rnd = random.Random(12)
        for i in range(7):  # swallows out for the morning
            x, y = rnd.uniform(700, 1800), rnd.uniform(160, 420)
            it.append(path('M%s %s q14 -12 28 0 q14 -12 28 0' % (f(x), f(y)), None, '#6a5a78', 4, opacity=0.7, cap='round'))
        return it
    return sky_doc('#bcd8f0', '#ffe2c4', extra)


def alley_far():
    d = Doc(W, H)
    rnd = random.Random(21)
    x = -20
    while x < W:
        w = rnd.choice((120, 160, 200))
        h = rnd.choice((260, 320, 380, 440))
        top = 860 - h
        d.add(rect(x, top, w, h, 0, '#a9b6cf', None))
        d.add(path(poly([(x - 10, top + 4), (x + w / 2, top - 50), (x + w + 10, top + 4)]), '#95a3bf', None))
        if rnd.random() < 0.5:  # a chimney or a water tank on the roof
            d.add(rect(x + w * 0.7, top - 70, 22, 60, 3, '#8d9ab4', None))
        for r in range(int((h - 60) // 70)):
            for c in range(int(w // 50)):
                if rnd.random() < 0.55:
                    d.add(rect(x + 16 + c * 50, top + 30 + r * 70, 22, 30, 3, '#dfe6f2', None, opacity=0.8))
        x += w + rnd.choice((0, 10, 30))
    d.add(rect(0, 850, W, H - 850, 0, '#9aa7c2', None))
    return d


def alley_mid():
    d = Doc(W, H)
    edge = '#4a3a44'
    walls = [(-40, 380, 420, '#f2dcc4', '#c98a6a'), (360, 300, 520, '#e9cdb4', '#a96b5c'), (680, 360, 380, '#f4e4cc', '#c98a6a'),
             (1060, 320, 480, '#efd6be', '#a96b5c'), (1400, 300, 420, '#f2dcc4', '#c98a6a'), (1720, 260, 500, '#e9cdb4', '#a96b5c')]
    def building(x, w, h, wall, trim):
        top = 900 - h
        out = [rect(x, top, w, h, 6, wall, edge, 4), rect(x - 8, top - 16, w + 16, 22, 6, trim, edge, 4)]
        for r in range(int((h - 140) // 110)):
            wy = top + 50 + r * 110
            for wx in (x + 50, x + w - 110):
                out += [rect(wx, wy, 60, 70, 8, '#9fc4e0', edge, 3), rect(wx - 6, wy + 66, 72, 10, 4, trim, edge, 3),
                        ellipse(wx + 30, wy + 60, 34, 12, '#6fbd55', edge, 3), circle(wx + 16, wy + 52, 7, '#ff9ab0', None),
                        circle(wx + 42, wy + 50, 7, '#ffe07a', None)]
        out += [rect(x + w / 2 - 40, 900 - 150, 80, 150, 10, '#8c5a3c', edge, 4), circle(x + w / 2 + 24, 900 - 76, 5, P['gold'], None)]
        return out

    def washing(x0, x1, y):
        out = [path('M%s %s Q%s %s %s %s' % (f(x0), f(y), f((x0 + x1) / 2), f(y + 40), f(x1), f(y)), None, '#6a5050', 3)]
        for k, col in enumerate(('#ffffff', '#8fd3ff', '#ffb3c6', '#ffe08a', '#b8e68a')):
            cx = x0 + 50 + k * (x1 - x0 - 100) / 4
            cy = y + 40 * (1 - ((cx - (x0 + x1) / 2) / ((x1 - x0) / 2)) ** 2)
            out.append(rect(cx - 22, cy, 44, 54, 6, col, edge, 3))
        return out

    for (x, w, h, wall, trim) in walls:
        d.add(wrap(x, 400, lambda xx: building(xx, w, h, wall, trim)))
    # washing lines across the alley, hung out in the morning
    for (x0, x1, y) in ((300, 700, 420), (1020, 1420, 380), (1680, 2020, 440)):
        d.add(wrap(x0, 200 if x0 < 1600 else 400, lambda xx: washing(xx, xx + x1 - x0, y)))
    d.add(rect(0, 900, W, H - 900, 0, '#b9a493', edge, 4))
    for i in range(0, W, 96):
        d.add(rect(i + 6, 920, 84, 40, 8, '#c9b6a4', None, opacity=0.7))
    return d


# ---- stormy night (level 8) ---------------------------------------------------------------------

def rain(d, seed, n, y0, y1, col, op, length=60):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        out.append(path('M%s %s l%s %s' % (f(x), f(y), f(-length * 0.3), f(length)), None, col, 3, opacity=op, cap='round'))
    return out


def storm_sky():
    def extra(d):
        it = []
        for (x, y, s) in ((200, 200, 1.6), (700, 140, 1.9), (1250, 230, 1.7), (1750, 160, 1.8), (450, 420, 1.3), (1500, 440, 1.4)):
            it += cloud(x, y, s, '#3a3f66', 0.95)
            it += cloud(x + 40, y + 24, s * 0.8, '#2c3156', 0.9)
        bolt = [(1330, 250), (1316, 292), (1334, 292), (1312, 348), (1350, 282), (1332, 282), (1346, 250)]
        glow = d.radial([(0, '#f4f0ff', 0.45), (1, '#f4f0ff', 0)])
        it += [circle(1330, 300, 110, glow, None), path(poly(bolt), '#fff6c8', '#e8d890', 2)]
        it += rain(d, 31, 140, 0, H, '#aab8e8', 0.35)
        return it
    return sky_doc('#151a36', '#3b3f6e', extra)


def storm_far():
    d = Doc(W, H)
    waves = [(2, 40, 1.9), (3, 22, 0.4), (6, 10, 2.2)]
    d.add(path(ridge(700, waves), '#1f2748', None))
    for x in (160, 520, 900, 1340, 1720):
        y = ridge_y(700, waves, x) + 20
        # trees bent by the wind
        d.add(wrap(x, 140, lambda xx: [group(tree(xx, y, 0.6, '#1a2240', '#1a2240', '#161c36'),
                                             transform='rotate(-8 %s %s)' % (f(xx), f(y)))]))
    for x in (320, 1100, 1560):
        y = ridge_y(700, waves, x)
        d.add(rect(x, y - 90, 110, 100, 4, '#232b4f', None), rect(x + 40, y - 60, 26, 30, 3, '#ffd27a', None, opacity=0.8))
    d.add(rain(d, 32, 110, 300, H, '#9fb0e0', 0.3, 50))
    return d


def storm_mid():
    d = Doc(W, H)
    edge = '#0e1224'
    waves = [(2, 20, 0.9), (5, 10, 2.4)]
    d.add(path(ridge(860, waves), '#2a3152', edge, 4))
    for x in (260, 1240):
        y = ridge_y(860, waves, x) + 30
        d.add(wrap(x, 180, lambda xx: [group(tree(xx, y, 1.0, '#233056', '#233056', '#2e2a3a', None, edge),
                                             transform='rotate(-6 %s %s)' % (f(xx), f(y)))]))
    for x in range(0, W, 70):  # a garden fence leaning in the wind
        y = ridge_y(860, waves, x) + 60
        d.add(rect(x + 20, y - 70, 16, 80, 4, '#4a4660', edge, 3))
    for x in (700, 1620):
        y = ridge_y(860, waves, x) + 40
        lamp = d.radial([(0, '#ffe6a0', 0.55), (1, '#ffe6a0', 0)])
        d.add(rect(x - 6, y - 170, 12, 170, 4, '#2a2438', edge, 3), circle(x, y - 176, 70, lamp, None),
              circle(x, y - 176, 18, '#ffe6a0', edge, 3))
    for x in (420, 980, 1460, 1860):  # puddles catching the lamps
        y = ridge_y(860, waves, x) + 150
        d.add(ellipse(x, y, 70, 12, '#5a6a9a', None, opacity=0.6), ellipse(x - 20, y - 2, 26, 4, '#c8d4ff', None, opacity=0.5))
    d.add(rain(d, 33, 90, 200, H, '#c0ccf0', 0.4, 70))
    return d


def raindrop():
    d = Doc(64, 64)
    d.add(path('M44 6 L22 58', None, '#dfe8ff', 4, opacity=0.8, cap='round'))
    return d


def write_all(root):
    out = []
    put = lambda doc, n: out.append(doc.save(root, n))
    put(meadow_sky(), 'UI/Menu/sky')
    far = meadow_far()
    put(far, 'UI/Menu/hills_far')
    put(meadow_mid(fence=False), 'UI/Menu/hills_near')
    put(menu_grass(), 'UI/Menu/grass')
    for i, (s, fa, m) in enumerate(((meadow_sky, meadow_far, meadow_mid), (town_sky, town_far, town_mid),
                                    (night_sky, night_far, night_mid)), 1):
        put(s(), 'Levels/level%d/bg_sky' % i)
        put(fa(), 'Levels/level%d/bg_far' % i)
        put(m(), 'Levels/level%d/bg_mid' % i)
    put(raindrop(), 'Levels/storm/raindrop')
    for name, (s, fa, m) in (('cliffs', (cliffs_sky, cliffs_far, cliffs_mid)), ('lake', (lake_sky, lake_far, lake_mid)),
                             ('alley', (alley_sky, alley_far, alley_mid)), ('storm', (storm_sky, storm_far, storm_mid))):
        put(s(), 'Levels/%s/bg_sky' % name)
        put(fa(), 'Levels/%s/bg_far' % name)
        put(m(), 'Levels/%s/bg_mid' % name)
    return out
