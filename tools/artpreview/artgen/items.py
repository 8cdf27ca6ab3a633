"""Items, mechanisms and enemies of the levels. Every sprite stands on the bottom edge of its
canvas unless said otherwise in the README."""
import math
from svg import P, Doc, f, path, circle, ellipse, group, rect, limb, sparkle, star_points, poly, rounded_poly
from face import smooth_closed

INK = P['ink']


def shadow(cx, y, rx):
    return ellipse(cx, y, rx, 4, INK, None, opacity=0.18)


def box():
    d = Doc(128, 128)
    g = d.linear([(0, P['wood_light']), (1, P['wood'])])
    it = [rect(4, 4, 120, 120, 10, g, INK, 4),
          rect(16, 16, 96, 96, 4, None, P['wood_dark'], 4)]
    it.append(path('M22 22 L106 106', None, P['wood_dark'], 14))
    it.append(path('M22 22 L106 106', None, P['wood_light'], 7))
    for y in (44, 84):
        it.append(path('M18 %d L110 %d' % (y, y), None, P['wood_dark'], 2.5, opacity=0.5))
    for (x, y) in ((12, 12), (116, 12), (12, 116), (116, 116)):
        it.append(circle(x, y, 4, P['grey_light'], INK, 2))
    d.add(it)
    return d


def stone():
    d = Doc(128, 96)
    g = d.radial([(0, P['stone_light']), (1, P['stone_dark'])], cx=0.4, cy=0.3, r=0.8)
    pts = [(8, 90), (6, 60), (22, 30), (52, 10), (88, 14), (114, 38), (122, 70), (118, 90)]
    d.add(shadow(64, 91, 58), path(smooth_closed(pts)[:-1] + 'Z', g, INK, 4))
    d.add(path('M40 40 Q50 46 46 58', None, P['stone_dark'], 3), path('M84 34 Q78 48 90 56', None, P['stone_dark'], 3),
          ellipse(46, 28, 14, 6, P['white'], None, opacity=0.35, rot=-20),
          ellipse(28, 86, 10, 4, P['grass_dark'], None, opacity=0.9), ellipse(100, 88, 12, 4, P['grass_dark'], None, opacity=0.9))
    return d


def toilet(d, x0, y0, s, flag=False):
    """Side view, opening to the left (the cat arrives from the left)."""
    por = d.linear([(0, P['porcelain']), (1, P['porcelain_shade'])])
    por_h = d.linear([(0, P['porcelain']), (1, P['porcelain_shade'])], 0, 0, 1, 0)
    it = []
    T = lambda x, y: (x0 + x * s, y0 + y * s)

    def pth(pts, fill, r=6):
        return path(rounded_poly([T(*p) for p in pts], r * s), fill, INK, 4)
    # Tank.
    it.append(pth([(70, 10), (118, 10), (118, 88), (70, 88)], por, 10))
    it.append(pth([(66, 2), (122, 2), (122, 14), (66, 14)], por, 5))
    it.append(rect(*T(84, 30), 22 * s, 8 * s, 4 * s, P['grey_light'], INK, 3))
    # Bowl and foot.
    bowl = [(6, 84), (104, 84), (100, 118), (78, 136), (84, 160), (40, 160), (44, 136), (14, 114)]
    it.append(pth(bowl, por_h, 12))
    it.append(pth([(2, 76), (108, 76), (108, 88), (2, 88)], P['white'], 6))
    # The raised lid behind the seat.
    it.append(pth([(60, 78), (72, 20), (82, 22), (72, 80)], P['white'], 5))
    it.append(ellipse(*T(52, 100), 30 * s, 6 * s, P['porcelain_edge'], None, opacity=0.6))
    it.append(ellipse(*T(92, 40), 6 * s, 20 * s, P['white'], None, opacity=0.7))
    it.append(ellipse(*T(28, 104), 8 * s, 4 * s, P['white'], None, opacity=0.7))
    if flag:
        it.append(path('M%s %s L%s %s' % (f(T(110, 2)[0]), f(T(110, 2)[1]), f(T(110, -50)[0]), f(T(110, -50)[1])), None, INK, 5))
        it.append(path('M%s %s L%s %s' % (f(T(110, 2)[0]), f(T(110, 2)[1]), f(T(110, -50)[0]), f(T(110, -50)[1])), None, P['wood_light'], 2))
        fl = d.linear([(0, P['orange']), (1, P['red'])], 0, 0, 1, 0)
        it.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s L%s %sZ' % (
            f(T(112, -50)[0]), f(T(112, -50)[1]), f(T(130, -54)[0]), f(T(130, -54)[1]), f(T(150, -20)[0]), f(T(150, -20)[1]),
            f(T(130, -28)[0]), f(T(130, -28)[1]), f(T(112, -20)[0]), f(T(112, -20)[1]), f(T(112, -50)[0]), f(T(112, -50)[1])),
            fl, INK, 3.5))
        it.append(circle(*T(110, -54), 5, P['gold'], INK, 3))
        from ui import paw
        px, py = T(126, -38)
        it += paw(px, py, 12 * s, P['white'])
    return it


