"""The pictures of the pond, drawn from the room outlines: the water of each room with its sand, rim and
shadow; the murk and weed over closed rooms; sky, hills, reeds and the surface; light, specks and plants."""

import math

import characters
import layout
import places

WATER = ["#9FE3D8", "#4FB8B2", "#22808F", "#124A63", "#0B2A42"]
ROCK = ["#E9D3A1", "#B08D62", "#6B5A52", "#3C4252"]
PLANTS = ["#C5E37A", "#74B85A", "#2F7D55"]
PX = 100  # art pixels to a world unit


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def water_at(y):
    """The colour of the water at a height: light under the surface, darkest at the bottom."""
    depth = min(max((layout.SURFACE - y) / 90.0, 0.0), 1.0) * (len(WATER) - 1)
    i = min(int(depth), len(WATER) - 2)
    return mix(WATER[i], WATER[i + 1], depth - i)


def rock_at(y):
    depth = min(max((layout.SURFACE - y) / 90.0, 0.0), 1.0)
    return mix(ROCK[2], ROCK[3], depth)


def svg(width, height, body, pivot="0.5 0.5", defs="", max_density=None):
    """A gradient stretched over the whole pond passes max_density, so that it is painted no finer than it needs."""
    finest = f' data-max-density="{max_density}"' if max_density else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
            f'data-pivot="{pivot}"{finest}>\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def path_of(points, to_px):
    return "M" + " L".join(f"{to_px(x, y)[0]:.1f},{to_px(x, y)[1]:.1f}" for x, y in points) + " Z"


def room_picture(room, outline):
    x0, y0, x1, y1 = layout.block_rect(room)
    margin = 1.2
    left, top = x0 - margin, y1 + margin
    width, height = (x1 - x0 + 2 * margin) * PX, (y1 - y0 + 2 * margin) * PX

    def to_px(x, y):
        return (x - left) * PX, (top - y) * PX

    d = path_of(outline, to_px)
    things, ledges = places.arranged()
    # The sand lies along the floor, and never over a way down into the room below.
    tops = []
    for i in range(int(width / 20) + 1):
        x = left + i * 20 / PX
        y = places.floor_y(outline, x)
        if y is None or y - y0 < 0.5:
            y = y0 - 3.0
        tops.append((i * 20, to_px(0, y + 0.55)[1] + 10 * math.sin(i * 0.35 + room)))
    sand_edge = " ".join(f"L{x:.0f},{y:.0f}" for x, y in tops)
    pebbles = ""
    for i in range(18):
        x = left + ((i * 0.137 + room * 0.31) % 1) * (x1 - x0 + 2 * margin)
        y = places.floor_y(outline, x)
        if y is None or y - y0 < 0.5:
            continue
        px, py = to_px(x, y)
        pebbles += (f'<ellipse cx="{px:.0f}" cy="{py + 30 + (i * 37 % 40):.0f}" rx="{14 + i % 4 * 6}" '
                    f'ry="{9 + i % 3 * 4}" fill="{ROCK[1]}" opacity="0.55"/>')
    feet = [x for _, (r, kind, x, y) in things.items() if r == room]
    boulders = ""
    for i, fx in enumerate((0.07, 0.93, 0.22, 0.78, 0.5)):
        bx = x0 + fx * (x1 - x0)
        by = places.floor_y(outline, bx)
        if by is None or by - y0 < 0.5 or any(abs(bx - x) < 2.2 for x in feet):
            continue  # the stones keep clear of the things that stand on the sand
        px, py = to_px(bx, by)
        r = 70 + 30 * ((room + i) % 3)
        boulders += (f'<path d="M{px - r:.0f},{py + 20:.0f} C{px - r:.0f},{py - r:.0f} {px - r * 0.2:.0f},'
                     f'{py - r * 1.3:.0f} {px + r * 0.3:.0f},{py - r * 0.9:.0f} C{px + r:.0f},{py - r * 0.7:.0f} '
                     f'{px + r:.0f},{py:.0f} {px + r:.0f},{py + 20:.0f} Z" fill="url(#boulder)" '
                     f'stroke="{ROCK[3]}" stroke-width="6"/>')
    shelves = "".join(shelf(to_px, side, wall, top, far, rock_at(top), room) for r, side, wall, top, far in ledges
                      if r == room)
    name, (tint, strength), rock_tint, sand_colour, kinds = characters.LOOKS[room]
    ceiling = lambda x: ceiling_y(outline, x)  # noqa: E731
    look = characters.Room(room, outline, to_px, lambda x: places.floor_y(outline, x), ceiling,
                           [x for x in feet if places.floor_y(outline, x) is not None], (x0, y0, x1, y1))
    back = characters.props(look, [k for k in kinds if k not in FRONT])
    front = characters.props(look, [k for k in kinds if k in FRONT and k not in RIM])
    rim = characters.props(look, [k for k in kinds if k in RIM])
    wall = mix(rock_at(y1), rock_tint, 0.35)
    edge = mix(ROCK[1], rock_tint, 0.6)
    defs = (f'<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{mix(water_at(top), tint, strength)}"/>'
            f'<stop offset="1" stop-color="{mix(water_at(top - height / PX), tint, strength * 0.7)}"/>'
            f'</linearGradient>'
            f'<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sand_colour}"/>'
            f'<stop offset="1" stop-color="{mix(sand_colour, ROCK[1], 0.7)}"/></linearGradient>'
            f'<linearGradient id="boulder" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{edge}"/>'
            f'<stop offset="1" stop-color="{mix(rock_at(y0), rock_tint, 0.3)}"/></linearGradient>'
            f'<clipPath id="inside"><path d="{d}"/></clipPath>'
            f'<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="40"/></filter>')
    body = (f'<!-- {name} -->'
            f'<path d="{d}" fill="none" stroke="{wall}" stroke-width="150" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="70" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#water)"/>'
            f'<g clip-path="url(#inside)">'
            f'<path d="{d}" fill="none" stroke="{WATER[4]}" stroke-opacity="0.45" stroke-width="180" filter="url(#soft)"/>'
            f'{back}'
            f'<path d="M0,{height:.0f} {sand_edge[1:]} L{width:.0f},{height:.0f} Z" fill="url(#sand)"/>'
            f'{pebbles}{boulders}{front}</g>'
            f'<path d="{d}" fill="none" stroke="{lighter(sand_colour)}" stroke-opacity="0.5" stroke-width="14" '
            f'stroke-linejoin="round"/>{rim}'
            f'{shelves}')
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    pivot = f"{(cx - left) * PX / width:.4f} {1 - (top - cy) * PX / height:.4f}"
    return svg(width, height, body, pivot, defs)


