"""The UI skin: panels, buttons, icons, switches, sliders, dropdown, level tiles, logo plate,
progress bar and the speech bubble. Nine-slice pieces keep their decoration in the corners and
are flat along the stretchable middle."""
import math
from svg import P, Doc, f, path, circle, ellipse, group, rect, sparkle, star_points, poly, rounded_poly

INK = P['ink']
ICON = '#fffaf0'


def panel():
    d = Doc(256, 256)
    d.add(rect(4, 10, 248, 242, 44, P['ink'], None, opacity=0.18),
          rect(4, 4, 248, 242, 44, P['panel'], INK, 4),
          rect(14, 14, 228, 222, 34, None, P['panel_edge'], 5))
    return d


def panel_header(top=P['header'], lip=P['header_dark']):
    d = Doc(256, 96)
    d.add(rect(2, 8, 252, 86, 30, lip, INK, 4),
          rect(2, 2, 252, 84, 30, top, INK, 4),
          rect(16, 12, 224, 12, 6, P['white'], None, opacity=0.22))
    return d


def pill_button(top, mid, lip, pressed=False, w=320, h=112, r=44):
    d = Doc(w, h)
    g = d.linear([(0, top), (1, mid)])
    if pressed:
        d.add(rect(3, 11, w - 6, h - 14, r, lip, INK, 4),
              rect(3, 11, w - 6, h - 16, r, g, INK, 4),
              rect(22, 20, w - 44, 10, 5, P['white'], None, opacity=0.12))
    else:
        d.add(rect(3, 11, w - 6, h - 14, r, lip, INK, 4),
              rect(3, 3, w - 6, h - 16, r, g, INK, 4),
              rect(22, 12, w - 44, 12, 6, P['white'], None, opacity=0.3))
    return d


def icon_button(pressed=False):
    d = Doc(128, 128)
    g = d.radial([(0, '#ffc27a'), (1, P['orange_dark'])], cx=0.4, cy=0.3, r=0.75)
    dy = 6 if pressed else 0
    d.add(circle(64, 68, 58, P['orange_deep'], INK, 4),
          circle(64, 60 + dy, 58 - 2, g if not pressed else P['orange_dark'], INK, 4),
          ellipse(50, 30 + dy, 22, 9, P['white'], None, opacity=0.3, rot=-20))
    return d


def dbl(d_, w):
    """A thick cream stroke with an ink rim: the look of every line icon."""
    return [path(d_, None, INK, w + 8), path(d_, None, ICON, w)]


def icon(name):
    d = Doc(96, 96)
    it = []
    if name == 'pause':
        it += [rect(24, 18, 18, 60, 7, ICON, INK, 4), rect(54, 18, 18, 60, 7, ICON, INK, 4)]
    elif name == 'play':
        it.append(path(rounded_poly([(30, 16), (80, 48), (30, 80)], 8), ICON, INK, 4))
    elif name == 'close':
        it += dbl('M26 26L70 70M70 26L26 70', 12)
    elif name == 'back':
        it.append(path(rounded_poly([(12, 48), (46, 16), (46, 34), (84, 34), (84, 62), (46, 62), (46, 80)], 6), ICON, INK, 4))
    elif name == 'restart':
        arc = 'M72 58 A26 26 0 1 1 62 26'
        it += dbl(arc, 11)
        it.append(path(rounded_poly([(50, 8), (78, 24), (54, 40)], 4), ICON, INK, 4))
    elif name == 'settings':
        pts = []
        for i in range(8):
            a0 = i * 45
            for r, da in ((29, -18), (42, -9), (42, 9), (29, 18)):
                a = math.radians(a0 + da)
                pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
        # Teeth as a chunky polygon, the hole as a second ring drawn over it.
        it.append(path(rounded_poly(pts, 2.5), ICON, INK, 4))
        it.append(circle(48, 48, 13, P['orange_dark'], INK, 4))
    elif name == 'music':
        it.append(path('M38 70 L38 22 L78 14 L78 62', None, INK, 14))
        it.append(path('M38 70 L38 22 L78 14 L78 62', None, ICON, 6))
        it.append(ellipse(28, 72, 14, 11, ICON, INK, 4, rot=-20))
        it.append(ellipse(68, 64, 14, 11, ICON, INK, 4, rot=-20))
    elif name == 'speaker':
        it.append(path(rounded_poly([(10, 36), (28, 36), (50, 16), (50, 80), (28, 60), (10, 60)], 4), ICON, INK, 4))
        it += dbl('M62 34 Q72 48 62 62', 5)
        it += dbl('M72 22 Q90 48 72 74', 5)
    elif name == 'lock':
        it += dbl('M32 44 L32 32 A16 16 0 0 1 64 32 L64 44', 7)
        it.append(rect(18, 42, 60, 46, 10, P['gold'], INK, 4))
        it.append(circle(48, 60, 6, INK, None))
        it.append(rect(45, 62, 6, 14, 3, INK, None))
    elif name == 'star':
        it.append(path(rounded_poly(star_points(48, 51, 44, 20), 5), P['gold'], INK, 4))
        it.append(ellipse(38, 36, 7, 4, P['white'], None, opacity=0.6, rot=-30))
    d.add(it)
    return d


