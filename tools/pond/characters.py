"""What makes each room of the pond a place of its own: the tint of its water, the colour of its rock and sand,
and what grows or stands in it, drawn behind everything that can be tapped. Each room has one look, named by
what a player would call it."""

import math
import random

# Room -> (name, water tint and how strongly, rock tint, sand, props). The tints mix into the water and rock of
# the depth the room lies at; the props are drawn from the room's own outline.
LOOKS = {
    0: ("village shallows", ("#BFF0D8", 0.25), "#B08D62", "#EFDDAE", ["caustics", "lilystems"]),
    3: ("the crab's cove", ("#A8E6D0", 0.15), "#B59770", "#F2E2B6", ["caustics", "shells"]),
    4: ("reed bed", ("#C9E6A0", 0.30), "#9E8A5C", "#E2D29E", ["reeds", "caustics"]),
    1: ("sunny shallow", ("#E8F4C0", 0.30), "#C0A070", "#F6E6B8", ["caustics", "ripples", "shells"]),
    2: ("mossy bank", ("#8FCFA0", 0.30), "#6E7A52", "#D9CF9A", ["moss", "roots"]),
    5: ("tangle of roots", ("#9A8E5A", 0.28), "#7A5E44", "#D6BE8E", ["roots", "leaves"]),
    6: ("eelgrass meadow", ("#7FC8A0", 0.25), "#8A7A5A", "#E4D6A4", ["meadow", "caustics"]),
    7: ("stone garden", ("#8FC0C8", 0.20), "#8C8078", "#D8CDB4", ["stones", "pebbles"]),
    8: ("under the bank", ("#5E7E5A", 0.32), "#6B5A44", "#C9B48A", ["roots", "moss"]),
    9: ("the old wreck", ("#4F7E86", 0.25), "#6B5A52", "#C8B890", ["wreck", "pebbles"]),
    10: ("clay bank", ("#A0805A", 0.22), "#9A6A4A", "#D8B088", ["strata", "pebbles"]),
    14: ("the crossroads", ("#3E7E96", 0.20), "#5E6270", "#C4BCA6", ["arches", "pebbles"]),
    11: ("glow-worm cave", ("#1E3A52", 0.45), "#3C4252", "#9C9A8E", ["stalactites", "glow"]),
    12: ("cold deep", ("#5E9AC8", 0.40), "#52627A", "#B8C2C8", ["ice", "cold"]),
    13: ("the dark below", ("#0E2238", 0.45), "#2E3444", "#8A8E90", ["glow", "stalactites", "fungus"]),
    15: ("kelp forest", ("#3E8A6A", 0.30), "#55604E", "#BEB48E", ["kelp", "caustics"]),
    16: ("the spring", ("#9FE3E8", 0.30), "#8FA0A8", "#F0F0E6", ["vents", "pebbles"]),
    18: ("crystal grotto", ("#5A5AA8", 0.30), "#4E4A6A", "#B8B0C8", ["crystals", "glow"]),
    17: ("iron rocks", ("#7A5A4A", 0.30), "#8A5A44", "#C8A080", ["strata", "stones"]),
    19: ("the old well", ("#3E6A7A", 0.35), "#6A6A66", "#B4B0A0", ["well", "shaft", "fungus"]),
}


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def darker(colour, t=0.35):
    return mix(colour, "#1A1E28", t)


def lighter(colour, t=0.35):
    return mix(colour, "#FFFFFF", t)


class Room:
    """What the drawing of a room's things needs to know of it: where its floor and ceiling are, and which parts of
    its floor are kept free for what can be tapped."""

    def __init__(self, room, outline, to_px, floor_y, ceiling_y, feet, box):
        self.room, self.outline, self.to_px = room, outline, to_px
        self.floor_y, self.ceiling_y, self.feet = floor_y, ceiling_y, feet
        self.x0, self.y0, self.x1, self.y1 = box
        self.chance = random.Random(room * 101 + 7)

    def free(self, x, reach=1.6):
        return all(abs(x - foot) > reach for foot in self.feet)

    def along(self, count, margin=1.0):
        """Evenly spread places across the room, each nudged a little."""
        for i in range(count):
            t = (i + 0.5) / count
            yield self.x0 + margin + (self.x1 - self.x0 - 2 * margin) * t + self.chance.uniform(-0.6, 0.6)


