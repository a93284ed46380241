"""The rooms' drawing kit: anti-aliased vector drawing (pycairo) in the menus' palette and light.

Every room's art is drawn with this kit from a source kept beside its stage, `art.py` next to
`stage.cfg`, and rendered to the PNGs the stage.cfg names by one command:

    tools/render-art game/stages/city1/bridge      # one area (or one stage folder, or art.py)
    tools/render-art                               # every stage that has an art.py

Each image is written at 1x and "@2x" (the variant 1024x768 and 1280x720 windows load), as a
256-colour PNG where the palette holds the picture, else full colour. Same source, same bytes.
Needs python3-cairo and python3-pil (tools/setup installs them); run with /usr/bin/python3.

A stage's source
----------------
    from artkit import *

    def background(c, stage):            # c: a Canvas of the image's size, in content units
        ctx = c.ctx                      # a cairo context; (0, 0) is the image's top left
        room(ctx, c.w, c.h)              # back wall, side walls, floor and ceiling in perspective
        x, y, w, h = stage.box("valves") # where a prop sits on the 700 by 360 background
        pipe(ctx, [(x, y), (x + w, y)], 8)

    def door_closed(c):                  # one argument is fine when the stage is not needed
        door(c.ctx, 0, 0, c.w, c.h, "closed")

    ART = {                              # image path (as stage.cfg names it) -> drawing
        "images/background.png": background,
        "images/door.png": door_closed,
        "steamAnim/1.png": lambda c: steam(c.ctx, c.cx, c.cy, c.w, c.h, seed=1),
    }
    # Optional: SIZES = {"images/mask.png": (700, 360)} for images no prop names (a script's own),
    # SCALES = (1, 2), QUANTISE = False (or {path: False}) for a picture the palette spoils.

Sizes come from the props' visual width and height (animation frames "dir/1.png" .. "dir/N.png";
a States prop's state paths). `stage.box(id, index=None, of=None)` and `stage.centre(...)` give
a prop's box in the background's units (`of="images/x.png"` makes it relative to the image that
prop draws), so a scene can draw what sits under a hotspot drawn at alpha 0.01. The command warns
about any image the stage names that has no drawing. No prop id is ever written on the art.

Colours (core): NIGHT, PANEL_TOP, PANEL_BOTTOM, BRASS, AMBER, PARCHMENT, FADED (the menus'), and
CONCRETE, CONCRETE_DARK, BRICK, WOOD, WOOD_DARK, STEEL, STEEL_DARK, RUST, PAPER, INK, RED, GREEN,
BLUE, YELLOW, GLASS, SCREEN, PHOSPHOR, WATER; mix(a, b, t), lighter(c, t), darker(c, t).

Light and paint (core): the key light is from the upper left. body(ctx, colour, x, y, w, h) fills
the current path with a lit-to-shaded gradient and the dark outline; fill, outline, shaded,
linear, radial; glow (lamp light), shadow (contact shadow), vignette, noise (grit); paths
rounded, polygon, circle, ellipse; saved(ctx) (save/restore); rng(seed) (deterministic).
Text: text(ctx, s, x, y, size, colour, font, bold, align, max_width) shrinks a line to fit;
text_block(ctx, s, x, y, w, h, size, ...) wraps and shrinks into a box; fonts SANS, SERIF, MONO.

Drawings (props), each with its states:
  surfaces   concrete, bricks, tiles, planks, metal(rivets), skirting; room(ctx, w, h, back=...)
             returns the back wall's box; pool_of_light, light_cone; crack; hole_in_wall
  door       "closed" | "open" (beyond=fn paints the way through); window "dark" | "lit"
  cabinet    "closed" | "open" (inside=fn); drawer "closed" | "open"; box "closed" | "open";
             crate; padlock "locked" | "open"; chain(points); key(x, y, length, angle)
  keypad     keys, lit={labels}, screen_text; button(lit, pressed, square, label)
  lamp       kinds "bulb" | "indicator" | "cage", states "lit" | "dark" | "broken";
             socket_outlet; switch "up" | "down"; cable(points, sag); sparks; smoke
  dial       angle, labels; valve (upright, a mark at the top, label on the hub); pipe(points);
             steam (plume, alpha)
  screen     "off" | "on" (content=fn) | "static" | "static2" | "broken"; tv (same states)
  paper      words fitted, angle, torn edge, lined, fold; poster(title, lines, picture=fn)
  card       title, lines, photo, stripe, chip; sign(words); arrow
  clocks     digital_clock (empty display for the game's text, or words); wall_clock(h, m)
  plant      (wilted); car "lit" | "dark", facing; handset_phone "onHook" | "offHook"
"""

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .render import StageInfo, main, render_stage  # noqa: F401
