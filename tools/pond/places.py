"""Where things stand in the pond: markers, lanes, the weed over closed rooms, and the things placed in the
map with the GUIDs under which the save knows them. Never rename a GUID: saves hold them."""

import json
import math
from pathlib import Path

import layout

CONTENT = Path(__file__).resolve().parent.parent.parent / "content"

CAMERA_START = (28.0, -16.0)
# Left, bottom, right, top: how far the camera may look past the open rooms. Sideways and down it must
# reach the gate in the middle of the next room; up, only the sky over the surface.
BOUNDS_MARGIN = (24.0, 15.0, 24.0, 5.0)
POT_LANE = (30.5, -15.6, 4.2, 2.1)  # centre and radii of the lane around the first pot
WEED_SKINS = ["Green", "Olive", "Teal"]
GATE_CLEAR = 2.7  # how far the weed over a closed room stands from its gate, which a frond would hide
IDLES = ["Main_Anim", "Main_Anim2", "Main_Anim3"]


def floor_y(outline, x):
    """The lowest point of the outline under x, a little raised: where things rest on the sand."""
    ys = []
    for i, (ax, ay) in enumerate(outline):
        bx, by = outline[(i + 1) % len(outline)]
        if (ax - x) * (bx - x) <= 0 and ax != bx:
            ys.append(ay + (x - ax) * (by - ay) / (bx - ax))
    return min(ys) if ys else None


def gate_at(outline):
    """Where the gate of a closed room stands: the middle of the box round its outline, as the game puts it."""
    rx0, ry0, rx1, ry1 = layout.bounds(outline)
    return (rx0 + rx1) / 2, (ry0 + ry1) / 2


def cover_weeds(room, outline):
    """Tall weed that fills a closed room, leaving its gate in the middle clear: (x, y, scale, flip, idle)."""
    x0, y0, x1, y1 = layout.block_rect(room)
    gate, _ = gate_at(outline)
    weeds = []
    count = 7
    for i in range(count):
        x = x0 + 1.8 + (x1 - x0 - 3.6) * (i + 0.5) / count + 0.6 * math.sin(room * 3.7 + i * 2.1)
        if abs(x - gate) < GATE_CLEAR:
            x = gate + GATE_CLEAR * (1 if x >= gate else -1)
        y = floor_y(outline, x)
        if y is None:
            continue
        scale = 1.7 + 0.3 * math.sin(room * 1.3 + i * 4.1)
        weeds.append((x, y - 0.4, scale, i % 2 == 1, IDLES[(room + i) % 3]))
    return weeds


def lanes(outlines, nodes, matrix, origin, cells):
    """Lanes follow the order in which rooms open, so that the first open stretch of each is the long one."""
    by_room = {}
    for node_id, room, x, y in nodes:
        by_room.setdefault(room, []).append((node_id, x, y))

    def centre(room):
        return layout.room_centre(room, cells, origin)

    def opening_points(a, b):
        found = layout.openings().get(tuple(sorted((a, b))))
        axis, line, lo, hi = found
        middle = (lo + hi) / 2
        return (line, middle) if axis == "v" else (middle, line)

    def road(rooms, lift=0.0):
        points = []
        for i, room in enumerate(rooms):
            cx, cy = centre(room)
            x0, y0, x1, y1 = layout.block_rect(room)
            points.append((cx - 4.5, cy + lift))
            points.append((cx + 4.5, cy + lift + 1.2 * math.sin(room)))
            if i + 1 < len(rooms):
                points.append(opening_points(room, rooms[i + 1]))
        return points

    x0, y0, x1, y1 = layout.block_rect(0)
    room0 = [(x0 + 3, -9.5), (x0 + 8, -7.5), (x0 + 14, -9.8), (x1 - 3, -8.0)]
    return [
        room0,
        [(x0 + 3, -12.5), (x0 + 9, -11.0)] + road([0, 3, 4], lift=1.0)[1:],
        road([3, 4, 1, 2]),
        road([2, 5, 6, 7]),
        road([7, 8, 9, 10]),
        road([10, 14, 15, 16]),
        road([14, 11, 12, 13]),
        road([14, 18, 19]),
        road([16, 17, 18], lift=2.0),
    ]


