"""Curves, colours and an SVG canvas that grows to fit what is drawn on it.

Points are (x, y) in SVG pixels, y down. A third member, CORNER, keeps a curve sharp at that point.
"""

import math
from contextlib import contextmanager

CORNER = True
INK = "#2A1F2E"
WHITE = "#FFFFFF"
OUTLINE = 3.6


def lerp(a, b, t):
    return a + (b - a) * t


def between(p, q, t):
    return lerp(p[0], q[0], t), lerp(p[1], q[1], t)


def steps(first, last, count):
    return [lerp(first, last, i / (count - 1)) for i in range(count)]


def number(value, digits=1):
    return f"{round(value, digits) + 0.0:g}"


def placed(points, origin, degrees=0, scale=(1, 1)):
    """Scales the points, turns them anticlockwise as seen, and moves them to `origin`."""
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    scaled = [(x * scale[0], y * scale[1], *rest) for x, y, *rest in points]
    return [(origin[0] + x * cos + y * sin, origin[1] - x * sin + y * cos, *rest) for x, y, *rest in scaled]


def mix(a, b, t):
    channels = (lerp(int(a[i : i + 2], 16), int(b[i : i + 2], 16), t) for i in (1, 3, 5))
    return "#" + "".join(f"{round(channel):02X}" for channel in channels)


def darker(colour, amount=0.55):
    """A deeper shade that keeps the colour's warmth, which mixing with black would lose."""
    squared = "#" + "".join(f"{int(colour[i : i + 2], 16) ** 2 // 255:02X}" for i in (1, 3, 5))
    return mix(mix(colour, squared, min(1, amount * 1.4)), INK, amount * 0.85)


def lighter(colour, amount=0.4):
    return mix(colour, "#FFFBEF", amount)


def _segments(points, closed):
    """The cubic pieces of a smooth curve through the points."""
    count = len(points)

    def tangent(i):
        if len(points[i]) > 2:
            return 0, 0
        before = points[i - 1] if closed or i > 0 else points[i]
        after = points[(i + 1) % count] if closed or i < count - 1 else points[i]
        span = math.dist(before[:2], after[:2]) or 1
        return (after[0] - before[0]) / span, (after[1] - before[1]) / span

    for i in range(count if closed else count - 1):
        j = (i + 1) % count
        p, q, leaving, arriving = points[i][:2], points[j][:2], tangent(i), tangent(j)
        reach = math.dist(p, q) * 0.35
        yield (
            p,
            (p[0] + leaving[0] * reach, p[1] + leaving[1] * reach),
            (q[0] - arriving[0] * reach, q[1] - arriving[1] * reach),
            q,
        )


def sample(points, closed=False, density=8):
    """Many points along the smooth curve through a few."""
    result = []
    for a, b, c, d in _segments(points, closed):
        for t in steps(0, 1, density + 1)[:-1]:
            ab, bc, cd = between(a, b, t), between(b, c, t), between(c, d, t)
            result.append(between(between(ab, bc, t), between(bc, cd, t), t))
    return result + [points[0 if closed else -1][:2]]


def tube(points, radii):
    """The outline of a round-ended limb that runs through the points."""
    left, right, ends = [], [], []
    for i, (point, radius) in enumerate(zip(points, radii)):
        before, after = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
        heading = -math.degrees(math.atan2(after[1] - before[1], after[0] - before[0]))
        around = [(0, -radius), (0, radius), (-radius, 0), (radius, 0)]
        one, other, behind, ahead = placed(around, point, heading)
        left.append(one)
        right.append(other)
        ends.append((behind, ahead))
    return left + [ends[-1][1]] + right[::-1] + [ends[0][0]]


def _path(points, closed):
    pair = lambda p: f"{number(p[0])} {number(p[1])}"
    curves = "".join("C" + " ".join(map(pair, piece[1:])) for piece in _segments(points, closed))
    return f"M{pair(points[0])}{curves}{'Z' if closed else ''}"


def _attributes(values):
    text = lambda value: number(value, 2) if isinstance(value, float) else value
    return "".join(f' {k.replace("_", "-")}="{text(v)}"' for k, v in values.items() if v is not None)


