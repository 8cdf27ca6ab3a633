"""Story pages, 1920x1080, without any text: the game lays its captions over them."""
import math
from svg import P, Doc, f, path, circle, ellipse, group, rect, sparkle, star_points, poly, rounded_poly
import cat
import items
import scenes
from cat import pose

W, H = 1920, 1080
INK = P['ink']
S = 9  # outline width at the pictures' scale


def room(d, wall='#fbe3c4', stripe='#f6d3ab', floor_y=820):
    g = d.linear([(0, '#e0a868'), (1, '#c98a4b')])
    it = [rect(0, 0, W, floor_y, 0, wall, None)]
    for x in range(0, W, 120):
        it.append(rect(x, 0, 50, floor_y, 0, stripe, None, opacity=0.6))
    it.append(rect(0, floor_y - 30, W, 34, 0, P['wood_dark'], INK, 6))
    it.append(rect(0, floor_y, W, H - floor_y, 0, g, None))
    for y in range(floor_y + 60, H, 80):
        it.append(path('M0 %d L%d %d' % (y, W, y), None, P['wood_dark'], 4, opacity=0.5))
    return it


def window(d, x, y, w, h, night=False):
    sky = d.linear([(0, '#1f2a4d' if night else '#7ec8f2'), (1, '#3a4f80' if night else '#e6f7ff')])
    it = [rect(x - 14, y - 14, w + 28, h + 28, 18, P['wood'], INK, 7), rect(x, y, w, h, 8, sky, INK, 6)]
    if night:
        it.append(circle(x + w * 0.7, y + h * 0.3, 40, '#f7e49a', None))
        for (a, b) in ((0.2, 0.2), (0.35, 0.6), (0.15, 0.75), (0.5, 0.15)):
            it.append(circle(x + w * a, y + h * b, 4, '#fff6d0', None))
    else:
        it += scenes.cloud(x + w * 0.35, y + h * 0.35, 0.6)
        it.append(path(scenes_hill(x, y + h, w), '#8fd16a', None))
    it.append(path('M%s %s L%s %s M%s %s L%s %s' % (f(x + w / 2), f(y), f(x + w / 2), f(y + h), f(x), f(y + h / 2), f(x + w), f(y + h / 2)),
                   None, P['wood'], 14))
    it.append(rect(x - 30, y + h + 6, w + 60, 26, 10, P['wood_light'], INK, 6))
    return it


def scenes_hill(x, yb, w):
    return 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (f(x), f(yb), f(x + w * 0.25), f(yb - 90), f(x + w * 0.5), f(yb - 50),
                                                  f(x + w * 0.8), f(yb - 10), f(x + w), f(yb))


def bowl(d, cx, y, s, water=True):
    g = d.linear([(0, '#7fd0ff'), (1, P['water_dark'])])
    it = [ellipse(cx, y + 4 * s, 130 * s, 16 * s, INK, None, opacity=0.2),
          path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %sZ' % (f(cx - 120 * s), f(y - 80 * s), f(cx - 110 * s), f(y),
                                                          f(cx - 70 * s), f(y), f(cx + 70 * s), f(y), f(cx + 110 * s), f(y),
                                                          f(cx + 120 * s), f(y - 80 * s)), P['teal'], INK, S),
          ellipse(cx, y - 80 * s, 120 * s, 26 * s, P['teal_dark'], INK, S)]
    if water:
        it.append(ellipse(cx, y - 78 * s, 104 * s, 18 * s, g, None))
        it.append(ellipse(cx - 40 * s, y - 82 * s, 30 * s, 5 * s, P['white'], None, opacity=0.6))
    from ui import paw
    it += paw(cx, y - 36 * s, 40 * s, P['white'])
    return it


def glass(x, y, s, tipped=False):
    g = [path(rounded_poly([(-40, -150), (40, -150), (30, 0), (-30, 0)], 10), '#e8f6ff', INK, S / s),
         rect(-28, -60, 56, 50, 6, P['water_light'], None)]
    rot = ' rotate(80)' if tipped else ''
    return [group(g, 'translate(%s %s) scale(%s)%s' % (f(x), f(y), f(s), rot))]


