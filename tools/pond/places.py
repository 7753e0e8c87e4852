"""Where things stand in the pond: markers, lanes, the weed over closed rooms, and the things placed in the
map with the GUIDs under which the save knows them. Never rename a GUID: saves hold them."""

import math

import layout

CAMERA_START = (28.0, -16.0)
# Left, bottom, right, top: how far the camera may look past the open rooms. Sideways and down it must
# reach the gate in the middle of the next room; up, only the sky over the surface.
BOUNDS_MARGIN = (24.0, 15.0, 24.0, 5.0)
FLOOR = {room: layout.block_rect(room)[1] + 1.3 for room in layout.BLOCKS}
POT_LANE = (30.5, -15.6, 4.2, 2.1)  # centre and radii of the lane around the first pot
WEED_SKINS = ["Green", "Olive", "Teal"]
IDLES = ["Main_Anim", "Main_Anim2", "Main_Anim3"]


def floor_y(outline, x):
    """The lowest point of the outline under x, a little raised: where things rest on the sand."""
    ys = []
    for i, (ax, ay) in enumerate(outline):
        bx, by = outline[(i + 1) % len(outline)]
        if (ax - x) * (bx - x) <= 0 and ax != bx:
            ys.append(ay + (x - ax) * (by - ay) / (bx - ax))
    return min(ys) if ys else None


def cover_weeds(room, outline):
    """Tall weed that fills a closed room: (x, y, scale, flip, idle)."""
    x0, y0, x1, y1 = layout.block_rect(room)
    weeds = []
    count = 7
    for i in range(count):
        x = x0 + 1.8 + (x1 - x0 - 3.6) * (i + 0.5) / count + 0.6 * math.sin(room * 3.7 + i * 2.1)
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


# Markers: (layer, kind, guid, x, y, extra attributes). Within a layer the game meets them last first, so
# the room 0 pot, which the tutorial takes for the first, comes last in its layer.
POTS = [("Pot02", "FoodPot02", 2), ("Pot01", "FoodPot01", 1), ("Pot04", "FoodPot04", 4), ("Pot03", "FoodPot03", 3),
        ("Pot00", "FoodPot00", 0)]
# The festival's two pots stand in the gaps between the room's eggs and decorations.
EVENT_POTS = [("EVENT_OUT", "OutEventFoodPot", 3, 2.7), ("EVENT_IN", "InEventFoodPot", 3, -2.7)]


def room_middle(room):
    x0, y0, x1, y1 = layout.block_rect(room)
    return (x0 + x1) / 2, (y0 + y1) / 2


def marker_nodes(indent):
    pad = " " * indent
    out = [f'{pad}<Node name="Markers">', f'{pad}  <SceneMarkerController markers="#Markers"/>',
           f'{pad}  <MarkerView layers="#PotMarkers #EventPotMarkers #CharacterMarkers" decorSlots="#DecorSlots"/>']

    def marker(name, kind, guid, x, y, extra=""):
        attributes = f' guid="{guid}"' if guid else ""
        component = "FoodPotMarker" if kind == "FoodPot" else "SceneMarker"
        return (f'{pad}    <Node name="{name}" pos="{x:.2f} {y:.2f}"><{component} type="{kind}"{attributes}{extra}/>'
                f'</Node>')

    out.append(f'{pad}  <Node name="PotMarkers"><MarkerLayer/>')
    for pot_id, guid, room in POTS:
        x, _ = room_middle(room)
        out.append(marker(guid, "FoodPot", guid, x, FLOOR[room] + 0.4, f' foodPotID="{pot_id}"'))
    out.append(f'{pad}  </Node>')
    out.append(f'{pad}  <Node name="EventPotMarkers"><MarkerLayer/>')
    for pot_id, guid, room, dx in EVENT_POTS:
        x, _ = room_middle(room)
        out.append(marker(guid, "FoodPot", guid, x + dx, FLOOR[room] + 0.4, f' foodPotID="{pot_id}"'))
    out.append(f'{pad}  </Node>')

    out.append(f'{pad}  <Node name="CharacterMarkers"><MarkerLayer/>')
    x0, y0, x1, y1 = layout.block_rect(0)
    out.append(marker("TutorialStart", "Turtle", "TutorialStart", x0 + 4.0, -8.0))
    # Beside the pot and above the eggs, so that the guide never stands in front of what she points at.
    out.append(marker("TutorialFoodPotRight", "Turtle", "TutorialFoodPotRight", 34.0, -13.6))
    for i, room in enumerate([0, 0, 3, 4, 1, 2, 5]):
        x, y = room_middle(room)
        out.append(marker(f"TurtleIdle{i}", "TurtleIdle", "", x - 6 + 12 * (i % 2), y + 2.5))
    for i, room in enumerate([0, 3, 4, 1]):
        x, _ = room_middle(room)
        out.append(marker(f"SleepSpot{i}", "SleepSpot", "", x + 6.5, FLOOR[room] + 0.8))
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


