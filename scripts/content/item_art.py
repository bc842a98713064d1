"""Item art: the 25 antiques, each defined once in content/art/items.json as flat coloured
piece shapes, and everything derived from that one definition so every view agrees:

- the "UI/Item" sprite atlas (content/Atlas/UI/Item.json, so the views' atlas name "UI/Item"
  finds it): the whole picture named by the item's Index ("101"), its silhouette ("101_dark"),
  each piece coloured ("TeaBowl1") and dark ("TeaBowl1_dark"), all at one pixel scale;
- the templates "Model/ItemModel" (search window silhouettes) and "Model/CheckItem";
- the coloured repair pieces "Item/Piece/<Piece>" (3D, with a collider);
- helpers for the other generators: model_node (the assembled 3D item, optionally on a
  plinth), silhouette_node / repair_silhouette_node, piece_node / warehouse_piece_node (a 3D
  piece; the warehouse one tagged "ItemPiece"), piece_ui_node / picture_ui_node (UI Images),
  sprite_name / piece_sprite / sprite_path, ui_item_size, items() / item(key).

Art space: x right, y up. Each item is fitted so its longer side is FIT units, centred on
x = 0 and standing on y = 0; its pictures are squares of BOX units centred on the middle of
its bounding box. A 3D piece's origin is the centre of its own bounding box. Piece n (from 1)
of an item is named Name + n.

Sections: loading and geometry · sprite names · 2D: atlas · UI nodes · 3D nodes · templates
(and generate()). Nodes and components come from content/nodes.py.
"""
import json
import math
import pathlib

from content.nodes import box_collider, image, mesh, node, r, rect, template, ui_node, vec, with_layer

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ART_FILE = ROOT / "content" / "art" / "items.json"
TABLE_FILE = ROOT / "content" / "refdata" / "item.txt"

ATLAS = "UI/Item"           # the atlas the repair and exhibition views look pictures up in
ATLAS_FILE = "Atlas/UI/Item.json"
BOX = 100.0                 # art box side, units
PX_PER_UNIT = 1.6           # sprite pixels per art unit
PAD = 2                     # transparent pixels around every sprite
MODEL_SCALE = 0.01          # metres per art unit of the 3D model (an item is about 1 m tall)
REPAIR_SCALE = 0.0034       # the repair table's silhouettes and pieces: an item 0.33 units (330 px)
UI_SCALE = 3.0              # UI units per art unit in the ItemModel / CheckItem templates
DEPTH = 14.0                # extrusion depth of a piece, art units
DETAIL_DEPTH = 2.0          # how far details stand out of the piece's front face
PLINTH_HEIGHT = 10.0        # art units
PLINTH_COLOUR = "#C9BBA8"
PLINTH_TOP = "#DDD2C2"
DARK = "#3E3A4C"            # the one colour of silhouettes
DARK_LINE = "#6A6482"       # piece divisions on a silhouette
DARK_SHADES = ["#3E3A4C", "#555070", "#47425A"]  # the repair table's silhouette, piece by piece
ARC_STEP = 12.0             # degrees per segment of an arc


# ---------------------------------------------------------------- loading and geometry

def _read_table():
    lines = TABLE_FILE.read_text(encoding="utf-8").splitlines()
    rows = []
    header = None
    for line in lines:
        cells = line.split("\t")
        if header is None:
            if cells and cells[0] == "Index":
                header = cells
            continue
        if not line.strip():
            continue
        row = dict(zip(header, cells))
        rows.append({"index": int(row["Index"]), "name": row["Name"], "room": int(row["RoomId"]),
                     "piece_count": int(row["PieceCount"])})
    return rows


def _arc_points(desc):
    """[cx, cy, r, a0, a1] or [cx, cy, rx, ry, a0, a1]; degrees counter-clockwise from +x,
    both ends included."""
    if len(desc) == 5:
        cx, cy, r, a0, a1 = desc
        rx = ry = r
    else:
        cx, cy, rx, ry, a0, a1 = desc
    steps = max(2, int(math.ceil(abs(a1 - a0) / ARC_STEP)))
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def _expand(points):
    out = []
    for p in points:
        if isinstance(p, dict):
            out.extend(_arc_points(p["arc"]))
        else:
            out.append((float(p[0]), float(p[1])))
    return out


def _same(p, q):
    return abs(p[0] - q[0]) < 0.01 and abs(p[1] - q[1]) < 0.01


def _dedupe(pts):
    # Arcs start and end on points also written out by hand; keep one of each.
    out = []
    for p in pts:
        if not out or not _same(out[-1], p):
            out.append(p)
    while len(out) > 1 and _same(out[0], out[-1]):
        out.pop()
    return out