# The props that stand in front of the sand, and those that grow on the rim of the room.
FRONT = {"shells", "ripples", "leaves", "stones", "pebbles", "fungus", "vents", "crystals", "moss", "glow"}
RIM = {"moss", "glow"}


def lighter(colour, t=0.35):
    return mix(colour, "#FFFFFF", t)


def ceiling_y(outline, x):
    """The highest point of the outline over x: the rock of the ceiling, or the surface."""
    ys = []
    for i, (ax, ay) in enumerate(outline):
        bx, by = outline[(i + 1) % len(outline)]
        if (ax - x) * (bx - x) <= 0 and ax != bx:
            ys.append(ay + (x - ax) * (by - ay) / (bx - ax))
    return max(ys) if ys else None


def shelf(to_px, side, wall, top, far, dark, seed):
    """A shelf of rock that stands out of a wall, its flat top at the height where a thing stands on it."""
    inward = 1 if side == "left" else -1
    root = wall - inward * 0.9
    tip = far
    ax, ay = to_px(root, top + 0.15)
    bx, by = to_px(tip - inward * 0.35, top + 0.05)
    cx, cy = to_px(tip + inward * 0.1, top - 0.35)
    ex, ey = to_px(root, top - 1.9)
    mx, my = to_px((root + tip) / 2, top - 1.1)
    moss = "".join(
        f'<path d="M{to_px(root + (tip - root) * t, top - 0.4 - 0.5 * t)[0]:.0f},'
        f'{to_px(0, top - 0.45 - 0.5 * t)[1]:.0f} q{6 * inward},{40 + 20 * ((seed + k) % 3)} {-4 * inward},'
        f'{80 + 30 * ((seed + k) % 2)}" fill="none" stroke="{PLANTS[2]}" stroke-width="7" stroke-linecap="round" '
        f'opacity="0.8"/>' for k, t in enumerate((0.45, 0.7)))
    return (f'<path d="M{ax:.0f},{ay:.0f} L{bx:.0f},{by:.0f} Q{cx + 12 * inward:.0f},{by + 4:.0f} {cx:.0f},{cy:.0f} '
            f'Q{mx + 30 * inward:.0f},{my + 20:.0f} {ex:.0f},{ey:.0f} Z" fill="url(#boulder)" stroke="{dark}" '
            f'stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="M{ax:.0f},{ay + 4:.0f} L{bx:.0f},{by + 4:.0f}" stroke="{ROCK[0]}" stroke-width="9" '
            f'stroke-linecap="round" opacity="0.7"/>{moss}')


