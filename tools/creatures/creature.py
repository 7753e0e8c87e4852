"""Draws one species at one age, as the parts of a rig."""

import fins
import markings
from body import Body
from drawing import CORNER, INK, OUTLINE, WHITE, Canvas, between, darker, lighter, mix, placed, steps, tube

# Every part that a creature can have, back to front, with the bone that it hangs from. The body bends along
# the spine; each of the others has a bone of its own name.
PARTS = {
    "farThigh": "spine",
    "farShin": "farThigh",
    "farFoot": "farShin",
    "farHindLeg": "tail1",
    "farForeLeg": "spine",
    "farClaw": "head",
    "farGills": "head",
    "farWhiskers": "head",
    "swimmerets": "spine",
    "pelvic": "spine",
    "body": None,
    "gills": "head",
    "thigh": "spine",
    "shin": "thigh",
    "foot": "shin",
    "hindLeg": "tail1",
    "foreLeg": "spine",
    "claw": "head",
    "pectoral": "spine",
    "mouth": "head",
    "whiskers": "head",
    "eye": "head",
    "closedEye": "head",
}
HIDDEN_AT_REST = {"mouth", "closedEye"}
# The tables of a species whose keys replace the adult's, at each stage.
AGE_TABLES = {1: ("young", "baby"), 2: ("young", "juvenile"), 3: ()}


