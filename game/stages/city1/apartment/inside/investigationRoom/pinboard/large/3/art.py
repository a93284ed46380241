"""One image of the chain the pinboard sets off: The old bridge in its photograph, filling the view."""

from artkit.flat_things import chain_photo_art

ART = chain_photo_art("bridge", 493)