# What stands on the floor of a room, by kind: the width and height of its collider, the height of the
# collider's middle over the thing's foot, and how far either side of its foot the next thing must stay, so
# that a finger always finds the one it means. A pot keeps room for the fish at its seats.
KINDS = {
    "egg": (1.3, 1.6, 0.75, 0.8),
    "decor": (2.2, 2.2, 0.9, 1.3),
    "pot": (2.2, 1.9, 0.9, 2.5),
    "eventpot": (2.4, 2.0, 0.9, 2.6),
    "chest": (3.0, 2.6, 1.2, 1.8),
    "crab": (2.2, 1.4, 0.6, 1.3),
    "snail": (2.0, 1.4, 0.6, 1.2),
    "sleep": (1.6, 1.0, 0.5, 1.0),
}
LIFT = 0.25  # a thing's foot stands this far over the edge of the water, on the sand drawn along it
# Shelves of rock stand out of a wall this high over the sand at the room's middle, each clear of the ones above
# and below it and of the ways into the next rooms.
LEDGE_HEIGHTS = [3.2 + 0.4 * i for i in range(24)]
LEDGE_APART = 2.6

# Set chests: GUID, set, room. A chest stands only once its set is in the table as an ordinary set, so that
# the pond can be made before the set is written.
SET_CHESTS = [("SetUnlocker006", "S006", 0), ("SetUnlocker004", "S004", 1), ("SetUnlocker002", "S002", 2),
              ("SetUnlocker007", "S007", 6), ("SetUnlocker009", "S009", 9), ("SetUnlocker010", "S010", 14),
              ("SetUnlocker021", "S021", 16)]


def ordinary_sets():
    rows = json.loads((CONTENT / "tables/Database_Sets.json").read_text())["_items"]
    return {row["id"] for row in rows if row.get("eventSelectionOrder", 0) == 0}


def egg(room, i):
    return f"EggSlot{room:02}_{i:02}"


def decor(room, i):
    return f"u2{room:02}{i}"


# What each room holds, first what matters most: (kind, GUID, where its foot would best stand, from the room's
# middle; "left" or "right" for a shelf on that wall). Each thing goes to the free, even stretch of sand nearest
# to where it would best stand; one that finds none goes up on a shelf of rock on the wall of its side. Rooms 0
# and 3 are the tutorial's: what it points at in room 0 stands where the first look of the camera shows it.
PINNED = {0}


def wishes(room):
    if room == 0:
        return [("pot", "FoodPot00", 0.0), ("egg", "EggSlotEntity118", -2.5), ("egg", "EggSlotEntity218", 2.5),
                ("decor", "u18669", -4.85), ("chest", "SetUnlocker006", -8.0), ("egg", "EggSlotEntity418", 4.2),
                ("egg", "EggSlotEntity318", 5.9), ("decor", "u18716", 8.1), ("sleep", "SleepSpot0", 10.3)]
    if room == 3:
        return [("pot", "FoodPot03", -0.6), ("egg", egg(3, 0), -3.9), ("egg", egg(3, 1), 2.7), ("egg", egg(3, 2), 4.3),
                ("decor", "u18710", -6.0), ("decor", "u18711", 6.6), ("snail", "Snail", -8.55),
                ("crab", "GachaCrab", 9.0), ("eventpot", "InEventFoodPot", "left"),
                ("eventpot", "OutEventFoodPot", "right")]
    things = [("pot", f"FoodPot{room:02}", POT_AT.get(room, 0.0))]
    for guid, set_id, chest_room in SET_CHESTS:
        if chest_room == room and set_id in ordinary_sets():
            things.append(("chest", guid, CHEST_AT.get(room, 7.5)))
    things += [("egg", egg(room, 0), -3.4), ("egg", egg(room, 1), 3.4), ("egg", egg(room, 2), -5.2),
               ("decor", decor(room, 0), -7.4), ("decor", decor(room, 1), 7.4)]
    if room in WIDE:
        things.append(("decor", decor(room, 2), 10.0))
    if room in SLEEP_SPOTS:
        things.append(("sleep", f"SleepSpot{SLEEP_SPOTS[room]}", 9.0))
    return things