def veil_picture(room, outline):
    x0, y0, x1, y1 = layout.block_rect(room)
    left, top = x0, y1
    width, height = (x1 - x0) * PX, (y1 - y0) * PX

    def to_px(x, y):
        return (x - left) * PX, (top - y) * PX

    d = path_of(outline, to_px)
    defs = (f'<radialGradient id="murk" cx="0.5" cy="0.55" r="0.7"><stop offset="0" stop-color="{WATER[4]}" '
            f'stop-opacity="0.45"/><stop offset="1" stop-color="{WATER[4]}" stop-opacity="0.8"/></radialGradient>')
    return svg(width, height, f'<path d="{d}" fill="url(#murk)"/>', "0.5 0.5", defs)


def frond(colour, dark, light, width=140, height=460, lean=0.0, seed=0):
    """A tall ribbon of weed, standing on its base."""
    pts_left, pts_right = [], []
    for i in range(11):
        t = i / 10
        x = width / 2 + math.sin(t * 3.2 + seed) * 18 + lean * t * t * 40
        half = (width * 0.32) * (1 - t) ** 0.7 + 4
        y = height - t * (height - 8)
        pts_left.append((x - half, y))
        pts_right.append((x + half, y))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts_left + pts_right[::-1]) + " Z"
    mid = "M" + " L".join(f"{(a[0] + b[0]) / 2:.1f},{a[1]:.1f}" for a, b in zip(pts_left, pts_right))
    defs = (f'<linearGradient id="g" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{dark}"/>'
            f'<stop offset="0.6" stop-color="{colour}"/><stop offset="1" stop-color="{light}"/></linearGradient>')
    body = (f'<path d="{d}" fill="url(#g)" stroke="{dark}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="{mid}" fill="none" stroke="{light}" stroke-opacity="0.6" stroke-width="5"/>')
    return svg(width, height, body, "0.5 0", defs)


def fern(seed):
    width, height = 260, 320
    leaves = ""
    for i in range(7):
        t = (i + 1) / 8
        y = height - t * height * 0.9
        for side in (-1, 1):
            length = 90 * (1 - t * 0.6)
            x2 = width / 2 + side * length
            leaves += (f'<path d="M{width / 2:.0f},{y:.0f} Q{width / 2 + side * length * 0.5:.0f},{y - 40:.0f} '
                       f'{x2:.0f},{y - 24:.0f} Q{width / 2 + side * length * 0.5:.0f},{y + 6:.0f} {width / 2:.0f},'
                       f'{y + 10:.0f} Z" fill="url(#g)" stroke="{PLANTS[2]}" stroke-width="4"/>')
    defs = (f'<linearGradient id="g" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{PLANTS[2]}"/>'
            f'<stop offset="1" stop-color="{PLANTS[0 if seed else 1]}"/></linearGradient>')
    stem = f'<path d="M{width / 2:.0f},{height} L{width / 2:.0f},{height * 0.08:.0f}" stroke="{PLANTS[2]}" stroke-width="8"/>'
    return svg(width, height, stem + leaves, "0.5 0", defs)


def reeds():
    width, height = 420, 520
    body = ""
    for i in range(9):
        x = 30 + i * 45 + (i * 17 % 13)
        h = 300 + (i * 71 % 200)
        bend = 20 * math.sin(i * 2.3)
        body += (f'<path d="M{x - 7},{height} Q{x + bend - 4},{height - h / 2} {x + bend * 2},{height - h} '
                 f'Q{x + bend + 8},{height - h / 2} {x + 7},{height} Z" fill="url(#reed)" stroke="{PLANTS[2]}" stroke-width="4"/>')
        if i % 3 == 1:
            body += (f'<rect x="{x + bend * 1.6 - 9:.0f}" y="{height - h * 0.86:.0f}" width="18" height="70" rx="9" '
                     f'fill="#8A5A3A" stroke="#5A3A25" stroke-width="4"/>')
    defs = (f'<linearGradient id="reed" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{PLANTS[2]}"/>'
            f'<stop offset="1" stop-color="{PLANTS[0]}"/></linearGradient>')
    return svg(width, height, body, "0.5 0.2", defs)


