"""The temple's front in the jungle: its stepped stone face over the trees and the carved door
that sinks into the ground once its sliders are set."""

from artkit.world_things import temple_front, world_art

ART = world_art(__file__, "jungle", scene=temple_front)