POT_AT = {14: -1.2}
CHEST_AT = {1: 5.2, 2: -6.5, 14: 4.1}
SLOPE = {"FoodPot14": 1.4}  # how uneven the sand under a thing may be, where the default leaves no room
WIDE = {15, 18}  # rooms wide enough for a third decoration
SLEEP_SPOTS = {4: 2, 1: 3, 6: 1, 10: 4, 15: 5}
# Within a layer of markers the game meets the pots last first, so the room 0 pot, which the tutorial takes for
# the first, comes last.
POT_ORDER = [room for room in reversed(layout.UNLOCK_ORDER)]


def room_middle(room):
    x0, y0, x1, y1 = layout.block_rect(room)
    return (x0 + x1) / 2, (y0 + y1) / 2


_ARRANGED = None


def arranged():
    """Where everything of every room stands: {GUID: (room, kind, x, y)}, and the shelves of rock that hold
    some of them: [(room, side, wall x, top, x of the far end)]."""
    global _ARRANGED
    if _ARRANGED is None:
        things, ledges = {}, []
        for room in layout.UNLOCK_ORDER:
            arrange_room(room, layout.outline(room), things, ledges)
        check(things)
        check_food(things)
        _ARRANGED = (things, ledges)
    return _ARRANGED


def arrange_room(room, outline, things, ledges):
    x0, y0, x1, y1 = layout.block_rect(room)
    mid, _ = room_middle(room)
    taken = []  # (left, right) of the room each thing keeps for itself on the sand
    base = min(y for y in (floor_y(outline, mid + k * 0.5) for k in range(-20, 21)) if y is not None and y - y0 > 0.5)

    def support(x, half, pinned, slope=0.9):
        """The height at which a thing of this half width rests at x, or None where it would hang over a way
        down or stand on a slope."""
        ys = [floor_y(outline, x + half * k / 4) for k in range(-4, 5)]
        if any(y is None or y - y0 < 0.5 for y in ys):
            return None
        if max(ys) - min(ys) > slope and not pinned or max(ys) > base + 2.2:
            return None  # a slope, or the rock that swells into a corner
        return max(ys)

    def free(x, spacing):
        return all(x + spacing <= left + 1e-6 or x - spacing >= right - 1e-6 for left, right in taken)

    def on_floor(kind, guid, want, slope=0.9):
        width, height, centre, spacing = KINDS[kind]
        steps = sorted(range(-72, 73), key=lambda k: (abs(k), -k))
        pinned = room in PINNED
        for k in ([0] if pinned else steps):
            x = mid + want + k * 0.25
            if not pinned and not free(x, spacing):
                continue
            rest = support(x, width / 2, pinned, slope)
            if rest is None:
                continue
            bx0, by0, bx1, by1 = box(kind, x, rest + LIFT)
            if not pinned and any(overlaps((bx0, by0, bx1, by1), grown(box(k, tx, ty), 0.9), 0.3)
                                  for r, k, tx, ty in things.values() if r == room):
                continue
            if not pinned and not all(layout.contains(outline, px, py) for px, py in
                                      ((bx0, by0 + 0.3), (bx1, by0 + 0.3), (bx0, by1), (bx1, by1))):
                continue
            taken.append((x - spacing, x + spacing))
            return x, rest + LIFT
        return None

    used = {"left": [], "right": []}

    def on_ledge(kind, side, other_side=False):
        width, height, centre, spacing = KINDS[kind]
        for rise in LEDGE_HEIGHTS:
            top = base + rise
            if any(abs(top - other) < LEDGE_APART for other in used[side]):
                continue
            walls = []
            for y in (top + 0.4, top + height / 2, top + height + 0.4):
                xs = crossings(outline, y)
                near = [x for x in xs if (x < mid) == (side == "left")]
                if near:
                    walls.append(max(near) if side == "left" else min(near))
            if len(walls) < 3:
                continue
            wall = walls[0]
            reach = max(walls) if side == "left" else min(walls)  # where the rock stands furthest out
            if abs(reach - wall) > 1.5:
                continue
            if any(axis == "v" and (line < mid) == (side == "left") and lo - height - 0.3 < top < hi + 1.0
                   for (a, b), (axis, line, lo, hi) in layout.openings().items() if room in (a, b)):
                continue  # the way into the next room stays open
            inward = 1 if side == "left" else -1
            x = reach + inward * (width / 2 + 0.5)
            if not layout.contains(outline, x - inward * width / 2, top + height + 0.3):
                continue
            mine = box(kind, x, top)
            # Nothing on a shelf hangs over a thing below it, nor stands in its way.
            if any(overlaps(mine, grown(box(k, tx, ty), 0.9), 0.3) for r, k, tx, ty in things.values() if r == room):
                continue
            used[side].append(top)
            ledges.append((room, side, wall, top, x + inward * (width / 2 + 0.4)))
            return x, top
        if not other_side:
            return on_ledge(kind, "right" if side == "left" else "left", True)
        return None

    for kind, guid, want in wishes(room):
        spot = None if isinstance(want, str) else on_floor(kind, guid, want, SLOPE.get(guid, 0.9))
        if spot is None and kind == "sleep":
            continue  # the hired character sleeps only on the sand, and in another room when this one is full
        if spot is None:
            spot = on_ledge(kind, want if isinstance(want, str) else ("left" if want < 0 else "right"))
        if spot is None and not isinstance(want, str):
            spot = on_floor(kind, guid, want, slope=1.6)  # a slope of sand, with a stone under the low side
        if spot is None:
            raise SystemExit(f"room {room}: no room left for {guid}")
        things[guid] = (room, kind, spot[0], spot[1])


