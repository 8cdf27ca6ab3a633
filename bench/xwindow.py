"""What the window benchmarks share: their own Xvfb when there is no display, the renderer
environment, and a look at a new window's pixels through Xlib (ctypes: nothing to install)."""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time


def start_display():
    """Starts an Xvfb with a black root when DISPLAY is unset; returns it (None otherwise)."""
    if os.environ.get("DISPLAY"):
        return None
    for n in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "2560x1440x24", "-br", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.environ["DISPLAY"] = f":{n}"
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return xvfb
                time.sleep(0.05)
            return xvfb
    sys.exit(f"{os.path.basename(sys.argv[0])}: no free display number for Xvfb")


def stop_display(xvfb):
    if xvfb:
        xvfb.terminate()
        xvfb.wait()


def renderer_env(renderer):
    env = dict(os.environ)
    env["SDL_RENDER_DRIVER"] = "software" if renderer == "software" else "opengl"
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """Finds top-level windows of a given size and tells whether one shows anything yet."""
    Z_PIXMAP = 2
    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)

    def __init__(self):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        u = ctypes.POINTER(ctypes.c_uint)
        i = ctypes.POINTER(ctypes.c_int)
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), i, i, u, u, u, u]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit(f"{os.path.basename(sys.argv[0])}: cannot open display {os.environ.get('DISPLAY')}")
        self.root = x.XDefaultRootWindow(self.display)
        # A window that goes away or is not mapped yet is an X error; the default handler would exit.
        self.failed = False

        def on_error(_display, _event):
            self.failed = True
            return 0

        self._handler = _ERROR_HANDLER(on_error)
        x.XSetErrorHandler(self._handler)

    def windows(self, width, height):
        """Top-level windows of exactly width x height."""
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                                 ctypes.byref(children), ctypes.byref(n)):
            return []
        found = []
        for k in range(n.value):
            w = children[k]
            r, gx, gy = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
            gw, gh, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
            self.failed = False
            ok = self.x.XGetGeometry(self.display, w, ctypes.byref(r), ctypes.byref(gx), ctypes.byref(gy),
                                     ctypes.byref(gw), ctypes.byref(gh), ctypes.byref(border), ctypes.byref(depth))
            if ok and not self.failed and gw.value == width and gh.value == height:
                found.append(w)
        if children:
            self.x.XFree(children)
        return found

    def look(self, window, width, height, rows=12):
        """None while the window is not mapped; else whether its pixels are not all one colour.
        Reads `rows` lines spread over the window: a whole window takes ~7 ms a look, a line
        well under one, so the moment content appears is caught closely."""
        lines = self._lines(window, width, height, rows)
        if lines is None:
            return None
        if any(line != line[:4] * width for line in lines):
            return True
        if len(set(lines)) == 1:
            return False
        # Plain lines of different colours: a frame may have come in between two reads.
        return self._lines(window, width, height, rows) == lines

    def _lines(self, window, width, height, rows):
        lines = []
        for k in range(rows):
            y = (2 * k + 1) * height // (2 * rows)
            self.failed = False
            image = self.x.XGetImage(self.display, window, 0, y, width, 1, self.ALL_PLANES, self.Z_PIXMAP)
            self.x.XSync(self.display, 0)
            if self.failed or not image:
                return None
            img = image.contents
            if img.bits_per_pixel != 32:
                sys.exit(f"{os.path.basename(sys.argv[0])}: the display needs 32 bits per pixel")
            lines.append(ctypes.string_at(img.data, 4 * width))
            self.x.XFree(ctypes.c_void_p(img.data))
            self.x.XFree(image)
        return lines
