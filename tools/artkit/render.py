"""Renders the drawing sources beside the stages (art.py) to the PNGs their stage.cfg names."""

import importlib.util
import inspect
import io
import json
import sys
from pathlib import Path

from PIL import Image, features

from .core import Canvas

ROOT = Path(__file__).resolve().parent.parent.parent
STAGES = ROOT / "game/stages"
DEFAULT_SCALES = (1, 2)
# libimagequant keeps small saturated colours and smooth glows; the octree is the fallback.
QUANTISER = Image.Quantize.LIBIMAGEQUANT if features.check("libimagequant") else Image.Quantize.FASTOCTREE


class StageInfo:
    """What a drawing may ask of its stage: its size and where each prop sits."""

    def __init__(self, folder, definition):
        self.folder = folder
        self.definition = definition
        props = definition.get("properties", {})
        self.width = props.get("width", 700)
        self.height = props.get("height", 360)

    def props(self, prop_id):
        return [p for p in self.definition.get("props", []) if p.get("id") == prop_id]

    def box(self, prop_id, index=None, of=None):
        """The prop's visual box (x, y, w, h) with (0, 0) at the top left of the stage's full
        background, or of the image `of` names (a path in the ART table) when given."""
        matches = self.props(prop_id)
        if index is not None:
            matches = [p for p in matches if p.get("index") == index] or matches[index - 1:index]
        if not matches:
            raise KeyError(f"{self.folder}: no prop {prop_id}" + (f"#{index}" if index else ""))
        v = matches[0].get("visual", {})
        w = v.get("width", 2 * v.get("radius", 30))
        h = v.get("height", 2 * v.get("radius", 30))
        x = self.width / 2 + v.get("x", 0) - w / 2
        y = self.height / 2 + v.get("y", 0) - h / 2
        if of is not None:
            ox, oy, _, _ = self.box_of_image(of)
            x, y = x - ox, y - oy
        return x, y, w, h

    def centre(self, prop_id, index=None, of=None):
        x, y, w, h = self.box(prop_id, index, of)
        return x + w / 2, y + h / 2

    def box_of_image(self, path):
        for p in self.definition.get("props", []):
            v = p.get("visual", {})
            if v.get("path") == path:
                return self.box(p["id"], p.get("index"))
        raise KeyError(f"{self.folder}: no prop draws {path}")


def call(draw, canvas, stage):
    """Calls a drawing with the stage when it has a parameter named stage."""
    try:
        params = inspect.signature(draw).parameters
    except (TypeError, ValueError):
        params = {}
    if "stage" in params:
        return draw(canvas, stage=stage)
    return draw(canvas)


def image_sizes(folder, definition):
    """Every image path the stage names (relative to its folder), with its size in units."""
    sizes = {}
    for prop in definition.get("props", []):
        v = prop.get("visual", {})
        w, h = v.get("width", 60), v.get("height", 60)
        kind = v.get("type")
        if kind == "texture" and v.get("path"):
            sizes[v["path"]] = (w, h)
        elif kind == "animation" and v.get("path"):
            first = Path(v["path"])
            for n in range(1, v.get("count", 1) + 1):
                sizes[str(first.parent / f"{n}{first.suffix}")] = (w, h)
        elif kind == "states":
            for record in v.get("states", {}).values():
                path = record.get("path")
                if not path:
                    continue
                full = ROOT / path
                try:
                    sizes[str(full.relative_to(folder))] = (w, h)
                except ValueError:
                    sizes[path] = (w, h)
    return sizes


def to_image(canvas):
    s = canvas.surface
    s.flush()
    return Image.frombuffer("RGBA", (s.get_width(), s.get_height()), bytes(s.get_data()), "raw", "BGRa",
                            s.get_stride(), 1)


def encode(image, quantise=True):
    """PNG bytes: a 256-colour palette where it holds the picture, else full colour."""
    full = io.BytesIO()
    image.save(full, "PNG", optimize=True)
    if not quantise:
        return full.getvalue()
    q = image.quantize(256, method=QUANTISER, dither=Image.Dither.FLOYDSTEINBERG)
    back = q.convert("RGBA")
    # Mean error over the pixels that show; a palette that smears a gradient is refused.
    a = image.tobytes()
    b = back.tobytes()
    err = 0
    seen = 0
    for i in range(0, len(a), 4 * 7):
        if a[i + 3] < 8 and b[i + 3] < 8:
            continue
        seen += 1
        err += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) + abs(a[i + 3] - b[i + 3])
    if seen and err / seen > 10:
        return full.getvalue()
    out = io.BytesIO()
    q.save(out, "PNG", optimize=True)
    data = out.getvalue()
    return data if len(data) < len(full.getvalue()) else full.getvalue()


