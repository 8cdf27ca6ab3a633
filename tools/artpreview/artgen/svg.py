"""Small SVG writer for the game's art: one palette, one outline style, gradients as defs.

Only what the game's rasteriser draws well is used: paths, basic shapes, fills, strokes,
linear and radial gradients, opacity, transforms and groups. Colours are always #rrggbb.
"""
import math
import os

# The palette. Every picture takes its colours from here.
P = {
    'ink': '#4a2e1f',        # outlines, eyes
    'ink_soft': '#7a5238',   # thin details
    'eye': '#3b2417',
    'white': '#ffffff',
    'fur': '#f5a04a', 'fur_light': '#ffc47e', 'fur_dark': '#e08234', 'stripe': '#c9652a',
    'cream': '#fff3e0', 'cream_dark': '#f4dcbc', 'pink': '#f59a9a', 'blush': '#ff8a80',
    'panel': '#fff6e6', 'panel_edge': '#e8c9a0', 'header': '#c9733a', 'header_dark': '#a95a2a',
    'orange': '#ff9f43', 'orange_dark': '#e57a1f', 'orange_deep': '#c45f14',
    'teal': '#48bfae', 'teal_dark': '#2a978b', 'teal_deep': '#1e7268',
    'green': '#7cc36a', 'green_dark': '#4f9a45', 'leaf': '#6aa84f', 'leaf_dark': '#3f7a34',
    'amber': '#f7c548', 'amber_dark': '#e0a020',
    'red': '#ec5b4f', 'red_dark': '#c43d34',
    'grey': '#b9b1a8', 'grey_dark': '#8d857c', 'grey_light': '#ddd6cd',
    'stone': '#a9a39c', 'stone_dark': '#837c74', 'stone_light': '#c9c3bb',
    'wood': '#d09050', 'wood_dark': '#a8682f', 'wood_light': '#e8b478',
    'dirt': '#b07a4a', 'dirt_dark': '#8c5a32', 'dirt_light': '#c99464',
    'grass': '#8fd16a', 'grass_dark': '#5fa844', 'grass_light': '#b8e68a',
    'water': '#6bb4f0', 'water_dark': '#3f86cc', 'water_light': '#bfe3ff',
    'sky': '#9fd8f5', 'sky_light': '#e3f5ff',
    'persimmon': '#ff8a2a', 'persimmon_ripe': '#f26b1d', 'persimmon_over': '#d04a1c',
    'persimmon_green': '#a8c85a', 'persimmon_yellow': '#f2c94c',
    'gold': '#ffd45c', 'gold_dark': '#e8a82a', 'sparkle': '#fff7c2',
    'porcelain': '#f8fbff', 'porcelain_shade': '#d5e2ef', 'porcelain_edge': '#a9bdd1',
    'tear': '#8fd3ff',
}

SW = 3  # the outline width at the 1920x1080 reference


def f(v):
    """Short number text."""
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pct(v):
    """Bounding-box gradient coordinates must be percentages for the game's rasteriser:
    plain numbers are taken as user-space pixels."""
    return f(v * 100) + '%'


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self):
        self._n += 1
        return 'g%d' % self._n

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        st = ''.join(self._stop(s) for s in stops)
        c = (lambda v: f(v)) if user else pct
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c(x1), c(y1), c(x2), c(y2), units, st))
        return 'url(#%s)' % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        c = (lambda v: f(v)) if user else pct
        foc = ''
        if fx is not None:
            foc = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        st = ''.join(self._stop(s) for s in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, c(cx), c(cy), c(r), foc, units, st))
        return 'url(#%s)' % gid

    @staticmethod
    def _stop(s):
        off, col = s[0], s[1]
        op = '' if len(s) < 3 else ' stop-opacity="%s"' % f(s[2])
        return '<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, op)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        return head + '\n' + defs + '\n' + '\n'.join(self.body) + '\n</svg>\n'

    def save(self, root, rel):
        path = os.path.join(root, rel + '.svg')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as fh:
            fh.write(self.text())
        return path


def paint(fill=None, stroke=None, sw=SW, opacity=None, extra=''):
    a = ' fill="%s"' % (fill or 'none')
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    if opacity is not None:
        a += ' opacity="%s"' % f(opacity)
    return a + extra


def circle(cx, cy, r, fill=None, stroke=P['ink'], sw=SW, opacity=None):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), paint(fill, stroke, sw, opacity))


def ellipse(cx, cy, rx, ry, fill=None, stroke=P['ink'], sw=SW, opacity=None, rot=0):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ''
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (f(cx), f(cy), f(rx), f(ry), paint(fill, stroke, sw, opacity), t)


def rect(x, y, w, h, r=0, fill=None, stroke=P['ink'], sw=SW, opacity=None):
    rr = ' rx="%s" ry="%s"' % (f(r), f(r)) if r else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), rr, paint(fill, stroke, sw, opacity))


def path(d, fill=None, stroke=P['ink'], sw=SW, opacity=None, cap=None):
    extra = ' stroke-linecap="%s"' % cap if cap else ''
    p = paint(fill, stroke, sw, opacity)
    if cap:
        p = p.replace(' stroke-linecap="round"', '')
    return '<path d="%s"%s%s/>' % (d, p, extra)


def line(x1, y1, x2, y2, stroke=P['ink'], sw=SW, opacity=None):
    return '<path d="M%s %sL%s %s"%s/>' % (f(x1), f(y1), f(x2), f(y2), paint(None, stroke, sw, opacity))


def group(items, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ''
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ''
    inner = []
    for it in items:
        if isinstance(it, (list, tuple)):
            inner.extend(x for x in it if x)
        elif it:
            inner.append(it)
    return '<g%s%s>%s</g>' % (t, o, ''.join(inner))


def limb(d, width, color, outline=P['ink'], sw=SW):
    """A sausage-shaped limb along a path: a dark stroke under a coloured one."""
    return [path(d, None, outline, width + 2 * sw), path(d, None, color, width)]


def poly(points, close=True):
    d = 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in points)
    return d + ('Z' if close else '')


def rounded_poly(points, r):
    """A closed polygon whose corners are rounded with quadratic curves of about radius r."""
    n = len(points)
    d = ''
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        d += ('M' if i == 0 else 'L') + '%s %s' % (f(a[0]), f(a[1]))
        d += 'Q%s %s %s %s' % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return d + 'Z'


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    L = math.hypot(dx, dy) or 1
    k = min(r, L / 2) / L
    return (p[0] + dx * k, p[1] + dy * k)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill=P['sparkle'], stroke=P['gold_dark'], sw=2):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = ('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ'
         % (f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
            f(cx + k), f(cy + k), f(cx), f(cy + r), f(cx - k), f(cy + k), f(cx - r), f(cy),
            f(cx - k), f(cy - k), f(cx), f(cy - r)))
    return path(d, fill, stroke, sw)


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
    y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    return (x, y), (dx, dy)