# Things that stand in the map itself, by GUID: (guid, room, x offset from the room's middle, height over the floor).
# Room 0 is the first thing a player sees: from the left, the chest of set S006, a decoration, two eggs, the
# pot (which the camera's first focus at (28, -16.6) shows with both seeded eggs), two eggs and a decoration.
EGG_SLOTS = ([("EggSlotEntity118", 0, -2.5, 0.5), ("EggSlotEntity218", 0, 2.5, 0.5), ("EggSlotEntity318", 0, -4.7, 0.5),
              ("EggSlotEntity418", 0, 4.7, 0.5)] +
             [(f"EggSlot{room:02}_{i:02}", room, -6.0 + 6.0 * i, 0.5)
              for room in layout.UNLOCK_ORDER[1:] for i in range(3)])
DECOR_SLOTS = [("u18669", 0, -7.2, 0.3), ("u18716", 0, 7.3, 0.3), ("u18710", 3, -5.0, 0.6), ("u18711", 3, 5.0, 0.6)] + \
    [(f"u2{room:02}{i}", room, -7.0 + 14.0 * i, 0.6) for room in layout.UNLOCK_ORDER[2:] for i in range(2)]
SET_CHESTS = [("SetUnlocker006", "S006", 1, 0, -9.9, 0.3), ("SetUnlocker004", "S004", 1, 1, 0.0, 0.6)]
SINGLES = [("GachaCrab", "crab", 3, 7.5, 0.4), ("EventNotice", "notice", 0, 10.3, 12.5), ("Snail", "snail", 3, -8.5, 0.4),
           ("Log00", "log", 0, -8.0, 13.0), ("Log04", "log", 4, 0.0, 0.6)]


def decor_slots_template():
    """The places for decorations, by the GUIDs that saves hold: the two of a new player in room 0, the one that
    the tutorial unlocks in room 3, and more in every room, dearer the further the room."""
    out = ['<!-- Made by tools/make-pond. Places for decorations, by the GUIDs that saves hold. -->', '<Node>']
    for guid, room, dx, dy in DECOR_SLOTS:
        x, _ = room_middle(room)
        if guid == "u18710":
            level, cost = 4, "SC|5"
        elif room in (0, 3):
            level, cost = 1, ""
        else:
            steps = layout.UNLOCK_ORDER.index(room)
            level, cost = min(2 + steps // 2, 9), f"SC|{25 * steps}"
        price = f' cost="{cost}"' if cost else ''
        out.append(f'  <Node name="{guid}" from="DecorSlot" guid="{guid}" room="{room}" level="{level}"{price} '
                   f'pos="{x + dx:.2f} {FLOOR[room] + dy:.2f}"/>')
    out.append('</Node>')
    return "\n".join(out) + "\n"


def placed_template(content):
    """The things placed in the map, as a template of their own, so that the map's geometry can be checked
    without the world around it. A kind whose template does not exist yet only holds its places."""
    out = ['<!-- Made by tools/make-pond. The things that stand in the map, by the GUIDs that saves hold. -->',
           '<Node name="Placed">']

    def exists(name):
        return any((content / "templates").rglob(f"{name}.xml"))

    for guid, room, dx, dy in EGG_SLOTS:
        x, _ = room_middle(room)
        look = f' from="EggSlot" room="{room}"' if exists("EggSlot") else ""
        out.append(f'  <Node name="{guid}"{look} pos="{x + dx:.2f} {FLOOR[room] + dy:.2f}"/>')
    for guid, set_id, keys, room, dx, dy in SET_CHESTS:
        x, _ = room_middle(room)
        look = f' from="SetChest" set="{set_id}" room="{room}"'
        out.append(f'  <Node name="{guid}"{look} pos="{x + dx:.2f} {FLOOR[room] + dy:.2f}"/>')
    templates = {"crab": "Crab", "notice": "EventNotice", "snail": "Snail", "log": "Log"}
    for guid, kind, room, dx, dy in SINGLES:
        x, _ = room_middle(room)
        template = templates[kind]
        look = ""
        if exists(template):
            look = f' from="{template}"' + (f' room="{room}"' if kind != "notice" else "")
        out.append(f'  <Node name="{guid}"{look} pos="{x + dx:.2f} {FLOOR[room] + dy:.2f}"/>')
    out.append('</Node>')
    return "\n".join(out) + "\n"
