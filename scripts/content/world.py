"""The world scene "World/World" (museum, repair room and close-up, sell room and counter, map,
warehouse, car, pointer, light), the camera rig "World/CameraRig", the materials "Light" and
"Dark" and the effect "Particle/smoke".

The world is instantiated turned by WORLD_YAW about y, so its local axes run diagonally on
screen (the museum reads as an isometric model). The camera's numbers are world values:
points that the camera must reach are given here in world coordinates and turned into the
world's local frame by to_local(); nodes that must face or align with the camera get the
counter-turn. Units are metres; the warehouse is a tabletop-sized model (its camera is close).
Nodes and components come from content/nodes.py.

Sections: frames (world and local axes, the shared shape helpers) · museum (rooms, desk,
ground) · museum: visitors' walks · car · map · warehouse · repair close-up and sell counter ·
pointer and light · camera rig, materials, smoke (and generate()).
"""
import math

from content import item_art, sundry_art
from content.texts import tr
from content.nodes import box_collider, component, image, mesh, node, r, rect, template, text, ui_node, with_layer

WORLD_YAW = 35.731
PITCH = 40.0                      # the museum and map camera look down this much
CAM_BACK = 11.1                   # the rig stands this far behind what it centres (no UI)
CAM_Y = round(CAM_BACK * math.tan(math.radians(PITCH)), 3)

# Soft, flat colours.
LAWN = "#A8D5A2"
LAWN_DARK = "#8CC487"
STREET = "#B9BCC4"
KERB = "#E4E2DC"
FLOOR = "#F3E9D8"
FLOOR_HALL = "#EBDDC5"
WALL = "#FBF6EE"
WALL_TRIM = "#D8C7AE"
ROOF_EDGE = "#C9B497"
ROOM_FLOORS = ["#F2C9AE", "#BFD8EC", "#CBE2BC", "#E2CCEB", "#F2DE9C"]
ROOM_RUGS = ["#E4A98A", "#93B8D8", "#A5CC95", "#C7A6D6", "#E3C46E"]
LOCKED_FLOOR = "#CFCBC4"
ROPE = "#B0413E"
POST = "#C9A24A"
DESK = "#9C6B43"
DESK_TOP = "#E7C9A0"
VAN = "#F2C14E"
VAN_DARK = "#3C4048"
GLASS = "#A9D6E5"
WOOD = "#C28E5C"
WOOD_DARK = "#9A6B3F"
CRATE = "#D2A06A"
CRATE_LID = "#B8834F"
CRATE_INSIDE = "#5C4129"          # an opened crate's floor: dark, so it reads as searched
CRATE_INSIDE_WALL = "#7A5636"
CRATE_RIM = "#E3B985"
SHED_WALL = "#9FB3C8"
SHED_FLOOR = "#A89F92"
SHED_ROOF = "#6F8299"
DOOR = "#E8743B"
DOOR_LINES = "#C95F2C"
SEA = "#8FC9E8"
ISLAND = "#E8DDB5"
TILE_BASE = "#F2EEE6"
POINTER = "#FF7A45"
POINTER_EDGE = "#FFFFFF"

MAIN_LAYERS_OFF = ["UI", "Repair", "Box", "Piece", "Pointer", "FX", "WareHouse"]
ALL_LAYERS = ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Repair", "Box", "Piece",
              "Show", "Map", "Car", "Pointer", "FX", "WareHouse", "Sell", "WorldUI"]


# ---------------------------------------------------------------- frames

def _rot(x, z, deg):
    a = math.radians(deg)
    # Euler y: (0, 90, 0) turns +z into +x.
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def to_local(x, y, z):
    """A world point in the world's local frame."""
    lx, lz = _rot(x, z, -WORLD_YAW)
    return [r(lx), r(y), r(lz)]


def to_world(x, y, z):
    wx, wz = _rot(x, z, WORLD_YAW)
    return (wx, y, wz)


def solid(name, pos, size, colour, prim="box", euler=None, layer=None, material=None):
    """A leaf shape: a unit primitive scaled to size (x, y, z), centred on pos."""
    m = component("MeshRenderer", primitive=prim, material=material) if material else mesh(colour, prim)
    return node(name, pos, euler, size, [m], layer=layer)


def collider(size, centre=(0, 0, 0)):
    return box_collider(size, centre)


def camera(**fields):
    return component("Camera", **fields)


def ui(name, components, children=None, active=True):
    return ui_node(name, components, children or (), active, layer="WorldUI")


def ui_text(value, size, colour="#FFFFFF", bold=True):
    return text(value, size, colour, bold=bold)


def ui_tr_text(key, size, colour="#FFFFFF", bold=True):
    """A world canvas text showing the text table's key."""
    return text(tr(key), size, colour, bold=bold, text_id=key)


def world_canvas(name, pos, size, scale, children, active=True, yaw_parent=WORLD_YAW):
    """A world-space canvas facing the main camera (its turn undoes the parents' yaw)."""
    return node(name, pos, euler=[PITCH, -yaw_parent, 0], scale=scale, layer="WorldUI", active=active,
                components=[component("Canvas", mode="world", size=list(size)), rect(size=list(size))],
                children=children)


def button_canvas(name, pos, size, sprite, text_name, value, active=True, scale=0.004):
    """A world canvas that is itself a button (found by its own name) with one text child."""
    out = world_canvas(name, pos, size, scale, [ui(text_name, [rect(stretch=[0, 0, 0, 4]), ui_text(value, 40)])],
                       active=active)
    out["components"] += [image(sprite, image_type="sliced"), {"type": "Button"}]
    return out


def ui_button(name, size, pos, sprite, children, active=True):
    return ui(name, [rect(size=list(size), anchored_position=list(pos)),
                     image(sprite, image_type="sliced"), {"type": "Button"}],
              children, active)


def particles(colour, end_colour, **fields):
    return component("ParticleSystem", colour=colour, end_colour=end_colour, **fields)


def sparkle(name="FX", pos=(0, 0.05, 0), colour="#FFE58A", play=False):
    return node(name, pos, euler=[-90, 0, 0], components=[
        particles(colour, "#FFFFFF00", duration=1.0, looping=True, rate=14, lifetime=1.2, speed=0.5,
                  spread=35, radius=0.4, size=[0.08, 0.0], play_on_awake=play, capacity=48)])


# ---------------------------------------------------------------- museum

O_SHOW = (0.45, 3.1)                       # world xz of the museum's origin (centre of the rooms row)
ROOM_U = [-5.0 + 2.5 * i for i in range(5)]
ROOM_SIZE = 2.4
WALL_H = 0.45
WALL_T = 0.08
ENTRANCE_U = -0.8                  # the door and ticket line, beside (not under) the van's button


def wall(name, u0, v0, u1, v1, h=WALL_H, colour=WALL):
    """A wall from (u0, v0) to (u1, v1) along one local axis."""
    cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
    su = abs(u1 - u0) or WALL_T
    sv = abs(v1 - v0) or WALL_T
    return node(name, (cu, h / 2, cv), children=[
        obstacle(solid("Wall", (0, 0, 0), (su, h, sv), colour)),
        solid("Trim", (0, h / 2, 0), (su + 0.02, 0.04, sv + 0.02), ROOF_EDGE)])


def exhibit_spots():
    """Local spots of the five stands of a room (room centre origin)."""
    return [(-0.75, 0.7), (0.0, 0.75), (0.75, 0.7), (-0.75, -0.25), (0.75, -0.25)]


# ---------------------------------------------------------------- museum: visitors' walks

# Mirrors of the model's tables: the road points where visitors stop in each room (AreaMgr)
# and the kinds they look at there, in order (ShowRoomInfo). A test checks that each stop
# stands in front of its kind's treasure.
STOP_POINTS = [[2, 4, 5, 7, 9], [2, 4, 5, 7, 9], [2, 4, 6, 8, 10], [2, 4, 6, 8, 10], [2, 4, 6, 8, 10]]
VISIT_ORDER = [[104, 105, 102, 101, 103], [203, 204, 205, 201, 202], [302, 304, 305, 301, 303],
               [405, 404, 402, 401, 403], [504, 505, 501, 502, 503]]
VISITOR_RADIUS = 0.06              # the walkable map keeps walkers this far from obstacles
ROAD_DOOR = (0.0, -0.95)           # road points 0 and last: just inside the room's door
ROAD_HUB = (0.0, 0.12)             # the open middle of a room that in-between points lean to
ROAD_OUT = (0.0, -0.5)             # between the front stands, on the way back to the door
STAND_CLEAR = 0.24                 # half the stand's footprint and the visitor's radius


def obstacle(n, size=None, centre=None):
    """Marks a node as a box visitors walk around (its own unit box unless size is given)."""
    comp = {"type": "NavObstacle"}
    if size is not None:
        comp["size"] = [r(v) for v in size]
    if centre is not None:
        comp["centre"] = [r(v) for v in centre]
    n.setdefault("components", []).append(comp)
    return n


def view_spot(k):
    """Where a visitor stands to look at stand k: in front of the back row, inside of the front row."""
    su, sv = exhibit_spots()[k]
    if sv > 0.3:
        return (su, sv - 0.38)
    return (su - 0.38 if su > 0 else su + 0.38, sv)