def props(room, names):
    out = []
    for name in names:
        out.append(globals()["draw_" + name](room))
    return "".join(out)


def draw_caustics(room):
    """Light from the surface, broken by the ripples into soft bright threads."""
    out = []
    for x in room.along(6):
        top = room.ceiling_y(x)
        if top is None:
            continue
        px, py = room.to_px(x, top)
        length = 260 + room.chance.uniform(0, 160)
        bend = room.chance.uniform(-60, 60)
        out.append(f'<path d="M{px:.0f},{py:.0f} q{bend:.0f},{length / 2:.0f} {bend / 3:.0f},{length:.0f}" fill="none" '
                   f'stroke="#FFFDE8" stroke-width="{10 + room.chance.uniform(0, 14):.0f}" stroke-linecap="round" '
                   f'opacity="0.18"/>')
    return "".join(out)


def draw_ripples(room):
    out = []
    for x in room.along(9, 2.0):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5:
            continue
        px, py = room.to_px(x, y + 0.9)
        out.append(f'<ellipse cx="{px:.0f}" cy="{py:.0f}" rx="{60 + room.chance.uniform(0, 40):.0f}" ry="12" fill="none" '
                   f'stroke="#FFFFFF" stroke-width="6" opacity="0.28"/>')
    return "".join(out)


def stem(room, x, base, height, colour, width=10, lean=0.0):
    px, py = room.to_px(x, base)
    top = py - height * 100
    sway = lean * 100
    return (f'<path d="M{px:.0f},{py:.0f} Q{px + sway * 0.3:.0f},{(py + top) / 2:.0f} {px + sway:.0f},{top:.0f}" '
            f'fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')


def draw_lilystems(room):
    """The long stems of the lilies that float at the surface, from the mud to the light."""
    out = []
    for x in room.along(5, 2.5):
        y = room.floor_y(x)
        top = room.ceiling_y(x)
        if y is None or top is None or y - room.y0 < 0.5 or not room.free(x, 1.2):
            continue
        out.append(stem(room, x, y + 0.3, top - y - 0.4, "#5E9A5A", 7, room.chance.uniform(-0.6, 0.6)))
    return f'<g opacity="0.55">{"".join(out)}</g>'


def draw_reeds(room):
    """Reed stems standing out of the floor at the back, taller than the water is deep."""
    out = []
    for i, x in enumerate(room.along(16, 0.8)):
        y = room.floor_y(x)
        top = room.ceiling_y(x)
        if y is None or top is None or y - room.y0 < 0.5:
            continue
        colour = ["#6E9A4A", "#86A852", "#5E8A44"][i % 3]
        out.append(stem(room, x, y + 0.4, (top - y) * room.chance.uniform(0.55, 1.1), colour, 12, room.chance.uniform(-0.4, 0.4)))
    return f'<g opacity="0.5">{"".join(out)}</g>'


def draw_shells(room):
    out = []
    for x in room.along(7, 1.5):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5 or not room.free(x, 1.3):
            continue
        px, py = room.to_px(x, y + 0.3)
        r = 16 + room.chance.uniform(0, 10)
        out.append(f'<path d="M{px - r:.0f},{py:.0f} Q{px:.0f},{py - r * 2:.0f} {px + r:.0f},{py:.0f} Z" fill="#F6D8C8" '
                   f'stroke="#C89A8A" stroke-width="4"/><path d="M{px:.0f},{py:.0f} L{px:.0f},{py - r * 1.2:.0f} '
                   f'M{px - r * 0.5:.0f},{py:.0f} L{px - r * 0.2:.0f},{py - r:.0f} M{px + r * 0.5:.0f},{py:.0f} '
                   f'L{px + r * 0.2:.0f},{py - r:.0f}" stroke="#C89A8A" stroke-width="3"/>')
    return "".join(out)


def hanging(room, count, draw):
    out = []
    for x in room.along(count, 0.6):
        top = room.ceiling_y(x)
        if top is None or top > room.y1 - 0.2:
            continue  # open to the sky
        out.append(draw(x, top))
    return "".join(out)