def end_toilet():
    d = Doc(256, 320)
    glow = d.radial([(0, P['gold'], 0.7), (1, P['gold'], 0)])
    it = [ellipse(128, 200, 128, 128, glow, None), shadow(110, 316, 80)]
    it += toilet(d, 24, 84, 1.45, flag=True)
    for (x, y, r) in ((30, 120, 14), (226, 150, 11), (200, 260, 9), (20, 250, 8)):
        it.append(sparkle(x, y, r))
    d.add(it)
    return d


def small_toilet():
    d = Doc(128, 160)
    d.add(shadow(64, 157, 40), toilet(d, 6, 0, 0.96))
    return d


def tip():
    d = Doc(128, 160)
    g = d.linear([(0, P['wood_light']), (1, P['wood'])])
    d.add(shadow(64, 156, 30), rect(56, 70, 16, 86, 5, P['wood_dark'], INK, 4),
          path(rounded_poly([(10, 16), (108, 16), (124, 46), (108, 76), (10, 76)], 8), g, INK, 4),
          path('M20 32 L96 32', None, P['wood_dark'], 2.5, opacity=0.5), path('M20 60 L100 60', None, P['wood_dark'], 2.5, opacity=0.5),
          path('M60 26 L60 50', None, P['red'], 12), path('M60 26 L60 50', None, INK, 0.01),
          circle(60, 64, 6.5, P['red'], None),
          path('M120 150 Q126 132 118 122', None, P['grass_dark'], 4), path('M12 154 Q6 138 14 128', None, P['grass_dark'], 4))
    return d


def trap():
    d = Doc(128, 72)
    metal = d.linear([(0, P['grey_light']), (1, P['grey_dark'])])
    it = [shadow(64, 68, 60), rect(6, 52, 116, 16, 8, P['grey_dark'], INK, 4)]
    for i in range(7):
        x = 12 + i * 16
        it.append(path(rounded_poly([(x - 7, 54), (x + 1, 14 + (i % 2) * 8), (x + 9, 54)], 2), metal, INK, 3.5))
    it.append(rect(40, 50, 48, 12, 6, P['red'], INK, 3.5))
    it.append(circle(64, 56, 3, P['white'], None))
    d.add(it)
    return d


def spring(on):
    d = Doc(96, 128)
    metal = d.linear([(0, P['grey_light']), (1, P['grey'])], 0, 0, 1, 0)
    top = 18 if on else 70
    it = [shadow(48, 125, 40), rect(8, 108, 80, 18, 8, P['red_dark'], INK, 4)]
    n = 5
    ys = [108 - (108 - top - 12) * i / n for i in range(n + 1)]
    for i in range(n):
        y1, y2 = ys[i], ys[i + 1]
        dd = 'M22 %s Q48 %s 74 %s' % (f(y1), f((y1 + y2) / 2 + 6), f(y2))
        it.append(path(dd, None, INK, 11))
        it.append(path(dd, None, P['grey_light'], 5))
    it.append(rect(6, top, 84, 16, 8, P['red'], INK, 4))
    it.append(rect(16, top + 3, 50, 4, 2, P['white'], None, opacity=0.45))
    if on:
        for x in (8, 88):
            it.append(path('M%d %d L%d %d' % (x, 8, x + (-6 if x < 48 else 6), 0), None, INK, 3))
    d.add(it)
    return d


