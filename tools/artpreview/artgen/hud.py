"""HUD pictures: the cat's faces, the ripening persimmon and the on-screen control buttons."""
import math
from svg import P, Doc, f, path, circle, ellipse, group, rect, limb, sparkle, star_points, poly, rounded_poly
from face import head, head_gradient, smooth_closed

FACES = {
    'normal_0': dict(eyes_kind='open', brow='none', mouth_kind='w', ears='up', blush=0.45),
    'normal_1': dict(eyes_kind='open', brow='worried', mouth_kind='flat', ears='up', blush=0.45, sweat=1),
    'normal_2': dict(eyes_kind='small', brow='worried', mouth_kind='wobble', ears='back', blush=0.6, sweat=2),
    'normal_3': dict(eyes_kind='squint', brow='worried', mouth_kind='grit', ears='back', blush=0.6, sweat=2, flush=0.22),
    'normal_4': dict(eyes_kind='wide', brow='worried', mouth_kind='open', ears='flat', blush=0.7, sweat=3, flush=0.38),
    'sp_0': dict(eyes_kind='determined', brow='angry', mouth_kind='grin', ears='up', blush=0.45),
    'sp_1': dict(eyes_kind='determined', brow='angry', mouth_kind='grin', ears='up', blush=0.5, sweat=1),
    'sp_2': dict(eyes_kind='determined', brow='angry', mouth_kind='grit', ears='up', blush=0.55, sweat=1, flush=0.15),
    'sp_3': dict(eyes_kind='determined', brow='angry', mouth_kind='grit', ears='back', blush=0.6, sweat=2, flush=0.25),
    'sp_4': dict(eyes_kind='determined', brow='angry', mouth_kind='open', ears='back', blush=0.7, sweat=3, flush=0.35),
}


def face(name):
    d = Doc(256, 256)
    head_gradient(d)
    kw = FACES[name]
    items = []
    special = name.startswith('sp')
    level = int(name[-1])
    if special:
        glow = d.radial([(0, P['gold'], 0.95), (0.55, P['gold'], 0.55), (1, P['gold'], 0)])
        items.append(circle(128, 134, 126, glow, None))
        for i in range(10):
            a = math.radians(i * 36 - 90)
            x1, y1 = 128 + math.cos(a) * 96, 134 + math.sin(a) * 96
            x2, y2 = 128 + math.cos(a) * 124, 134 + math.sin(a) * 124
            items.append(path('M%s %s L%s %s' % (f(x1), f(y1), f(x2), f(y2)), None, P['gold'], 7, opacity=0.7))
    if name == 'normal_4':
        for s in (-1, 1):
            for k, dy in enumerate((-30, 0, 30)):
                x = 128 + s * (108 + 6 * (k % 2))
                items.append(path('M%s %s Q%s %s %s %s' % (f(x), f(140 + dy - 10), f(x + s * 6), f(140 + dy),
                                                           f(x), f(140 + dy + 10)), None, P['ink_soft'], 4))
    items.append(group(head(80, 0.0, sw=4, **kw), 'translate(128 146)'))
    if special:
        for (x, y, r) in ((30, 48, 16), (226, 60, 13), (222, 212, 11), (36, 206, 9)):
            items.append(sparkle(x, y, r, P['sparkle'], P['gold_dark'], 3))
    d.add(items)
    return d


def persimmon_body(cx, cy, r, fill, sw=4, squash=0.86, bulge=0.0):
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        k = 1 + bulge * max(0.0, math.sin(a)) ** 2
        c, s = math.cos(a), math.sin(a)
        n = 2.35  # a squat, slightly square fruit
        x = math.copysign(abs(c) ** (2 / n), c)
        y = math.copysign(abs(s) ** (2 / n), s)
        pts.append((cx + x * r * k, cy + y * r * squash * k))
    return path(smooth_closed(pts), fill, P['ink'], sw)


