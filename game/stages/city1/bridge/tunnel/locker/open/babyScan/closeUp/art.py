"""The baby scan, closer still: the print and its note, "12 weeks"."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

SCAN = load_art(Path(__file__).parent.parent / "art.py")

ART = {"images/background.png": SCAN.background, "images/scanCloseUp.png": SCAN.ultrasound}
