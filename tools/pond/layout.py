"""The map of the pond: where each room lies, which rooms open into which, and every outline derived from that.

Each room is drawn once, as an outline. Everything else that says where a room is comes from that outline:
the grid of cells, the colliders, the routing nodes and the rock between the rooms.
"""

import math

# Blocks are the boxes that rooms are drawn in. Rows run down from just under the surface.
BLOCK_W, BLOCK_H = 22.0, 18.0
TOP = -2.0
SURFACE = -1.5
COLUMNS_X = -4.0
OFFSET_X = 7.0  # the rows below 2 are shifted by half a block
GAP = 1.25  # the room grid's cells
WALL = 2.4  # rock between rooms that touch only where they open into each other
OPENING = 5.0
OVERLAP = 0.3  # rooms reach this far into each other where they open, so that they touch for sure
CORNER_REACH, CORNER_DEPTH = 6.0, 2.6
ROW_BREAK = 2.0  # how far a floor or ceiling between rows may stand off from its neighbours'  # how far along each side the rock of a corner swells, and how deep

# Room → (column or left edge, row). A column of None means the row's own left edge is given.
BLOCKS = {
    0: (1, 0), 3: (2, 0), 4: (3, 0), 1: (4, 0),
    8: (0, 1), 7: (1, 1), 6: (2, 1), 5: (3, 1), 2: (4, 1),
    9: (0, 2), 10: (1, 2), 14: (2, 2), 15: (3, 2), 16: (4, 2),
    12: (OFFSET_X, 3), 11: (OFFSET_X + BLOCK_W, 3), 18: (OFFSET_X + 2 * BLOCK_W, 3), 17: (OFFSET_X + 3 * BLOCK_W, 3),
    13: (OFFSET_X, 4), 19: (OFFSET_X + 2 * BLOCK_W, 4),
}

# The game's table: a closed room can be opened from any one of these.
UNLOCK_FROM = {
    0: [], 1: [4], 2: [1], 3: [0], 4: [3], 5: [2], 6: [5], 7: [6], 8: [7], 9: [8], 10: [9], 14: [10],
    11: [14], 12: [11], 13: [12], 15: [14], 16: [15, 17], 17: [16, 18], 18: [14, 17], 19: [18],
}
UNLOCK_ORDER = [0, 3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 14, 11, 12, 13, 15, 16, 18, 17, 19]


ROW_HEIGHTS = [18.0, 16.5, 19.0, 16.0, 18.5]
# How far each wall between two rooms of a row stands from the even split, by row and by the wall's left edge.
WALL_SHIFT = {0: {40.0: 3.0, 62.0: 5.5, 84.0: -1.5}, 1: {18.0: 2.0, 40.0: -1.0, 62.0: 2.5, 84.0: 1.5},
              2: {18.0: -2.0, 40.0: -1.0, 62.0: -2.0, 84.0: 0.0}, 3: {51.0: -2.0, 73.0: 2.0}}


def row_top(row):
    return TOP - sum(ROW_HEIGHTS[:row])


def block_rect(room):
    column, row = BLOCKS[room]
    left = COLUMNS_X + column * BLOCK_W if row < 3 else column
    right = left + BLOCK_W
    shifts = WALL_SHIFT.get(row, {})
    left += shifts.get(left, 0.0)
    right += shifts.get(right, 0.0)
    top = row_top(row)
    return (left, top - ROW_HEIGHTS[row], right, top)


def connections():
    pairs = []
    for room, sources in UNLOCK_FROM.items():
        for source in sources:
            pair = tuple(sorted((room, source)))
            if pair not in pairs:
                pairs.append(pair)
    return pairs


def shared_edge(a, b):
    """The segment that the blocks of two rooms share: ('v', x, y0, y1) or ('h', y, x0, x1), or None."""
    ax0, ay0, ax1, ay1 = block_rect(a)
    bx0, by0, bx1, by1 = block_rect(b)
    for x in (ax0, ax1):
        if abs(x - bx0) < 1e-6 or abs(x - bx1) < 1e-6:
            lo, hi = max(ay0, by0), min(ay1, by1)
            if hi - lo > 1e-6:
                return ("v", x, lo, hi)
    for y in (ay0, ay1):
        if abs(y - by0) < 1e-6 or abs(y - by1) < 1e-6:
            lo, hi = max(ax0, bx0), min(ax1, bx1)
            if hi - lo > 1e-6:
                return ("h", y, lo, hi)
    return None


# Where a way down through a floor stands off the middle of the edge that two rooms share, so that the floor
# above keeps a stretch of sand for its things.
OPENING_SHIFT = {(11, 14): -2.7, (14, 18): 2.2, (1, 2): 6.2, (8, 9): -4.5, (12, 13): -6.5, (16, 17): -3.0,
                 (18, 19): 6.5,
                 # and where a way through a wall stands off the middle of its height, so that the wall above
                 # or below it keeps room for shelves
                 (10, 14): 3.0, (14, 15): 3.0, (2, 5): -1.5, (5, 6): -1.5, (6, 7): -1.5, (7, 8): -1.5}