def crossings(outline, y):
    xs = []
    for i, (ax, ay) in enumerate(outline):
        bx, by = outline[(i + 1) % len(outline)]
        if (ay - y) * (by - y) <= 0 and ay != by:
            xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
    return xs


def box(kind, x, y):
    width, height, centre, _ = KINDS[kind]
    return x - width / 2, y + centre - height / 2, x + width / 2, y + centre + height / 2


def grown(b, up):
    return b[0], b[1], b[2], b[3] + up


def check_food(things):
    """Refuses a pond where a set's chest can be opened before any open room has a pot that serves its food."""
    pots = {row["id"]: {offer["itemID"] for offer in row["foodList"]}
            for row in json.loads((CONTENT / "tables/Database_FoodPots.json").read_text())["_items"]}
    sets = {row["id"]: row["validFood"] for row in json.loads((CONTENT / "tables/Database_Sets.json").read_text())["_items"]
            if row.get("eventSelectionOrder", 0) == 0}
    opens = {guid: room for guid, (room, kind, _, _) in things.items() if kind == "chest"}
    for guid, set_id, chest_room in SET_CHESTS:
        if guid not in opens and set_id in sets:
            raise SystemExit(f"the chest of set {set_id} has no place")
    chest_rooms = {set_id: room for guid, set_id, room in SET_CHESTS if guid in opens}
    for set_id, food in sets.items():
        by = layout.UNLOCK_ORDER.index(chest_rooms.get(set_id, 0))
        if not any(food in pots.get(f"Pot{room:02}", ()) for room in layout.UNLOCK_ORDER[:by + 1]):
            raise SystemExit(f"no pot serves {food} in the rooms open by the time the chest of {set_id} can be")


def overlaps(a, b, gap):
    return a[0] < b[2] + gap and b[0] < a[2] + gap and a[1] < b[3] + gap and b[1] < a[3] + gap


