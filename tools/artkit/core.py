"""The kit's canvas, colours, light and text: everything the drawings of props.py stand on."""

import math
from contextlib import contextmanager

import cairo

# The menus' palette (kivo/tools/ui/style.h), 0-1 floats.
NIGHT = (0.05, 0.06, 0.10)
PANEL_TOP = (0.15, 0.17, 0.25)
PANEL_BOTTOM = (0.08, 0.09, 0.15)
BRASS = (0.80, 0.64, 0.36)
AMBER = (0.98, 0.72, 0.26)
PARCHMENT = (0.94, 0.91, 0.84)
FADED = (0.62, 0.60, 0.56)

# The rooms' own materials, in the same night-and-lamplight key.
CONCRETE = (0.36, 0.38, 0.44)
CONCRETE_DARK = (0.20, 0.22, 0.28)
BRICK = (0.46, 0.26, 0.22)
WOOD = (0.50, 0.34, 0.20)
WOOD_DARK = (0.32, 0.21, 0.12)
STEEL = (0.55, 0.58, 0.63)
STEEL_DARK = (0.30, 0.32, 0.37)
RUST = (0.55, 0.30, 0.16)
PAPER = (0.93, 0.90, 0.80)
INK = (0.12, 0.12, 0.16)
RED = (0.78, 0.18, 0.16)
GREEN = (0.22, 0.70, 0.32)
BLUE = (0.22, 0.40, 0.80)
YELLOW = (0.95, 0.80, 0.22)
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)
GLASS = (0.55, 0.75, 0.85)
SCREEN = (0.10, 0.20, 0.24)
PHOSPHOR = (0.45, 0.95, 0.70)
WATER = (0.10, 0.18, 0.30)

SERIF = "DejaVu Serif"
SANS = "DejaVu Sans"
MONO = "DejaVu Sans Mono"

# The key light comes from the upper left, as on the menus' panels: tops and left edges lit.
LIGHT = (-0.6, -0.8)


def mix(a, b, t):
    """A colour t of the way from a to b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.25):
    return mix(c, WHITE, t)


def darker(c, t=0.35):
    return mix(c, BLACK, t)


def rgba(c, alpha=1.0):
    return tuple(c[:3]) + (c[3] * alpha if len(c) > 3 else alpha,)


class Canvas:
    """One image: w by h content units drawn at `scale` pixels a unit. `ctx` is a cairo context
    already scaled, so every drawing works in units with (0, 0) at the image's top left."""

    def __init__(self, w, h, scale=1):
        self.w, self.h, self.scale = w, h, scale
        px, py = max(1, int(round(w * scale))), max(1, int(round(h * scale)))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, py)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(px / w, py / h)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        opts = cairo.FontOptions()
        opts.set_antialias(cairo.ANTIALIAS_GRAY)
        opts.set_hint_style(cairo.HINT_STYLE_NONE)
        opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.ctx.set_font_options(opts)

    @property
    def cx(self):
        return self.w / 2

    @property
    def cy(self):
        return self.h / 2


@contextmanager
def saved(ctx):
    ctx.save()
    try:
        yield ctx
    finally:
        ctx.restore()


# Paths ------------------------------------------------------------------------------------

def rounded(ctx, x, y, w, h, r=0):
    r = max(0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    if r == 0:
        ctx.rectangle(x, y, w, h)
        return
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, points):
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    with saved(ctx):
        ctx.translate(cx, cy)
        ctx.scale(max(rx, 1e-6), max(ry, 1e-6))
        ctx.new_sub_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


# Fills --------------------------------------------------------------------------------------

def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour[, alpha])."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for stop in stops:
        off, col = stop[0], stop[1]
        a = stop[2] if len(stop) > 2 else 1.0
        g.add_color_stop_rgba(off, *col[:3], a)
    return g