def calyx(cx, cy, r, sw=4, wilt=0.0):
    out = []
    col, dark = P['leaf'], P['leaf_dark']
    if wilt:
        col, dark = '#8a8f3a', '#5f6428'
    for ang in (-160, -110, -70, -20):
        a = math.radians(ang + (wilt * 18 if ang > -90 else -wilt * 18))
        tip = (cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.16 + r * 0.1 + wilt * r * 0.14)
        b1 = (cx + math.cos(a - 0.6) * r * 0.16, cy - r * 0.02)
        b2 = (cx + math.cos(a + 0.6) * r * 0.16, cy - r * 0.02)
        mid = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
        c1 = (mid[0] + (tip[0] - mid[0]) * 0.5 - (tip[1] - mid[1]) * 0.35, mid[1] + (tip[1] - mid[1]) * 0.5 + (tip[0] - mid[0]) * 0.35)
        c2 = (mid[0] + (tip[0] - mid[0]) * 0.5 + (tip[1] - mid[1]) * 0.35, mid[1] + (tip[1] - mid[1]) * 0.5 - (tip[0] - mid[0]) * 0.35)
        d = 'M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (f(mid[0]), f(mid[1]), f(c1[0]), f(c1[1]), f(tip[0]), f(tip[1]),
                                                  f(c2[0]), f(c2[1]), f(mid[0]), f(mid[1]))
        out.append(path(d, col, P['ink'], sw * 0.8))
    out.append(ellipse(cx, cy + r * 0.02, r * 0.17, r * 0.09, dark, P['ink'], sw * 0.8))
    out.append(path('M%s %s Q%s %s %s %s' % (f(cx), f(cy - r * 0.02), f(cx + r * 0.02), f(cy - r * 0.2),
                                             f(cx + r * 0.12), f(cy - r * 0.28)), None, P['ink'], sw * 2.6))
    out.append(path('M%s %s Q%s %s %s %s' % (f(cx), f(cy - r * 0.02), f(cx + r * 0.02), f(cy - r * 0.2),
                                             f(cx + r * 0.12), f(cy - r * 0.28)), None, P['wood_dark'], sw * 1.2))
    return out


PERSIMMONS = [  # light, dark, blush
    ('#c6dc78', '#86ab45', None),
    ('#eedc6a', '#c7b13c', '#f6a44a'),
    ('#ffbe5c', '#ff8a2a', None),
    ('#ff9a3c', '#e5581b', None),
    ('#f0702a', '#b8401a', None),
]


def persimmon(d, cx, cy, r, stage, sw=4):
    light, dark, blush = PERSIMMONS[stage]
    fill = d.radial([(0, light), (0.7, dark), (1, dark)], cx=0.38, cy=0.36, r=0.75)
    items = []
    bulge = 0.08 if stage == 4 else 0.0
    items.append(persimmon_body(cx, cy, r, fill, sw, bulge=bulge))
    if blush:
        bl = d.radial([(0, blush, 0.95), (1, blush, 0)])
        items.append(ellipse(cx + r * 0.3, cy + r * 0.3, r * 0.6, r * 0.45, bl, None))
    # The four faint lobes.
    for s in (-1, 1):
        items.append(path('M%s %s Q%s %s %s %s' % (f(cx + s * r * 0.42), f(cy - r * 0.62), f(cx + s * r * 0.62), f(cy),
                                                   f(cx + s * r * 0.4), f(cy + r * 0.7)), None, dark, sw * 0.8, opacity=0.5))
    items.append(ellipse(cx - r * 0.42, cy - r * 0.3, r * 0.2, r * 0.11, P['white'], None, opacity=0.75, rot=-35))
    items.append(circle(cx - r * 0.18, cy - r * 0.5, r * 0.05, P['white'], None, opacity=0.75))
    if stage == 4:
        # Overripe: soft spots, a crack, juice flying off.
        for (x, y, rr) in ((0.35, 0.2, 0.1), (-0.2, 0.45, 0.07), (0.05, 0.1, 0.05)):
            items.append(circle(cx + x * r, cy + y * r, rr * r, '#8e2f14', None, opacity=0.55))
        items.append(path('M%s %s L%s %s L%s %s L%s %s' % (f(cx + r * 0.2), f(cy - r * 0.55), f(cx + r * 0.3), f(cy - r * 0.3),
                                                          f(cx + r * 0.18), f(cy - r * 0.12), f(cx + r * 0.32), f(cy + r * 0.08)),
                          None, P['ink'], sw * 0.9))
        for (x, y, s) in ((1.05, -0.7, 0.13), (-1.1, -0.5, 0.11), (1.15, 0.2, 0.09), (-1.0, 0.45, 0.08)):
            items.append(juice(cx + x * r, cy + y * r, s * r, sw))
    items += calyx(cx, cy - r * 0.8, r, sw, wilt=1.0 if stage == 4 else 0.0)
    return items


def juice(x, y, s, sw):
    d = 'M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %sZ' % (
        f(x), f(y - s), f(x + s * 0.2), f(y - s * 0.3), f(x + s * 0.55), f(y + s * 0.2),
        f(s * 0.58), f(s * 0.58), f(x - s * 0.55), f(y + s * 0.2), f(x - s * 0.2), f(y - s * 0.3), f(x), f(y - s))
    return path(d, P['persimmon_ripe'], P['ink'], sw * 0.7)