def drops(pts, s=1):
    out = []
    from face import drop
    for (x, y) in pts:
        out += drop(x, y, 26 * s, 6)
    return out


def toilet_at(d, x, y, s, flag=False):
    """The sprite's toilet, scaled like the cat, its foot at (x, y)."""
    return [group(items.toilet(d, 0, 0, 1, flag), 'translate(%s %s) scale(%s) translate(0 -160)' % (f(x), f(y), f(s)))]


def rays(d, cx, cy, col, n=14, r=1400, op=0.25):
    out = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.8
        out.append(path('M%s %s L%s %s L%s %sZ' % (f(cx), f(cy), f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)),
                                                  f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1))), col, None, opacity=op))
    return out


def page_drink():
    d = Doc(W, H)
    it = room(d)
    it += window(d, 220, 170, 420, 320)
    it.append(ellipse(960, 930, 700, 90, '#e88a5a', INK, 7))
    it.append(ellipse(960, 930, 600, 66, '#f2a277', None))
    it += glass(1560, 900, 1.2) + glass(1700, 880, 1.1, tipped=True) + glass(1420, 920, 1.0)
    it += bowl(d, 1260, 930, 1.3)
    it.append(cat.placed(d, pose(sit=True, body=(70, 118, 38, 28, -22), head=(100, 70, 35, 8),
                                 legs=[((98, 118), (100, 146.5), True), ((88, 120), (90, 146.5), False)],
                                 tail=((40, 132), (20, 142), (14, 150), (34, 151)), eyes='happy', mouth='tongue',
                                 blush=0.7, shadow=False), 860, 930, 3.4))
    it += drops([(1180, 660), (1300, 600), (1400, 700)])
    it.append(sparkle(1100, 560, 30))
    return d, it