def lily_pad():
    body = (f'<path d="M100,40 C160,40 190,60 190,80 C190,105 150,118 100,118 C50,118 10,105 10,80 '
            f'C10,60 40,40 92,40 L100,78 Z" fill="url(#pad)" stroke="{PLANTS[2]}" stroke-width="5"/>'
            f'<circle cx="140" cy="52" r="16" fill="#FFD6E8" stroke="#D98CB0" stroke-width="4"/>'
            f'<circle cx="140" cy="52" r="6" fill="#FFE38A"/>')
    defs = (f'<linearGradient id="pad" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PLANTS[0]}"/>'
            f'<stop offset="1" stop-color="{PLANTS[1]}"/></linearGradient>')
    return svg(200, 130, body, "0.5 0.45", defs)


def rock_tile():
    """Stones packed in the rock between rooms, in the rock's own colours, seamless when tiled."""
    import random
    size = 1000
    chance = random.Random(7)
    stones = ""
    for i in range(60):
        x, y = chance.uniform(0, size), chance.uniform(0, size)
        r = chance.uniform(50, 130)
        corners = []
        for k in range(8):
            angle = k * math.pi / 4 + chance.uniform(-0.25, 0.25)
            reach = r * chance.uniform(0.75, 1.1)
            corners.append((math.cos(angle) * reach, math.sin(angle) * reach * 0.8))
        for _ in range(2):
            corners = [((a[0] * 3 + b[0]) / 4, (a[1] * 3 + b[1]) / 4) for a, b in zip(corners, corners[1:] + corners[:1])] + \
                      [((a[0] + b[0] * 3) / 4, (a[1] + b[1] * 3) / 4) for a, b in zip(corners, corners[1:] + corners[:1])]
            corners = corners[0::2] if False else corners
        shade = mix(ROCK[2], ROCK[3], chance.uniform(0.05, 0.55))
        edge = mix(shade, ROCK[3], 0.5)
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                cx, cy = x + dx, y + dy
                if -r < cx < size + r and -r < cy < size + r:
                    d = "M" + " L".join(f"{cx + px:.0f},{cy + py:.0f}" for px, py in sorted(
                        corners, key=lambda p: math.atan2(p[1], p[0]))) + " Z"
                    stones += f'<path d="{d}" fill="{shade}" stroke="{edge}" stroke-width="8" stroke-linejoin="round"/>'
    return svg(size, size, f'<rect width="{size}" height="{size}" fill="{mix(ROCK[2], ROCK[3], 0.35)}"/>{stones}', "0 1")


def depth():
    """The dark that gathers over the rock the deeper it lies."""
    defs = (f'<linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{WATER[4]}" '
            f'stop-opacity="0"/><stop offset="1" stop-color="{WATER[4]}" stop-opacity="0.65"/></linearGradient>')
    return svg(64, 256, '<rect width="64" height="256" fill="url(#d)"/>', "0.5 1", defs, max_density=1)


def sky():
    defs = ('<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD3F0"/>'
            '<stop offset="0.75" stop-color="#D8F1F2"/><stop offset="1" stop-color="#F6F0D2"/></linearGradient>')
    return svg(64, 256, '<rect width="64" height="256" fill="url(#s)"/>', "0.5 0", defs, max_density=1)


def rock_back():
    defs = (f'<linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{ROCK[2]}"/>'
            f'<stop offset="1" stop-color="{ROCK[3]}"/></linearGradient>')
    return svg(64, 256, '<rect width="64" height="256" fill="url(#r)"/>', "0.5 1", defs, max_density=1)


def hills():
    width, height = 2400, 420
    far = "M0,420 " + " ".join(f"L{x},{200 + 60 * math.sin(x / 300) + 30 * math.sin(x / 97):.0f}"
                               for x in range(0, width + 1, 40)) + f" L{width},420 Z"
    near = "M0,420 " + " ".join(f"L{x},{300 + 40 * math.sin(x / 210 + 2) + 15 * math.sin(x / 61):.0f}"
                                for x in range(0, width + 1, 40)) + f" L{width},420 Z"
    trees = "".join(f'<ellipse cx="{x}" cy="{250 + 50 * math.sin(x / 300):.0f}" rx="46" ry="60" fill="#8CC49A" '
                    f'opacity="0.8"/>' for x in range(80, width, 330))
    body = (f'<path d="{far}" fill="#A9D8B8"/>{trees}<path d="{near}" fill="{PLANTS[1]}" opacity="0.85"/>'
            f'<path d="{near}" fill="none" stroke="{PLANTS[2]}" stroke-width="6" opacity="0.6"/>')
    return svg(width, height, body, "0 0")