def _clear_of_stands(a, b):
    for su, sv in exhibit_spots():
        for t in [i / 20 for i in range(21)]:
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            if abs(x - su) < STAND_CLEAR and abs(z - sv) < STAND_CLEAR:
                return False
    return True


def visit_road(i):
    """Road points of room i: the door, then the stop points in front of the kinds in visit
    order (in-between points lean towards the room's middle), then between the front stands
    back to the door."""
    stops = STOP_POINTS[i]
    order = VISIT_ORDER[i]
    count = stops[-1] + 3
    fixed = {0: ROAD_DOOR, count - 2: ROAD_OUT, count - 1: ROAD_DOOR}
    for n, k in enumerate(stops):
        fixed[k] = view_spot(order[n] % 100 - 1)
    pts = []
    for j in range(count):
        if j in fixed:
            pts.append(fixed[j])
            continue
        prev = max(x for x in fixed if x < j)
        nxt = min(x for x in fixed if x > j)
        t = (j - prev) / (nxt - prev)
        a, b = fixed[prev], fixed[nxt]
        mid = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        pts.append((mid[0] * 0.6 + ROAD_HUB[0] * 0.4, mid[1] * 0.6 + ROAD_HUB[1] * 0.4))
    for a, b in zip(pts, pts[1:]):
        if not _clear_of_stands(a, b):
            raise SystemExit(f"world: room {i + 1}'s visit road runs through a stand between {a} and {b}")
    return [node(f"Point{n}", (u, 0, v)) for n, (u, v) in enumerate(pts)]


def open_fx(name="OpenFX"):
    """The burst of a room opening: confetti of three colours up and out once, and a ring of
    sparkles on the floor."""
    def confetti(colour, end, count, speed):
        return particles(colour, end, duration=0.6, looping=False, rate=0, bursts=[[0, count]], lifetime=1.5,
                         lifetime_random=0.4, speed=speed, speed_random=0.6, spread=50, radius=0.45, gravity=1.5,
                         size=[0.11, 0.05], play_on_awake=False, capacity=48)
    return node(name, (0, 0.05, 0), euler=[-90, 0, 0], components=[confetti("#FFD24A", "#FFB34700", 40, 1.8)],
                children=[
                    node("Pink", components=[confetti("#FF7EB3", "#FF7EB300", 30, 1.6)]),
                    node("Blue", components=[confetti("#6EC6FF", "#6EC6FF00", 30, 1.7)]),
                    node("Sparkle", components=[particles(
                        "#FFFFFF", "#FFF3B000", duration=0.4, looping=False, rate=0, bursts=[[0, 36]], lifetime=0.9,
                        speed=0.4, spread=85, radius=0.9, size=[0.08, 0.0], play_on_awake=False, capacity=40)])])


def collect_button(pos):
    """The museum's collect button over the hall's front wall: a coin and the uncollected gold,
    bobbing gently so that it catches the eye."""
    size = (250, 96)
    coin = ui("Coin", [rect(size=[70, 70], anchored_position=[-78, 4]), image("Icon/coin", preserve_aspect=True)])
    label = ui("txtGold", [rect(stretch=[64, 0, 10, 4]), ui_text("0", 40)])
    out = world_canvas("btnCollect", pos, size, 0.0042, [coin, label], active=False)
    out["components"] += [image("UI/anniu 2", image_type="sliced"), {"type": "Button"},
                          {"type": "Animator", "default": "Bob", "clips": [{"name": "Bob", "length": 1.2, "loop": True,
                           "tracks": [{"path": "", "channel": "position", "keys": [
                               [0, *out["position"]], [0.6, out["position"][0], r(out["position"][1] + 0.06),
                                                       out["position"][2]], [1.2, *out["position"]]]}]}]}]
    return out


def nav_area():
    """The museum's walkable grid: the street in front, the hall and the five rooms."""
    return node("NavArea", (0, 0, -1.9), components=[
        {"type": "NavArea", "size": [13.4, 6.8], "cell_size": 0.075, "agent_radius": VISITOR_RADIUS}])


def room_node(i):
    room_items = [it for it in item_art.items() if it.room == i + 1]
    u = ROOM_U[i]
    half = ROOM_SIZE / 2
    stands, treasures, fx = [], [], []
    for k, (su, sv) in enumerate(exhibit_spots()):
        stands.append(node(f"Stand{k + 1}", (su, 0, sv), children=[
            obstacle(solid("Base", (0, 0.06, 0), (0.36, 0.12, 0.36), "#D9CFC1")),
            solid("Top", (0, 0.125, 0), (0.4, 0.02, 0.4), "#EDE6DA")]))
        if k < len(room_items):
            it = room_items[k]
            model = item_art.model_node(it, name=it.name, scale=0.0045, plinth=False, layer="Show", active=False)
            model["position"] = [su, 0.135, sv]
            model["euler"] = [0, r(-WORLD_YAW), 0]   # faces the camera
            treasures.append(model)
            fx.append(node(f"FX{k + 1}", (su, 0.2, sv)))
    road = visit_road(i)
    lock = node("Lock", children=[
        solid("Floor", (0, 0.012, 0), (ROOM_SIZE - 0.1, 0.02, ROOM_SIZE - 0.1), LOCKED_FLOOR),
        node("Rope", (0, 0, -half + 0.15), children=[
            solid("PostL", (-0.5, 0.12, 0), (0.05, 0.24, 0.05), POST, prim="cylinder"),
            solid("PostR", (0.5, 0.12, 0), (0.05, 0.24, 0.05), POST, prim="cylinder"),
            solid("Rope", (0, 0.2, 0), (1.0, 0.025, 0.025), ROPE)]),
        button_canvas("btnCollect", (0, 0.55, 0), (220, 90), "UI/anniu 4", "txtGold", "0", active=False)])
    unlock = node("Unlock", active=False, children=[
        solid("Floor", (0, 0.012, 0), (ROOM_SIZE - 0.1, 0.02, ROOM_SIZE - 0.1), ROOM_FLOORS[i]),
        solid("Rug", (0, 0.025, 0.05), (1.1, 0.01, 0.7), ROOM_RUGS[i]),
        node("TreasureRoot", children=treasures),
        node("FXPoints", children=fx),
        node("VisitRoad", children=road),
        open_fx()])
    walls = [wall("WallBack", -half, half, half, half), wall("WallLeft", -half, -half, -half, half),
             wall("WallRight", half, -half, half, half),
             wall("WallFrontL", -half, -half, -0.35, -half), wall("WallFrontR", 0.35, -half, half, -half)]
    return node(f"Room{i + 1}", (u, 0, 0), children=[
        node("Floor", (0, 0.01, 0), tag="Room", layer="Show", components=[collider((ROOM_SIZE, 0.02, ROOM_SIZE))]),
        solid("Base", (0, 0.005, 0), (ROOM_SIZE, 0.01, ROOM_SIZE), FLOOR),
        node("Walls", children=walls),
        node("Stands", children=stands),
        lock, unlock])


def ticket_desk():
    return node("TicketDesk", (ENTRANCE_U, 0, -2.75), children=[
        obstacle(solid("Counter", (0, 0.14, 0), (0.8, 0.28, 0.3), DESK), size=(1.08, 1, 1.2)),
        solid("Top", (0, 0.29, 0), (0.86, 0.03, 0.36), DESK_TOP),
        solid("Sign", (0, 0.55, 0.12), (0.5, 0.2, 0.03), "#3D6E9E"),
        solid("SignText", (0, 0.55, 0.1), (0.36, 0.05, 0.01), "#FFFFFF"),
        solid("Register", (0.25, 0.34, 0), (0.14, 0.08, 0.12), "#5A5F6B")])