def check(things):
    """Refuses a pond where two things could be mistaken for each other under a finger, or one stands in rock."""
    outlines = {room: layout.outline(room) for room in layout.BLOCKS}
    items = list(things.items())
    for guid, (room, kind, x, y) in items:
        if kind == "sleep":
            continue
        x0, y0, x1, y1 = box(kind, x, y)
        for px, py in ((x0, y0 + 0.3), (x1, y0 + 0.3), (x0, y1), (x1, y1)):
            if not layout.contains(outlines[room], px, py):
                raise SystemExit(f"{guid} in room {room} reaches into the rock at ({px:.1f}, {py:.1f})")
    for guid, (room, kind, x, y) in items:
        gx, gy = gate_at(outlines[room])
        if kind != "sleep" and overlaps(box(kind, x, y), (gx - 1.0, gy - 1.0, gx + 1.0, gy + 1.0), 0.3):
            raise SystemExit(f"{guid} stands in the way of the gate of room {room}")
    for i, (a, (room_a, kind_a, xa, ya)) in enumerate(items):
        for b, (room_b, kind_b, xb, yb) in items[i + 1:]:
            if room_a != room_b:
                continue
            if overlaps(box(kind_a, xa, ya), box(kind_b, xb, yb), 0.2):
                raise SystemExit(f"{a} and {b} stand in each other's way")


def marker_nodes(indent):
    pad = " " * indent
    things, _ = arranged()
    out = [f'{pad}<Node name="Markers">', f'{pad}  <SceneMarkerController markers="#Markers"/>',
           f'{pad}  <MarkerView layers="#PotMarkers #EventPotMarkers #CharacterMarkers" decorSlots="#DecorSlots"/>']

    def marker(name, kind, guid, x, y, extra=""):
        attributes = f' guid="{guid}"' if guid else ""
        component = "FoodPotMarker" if kind == "FoodPot" else "SceneMarker"
        return (f'{pad}    <Node name="{name}" pos="{x:.2f} {y:.2f}"><{component} type="{kind}"{attributes}{extra}/>'
                f'</Node>')

    out.append(f'{pad}  <Node name="PotMarkers"><MarkerLayer/>')
    for room in POT_ORDER:
        guid = f"FoodPot{room:02}"
        _, _, x, y = things[guid]
        out.append(marker(guid, "FoodPot", guid, x, y, f' foodPotID="Pot{room:02}"'))
    out.append(f'{pad}  </Node>')
    out.append(f'{pad}  <Node name="EventPotMarkers"><MarkerLayer/>')
    for pot_id, guid in (("EVENT_OUT", "OutEventFoodPot"), ("EVENT_IN", "InEventFoodPot")):
        _, _, x, y = things[guid]
        out.append(marker(guid, "FoodPot", guid, x, y, f' foodPotID="{pot_id}"'))
    out.append(f'{pad}  </Node>')

    out.append(f'{pad}  <Node name="CharacterMarkers"><MarkerLayer/>')
    x0, y0, x1, y1 = layout.block_rect(0)
    out.append(marker("TutorialStart", "Turtle", "TutorialStart", x0 + 4.0, -8.0))
    # Beside the pot and above the eggs, so that the guide never stands in front of what she points at.
    out.append(marker("TutorialFoodPotRight", "Turtle", "TutorialFoodPotRight", 34.0, -13.6))
    # The guide idles high in the water of every open room, away from its floor.
    for i, room in enumerate([0] + layout.UNLOCK_ORDER):
        x, y = room_middle(room)
        out.append(marker(f"TurtleIdle{i}", "TurtleIdle", "", x - 6 + 12 * (i % 2), y + 2.5))
    for guid, (room, kind, x, y) in things.items():
        if kind == "sleep":
            out.append(marker(guid, "SleepSpot", "", x, y + 0.3))
    out.append(marker("HCCharacterOutScene", "HCCharacter", "HCCharacterOutScene", x0 - 12.0, -6.0))
    out.append(marker("HCCharacterTransitMiddle", "HCCharacter", "HCCharacterTransitMiddle", x0 + 2.5, -7.0))
    out.append(marker("HCCharacterInSceneStart", "HCCharacter", "HCCharacterInSceneStart", x0 + 6.0, -10.0))
    for i, room in enumerate([0, 3, 4]):
        x, y = room_middle(room)
        out.append(marker(f"HCCharacterIdle{i}", "HCCharacter", "", x + 4.0, y + 3.0))
    x, y = room_middle(3)
    out.append(marker("EventSet", "EventSet", "", x, y + 1.5))
    out.append(f'{pad}  </Node>')
    out.append(f'{pad}  <Node name="DecorSlots"><DecorSlotLayer slots="PondDecorSlots"/></Node>')
    out.append(f'{pad}</Node>')
    return out