def switch(on):
    d = Doc(128, 48)
    base = d.linear([(0, P['stone_light']), (1, P['stone_dark'])])
    it = [rect(4, 30, 120, 16, 6, base, INK, 4)]
    h = 6 if on else 16
    col = P['green'] if on else P['red']
    it.append(rect(18, 30 - h, 92, h + 4, 6, col, INK, 4))
    it.append(rect(28, 30 - h + 3, 40, 3, 1.5, P['white'], None, opacity=0.5))
    d.add(it)
    return d


def flame_path(cx, base, w, h, lean=0.0, k=1.0):
    tip = (cx + lean * w, base - h)
    return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(f(v) for v in (
        cx, base,
        cx - w * 1.1, base, cx - w * 1.05, base - h * 0.45, cx - w * 0.45 * k, base - h * 0.62,
        cx - w * 0.5, base - h * 0.78, tip[0] - w * 0.2, tip[1] + h * 0.12, tip[0], tip[1],
        tip[0] + w * 0.3, base - h * 0.7, cx + w * 1.1, base - h * 0.5, cx + w * 0.9, base - h * 0.2,
        cx + w * 0.8, base, cx + w * 0.3, base, cx, base)))


def fire(i):
    d = Doc(96, 128)
    lean = (-0.25, 0.15, 0.3)[i]
    hh = (112, 104, 116)[i]
    outer = d.linear([(0, P['red']), (1, P['orange'])])
    inner = d.linear([(0, P['orange']), (1, P['gold'])])
    it = [ellipse(48, 122, 36, 5, P['ink'], None, opacity=0.2),
          path(flame_path(48, 122, 34, hh, lean), outer, INK, 4),
          path(flame_path(48, 120, 20, hh * 0.6, -lean * 0.5), inner, None),
          path(flame_path(48, 119, 9, hh * 0.3, lean * 0.3), P['sparkle'], None)]
    for (x, y, r) in (((20, 30, 4), (78, 44, 3)), ((74, 20, 4), (18, 50, 3)), ((30, 14, 3), (80, 34, 4)))[i]:
        it.append(circle(x, y, r, P['gold'], INK, 2))
    d.add(it)
    return d


def fire_switch(on):
    d = Doc(128, 96)
    base = d.linear([(0, P['stone_light']), (1, P['stone_dark'])])
    it = [shadow(64, 92, 58), rect(8, 62, 112, 30, 10, base, INK, 4)]
    col = d.linear([(0, '#7fd0ff'), (1, P['water_dark'])])
    y = 40 if not on else 52
    it.append(rect(26, y, 76, 92 - y - 24 + 10, 12, P['water_dark'], INK, 4))
    it.append(ellipse(64, y, 38, 12, col, INK, 4))
    # A drop over a small flame: this switch puts fires out.
    it.append(path(flame_path(64, y + 4, 8, 16, 0.1), P['orange'], INK, 2.5))
    it.append(path('M54 %s L74 %s' % (f(y - 14), f(y + 4)), None, P['white'], 4))
    if on:
        it.append(path('M42 22 Q48 10 54 22', None, P['water_light'], 4))
        it.append(path('M74 22 Q80 10 86 22', None, P['water_light'], 4))
    d.add(it)
    return d