def signed_area(pts):
    return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                     for i in range(len(pts)))


def shape_points(shape):
    """The polygon of one shape of the art file, counter-clockwise (y up)."""
    if "poly" in shape:
        pts = _expand(shape["poly"])
    elif "mirror" in shape:
        # The right half, top to bottom; the left half is its mirror image.
        half = _expand(shape["mirror"])
        left = [(-x, y) for (x, y) in reversed(half) if abs(x) > 1e-9]
        right = [p for p in half]
        pts = right + left
    elif "circle" in shape:
        cx, cy, r = shape["circle"]
        pts = _arc_points([cx, cy, r, 0, 360])[:-1]
    elif "ellipse" in shape:
        cx, cy, rx, ry = shape["ellipse"]
        pts = _arc_points([cx, cy, rx, ry, 0, 360])[:-1]
    elif "ring" in shape:
        # Annulus sector [cx, cy, r_out, r_in, a0, a1].
        cx, cy, ro, ri, a0, a1 = shape["ring"]
        pts = _arc_points([cx, cy, ro, a0, a1]) + _arc_points([cx, cy, ri, a1, a0])
    elif "rect" in shape:
        x, y, w, h = shape["rect"]
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    else:
        raise ValueError(f"item art: a shape needs poly, mirror, circle, ellipse, ring or rect: {shape}")
    pts = [(round(x, 3), round(y, 3)) for (x, y) in _dedupe(pts)]
    if signed_area(pts) < 0:
        pts.reverse()
    return pts


def _crosses(a, b, c, d):
    def side(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])
    d1, d2, d3, d4 = side(c, d, a), side(c, d, b), side(a, b, c), side(a, b, d)
    return d1 * d2 < 0 and d3 * d4 < 0


def check_simple(pts, what):
    """Raises when pts is not a simple polygon of positive area (the extruder and the picture
    rasteriser both need one), naming `what`."""
    if len(pts) < 3 or abs(signed_area(pts)) < 1e-3:
        raise ValueError(f"item art: {what} has no area")
    n = len(pts)
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            if _crosses(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]):
                raise ValueError(f"item art: {what} crosses itself (edges {i} and {j})")


