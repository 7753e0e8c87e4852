"""The trunk of a creature: its outline at each age, and a way to name places on it."""

import math
from dataclasses import dataclass

from drawing import between, lerp, sample

# Each outline runs from the tail over the back to the nose and home along the belly. x is a share of the
# length and y of the depth. Those of thirteen points are eased towards "fry" while the animal is young.
# fmt: off
OUTLINES = {
    "fry": [(0, -.12), (.12, -.17), (.32, -.38), (.58, -.52), (.82, -.46), (.96, -.22), (1, .04),
            (.96, .27), (.82, .47), (.58, .52), (.32, .38), (.12, .17), (0, .12)],
    "spindle": [(0, -.15), (.13, -.18), (.36, -.39), (.6, -.5), (.81, -.43), (.95, -.21), (1, .03),
                (.95, .25), (.81, .44), (.6, .5), (.36, .38), (.13, .18), (0, .15)],
    "stalked": [(0, -.08), (.16, -.1), (.36, -.38), (.58, -.5), (.8, -.43), (.95, -.21), (1, 0),
                (.95, .22), (.8, .45), (.58, .52), (.36, .38), (.16, .1), (0, .08)],
    "stout": [(0, -.15), (.12, -.19), (.33, -.43), (.57, -.54), (.8, -.44), (.95, -.18), (1, .08),
              (.95, .28), (.8, .44), (.57, .49), (.33, .39), (.12, .19), (0, .15)],
    "thickset": [(0, -.22), (.12, -.25), (.33, -.42), (.57, -.53), (.8, -.44), (.95, -.19), (1, .07),
                 (.95, .28), (.8, .43), (.57, .48), (.33, .4), (.12, .25), (0, .22)],
    "keeled": [(0, -.11), (.12, -.15), (.33, -.41), (.55, -.52), (.79, -.38), (.95, -.18), (1, -.03),
               (.95, .16), (.79, .39), (.55, .52), (.33, .42), (.12, .15), (0, .11)],
    "disc": [(0, -.1), (.08, -.19), (.24, -.42), (.52, -.52), (.8, -.4), (.95, -.14), (1, .04),
             (.95, .18), (.8, .4), (.52, .5), (.24, .42), (.08, .19), (0, .1)],
    "diamond": [(0, -.09), (.1, -.16), (.27, -.42), (.5, -.52), (.74, -.37), (.92, -.13), (1, .03),
                (.93, .15), (.74, .37), (.5, .5), (.27, .42), (.1, .16), (0, .09)],
    "humped": [(0, -.12), (.14, -.17), (.38, -.41), (.62, -.56), (.83, -.42), (.96, -.06), (1, .22),
               (.94, .39), (.8, .45), (.6, .45), (.37, .35), (.14, .19), (0, .14)],
    "flathead": [(0, -.14), (.13, -.18), (.36, -.41), (.6, -.54), (.82, -.41), (.96, -.17), (1, .1),
                 (.96, .32), (.82, .45), (.6, .5), (.36, .36), (.13, .18), (0, .15)],
    # a long, stiff body behind a broad, flat snout
    "gar": [(0, -.2), (.1, -.3), (.3, -.46), (.52, -.5), (.7, -.44), (.79, -.26), (1, -.03), (.79, .2),
            (.7, .44), (.52, .5), (.3, .46), (.1, .3), (0, .2)],
    "ribbon": [(0, -.28), (.12, -.38), (.3, -.45), (.5, -.48), (.72, -.5), (.89, -.57), (.975, -.36),
               (1, .08), (.975, .43), (.89, .56), (.72, .5), (.5, .48), (.3, .45), (.12, .38), (0, .28)],
    "newt": [(0, -.06), (.15, -.19), (.33, -.29), (.5, -.42), (.66, -.46), (.76, -.46), (.86, -.62),
             (.96, -.44), (1, -.02), (.96, .32), (.86, .44), (.76, .4), (.62, .52), (.48, .44), (.33, .24),
             (.15, .12), (0, 0)],
    "broadhead": [(0, -.04), (.14, -.14), (.3, -.24), (.46, -.35), (.6, -.38), (.69, -.42), (.82, -.62),
                  (.95, -.46), (1, -.02), (.95, .36), (.82, .48), (.69, .39), (.57, .44), (.44, .38),
                  (.3, .21), (.14, .1), (0, 0)],
    "tadpole": [(0, -.02), (.2, -.1), (.42, -.18), (.52, -.32), (.7, -.52), (.91, -.4), (1, .02), (.92, .41),
                (.72, .53), (.53, .35), (.42, .18), (.2, .1), (0, .02), (-.005, 0)],
    "frog": [(0, .3), (.07, 0), (.26, -.24), (.46, -.38), (.6, -.5), (.8, -.54), (.95, -.41), (1.01, -.22),
             (.96, -.04), (.83, .12), (.69, .34), (.45, .49), (.18, .5), (.05, .44)],
    "shrimp": [(0, .46), (.08, .04), (.24, -.38), (.43, -.54), (.62, -.54), (.82, -.52), (.96, -.28),
               (1, .05), (.93, .38), (.78, .52), (.6, .48), (.44, .38), (.3, .36), (.18, .52), (.07, .7)],
}
# fmt: on


@dataclass(frozen=True)
class Stage:
    """How an age differs from the adult. The young are short and round, with small fins and large eyes."""

    number: int
    youth: float
    length: float
    fins: float
    eye: float


STAGES = [Stage(1, 1.0, 0.52, 0.78, 1.6), Stage(2, 0.45, 0.76, 0.88, 1.25), Stage(3, 0.0, 1.0, 1.0, 1.0)]


class Body:
    """A place on the body is (u, v): u from tail 0 to nose 1, v from back -1 to belly 1."""

    def __init__(self, description, stage):
        self.length = description["length"] * stage.length
        adult_depth = description["depth"]
        fry_depth = min(adult_depth * 1.55, max(0.7, adult_depth * 0.92))
        self.depth = lerp(adult_depth, fry_depth, stage.youth) * self.length

        points = OUTLINES[description["outline"]]
        if len(points) == len(OUTLINES["fry"]):
            points = [between(p, q, stage.youth * 0.7) for p, q in zip(points, OUTLINES["fry"])]
        self.outline = [(self.x(u), y * self.depth) for u, y in points]
        self._curve = description.get("curve")
        if self._curve:
            straight = sample(self.outline, closed=True, density=3)[:-1]
            self.outline = [(x, y + self.midline(x / self.length + 0.5)) for x, y in straight]
        self._rim = sample(self.outline, closed=True)

    def x(self, u):
        return (u - 0.5) * self.length

    def midline(self, u):
        """How far the body lies below its axis, where `curve` gives it a wiggle: (height, waves)."""
        if not self._curve:
            return 0
        height, waves = self._curve
        return height * self.length * math.sin(math.tau * waves * (u - 0.5)) * min(1, (1.05 - u) * 2.5)

    def at(self, u, v):
        x = self.x(min(max(u, 0.005), 0.99))
        crossings = [
            lerp(p[1], q[1], (x - p[0]) / (q[0] - p[0]))
            for p, q in zip(self._rim, self._rim[1:])
            if (p[0] <= x) != (q[0] <= x)
        ]
        return self.x(u), lerp(min(crossings), max(crossings), (v + 1) / 2)
