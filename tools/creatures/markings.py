"""Patterns of the skin. A species lists them by `kind`; its other keys are the function's arguments.

Places are the body's (u, v), and sizes are shares of its length.
"""

import math
import random

from drawing import CORNER, darker, lerp, placed, steps


def band(canvas, body, colour, v, u=(-0.1, 1.1), soft=0.0, opacity=None):
    """A lengthwise stripe that follows the body and narrows to its ends."""
    middle = (v[0] + v[1]) / 2
    along = steps(*u, 11)
    upper = [body.at(at, v[0]) for at in along[1:-1]]
    lower = [body.at(at, v[1]) for at in along[-2:0:-1]]
    points = [body.at(u[0], middle), *upper, body.at(u[1], middle), *lower]
    canvas.shape(points, colour, opacity=opacity, soft=soft * body.length)


def bars(canvas, body, colour, at, width, bow=0.03, reach=(-0.75, 0.75), opacity=None):
    """Upright stripes. `reach` is in body depths, so that a bar can run on over the fins."""
    for u in at:
        top, bottom = (y * body.depth + body.midline(u) for y in reach)
        half, lean = width * body.length / 2, bow * body.length
        x, middle = body.x(u), (top + bottom) / 2
        left = [(x - lean - half * 0.8, top, CORNER), (x - half, middle), (x - lean - half * 0.6, bottom)]
        right = [(x - lean + half * 0.6, bottom), (x + half, middle), (x - lean + half * 0.8, top, CORNER)]
        canvas.shape(left + [(x - lean, bottom + half * 0.5)] + right, colour, opacity=opacity)


def patch(canvas, body, colour, at, size, ragged=0.0, soft=0.0, opacity=None):
    chance = random.Random(str(at))
    x, y = body.at(*at)
    points = []
    for angle in steps(0, math.tau, 11)[:-1]:
        reach = body.length * (1 + chance.uniform(-ragged, ragged))
        points.append((x + math.cos(angle) * size[0] * reach, y + math.sin(angle) * size[1] * reach))
    canvas.shape(points, colour, opacity=opacity, soft=soft * body.length)


def wedge(canvas, body, colour, u, v, opacity=None):
    """A triangle along the body, pointed at u[0] and as broad as `v` at u[1], where its edge is a little rounded."""
    middle = (v[0] + v[1]) / 2
    upper = [body.at(lerp(*u, t), lerp(middle, v[0], t)) for t in steps(0, 1, 6)[1:]]
    lower = [body.at(lerp(*u, t), lerp(middle, v[1], t)) for t in steps(1, 0, 6)[:-1]]
    bulge = body.at(u[1] + (u[1] - u[0]) * 0.08, middle)
    points = [(*body.at(u[0], middle), CORNER), *upper[:-1], (*upper[-1], CORNER), bulge, (*lower[0], CORNER),
              *lower[1:]]
    canvas.shape(points, colour, opacity=opacity)


def spots(canvas, body, colour, count, size, u=(0.05, 0.75), v=(-0.85, 0.3), opacity=None):
    chance = random.Random(f"{colour}{count}")
    for i, along in enumerate(steps(*u, count)):
        # Stepping by the golden ratio scatters them without clumps.
        across = lerp(*v, (i * 0.618 + chance.uniform(0, 0.12)) % 1)
        radius = size * body.length * chance.uniform(0.65, 1.2)
        canvas.oval(body.at(along, across), radius * 1.15, radius, colour, opacity=opacity)


def scales(canvas, body, colour, size=0.075, u=(0.12, 0.66), opacity=0.4):
    pitch = size * body.length
    rows = math.ceil(body.depth * 0.4 / pitch)
    arc = [(0.08, -0.34), (-0.2, -0.23), (-0.31, 0), (-0.2, 0.23), (0.08, 0.34)]
    arcs = []
    for column, along in enumerate(steps(*u, round((u[1] - u[0]) / size / 0.8) + 1)):
        x, top = body.at(along, -0.8)
        for row in range(-rows, rows + 1):
            y = (row + column % 2 / 2) * pitch
            if top < y < body.at(along, 0.6)[1]:
                arcs.append(placed(arc, (x, y), 0, (pitch, pitch)))
    canvas.lines(arcs, colour, max(1.2, pitch * 0.11), opacity)


def waves(canvas, body, colour, count, width, opacity=None):
    """Wandering lengthwise lines."""
    curves = []
    for row, v in enumerate(steps(-0.88, 0.88, count)):
        points = [body.at(u, v) for u in steps(0.04, 0.97, 12)]
        sway = body.length * 0.013
        curves.append([(x, y + sway * math.sin(i * 2.2 + row * 1.1)) for i, (x, y) in enumerate(points)])
    canvas.lines(curves, colour, width * body.length, opacity)


def plates(canvas, body, colour, count, u, v=(-1, 1), bow=0.025, opacity=0.45):
    """The seams of armour, shell or ribs."""
    seams = [[body.at(at, v[0]), body.at(at - bow, sum(v) / 2), body.at(at, v[1])] for at in steps(*u, count)]
    canvas.lines(seams, darker(colour, 0.3), 2.2, opacity)


KINDS = {draw.__name__: draw for draw in (band, bars, patch, wedge, spots, scales, waves, plates)}


def paint(canvas, body, markings):
    for marking in markings:
        arguments = {key: value for key, value in marking.items() if key not in ("kind", "onFins")}
        KINDS[marking["kind"]](canvas, body, **arguments)