def toggle(on):
    d = Doc(160, 80)
    col = P['green'] if on else P['grey']
    dark = P['green_dark'] if on else P['grey_dark']
    g = d.linear([(0, dark), (0.35, col), (1, col)])
    d.add(rect(4, 4, 152, 72, 36, g, INK, 4))
    if on:
        d.add(path('M30 40 L42 52 L62 28', None, P['white'], 8))
    else:
        d.add(circle(122, 40, 13, None, P['white'], 7))
    return d


def knob():
    d = Doc(72, 72)
    g = d.radial([(0, P['white']), (1, P['cream_dark'])], cx=0.4, cy=0.35, r=0.7)
    d.add(circle(36, 40, 31, P['ink'], None, opacity=0.2), circle(36, 36, 31, g, INK, 4))
    return d


def slider_track():
    d = Doc(400, 40)
    g = d.linear([(0, P['cream_dark']), (1, P['panel'])])
    d.add(rect(3, 3, 394, 34, 17, g, INK, 4), rect(14, 9, 372, 5, 2.5, P['ink'], None, opacity=0.12))
    return d


def slider_fill():
    d = Doc(400, 40)
    g = d.linear([(0, P['orange']), (1, P['orange_dark'])])
    d.add(rect(3, 3, 394, 34, 17, g, INK, 4), rect(16, 9, 368, 7, 3.5, P['white'], None, opacity=0.35))
    return d


def paw(cx, cy, s, fill, stroke=None, sw=0):
    out = [ellipse(cx, cy + s * 0.25, s * 0.42, s * 0.34, fill, stroke, sw)]
    for dx, dy in ((-0.45, -0.2), (-0.16, -0.45), (0.16, -0.45), (0.45, -0.2)):
        out.append(ellipse(cx + dx * s, cy + dy * s, s * 0.15, s * 0.19, fill, stroke, sw))
    return out


def slider_handle():
    d = Doc(72, 72)
    g = d.radial([(0, '#ffc27a'), (1, P['orange_dark'])], cx=0.4, cy=0.35, r=0.7)
    d.add(circle(36, 40, 31, P['ink'], None, opacity=0.2), circle(36, 36, 31, g, INK, 4))
    d.add(paw(36, 37, 26, ICON))
    return d


def dropdown():
    d = Doc(400, 88)
    d.add(rect(3, 7, 394, 78, 24, P['ink'], None, opacity=0.18), rect(3, 3, 394, 78, 24, ICON, INK, 4),
          rect(318, 14, 66, 56, 16, P['orange'], INK, 3.5),
          path(rounded_poly([(336, 34), (366, 34), (351, 52)], 3), ICON, INK, 3))
    return d


def dropdown_list():
    d = Doc(400, 256)
    d.add(rect(3, 3, 394, 250, 24, ICON, INK, 4), rect(12, 12, 376, 232, 16, None, P['panel_edge'], 3))
    return d


def dropdown_item():
    d = Doc(360, 72)
    d.add(rect(2, 2, 356, 68, 18, '#ffe2bf', P['orange'], 3))
    return d


def level_tile(locked):
    d = Doc(160, 160)
    if locked:
        g = d.linear([(0, P['grey_light']), (1, P['grey'])])
        d.add(rect(4, 12, 152, 144, 32, P['grey_dark'], INK, 4), rect(4, 4, 152, 144, 32, g, INK, 4))
        d.add(paw(80, 80, 70, P['grey_dark'])[0:0])
        lock = icon('lock')
        d.add(group(lock.body, 'translate(38 34) scale(0.88)'))
        for it in lock.body:
            pass
        d.body = [b.replace(P['gold'], P['grey_light']) for b in d.body]
    else:
        g = d.linear([(0, '#ffd9a0'), (1, P['orange'])])
        d.add(rect(4, 12, 152, 144, 32, P['orange_deep'], INK, 4), rect(4, 4, 152, 144, 32, g, INK, 4),
              rect(20, 14, 120, 12, 6, P['white'], None, opacity=0.35))
        d.add(group(paw(118, 116, 34, P['white']), opacity=0.28))
    return d