def draw_roots(room):
    """Roots of the trees on the bank, hanging down through the rock of the ceiling."""

    def root(x, top):
        px, py = room.to_px(x, top + 0.3)
        length = 180 + room.chance.uniform(0, 260)
        parts = [f'M{px:.0f},{py:.0f}']
        cx, cy = px, py
        for _ in range(4):
            nx, ny = cx + room.chance.uniform(-35, 35), cy + length / 4
            parts.append(f'Q{cx + room.chance.uniform(-30, 30):.0f},{(cy + ny) / 2:.0f} {nx:.0f},{ny:.0f}')
            cx, cy = nx, ny
        return (f'<path d="{" ".join(parts)}" fill="none" stroke="#5A3E2A" stroke-width="{14 + room.chance.uniform(0, 10):.0f}" '
                f'stroke-linecap="round"/><path d="{" ".join(parts)}" fill="none" stroke="#8A6444" stroke-width="5" '
                f'stroke-linecap="round" opacity="0.8"/>')

    return hanging(room, 9, root)


def draw_leaves(room):
    out = []
    for x in room.along(8, 1.5):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5 or not room.free(x, 1.2):
            continue
        px, py = room.to_px(x, y + 0.35)
        angle = room.chance.uniform(-30, 30)
        out.append(f'<path d="M{px - 34:.0f},{py:.0f} Q{px:.0f},{py - 30:.0f} {px + 34:.0f},{py:.0f} Q{px:.0f},{py + 14:.0f} '
                   f'{px - 34:.0f},{py:.0f} Z" fill="#A8643A" stroke="#6E3E22" stroke-width="4" '
                   f'transform="rotate({angle:.0f} {px:.0f} {py:.0f})"/>')
    return "".join(out)


def draw_moss(room):
    """Soft cushions of moss on the rim of the room."""
    out = []
    for i in range(0, len(room.outline), 3):
        x, y = room.outline[i]
        if room.chance.random() < 0.55:
            continue
        px, py = room.to_px(x, y)
        r = 30 + room.chance.uniform(0, 30)
        out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="{r:.0f}" fill="#5E8A44" opacity="0.55"/>'
                   f'<circle cx="{px - r * 0.3:.0f}" cy="{py - r * 0.3:.0f}" r="{r * 0.5:.0f}" fill="#86B05A" opacity="0.5"/>')
    return "".join(out)


def draw_meadow(room):
    """A meadow of eelgrass at the back of the floor, low enough to leave the things on the sand in view."""
    out = []
    for i in range(int((room.x1 - room.x0) * 3)):
        x = room.x0 + 0.5 + i / 3 + room.chance.uniform(-0.15, 0.15)
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5:
            continue
        colour = ["#5E9A5A", "#74B85A", "#4E8A50"][i % 3]
        out.append(stem(room, x, y + 0.5, room.chance.uniform(1.0, 2.4), colour, 9, room.chance.uniform(-0.5, 0.5)))
    return f'<g opacity="0.6">{"".join(out)}</g>'


def boulder(room, x, y, r, colour):
    px, py = room.to_px(x, y)
    return (f'<path d="M{px - r:.0f},{py + 10:.0f} C{px - r:.0f},{py - r * 0.9:.0f} {px - r * 0.2:.0f},{py - r * 1.2:.0f} '
            f'{px + r * 0.3:.0f},{py - r * 0.85:.0f} C{px + r:.0f},{py - r * 0.6:.0f} {px + r:.0f},{py:.0f} '
            f'{px + r:.0f},{py + 10:.0f} Z" fill="{colour}" stroke="{darker(colour)}" stroke-width="6"/>'
            f'<path d="M{px - r * 0.5:.0f},{py - r * 0.7:.0f} Q{px:.0f},{py - r * 1.05:.0f} {px + r * 0.4:.0f},{py - r * 0.75:.0f}" '
            f'fill="none" stroke="{lighter(colour, 0.5)}" stroke-width="8" stroke-linecap="round" opacity="0.7"/>')