def show_room():
    hall_u0, hall_u1, hall_v0, hall_v1 = -6.25, 6.25, -3.4, -1.2
    hall = node("BG", (0, 0.005, -2.3), tag="MainRoom", layer="Show",
                components=[collider((hall_u1 - hall_u0, 0.02, hall_v1 - hall_v0))],
                children=[solid("Floor", (0, 0, 0), (hall_u1 - hall_u0, 0.01, hall_v1 - hall_v0), FLOOR_HALL),
                          solid("Runner", (0, 0.008, 0), (hall_u1 - hall_u0 - 0.6, 0.006, 0.5), "#C9735B")])
    hall_walls = node("HallWalls", children=[
        wall("Left", hall_u0, hall_v0, hall_u0, hall_v1), wall("Right", hall_u1, hall_v0, hall_u1, hall_v1),
        wall("FrontA", hall_u0, hall_v0, ENTRANCE_U - 0.5, hall_v0, h=0.25),
        wall("FrontB", ENTRANCE_U + 0.5, hall_v0, hall_u1, hall_v0, h=0.25)])
    doorway = node("Entrance", (ENTRANCE_U, 0, hall_v0), children=[
        obstacle(solid("PillarL", (-0.55, 0.35, 0), (0.12, 0.7, 0.12), WALL_TRIM, prim="cylinder")),
        obstacle(solid("PillarR", (0.55, 0.35, 0), (0.12, 0.7, 0.12), WALL_TRIM, prim="cylinder")),
        solid("Lintel", (0, 0.74, 0), (1.3, 0.1, 0.2), ROOF_EDGE),
        solid("Banner", (0, 0.9, 0), (1.2, 0.22, 0.05), "#7B4F9E")])
    line = node("DoorLineRoot", (ENTRANCE_U, 0.15, -3.95), tag="Line", layer="Show",
                components=[collider((1.2, 0.3, 0.8))], children=[
                    solid("Mat", (0, -0.14, 0), (1.0, 0.01, 0.6), "#D64545"),
                    obstacle(solid("PostL", (-0.5, -0.02, 0), (0.04, 0.26, 0.04), POST, prim="cylinder")),
                    obstacle(solid("PostR", (0.5, -0.02, 0), (0.04, 0.26, 0.04), POST, prim="cylinder"))])
    collect = collect_button((ENTRANCE_U - 1.0, 1.05, -3.2))
    create_points = node("CreatePoints", children=[node("Point1", (-6.0, 0, -4.4)), node("Point2", (5.5, 0, -4.4))])
    museum_points = node("MuseumPoints", children=[node("Point1", (ENTRANCE_U - 0.2, 0, -3.12)),
                                                    node("Point2", (ENTRANCE_U + 0.2, 0, -3.12))])
    return node("ShowRoom", to_local(O_SHOW[0], 0, O_SHOW[1]), layer="Show", children=[
        node("RoomRoot", children=[room_node(i) for i in range(5)]),
        hall, hall_walls, doorway, ticket_desk(), line, collect,
        create_points, node("PeopleRoot"), museum_points, nav_area()])


def show_local(u, v, y=0.0):
    """A museum-local (u, v) point as a world-local position (the museum is not turned)."""
    o = to_local(O_SHOW[0], 0, O_SHOW[1])
    return [r(o[0] + u), r(y), r(o[2] + v)]


def repair_room():
    # A workshop corner at the hall's left end, shrunk so that the tutorial's first repair table
    # (dotted square 0, the far left corner) shows from the start pose beside the van.
    u, v = -3.6, -2.5
    w, d = 4.0, 2.6
    return node("RepairRoom", show_local(u, v), scale=0.7, layer="Show", children=[
        solid("Floor", (0, 0.005, 0), (w, 0.01, d), "#E5E0D6"),
        node("Walls", children=[wall("Back", -w / 2, d / 2, w / 2, d / 2), wall("Left", -w / 2, -d / 2, -w / 2, d / 2),
                                wall("Right", w / 2, -d / 2, w / 2, d / 2)]),
        solid("Workbench", (1.6, 0.15, 1.0), (0.6, 0.3, 0.35), WOOD),
        solid("Toolboard", (1.6, 0.42, 1.25), (0.6, 0.3, 0.03), WOOD_DARK),
        node("PointRoot", (0, 0, -0.75)),
        node("TableRoot", (0, 0, -0.75)),
        node("Sign", (-1.3, 0, 1.25), children=[solid("Board", (0, 0.4, 0), (0.7, 0.2, 0.03), "#5C8D6E")])])


def shop_room():
    u, v = -2.5, 2.8
    w, d = 3.0, 2.6
    return node("ShopRoom", show_local(u, v), tag="SellRoom", layer="Show",
                components=[collider((w, 0.04, d), (0, 0.02, 0))], children=[
        solid("Floor", (0, 0.005, 0), (w, 0.01, d), "#F4E1C1"),
        node("Walls", children=[wall("Back", -w / 2, d / 2, w / 2, d / 2), wall("Left", -w / 2, -d / 2, -w / 2, d / 2),
                                wall("Right", w / 2, -d / 2, w / 2, d / 2)]),
        node("Stall", (0, 0, 0.4), children=[
            solid("Counter", (0, 0.15, 0), (1.4, 0.3, 0.4), "#B7794A"),
            solid("Top", (0, 0.31, 0), (1.5, 0.03, 0.46), "#F1D3A6"),
            solid("PoleL", (-0.7, 0.5, 0.2), (0.04, 0.7, 0.04), "#FFFFFF", prim="cylinder"),
            solid("PoleR", (0.7, 0.5, 0.2), (0.04, 0.7, 0.04), "#FFFFFF", prim="cylinder"),
            solid("Awning", (0, 0.88, 0.05), (1.6, 0.06, 0.6), "#E86A5C"),
            solid("Stripe", (0, 0.92, 0.05), (1.6, 0.02, 0.2), "#FFFFFF")]),
        solid("Jar", (-0.35, 0.4, 0.4), (0.12, 0.18, 0.12), "#6FA8DC", prim="cylinder"),
        solid("Clock", (0.3, 0.38, 0.4), (0.16, 0.14, 0.08), "#8E7CC3"),
        node("GuidePoint", (0, 0.35, 0)),
        button_canvas("btnCollect", (0, 1.2, 0), (220, 90), "UI/anniu 2", "txtGold", "0", active=False)])


def museum_ground():
    """"2": the museum's grounds (lawn, street, trees); hidden outside the Show mode."""
    trees = []
    for n, (u, v) in enumerate([(-7.2, -1.5), (7.2, -2.0), (-7.4, 2.4), (7.6, 2.0), (-5.5, -5.8), (1.0, -5.9),
                                (5.0, -5.7), (-0.5, 4.8), (6.0, 4.6), (-6.0, 4.9)]):
        trees.append(node(f"Tree{n + 1}", (u, 0, v), children=[
            solid("Trunk", (0, 0.15, 0), (0.1, 0.3, 0.1), "#8B6A4E", prim="cylinder"),
            solid("Crown", (0, 0.5, 0), (0.5, 0.6, 0.5), LAWN_DARK if n % 2 else "#7DBB76", prim="cone")]))
    o = to_local(O_SHOW[0], 0, O_SHOW[1])
    return node("2", [o[0], 0, o[2]], layer="Show", children=[
        solid("Lawn", (0, -0.02, 0), (20, 0.02, 15), LAWN),
        solid("Street", (0, -0.005, -4.8), (20, 0.01, 1.6), STREET),
        solid("KerbN", (0, 0, -3.95), (20, 0.02, 0.1), KERB),
        solid("KerbS", (0, 0, -5.65), (20, 0.02, 0.1), KERB),
        solid("Path", (ENTRANCE_U, -0.004, -3.7), (1.0, 0.01, 0.5), "#E6D3B3"),
        node("Trees", children=trees)])


# ---------------------------------------------------------------- car

def car():
    # World spot: the default view is centred on the car.
    u, v = -2.2, -4.6
    body = node("Body", euler=[0, 90, 0], children=[
        solid("Chassis", (0, 0.2, 0), (0.5, 0.26, 1.0), VAN),
        solid("Cabin", (0, 0.42, 0.1), (0.48, 0.22, 0.6), VAN),
        solid("Windscreen", (0, 0.43, 0.41), (0.44, 0.16, 0.02), GLASS),
        solid("Side", (0.251, 0.42, 0.05), (0.01, 0.14, 0.4), GLASS),
        solid("Stripe", (0.252, 0.22, 0), (0.01, 0.05, 0.9), "#E2704F"),
        solid("Bumper", (0, 0.1, 0.51), (0.52, 0.06, 0.04), VAN_DARK)]
        + [solid(f"Wheel{n}", (x, 0.08, z), (0.08, 0.16, 0.16), VAN_DARK, prim="cylinder", euler=[0, 0, 90])
           for n, (x, z) in enumerate([(-0.25, 0.32), (0.25, 0.32), (-0.25, -0.32), (0.25, -0.32)])])
    btn = world_canvas("Canvas", (0, 0.95, 0), (200, 90), 0.004, [
        ui_button("btnGO", (190, 84), (0, 0), "UI/anniu", [
            ui("Label", [rect(stretch=[0, 0, 0, 4]), ui_tr_text("hud.go", 44)])])])
    return node("Car", show_local(u, v), tag="Car", layer="Car",
                components=[{"type": "CarProxy"}, collider((1.0, 0.5, 0.5), (0, 0.25, 0)),
                            {"type": "NavObstacle", "size": [1.0, 0.5, 0.5], "centre": [0, 0.25, 0]}],
                children=[body, btn])


def car_move_point():
    return node("CarMovePoint", show_local(5.5, -4.6))


# ---------------------------------------------------------------- map

MAP_CAMERA = (110.6, CAM_Y, 141.9)
# World xz of the five squares, in map order; square 0 is centred by the map's camera point.
MAP_SQUARES = [(110.6, 153.0), (113.6, 154.9), (116.7, 153.0), (119.6, 155.2), (117.0, 157.9)]
TILE = 1.9
BUILDINGS = [
    [("box", (0, 0.25, 0.2), (0.9, 0.5, 0.7), "#F4A261"), ("cone", (0, 0.65, 0.2), (1.0, 0.3, 0.8), "#B5523B")],
    [("box", (-0.3, 0.3, 0), (0.5, 0.6, 0.5), "#8AB6D6"), ("box", (0.35, 0.2, 0.1), (0.5, 0.4, 0.7), "#5E8BB5")],
    [("cylinder", (0, 0.35, 0), (0.7, 0.7, 0.7), "#C9B8E8"), ("cone", (0, 0.85, 0), (0.8, 0.4, 0.8), "#7E6BB0")],
    [("box", (0, 0.45, 0), (0.6, 0.9, 0.6), "#E9C46A"), ("box", (0, 0.95, 0), (0.3, 0.15, 0.3), "#B08930")],
    [("box", (0, 0.3, 0), (1.1, 0.6, 0.6), "#E76F51"), ("box", (0, 0.65, 0), (1.2, 0.1, 0.7), "#FFFFFF")],
]


