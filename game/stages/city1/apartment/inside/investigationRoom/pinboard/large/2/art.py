"""One image of the chain the pinboard sets off: The red car in its photograph, filling the view."""

from artkit.flat_things import chain_photo_art

ART = chain_photo_art("car", 492)