def draw_stones(room):
    """Rounded stones of every size, standing at the back of the floor and on the rim."""
    out = []
    for x in room.along(7, 1.0):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5 or not room.free(x, 1.8):
            continue
        out.append(boulder(room, x, y + 0.4, 50 + room.chance.uniform(0, 60), room.chance.choice(["#9A9088", "#8A8478", "#A89C8E"])))
    return "".join(out)


def draw_pebbles(room):
    out = []
    for x in room.along(22, 0.5):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5:
            continue
        px, py = room.to_px(x, y + 0.2)
        r = 8 + room.chance.uniform(0, 10)
        colour = room.chance.choice(["#C8BCA4", "#A89A86", "#D8CCB4", "#8E8476"])
        out.append(f'<ellipse cx="{px:.0f}" cy="{py + room.chance.uniform(0, 30):.0f}" rx="{r * 1.4:.0f}" ry="{r:.0f}" '
                   f'fill="{colour}" stroke="{darker(colour)}" stroke-width="3"/>')
    return "".join(out)


def draw_wreck(room):
    """The ribs and a broken mast of an old rowing boat, half in the sand at the back of the room."""
    middle = (room.x0 + room.x1) / 2
    y = room.floor_y(middle) or room.y0 + 2
    px, py = room.to_px(middle, y + 0.6)
    ribs = "".join(f'<path d="M{px + dx:.0f},{py:.0f} Q{px + dx * 1.15:.0f},{py - 170:.0f} {px + dx * 0.7:.0f},{py - 260:.0f}" '
                   f'fill="none" stroke="#6E5038" stroke-width="22" stroke-linecap="round"/>'
                   for dx in (-330, -200, -70, 70, 200, 330))
    keel = (f'<path d="M{px - 420:.0f},{py - 10:.0f} Q{px:.0f},{py + 40:.0f} {px + 420:.0f},{py - 10:.0f}" fill="none" '
            f'stroke="#5A3E2A" stroke-width="30" stroke-linecap="round"/>')
    mast = (f'<path d="M{px + 120:.0f},{py - 20:.0f} L{px + 300:.0f},{py - 560:.0f}" stroke="#6E5038" stroke-width="26" '
            f'stroke-linecap="round"/>')
    return f'<g opacity="0.45">{ribs}{keel}{mast}</g>'


def draw_strata(room):
    """Bands of clay in the rock all round the room."""
    out = []
    for i in range(6):
        y = room.y0 + 1.5 + i * (room.y1 - room.y0) / 6
        _, py = room.to_px(0, y)
        colour = ["#C08A5A", "#A06A44", "#D8A878"][i % 3]
        out.append(f'<path d="M0,{py:.0f} Q1200,{py + 30 * math.sin(i + room.room):.0f} 3200,{py - 20:.0f}" fill="none" '
                   f'stroke="{colour}" stroke-width="{40 + 10 * (i % 2)}" opacity="0.35"/>')
    return "".join(out)


def draw_arches(room):
    """Two worn pillars of rock, far back, that carry the ceiling over the crossroads."""
    out = []
    for t in (0.28, 0.72):
        x = room.x0 + t * (room.x1 - room.x0)
        y, top = room.floor_y(x), room.ceiling_y(x)
        if y is None or top is None:
            continue
        px, py = room.to_px(x, max(y, room.y0))
        _, ty = room.to_px(x, top)
        out.append(f'<path d="M{px - 90:.0f},{py:.0f} Q{px - 40:.0f},{(py + ty) / 2:.0f} {px - 110:.0f},{ty:.0f} '
                   f'L{px + 110:.0f},{ty:.0f} Q{px + 40:.0f},{(py + ty) / 2:.0f} {px + 90:.0f},{py:.0f} Z" fill="#4E5466" '
                   f'opacity="0.45"/>')
    return "".join(out)


def draw_stalactites(room):
    def drip(x, top):
        px, py = room.to_px(x, top + 0.2)
        length = 80 + room.chance.uniform(0, 180)
        w = 20 + length * 0.15
        return (f'<path d="M{px - w:.0f},{py:.0f} Q{px - w * 0.3:.0f},{py + length * 0.6:.0f} {px:.0f},{py + length:.0f} '
                f'Q{px + w * 0.3:.0f},{py + length * 0.6:.0f} {px + w:.0f},{py:.0f} Z" fill="#5A6070" stroke="#2E3444" '
                f'stroke-width="5"/>')

    return hanging(room, 14, drip)