def gear():
    d = Doc(160, 160)
    metal = d.radial([(0, '#e6e9ee'), (0.7, '#aab1bb'), (1, '#7d8590')], cx=0.4, cy=0.35, r=0.7)
    pts = []
    n = 12
    for i in range(n):
        a0 = 360 * i / n
        for r, da in ((58, -12), (76, -3), (74, 6), (58, 12)):
            a = math.radians(a0 + da)
            pts.append((80 + r * math.cos(a), 80 + r * math.sin(a)))
    it = [path(poly(pts), metal, INK, 4), circle(80, 80, 46, None, '#7d8590', 4)]
    for i in range(4):
        a = math.radians(45 + 90 * i)
        it.append(circle(80 + 30 * math.cos(a), 80 + 30 * math.sin(a), 8, '#5f6670', INK, 3))
    it.append(circle(80, 80, 15, P['red'], INK, 4))
    it.append(circle(80, 80, 5, INK, None))
    it.append(ellipse(60, 50, 16, 7, P['white'], None, opacity=0.5, rot=-35))
    d.add(it)
    return d


def fire_out():
    # A spent fire: charred logs, a few dying embers and a curl of smoke.
    d = Doc(96, 128)
    it = [ellipse(48, 122, 36, 5, P['ink'], None, opacity=0.2),
          group([rect(14, 108, 68, 12, 6, '#5a4034', INK, 4)], transform='rotate(-8 48 114)'),
          group([rect(14, 108, 68, 12, 6, '#6b4a3a', INK, 4)], transform='rotate(10 48 114)')]
    for (x, y, r) in ((34, 110, 3.5), (58, 112, 3), (47, 106, 2.5)):
        it.append(circle(x, y, r, P['orange'], None, opacity=0.85))
    for (x, y, w, o) in ((44, 92, 5, 0.55), (52, 66, 4, 0.4), (42, 40, 3.5, 0.25)):
        it.append(path('M%s %s q%s -10 0 -20 q-%s -10 0 -20' % (f(x), f(y), f(w * 2), f(w * 2)), None, P['grey_light'], w,
                       opacity=o))
    d.add(it)
    return d


def gear_track():
    # The slot a gear runs in; stretched along the gear's path, so it reads at any length.
    d = Doc(256, 32)
    it = [rect(2, 4, 252, 24, 12, '#5f6670', INK, 4), rect(12, 12, 232, 8, 4, '#3a3f46', None)]
    for x in (16, 128, 240):
        it.append(circle(x, 16, 4, P['grey_light'], INK, 2))
    it.append(rect(14, 7, 120, 3, 1.5, P['white'], None, opacity=0.3))
    d.add(it)
    return d


def push_stone():
    # A rounded boulder that rolls a little: darker and mossier than the fixed stones.
    d = Doc(112, 112)
    g = d.radial([(0, P['stone_light']), (0.8, P['stone']), (1, P['stone_dark'])], cx=0.4, cy=0.3, r=0.8)
    d.add(shadow(56, 107, 46), circle(56, 58, 48, g, INK, 4),
          path('M30 48 Q40 56 34 70', None, P['stone_dark'], 3), path('M72 40 Q66 54 80 62', None, P['stone_dark'], 3),
          ellipse(40, 30, 14, 6, P['white'], None, opacity=0.35, rot=-25),
          path('M18 84 Q30 78 40 92 Q50 100 36 104 Q22 100 18 84Z', P['grass_dark'], None, opacity=0.8),
          path('M78 96 Q90 86 98 74 Q100 90 88 100Z', P['grass_dark'], None, opacity=0.8))
    return d


def platform():
    d = Doc(256, 48)
    g = d.linear([(0, P['wood_light']), (1, P['wood'])])
    it = [rect(4, 6, 248, 36, 10, g, INK, 4), rect(4, 34, 248, 8, 4, P['wood_dark'], None, opacity=0.6),
          rect(4, 6, 248, 36, 10, None, INK, 4)]
    for x in (84, 172):
        it.append(path('M%d 10 L%d 38' % (x, x), None, P['wood_dark'], 3))
    for x in (20, 68, 100, 156, 188, 236):
        it.append(circle(x, 22, 4.5, P['grey_light'], INK, 2.5))
    it.append(rect(16, 11, 120, 4, 2, P['white'], None, opacity=0.35))
    d.add(it)
    return d