def building_box(parts, margin=0.1):
    """Size and centre of a box around a building's parts, a margin wider on every side."""
    lo = [min(p[k] - sz[k] / 2 for _, p, sz, _ in parts) - margin for k in range(3)]
    hi = [max(p[k] + sz[k] / 2 for _, p, sz, _ in parts) + margin for k in range(3)]
    return [h - l for l, h in zip(lo, hi)], [(l + h) / 2 for l, h in zip(lo, hi)]


def map_square(i):
    wx, wz = MAP_SQUARES[i]
    local = to_local(wx, 0, wz)
    building = [solid(f"Part{n + 1}", p, s, c, prim=prim) for n, (prim, p, s, c) in enumerate(BUILDINGS[i])]
    # The first child carries the ground mesh (its material shows locked / unlocked) and the effect.
    ground = node("Ground", (0, 0.05, 0), scale=[TILE, 0.1, TILE],
                  components=[{"type": "MeshRenderer", "primitive": "box", "material": "Light"}],
                  children=[node("Particle", (0, 1.0, 0), scale=[1 / TILE, 10, 1 / TILE], euler=[-90, 0, 0],
                                 components=[particles("#FFF4B0", "#FFFFFF00", duration=1.0, looping=True, rate=6,
                                                       lifetime=1.5, speed=0.3, spread=30, radius=0.9,
                                                       size=[0.1, 0.0], play_on_awake=False, capacity=32)])])
    canvas = world_canvas("Canvas", (0, 1.5, 0), (260, 200), 0.005, [
        ui_button("btnBuy", (240, 96), (0, -40), "UI/anniu", [
            ui("Label", [rect(size=[240, 40], anchored_position=[0, 80]), ui_tr_text("square.search", 34, "#4A3B2C")]),
            ui("txtPrice", [rect(stretch=[0, 0, 0, 4]), ui_text("0", 42)])]),
        ui_button("btnUnlock", (240, 96), (0, -40), "UI/anniu hui", [
            ui("Label", [rect(size=[240, 40], anchored_position=[0, 80]), ui_tr_text("square.unlock", 34, "#4A3B2C")]),
            ui("Grade", [rect(stretch=[0, 0, 0, 4])], [
                # The grade needed, shown with the trophy of the HUD's grade badge: a bare "Lv" read as a price.
                ui("Trophy", [rect(size=[64, 64], anchored_position=[-40, 0]),
                              image("Icon/trophy", preserve_aspect=True, raycast_target=False)]),
                ui("txtGrade", [rect(size=[100, 80], anchored_position=[40, 0]), ui_text("0", 42)])])])],
        yaw_parent=WORLD_YAW)
    return node(f"Square{i + 1}", local, layer="Map", children=[
        ground,
        # The building takes the taps its buttons take: the dialog asks the player to tap it.
        node("Building", tag="MapSquare", components=[collider(*building_box(BUILDINGS[i]))], children=building),
        node("Square", components=[{"type": "MapSquare"}], children=[
            canvas,
            node("UnlockFX", (0, 0.3, 0), euler=[-90, 0, 0], components=[
                particles("#FFD166", "#FFFFFF00", duration=0.6, looping=False, bursts=[[0, 30]], rate=0,
                          lifetime=0.9, speed=2.0, spread=50, radius=0.3, size=[0.14, 0.0], gravity=2.0,
                          play_on_awake=False, capacity=40)])])])


def world_map():
    cam = to_local(*MAP_CAMERA)
    roads = []
    for n in range(len(MAP_SQUARES) - 1):
        (ax, az), (bx, bz) = MAP_SQUARES[n], MAP_SQUARES[n + 1]
        a, b = to_local(ax, 0, az), to_local(bx, 0, bz)
        mx, mz = (a[0] + b[0]) / 2, (a[2] + b[2]) / 2
        length = math.hypot(b[0] - a[0], b[2] - a[2])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        roads.append(solid(f"Road{n + 1}", (mx, 0.01, mz), (0.3, 0.02, length), "#F7F1E3", euler=[0, yaw, 0]))
    cx, cz = to_local(115.0, 0, 155.5)[0], to_local(115.0, 0, 155.5)[2]
    return node("Map", layer="Map", active=True, children=[
        node("CameraPoint", cam, euler=[PITCH, -WORLD_YAW, 0],
             components=[camera(orthographic=True, size=5.0, enabled=False)]),
        solid("Sea", (cx, -0.06, cz), (40, 0.02, 40), SEA),
        solid("Island", (cx, -0.03, cz), (17, 0.04, 15), ISLAND),
        node("Roads", children=roads),
        node("LevelPoint", children=[map_square(i) for i in range(5)])])


# ---------------------------------------------------------------- warehouse

WH = to_local(-40.0, 0, 40.0)     # the warehouse's origin, far from everything else
WH_W, WH_D, WH_H = 3.0, 2.2, 1.1
DOOR_TOP = WH_H - 0.1
DOOR_W = WH_W - 0.4
PIECE_SCALE = 0.0026
OUT_SLOTS = [(-0.8, -0.55), (-0.3, -0.75), (0.25, -0.6), (0.75, -0.7)]
BOXES = [(-0.6, 0.35), (0.1, 0.6), (0.75, 0.3), (-0.05, -0.05)]
BOX_SIZE = 0.36


def slot_node(name, pos, active_pieces=False):
    pieces = [item_art.warehouse_piece_node(it, p.n, scale=PIECE_SCALE, layer="Piece", active=active_pieces)
              for it in item_art.items() for p in it.pieces]
    for pc in pieces:
        pc["euler"] = [0, 0, 0]
    return node(name, pos, children=pieces, layer="Piece")


def sundry_node(name, parts, pos, tag, size):
    # Every part on the warehouse layer: the warehouse camera draws nothing else.
    return with_layer(node(name, pos, tag=tag, components=[collider(size, (0, size[1] / 2, 0))],
                           children=sundry_parts(parts), active=False), "WareHouse")


def sundry_parts(parts):
    """Solids of a sundry model (sundry_art): (primitive, centre, size, colour[, euler])."""
    return [solid(f"Part{n + 1}", part[1], part[2], part[3], prim=part[0], euler=part[4] if len(part) > 4 else None)
            for n, part in enumerate(parts)]


def sundries():
    names = [s["name"] for s in _sundries_table()]
    big_names = [n for n in names if n in ("ChippedTeapot", "GiltFrame", "MusicBox", "Gramophone", "Typewriter")]
    small_names = [n for n in names if n not in big_names]
    big_spots = [(-0.95, 0.15), (0.95, -0.15), (0.45, -0.2)]
    small_spots = [(-0.45, -0.35), (0.5, -0.35), (-0.8, -0.15)]

    def group(group_names, spots, size):
        out = []
        for k, n in enumerate(group_names):
            shape = sundry_art.model_parts(n)
            sx, sz = spots[k % len(spots)]
            # Larger than the model: a fingertip's box, as for the pieces.
            out.append(sundry_node(n, shape, (sx, 0, sz), "Sundries", size))
        return out

    money = []
    # Clear of the item slots in front of them, so the nearer box never hides a piece.
    for k, (mx, mz) in enumerate([(0.0, -1.0), (0.45, -1.0), (-0.6, -0.97), (0.95, -0.45)]):
        parts = [("cylinder", (0.0, 0.006 + 0.012 * j, 0.0), (0.07, 0.012, 0.07), "#F2C94C") for j in range(3)]
        parts.append(("box", (0.06, 0.025, 0.02), (0.08, 0.05, 0.04), "#6FBF73"))
        money.append(sundry_node(f"Money{k + 1}", parts, (mx, 0, mz), "Money", (0.32, 0.2, 0.24)))
    return node("Sundries", children=[node("Big", children=group(big_names, big_spots, (0.36, 0.36, 0.3))),
                                      node("Small", children=group(small_names, small_spots, (0.3, 0.3, 0.26))),
                                      node("Money", children=money)], layer="WareHouse")


def _sundries_table():
    path = item_art.ROOT / "content" / "refdata" / "sundries.txt"
    rows, header = [], None
    for line in path.read_text(encoding="utf-8").splitlines():
        cells = line.split("\t")
        if header is None:
            if cells and cells[0] == "Index":
                header = cells
            continue
        if line.strip():
            rows.append(dict(zip(header, cells)))
    return [{"name": row["Name"]} for row in rows]