def draw_glow(room):
    """Small lights in the dark: glow-worms on the ceiling and walls."""
    out = []
    for i in range(0, len(room.outline), 2):
        x, y = room.outline[i]
        floor = room.floor_y(x)
        if room.chance.random() < 0.6 or floor is not None and y < floor + 1.0:
            continue  # none on the floor, where they would stand behind what can be tapped
        px, py = room.to_px(x, y)
        px += room.chance.uniform(-20, 20)
        py += room.chance.uniform(10, 40)
        out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="16" fill="#C8F0FF" opacity="0.25"/>'
                   f'<circle cx="{px:.0f}" cy="{py:.0f}" r="6" fill="#E8FFFF" opacity="0.9"/>')
    return "".join(out)


def draw_fungus(room):
    """Pale glowing caps in clumps on the floor, between the things that stand there."""
    out = []
    for x in room.along(10, 1.0):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5 or not room.free(x, 1.3):
            continue
        px, py = room.to_px(x, y + 0.3)
        out.append(f'<ellipse cx="{px:.0f}" cy="{py - 40:.0f}" rx="90" ry="60" fill="#9AE8C8" opacity="0.12"/>')
        for k in range(room.chance.randint(2, 4)):
            cx = px + room.chance.uniform(-40, 40)
            h = 30 + room.chance.uniform(0, 50)
            r = 14 + room.chance.uniform(0, 14)
            out.append(f'<path d="M{cx - 4:.0f},{py:.0f} L{cx - 3:.0f},{py - h:.0f} L{cx + 3:.0f},{py - h:.0f} '
                       f'L{cx + 4:.0f},{py:.0f} Z" fill="#D8E0C8"/><path d="M{cx - r:.0f},{py - h + 2:.0f} '
                       f'Q{cx:.0f},{py - h - r * 1.2:.0f} {cx + r:.0f},{py - h + 2:.0f} Z" fill="#9AE8C8" stroke="#4E9A88" '
                       f'stroke-width="4"/><circle cx="{cx - r * 0.3:.0f}" cy="{py - h - r * 0.3:.0f}" r="{r * 0.2:.0f}" '
                       f'fill="#FFFFFF" opacity="0.8"/>')
    return "".join(out)


def draw_ice(room):
    """Pale sheets of cold light on the walls of the cold deep."""
    def sheet(x, top):
        px, py = room.to_px(x, top + 0.1)
        length = 120 + room.chance.uniform(0, 140)
        return (f'<path d="M{px - 30:.0f},{py:.0f} L{px:.0f},{py + length:.0f} L{px + 30:.0f},{py:.0f} Z" fill="#DFF4FF" '
                f'stroke="#9AC8E8" stroke-width="4" opacity="0.75"/>')

    return hanging(room, 10, sheet)


def draw_cold(room):
    return (f'<rect width="4000" height="4000" fill="#CFE8FF" opacity="0.06"/>' +
            "".join(f'<circle cx="{room.chance.uniform(0, 2400):.0f}" cy="{room.chance.uniform(0, 1900):.0f}" r="5" '
                    f'fill="#FFFFFF" opacity="0.6"/>' for _ in range(30)))


def draw_kelp(room):
    """Tall fronds at the back that reach most of the way to the ceiling."""
    out = []
    for i, x in enumerate(room.along(8, 1.0)):
        y, top = room.floor_y(x), room.ceiling_y(x)
        if y is None or top is None or y - room.y0 < 0.5:
            continue
        px, py = room.to_px(x, y + 0.4)
        h = (top - y) * room.chance.uniform(0.6, 0.9) * 100
        wave = " ".join(f"Q{px + (40 if k % 2 else -40):.0f},{py - h * (k + 0.5) / 6:.0f} {px:.0f},{py - h * (k + 1) / 6:.0f}"
                        for k in range(6))
        out.append(f'<path d="M{px:.0f},{py:.0f} {wave}" fill="none" stroke="{["#3E7A4A", "#4E8A50", "#5E9A5A"][i % 3]}" '
                   f'stroke-width="34" stroke-linecap="round"/>')
    return f'<g opacity="0.5">{"".join(out)}</g>'