class Creature:
    """`parts` are canvases in one shared space, the root at (0, 0); `pivots` are where their bones turn."""

    def __init__(self, species, stage):
        for table in AGE_TABLES[stage.number]:
            species = species | species.get(table, {})
        self.species, self.stage = species, stage
        self.body = Body(species["body"], stage)
        self.colours = species["colours"]
        self.parts, self.pivots = {}, {}

        self._draw_body()
        self._draw_face()
        features = {
            "pectoral": lambda fin: self._draw_paired_fin("pectoral", fin),
            "pelvic": lambda fin: self._draw_paired_fin("pelvic", fin),
            "whiskers": self._draw_whiskers,
            "gills": self._draw_gills,
            "legs": self._draw_legs,
            "jumpingLegs": self._draw_jumping_legs,
            "walkingLegs": self._draw_walking_legs,
            "claws": self._draw_claws,
        }
        for key, draw in features.items():
            if species.get(key):
                draw(species[key])

    def at_rest(self):
        """The visible parts, back to front."""
        return [self.parts[name] for name in PARTS if name in self.parts and name not in HIDDEN_AT_REST]

    def _part(self, name, pivot):
        self.pivots[name] = pivot
        self.parts[name] = Canvas(name)
        return self.parts[name]

    def _outline_colour(self):
        return self.colours.get("outline") or darker(mix(self.colours["back"], self.colours["side"], 0.4))

    def _eye(self):
        eye = self.species["eye"]
        return self.body.at(*eye["at"]), eye["size"] * self.body.length * self.stage.eye

    def _draw_body(self):
        body, species, colours = self.body, self.species, self.colours
        canvas = self.parts["body"] = Canvas("body")
        for fin in species.get("fins", []):
            fins.ridge(canvas, body, species, fin, self.stage.fins)
        if species.get("tail"):
            fins.tail(canvas, body, species, species["tail"], self.stage.fins)
        if species.get("rostrum"):
            self._draw_rostrum(canvas, species["rostrum"])

        canvas.shape(body.outline, colours["side"])
        haze = body.depth / body.length * 0.09
        with canvas.inside(body.outline):
            markings.band(canvas, body, colours["back"], (-1.8, -0.45), soft=haze * 1.2)
            markings.band(canvas, body, colours["belly"], (0.42, 1.8), soft=haze)
            markings.paint(canvas, body, species.get("markings", []))
            markings.band(canvas, body, darker(colours["side"]), (0.88, 1.6), soft=haze * 0.6, opacity=0.25)
            markings.band(canvas, body, WHITE, (-0.8, -0.56), (0.36, 0.86), haze * 0.3, opacity=0.42)
            self._draw_cheek(canvas)
        canvas.shape(body.outline, "none", self._outline_colour())
        if species["eye"].get("raised"):
            self._draw_brow(canvas)

    def _draw_rostrum(self, canvas, length):
        blade = [(-0.7, 0), (0, -0.16), (1, -0.2, CORNER), (0.3, 0.2), (-0.4, 0.5)]
        size = length * self.body.length
        points = placed(blade, self.body.at(0.95, -0.95), 12, (size, size))
        canvas.shape(points, self.colours["side"], self._outline_colour(), OUTLINE * 0.85)

    def _draw_brow(self, canvas):
        """The bump that an eye sits in when it stands above the head."""
        centre, radius = self._eye()
        radius *= 1.34
        arc = placed([(-1, 0.1), (-0.72, -0.7), (0, -1), (0.72, -0.7), (1, 0.1)], centre, -6, (radius,) * 2)
        canvas.oval(centre, radius, radius, mix(self.colours["back"], self.colours["side"], 0.4))
        canvas.lines([arc], self._outline_colour(), OUTLINE)

    def _draw_cheek(self, canvas):
        body, mouth = self.body, self.species["mouth"]
        (x, y), radius = self._eye()
        blush = (x - radius * 0.5, y + radius * self.species["eye"].get("blush", 1.6))
        canvas.oval(blush, radius * 0.75, radius * 0.42, "#FF7A8A", opacity=0.5, soft=radius * 0.14)
        if gill := self.species.get("gillCover"):
            u = gill - 0.08 * self.stage.youth
            arc = [body.at(u + 0.03, -0.42), body.at(u - 0.012, 0.1), body.at(u + 0.035, 0.66)]
            canvas.lines([arc], self._outline_colour(), 2.4, opacity=0.45)

        lips, width = body.at(0.985, mouth["v"]), mouth["width"] * body.length * self.stage.eye**0.5
        smile = placed([(0.25, -0.06), (-0.4, 0.14), (-1, -0.14)], lips, mouth.get("tilt", 0), (width, width))
        canvas.lines([smile], darker(self._outline_colour(), 0.4), 3.0)
        self._smile = smile

    def _draw_face(self):
        centre, radius = self._eye()
        iris = self.species["eye"].get("iris", "#FFFDF4")
        canvas = self._part("eye", centre)
        shades = [darker(iris, 0.12), lighter(iris, 0.2)]
        fill = canvas.gradient((0, centre[1] - radius), (0, centre[1] + radius), shades)
        canvas.oval(centre, radius, radius * 1.04, fill, darker(self._outline_colour(), 0.3), 2.4)
        pupil, glint, spark = placed([(0.13, 0.02), (0.36, -0.3), (-0.14, 0.36)], centre, 0, (radius, radius))
        canvas.oval(pupil, radius * 0.68, radius * 0.74, INK)
        canvas.oval(glint, radius * 0.27, radius * 0.27, WHITE)
        canvas.oval(spark, radius * 0.12, radius * 0.12, WHITE, opacity=0.8)

        lid = placed([(-0.8, 0.3), (0, -0.3), (0.8, 0.3)], centre, 0, (radius, radius))
        self._part("closedEye", centre).lines([lid], self.species["eye"].get("lid", INK), radius * 0.2 + 1.5)

        lips = between(self._smile[0], self._smile[1], 0.75)
        gape = min(self.body.depth * 0.15, self.body.length * 0.062) * self.stage.eye**0.4
        canvas = self._part("mouth", lips)
        skin = lighter(self.colours["side"], 0.3)
        canvas.oval(lips, gape * 1.12, gape * 1.26, skin, self._outline_colour(), 2.6)
        canvas.oval(lips, gape * 0.76, gape * 0.92, "#5A1F33")
        canvas.oval((lips[0], lips[1] + gape * 0.48), gape * 0.5, gape * 0.38, "#F0788A")

    def _draw_paired_fin(self, name, fin):
        u, v = fin["at"]
        fin = fin | {"at": (u - 0.08 * self.stage.youth, v)}
        fins.blade(self._part(name, self.body.at(*fin["at"])), self.body, fin, self.stage.fins)

    def _draw_whiskers(self, whiskers):
        """Barbels or antennae. A strand is (angle, length, curl), and the far side repeats it turned."""
        root = self.body.at(*whiskers["at"])
        for name, turn in (("farWhiskers", whiskers.get("apart", 35)), ("whiskers", 0)):
            curves = []
            for angle, length, curl in whiskers["strands"]:
                size = length * self.body.length * self.stage.fins
                shape = [(0, 0), (0.42, -0.03), (0.78, -0.22), (1 - 0.1 * abs(curl), -0.55)]
                curves.append(placed(shape, root, angle + turn, (size, size * curl)))
            self._part(name, root).strands(curves, whiskers["colour"], whiskers.get("width", 2.2))

    def _draw_gills(self, gills):
        """Three feathery plumes on each side of the head."""
        size = gills["length"] * self.body.length * self.stage.eye**0.4
        sides = (("farGills", 0.07, (62, 94), 0.12), ("gills", 0, (112, 150, 190), 0))
        for name, ahead, angles, shade in sides:
            root = self.body.at(gills["at"][0] + ahead, gills["at"][1])
            canvas, colour = self._part(name, root), darker(gills["colour"], shade)
            for angle in angles:
                widths = [0.05, 0.06, 0.13, 0.1, 0.18, 0.13, 0.2, 0.13, 0.17, 0.09]
                rib = [(x, -0.16 * x * x) for x in steps(0, 0.93, len(widths))]
                one = [(x, y - width) for (x, y), width in zip(rib, widths)]
                other = [(x, y + width) for (x, y), width in zip(rib, widths)]
                plume = placed(one + [(1.04, -0.17)] + other[::-1], root, angle, (size, size))
                canvas.shape(plume, colour, darker(colour, 0.4), OUTLINE * 0.8)
                canvas.lines([placed(rib[::3], root, angle, (size, size))], lighter(colour, 0.5), size * 0.07)

    def _limb(self, name, points, radii, toes=0.0, bands=None):
        far = name.startswith("far")
        canvas = self._part(name, points[0])
        colour = darker(self.colours.get("limbs", self.colours["side"]), 0.16 if far else 0)
        shapes = [tube(points, radii)]
        for angle in (22, -14, -52) if toes else ():
            toe = placed([(0, 0), (toes, 0)], points[-1], angle)
            shapes.append(tube(toe, [radii[-1] * 0.5, radii[-1] * 0.46]))
        top, bottom = min(y for _, y in shapes[0]), max(y for _, y in shapes[0])
        fill = canvas.gradient((0, top), (0, bottom), [colour, lighter(colour, 0.22)])
        canvas.limb(shapes, fill, self._outline_colour())
        if bands:
            with canvas.inside(shapes[0]):
                centres = [between(points[0], points[-1], along) for along in (0.15, 0.45, 0.75)]
                reach = max(radii)
                marks = [placed([(0, -1.3), (0.12, -0.5), (0, 0.2)], at, 0, (reach, reach)) for at in centres]
                canvas.lines(marks, bands, reach * 0.42, opacity=0.55)

    def _draw_legs(self, legs):
        size = legs["length"] * self.body.length * self.stage.fins
        shapes = {"Fore": [(0, 0), (-0.16, 0.5), (0.1, 0.95)], "Hind": [(0, 0), (0.14, 0.48), (-0.04, 0.92)]}
        radii = [size * share * legs.get("girth", 1) for share in (0.23, 0.19, 0.16)]
        for which, shape in shapes.items():
            if place := legs.get(which.lower()):
                x, y = self.body.at(*place)
                near = placed(shape, (x, y), 0, (size, size))
                far = placed(shape, (x + size * 0.45, y - size * 0.08), 8, (size, size))
                self._limb(f"far{which}Leg", far, radii, toes=size * 0.32)
                self._limb(f"{which.lower()}Leg", near, radii, toes=size * 0.32)

    def _draw_jumping_legs(self, legs):
        """Folded as they are when sitting."""
        size = self.body.length
        segments = {
            "Thigh": ([(-0.33, 0.19), (-0.15, 0.13), (0.04, 0.13)], (0.115, 0.125, 0.075), 0),
            "Shin": ([(0.04, 0.15), (-0.13, 0.28), (-0.31, 0.37)], (0.062, 0.075, 0.042), 0),
            "Foot": ([(-0.31, 0.38), (-0.2, 0.405), (-0.08, 0.41)], (0.04, 0.036, 0.042), 0.14),
        }
        for which, (shape, radii, toes) in segments.items():
            radii = [radius * size for radius in radii]
            for name, origin in ((f"far{which}", (size * 0.07, -size * 0.03)), (which.lower(), (0, 0))):
                self._limb(name, placed(shape, origin, 0, (size, size)), radii, toes * size, legs["bands"])

    def _draw_walking_legs(self, legs):
        """A shrimp's: jointed ones under the shell, and small paddles under the tail."""
        body, size = self.body, legs["length"] * self.body.length
        for name, shift, shade in (("farForeLeg", 0.035, 0.2), ("foreLeg", 0, 0)):
            shape = [(0, 0), (0.22, 0.48, CORNER), (0.1, 1)]
            stance = zip(steps(0.6, 0.84, 3), (-22, 2, 28))
            curves = [placed(shape, body.at(u + shift, 0.86), angle, (size, size)) for u, angle in stance]
            self._part(name, body.at(0.72, 0.6)).strands(curves, darker(legs["colour"], shade), 3.6)
        canvas = self._part("swimmerets", body.at(0.4, 0.4))
        for u in steps(0.27, 0.5, 4):
            paddle = {"at": (u, 0.75), "length": legs["length"] * 0.62, "angle": -100, "rays": 0}
            fins.blade(canvas, body, paddle | {"colours": [legs["colour"], lighter(legs["colour"])]}, 1)

    def _draw_claws(self, claws):
        """A crayfish's pincers, held out before the head: an arm, a broad hand and two fingers, paler
        underneath. The far one is a little behind, darker and turned up."""
        size = claws["length"] * self.body.length * self.stage.fins
        arm = [(0, 0), (0.2, 0.06), (0.4, -0.04)]
        hand = [
            (0.36, -0.1), (0.56, -0.19), (0.8, -0.17), (1.04, -0.08, CORNER), (0.82, -0.055),
            (0.66, -0.035, CORNER), (0.84, -0.01), (0.98, 0.015, CORNER), (0.76, 0.065), (0.54, 0.06), (0.38, 0.03),
        ]
        under = [(0.42, 0.0), (0.6, 0.02), (0.9, 0.01, CORNER), (0.76, 0.055), (0.54, 0.05), (0.42, 0.03)]
        for name, shift, turn, shade in (("farClaw", 0.04, 10, 0.22), ("claw", 0, 0, 0)):
            root = self.body.at(claws["at"][0] + shift, claws["at"][1])
            canvas = self._part(name, root)
            colour, pale = darker(claws["colour"], shade), darker(claws["under"], shade)
            outline = self._outline_colour()
            limb = tube(placed(arm, root, turn, (size, size)), [size * 0.05, size * 0.05, size * 0.065])
            palm = placed(hand, root, turn, (size, size))
            top, bottom = min(y for _, y, *_ in palm), max(y for _, y, *_ in palm)
            fill = canvas.gradient((0, top), (0, bottom), [colour, lighter(colour, 0.2)])
            canvas.limb([limb], fill, outline)
            canvas.shape(palm, fill, outline)
            with canvas.inside(palm):
                canvas.shape(placed(under, root, turn, (size, size)), pale, opacity=0.9)
                for u in steps(0.48, 0.78, 4):
                    bump = placed([(u, -0.13)], root, turn, (size, size))[0]
                    canvas.oval(bump, size * 0.018, size * 0.014, lighter(colour, 0.45), opacity=0.7)
