"""Fins and tails. Each takes its description from the species: a shape, a size and colours, root to edge."""

import markings
from drawing import CORNER, OUTLINE, between, darker, placed, sample, steps

# fmt: off
# Along the back or belly: (share of the base from its front, share of the height).
RIDGES = {
    "triangle": [(0, 0), (.06, .55), (.2, .98), (.36, .9), (.66, .55), (1, .3), (1, 0)],
    "round": [(0, 0), (.06, .62), (.38, 1), (.84, .84), (1.02, .38), (1, 0)],
    "long": [(0, 0), (.04, .68), (.16, 1), (.45, .76), (.8, .62), (1.02, .44), (1, 0)],
    "fringe": [(0, 0), (.18, .45), (.45, .78), (.72, 1), (.92, 1.15), (1.02, .7), (1, 0)],
    "sail": [(0, 0), (.2, .36), (.5, .76), (1.05, 1.15, CORNER), (.88, .72), (.94, .34), (1, 0)],
    "crest": [(0, 0), (.2, .45), (.45, .85), (.7, 1), (.9, .8), (1.04, .2), (1, 0)],
    "spine": [(0, 0), (.15, .5), (.4, 1, CORNER), (.65, .4), (1, 0)],
}

# The upper half, from the root: (share of the length, share of the spread).
TAILS = {
    "forked": [(0, .24), (.35, .62), (.8, .98), (1, .93), (.86, .5), (.6, 0)],
    "veil": [(0, .16), (.2, .58), (.56, .96), (.95, 1.02), (1.02, .76), (.82, .42), (.62, 0)],
    "round": [(0, .36), (.4, .88), (.82, .8), (1, 0)],
    "square": [(0, .45), (.45, .82), (.86, 1), (1, .68), (.92, 0)],
    "fan": [(0, .14), (.5, .66), (.86, 1), (1, .62), (.98, 0)],
    "lyre": [(0, .2), (.4, .66), (1.4, 1.1, CORNER), (.78, .62), (.76, 0)],
}

# Paired fins, pointing along x from their root.
BLADES = {
    "leaf": [(0, -.08), (.45, -.27), (.88, -.26), (1, -.02), (.78, .24), (.36, .22), (0, .08)],
    "pointed": [(0, -.09), (.4, -.22), (.72, -.16), (1, .1, CORNER), (.5, .18), (0, .09)],
    "thread": [(0, -.04), (.35, 0), (.7, -.06), (1, -.2, CORNER), (.72, -.015), (.35, .065), (0, .05)],
}
# fmt: on


def ridge(canvas, body, species, fin, size):
    """A fin on the back, or with `below` on the belly, standing on the stretch `u` of the body."""
    side = 1 if fin.get("below") else -1
    height, sweep = fin["height"] * body.length * size, fin.get("sweep", 0.05) * body.length * size

    def root(along, depth=0.9):
        return body.at(fin["u"][1] + (fin["u"][0] - fin["u"][1]) * along, side * depth)

    edge = [
        (root(along)[0] - sweep * up, root(along)[1] + side * height * up, *corner)
        for along, up, *corner in RIDGES[fin["shape"]]
    ]
    base = [root(along, 0.6) for along in steps(0, 1, 9)]
    middle = root(0.5)
    fill = canvas.gradient(middle, (middle[0] - sweep * 0.5, middle[1] + side * height), fin["colours"])
    _membrane(canvas, body, species, fin, edge, base, fill)


def tail(canvas, body, species, fin, size):
    upper = TAILS[fin["shape"]]
    points = [(-x, -y, *corner) for x, y, *corner in upper] + [(-x, y, *c) for x, y, *c in upper[-2::-1]]
    root = body.at(0.04, 0)
    scale = (fin["length"] * body.length * size, fin["spread"] * body.length * size)
    edge = placed(points, root, fin.get("droop", 0), scale)
    fill = canvas.gradient(root, placed([(-1, 0)], root, fin.get("droop", 0), scale)[0], fin["colours"])
    _membrane(canvas, body, species, fin, edge, [body.at(0.08, v) for v in steps(-0.6, 0.6, 9)], fill)


def blade(canvas, body, fin, size):
    """A pectoral or pelvic fin, pointing `angle` degrees anticlockwise from straight ahead."""
    root, length = body.at(*fin["at"]), fin["length"] * body.length * size
    edge = placed(BLADES[fin.get("shape", "leaf")], root, fin["angle"], (length, length))
    fill = canvas.gradient(root, placed([(length, 0)], root, fin["angle"])[0], fin["colours"])
    canvas.shape(edge, fill)
    _rays(canvas, edge, edge, [root], fin["colours"], fin.get("rays", 3))
    canvas.lines([edge], darker(fin["colours"][0], 0.45), OUTLINE * 0.75)


def _membrane(canvas, body, species, fin, edge, base, fill):
    outline = edge + base[::-2]
    canvas.shape(outline, fill, opacity=fin.get("opacity", 0.95))
    carried = [marking for marking in species.get("markings", []) if marking.get("onFins")]
    if carried:
        with canvas.inside(outline):
            markings.paint(canvas, body, carried)
    _rays(canvas, outline, edge, base, fin["colours"], fin.get("rays", 6))
    canvas.shape(outline, "none", darker(fin["colours"][0], 0.5), OUTLINE * 0.85)


def _rays(canvas, outline, edge, base, colours, count):
    if not count:
        return
    rim = sample(edge)
    rays = []
    for share in steps(0, 1, count + 2)[1:-1]:
        start = base[round(share * (len(base) - 1))]
        end = rim[round((0.16 + share * 0.68) * (len(rim) - 1))]
        rays.append([between(start, end, 0.2), between(start, end, 0.9)])
    with canvas.inside(outline):
        canvas.lines(rays, darker(colours[0], 0.3), 1.8, opacity=0.4)