def box_node(n, pos):
    """A crate: "Cover" is its closed look; "Opened" (shown once searched) has the lid off, the
    front boards pried off and lying in front, and a dark inside seen through the low front."""
    s = BOX_SIZE
    # The collider is a little larger than the crate: on a landscape phone a crate is under a
    # finger's width.
    c = s * 1.2
    return node(f"Box{n + 1}", pos, tag="Box", layer="Box", components=[collider((c, s * 1.1, s), (0, s * 0.55, 0))],
                children=[
                    node("Cover", layer="Box", children=[
                        solid("Crate", (0, s / 2, 0), (s, s, s), CRATE, layer="Box"),
                        solid("Lid", (0, s + 0.01, 0), (s + 0.02, 0.02, s + 0.02), CRATE_LID, layer="Box"),
                        solid("Band", (0, s / 2, -s / 2 - 0.002), (s, 0.05, 0.004), CRATE_LID, layer="Box"),
                        solid("Plank", (0, s / 2, -s / 2 - 0.003), (0.05, s, 0.004), CRATE_LID, layer="Box")]),
                    with_layer(opened_box(s), "Box")])


def opened_box(s):
    t = 0.03            # board thickness
    lip = 0.06          # what is left of the front: low enough to see the pieces inside
    inner = s - 2 * t
    walls = [solid("Back", (0, s / 2, s / 2 - t / 2), (s, s, t), CRATE),
             solid("Left", (-s / 2 + t / 2, s / 2, 0), (t, s, s), CRATE),
             solid("Right", (s / 2 - t / 2, s / 2, 0), (t, s, s), CRATE),
             solid("Front", (0, lip / 2, -s / 2 + t / 2), (s, lip, t), CRATE)]
    inside = [solid("Floor", (0, 0.012, 0), (inner, 0.02, inner), CRATE_INSIDE),
              solid("BackIn", (0, s / 2, s / 2 - t - 0.002), (inner, s - 0.01, 0.004), CRATE_INSIDE_WALL),
              solid("LeftIn", (-s / 2 + t + 0.002, s / 2, 0), (0.004, s - 0.01, inner), CRATE_INSIDE_WALL),
              solid("RightIn", (s / 2 - t - 0.002, s / 2, 0), (0.004, s - 0.01, inner), CRATE_INSIDE_WALL),
              solid("Straw", (0.04, 0.024, 0.05), (inner * 0.6, 0.008, inner * 0.5), "#B89A5E")]
    rim = [solid("RimBack", (0, s + 0.004, s / 2 - t / 2), (s + 0.01, 0.008, t + 0.01), CRATE_RIM),
           solid("RimLeft", (-s / 2 + t / 2, s + 0.004, 0), (t + 0.01, 0.008, s + 0.01), CRATE_RIM),
           solid("RimRight", (s / 2 - t / 2, s + 0.004, 0), (t + 0.01, 0.008, s + 0.01), CRATE_RIM),
           solid("RimFront", (0, lip + 0.004, -s / 2 + t / 2), (s + 0.01, 0.008, t + 0.01), CRATE_RIM)]
    # The pried-off front boards and the lid, lying on the floor in front of the crate.
    loose = [solid("Board1", (-0.02, 0.008, -s / 2 - 0.07), (s * 0.95, 0.016, 0.08), CRATE_LID, euler=[0, 14, 0]),
             solid("Board2", (0.05, 0.024, -s / 2 - 0.12), (s * 0.9, 0.016, 0.08), CRATE, euler=[0, -9, 0])]
    return node("Opened", active=False, children=walls + inside + rim + loose)


YARD_W, YARD_D = 11.0, 5.0         # the concrete yard in front of the door
YARD = "#8E949C"
YARD_SEAM = "#7A8088"
YARD_STAIN = "#868C94"
FLOOR_BOARD = "#B5A48C"
FLOOR_SEAM = "#93836D"
SHADOW = "#8C8375"                 # the floor under a crate or a shelf, a shade darker
NEIGHBOUR = "#B7C3CF"
NEIGHBOUR_DARK = "#8A9AAB"
HAZARD = "#F2C14E"
HAZARD_DARK = "#3C4048"


def shed_floor():
    """Boards across the shed floor, and the shadows under the crates and the shelf."""
    hw, hd = WH_W / 2, WH_D / 2
    boards = [solid(f"Board{k}", (-hw + 0.15 + 0.3 * k, 0.0005, 0), (0.29, 0.001, WH_D - 0.02),
                    FLOOR_BOARD if k % 2 else SHED_FLOOR) for k in range(10)]
    seams = [solid(f"Seam{k}", (-hw + 0.3 * k, 0.0012, 0), (0.008, 0.001, WH_D - 0.02), FLOOR_SEAM)
             for k in range(1, 10)]
    # The light comes from the front left: each shadow leans back and right of what casts it.
    shadows = [solid(f"Shadow{n + 1}", (x + 0.04, 0.0018, z + 0.05), (BOX_SIZE + 0.1, 0.001, BOX_SIZE + 0.1), SHADOW)
               for n, (x, z) in enumerate(BOXES)]
    shadows.append(solid("ShelfShadow", (-0.86, 0.0018, hd - 0.14), (1.0, 0.001, 0.3), SHADOW))
    return node("ShedFloor", children=boards + seams + shadows)


def yard():
    """The concrete yard: slabs with seams, a striped sill at the door and a few stains."""
    hd = WH_D / 2
    z0 = -hd - YARD_D
    seams = [solid(f"SeamX{k}", (-YARD_W / 2 + 0.75 * k, -0.0015, -hd - YARD_D / 2), (0.015, 0.002, YARD_D), YARD_SEAM)
             for k in range(1, int(YARD_W / 0.75) + 1)]
    seams += [solid(f"SeamZ{k}", (0, -0.0015, z0 + 0.75 * k), (YARD_W, 0.002, 0.015), YARD_SEAM)
              for k in range(1, int(YARD_D / 0.75) + 1)]
    stripes = [solid(f"Stripe{k}", (-DOOR_W / 2 + 0.1 + 0.2 * k, 0.0005, -hd - 0.09), (0.1, 0.002, 0.1),
                     HAZARD if k % 2 == 0 else HAZARD_DARK) for k in range(int(DOOR_W / 0.2))]
    stains = [solid(f"Stain{n}", (x, -0.001, z), (w, 0.001, d), YARD_STAIN, prim="cylinder")
              for n, (x, z, w, d) in enumerate([(0.75, -hd - 0.45, 0.35, 0.2), (-1.9, -hd - 1.9, 0.6, 0.4),
                                                (2.3, -hd - 0.8, 0.4, 0.3)])]
    return node("Yard", children=seams + stripes + stains + [loading_bay()])


BAY_PAINT = "#B4A677"                # worn floor paint: quieter than the sill's hazard stripes


def loading_bay():
    """A van's loading bay painted in front of the door, an arrow to the door in it and a drain
    at its front: the yard a phone shows under the doorway reads as a yard, not bare grey."""
    hd = WH_D / 2
    z0, z1 = -hd - 0.3, -hd - 1.5           # from near the sill to the bay's front line
    x = 0.7
    lines = [solid(f"Line{side}", (sx * x, -0.0004, (z0 + z1) / 2), (0.05, 0.002, z0 - z1), BAY_PAINT)
             for side, sx in (("L", -1), ("R", 1))]
    lines.append(solid("LineFront", (0, -0.0004, z1), (2 * x + 0.05, 0.002, 0.05), BAY_PAINT))
    # Lying flat with its tip towards the door.
    tip = [[0, 0.18], [0.15, 0.03], [0.055, 0.03], [0.055, -0.18], [-0.055, -0.18], [-0.055, 0.03], [-0.15, 0.03]]
    arrow = node("Arrow", (0, -0.0003, (z0 + z1) / 2), euler=[90, 0, 0], components=[
        {"type": "MeshRenderer", "primitive": "extrude", "points": tip, "depth": 0.002, "colour": BAY_PAINT}])
    drain = node("Drain", (0.6, -0.0004, z1 - 0.35), children=[
        solid("Frame", (0, 0, 0), (0.5, 0.002, 0.16), "#6B7079")] + [
        solid(f"Slot{k}", (-0.18 + 0.09 * k, 0.0003, 0), (0.04, 0.002, 0.11), "#3C4048") for k in range(5)])
    return node("LoadingBay", children=lines + [arrow, drain])


def pallet(name, pos, yaw=0.0, load=()):
    """A low pallet of three slats on runners, with crates or sacks on it."""
    slats = [solid(f"Slat{k}", (0, 0.07, -0.16 + 0.16 * k), (0.6, 0.02, 0.12), WOOD) for k in range(3)]
    runners = [solid(f"Runner{k}", (-0.25 + 0.25 * k, 0.03, 0), (0.07, 0.06, 0.46), WOOD_DARK) for k in range(3)]
    return node(name, pos, euler=[0, yaw, 0], children=runners + slats + list(load))


def crate(name, pos, size, yaw=0.0):
    w, h, d = size
    return node(name, pos, euler=[0, yaw, 0], children=[
        solid("Body", (0, h / 2, 0), (w, h, d), CRATE),
        solid("Top", (0, h + 0.006, 0), (w + 0.02, 0.012, d + 0.02), CRATE_LID),
        solid("Band", (0, h / 2, -d / 2 - 0.002), (w, 0.04, 0.004), CRATE_LID)])