def document(box, content):
    """A whole SVG file that shows `box` (left, top, right, bottom)."""
    width, height = box[2] - box[0], box[3] - box[1]
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{box[0]} {box[1]} {width} {height}" stroke-linecap="round" stroke-linejoin="round">\n'
        f"{content}\n</svg>\n"
    )


class Canvas:
    """Collects shapes. `name` keeps its ids apart from those of canvases that it is later joined with."""

    def __init__(self, name):
        self.name = name
        self._elements = []
        self._extent = []
        self._clip_depth = 0

    def content(self):
        return "\n".join(self._elements)

    def box(self):
        xs, ys = zip(*self._extent)
        left, top = math.floor(min(xs)) - 2, math.floor(min(ys)) - 2
        return left, top, math.ceil(max(xs)) + 2, math.ceil(max(ys)) + 2

    def gradient(self, start, end, colours):
        """A fill that runs evenly through the colours from one point to the other."""
        stops = "".join(
            f'<stop offset="{number(at, 2)}" stop-color="{colour}"/>'
            for at, colour in zip(steps(0, 1, len(colours)), colours)
        )
        ends = dict(x1=number(start[0]), y1=number(start[1]), x2=number(end[0]), y2=number(end[1]))
        return self._define("linearGradient", stops, gradientUnits="userSpaceOnUse", **ends)

    def shape(self, points, fill, outline=None, width=OUTLINE, opacity=None, soft=0):
        stroke = dict(stroke=outline, stroke_width=width) if outline else {}
        reach = sample(points, closed=True)
        self._add("path", reach, width / 2, soft, d=_path(points, True), fill=fill, opacity=opacity, **stroke)

    def lines(self, curves, colour, width, opacity=None, soft=0):
        reach = [point for curve in curves for point in sample(curve)]
        path = "".join(_path(curve, False) for curve in curves)
        stroke = dict(fill="none", stroke=colour, stroke_width=width)
        self._add("path", reach, width / 2, soft, d=path, opacity=opacity, **stroke)

    def oval(self, centre, rx, ry, fill, outline=None, width=OUTLINE, opacity=None, soft=0):
        x, y = centre
        stroke = dict(stroke=outline, stroke_width=width) if outline else {}
        geometry = dict(cx=number(x), cy=number(y), rx=number(rx), ry=number(ry))
        reach = [(x - rx, y - ry), (x + rx, y + ry)]
        self._add("ellipse", reach, width / 2, soft, **geometry, fill=fill, opacity=opacity, **stroke)

    def limb(self, tubes, fill, outline):
        """Several tubes with one outline around them all, left open where the first joins the body."""
        self.lines([points[:-1] for points in tubes], outline, OUTLINE * 1.7)
        for points in tubes:
            self.shape(points, fill)

    def strands(self, curves, colour, width):
        """Thin outlined threads: whiskers, feelers, small legs."""
        self.lines(curves, darker(colour), width + OUTLINE)
        self.lines(curves, colour, width)

    @contextmanager
    def inside(self, points):
        """What is drawn meanwhile shows only within the shape."""
        clip = self._define("clipPath", f'<path d="{_path(points, True)}"/>')
        self._elements.append(f'<g clip-path="{clip}">')
        self._clip_depth += 1
        yield
        self._clip_depth -= 1
        self._elements.append("</g>")

    def _define(self, tag, content, **attributes):
        name = f"{self.name}{len(self._elements)}"
        self._elements.append(f'<{tag} id="{name}"{_attributes(attributes)}>{content}</{tag}>')
        return f"url(#{name})"

    def _add(self, tag, reach, margin, soft, **attributes):
        margin += soft * 3
        xs, ys = zip(*reach)
        left, top, right, bottom = min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin
        if not self._clip_depth:
            self._extent += [(left, top), (right, bottom)]
        if soft:
            region = dict(x=round(left), y=round(top), width=round(right - left), height=round(bottom - top))
            blur = f'<feGaussianBlur stdDeviation="{number(soft)}"/>'
            attributes["filter"] = self._define("filter", blur, filterUnits="userSpaceOnUse", **region)
        self._elements.append(f"<{tag}{_attributes(attributes)}/>")