def bank():
    """The grassy bank on the left, where no room lies under the surface: it slopes down into the water."""
    width, height = 2200, 420
    top = "M0,40 C500,30 900,60 1300,130 C1650,200 1900,300 2200,400 L2200,420 L0,420 Z"
    grass = "M0,40 C500,30 900,60 1300,130 C1650,200 1900,300 2200,400 L2200,430 C1900,345 1650,250 1300,185 C900,115 500,90 0,100 Z"
    flowers = "".join(f'<circle cx="{x}" cy="{48 + (x / 2200) ** 2 * 300:.0f}" r="12" fill="#FFE38A" stroke="#D9A531" '
                      f'stroke-width="4"/>' for x in (180, 520, 760, 1100))
    defs = (f'<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{ROCK[1]}"/>'
            f'<stop offset="1" stop-color="{ROCK[2]}"/></linearGradient>')
    body = (f'<path d="{top}" fill="url(#b)" stroke="{ROCK[3]}" stroke-width="8"/>'
            f'<path d="{grass}" fill="{PLANTS[1]}" stroke="{PLANTS[2]}" stroke-width="8"/>{flowers}')
    return svg(width, height, body, "0 0", defs)


def surface():
    width, height = 2000, 80
    wave = "M0,40 " + " ".join(f"Q{x + 50},{28 if (x // 100) % 2 else 52} {x + 100},40" for x in range(0, width, 100))
    body = (f'<rect y="40" width="{width}" height="40" fill="#FFFFFF" opacity="0.12"/>'
            f'<path d="{wave}" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')
    return svg(width, height, body, "0 0.5")


def shaft():
    defs = ('<linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFDE8" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#FFFDE8" stop-opacity="0"/></linearGradient>'
            '<filter id="f"><feGaussianBlur stdDeviation="18"/></filter>')
    return svg(500, 1600, '<path d="M170,0 L330,0 L480,1600 L20,1600 Z" fill="url(#l)" filter="url(#f)"/>', "0.5 1", defs)


def dot(colour, radius, rim=None):
    size = radius * 2 + 8
    c = size / 2
    body = f'<circle cx="{c}" cy="{c}" r="{radius}" fill="{colour}"/>'
    if rim:
        body = (f'<circle cx="{c}" cy="{c}" r="{radius}" fill="#FFFFFF" fill-opacity="0.25" stroke="{rim}" '
                f'stroke-width="4"/><circle cx="{c - radius * 0.35:.1f}" cy="{c - radius * 0.35:.1f}" '
                f'r="{radius * 0.25:.1f}" fill="#FFFFFF"/>')
    return svg(size, size, body)


def sparkle(colour):
    body = (f'<path d="M40,0 Q46,34 80,40 Q46,46 40,80 Q34,46 0,40 Q34,34 40,0 Z" fill="{colour}" '
            f'stroke="#FFFFFF" stroke-width="3"/>')
    return svg(80, 80, body)


def arrow():
    body = ('<path d="M60,0 L118,64 L84,64 L84,150 L36,150 L36,64 L2,64 Z" fill="#FFF6E0" stroke="#D9B77E" '
            'stroke-width="8" stroke-linejoin="round"/>')
    return svg(120, 150, body)


def write_all(outlines, content):
    art = content / "art/pond/Pond"
    art.mkdir(parents=True, exist_ok=True)
    for room, outline in outlines.items():
        (art / f"Room{room:02}.svg").write_text(room_picture(room, outline))
        (art / f"Veil{room:02}.svg").write_text(veil_picture(room, outline))
    weeds = {"Green": (PLANTS[1], PLANTS[2], PLANTS[0]), "Olive": ("#8FA44A", "#55652A", "#C9D67A"),
             "Teal": ("#3E9A7E", "#1F5E52", "#8FD8B8")}
    for name, (colour, dark, light) in weeds.items():
        (art / f"CoverWeed{name}.svg").write_text(frond(colour, dark, light, seed=len(name)))
    (art / "Eelgrass.svg").write_text(frond(PLANTS[1], PLANTS[2], PLANTS[0], 90, 380, 0.5, 1))
    (art / "Hornwort.svg").write_text(frond("#5FA86A", PLANTS[2], "#A8D88A", 110, 300, -0.4, 2))
    (art / "Fern.svg").write_text(fern(0))
    (art / "FernLight.svg").write_text(fern(1))
    (art / "Reeds.svg").write_text(reeds())
    (art / "LilyPad.svg").write_text(lily_pad())
    (art / "Sky.svg").write_text(sky())
    (art / "RockBack.svg").write_text(rock_back())
    (art / "RockTile.svg").write_text(rock_tile())
    (art / "Depth.svg").write_text(depth())
    (art / "Hills.svg").write_text(hills())
    (art / "Bank.svg").write_text(bank())
    (art / "Surface.svg").write_text(surface())
    (art / "Shaft.svg").write_text(shaft())
    (art / "Speck.svg").write_text(dot("#E8FFF8", 6))
    (art / "Bubble.svg").write_text(dot("#FFFFFF", 16, rim="#BFF3EC"))
    (art / "Sparkle.svg").write_text(sparkle("#FFE38A"))
    (art / "GreenSparkle.svg").write_text(sparkle("#C5E37A"))
    (art / "DragArrow.svg").write_text(arrow())
    write_rig(content)
    write_templates(content)