def yard_props():
    """Pallets, crates, barrels and sacks along the shed's front, beside the door: they fill a
    wide view's lower corners and stay clear of the doorway the camera looks through."""
    hw, hd = WH_W / 2, WH_D / 2
    barrel = lambda n, x, z, c: node(n, (x, 0, z), children=[
        solid("Body", (0, 0.2, 0), (0.3, 0.4, 0.3), c, prim="cylinder"),
        solid("Hoop1", (0, 0.1, 0), (0.315, 0.025, 0.315), "#5A5F6B", prim="cylinder"),
        solid("Hoop2", (0, 0.3, 0), (0.315, 0.025, 0.315), "#5A5F6B", prim="cylinder")])
    sack = lambda n, x, y, z: solid(n, (x, y + 0.07, z), (0.26, 0.14, 0.2), "#D8C8A0", prim="sphere")
    return node("Props", children=[
        pallet("PalletL", (-hw - 0.55, 0, -hd - 0.45), 8, [
            crate("CrateA", (-0.12, 0.08, 0.02), (0.3, 0.26, 0.3), 5),
            crate("CrateB", (0.17, 0.08, -0.04), (0.24, 0.2, 0.24), -10),
            crate("CrateC", (-0.1, 0.352, 0.02), (0.22, 0.18, 0.22), 20)]),
        solid("PalletLShadow", (-hw - 0.5, -0.0008, -hd - 0.4), (0.75, 0.001, 0.6), YARD_SEAM),
        pallet("PalletR", (hw + 0.6, 0, -hd - 0.5), -12, [sack("Sack1", -0.13, 0.08, 0.0), sack("Sack2", 0.14, 0.08, 0.02),
                                                          sack("Sack3", 0.0, 0.2, 0.0)]),
        solid("PalletRShadow", (hw + 0.65, -0.0008, -hd - 0.45), (0.75, 0.001, 0.6), YARD_SEAM),
        barrel("Barrel1", hw + 0.35, -hd - 1.15, "#4F7CAC"),
        barrel("Barrel2", hw + 0.72, -hd - 1.3, "#B0413E"),
        crate("CrateD", (-hw - 0.3, 0, -hd - 1.3), (0.34, 0.3, 0.34), -15),
        crate("CrateE", (-hw - 0.85, 0, -hd - 1.05), (0.4, 0.34, 0.4), 10),
        node("Cart", (-hw - 0.25, 0, -hd - 2.3), euler=[0, 25, 0], children=[
            solid("Bed", (0, 0.12, 0), (0.5, 0.04, 0.32), "#4F7CAC"),
            solid("Handle", (0, 0.35, 0.17), (0.46, 0.04, 0.04), "#5A5F6B"),
            solid("WheelL", (-0.2, 0.05, 0), (0.1, 0.03, 0.1), "#3C4048", prim="cylinder", euler=[0, 0, 90]),
            solid("WheelR", (0.2, 0.05, 0), (0.1, 0.03, 0.1), "#3C4048", prim="cylinder", euler=[0, 0, 90])])])


def neighbours():
    """The sheds next door: their fronts carry the yard's back edge across a wide view."""
    hw, hd = WH_W / 2, WH_D / 2
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        cx = sx * (hw + 1.6)
        out += [solid(f"Wall{side}", (cx, 0.65, -hd + 0.2), (3.2, 1.3, 0.05), NEIGHBOUR),
                solid(f"Roof{side}", (cx, 1.33, -hd + 0.5), (3.3, 0.06, 0.7), NEIGHBOUR_DARK),
                solid(f"Door{side}", (cx + sx * 0.3, 0.5, -hd + 0.17), (1.6, 1.0, 0.02), NEIGHBOUR_DARK)]
        out += [solid(f"Slat{side}{k}", (cx + sx * 0.3, 0.12 + 0.12 * k, -hd + 0.155), (1.56, 0.012, 0.01),
                      "#7B8B9C") for k in range(8)]
    return node("Neighbours", children=out)


def ware_house():
    hw, hd = WH_W / 2, WH_D / 2
    shell = node("Warehouse", layer="WareHouse", children=[
        solid("Floor", (0, -0.01, 0), (WH_W, 0.02, WH_D), SHED_FLOOR, layer="WareHouse"),
        solid("Apron", (0, -0.012, -hd - YARD_D / 2), (YARD_W, 0.02, YARD_D), YARD, layer="WareHouse"),
        solid("Back", (0, WH_H / 2, hd), (WH_W, WH_H, 0.05), SHED_WALL, layer="WareHouse"),
        solid("Left", (-hw, WH_H / 2, 0), (0.05, WH_H, WH_D), SHED_WALL, layer="WareHouse"),
        solid("Right", (hw, WH_H / 2, 0), (0.05, WH_H, WH_D), SHED_WALL, layer="WareHouse"),
        solid("FrontL", (-hw + 0.1, WH_H / 2, -hd), (0.2, WH_H, 0.05), SHED_WALL, layer="WareHouse"),
        solid("FrontR", (hw - 0.1, WH_H / 2, -hd), (0.2, WH_H, 0.05), SHED_WALL, layer="WareHouse"),
        solid("Header", (0, WH_H - 0.05, -hd), (WH_W, 0.1, 0.06), SHED_ROOF, layer="WareHouse"),
        solid("Roof", (0, WH_H + 0.03, 0.3), (WH_W + 0.1, 0.04, WH_D - 0.4), SHED_ROOF, layer="WareHouse"),
        solid("Shelf", (-0.9, 0.25, hd - 0.12), (0.9, 0.5, 0.2), WOOD_DARK, layer="WareHouse"),
        solid("Lamp", (0, WH_H - 0.08, 0.2), (0.2, 0.05, 0.2), "#FFF3C4", layer="WareHouse"),
        # The roller door hangs from the top of the doorway. Its local z runs down (turned 90
        # degrees about x): scaling z rolls it up, scaling y only changes its thickness.
        node("Door", (0, DOOR_TOP, -hd - 0.03), euler=[90, 0, 0], layer="WareHouse", children=[
            solid("Panel", (0, 0, DOOR_TOP / 2), (DOOR_W, 0.03, DOOR_TOP), DOOR, layer="WareHouse")]
             + [solid(f"Slat{k}", (0, -0.017, 0.1 + k * 0.12), (DOOR_W - 0.02, 0.006, 0.012), DOOR_LINES,
                      layer="WareHouse") for k in range(8)]
             + [solid("Handle", (0, -0.02, DOOR_TOP - 0.08), (0.3, 0.02, 0.03), "#5A5F6B", layer="WareHouse")])])
    # Floor boards, shadows, the yard and its clutter: drawn only, no colliders, so none of
    # them can take a tap meant for a box, a piece or money.
    dressing = with_layer(node("Dressing", children=[shed_floor(), yard(), yard_props(), neighbours()]), "WareHouse")
    shell["children"].append(dressing)
    return node("WareHouse", WH, layer="WareHouse", active=True, children=[
        # Seen from the yard, then from just outside the door, looking through it at the floor.
        node("CameraPoint", (0, 2.3, -hd - 4.2), euler=[22, 0, 0],
             components=[camera(orthographic=False, size=3, fov=60, enabled=False)]),
        node("CameraPoint2", (0, 1.5, -hd - 1.9), euler=[28, 0, 0],
             components=[camera(orthographic=False, size=3, fov=60, enabled=False)]),
        node("FlyPoint", (0, 1.05, -hd - 1.1)),
        node("BG", layer="WareHouse", children=[node("changku", layer="WareHouse", children=[shell])]),
        node("BoxRoot", children=[box_node(n, (x, 0, z)) for n, (x, z) in enumerate(BOXES)]),
        node("ItemPoints", children=[
            node("OutItem", children=[slot_node(f"Slot{n + 1}", (x, 0.06, z)) for n, (x, z) in enumerate(OUT_SLOTS)]),
            node("BoxItem", children=[slot_node(f"Slot{n + 1}", (x, 0.08, z)) for n, (x, z) in enumerate(BOXES[:3])])]),
        sundries()])


# ---------------------------------------------------------------- repair close-up and sell counter

REPAIR_CENTRE = (-8.242, 0.5, 10.361)      # world: the middle of the repair bounds (a dragged piece's)
# The close-up is built 1:1 in world units and seen straight down with an orthographic
# half-height of 0.4: 1000 px per unit on an 800 px tall screen, so the repair table's 0.015
# snap radius is 15 px at 450 x 800, and the piece drag's bounds (0.35 x 0.632 around
# REPAIR_CENTRE) cover the table from just above the window's tray to just under the HUD.
REPAIR_VIEW_SIZE = 0.4
REPAIR_CAMERA_Z = -0.07                    # the camera looks a little below the bounds' middle
REPAIR_ITEM_Z = -0.065                     # the silhouette's centre, between the tray and the hint
REPAIR_TOP = 0.5                           # the bench top's height