def water(top, w=128, h=128, tintable=True):
    d = Doc(w, h)
    if tintable:
        body = d.linear([(0, '#f4faff'), (1, '#d6ebff')])
    else:
        body = d.linear([(0, P['water']), (1, P['water_dark'])])
    it = []
    op = None if tintable else 0.7
    if top:
        waves = 'M0 %s' % f(h * 0.16)
        k = w / 2
        for i in range(int(w / k)):
            x = i * k
            waves += ' Q%s %s %s %s Q%s %s %s %s' % (f(x + k / 4), f(h * 0.06), f(x + k / 2), f(h * 0.16),
                                                     f(x + 3 * k / 4), f(h * 0.26), f(x + k), f(h * 0.16))
        it.append(path(waves + ' L%s %s L0 %sZ' % (f(w), f(h), f(h)), body, None, opacity=op))
        it.append(path(waves, None, P['white'], 5 * w / 128, opacity=0.9))
        it.append(ellipse(w * 0.3, h * 0.5, w * 0.12, h * 0.03, P['white'], None, opacity=0.5))
    else:
        it.append(rect(0, 0, w, h, 0, body, None, opacity=op))
        it.append(ellipse(w * 0.7, h * 0.4, w * 0.14, h * 0.03, P['white'], None, opacity=0.35))
        it.append(circle(w * 0.25, h * 0.75, w * 0.04, None, P['white'], 2.5 * w / 128, opacity=0.5))
    d.add(it)
    return d


def vanish_block():
    """A cracked stone slab that crumbles a while after the level starts."""
    d = Doc(128, 64)
    g = d.linear([(0, P['stone_light']), (1, P['stone_dark'])])
    it = [rect(4, 4, 120, 56, 8, g, INK, 4),
          path('M40 6 L48 22 L40 34 L52 58', None, P['stone_dark'], 3),
          path('M88 6 L80 26 L94 40', None, P['stone_dark'], 3),
          path('M48 22 L64 26', None, P['stone_dark'], 2.5),
          rect(12, 9, 44, 4, 2, P['white'], None, opacity=0.4)]
    for (x, y) in ((22, 46), (106, 18), (70, 48)):
        it.append(circle(x, y, 3, P['stone_dark'], None, opacity=0.7))
    d.add(it)
    return d


def cloud():
    """A soft cloud that drifts across the sky (a looping mover)."""
    d = Doc(256, 128)
    body = d.linear([(0, '#ffffff'), (1, '#e3f1fb')])
    pts = [(24, 104), (14, 82), (30, 60), (58, 58), (74, 30), (112, 18), (146, 34), (162, 52), (196, 46),
           (226, 64), (240, 90), (226, 108)]
    it = [path(smooth_closed(pts)[:-1] + 'Z', body, '#9cc3e0', 4),
          ellipse(104, 44, 28, 9, P['white'], None, opacity=0.8, rot=-12),
          path('M40 104 L220 104', None, '#c9def0', 4, opacity=0.6)]
    d.add(it)
    return d


def log():
    """A floating log that drifts down a stream (a looping mover)."""
    d = Doc(256, 64)
    g = d.linear([(0, P['wood_light']), (1, P['wood_dark'])])
    it = [rect(16, 10, 224, 44, 22, g, INK, 4),
          ellipse(238, 32, 12, 21, P['wood_light'], INK, 4),
          ellipse(238, 32, 5, 10, None, P['wood_dark'], 2.5),
          path('M60 20 L120 20', None, P['wood_dark'], 3, opacity=0.7),
          path('M100 42 L190 42', None, P['wood_dark'], 3, opacity=0.7),
          rect(30, 15, 90, 4, 2, P['white'], None, opacity=0.35)]
    d.add(it)
    return d


# ---- frog -------------------------------------------------------------------------------------