def write_rig(content):
    rigs = content / "rigs/pond"
    rigs.mkdir(parents=True, exist_ok=True)
    lines = ['<!-- Made by tools/make-pond. -->', "<Rig>", '  <Bone name="root"/>', '  <Bone name="base" parent="root"/>',
             '  <Bone name="middle" parent="base"/>', '  <Bone name="tip" parent="middle"/>',
             '  <Part name="frond" bones="base middle tip"/>']
    for skin in places.WEED_SKINS:
        lines += [f'  <Skin name="{skin}">', '    <Pivot bone="base" at="0 0"/>', '    <Pivot bone="middle" at="0 1.5"/>',
                  '    <Pivot bone="tip" at="0 3"/>',
                  f'    <Picture part="frond" sprite="Pond/CoverWeed{skin}" at="0 2.3"/>', "  </Skin>"]
    for index, (suffix, period, sway) in enumerate((("", 3.4, 6), ("2", 4.1, 8), ("3", 2.9, 5))):
        keys = lambda amp, phase: "; ".join(
            f"{t * period / 8:.3f}: {amp * math.sin(t * math.pi / 4 + phase):.2f}" for t in range(9))
        lines += [f'  <Animation name="Main_Anim{suffix}" length="{period}">',
                  f'    <Rotate bone="base" wrap="Loop" keys="{keys(sway * 0.4, index)}"/>',
                  f'    <Rotate bone="middle" wrap="Loop" keys="{keys(sway, index + 0.8)}"/>',
                  f'    <Rotate bone="tip" wrap="Loop" keys="{keys(sway * 1.4, index + 1.6)}"/>', "  </Animation>",
                  f'  <Animation name="Main_Clearing{suffix}" length="1.2">',
                  '    <Rotate bone="middle" keys="0: 0; 0.4: 14; 1.2: -6"/>',
                  '    <Scale bone="root" keys="0: 1 1; 0.5: 1.05 0.8; 1.2: 0.6 0.02"/>',
                  '    <Fade part="frond" keys="0: 1; 0.7: 0.9; 1.2: 0"/>', "  </Animation>"]
    lines.append("</Rig>")
    (rigs / "CoverWeed.xml").write_text("\n".join(lines) + "\n")


BURSTS = {
    "PondBubbles": ("Pond/Bubble", 10, "0.4 0.8", "#FFFFFF"),
    "PondSparkles": ("Pond/Sparkle", 8, "0.3 0.6", "#FFFFFF"),
    "PondGrowSparkles": ("Pond/GreenSparkle", 14, "0.35 0.7", "#FFFFFF"),
    "PondGrowBubbles": ("Pond/Bubble", 18, "0.5 1", "#FFFFFF"),
    "PondDecorSparkles": ("Pond/Sparkle", 10, "0.3 0.55", "#FFF6E0"),
    "PondDecorBubbles": ("Pond/Bubble", 8, "0.3 0.6", "#E8FFF8"),
    "PondHurrySparkles": ("Pond/Sparkle", 16, "0.4 0.8", "#FFE38A"),
    "PondGiftPopBubbles": ("Pond/Bubble", 14, "0.4 0.9", "#FFFFFF"),
}


