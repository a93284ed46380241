"""One image of the chain the pinboard sets off: Her photograph on the board, close, filling the view."""

from artkit.flat_things import chain_photo_art

ART = chain_photo_art("face", 491)
