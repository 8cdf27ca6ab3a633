"""The cat, side view facing right, 160x160 with its feet on y=156 around x=80."""
import math
import copy
from svg import P, SW, Doc, f, path, circle, ellipse, group, limb, bezier, sparkle, star_points, poly
from face import head, head_gradient, drop, spiral

GROUND = 156
LEG_W = 13

BASE = {
    'body': (76, 113, 44, 29, 0),          # cx, cy, rx, ry, rotation
    'head': (106, 74, 35, 0),              # cx, cy, R, rotation
    # hip -> foot, far legs first; feet end 6.5+3 px above the ground line
    'legs': [((50, 124), (52, 146.5), True), ((98, 124), (101, 146.5), True),
             ((40, 126), (42, 146.5), False), ((88, 126), (90, 146.5), False)],
    'tail': ((38, 110), (14, 106), (6, 82), (18, 64)),
    'tail_w': 11,
    'eyes': 'open', 'brow': 'none', 'mouth': 'w', 'ears': 'up', 'blush': 0.5, 'sweat': 0,
    'squash': (1.0, 1.0), 'shift': (0, 0),
    'sit': False, 'paw': None, 'extras': [],
}


def pose(**kw):
    p = copy.deepcopy(BASE)
    p.update(kw)
    return p


def tail(p):
    p0, p1, p2, p3 = p['tail']
    d = 'M%s %s C%s %s %s %s %s %s' % tuple(f(v) for pt in (p0, p1, p2, p3) for v in pt)
    w = p['tail_w']
    out = limb(d, w, P['fur'])
    # Rings and a dark tip.
    for t in (0.5, 0.72):
        (x, y), (dx, dy) = bezier(p0, p1, p2, p3, t)
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L * (w / 2 - 0.5), dx / L * (w / 2 - 0.5)
        out.append(path('M%s %s L%s %s' % (f(x - nx), f(y - ny), f(x + nx), f(y + ny)), None, P['stripe'], 4.5, cap='butt'))
    (x, y), _ = bezier(p0, p1, p2, p3, 0.96)
    out.append(circle(x, y, w / 2 - 0.5, P['stripe'], None))
    (x, y), _ = bezier(p0, p1, p2, p3, 1.0)
    out.append(circle(x, y, w / 2 - 0.5, P['stripe'], None))
    return out


def leg(hip, foot, far):
    col = P['fur_dark'] if far else P['fur']
    d = 'M%s %s L%s %s' % (f(hip[0]), f(hip[1]), f(foot[0]), f(foot[1]))
    out = limb(d, LEG_W, col)
    out.append(circle(foot[0], foot[1], LEG_W / 2 - 0.3, P['cream_dark'] if far else P['cream'], None))
    return out


def body(p):
    cx, cy, rx, ry, rot = p['body']
    out = [ellipse(cx, cy, rx, ry, 'url(#bodyfur)')]
    out.append(ellipse(cx + 10, cy + 15, 25, 10.5, P['cream'], None))
    # Tabby stripes across the back.
    for x in (cx - 24, cx - 11, cx + 2):
        yt = cy - ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        out.append(path('M%s %s Q%s %s %s %s' % (f(x + 1), f(yt + 4), f(x - 3), f(yt + 10), f(x - 1), f(yt + 16)),
                        None, P['stripe'], 5))
    out.append(ellipse(cx - 14, cy - ry + 9, 12, 4, P['white'], None, opacity=0.35, rot=-12))
    t = 'rotate(%s %s %s)' % (f(rot), f(cx), f(cy)) if rot else None
    return [group(out, t)]


def haunch(p):
    cx, cy, rx, ry, rot = p['body']
    hx, hy = cx - rx * 0.45, GROUND - 20
    out = [ellipse(hx, hy, 23, 19, 'url(#bodyfur)')]
    out.append(path('M%s %s Q%s %s %s %s' % (f(hx - 8), f(hy - 12), f(hx - 1), f(hy - 8), f(hx + 2), f(hy - 1)),
                    None, P['stripe'], 4.5))
    out.append(path('M%s %s Q%s %s %s %s' % (f(hx - 14), f(hy - 3), f(hx - 7), f(hy + 1), f(hx - 5), f(hy + 8)),
                    None, P['stripe'], 4.5))
    # The hind paw resting in front of the haunch.
    out.append(ellipse(hx + 16, GROUND - 6.5, 12, 6.5, P['cream']))
    return out


