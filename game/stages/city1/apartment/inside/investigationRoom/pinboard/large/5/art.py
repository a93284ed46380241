"""One image of the chain the pinboard sets off: The street by the bar, at night, filling the view."""

from artkit.flat_things import chain_photo_art

ART = chain_photo_art("city", 495)