def write_templates(content):
    folder = content / "templates/pond"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (sprite, count, size, colour) in BURSTS.items():
        (folder / f"{name}.xml").write_text(
            f'<!-- Made by tools/make-pond. -->\n<Node name="{name}">\n'
            f'  <ParticleSystem sprite="{sprite}" layer="Effects" burst="{count}" loop="false" destroyWhenDone="true"\n'
            f'                  lifetime="0.6 1.2" speed="1 2.5" direction="90" angle="70" startSize="{size.split()[1]}"\n'
            f'                  sizeFactor="0.5 1"\n'
            f'                  acceleration="0 1" drag="1" color="{colour}" fadeOut="0.4"/>\n</Node>\n')
    (folder / "DragArrow.xml").write_text(
        '<!-- Made by tools/make-pond. -->\n<Node name="DragArrow">\n  <DragEntityController arrow="#Arrow" '
        'stageScales="1 1 1.2 1.4"/>\n  <Node name="Arrow" active="false"><SpriteRenderer sprite="Pond/DragArrow" '
        'layer="Effects"/></Node>\n</Node>\n')


def scenery_nodes(outlines, indent):
    pad = " " * indent
    bx0, by0, bx1, by1 = layout.map_box()
    left, right = bx0 - 40, bx1 + 40
    bottom = by0 - 30
    width = right - left
    # What a theme may change carries an object id (ThemableSprite, ThemableLight, ThemableObject); the
    # registry on the scenery finds them all. Swapped pictures blend on the swappable material.
    swap = 'material="SwappableSprite"'
    out = [f'{pad}<Node name="Scenery"><ThemeObjectController/>']
    add = out.append
    add(f'{pad}  <Node name="Sun"><Light2D color="#FFFFFF" intensity="1"/><ThemableLight ObjectID="Sun"/></Node>')
    add(f'{pad}  <Node name="Sky" pos="{(left + right) / 2:.1f} {layout.SURFACE:.2f}"><SpriteRenderer sprite="Pond/Sky" '
        f'size="{width:.0f} 30" layer="Backdrop" order="-10" {swap}/><ThemableSprite ObjectID="Sky"/></Node>')
    add(f'{pad}  <Node name="Rock" pos="{(left + right) / 2:.1f} {layout.SURFACE:.2f}"><SpriteRenderer sprite="Pond/RockBack" '
        f'size="{width:.0f} {layout.SURFACE - bottom:.0f}" layer="Backdrop" order="-9"/></Node>')
    add(f'{pad}  <Node name="Stones">')
    tile = 16.0
    y = layout.SURFACE
    while y > bottom:
        x = left
        while x < right:
            add(f'{pad}    <Node pos="{x:.1f} {y:.1f}"><SpriteRenderer sprite="Pond/RockTile" size="{tile:.0f} {tile:.0f}" '
                f'layer="Backdrop" order="-7"/></Node>')
            x += tile
        y -= tile
    add(f'{pad}  </Node>')
    add(f'{pad}  <Node name="Depth" pos="{(left + right) / 2:.1f} {layout.SURFACE:.2f}"><SpriteRenderer sprite="Pond/Depth" '
        f'size="{width:.0f} {layout.SURFACE - bottom:.0f}" layer="Backdrop" order="-6"/></Node>')
    add(f'{pad}  <Node name="Far"><ParallaxView/>')
    add(f'{pad}    <Node name="Hills"><ParallaxLayer move="0.35 0.25"/>')
    for i in range(int(width // 24) + 1):
        add(f'{pad}      <Node pos="{left + i * 24:.1f} {layout.SURFACE + 4.2:.2f}"><SpriteRenderer sprite="Pond/Hills" '
            f'layer="Backdrop" order="-8" {swap}/><ThemableSprite ObjectID="Hills{i}"/></Node>')
    add(f'{pad}    </Node>')
    add(f'{pad}  </Node>')
    add(f'{pad}  <Node name="Bank" pos="{left:.1f} {layout.SURFACE - 0.3:.1f}"><SpriteRenderer sprite="Pond/Bank" '
        f'layer="Background" order="-2" size="{layout.block_rect(0)[0] - left + 0.5:.1f} 4.5" {swap}/>'
        f'<ThemableSprite ObjectID="Bank"/></Node>')
    # Its twin on the right, past the last room under the surface: mirrored about its far end.
    shore = max(layout.block_rect(room)[2] for room in layout.BLOCKS if layout.BLOCKS[room][1] == 0) - 0.5
    add(f'{pad}  <Node name="FarBank" pos="{right:.1f} {layout.SURFACE - 0.3:.1f}"><SpriteRenderer sprite="Pond/Bank" '
        f'layer="Background" order="-2" flipX="true" size="{right - shore:.1f} 4.5" {swap}/>'
        f'<ThemableSprite ObjectID="FarBank"/></Node>')
    for room, outline in outlines.items():
        x0, y0, x1, y1 = layout.block_rect(room)
        add(f'{pad}  <Node name="Water{room:02}" pos="{(x0 + x1) / 2:.2f} {(y0 + y1) / 2:.2f}">'
            f'<SpriteRenderer sprite="Pond/Room{room:02}" layer="Background"/></Node>')
    # Plants on the floor of every room, swaying; reeds and pads at the surface.
    add(f'{pad}  <Node name="Plants">')
    kinds = ["Pond/Eelgrass", "Pond/Hornwort", "Pond/Fern", "Pond/FernLight"]
    for room, outline in outlines.items():
        x0, y0, x1, y1 = layout.block_rect(room)
        for i in range(6):
            # Near the walls, so that the middle of the floor stays free for eggs and pots.
            fx = (0.05 + 0.2 * ((i * 0.377 + room * 0.131) % 1)) if i % 2 else (0.95 - 0.2 * ((i * 0.291 + room * 0.17) % 1))
            x = x0 + fx * (x1 - x0)
            y = places.floor_y(outline, x)
            if y is None:
                continue
            kind = kinds[(room + i) % len(kinds)]
            scale = 0.45 + 0.15 * ((i + room) % 3)
            add(f'{pad}    <Node pos="{x:.2f} {y - 0.3:.2f}" scale="{scale:.2f}"><SpriteRenderer sprite="{kind}" '
                f'layer="Midground" order="{i}" material="Sway" sway="{0.1 + 0.05 * (i % 3):.2f}" '
                f'swayPeriod="{3 + i % 4}"/></Node>')
    add(f'{pad}  </Node>')
    add(f'{pad}  <Node name="Surface">')
    for i in range(int(width // 20) + 1):
        add(f'{pad}    <Node pos="{left + i * 20:.1f} {layout.SURFACE:.2f}"><SpriteRenderer sprite="Pond/Surface" '
            f'layer="Foreground" order="5"/></Node>')
    walls = [layout.block_rect(r)[2] for r in (0, 3, 4)] + [layout.block_rect(0)[0], layout.block_rect(1)[2]]
    for i, x in enumerate(walls):
        add(f'{pad}    <Node pos="{x:.2f} {layout.SURFACE - 0.3:.2f}" scale="{1.0 + 0.2 * (i % 2):.2f}">'
            f'<SpriteRenderer sprite="Pond/Reeds" layer="Foreground" order="6" material="Sway" sway="0.06" swayPeriod="5"/>'
            f'<ThemableSprite ObjectID="Reeds{i}"/></Node>')
    for i, x in enumerate((24.0, 47.5, 58.0, 71.0, 93.0, 99.0)):
        add(f'{pad}    <Node pos="{x:.2f} {layout.SURFACE:.2f}"><SpriteRenderer sprite="Pond/LilyPad" layer="Foreground" '
            f'order="7" {swap}/><ThemableSprite ObjectID="LilyPad{i}"/></Node>')
    add(f'{pad}  </Node>')
    add(f'{pad}  <Node name="Light">')
    add(f'{pad}    <Node name="Shafts"><ThemableObject ObjectID="Shafts"/>')
    for i, x in enumerate(range(int(layout.block_rect(0)[0]) + 4, int(bx1) - 2, 9)):
        add(f'{pad}      <Node pos="{x:.1f} {layout.SURFACE:.2f}" rotation="{-8 + (i % 3) * 5}" scale="{1 + (i % 2) * 0.4:.1f}">'
            f'<SpriteRenderer sprite="Pond/Shaft" layer="Effects" order="-4" material="Sway" sway="0.04" '
            f'swayPeriod="{9 + i % 5}"/></Node>')
    add(f'{pad}    </Node>')
    for room in outlines:
        x0, y0, x1, y1 = layout.block_rect(room)
        add(f'{pad}    <Node pos="{(x0 + x1) / 2:.1f} {(y0 + y1) / 2:.1f}"><ParticleSystem sprite="Pond/Speck" '
            f'layer="Effects" order="-3" rate="0.8" prewarm="true" area="{x1 - x0 - 2:.0f} {y1 - y0 - 2:.0f}" '
            f'lifetime="8 14" speed="0.05 0.2" direction="90" angle="180" wobble="0.3" startSize="0.14" sizeFactor="0.6 1.2" '
            f'color="#FFFFFFAA" fadeIn="2" fadeOut="3"/></Node>')
    add(f'{pad}  </Node>')
    add(f'{pad}</Node>')
    return out