# The ways down out of the crossroads of room 14 are narrower, so that its floor holds a chest as well.
OPENING_WIDTH = {(11, 14): 4.0, (14, 18): 4.0}


def openings():
    """Per connected pair: the opening's axis, the line it lies on, and its span along that line."""
    found = {}
    for a, b in connections():
        edge = shared_edge(a, b)
        if edge is None:
            raise SystemExit(f"rooms {a} and {b} open into each other but do not border")
        axis, line, lo, hi = edge
        middle = (lo + hi) / 2 + OPENING_SHIFT.get((a, b), 0.0)
        width = OPENING_WIDTH.get((a, b), OPENING)
        if middle - width / 2 < lo - 1e-6 or middle + width / 2 > hi + 1e-6:
            raise SystemExit(f"the way between rooms {a} and {b} leaves the edge that they share")
        found[(a, b)] = (axis, line, middle - width / 2, middle + width / 2)
    return found


def noise(room, side, t):
    """A gentle wobble, the same each time the map is made."""
    seed = room * 7.3 + side * 3.1
    return 0.5 + 0.25 * math.sin(t * 0.55 + seed) + 0.25 * math.sin(t * 1.37 + seed * 1.9)


def neighbours_along(room):
    """Every other room whose block shares an edge with this one."""
    return [other for other in BLOCKS if other != room and shared_edge(room, other)]


def outline(room):
    """The room's outline, counter-clockwise, in world units."""
    x0, y0, x1, y1 = block_rect(room)
    found = openings()
    mine = {pair: value for pair, value in found.items() if room in pair}
    others = neighbours_along(room)

    # Sides counter-clockwise: bottom, right, top, left. Each: start, direction, inward normal, length.
    sides = [
        ((x0, y0), (1, 0), (0, 1), x1 - x0, ("h", y0)),
        ((x1, y0), (0, 1), (-1, 0), y1 - y0, ("v", x1)),
        ((x1, y1), (-1, 0), (0, -1), x1 - x0, ("h", y1)),
        ((x0, y1), (0, -1), (1, 0), y1 - y0, ("v", x0)),
    ]

    def inset(side_index, t):
        (sx, sy), (ux, uy), _, _, (axis, line) = sides[side_index]
        px, py = sx + ux * t, sy + uy * t
        along = py if axis == "v" else px
        for (a, b), (o_axis, o_line, lo, hi) in mine.items():
            if o_axis == axis and abs(o_line - line) < 1e-6 and lo <= along <= hi:
                return -OVERLAP
        touching = any(
            (edge := shared_edge(room, other)) and edge[0] == axis and abs(edge[1] - line) < 1e-6
            and edge[2] - 1e-6 <= along <= edge[3] + 1e-6
            for other in others)
        if axis == "h" and abs(line - TOP) < 1e-6:
            return -(TOP - SURFACE) + 0.05  # open to the surface
        if touching:
            base = WALL / 2 + 0.7 * noise(room, side_index, t)
        elif side_index == 0:
            base = 1.2 + 1.1 * noise(room, side_index, t)  # a floor of sand lies nearly even
        else:
            base = 1.2 + 2.8 * noise(room, side_index, t)
        if touching and axis == "h":
            # Floors and ceilings between rows lie at heights of their own, so that the rows do not line up;
            # they come back to the opening's own height well before it, so that the way through stays clear.
            away = min((max(lo - along, along - hi) for (o_axis, o_line, lo, hi) in mine.values()
                        if o_axis == axis and abs(o_line - line) < 1e-6), default=BLOCK_W)
            ease = min(max((away - 1.5) / 5.0, 0.0), 1.0)
            base += ROW_BREAK * noise(room, 40 + side_index, 0.0) * ease * ease * (3 - 2 * ease)
        return base + corner_rock(side_index, t)

    def opens_near(corner):
        # An opening close to a corner keeps the corner as it is, so that the way through stays wide.
        px, py = sides[corner][0]
        for (o_axis, o_line, lo, hi) in mine.values():
            at, across = (px, py) if o_axis == "h" else (py, px)
            if abs(o_line - across) < 1e-6 and min(abs(lo - at), abs(hi - at)) < CORNER_REACH + 1.0:
                return True
        return False

    def corner_rock(side_index, t):
        # Rock swells into every corner, each by its own amount, so that a room reads as a hollow in the
        # rock and not as a box. The surface's corners stay open.
        length = sides[side_index][3]
        near = min(t, length - t)
        if near >= CORNER_REACH:
            return 0.0
        corner = side_index if t < length / 2 else (side_index + 1) % 4
        if corner in (2, 3) and abs(y1 - TOP) < 1e-6 or opens_near(corner):
            return 0.0
        depth = CORNER_DEPTH * (0.5 + noise(room, 20 + corner, 0.0))
        reach = CORNER_REACH
        if corner in (0, 1):
            # The floor's corners swell less and nearer the wall, so that the sand between them stays wide.
            depth, reach = depth * 0.8, CORNER_REACH * 0.55
            if near >= reach:
                return 0.0
        return depth * ((reach - near) / reach) ** 2

    def end_inset(side_index, at_start):
        length = sides[side_index][3]
        return max(inset(side_index, 0.0 if at_start else length), 0.0)

    points = []
    step = 0.5
    for index, ((sx, sy), (ux, uy), (nx, ny), length, _) in enumerate(sides):
        a = end_inset((index - 1) % 4, False)
        b = end_inset((index + 1) % 4, True)
        count = max(2, int(round((length - a - b) / step)))
        for i in range(count):
            t = a + i * (length - a - b) / count
            d = inset(index, t)
            points.append((sx + ux * t + nx * d, sy + uy * t + ny * d))
    for _ in range(2):
        points = chaikin(points)
    return points[::3]


