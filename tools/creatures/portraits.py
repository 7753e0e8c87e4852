"""The still pictures of a set, all derived from the drawings of its adults."""

from drawing import WHITE, Canvas, darker, document, lighter, number, placed, tube

ICON = (0, 0, 256, 256)
CARD = (0, 0, 520, 400)
CARVING = (0, 0, 200, 140)


def _fitted(creature, box, margin, tilt=0):
    """The creature at rest, as large as fits in the middle of the box."""
    parts = creature.at_rest()
    corners = []
    for left, top, right, bottom in (part.box() for part in parts):
        corners += placed([(left, top), (right, top), (right, bottom), (left, bottom)], (0, 0), tilt)
    xs, ys = zip(*corners)
    scale = min((box[2] - 2 * margin) / (max(xs) - min(xs)), (box[3] - 2 * margin) / (max(ys) - min(ys)))
    x, y = (box[2] - (max(xs) + min(xs)) * scale) / 2, (box[3] - (max(ys) + min(ys)) * scale) / 2
    transform = f"translate({number(x)} {number(y)}) scale({number(scale, 3)}) rotate({-tilt})"
    return f'<g transform="{transform}">\n' + "\n".join(part.content() for part in parts) + "\n</g>"


def _bubbles(canvas, bubbles):
    for x, y, radius in bubbles:
        canvas.oval((x, y), radius, radius, "#DFF7F4", "#7CCBC8", 2.4, opacity=0.8)
        canvas.oval((x - radius * 0.3, y - radius * 0.35), radius * 0.26, radius * 0.26, WHITE)


def icon(creature):
    return document(ICON, _fitted(creature, ICON, 2))


def card(creature):
    bubbles = Canvas("bubbles")
    _bubbles(bubbles, [(492, 92, 8), (474, 58, 12), (498, 24, 15)])
    return document(CARD, bubbles.content() + "\n" + _fitted(creature, CARD, 10, tilt=6))


def _silhouette(creature, effects):
    """The creature through a filter whose `effects` find its solid shape as "shape"."""
    solid = (
        '<feComponentTransfer in="SourceAlpha" result="solid">'
        '<feFuncA type="linear" slope="3"/></feComponentTransfer>'
        # The drawing's dark lines are kept, as ridges left standing in the shape.
        f'<feColorMatrix in="SourceGraphic" result="lines" values="{"0 " * 15}-3 -6 -1 4.2 0"/>'
        '<feComposite in="solid" in2="lines" operator="arithmetic" k2="1" k3="-0.6" result="shape"/>'
    )
    region = f'filterUnits="userSpaceOnUse" x="0" y="0" width="{CARVING[2]}" height="{CARVING[3]}"'
    definition = f'<filter id="relief" {region} color-interpolation-filters="sRGB">{solid}{effects}</filter>'
    figure = _fitted(creature, CARVING, 18)
    return document(CARVING, f'{definition}\n<g filter="url(#relief)">\n{figure}\n</g>')


def _flood(colour, shape, result, opacity=1):
    return (
        f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
        f'<feComposite in2="{shape}" operator="in" result="{result}"/>'
    )


def _merge(*layers):
    return "<feMerge>" + "".join(f'<feMergeNode in="{layer}"/>' for layer in layers) + "</feMerge>"


def carving(creature):
    """Cut into whatever lies behind it: dark, with light caught on the lower lip."""
    lip = '<feOffset in="solid" dy="2.5"/><feComposite in2="solid" operator="out" result="edge"/>'
    layers = _flood("#FFF0C8", "edge", "lip", 0.7) + _flood("#3B2A22", "shape", "cut", 0.85)
    return _silhouette(creature, lip + layers + _merge("lip", "cut"))


def carving_glow(creature):
    halo = '<feGaussianBlur in="solid" stdDeviation="6" result="spread"/>'
    layers = _flood("#FFC94A", "spread", "halo") + _flood("#FFF8D6", "shape", "core")
    return _silhouette(creature, halo + layers + _merge("halo", "halo", "core"))


def emblem(creature, colours):
    """A medallion of the set's own water, with its best-known resident."""
    canvas = Canvas("emblem")
    centre, rim = (128, 128), colours["rim"]
    canvas.oval(centre, 122, 122, canvas.gradient((0, 6), (0, 250), [lighter(rim, 0.5), rim]), darker(rim), 5)
    canvas.oval(centre, 104, 104, canvas.gradient((0, 24), (0, 232), colours["water"]))
    with canvas.inside([placed([(104, 0)], centre, angle)[0] for angle in range(0, 360, 30)]):
        canvas.lines([[(120, 10), (70, 170)], [(170, 10), (135, 150)]], WHITE, 20, opacity=0.2, soft=5)
        for x, height, lean in ((56, 100, -10), (80, 74, 8), (172, 70, -8), (198, 104, 10)):
            leaf = tube([(x, 232), (x - lean, 232 - height * 0.5), (x + lean, 232 - height)], (5, 9, 2))
            canvas.shape(leaf, colours["weed"], darker(colours["weed"], 0.35), 2.5)
        canvas.oval((128, 240), 110, 34, "#E9D3A1", "#B08D62", 3)
        _bubbles(canvas, [(180, 72, 6), (166, 52, 8)])
    canvas.oval(centre, 104, 104, "none", darker(rim), 4)
    return document(ICON, canvas.content() + "\n" + _fitted(creature, ICON, 37, tilt=8))