def caution_tape(x1, y1, x2, y2, w=54):
    a = math.atan2(y2 - y1, x2 - x1)
    L = math.hypot(x2 - x1, y2 - y1)
    g = [rect(0, -w / 2, L, w, 8, P['gold'], INK, 7)]
    for i in range(int(L // 70)):
        g.append(path(poly([(i * 70 + 20, -w / 2 + 4), (i * 70 + 50, -w / 2 + 4), (i * 70 + 30, w / 2 - 4), (i * 70, w / 2 - 4)]),
                      INK, None))
    return [group(g, 'translate(%s %s) rotate(%s)' % (f(x1), f(y1), f(math.degrees(a))))]


def page_broken():
    d = Doc(W, H)
    it = [rect(0, 0, W, 820, 0, '#dff1f7', None)]
    for x in range(0, W, 110):
        it.append(path('M%d 0 L%d 820' % (x, x), None, '#b8dbe8', 5))
    for y in range(0, 820, 110):
        it.append(path('M0 %d L%d %d' % (y, W, y), None, '#b8dbe8', 5))
    it.append(rect(0, 800, W, 280, 0, '#9cc6d6', INK, 7))
    it += toilet_at(d, 1180, 960, 4.2)
    it.append(path('M1500 450 L1470 540 L1520 600 L1480 700', None, INK, 10))
    it += caution_tape(1100, 380, 1760, 820) + caution_tape(1120, 820, 1760, 420)
    it.append(group([rect(-110, -18, 220, 36, 14, P['grey'], INK, 7), circle(-120, 0, 40, P['grey'], INK, 7),
                     circle(-120, 0, 16, '#9cc6d6', None)], 'translate(1000 1000) rotate(-14)'))
    it.append(cat.placed(d, pose(eyes='wide', mouth='o', ears='back', sweat=2, brow='worried',
                                 extras=[('sweat',), ('flinch',)], shadow=False), 540, 980, 3.4))
    it += drops([(380, 380), (760, 330)], 1.2)
    return d, it


def page_set_off():
    d = Doc(W, H)
    sky = d.linear([(0, '#7ec8f2'), (1, '#e6f7ff')])
    it = [rect(0, 0, W, H, 0, sky, None)]
    it += scenes.sun(d, 1600, 200, 90, '#fff3b0', '#fff7d0')
    it += scenes.cloud(900, 200, 1.1)
    it.append(path(scenes.ridge(780, scenes.MEADOW_FAR), '#a9d9b8', None))
    it.append(path(scenes.ridge(880, scenes.MEADOW_NEAR), '#8fd16a', '#4f8f3c', 7))
    # The house on the left with its door open.
    it.append(rect(-20, 240, 700, 720, 10, '#f3d6b0', INK, S))
    it.append(path(poly([(-60, 260), (330, 40), (720, 260)]), '#b8505a', INK, S))
    it.append(rect(330, 560, 260, 400, 20, '#5a3a2a', INK, S))
    it.append(path(poly([(330, 560), (230, 600), (230, 1000), (330, 960)]), P['wood'], INK, S))
    it.append(circle(250, 800, 12, P['gold'], INK, 5))
    it += window(d, 80, 420, 160, 160)
    # The path out into the world.
    it.append(path('M380 1080 Q600 960 980 980 Q1400 1000 1920 900 L1920 1080Z', '#e8c9a0', INK, 7))
    it += [path('M850 800 L740 640', None, INK, 24), path('M850 800 L740 640', None, P['wood_dark'], 10),
           circle(728, 622, 50, '#e85a4f', INK, S), circle(712, 606, 9, P['white'], None),
           circle(748, 650, 7, P['white'], None)]
    p = pose(eyes='determined', brow='angry', mouth='grin', legs=cat.walk_legs(math.pi / 2),
             head=(107, 72, 35, 2), shadow=False)
    it.append(cat.placed(d, p, 900, 1000, 3.0))
    it.append(sparkle(1320, 560, 34))
    return d, it


def page_journey():
    d = Doc(W, H)
    sky = d.linear([(0, '#7ec8f2'), (1, '#e6f7ff')])
    it = [rect(0, 0, W, H, 0, sky, None)]
    it += scenes.cloud(400, 180, 1.0) + scenes.cloud(1200, 120, 0.8)
    it.append(path(scenes.ridge(560, scenes.MEADOW_FAR), '#a9d9b8', None))
    it.append(path(scenes.ridge(700, [(2, 60, 0.8), (3, 30, 2.0)]), '#93cba0', None))
    it.append(path(scenes.ridge(820, scenes.MEADOW_NEAR), '#8fd16a', '#4f8f3c', 6))
    road = 'M0 1080 Q300 900 700 920 Q1100 940 1200 800 Q1300 660 1560 560 L1610 568 Q1380 690 1300 820 Q1180 1000 760 1010 Q360 1010 260 1080Z'
    it.append(path(road, '#f1dcb4', '#b08458', 5))
    it.append(group([ellipse(0, 0, 140, 140, d.radial([(0, P['gold'], 0.8), (1, P['gold'], 0)]), None)],
                    'translate(1620 470)'))
    it += toilet_at(d, 1560, 566, 0.9, flag=True)
    it.append(sparkle(1500, 380, 22))
    it.append(sparkle(1740, 430, 18))
    for x, y, s in ((1000, 760, 0.9), (1760, 760, 1.0), (200, 800, 0.8)):
        it += scenes.tree(x, y, s, '#6fbd55', '#5fae48', '#a8703f', P['persimmon'], '#3f7a34', 6)
    it.append(cat.placed(d, pose(legs=cat.walk_legs(0), eyes='determined', brow='angry', mouth='grin'), 420, 1000, 1.7))
    it += scenes.flowers(980, 10, ['#ffffff', '#ffb3c6'], 5, 1060)
    return d, it


def page_arrive():
    d = Doc(W, H)
    sky = d.linear([(0, '#ffd27a'), (1, '#fff3d6')])
    it = [rect(0, 0, W, H, 0, sky, None)]
    it += rays(d, 1380, 520, P['white'], op=0.35)
    it.append(path(scenes.ridge(880, scenes.MEADOW_NEAR), '#8fd16a', '#4f8f3c', 7))
    it.append(circle(1380, 620, 360, d.radial([(0, P['gold'], 0.8), (1, P['gold'], 0)]), None))
    it += toilet_at(d, 1180, 940, 3.4, flag=True)
    for (x, y, r) in ((1060, 300, 40), (1720, 360, 34), (1700, 800, 26), (1000, 700, 22)):
        it.append(sparkle(x, y, r))
    p = cat.frames()['anim3_1']
    p['eyes'], p['mouth'] = 'happy', 'smile'
    it.append(cat.placed(d, p, 520, 1000, 3.2))
    return d, it


def page_relief():
    d = Doc(W, H)
    g = d.radial([(0, '#fff7e0'), (1, '#ffd9a0')])
    it = [rect(0, 0, W, H, 0, g, None)]
    it += rays(d, 960, 560, P['white'], n=18, op=0.4)
    it.append(rect(0, 900, W, 180, 0, '#f4dcbc', INK, 7))
    it += toilet_at(d, 620, 990, 4.6)
    sit = pose(sit=True, body=(70, 118, 38, 28, -22), head=(100, 70, 35, 4),
               legs=[((98, 118), (100, 146.5), True), ((88, 120), (90, 146.5), False)],
               tail=((40, 132), (20, 142), (14, 150), (34, 151)), eyes='happy', mouth='w', blush=0.9, shadow=False,
               extras=[('heart', (150, 30, 9)), ('sparkles', [(18, 30, 8), (150, 70, 6)])])
    it.append(cat.placed(d, sit, 860, 620, 3.2))
    for (x, y, s) in ((1360, 300, 22), (1500, 520, 16), (420, 320, 18)):
        it.append(heart(x, y, s))
    return d, it


def heart(x, y, s):
    d_ = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % (
        f(x), f(y + s), f(x - s * 1.6), f(y), f(x - s * 0.6), f(y - s * 1.1), f(x), f(y - s * 0.3),
        f(x + s * 0.6), f(y - s * 1.1), f(x + s * 1.6), f(y), f(x), f(y + s))
    return path(d_, P['blush'], INK, 6)


def page_nap():
    d = Doc(W, H)
    it = room(d, wall='#5b5a8a', stripe='#54527f')
    it += window(d, 1300, 150, 420, 320, night=True)
    it.append(rect(0, 0, W, H, 0, '#1f2a4d', None, opacity=0.18))
    lamp = d.radial([(0, '#ffd27a', 0.55), (1, '#ffd27a', 0)])
    it.append(circle(820, 760, 520, lamp, None))
    it.append(ellipse(820, 900, 440, 110, P['red'], INK, S))
    it.append(ellipse(820, 880, 380, 80, '#f07a6a', None))
    nap = pose(body=(74, 134, 52, 19, 0), head=(108, 114, 35, 10),
               legs=[((48, 140), (40, 147), True), ((100, 140), (120, 147), True)],
               tail=((30, 140), (40, 156), (90, 160), (120, 152)), eyes='closed', mouth='w', ears='up', blush=0.7,
               shadow=False)
    it.append(cat.placed(d, nap, 820, 900, 3.6))
    # A dream bubble with a ripe persimmon in it.
    for (x, y, r) in ((1120, 440, 16), (1170, 380, 26)):
        it.append(circle(x, y, r, P['white'], INK, 6, opacity=0.9))
    it.append(ellipse(1300, 250, 170, 130, P['white'], INK, 7, opacity=0.95))
    it.append(group(items_persimmon(d), 'translate(1300 262) scale(0.9)'))
    it.append(rect(200, 640, 240, 24, 8, P['wood'], INK, 7))
    it.append(rect(300, 660, 40, 180, 8, P['wood_dark'], INK, 7))
    it.append(group(items_persimmon(d), 'translate(320 590) scale(0.5)'))
    return d, it


def items_persimmon(d):
    import hud
    return hud.persimmon(d, 0, 0, 96, 3, sw=8)


PAGES = {
    'Story/start_0': page_drink, 'Story/start_1': page_broken, 'Story/start_2': page_set_off, 'Story/start_3': page_journey,
    'Story/end_0': page_arrive, 'Story/end_1': page_relief, 'Story/end_2': page_nap,
}


def write_all(root):
    out = []
    for name, fn in PAGES.items():
        d, it = fn()
        d.add(it)
        out.append(d.save(root, name))
    return out