def frog(kind):
    d = Doc(128, 112)
    skin = d.linear([(0, '#9ee07a'), (1, '#5fae48')])
    it = []
    lift = {'idle': 0, 'run_0': 0, 'run_1': -16}[kind]
    if kind != 'run_1':
        it.append(shadow(64, 108, 44))
    else:
        it.append(ellipse(64, 108, 30, 3.5, INK, None, opacity=0.12))
    g = []
    if kind == 'run_1':   # leaping: legs stretched back
        g += limb('M36 80 L10 92 L2 104', 12, '#5fae48')
        g += limb('M90 84 L108 92', 11, '#5fae48')
    else:
        g.append(ellipse(30, 92, 22, 14, '#6fbd55', INK, 4))
        g.append(ellipse(98, 98, 12, 8, '#6fbd55', INK, 4))
        g.append(ellipse(16, 103, 14, 5, '#5fae48', INK, 3.5))
    g.append(ellipse(64, 78, 44, 28, skin, INK, 4))
    g.append(ellipse(72, 90, 26, 13, '#eaf7c8', None))
    for x in (50, 86):
        g.append(circle(x, 46, 17, skin, INK, 4))
        g.append(circle(x + 2, 46, 11, P['white'], None))
        g.append(circle(x + 4, 47, 7, P['eye'], None))
        g.append(circle(x + 6, 44, 2.5, P['white'], None))
    g.append(path('M70 76 Q84 86 98 74', None, INK, 3.5))
    g.append(ellipse(100, 72, 7, 4, P['blush'], None, opacity=0.6))
    g.append(ellipse(48, 66, 10, 4, P['white'], None, opacity=0.35, rot=-15))
    for (x, y) in ((40, 72), (54, 62), (30, 84)):
        g.append(circle(x, y, 3, '#4f9a3a', None, opacity=0.7))
    if kind != 'run_1':
        g.append(ellipse(96 if kind == 'idle' else 104, 104, 13, 5, '#5fae48', INK, 3.5))
    it.append(group(g, 'translate(0 %d)' % lift if lift else None))
    d.add(it)
    return d


# ---- the throwing dog -------------------------------------------------------------------------

def dog(kind):
    d = Doc(160, 160)
    fur = d.linear([(0, '#d9a06a'), (1, '#b5773f')])
    it = [shadow(80, 156, 48)]
    step = {'idle': (0, 0), 'walk_0': (8, -8), 'walk_1': (-8, 8), 'throw': (0, 0)}[kind]
    legs = [((58, 124), (58 + step[1], 146.5), True), ((100, 124), (100 + step[0], 146.5), True),
            ((50, 126), (50 + step[0], 146.5), False), ((92, 126), (92 + step[1], 146.5), False)]
    g = []
    g += limb('M40 108 Q24 100 26 86', 9, '#b5773f')
    for hip, foot, far in legs:
        col = '#a56a36' if far else '#c88a52'
        g += limb('M%s %s L%s %s' % (hip[0], hip[1], foot[0], foot[1]), 14, col)
        g.append(circle(foot[0], foot[1], 6.6, P['cream'] if not far else P['cream_dark'], None))
    g.append(ellipse(76, 112, 42, 28, fur, INK, 4))
    g.append(ellipse(84, 124, 24, 10, P['cream'], None))
    hx, hy = 108, 76
    if kind == 'throw':
        hx, hy = 104, 74
    # Head: wide jowly bulldog.
    g.append(ellipse(hx - 28, hy - 8, 12, 22, '#7a4a26', INK, 4, rot=25))
    g.append(path(smooth_closed([(hx - 34, hy + 4), (hx - 30, hy - 24), (hx, hy - 36), (hx + 30, hy - 24),
                                 (hx + 36, hy + 4), (hx + 28, hy + 26), (hx, hy + 32), (hx - 28, hy + 26)]),
                  fur, INK, 4))
    g.append(ellipse(hx + 10, hy + 14, 24, 15, P['cream'], INK, 3))
    g.append(ellipse(hx + 14, hy + 3, 9, 6, P['eye'], None))
    g.append(ellipse(hx + 12, hy + 1, 3, 2, P['white'], None))
    g.append(path('M%s %s Q%s %s %s %s' % (hx + 4, hy + 22, hx + 12, hy + 18, hx + 22, hy + 22), None, INK, 3))
    g.append(path('M%s %s L%s %s L%s %s' % (hx + 8, hy + 20, hx + 10, hy + 15, hx + 12, hy + 19), P['white'], INK, 2))
    g.append(path('M%s %s L%s %s L%s %s' % (hx + 16, hy + 19, hx + 18, hy + 14, hx + 20, hy + 19), P['white'], INK, 2))
    for ex in (hx - 8, hx + 18):
        g.append(ellipse(ex, hy - 8, 5.5, 6.5, P['eye'], None))
        g.append(circle(ex + 1.5, hy - 10, 1.8, P['white'], None))
    g.append(path('M%s %s L%s %s' % (hx - 16, hy - 22, hx - 2, hy - 16), None, INK, 4.5))
    g.append(path('M%s %s L%s %s' % (hx + 12, hy - 16, hx + 26, hy - 20), None, INK, 4.5))
    g.append(ellipse(hx + 22, hy - 20, 12, 20, '#7a4a26', INK, 4, rot=-30))
    if kind == 'throw':
        g += limb('M96 104 Q118 84 126 56', 14, '#c88a52')
        g.append(circle(126, 56, 6.6, P['cream'], None))
        g += bone_items(132, 38, 0.9, -30)
        for (x1, y1, x2, y2) in ((140, 20, 150, 12), (150, 34, 158, 30)):
            g.append(path('M%s %s L%s %s' % (x1, y1, x2, y2), None, INK, 3))
    it += g
    d.add(it)
    return d