def chaikin(points):
    smoothed = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        smoothed.append((0.75 * ax + 0.25 * bx, 0.75 * ay + 0.25 * by))
        smoothed.append((0.25 * ax + 0.75 * bx, 0.25 * ay + 0.75 * by))
    return smoothed


def contains(polygon, x, y):
    inside = False
    n = len(polygon)
    for i in range(n):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % n]
        if (ay > y) != (by > y):
            cross = ax + (y - ay) * (bx - ax) / (by - ay)
            if x < cross:
                inside = not inside
    return inside


def bounds(polygon):
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    return min(xs), min(ys), max(xs), max(ys)


def map_box():
    rects = [block_rect(room) for room in BLOCKS]
    return (min(r[0] for r in rects), min(r[1] for r in rects), max(r[2] for r in rects), max(r[3] for r in rects))


def grid(outlines):
    """The room of every cell: a cell belongs to the first room whose outline holds its centre, when the
    whole cell is water."""
    bx0, by0, bx1, by1 = map_box()
    origin = (bx0 + GAP / 2, by0 + GAP / 2)
    x_num = int(round((bx1 - bx0) / GAP))
    y_num = int(round((by1 - by0) / GAP))
    boxes = {room: bounds(polygon) for room, polygon in outlines.items()}

    def room_at(x, y):
        for room, polygon in outlines.items():
            rx0, ry0, rx1, ry1 = boxes[room]
            if rx0 <= x <= rx1 and ry0 <= y <= ry1 and contains(polygon, x, y):
                return room
        return -1

    matrix = []
    for cx in range(x_num):
        column = []
        for cy in range(y_num):
            x, y = origin[0] + cx * GAP, origin[1] + cy * GAP
            room = room_at(x, y)
            half = GAP / 2
            if room != -1 and any(room_at(x + dx, y + dy) == -1 for dx in (-half, half) for dy in (-half, half)):
                room = -1
            column.append(room)
        matrix.append(column)
    return origin, matrix


def room_centre(room, cells, origin):
    """The room's own cell nearest the middle of its block."""
    x0, y0, x1, y1 = block_rect(room)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    best = min(cells[room], key=lambda c: (origin[0] + c[0] * GAP - mx) ** 2 + (origin[1] + c[1] * GAP - my) ** 2)
    return origin[0] + best[0] * GAP, origin[1] + best[1] * GAP


def cell_room(matrix, origin, x, y):
    cx = round((x - origin[0]) / GAP)
    cy = round((y - origin[1]) / GAP)
    if 0 <= cx < len(matrix) and 0 <= cy < len(matrix[0]):
        return matrix[cx][cy]
    return -1


def snap_to_room(matrix, origin, room, x, y):
    """The centre of the room's cell nearest the point."""
    best = None
    for cx, column in enumerate(matrix):
        for cy, value in enumerate(column):
            if value != room:
                continue
            px, py = origin[0] + cx * GAP, origin[1] + cy * GAP
            d = (px - x) ** 2 + (py - y) ** 2
            if best is None or d < best[0]:
                best = (d, px, py)
    return best[1], best[2]


def nav_nodes(matrix, origin, cells):
    """A node in the middle of each room, and one on each side of every opening; neighbours both ways."""
    nodes = []  # (id, room, x, y)
    links = []
    centre_of = {}
    for room in UNLOCK_ORDER:
        x, y = room_centre(room, cells, origin)
        node_id = len(nodes)
        nodes.append((node_id, room, x, y))
        centre_of[room] = node_id
    for (a, b), (axis, line, lo, hi) in openings().items():
        middle = (lo + hi) / 2
        side_ids = {}
        for room in (a, b):
            rx0, ry0, rx1, ry1 = block_rect(room)
            if axis == "v":
                sign = 1 if (rx0 + rx1) / 2 > line else -1
                x, y = line + sign * 1.9, middle
            else:
                sign = 1 if (ry0 + ry1) / 2 > line else -1
                x, y = middle, line + sign * 1.9
            x, y = snap_to_room(matrix, origin, room, x, y)
            node_id = len(nodes)
            nodes.append((node_id, room, x, y))
            side_ids[room] = node_id
            links.append((centre_of[room], node_id))
        links.append((side_ids[a], side_ids[b]))
    neighbours = {node[0]: [] for node in nodes}
    for p, q in links:
        neighbours[p].append(q)
        neighbours[q].append(p)
    return nodes, neighbours, centre_of