def extras(p):
    out = []
    hx, hy, R, _ = p['head']
    for e in p['extras']:
        kind = e[0]
        if kind == 'stars':
            for (x, y, r) in ((hx - 30, hy - 40, 7), (hx + 34, hy - 38, 6), (hx - 42, hy - 12, 5)):
                pts = star_points(x, y, r, r * 0.45)
                out.append(path(poly(pts), P['gold'], P['ink'], 2))
        elif kind == 'puff':
            for x, s in ((36, -1), (122, 1)):
                for k, (dx, dy, r) in enumerate(((0, 0, 7), (s * 9, -4, 5), (s * 16, 1, 4))):
                    out.append(circle(x + dx, GROUND - 6 + dy, r, P['white'], P['ink_soft'], 2, opacity=0.9))
        elif kind == 'lines':
            for x, y1, y2 in ((30, 16, 34), (60, 6, 22), (138, 14, 30)):
                out.append(path('M%s %s L%s %s' % (f(x), f(y1), f(x), f(y2)), None, P['ink_soft'], 3, opacity=0.7))
        elif kind == 'dizzy':
            for x, y in ((hx - 26, hy - 44), (hx + 8, hy - 52)):
                out.append(path(spiral(x, y, 7, 1.6), None, P['ink_soft'], 2.5))
        elif kind == 'sweat':
            out += drop(hx + 40, hy - 30, 6.5, 3)
        elif kind == 'sparkles':
            for (x, y, r) in e[1]:
                out.append(sparkle(x, y, r))
        elif kind == 'heart':
            x, y, s = e[1]
            d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % (
                f(x), f(y + s), f(x - s * 1.6), f(y), f(x - s * 0.6), f(y - s * 1.1), f(x), f(y - s * 0.3),
                f(x + s * 0.6), f(y - s * 1.1), f(x + s * 1.6), f(y), f(x), f(y + s))
            out.append(path(d, P['blush'], P['ink'], 2))
        elif kind == 'flinch':
            for (x1, y1, x2, y2) in ((hx + 44, hy - 6, hx + 54, hy - 10), (hx + 42, hy + 8, hx + 53, hy + 10),
                                     (hx + 36, hy - 22, hx + 44, hy - 30)):
                out.append(path('M%s %s L%s %s' % (f(x1), f(y1), f(x2), f(y2)), None, P['ink'], 3))
    return out


