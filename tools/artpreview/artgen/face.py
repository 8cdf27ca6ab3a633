"""The cat's head: one drawing for the in-game cat (three-quarter view facing right) and the
HUD portraits (front view), so the cat looks the same everywhere."""
import math
from svg import P, SW, f, path, circle, ellipse, group, rounded_poly, sparkle


def smooth_closed(pts):
    """Closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    d = 'M%s %s' % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += 'C%s %s %s %s %s %s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + 'Z'


def head_outline(R):
    pts = []
    for i in range(40):
        a = 2 * math.pi * i / 40
        r = 1.0
        # Cheek tufts on the lower sides.
        for c in (math.radians(22), math.radians(158)):
            dd = math.atan2(math.sin(a - c), math.cos(a - c))
            r += 0.07 * math.exp(-(dd / 0.16) ** 2)
        pts.append((math.cos(a) * 1.1 * R * r, math.sin(a) * 0.93 * R * r))
    return smooth_closed(pts)


def ear(R, ang, spread, h, sw, inner=True, tilt=0):
    a, s = math.radians(ang), math.radians(spread)
    b1 = (math.cos(a - s) * 0.86 * R * 1.08, math.sin(a - s) * 0.86 * R)
    b2 = (math.cos(a + s) * 0.86 * R * 1.08, math.sin(a + s) * 0.86 * R)
    t = math.radians(ang + tilt)
    tip = (math.cos(t) * (R + h) * 1.04, math.sin(t) * (R + h))
    out = [path(rounded_poly([b1, tip, b2], 0.16 * R), P['fur'], P['ink'], sw)]
    if inner:
        mid = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
        lerp = lambda p, k: (mid[0] + (p[0] - mid[0]) * k, mid[1] + (p[1] - mid[1]) * k)
        out.append(path(rounded_poly([lerp(b1, 0.62), lerp(tip, 0.72), lerp(b2, 0.62)], 0.1 * R), P['pink'], None))
    return out


def eye_shape_determined(x, y, rx, ry, inner_sign):
    """An eye with a slanted flat top: lower towards the nose."""
    top_out, top_in = y - ry * 0.55, y - ry * 0.05
    x_out, x_in = x - inner_sign * rx, x + inner_sign * rx
    pts = []
    for i in range(28):
        t = 2 * math.pi * i / 28
        px, py = x + rx * math.cos(t), y + ry * math.sin(t)
        k = (px - x_out) / (x_in - x_out)
        ly = top_out + (top_in - top_out) * k
        pts.append((px, max(py, ly)))
    return smooth_closed(pts)


def spiral(x, y, r, turns=1.7):
    pts = []
    n = 30
    for i in range(n + 1):
        t = i / n
        a = t * turns * 2 * math.pi
        pts.append((x + math.cos(a) * r * t, y + math.sin(a) * r * t))
    return 'M' + ' L'.join('%s %s' % (f(px), f(py)) for px, py in pts)


def eyes(kind, R, L, sw):
    ey = -0.02 * R
    xs = [-0.42 * R + 0.40 * R * L, 0.42 * R + 0.22 * R * L]
    scale = [1 - 0.15 * L, 1.0]
    out = []
    for i, x in enumerate(xs):
        rx, ry = 0.13 * R * scale[i], 0.17 * R
        inner = 1 if i == 0 else -1  # towards the nose
        if kind in ('open', 'teary', 'small'):
            k = 0.75 if kind == 'small' else 1
            out.append(ellipse(x, ey, rx * k, ry * k, P['eye'], None))
            out.append(circle(x + rx * 0.35, ey - ry * 0.4, 0.05 * R * k, P['white'], None))
            out.append(circle(x - rx * 0.3, ey + ry * 0.35, 0.025 * R * k, P['white'], None))
            if kind == 'teary':
                out.append(path('M%s %s Q%s %s %s %s' % (f(x - rx * 0.9), f(ey + ry * 0.55), f(x), f(ey + ry * 1.05),
                                                         f(x + rx * 0.9), f(ey + ry * 0.55)), P['tear'], None, opacity=0.9))
        elif kind == 'wide':
            out.append(ellipse(x, ey, rx * 1.3, ry * 1.15, P['white'], P['ink'], sw * 0.8))
            out.append(circle(x + rx * 0.15, ey + ry * 0.1, 0.055 * R, P['eye'], None))
            out.append(circle(x + rx * 0.3, ey - ry * 0.05, 0.018 * R, P['white'], None))
        elif kind == 'happy':
            out.append(path('M%s %s Q%s %s %s %s' % (f(x - rx * 1.1), f(ey + ry * 0.3), f(x), f(ey - ry * 1.0),
                                                     f(x + rx * 1.1), f(ey + ry * 0.3)), None, P['ink'], sw * 1.2))
        elif kind == 'closed':
            out.append(path('M%s %s Q%s %s %s %s' % (f(x - rx * 1.1), f(ey), f(x), f(ey + ry * 0.8),
                                                     f(x + rx * 1.1), f(ey)), None, P['ink'], sw * 1.2))
        elif kind == 'squint':
            s = -inner
            out.append(path('M%s %s L%s %s L%s %s' % (f(x + s * rx), f(ey - ry * 0.8), f(x - s * rx), f(ey),
                                                      f(x + s * rx), f(ey + ry * 0.8)), None, P['ink'], sw * 1.2))
        elif kind == 'x':
            k = 0.85
            out.append(path('M%s %s L%s %s M%s %s L%s %s' % (f(x - rx * k), f(ey - ry * k), f(x + rx * k), f(ey + ry * k),
                                                              f(x + rx * k), f(ey - ry * k), f(x - rx * k), f(ey + ry * k)),
                            None, P['ink'], sw * 1.2))
        elif kind == 'swirl':
            out.append(path(spiral(x, ey, ry * 1.15), None, P["ink"], sw * 0.75))
        elif kind == 'determined':
            out.append(path(eye_shape_determined(x, ey, rx * 1.05, ry, inner), P['eye'], None))
            out.append(sparkle(x + rx * 0.25, ey - ry * 0.05, 0.08 * R, P['white'], None, 0))
            out.append(circle(x - rx * 0.35, ey + ry * 0.45, 0.022 * R, P['white'], None))
    return out, xs, ey


def brows(kind, R, xs, ey, sw):
    if kind == 'none':
        return []
    out = []
    for i, x in enumerate(xs):
        inner = 1 if i == 0 else -1
        y = ey - 0.3 * R
        w = 0.12 * R
        if kind == 'worried':   # inner end up
            y1, y2 = y + 0.03 * R, y - 0.06 * R
        elif kind == 'angry':   # inner end down
            y1, y2 = y - 0.06 * R, y + 0.04 * R
        else:
            y1 = y2 = y - 0.02 * R
        out.append(path('M%s %s L%s %s' % (f(x - inner * w), f(y1), f(x + inner * w), f(y2)), None, P['ink'], sw))
    return out


def mouth(kind, R, fx, sw):
    ny = 0.25 * R
    my = 0.36 * R
    out = [path('M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (
        f(fx - 0.075 * R), f(ny - 0.035 * R), f(fx), f(ny - 0.06 * R), f(fx + 0.075 * R), f(ny - 0.035 * R),
        f(fx), f(ny + 0.07 * R), f(fx - 0.075 * R), f(ny - 0.035 * R)), P['pink'], P['ink'], sw * 0.6)]
    w = 0.15 * R
    thin = sw * 0.85
    if kind in ('w', 'tongue'):
        out.append(path('M%s %s L%s %s' % (f(fx), f(ny + 0.05 * R), f(fx), f(my - 0.01 * R)), None, P['ink'], thin))
        if kind == 'tongue':
            out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (
                f(fx - 0.06 * R), f(my + 0.02 * R), f(fx - 0.07 * R), f(my + 0.2 * R), f(fx + 0.01 * R), f(my + 0.2 * R),
                f(fx + 0.08 * R), f(my + 0.18 * R), f(fx + 0.06 * R), f(my + 0.02 * R)), P['blush'], P['ink'], sw * 0.6))
        out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s' % (
            f(fx - w), f(my - 0.03 * R), f(fx - w / 2), f(my + 0.09 * R), f(fx), f(my - 0.01 * R),
            f(fx + w / 2), f(my + 0.09 * R), f(fx + w), f(my - 0.03 * R)), None, P['ink'], thin))
    elif kind == 'smile':
        out.append(path('M%s %s Q%s %s %s %sZ' % (f(fx - w), f(my - 0.02 * R), f(fx), f(my + 0.3 * R), f(fx + w), f(my - 0.02 * R)),
                        '#8c3a2e', P['ink'], thin))
        out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s' % (f(fx - w * 0.55), f(my + 0.12 * R), f(fx), f(my + 0.04 * R),
                                                             f(fx + w * 0.55), f(my + 0.12 * R), f(fx), f(my + 0.22 * R),
                                                             f(fx - w * 0.55), f(my + 0.12 * R)), P['blush'], None))
    elif kind == 'o':
        out.append(ellipse(fx, my + 0.06 * R, 0.06 * R, 0.08 * R, '#8c3a2e', P['ink'], thin))
    elif kind == 'flat':
        out.append(path('M%s %s Q%s %s %s %s' % (f(fx - w * 0.8), f(my + 0.04 * R), f(fx), f(my + 0.01 * R),
                                                 f(fx + w * 0.8), f(my + 0.05 * R)), None, P['ink'], thin))
    elif kind == 'wobble':
        pts = []
        for i in range(7):
            pts.append((fx - w + i * w / 3, my + 0.04 * R + (0.035 * R if i % 2 else -0.01 * R)))
        out.append(path('M' + ' L'.join('%s %s' % (f(a), f(b)) for a, b in pts), None, P['ink'], thin))
    elif kind == 'frown':
        out.append(path('M%s %s Q%s %s %s %s' % (f(fx - w * 0.8), f(my + 0.1 * R), f(fx), f(my - 0.03 * R),
                                                 f(fx + w * 0.8), f(my + 0.1 * R)), None, P['ink'], thin))
    elif kind in ('grit', 'grin'):
        top = my - 0.02 * R
        hgt = 0.14 * R
        ww = w * 1.25
        if kind == 'grin':
            d = 'M%s %s Q%s %s %s %s Q%s %s %s %sZ' % (f(fx - ww), f(top - 0.04 * R), f(fx), f(top + 0.02 * R),
                                                      f(fx + ww), f(top - 0.04 * R), f(fx), f(top + hgt + 0.1 * R),
                                                      f(fx - ww), f(top - 0.04 * R))
            out.append(path(d, P['white'], P['ink'], thin))
            out.append(path('M%s %s Q%s %s %s %s' % (f(fx - ww * 0.8), f(top + 0.03 * R), f(fx), f(top + 0.09 * R),
                                                     f(fx + ww * 0.8), f(top + 0.03 * R)), None, P['ink_soft'], sw * 0.5))
        else:
            out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"%s/>' % (
                f(fx - ww), f(top), f(2 * ww), f(hgt), f(0.05 * R), f(0.05 * R),
                ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (P['white'], P['ink'], f(thin))))
            out.append(path('M%s %s L%s %s M%s %s L%s %s M%s %s L%s %s' % (
                f(fx - ww), f(top + hgt / 2), f(fx + ww), f(top + hgt / 2),
                f(fx - ww / 3), f(top), f(fx - ww / 3), f(top + hgt), f(fx + ww / 3), f(top), f(fx + ww / 3), f(top + hgt)),
                None, P['ink_soft'], sw * 0.5))
    elif kind == 'open':
        out.append(ellipse(fx, my + 0.1 * R, 0.13 * R, 0.13 * R, '#8c3a2e', P['ink'], thin))
        out.append(ellipse(fx, my + 0.17 * R, 0.08 * R, 0.05 * R, P['blush'], None))
    return out


def drop(x, y, s, sw):
    d = 'M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %sZ' % (
        f(x), f(y - s), f(x + s * 0.2), f(y - s * 0.3), f(x + s * 0.55), f(y + s * 0.2),
        f(s * 0.58), f(s * 0.58), f(x - s * 0.55), f(y + s * 0.2), f(x - s * 0.2), f(y - s * 0.3), f(x), f(y - s))
    return [path(d, P['tear'], P['ink'], sw * 0.7),
            ellipse(x - s * 0.18, y + s * 0.2, s * 0.12, s * 0.2, P['white'], None, opacity=0.8)]


def head(R, L=1.0, eyes_kind='open', brow='none', mouth_kind='w', ears='up', blush=0.5, sweat=0,
         sw=SW, flush=0.0, shine=True):
    """Drawn around (0, 0); the caller places it with a transform."""
    fx = 0.31 * R * L
    out = []
    if ears == 'up':
        ea, eh, tilt = (-122 + 8 * L, -58 + 10 * L), 0.5 * R, (-4, 6)
    elif ears == 'back':
        ea, eh, tilt = (-138 + 8 * L, -42 + 8 * L), 0.42 * R, (-12, 12)
    else:  # flat
        ea, eh, tilt = (-152 + 6 * L, -28 + 6 * L), 0.34 * R, (-22, 22)
    out += ear(R, ea[0], 20, eh, sw, tilt=tilt[0])
    out += ear(R, ea[1], 20, eh, sw, tilt=tilt[1])
    outline = head_outline(R)
    out.append(path(outline, 'url(#headfur)', P['ink'], sw))
    # Tabby marks: forehead and the far cheek.
    for dx, ln in ((-0.26, 0.24), (0.0, 0.32), (0.26, 0.24)):
        x = fx * 0.6 + dx * R
        yt = -0.93 * R * math.sqrt(max(0.0, 1 - (x / (1.1 * R)) ** 2))
        out.append(path('M%s %s L%s %s' % (f(x), f(yt + 0.07 * R), f(x + dx * 0.12 * R), f(yt + (0.07 + ln) * R)),
                        None, P['stripe'], 0.1 * R))
    for yy in (0.06, 0.22):
        out.append(path('M%s %s L%s %s' % (f(-1.02 * R), f(yy * R), f(-0.8 * R + 0.1 * R * L), f(yy * R + 0.03 * R)),
                        None, P['stripe'], 0.08 * R))
        if L < 0.5:
            out.append(path('M%s %s L%s %s' % (f(1.02 * R), f(yy * R), f(0.8 * R), f(yy * R + 0.03 * R)),
                            None, P['stripe'], 0.08 * R))
    # Muzzle.
    for dx in (-0.17, 0.17):
        out.append(ellipse(fx + dx * R, 0.38 * R, 0.24 * R, 0.17 * R, P['cream'], None))
    out.append(ellipse(fx, 0.5 * R, 0.16 * R, 0.1 * R, P['cream'], None))
    if flush > 0:
        out.append(ellipse(fx * 0.8, 0.05 * R, 0.95 * R, 0.55 * R, P['blush'], None, opacity=flush))
    ee, xs, ey = eyes(eyes_kind, R, L, sw)
    if blush:
        for i, x in enumerate(xs):
            k = 0.85 if (i == 0 and L > 0.5) else 1
            out.append(ellipse(x + (-0.1 if i == 0 else 0.1) * R, ey + 0.25 * R, 0.15 * R * k, 0.08 * R, P['blush'], None,
                               opacity=blush))
    out += ee
    out += brows(brow, R, xs, ey, sw * 0.9)
    out += mouth(mouth_kind, R, fx, sw)
    # Whiskers.
    wk = sw * 0.55
    for dy, dy2 in ((0.3, 0.22), (0.4, 0.44)):
        x0 = fx + 0.36 * R
        out.append(path('M%s %s Q%s %s %s %s' % (f(x0), f(dy * R), f(x0 + 0.3 * R), f(dy * R - 0.02 * R),
                                                 f(x0 + 0.55 * R), f(dy2 * R)), None, P['ink_soft'], wk))
        x1 = fx - 0.36 * R
        if L < 0.5:
            out.append(path('M%s %s Q%s %s %s %s' % (f(x1), f(dy * R), f(x1 - 0.3 * R), f(dy * R - 0.02 * R),
                                                     f(x1 - 0.55 * R), f(dy2 * R)), None, P['ink_soft'], wk))
    if shine:
        out.append(ellipse(-0.45 * R, -0.58 * R, 0.16 * R, 0.07 * R, P['white'], None, opacity=0.45, rot=-28))
    spots = [(-0.95, -0.55), (1.0, -0.5), (-1.1, 0.0)]
    for i in range(sweat):
        sx, sy = spots[i % len(spots)]
        out += drop(sx * R, sy * R, 0.15 * R, sw)
    return out


def head_gradient(doc):
    """The fur fill of the head, registered under the fixed id the head refers to."""
    doc.defs.append('<linearGradient id="headfur" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
                    '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                    % (P['fur_light'], P['fur']))