def variant(path, scale):
    return path if scale == 1 else path.with_name(f"{path.stem}@{scale}x{path.suffix}")


def load_source(art):
    name = "stageart_" + "_".join(art.parent.relative_to(ROOT).parts)
    found = importlib.util.spec_from_file_location(name, art)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def render_stage(art, only=None, log=print):
    """Renders one stage's art.py; returns the number of files written."""
    folder = art.parent
    cfg = folder / "stage.cfg"
    definition = json.loads(cfg.read_text()) if cfg.exists() else {"props": []}
    stage = StageInfo(folder, definition)
    module = load_source(art)
    table = getattr(module, "ART", {})
    sizes = image_sizes(folder, definition)
    sizes.update(getattr(module, "SIZES", {}))
    scales = getattr(module, "SCALES", DEFAULT_SCALES)
    quantise = getattr(module, "QUANTISE", True)
    written = 0
    for path, draw in table.items():
        if only and path not in only:
            continue
        if path not in sizes:
            log(f"Art error: {folder.relative_to(ROOT)}: {path} is drawn but no prop shows it (add it to SIZES)")
            continue
        w, h = sizes[path]
        for scale in scales:
            canvas = Canvas(w, h, scale)
            call(draw, canvas, stage)
            target = variant(folder / path, scale)
            target.parent.mkdir(parents=True, exist_ok=True)
            data = encode(to_image(canvas), quantise if not isinstance(quantise, dict) else quantise.get(path, True))
            if not target.exists() or target.read_bytes() != data:
                target.write_bytes(data)
            written += 1
    for path in sorted(sizes):
        if path not in table and not path.startswith("game/"):
            log(f"Art warning: {folder.relative_to(ROOT)}: no drawing for {path}")
    return written


def sources(roots):
    found = []
    for root in roots:
        root = Path(root).resolve()
        if root.is_file() and root.name == "art.py":
            found.append(root)
        else:
            found.extend(sorted(root.rglob("art.py")))
    return found


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    roots = [Path(a) if Path(a).is_absolute() else Path.cwd() / a for a in argv] or [STAGES]
    arts = sources(roots)
    total = 0
    for art in arts:
        total += render_stage(art)
    print(f"render-art: {total} images from {len(arts)} stage sources")
    return 0


def blurred(draw, radius):
    """A drawing that is `draw` seen out of focus: drawn, then blurred by radius units."""
    from PIL import ImageFilter
    import cairo

    def out(c, stage=None):  # noqa: D401
        from .core import Canvas
        inner = Canvas(c.w, c.h, c.scale)
        call(draw, inner, stage)
        img = to_image(inner).filter(ImageFilter.GaussianBlur(radius * c.scale))
        # Back to premultiplied BGRA for cairo.
        premul = Image.new("RGBA", img.size)
        r, g, b, a = img.split()
        from PIL import ImageChops
        r, g, b = (ImageChops.multiply(ch, a) for ch in (r, g, b))
        data = bytearray(Image.merge("RGBA", (b, g, r, a)).tobytes())
        surface = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, img.width, img.height, img.width * 4)
        c.ctx.save()
        c.ctx.scale(c.w / img.width, c.h / img.height)
        c.ctx.set_source_surface(surface, 0, 0)
        c.ctx.paint()
        c.ctx.restore()
        del premul
    return out


def load_art(path):
    """Another stage's art.py as a module, so a view of the same place reuses its drawings."""
    return load_source(Path(path).resolve())


class _View:
    def __init__(self, ctx, w, h, scale):
        self.ctx, self.w, self.h, self.scale = ctx, w, h, scale
        self.cx, self.cy = w / 2, h / 2


def place(c, draw, box, stage=None):
    """Draws another image's drawing into the box (x, y, w, h) of this canvas: a scene made of
    the drawings its props use (a cutscene's still of a room)."""
    x, y, w, h = box
    c.ctx.save()
    c.ctx.translate(x, y)
    view = _View(c.ctx, w, h, c.scale)
    call(draw, view, stage)
    c.ctx.restore()