def draw_vents(room):
    """Where the spring comes up through the sand: small cones with a stream of bubbles over each."""
    out = []
    for x in room.along(4, 2.0):
        y = room.floor_y(x)
        if y is None or y - room.y0 < 0.5 or not room.free(x, 1.4):
            continue
        px, py = room.to_px(x, y + 0.35)
        out.append(f'<path d="M{px - 40:.0f},{py:.0f} Q{px:.0f},{py - 50:.0f} {px + 40:.0f},{py:.0f} Z" fill="#D8D8CC" '
                   f'stroke="#9A9A8E" stroke-width="4"/>')
        out += [f'<circle cx="{px + room.chance.uniform(-14, 14):.0f}" cy="{py - 60 - k * 70:.0f}" r="{10 - k:.0f}" '
                f'fill="#FFFFFF" fill-opacity="0.3" stroke="#E8FFFF" stroke-width="3"/>' for k in range(6)]
    return "".join(out)


def draw_crystals(room):
    """Clusters of pale violet crystal growing out of the rock of the walls and the ceiling, each with a glow."""
    out = []
    for i in range(0, len(room.outline), 3):
        x, y = room.outline[i]
        floor = room.floor_y(x)
        if room.chance.random() < 0.45 or floor is not None and y < floor + 1.2:
            continue  # none on the floor, where they would stand behind what can be tapped
        px, py = room.to_px(x, y)
        middle = room.to_px((room.x0 + room.x1) / 2, (room.y0 + room.y1) / 2)
        # They point into the room, away from the rock they grow from.
        base = math.degrees(math.atan2(middle[1] - py, middle[0] - px)) + 90
        size = room.chance.uniform(0.8, 1.5)
        out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="{110 * size:.0f}" fill="#B8A8FF" opacity="0.12"/>')
        for k in range(4):
            angle = base - 40 + 27 * k + room.chance.uniform(-8, 8)
            h = (70 + room.chance.uniform(0, 70)) * size
            w = 16 * size
            out.append(f'<g transform="rotate({angle:.0f} {px:.0f} {py:.0f})">'
                       f'<path d="M{px - w:.0f},{py:.0f} L{px - w * 0.8:.0f},{py - h * 0.8:.0f} L{px:.0f},{py - h:.0f} '
                       f'L{px + w * 0.8:.0f},{py - h * 0.8:.0f} L{px + w:.0f},{py:.0f} Z" fill="#C8B8F0" stroke="#6A5AA8" '
                       f'stroke-width="4" stroke-linejoin="round"/>'
                       f'<path d="M{px - w * 0.3:.0f},{py - 4:.0f} L{px - w * 0.2:.0f},{py - h * 0.75:.0f}" stroke="#F4EEFF" '
                       f'stroke-width="{max(3, w * 0.3):.0f}" stroke-linecap="round" opacity="0.8"/></g>')
    return "".join(out)


def draw_well(room):
    """The stones of an old well that the pond has swallowed, ringed round the back of the deepest room."""
    out = []
    middle = (room.x0 + room.x1) / 2
    for row in range(4):
        for k in range(-5, 6):
            x = middle + k * 1.3 + (0.65 if row % 2 else 0)
            y = (room.floor_y(x) or room.y0 + 2) + 0.6 + row * 0.7
            px, py = room.to_px(x, y)
            out.append(f'<rect x="{px - 60:.0f}" y="{py - 32:.0f}" width="120" height="64" rx="18" fill="#7A7A74" '
                       f'stroke="#4E4E4A" stroke-width="5"/>')
    return f'<g opacity="0.35">{"".join(out)}</g>'


def draw_shaft(room):
    """A single beam of pale light from far above, through the neck of the well."""
    middle = (room.x0 + room.x1) / 2
    top = room.ceiling_y(middle) or room.y1
    px, py = room.to_px(middle, top)
    _, by = room.to_px(middle, room.y0)
    return (f'<path d="M{px - 90:.0f},{py:.0f} L{px + 90:.0f},{py:.0f} L{px + 300:.0f},{by:.0f} L{px - 300:.0f},{by:.0f} Z" '
            f'fill="#E8F4FF" opacity="0.12"/>')