# Things that stand nowhere but in the water: (GUID, kind, room, x from the room's middle, height over its bottom).
# The logs float under the surface, where amphibious fish climb out onto them.
FLOATING = [("EventNotice", "notice", 0, 10.3, 13.8), ("Log00", "log", 0, -8.0, 14.3), ("Log04", "log", 4, 0.0, 14.3)]


def decor_slots_template():
    """The places for decorations, by the GUIDs that saves hold: the two of a new player in room 0, the one that
    the tutorial unlocks in room 3, and more in every room, dearer the further the room."""
    things, _ = arranged()
    out = ['<!-- Made by tools/make-pond. Places for decorations, by the GUIDs that saves hold. -->', '<Node>']
    for guid, (room, kind, x, y) in things.items():
        if kind != "decor":
            continue
        if guid == "u18710":
            level, cost = 4, "SC|5"
        elif room in (0, 3):
            level, cost = 1, ""
        else:
            # By the rooms' order of opening: a slot opens about when its room does, and costs about an hour of
            # the coins that decorations bring in by then; the second and third of a room cost more.
            steps = layout.UNLOCK_ORDER.index(room)
            nth = sum(1 for other, (r, k, _, _) in things.items() if r == room and k == "decor" and other < guid)
            level = max(2, round(1.7 * steps) - 1)
            cost = f"SC|{round(20 * steps * steps * (1 + 0.5 * nth) / 25) * 25}"
        price = f' cost="{cost}"' if cost else ''
        out.append(f'  <Node name="{guid}" from="DecorSlot" guid="{guid}" room="{room}" level="{level}"{price} '
                   f'pos="{x:.2f} {y:.2f}"/>')
    out.append('</Node>')
    return "\n".join(out) + "\n"


def placed_template(content):
    """The things placed in the map, as a template of their own, so that the map's geometry can be checked
    without the world around it."""
    things, _ = arranged()
    sets = {guid: set_id for guid, set_id, _ in SET_CHESTS}
    templates = {"crab": "Crab", "notice": "EventNotice", "snail": "Snail", "log": "Log"}
    out = ['<!-- Made by tools/make-pond. The things that stand in the map, by the GUIDs that saves hold. -->',
           '<Node name="Placed">']
    for guid, (room, kind, x, y) in things.items():
        if kind == "egg":
            out.append(f'  <Node name="{guid}" from="EggSlot" room="{room}" pos="{x:.2f} {y:.2f}"/>')
    for guid, (room, kind, x, y) in things.items():
        if kind == "chest":
            out.append(f'  <Node name="{guid}" from="SetChest" set="{sets[guid]}" room="{room}" pos="{x:.2f} {y:.2f}"/>')
    for guid, (room, kind, x, y) in things.items():
        if kind in templates:
            out.append(f'  <Node name="{guid}" from="{templates[kind]}" room="{room}" pos="{x:.2f} {y:.2f}"/>')
    for guid, kind, room, dx, dy in FLOATING:
        x, _ = room_middle(room)
        y = layout.block_rect(room)[1] + dy
        where = "" if kind == "notice" else f' room="{room}"'
        out.append(f'  <Node name="{guid}" from="{templates[kind]}"{where} pos="{x + dx:.2f} {y:.2f}"/>')
    out.append('</Node>')
    return "\n".join(out) + "\n"