def _bounds(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


FIT = 96.0                  # an item's longer side, art units, after fitting


class Piece:
    """One piece: its polygon and details in art space, and its anchor (the centre of its
    bounding box), which is where a lone piece node puts its origin."""

    def __init__(self, item, n, desc, place):
        self.item = item
        self.n = n
        self.name = f"{item.name}{n}"
        self.colour = desc["colour"]
        self.line = desc.get("line") or _shade(self.colour, 0.72)
        self.points = place(shape_points(desc))
        self.native = place.native(desc)
        self.details = [(d["colour"], place(shape_points(d)), place.native(d)) for d in desc.get("details", [])]
        check_simple(self.points, self.name)
        for i, (_, pts, _) in enumerate(self.details):
            check_simple(pts, f"{self.name} detail {i + 1}")
        x0, y0, x1, y1 = _bounds(self.points)
        self.bounds = (x0, y0, x1, y1)
        self.anchor = ((x0 + x1) / 2, (y0 + y1) / 2)


class Item:
    """An item kind with its art, fitted so its longer side is FIT units, centred on x = 0 and
    standing on y = 0. `centre` is the middle of its bounding box: the centre of its pictures."""

    def __init__(self, row, desc):
        self.index = row["index"]
        self.name = row["name"]
        self.room = row["room"]
        self.piece_count = row["piece_count"]
        self.title = desc.get("title", self.name)
        specs = desc["pieces"]
        if len(specs) != self.piece_count:
            raise ValueError(f"item art: {self.name} has {len(specs)} pieces, the table says "
                             f"{self.piece_count}")
        turn = math.radians(desc.get("rotate", 0.0))
        c, s = math.cos(turn), math.sin(turn)

        def rotate(pts):
            return [(x * c - y * s, x * s + y * c) for (x, y) in pts]

        raw = [p for piece in specs for p in rotate(shape_points(piece))]
        x0, y0, x1, y1 = _bounds(raw)
        k = FIT / max(x1 - x0, y1 - y0)
        mid = (x0 + x1) / 2

        def place(pts):
            return [(round((x - mid) * k, 3), round((y - y0) * k, 3)) for (x, y) in rotate(pts)]

        def native(shape):
            # Circles and upright rectangles keep their exact form for the 2D pictures.
            if "circle" in shape:
                cx, cy, r = shape["circle"]
                (px, py), = place([(cx, cy)])
                return ("circle", px, py, r * k)
            if "rect" in shape and abs(s) < 1e-9 and c > 0:
                x, y, w, h = shape["rect"]
                (px, py), = place([(x, y)])
                return ("rect", px, py, w * k, h * k)
            return None

        place.native = native

        self.pieces = [Piece(self, n + 1, p, place) for n, p in enumerate(specs)]
        self.bounds = _bounds([p for piece in self.pieces for p in piece.points])
        self.centre = ((self.bounds[0] + self.bounds[2]) / 2, (self.bounds[1] + self.bounds[3]) / 2)


_ITEMS = None


def items():
    """Every item of the item table, in table order, with its art."""
    global _ITEMS
    if _ITEMS is None:
        art = json.loads(ART_FILE.read_text(encoding="utf-8"))
        by_name = {a["name"]: a for a in art["items"]}
        out = []
        for row in _read_table():
            if row["name"] not in by_name:
                raise ValueError(f"item art: no art for {row['name']} in content/art/items.json")
            out.append(Item(row, by_name[row["name"]]))
        _ITEMS = out
    return _ITEMS


def item(key):
    """An item by its Name or Index."""
    for it in items():
        if it.name == key or it.index == key or str(it.index) == str(key):
            return it
    raise KeyError(f"item art: no item {key}")


def piece_names(it):
    return [p.name for p in _item(it).pieces]


def _item(it):
    return it if isinstance(it, Item) else item(it)


def _piece(it, n):
    it = _item(it)
    if not 1 <= n <= len(it.pieces):
        raise IndexError(f"item art: {it.name} has no piece {n}")
    return it.pieces[n - 1]


def _shade(colour, k):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#{:02X}{:02X}{:02X}".format(*(max(0, min(255, int(v * k))) for v in (r, g, b)))


# ---------------------------------------------------------------- sprite names

def sprite_name(it):
    """The whole picture: named by the item's Index, as the views look it up."""
    return str(_item(it).index)


def silhouette_sprite(it):
    return f"{_item(it).index}_dark"


def piece_sprite(it, n, dark=False):
    return _piece(it, n).name + ("_dark" if dark else "")


def sprite_path(sprite):
    """The text an Image's "sprite" field takes."""
    return f"{ATLAS}/{sprite}"


# ---------------------------------------------------------------- 2D: atlas

def _to_px(pts, origin_x, top_y):
    return [[round((x - origin_x) * PX_PER_UNIT + PAD, 2), round((top_y - y) * PX_PER_UNIT + PAD, 2)]
            for (x, y) in pts]


def _shape_2d(points, native, origin_x, top_y, **style):
    if native and native[0] == "circle":
        _, cx, cy, r = native
        (x, y), = _to_px([(cx, cy)], origin_x, top_y)
        out = {"type": "circle", "center": [x, y], "radius": round(r * PX_PER_UNIT, 2)}
    elif native and native[0] == "rect":
        _, x, y, w, h = native
        (px, py), = _to_px([(x, y + h)], origin_x, top_y)
        out = {"type": "rect", "rect": [px, py, round(w * PX_PER_UNIT, 2), round(h * PX_PER_UNIT, 2)]}
    else:
        out = {"type": "polygon", "points": _to_px(points, origin_x, top_y)}
    out.update(style)
    return out


def _piece_shapes(piece, origin_x, top_y, dark):
    if dark:
        return [_shape_2d(piece.points, piece.native, origin_x, top_y, fill=DARK, outline=DARK_LINE,
                          outline_width=1.6)]
    out = [_shape_2d(piece.points, piece.native, origin_x, top_y, fill=piece.colour, outline=piece.line,
                     outline_width=1.6)]
    for colour, pts, native in piece.details:
        out.append(_shape_2d(pts, native, origin_x, top_y, fill=colour))
    return out


def _px_size(w_units, h_units):
    return [int(math.ceil(w_units * PX_PER_UNIT)) + 2 * PAD, int(math.ceil(h_units * PX_PER_UNIT)) + 2 * PAD]


def whole_sprite_size():
    return _px_size(BOX, BOX)


def piece_sprite_size(it, n):
    x0, y0, x1, y1 = _piece(it, n).bounds
    return _px_size(x1 - x0, y1 - y0)


def atlas():
    sprites = []
    for it in items():
        for dark, name in ((False, sprite_name(it)), (True, silhouette_sprite(it))):
            shapes = []
            for piece in it.pieces:
                shapes.extend(_piece_shapes(piece, it.centre[0] - BOX / 2, it.centre[1] + BOX / 2, dark))
            sprites.append({"name": name, "size": whole_sprite_size(), "shapes": shapes})
        for piece in it.pieces:
            x0, y0, x1, y1 = piece.bounds
            for dark in (False, True):
                sprites.append({"name": piece_sprite(it, piece.n, dark), "size": piece_sprite_size(it, piece.n),
                                "shapes": _piece_shapes(piece, x0, y1, dark)})
    return {"sprites": sprites}


# ---------------------------------------------------------------- UI nodes

def _ui_node(name, size, pos, sprite, active=True, raycast=False):
    return ui_node(name, [rect(size=vec(size, 2), anchored_position=vec(pos, 2)),
                          image(sprite_path(sprite), raycast_target=raycast, preserve_aspect=True)], active=active)


def fit_scale(it, n, side, max_scale=4.0):
    """The UI scale at which piece n fills a square of `side` UI units (at most max_scale, so
    small pieces stay sharp)."""
    w, h = piece_sprite_size(it, n)
    return min(side * PX_PER_UNIT / max(w, h), max_scale)


def piece_ui_node(it, n, dark=False, name=None, scale=UI_SCALE, placed=True, active=True, raycast=False,
                  fit=None):
    """A piece as a UI Image. placed: at its place relative to the item's centre (so pieces
    sharing one parent draw the whole item, matching the whole picture); else centred.
    fit: centred and scaled to fill a square of that many UI units (see fit_scale)."""
    piece = _piece(it, n)
    if fit is not None:
        scale, placed = fit_scale(it, n, fit), False
    w, h = piece_sprite_size(it, n)
    size = (w / PX_PER_UNIT * scale, h / PX_PER_UNIT * scale)
    cx, cy = piece.item.centre
    pos = ((piece.anchor[0] - cx) * scale, (piece.anchor[1] - cy) * scale) if placed else (0, 0)
    return _ui_node(name or piece.name, size, pos, piece_sprite(it, n, dark), active, raycast)


def picture_ui_node(it, name=None, size=None, dark=False, pos=(0, 0), active=True, raycast=False):
    """The whole picture (or its silhouette) as a UI Image, size in UI units (square)."""
    it = _item(it)
    side = size if size is not None else ui_item_size()[1]
    w, h = whole_sprite_size()
    return _ui_node(name or sprite_name(it), (side * w / h, side), pos,
                    silhouette_sprite(it) if dark else sprite_name(it), active, raycast)


def ui_item_size(scale=UI_SCALE):
    """UI size of the item box as ItemModel draws it."""
    w, h = whole_sprite_size()
    return [w / PX_PER_UNIT * scale, h / PX_PER_UNIT * scale]


# ---------------------------------------------------------------- 3D nodes

def _mesh(points, depth, colour, origin, scale):
    ox, oy = origin
    return mesh(colour, "extrude", points=[[r((x - ox) * scale), r((y - oy) * scale)] for (x, y) in points],
                depth=r(depth * scale))


def _piece_body(piece, scale, dark, origin):
    """Mesh and detail children of a piece whose node origin sits at `origin` (art space)."""
    # dark: True for the one silhouette colour, or a colour of its own (the repair table tells
    # neighbouring pieces apart by shade).
    colour = piece.colour if not dark else (dark if isinstance(dark, str) else DARK)
    comps = [_mesh(piece.points, DEPTH, colour, origin, scale)]
    children = []
    if not dark:
        # Details stand a little out of the front face (front is -z, towards the camera).
        z = -(DEPTH / 2 + DETAIL_DEPTH / 2) * scale + 0.0005
        for i, (colour, pts, _) in enumerate(piece.details):
            children.append(node(f"Detail{i + 1}", (0, 0, z), components=[_mesh(pts, DETAIL_DEPTH, colour, origin,
                                                                                 scale)]))
    return comps, children


def piece_node(it, n, name=None, scale=MODEL_SCALE, dark=False, collider=False, tag=None, layer=None,
               position=None, active=True, min_collider=0.0):
    """A piece as a 3D node: origin at the piece's anchor; position defaults to its place in the
    assembled item (relative to the item's base centre). collider: a box around the piece, no
    side under min_collider (a small piece still takes a fingertip)."""
    piece = _piece(it, n)
    comps, children = _piece_body(piece, scale, dark, piece.anchor)
    if collider:
        x0, y0, x1, y1 = piece.bounds
        size = ((x1 - x0) * scale, (y1 - y0) * scale, DEPTH * scale)
        comps.append(box_collider(tuple(round(max(v, min_collider), 4) for v in size)))
    if position is None:
        position = (piece.anchor[0] * scale, piece.anchor[1] * scale, 0)
    out = node(name or piece.name, position, components=comps, children=children, tag=tag, layer=layer,
               active=active)
    return with_layer(out, layer)


# World units: a warehouse piece takes taps on at least this box, however small it is drawn.
WAREHOUSE_MIN_COLLIDER = 0.33


def warehouse_piece_node(it, n, scale=MODEL_SCALE, layer="Piece", active=True):
    """A piece lying in a warehouse slot: centred on the slot, tagged "ItemPiece"."""
    return piece_node(it, n, scale=scale, collider=True, tag="ItemPiece", layer=layer,
                      position=[0, 0, 0], active=active, min_collider=WAREHOUSE_MIN_COLLIDER)


def plinth_node(it, scale=MODEL_SCALE, name="Plinth"):
    x0, _, x1, _ = _item(it).bounds
    w = max(x1 - x0, 30.0) + 16.0
    d = DEPTH + 16.0
    return node(name, (0, PLINTH_HEIGHT * scale / 2, 0), scale=(w * scale, PLINTH_HEIGHT * scale, d * scale),
                components=[mesh(PLINTH_COLOUR)],
                children=[node("Top", (0, 0.5, 0), scale=(1.04, 0.12, 1.04), components=[mesh(PLINTH_TOP)])])


def model_node(it, name=None, scale=MODEL_SCALE, plinth=True, dark=False, layer=None, active=True):
    """The assembled item: one child per piece at its place (named after the piece), standing
    on a plinth when asked. Origin: the centre of the base (floor level)."""
    it = _item(it)
    lift = PLINTH_HEIGHT * scale if plinth else 0.0
    pieces = node("Pieces", (0, lift, 0), layer=layer,
                  children=[piece_node(it, p.n, scale=scale, dark=dark, layer=layer) for p in it.pieces])
    children = [pieces]
    if plinth:
        children.insert(0, plinth_node(it, scale))
    return with_layer(node(name or it.name, None, children=children, layer=layer, active=active), layer)


def silhouette_node(it, name=None, scale=MODEL_SCALE, layer=None, active=True):
    """The dark silhouette: one dark child per piece, in piece order, at its place (the repair
    table's "Dark/<Name>" children)."""
    it = _item(it)
    out = node(name or it.name, None, layer=layer, active=active,
               children=[piece_node(it, p.n, scale=scale, dark=True, layer=layer) for p in it.pieces])
    return with_layer(out, layer)


def repair_silhouette_node(it, name=None, layer=None, active=True):
    """The silhouette the repair table shows, at the scale of the "Item/Piece" templates; its
    pieces in turning shades, so the player sees where each piece goes."""
    it = _item(it)
    out = {"name": name or it.name}
    if not active:
        out["active"] = False
    if layer:
        out["layer"] = layer
    out["children"] = [piece_node(it, p.n, scale=REPAIR_SCALE, dark=DARK_SHADES[(p.n - 1) % len(DARK_SHADES)],
                                  layer=layer) for p in it.pieces]
    return with_layer(out, layer)


# ---------------------------------------------------------------- templates

def item_model_template():
    """"Model/ItemModel": children "Dark" and "Light", each with one Image per piece of every
    item, named after the piece, placed so the pieces of one item draw it whole."""
    size = ui_item_size()
    groups = []
    for group, dark in (("Dark", True), ("Light", False)):
        children = [piece_ui_node(it, p.n, dark=dark, active=False) for it in items() for p in it.pieces]
        groups.append(ui_node(group, [rect(stretch=[0, 0, 0, 0])], children))
    return template(ui_node("ItemModel", [rect(size=vec(size, 2))], groups))


CHECK_SIDE = 120


def check_item_template():
    """"Model/CheckItem": child "Light" with one Image per piece name, each centred and as large
    as the panel's slot allows, so small pieces read as well as big ones."""
    side = CHECK_SIDE
    children = [piece_ui_node(it, p.n, fit=side - 16, active=False) for it in items() for p in it.pieces]
    return template(ui_node("CheckItem", [rect(size=[side, side])],
                            [ui_node("Light", [rect(stretch=[0, 0, 0, 0])], children)]))


def repair_piece_template(it, n):
    """"Item/Piece/<Piece>": a coloured piece for the repair table, with its collider, at the
    scale of the table's silhouettes (repair_silhouette_node)."""
    return template(piece_node(it, n, scale=REPAIR_SCALE, collider=True, position=(0, 0, 0)))


def generate():
    files = {ATLAS_FILE: atlas(),
             "Model/ItemModel.json": item_model_template(),
             "Model/CheckItem.json": check_item_template()}
    for it in items():
        for p in it.pieces:
            files[f"Item/Piece/{p.name}.json"] = repair_piece_template(it, p.n)
    return files
