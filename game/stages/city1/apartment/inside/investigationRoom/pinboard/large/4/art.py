"""One image of the chain the pinboard sets off: The river under the bridge, where the car went in, filling the view."""

from artkit.flat_things import chain_photo_art

ART = chain_photo_art("water", 494)