def logo_plate():
    d = Doc(1000, 380)
    g = d.linear([(0, P['orange']), (1, P['orange_dark'])])
    inner = d.linear([(0, '#fffaf0'), (1, P['panel'])])
    # Cat ears rising from the plate.
    ears = []
    for cx in (230, 770):
        s = -1 if cx < 500 else 1
        pts = [(cx - 120, 140), (cx + s * 40, 6), (cx + 120, 140)]
        ears.append(path(rounded_poly(pts, 30), g, INK, 6))
        ip = [(cx - 66, 118), (cx + s * 30, 44), (cx + 66, 118)]
        ears.append(path(rounded_poly(ip, 16), P['pink'], None))
    d.add(rect(20, 100, 960, 268, 120, P['ink'], None, opacity=0.2))
    d.add(ears)
    d.add(rect(20, 90, 960, 264, 120, g, INK, 6))
    d.add(rect(56, 122, 888, 200, 96, inner, INK, 5))
    d.add(rect(80, 102, 840, 12, 6, P['white'], None, opacity=0.3))
    for (x, y, s, r) in ((118, 222, 40, -20), (882, 222, 40, 20)):
        d.add(group(paw(0, 0, s, P['orange']), 'translate(%d %d) rotate(%d)' % (x, y, r), opacity=0.85))
    for (x, y, s, r) in ((60, 52, 46, -25), (940, 52, 46, 25), (500, 54, 40, 0)):
        d.add(group(paw(0, 0, s, P['orange_dark'], INK, 4), 'translate(%d %d) rotate(%d)' % (x, y, r)))
    # Whiskers on the cheeks of the plate.
    for s in (-1, 1):
        x = 500 + s * 470
        for dy in (-28, 0, 28):
            d.add(path('M%s %s Q%s %s %s %s' % (f(x), f(232 + dy), f(x + s * 30), f(230 + dy * 1.2), f(x + s * 56), f(236 + dy * 1.5)),
                       None, INK, 5))
    return d


def bar_back():
    d = Doc(600, 56)
    g = d.linear([(0, '#6b4531'), (1, '#8a5e44')])
    d.add(rect(3, 3, 594, 50, 25, g, INK, 4), rect(16, 36, 568, 6, 3, P['white'], None, opacity=0.1))
    return d


def bar_fill(light, col, dark):
    d = Doc(600, 56)
    g = d.linear([(0, light), (0.5, col), (1, dark)])
    d.add(rect(6, 6, 588, 44, 22, g, None), rect(22, 12, 556, 9, 4.5, P['white'], None, opacity=0.45))
    return d


def bar_frame():
    d = Doc(600, 56)
    d.add(rect(3, 3, 594, 50, 25, None, INK, 5), rect(8, 8, 584, 40, 20, None, P['white'], 2, opacity=0.35))
    return d


def bubble():
    d = Doc(320, 200)
    body = ('M40 4 L280 4 Q316 4 316 40 L316 124 Q316 160 280 160 L86 160 L52 194 L56 160 L40 160 '
            'Q4 160 4 124 L4 40 Q4 4 40 4Z')
    d.add(path(body, P['ink'], None, opacity=0.18).replace('d="M40 4', 'transform="translate(0 4)" d="M40 4'))
    d.add(path(body, P['white'], INK, 4))
    d.add(rect(20, 14, 60, 8, 4, P['sky_light'], None, opacity=0.9))
    return d


def write_all(root):
    out = []
    put = lambda doc, n: out.append(doc.save(root, 'UI/' + n))
    put(panel(), 'panel')
    put(panel_header(), 'panel_header')
    put(panel_header('#6f7d96', '#525e76'), 'panel_header_slate')  # the result card after a failure
    put(pill_button(P['orange'], P['orange_dark'], P['orange_deep']), 'button')
    put(pill_button(P['orange_dark'], P['orange_deep'], P['orange_deep'], True), 'button_pressed')
    put(pill_button(P['teal'], P['teal_dark'], P['teal_deep']), 'button_secondary')
    put(pill_button(P['teal_dark'], P['teal_deep'], P['teal_deep'], True), 'button_secondary_pressed')
    put(icon_button(), 'icon_button')
    put(icon_button(True), 'icon_button_pressed')
    for n in ('pause', 'restart', 'close', 'back', 'settings', 'play', 'music', 'speaker', 'lock', 'star'):
        put(icon(n), 'Icons/' + n)
    put(toggle(True), 'toggle_on')
    put(toggle(False), 'toggle_off')
    put(knob(), 'toggle_knob')
    put(slider_track(), 'slider_track')
    put(slider_fill(), 'slider_fill')
    put(slider_handle(), 'slider_handle')
    put(dropdown(), 'dropdown')
    put(dropdown_list(), 'dropdown_list')
    put(dropdown_item(), 'dropdown_item')
    put(level_tile(False), 'level_unlocked')
    put(level_tile(True), 'level_locked')
    put(logo_plate(), 'logo_plate')
    put(bar_back(), 'bar_back')
    put(bar_fill('#b6e89a', P['green'], P['green_dark']), 'bar_fill_green')
    put(bar_fill('#ffe58a', P['amber'], P['amber_dark']), 'bar_fill_amber')
    put(bar_fill('#ff9a8a', P['red'], P['red_dark']), 'bar_fill_red')
    put(bar_frame(), 'bar_frame')
    put(bubble(), 'bubble')
    return out