def persimmon_doc(stage):
    d = Doc(256, 256)
    items = persimmon(d, 128, 142, 96, stage)
    if stage == 3:
        for (x, y, r) in ((38, 60, 12), (218, 70, 10)):
            items.append(sparkle(x, y, r, P['sparkle'], P['gold_dark'], 3))
    d.add(items)
    return d


# ---- on-screen control buttons -------------------------------------------------------------

def button_disc(d, size=200):
    c = size / 2
    fill = d.radial([(0, '#fffaf0'), (0.8, P['panel']), (1, P['cream_dark'])], cx=0.45, cy=0.38, r=0.65)
    return [circle(c, c + 5, c - 8, P['ink'], None, opacity=0.25),
            circle(c, c, c - 8, fill, P['ink'], 4),
            circle(c, c, c - 17, None, P['panel_edge'], 3, opacity=0.9)]


def arrow(d, left):
    pts = [(58, 100), (104, 56), (104, 82), (146, 82), (146, 118), (104, 118), (104, 144)]
    if not left:
        pts = [(200 - x, y) for x, y in pts]
    fill = d.linear([(0, P['orange']), (1, P['orange_dark'])])
    return [path(rounded_poly(pts, 9), fill, P['ink'], 4),
            path(rounded_poly([(x, y) for x, y in pts], 9), None, P['white'], 2, opacity=0)]


def lit_disc(d, size=200):
    """The disc of a control that is switched on: warm gold with a glowing rim."""
    c = size / 2
    fill = d.radial([(0, '#fffbe0'), (0.7, P['gold']), (1, P['gold_dark'])], cx=0.45, cy=0.38, r=0.65)
    return [circle(c, c, c - 2, P['gold'], None, opacity=0.45),
            circle(c, c + 5, c - 8, P['ink'], None, opacity=0.25),
            circle(c, c, c - 8, fill, P['ink'], 5),
            circle(c, c, c - 17, None, P['white'], 4, opacity=0.8)]


def control(name):
    d = Doc(200, 200)
    items = lit_disc(d) if name.endswith('_on') else button_disc(d)
    if name in ('btn_left', 'btn_right'):
        items += arrow(d, name == 'btn_left')
    elif name == 'btn_jump':
        fill = d.linear([(0, P['teal']), (1, P['teal_dark'])])
        items.append(path(rounded_poly([(100, 40), (146, 88), (120, 88), (120, 116), (80, 116), (80, 88), (54, 88)], 9),
                          fill, P['ink'], 4))
        coil = 'M70 132 Q100 122 130 132 Q100 142 70 150 Q100 140 130 150 Q100 160 70 166'
        items.append(path(coil, None, P['ink'], 11))
        items.append(path(coil, None, P['grey_light'], 5))
    elif name.startswith('btn_special'):
        fill = d.radial([(0, P['sparkle']), (1, P['gold'])], cx=0.4, cy=0.35, r=0.7)
        items.append(path(rounded_poly(star_points(100, 104, 70, 32), 6), fill, P['ink'], 4))
        items.append(path(poly([(108, 62), (82, 108), (100, 108), (90, 146), (122, 94), (104, 94), (114, 62)]),
                          P['orange'], P['ink'], 3.5))
        if name.endswith('_on'):
            for (x, y, r) in ((42, 44, 11), (160, 52, 9), (156, 150, 8)):
                items.append(sparkle(x, y, r, P['white'], P['gold_dark'], 3))
    elif name == 'btn_final':
        items += persimmon(d, 100, 112, 58, 3, sw=4)
        q = 'M82 96 Q82 74 100 74 Q118 74 118 92 Q118 104 104 110 L102 122'
        items.append(path(q, None, P['ink'], 16))
        items.append(path(q, None, P['white'], 8))
        items.append(circle(102, 142, 8, P['white'], P['ink'], 4))
    d.add(items)
    return d


def write_all(root):
    out = []
    for n in FACES:
        out.append(face(n).save(root, 'HUD/Face/' + n))
    for i in range(5):
        out.append(persimmon_doc(i).save(root, 'HUD/Persimmon/p_%d' % i))
    for n in ('btn_left', 'btn_right', 'btn_jump', 'btn_special', 'btn_special_on', 'btn_final'):
        out.append(control(n).save(root, 'HUD/Controls/' + n))
    small = Doc(48, 48)
    small.add(persimmon(small, 24, 27, 18, 3, sw=2))
    out.append(small.save(root, 'Items/persimmon_small'))
    return out