def cat_defs(d):
    if any('id="bodyfur"' in x for x in d.defs):
        return
    head_gradient(d)
    d.defs.append('<linearGradient id="bodyfur" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
                  '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                  % (P['fur_light'], P['fur_dark']))


def cat_items(p):
    """The cat in its own 160x160 frame; the caller may place it with a transform."""
    items = []
    if p.get('shadow', True):
        sx = p['squash'][0]
        items.append(ellipse(80, GROUND - 1, 46 * sx, 4.5, P['ink'], None, opacity=0.18))
    parts = []
    parts += tail(p)
    for hip, foot, far in p['legs']:
        if far:
            parts += leg(hip, foot, far)
    for hip, foot, far in p['legs']:
        if not far:
            parts += leg(hip, foot, far)
    parts += body(p)
    if p['sit']:
        parts += haunch(p)
    hx, hy, R, hrot = p['head']
    h = head(R, 1.0, p['eyes'], p['brow'], p['mouth'], p['ears'], p['blush'], p['sweat'])
    t = 'translate(%s %s)' % (f(hx), f(hy)) + (' rotate(%s)' % f(hrot) if hrot else '')
    parts.append(group(h, t))
    if p['paw']:
        hip, foot = p['paw']
        parts += leg(hip, foot, False)
    parts += extras(p)
    sx, sy = p['squash']
    dx, dy = p['shift']
    tr = []
    if dx or dy:
        tr.append('translate(%s %s)' % (f(dx), f(dy)))
    if (sx, sy) != (1.0, 1.0):
        tr.append('translate(80 %d) scale(%s %s) translate(-80 -%d)' % (GROUND, f(sx), f(sy), GROUND))
    items.append(group(parts, ' '.join(tr) if tr else None))
    return items


def draw(p):
    d = Doc(160, 160)
    cat_defs(d)
    d.add(cat_items(p))
    return d


def placed(d, p, x, y, s, flip=False):
    """The cat with its feet at (x, y), s times its sprite size, for illustrations."""
    cat_defs(d)
    fl = ' scale(-1 1)' if flip else ''
    return group(cat_items(p), 'translate(%s %s)%s scale(%s) translate(-80 -%d)' % (f(x), f(y), fl, f(s), GROUND))


def walk_legs(phase):
    """Diagonal pairs swing together; a lifted foot rises a little."""
    legs = []
    for (hip, foot, far), ph in zip(BASE['legs'], (0, math.pi, math.pi, 0)):
        a = phase + ph
        dx = 9 * math.sin(a)
        lift = max(0.0, math.cos(a)) * 6
        legs.append((hip, (foot[0] + dx, foot[1] - lift), far))
    return legs


def frames():
    F = {}
    F['idle_0'] = pose()
    F['idle_1'] = pose(body=(76, 112, 45, 30, 0), head=(106, 72.5, 35, -1.5),
                       tail=((38, 110), (14, 104), (8, 80), (22, 63)))
    tails = [((38, 110), (14, 106), (4, 84), (14, 66)), ((38, 110), (14, 104), (8, 80), (22, 64)),
             ((38, 110), (14, 106), (4, 84), (14, 66)), ((38, 110), (12, 108), (2, 88), (10, 70))]
    for i in range(4):
        bob = -2 if i % 2 else 0
        F['walk_%d' % i] = pose(legs=walk_legs(i * math.pi / 2), body=(76, 113 + bob, 44, 29, -1 if i % 2 else 1),
                                head=(107, 74 + bob, 35, 2 if i % 2 else 0), tail=tails[i])
    F['jump_0'] = pose(squash=(0.9, 1.1), body=(76, 106, 44, 28, -14), head=(108, 64, 35, -8),
                       legs=[((52, 122), (38, 143), True), ((98, 110), (114, 100), True),
                             ((44, 126), (28, 144), False), ((92, 114), (110, 106), False)],
                       tail=((40, 108), (24, 110), (12, 112), (9, 124)), eyes='open', mouth='smile',
                       extras=[('lines',)])
    F['fall_0'] = pose(body=(76, 104, 44, 29, 8), head=(106, 66, 35, 6),
                       legs=[((52, 118), (46, 144), True), ((98, 124), (110, 142), True),
                             ((44, 120), (36, 144), False), ((90, 126), (102, 146), False)],
                       tail=((40, 100), (20, 90), (14, 64), (26, 46)), eyes='wide', mouth='o', ears='up',
                       extras=[('lines',)])
    F['land_0'] = pose(squash=(1.1, 0.86), tail=((40, 112), (22, 112), (14, 100), (22, 86)), body=(76, 116, 44, 29, 0), head=(106, 80, 35, 0),
                       legs=[((50, 126), (44, 146.5), True), ((98, 126), (106, 146.5), True),
                             ((40, 128), (32, 146.5), False), ((88, 128), (96, 146.5), False)],
                       eyes='squint', mouth='w', extras=[('puff',)])
    F['hurt_0'] = pose(body=(74, 112, 44, 29, 8), head=(100, 72, 35, -12),
                       legs=[((50, 124), (56, 146.5), True), ((98, 124), (94, 146.5), True),
                             ((40, 126), (48, 146.5), False), ((88, 126), (84, 146.5), False)],
                       tail=((38, 108), (18, 96), (12, 70), (22, 52)), tail_w=14,
                       eyes='x', mouth='open', ears='flat', extras=[('stars',), ('flinch',)])
    sit_legs = [((98, 118), (100, 146.5), True), ((88, 120), (90, 146.5), False)]
    F['dead_0'] = pose(sit=True, body=(70, 118, 38, 28, -22), head=(100, 72, 35, 6), legs=sit_legs,
                       tail=((40, 132), (20, 142), (14, 150), (34, 151)), eyes='swirl', mouth='wobble',
                       ears='back', sweat=0, extras=[('sweat',)])
    F['dead_1'] = pose(sit=True, body=(72, 124, 42, 24, -10), head=(100, 86, 35, 12), legs=[
                       ((98, 124), (104, 146.5), True), ((88, 126), (94, 146.5), False)],
                       tail=((40, 136), (20, 146), (18, 150), (38, 151)), eyes='swirl', mouth='wobble',
                       ears='flat', extras=[('dizzy',)])
    F['dead_2'] = pose(body=(74, 134, 52, 19, 0), head=(108, 112, 35, 14), legs=[
                       ((48, 140), (40, 147), True), ((100, 140), (120, 147), True),
                       ((40, 142), (30, 147), False), ((92, 142), (114, 147), False)],
                       tail=((30, 140), (16, 146), (12, 150), (9, 150)), eyes='swirl', mouth='flat',
                       ears='flat', blush=0.7, extras=[('dizzy',)])
    lick = dict(sit=True, body=(70, 116, 38, 29, -24), legs=[((98, 118), (100, 146.5), True)],
                tail=((40, 132), (20, 144), (20, 152), (44, 152)), eyes='happy', mouth='tongue')
    F['anim1_0'] = pose(head=(98, 68, 35, 10), paw=((92, 118), (122, 96)), **lick)
    F['anim1_1'] = pose(head=(98, 70, 35, 16), paw=((92, 118), (118, 104)), **lick)
    F['anim2_0'] = pose(eyes='happy', mouth='w', tail=((38, 110), (10, 96), (-2, 70), (20, 50)),
                        extras=[('heart', (30, 34, 7))])
    F['anim2_1'] = pose(eyes='happy', mouth='w', tail=((38, 110), (24, 92), (36, 66), (52, 54)),
                        head=(106, 74, 35, 4), extras=[('heart', (46, 28, 8))])
    F['anim3_0'] = pose(squash=(1.1, 0.88), head=(106, 78, 35, 0), eyes='happy', mouth='smile',
                        tail=((38, 110), (14, 104), (6, 80), (18, 62)))
    F['anim3_1'] = pose(shift=(0, -14), body=(76, 110, 44, 29, -6), head=(106, 70, 35, -4), eyes='happy',
                        mouth='smile', shadow=False,
                        legs=[((52, 122), (40, 138), True), ((98, 120), (116, 118), True),
                              ((44, 124), (30, 138), False), ((92, 122), (112, 122), False)],
                        tail=((38, 108), (14, 100), (10, 74), (24, 60)),
                        extras=[('sparkles', [(20, 34, 8), (146, 30, 7), (132, 8, 5)])])
    return F


def write_all(root):
    out = []
    for name, p in frames().items():
        out.append(draw(p).save(root, 'Cat/' + name))
    return out