def radial(cx, cy, r, stops, r0=0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for stop in stops:
        off, col = stop[0], stop[1]
        a = stop[2] if len(stop) > 2 else 1.0
        g.add_color_stop_rgba(off, *col[:3], a)
    return g


def fill(ctx, source, preserve=False):
    if isinstance(source, cairo.Pattern):
        ctx.set_source(source)
    else:
        ctx.set_source_rgba(*rgba(source))
    ctx.fill_preserve() if preserve else ctx.fill()


def shaded(ctx, x, y, w, h, colour, vertical=True, amount=0.22):
    """The kit's body fill: lit on the light's side, darker on the far one."""
    if vertical:
        return linear(x, y, x, y + h, [(0, lighter(colour, amount)), (1, darker(colour, amount))])
    return linear(x, y, x + w, y, [(0, lighter(colour, amount)), (1, darker(colour, amount))])


def outline(ctx, width=1.2, colour=NIGHT, alpha=0.85):
    """Strokes the current path in the kit's dark outline and keeps the path."""
    ctx.set_source_rgba(*colour[:3], alpha)
    ctx.set_line_width(width)
    ctx.stroke_preserve()


def body(ctx, colour, x, y, w, h, line=1.2, vertical=True, amount=0.22):
    """Fills the current path with a shaded colour and outlines it; clears the path."""
    fill(ctx, shaded(ctx, x, y, w, h, colour, vertical, amount), preserve=True)
    outline(ctx, line)
    ctx.new_path()


def glow(ctx, cx, cy, r, colour=AMBER, alpha=0.55):
    """Lamp light: a soft disc that fades to nothing."""
    ctx.set_source(radial(cx, cy, r, [(0, colour, alpha), (0.35, colour, alpha * 0.45), (1, colour, 0)]))
    circle(ctx, cx, cy, r)
    ctx.fill()


def shadow(ctx, cx, cy, rx, ry, alpha=0.45):
    """A soft contact shadow under something standing on a floor or hanging on a wall."""
    with saved(ctx):
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.set_source(radial(0, 0, 1, [(0, BLACK, alpha), (1, BLACK, 0)]))
        circle(ctx, 0, 0, 1)
        ctx.fill()


def vignette(ctx, w, h, alpha=0.55):
    """Darkens the edges of a scene, as the menus' background does."""
    r = math.hypot(w, h) / 2
    with saved(ctx):
        ctx.translate(w / 2, h / 2)
        ctx.scale(1, h / w)
        ctx.set_source(radial(0, 0, r * w / h * 0.9, [(0, BLACK, 0), (0.55, BLACK, 0), (1, NIGHT, alpha)]))
        ctx.paint()


def noise(ctx, x, y, w, h, seed, count, colour=BLACK, alpha=0.08, size=(0.5, 2.5)):
    """Deterministic specks: grit on concrete, grain on wood."""
    rng = _Rng(seed)
    for _ in range(int(count)):
        px, py = x + rng.uniform(0, w), y + rng.uniform(0, h)
        r = rng.uniform(*size)
        ctx.set_source_rgba(*colour[:3], alpha * rng.uniform(0.4, 1))
        circle(ctx, px, py, r)
        ctx.fill()


class _Rng:
    """A tiny linear congruential generator: the same specks on every machine and Python."""

    def __init__(self, seed):
        self.state = (int(seed) * 2654435761 + 12345) & 0xFFFFFFFF

    def random(self):
        self.state = (1103515245 * self.state + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def choice(self, items):
        return items[int(self.random() * len(items)) % len(items)]


def rng(seed):
    return _Rng(seed)


# Text ---------------------------------------------------------------------------------------

def _face(ctx, font, size, bold):
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_width(ctx, text, size, font=SANS, bold=False):
    with saved(ctx):
        _face(ctx, font, size, bold)
        return ctx.text_extents(text).x_advance


def text(ctx, s, x, y, size, colour=INK, font=SANS, bold=False, align="center", alpha=1.0, max_width=None,
         rotate=0):
    """One line of text, its baseline's centre (or left/right end) at (x, y). A line wider than
    max_width is shrunk to fit rather than cut."""
    with saved(ctx):
        _face(ctx, font, size, bold)
        ext = ctx.text_extents(s)
        width = ext.x_advance
        if max_width and width > max_width:
            size = size * max_width / width
            _face(ctx, font, size, bold)
            ext = ctx.text_extents(s)
            width = ext.x_advance
        ctx.translate(x, y)
        if rotate:
            ctx.rotate(math.radians(rotate))
        dx = {"center": -width / 2, "left": 0, "right": -width}[align]
        ctx.move_to(dx, 0)
        ctx.set_source_rgba(*colour[:3], alpha)
        ctx.show_text(s)
    return size


def wrap(ctx, s, size, width, font=SANS, bold=False):
    """Words laid into lines no wider than width; explicit newlines are kept."""
    lines = []
    for para in s.split("\n"):
        words, line = para.split(" "), ""
        for word in words:
            trial = (line + " " + word).strip()
            if line and text_width(ctx, trial, size, font, bold) > width:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
    return lines


def text_block(ctx, s, x, y, w, h, size, colour=INK, font=SANS, bold=False, align="center", leading=1.25,
               valign="middle"):
    """Text wrapped into the box (x, y, w, h), shrunk until every line fits inside it."""
    while True:
        lines = wrap(ctx, s, size, w, font, bold)
        too_wide = any(text_width(ctx, ln, size, font, bold) > w for ln in lines)
        if (len(lines) * size * leading <= h and not too_wide) or size <= 4:
            break
        size *= 0.92
    total = len(lines) * size * leading
    top = {"top": y, "middle": y + (h - total) / 2, "bottom": y + h - total}[valign]
    ax = {"center": x + w / 2, "left": x, "right": x + w}[align]
    for i, ln in enumerate(lines):
        text(ctx, ln, ax, top + size * (i * leading + 0.95), size, colour, font, bold, align)
    return size