def repair_silhouettes(y):
    """"Dark": one silhouette per item, lying on the mat with its top towards the top of the
    screen, each centred on Dark's origin (the spawn place of new pieces is measured from it)."""
    k = item_art.REPAIR_SCALE
    children = []
    for it in item_art.items():
        sil = item_art.repair_silhouette_node(it, active=False)
        cx, cy = it.centre
        sil["position"] = [r(-cx * k), r(-cy * k), 0]
        children.append(sil)
    # Euler x 90 lays the art's up (+y) along world +z (up on screen) and its front (-z) upwards.
    return node("Dark", (0, y, REPAIR_ITEM_Z), euler=[90, 0, 0], children=children)


def repair_bench(y):
    """The bench top seen from above: planks and a cutting mat with a grid."""
    planks = [solid(f"Plank{i}", (0, y - 0.004, -0.7 + 0.2 * i), (1.6, 0.01, 0.19),
                    "#D9B07E" if i % 2 else "#CFA373") for i in range(8)]
    mat_w, mat_d = 0.38, 0.52
    grid = []
    for i in range(1, 7):
        x = -mat_w / 2 + i * mat_w / 7
        grid.append(solid(f"GridX{i}", (x, y + 0.0125, REPAIR_ITEM_Z), (0.003, 0.001, mat_d - 0.02), "#8DC1A1"))
    for i in range(1, 9):
        z = REPAIR_ITEM_Z - mat_d / 2 + i * mat_d / 9
        grid.append(solid(f"GridZ{i}", (0, y + 0.0125, z), (mat_w - 0.02, 0.001, 0.003), "#8DC1A1"))
    return [solid("Bench", (0, y / 2, 0), (1.6, y, 1.6), WOOD),
            *planks,
            solid("MatEdge", (0, y + 0.005, REPAIR_ITEM_Z), (mat_w + 0.02, 0.01, mat_d + 0.02), "#4B8566"),
            solid("Mat", (0, y + 0.011, REPAIR_ITEM_Z), (mat_w, 0.002, mat_d), "#6FA987"),
            *grid]


def repair_view():
    x, _, z = REPAIR_CENTRE
    lp = to_local(x, 0, z)
    y = REPAIR_TOP
    # Pieces lie on the mat: half a piece's thickness above it.
    piece_y = y + 0.013 + item_art.DEPTH * item_art.REPAIR_SCALE / 2
    return node("RepairView", lp, euler=[0, -WORLD_YAW, 0], active=True, children=[
        node("CameraPoint", (0, 3.0, REPAIR_CAMERA_Z), euler=[90, 0, 0],
             components=[camera(orthographic=True, size=REPAIR_VIEW_SIZE, enabled=False)]),
        solid("Floor", (0, -0.01, 0), (3, 0.02, 3), "#CBB89D"),
        *repair_bench(y),
        repair_silhouettes(piece_y),
        node("TreasureRoot", (0, piece_y, REPAIR_ITEM_Z)),
        # The reveal's sparkle stands at FXPoint + (0, 0.3, -0.2): over the item's centre.
        node("FXPoint", (0, piece_y - 0.3 + 0.02, REPAIR_ITEM_Z + 0.2))])


SELL_SPOT = (30.0, 0, -30.0)
BRASS = "#C9A24A"
TILL = "#5D6D7E"


def counter():
    """The sell counter: a panelled front, a till on the left of its top and a brass scale on the
    right, clear of the middle where the picked junk stands. Meshes only: the junk list and the
    counter's buttons take every tap."""
    front = [solid("Kick", (0, 0.05, -0.205), (1.6, 0.1, 0.02), WOOD_DARK),
             solid("Trim", (0, 0.565, -0.205), (1.62, 0.05, 0.02), "#E2B98A")]
    for n, x in enumerate((-0.53, 0.0, 0.53)):
        front += [solid(f"Panel{n + 1}", (x, 0.33, -0.205), (0.46, 0.36, 0.01), "#A8693D"),
                  solid(f"Inset{n + 1}", (x, 0.33, -0.212), (0.38, 0.28, 0.01), "#CC9162")]
    till = node("Till", (-0.56, 0.625, 0.2), children=[
        solid("Base", (0, 0.05, 0), (0.34, 0.1, 0.28), TILL),
        solid("Drawer", (0, 0.04, -0.142), (0.28, 0.02, 0.006), "#34495E"),
        solid("Body", (0, 0.14, 0.04), (0.3, 0.08, 0.2), "#6C7A89"),
        solid("Keys", (0, 0.13, -0.1), (0.24, 0.02, 0.1), "#ECF0F1", euler=[-20, 0, 0]),
        solid("Display", (0, 0.23, 0.08), (0.2, 0.09, 0.03), "#2C3E50"),
        solid("Screen", (0, 0.235, 0.064), (0.16, 0.05, 0.006), "#7DCEA0")])
    scale = node("Scale", (0.56, 0.625, 0.2), children=[
        solid("Base", (0, 0.025, 0), (0.26, 0.05, 0.18), BRASS),
        solid("Post", (0, 0.16, 0), (0.03, 0.22, 0.03), BRASS, prim="cylinder"),
        solid("Beam", (0, 0.27, 0), (0.36, 0.02, 0.02), BRASS),
        solid("RodL", (-0.16, 0.22, 0), (0.008, 0.1, 0.008), "#8C6D2C", prim="cylinder"),
        solid("RodR", (0.16, 0.22, 0), (0.008, 0.1, 0.008), "#8C6D2C", prim="cylinder"),
        solid("PanL", (-0.16, 0.17, 0), (0.15, 0.015, 0.15), BRASS, prim="cylinder"),
        solid("PanR", (0.16, 0.17, 0), (0.15, 0.015, 0.15), BRASS, prim="cylinder"),
        solid("Weight", (0.16, 0.2, 0), (0.05, 0.05, 0.05), "#7F8C8D", prim="cylinder")])
    return node("Counter", children=[
        solid("Body", (0, 0.3, 0.1), (1.6, 0.6, 0.6), "#B7794A"),
        solid("Top", (0, 0.61, 0.1), (1.7, 0.03, 0.66), "#F1D3A6"),
        node("Front", children=front), till, scale])


def shop_view():
    lp = to_local(*SELL_SPOT)
    models = []
    for s in _sundries_table():
        models.append(node(s["name"], (0, 0.62, 0.1), scale=4.0, active=False,
                           children=sundry_parts(sundry_art.model_parts(s["name"]))))
    # Laid out around the model on the counter: the name above it, lower and raise beside it,
    # the price and amount under it, cancel and sell below, the close button top right; all
    # within 240 units of the middle, which a phone's narrow screen still shows.
    canvas = world_canvas("Canvas", (0, 1.05, -0.45), (600, 480), 0.003, [
        ui_button("btnClose", (84, 84), (196, 150), "UI/anniu hui", [
            ui("Label", [rect(stretch=[0, 0, 0, 4]), ui_text("X", 50, "#4A3B2C")])]),
        ui("Price", [rect(size=[560, 120], anchored_position=[0, -70])], [
            ui("txtPrice", [rect(size=[300, 70], anchored_position=[0, 0]), ui_text("$ 0", 52, "#000000")]),
            ui_button("btnAdd", (110, 110), (180, 90), "UI/anniu", [ui("Label", [rect(stretch=[0, 0, 0, 6]),
                                                                                   ui_text("+", 70)])]),
            ui_button("btnDecrease", (110, 110), (-180, 90), "UI/anniu", [
                ui("Label", [rect(stretch=[0, 0, 0, 6]), ui_text("-", 70)])])]),
        # Below the price's box (-105 to -35), above the buttons (from -145).
        ui("txtCount", [rect(size=[360, 40], anchored_position=[0, -126]), ui_tr_text("sell.amount", 30, "#4A3B2C")]),
        ui_button("btnSell", (216, 90), (116, -190), "UI/anniu", [
            ui("Label", [rect(stretch=[8, 0, 8, 4]), ui_tr_text("sell.sell", 38)])]),
        ui_button("btnCancle", (216, 90), (-116, -190), "UI/anniu hui", [
            ui("Label", [rect(stretch=[8, 0, 8, 4]), ui_tr_text("sell.cancel", 34, "#4A3B2C")])])], yaw_parent=0)
    canvas["euler"] = [20, 0, 0]
    return node("ShopView", lp, euler=[0, -WORLD_YAW, 0], layer="Sell", children=[
        node("CameraPoint", (0, 1.75, -2.4), euler=[20, 0, 0], components=[camera(orthographic=True, size=1.6,
                                                                                   enabled=False)]),
        # Wide enough to fill a landscape or desktop screen at the widest framing.
        solid("Floor", (0, -0.01, -1.0), (20, 0.02, 6), "#D9B99A"),
        # Under the floor's near part: the view's bottom rows at a wide framing look below the
        # floor, and would show the sky colour there.
        solid("Ground", (0, -1.52, 0.25), (20, 3.0, 3.5), "#D9B99A"),
        solid("Back", (0, 1.25, 0.8), (20, 2.5, 0.05), "#F6E7CF"),
        solid("Skirting", (0, 0.08, 0.77), (20, 0.16, 0.02), "#C9A77F"),
        node("Shelves", (0, -0.5, 0.7), children=[
            solid("Board1", (0, 1.75, 0), (2.2, 0.04, 0.2), WOOD_DARK),
            solid("Board2", (0, 2.2, 0), (2.2, 0.04, 0.2), WOOD_DARK),
            solid("Vase", (-0.8, 1.87, 0), (0.12, 0.2, 0.12), "#7FB3D5", prim="cylinder"),
            solid("Box", (-0.4, 1.83, 0), (0.2, 0.12, 0.14), "#C0392B"),
            solid("Clock", (0.2, 1.86, 0), (0.16, 0.18, 0.1), "#8E7CC3"),
            solid("Jug", (0.75, 1.88, 0), (0.14, 0.22, 0.14), "#E59866", prim="cylinder"),
            solid("Books", (-0.6, 2.3, 0), (0.4, 0.16, 0.14), "#5D6D7E"),
            solid("Globe", (0.5, 2.33, 0), (0.2, 0.2, 0.2), "#48C9B0", prim="sphere")]),
        # Above the top shelf, low and narrow enough to fit between the HUD and the sell window's
        # board on a phone (the sell camera is framed for it).
        node("Sign", (0, 2.06, 0.76), children=[
            solid("Frame", (0, 0, 0.005), (1.2, 0.18, 0.02), "#5E3A7E"),
            solid("Board", (0, 0, 0), (1.12, 0.13, 0.03), "#7B4F9E"),
            node("Text", (0, -0.03, -0.02), components=[
                {"type": "TextLabel", "text": tr("sell.sign"), "text_id": "sell.sign", "font_size": 0.11, "colour": "#FFFFFF", "bold": True}])]),
        counter(),
        node("Sundries", children=models),
        canvas,
        # Left of the close button, so the longest names (German, Spanish) stay clear of it.
        node("txtName", (-0.1, 1.36, 0.1), euler=[20, 0, 0],
             components=[{"type": "TextLabel", "text": "", "font_size": 0.09, "colour": "#4A3B2C", "bold": True}])])