def bone_items(cx, cy, s, rot):
    dd = 'M-14 0 L14 0'
    parts = [path(dd, None, INK, 12 * s + 8), path(dd, None, P['cream'], 12 * s)]
    for x in (-16, 16):
        for y in (-5, 5):
            parts.append(circle(x * s, y * s, 7 * s, P['cream'], INK, 3.5))
    parts.append(path(dd, None, P['cream'], 12 * s))
    return [group(parts, 'translate(%s %s) rotate(%s)' % (f(cx), f(cy), f(rot)))]


def dog_bullet():
    d = Doc(48, 48)
    d.add(bone_items(24, 24, 0.85, -30))
    return d


def hazard_halo():
    # A cool rim of light behind whatever hurts: it reads against warm bushes, lit windows and
    # night skies alike, and the dark edge inside it outlines the hazard on pale ground.
    d = Doc(128, 128)
    glow = d.radial([(0, '#ffffff', 0.0), (0.5, '#f2fdff', 0.0), (0.62, '#dff7ff', 0.8), (0.78, '#a8e4ff', 0.45),
                     (1, '#a8e4ff', 0)])
    ring = d.radial([(0, P['ink'], 0.0), (0.44, P['ink'], 0.0), (0.54, P['ink'], 0.35), (0.6, P['ink'], 0)])
    d.add(circle(64, 64, 64, glow, None), circle(64, 64, 64, ring, None))
    return d


def write_all(root):
    out = []
    put = lambda doc, n: out.append(doc.save(root, 'Items/' + n))
    put(box(), 'box')
    put(stone(), 'stone')
    put(small_toilet(), 'toilet')
    put(end_toilet(), 'end_toilet')
    put(tip(), 'tip')
    put(trap(), 'trap')
    put(spring(False), 'spring_idle')
    put(spring(True), 'spring_on')
    put(switch(False), 'switch_off')
    put(switch(True), 'switch_on')
    put(fire_switch(False), 'fire_switch')
    put(fire_switch(True), 'fire_switch_on')
    put(gear(), 'gear')
    put(gear_track(), 'gear_track')
    put(fire_out(), 'fire_out')
    put(push_stone(), 'push_stone')
    for i in range(3):
        put(fire(i), 'fire_%d' % i)
    put(platform(), 'platform')
    put(water(True), 'water_top')
    put(water(False), 'water_body')
    put(vanish_block(), 'vanish_block')
    put(cloud(), 'cloud')
    put(log(), 'log')
    for k in ('idle', 'run_0', 'run_1'):
        put(frog(k), 'frog_' + k)
    for k in ('idle', 'walk_0', 'walk_1', 'throw'):
        put(dog(k), 'dude_' + k)
    put(dog_bullet(), 'dude_bullet')
    put(hazard_halo(), 'hazard_halo')
    return out