# ---------------------------------------------------------------- pointer and light

def pointer():
    """The tutorial's hand-drawn arrow: tip at the origin, pointing down, about 140 units tall
    (placed at a scale of 0.005 in the museum and 0.0005 in the warehouse)."""
    arrow = [[0, 0], [50, 56], [19, 56], [19, 135], [-19, 135], [-19, 56], [-50, 56]]
    edge = [[0, -10], [62, 61], [26, 61], [26, 143], [-26, 143], [-26, 61], [-62, 61]]
    bob = {"type": "Animator", "default": "Bob", "clips": [{"name": "Bob", "length": 1.0, "loop": True, "tracks": [
        {"path": "Arrow", "channel": "position", "keys": [[0, 0, 0, -2], [0.5, 0, 14, -2], [1.0, 0, 0, -2]]},
        {"path": "Edge", "channel": "position", "keys": [[0, 0, 0, 1], [0.5, 0, 14, 1], [1.0, 0, 0, 1]]}]}]}
    return node("guide", (0, 0, 0), scale=0.005, layer="Pointer", components=[{"type": "GuideProxy"}, bob],
                children=[
                    node("Edge", (0, 0, 1), layer="Pointer",
                         components=[{"type": "MeshRenderer", "primitive": "extrude", "points": edge, "depth": 4,
                                      "colour": POINTER_EDGE}]),
                    node("Arrow", (0, 0, -2), layer="Pointer",
                         components=[{"type": "MeshRenderer", "primitive": "extrude", "points": arrow, "depth": 4,
                                      "colour": POINTER}])])


def light():
    return node("Directional Light", (0, 10, 0), euler=[53.371, -WORLD_YAW, 0],
                components=[{"type": "Light", "colour": "#FFFFFF", "intensity": 0.75, "ambient": "#9A9A9A"},
                            {"type": "LightMgr"}])


def world():
    return template(node("World", children=[
        museum_ground(),
        show_room(),
        repair_room(),
        repair_view(),
        world_map(),
        ware_house(),
        shop_view(),
        shop_room(),
        car(),
        car_move_point(),
        pointer(),
        light()]))


# ---------------------------------------------------------------- camera rig, materials, smoke

def camera_rig():
    # Centre the car: the rig's default pose is the car's fly-to pose.
    cx, _, cz = to_world(*show_local(-2.2, -4.6))
    default = (r(cx + 0.1), CAM_Y, r(cz - CAM_BACK))
    return template(node("Main Camera", default, euler=[PITCH, 0, 0], tag="MainCamera", components=[
        camera(orthographic=True, size=3, fov=60, near=0.3, far=200, depth=0, clear="colour",
               clear_colour="#BFE3F2", culling_mask=[n for n in ALL_LAYERS if n not in MAIN_LAYERS_OFF])],
        children=[
            node("Camera", components=[camera(orthographic=False, fov=60, near=0.05, far=60, depth=0, clear="colour",
                                              clear_colour="#2B2F3A", culling_mask=["WareHouse", "Box", "Piece"])]),
            node("FXCamera", components=[camera(orthographic=False, fov=60, near=0.05, far=60, depth=1, clear="depth",
                                                culling_mask=["FX", "Pointer"])]),
            node("MainGuideCamera", components=[camera(orthographic=True, size=3, near=0.3, far=200, depth=2,
                                                       clear="depth", culling_mask=["Pointer"])]),
            node("RepairCamera", components=[camera(orthographic=True, size=3, near=0.05, far=200, depth=3,
                                                    clear="depth", culling_mask=["Repair"])])]))


def smoke():
    # The smoke is placed with no rotation, so the upward turn of the emitter sits on a child.
    return template(node("smoke", layer="FX", children=[
        node("Puff", euler=[-90, 0, 0], layer="FX", components=[
            particles("#E8E2D6", "#B8B0A400", duration=1.0, looping=True, rate=40, lifetime=0.8,
                      lifetime_random=0.3, speed=0.35, speed_random=0.15, spread=40, radius=0.12, gravity=-0.1,
                      size=[0.08, 0.2], play_on_awake=False, capacity=64)])]))


def dot_line_square():
    """One place of the repair room's 5 x 5 grid: a pale square with a darker dashed rim."""
    dashes = []
    for k in range(4):
        off = -0.15 + k * 0.1
        dashes += [solid(f"N{k}", (off, 0.003, 0.19), (0.06, 0.004, 0.015), "#A89A84"),
                   solid(f"S{k}", (off, 0.003, -0.19), (0.06, 0.004, 0.015), "#A89A84"),
                   solid(f"E{k}", (0.19, 0.003, off), (0.015, 0.004, 0.06), "#A89A84"),
                   solid(f"W{k}", (-0.19, 0.003, off), (0.015, 0.004, 0.06), "#A89A84")]
    return template(node("DotLineSquare", layer="Show", children=[
        solid("Square", (0, 0.001, 0), (0.4, 0.002, 0.4), "#EDE6D8", layer="Show"), *dashes]))


def show_table():
    """A repair table: a workbench with the item's picture on a stand and a sparkle when every
    piece is at hand. Tapped through its collider (tag "ShowTable")."""
    legs = [solid(f"Leg{i}", (x, 0.07, z), (0.03, 0.14, 0.03), WOOD_DARK, layer="Show")
            for i, (x, z) in enumerate([(-0.14, -0.14), (0.14, -0.14), (-0.14, 0.14), (0.14, 0.14)])]
    # The collider fills the table's place (places are 0.5 apart) and a little of the gap to the
    # next, wider than the bench: a landscape phone draws the bench about 30 px wide, and the
    # collider still takes a 44 px fingertip there. A tap right between two tables is anyone's.
    return template(node("ShowTable", layer="Show", tag="ShowTable", components=[
        collider((0.6, 1.4, 0.6), (0, 0.4, 0)), {"type": "ShowTable"}], children=[
        solid("Top", (0, 0.155, 0), (0.38, 0.03, 0.38), WOOD, layer="Show"), *legs,
        solid("Cloth", (0, 0.172, 0), (0.3, 0.004, 0.3), "#F3E9D2", layer="Show"),
        node("Map", (0, 0.36, 0), layer="Show", components=[{"type": "GuideProxy"}], children=[
            node("Frame", layer="Show", components=[{"type": "SpriteRenderer", "atlas": "Common", "sprite": "panel",
                                                     "size": [0.3, 0.3], "order": 0}]),
            node("imgItem", (0, 0, -0.002), layer="Show", components=[
                {"type": "SpriteRenderer", "atlas": "UI/Item", "sprite": "", "size": [0.24, 0.24], "order": 1}])]),
        node("FxCanFix", (0, 0.2, 0), layer="Show", active=False, components=[
            particles("#FFE58A", "#FFFFFF00", duration=1.0, looping=True, rate=12, lifetime=1.0, speed=0.3,
                      spread=30, radius=0.18, size=[0.05, 0.0], play_on_awake=True, capacity=32)])]))


def generate():
    return {
        "World/World.json": world(),
        "World/CameraRig.json": camera_rig(),
        "Particle/smoke.json": smoke(),
        "DotLineSquare.json": dot_line_square(),
        "ShowTable.json": show_table(),
        "Materials/Light.json": {"kind": "material", "colour": "#BFE8A8"},
        "Materials/Dark.json": {"kind": "material", "colour": "#6E7480"},
    }
