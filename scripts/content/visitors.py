"""The museum's visitors "Visitor/1" ... "Visitor/38" and the placement effect "Particle/ShowFX".

Each visitor is one line of PEOPLE: build, skin, hair (style and colour), top, legs (trousers,
shorts or skirt, and their colour), shoes and an extra (a hat, a bag or glasses). From that
line the generator builds a low-poly person with flat colours: legs and arms hang from hip and
shoulder pivots so that the "Walk" clip swings them (with a small bob of the body) and "Idle"
stands, breathing and looking about. Above the head, "Square" holds the emoji that pop up
during a pause and hide themselves again.

Person space: feet on y = 0, facing +z, about 3.4 units tall; the museum shows them at a
scale of 0.15 (ShowRoomView), so a visitor stands about 0.5 m high, a head over the walls.
"""

SKIN = ["#F6D5B8", "#EBC09A", "#D9A47A", "#B97F55", "#8D5A3B", "#6B4329"]
BUILDS = {  # width factor, height factor
    "slim": (0.82, 1.04), "regular": (1.0, 1.0), "stout": (1.22, 0.96), "small": (0.9, 0.84), "tall": (0.95, 1.12),
}
EYE = "#2B2B35"
MOUTH = "#A65E4E"

# build, skin, hair style, hair colour, top, legs kind, legs colour, shoes, extra
PEOPLE = [
    ("regular", 0, "short", "#4A3222", "#E76F51", "trousers", "#2F3E5C", "#3A3A3A", "cap #2A9D8F"),
    ("slim", 1, "long", "#2B1D14", "#8AB6D6", "skirt", "#264653", "#8C5A3C", "shoulderbag #C96B3B"),
    ("stout", 2, "bald", "#000000", "#F4A261", "trousers", "#5C4B3B", "#2E2E2E", "glasses #333333"),
    ("tall", 3, "short", "#1E1E1E", "#6A994E", "trousers", "#3D405B", "#FFFFFF", "backpack #E9C46A"),
    ("small", 0, "ponytail", "#E0B050", "#FF8FAB", "shorts", "#5E8BB5", "#F2F2F2", "none"),
    ("regular", 4, "curly", "#1A1A1A", "#FFD166", "trousers", "#073B4C", "#4A4A4A", "none"),
    ("slim", 2, "bun", "#6B3E26", "#9B5DE5", "skirt", "#3A0CA3", "#2A2A2A", "glasses #5A3E9E"),
    ("regular", 1, "short", "#B5651D", "#118AB2", "shorts", "#E9D8A6", "#8D6E63", "sunhat #F1D18A"),
    ("stout", 0, "short", "#9E9E9E", "#8D6E63", "trousers", "#37474F", "#212121", "tophat #2B2B2B"),
    ("tall", 5, "bald", "#000000", "#EF476F", "trousers", "#22223B", "#F5F5F5", "backpack #3A86FF"),
    ("small", 3, "long", "#3B2314", "#06D6A0", "skirt", "#F78C6B", "#5D4037", "beanie #FFB703"),
    ("regular", 2, "bob", "#201510", "#E63946", "trousers", "#1D3557", "#3E2723", "shoulderbag #457B9D"),
    ("slim", 0, "short", "#D4A373", "#A8DADC", "trousers", "#6D597A", "#2B2D42", "cap #E63946"),
    ("stout", 4, "curly", "#2D2D2D", "#FB8500", "shorts", "#023047", "#FFFFFF", "none"),
    ("tall", 1, "ponytail", "#5A3825", "#CDB4DB", "trousers", "#495057", "#343A40", "glasses #212529"),
    ("regular", 5, "bun", "#111111", "#2EC4B6", "skirt", "#FF9F1C", "#3D2B1F", "none"),
    ("small", 2, "short", "#7F4F24", "#FFBE0B", "shorts", "#3A86FF", "#FB5607", "cap #8338EC"),
    ("slim", 3, "long", "#C0A060", "#FFFFFF", "trousers", "#264653", "#6D4C41", "sunhat #E76F51"),
    ("regular", 0, "bald", "#000000", "#52B788", "trousers", "#40513B", "#1B1B1B", "beanie #D62828"),
    ("stout", 1, "bob", "#8B5A2B", "#F28482", "skirt", "#84A59D", "#4E342E", "shoulderbag #F6BD60"),
    ("tall", 2, "short", "#3D2817", "#577590", "trousers", "#F9C74F", "#263238", "backpack #F94144"),
    ("small", 4, "bun", "#0F0F0F", "#F9844A", "skirt", "#277DA1", "#FFFFFF", "glasses #0B090A"),
    ("regular", 3, "curly", "#6F4E37", "#90BE6D", "shorts", "#4D908E", "#6B4226", "sunhat #FFE8A3"),
    ("slim", 5, "short", "#151515", "#B5179E", "trousers", "#560BAD", "#E0E0E0", "none"),
    ("stout", 2, "short", "#CFCFCF", "#4361EE", "trousers", "#3F37C9", "#2A2A2A", "cap #F8F9FA"),
    ("tall", 0, "bob", "#A0522D", "#80ED99", "skirt", "#22577A", "#38220F", "backpack #C77DFF"),
    ("small", 1, "ponytail", "#1C1C1C", "#FFC8DD", "shorts", "#BDE0FE", "#FFAFCC", "beanie #A2D2FF"),
    ("regular", 4, "long", "#2A1A10", "#D00000", "trousers", "#03071E", "#FAA307", "shoulderbag #6A040F"),
    ("slim", 1, "bald", "#000000", "#FFBA08", "shorts", "#3F88C5", "#032B43", "tophat #1B1B1E"),
    ("stout", 3, "bun", "#4B2E1E", "#9D4EDD", "skirt", "#10002B", "#3C096C", "glasses #7B2CBF"),
    ("tall", 4, "short", "#202020", "#F1FAEE", "trousers", "#1D3557", "#A8DADC", "cap #1D3557"),
    ("small", 0, "curly", "#E9B872", "#FF7B00", "skirt", "#FFEA00", "#5C4033", "sunhat #FFB4A2"),
    ("regular", 1, "ponytail", "#8A5A44", "#00B4D8", "trousers", "#0077B6", "#FFFFFF", "backpack #90E0EF"),
    ("slim", 4, "bob", "#141414", "#E5989B", "trousers", "#6D6875", "#3A3A3A", "beanie #B5838D"),
    ("stout", 5, "short", "#2A2A2A", "#CCD5AE", "shorts", "#D4A373", "#5E503F", "sunhat #FEFAE0"),
    ("tall", 3, "long", "#1B120C", "#F72585", "skirt", "#7209B7", "#F8F9FA", "shoulderbag #4CC9F0"),
    ("small", 5, "bald", "#000000", "#B7E4C7", "trousers", "#2D6A4F", "#1B4332", "cap #FFD60A"),
    ("regular", 2, "long", "#5E3B1F", "#FFCDB2", "trousers", "#6D597A", "#B56576", "glasses #3D3D3D"),
]
COUNT = 38
SIZE = 1.3  # the whole person, so they read well among the stands from the museum's camera
HEAD_EXTRAS = ("cap", "beanie", "sunhat", "tophat", "glasses")
EMOJIS = [("Love", "heart", "#FF5C7A"), ("Wow", "star", "#FFC83D"), ("Like", "check", "#38B26B"),
          ("Rich", "coin", "#F2B705")]


def r(v):
    return round(v, 4)


def box(name, pos, size, colour, prim="box", euler=None):
    n = {"name": name, "layer": "Show", "position": [r(v) for v in pos]}
    if euler:
        n["euler"] = [r(v) for v in euler]
    n["scale"] = [r(v) for v in size]
    n["components"] = [{"type": "MeshRenderer", "primitive": prim, "colour": colour}]
    return n


def pivot(name, pos, children):
    return {"name": name, "layer": "Show", "position": [r(v) for v in pos], "children": children}


def shade(colour, k):
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{max(0, min(255, int(v * k))):02X}" for v in rgb)


def hair_parts(style, colour, head_y, hs):
    """Hair around a head box of side hs centred at head_y."""
    top = head_y + hs / 2
    back = -hs / 2
    if style == "bald":
        return []
    parts = [box("HairTop", (0, top + 0.04, -0.02), (hs + 0.06, 0.12, hs + 0.06), colour)]
    if style in ("short", "curly", "bob", "long", "bun", "ponytail"):
        parts.append(box("HairBack", (0, head_y + 0.06, back - 0.03), (hs + 0.06, hs * 0.75, 0.08), colour))
    if style == "curly":
        parts += [box("CurlL", (-hs / 2 - 0.03, head_y + 0.12, -0.05), (0.1, hs * 0.5, hs * 0.8), colour),
                  box("CurlR", (hs / 2 + 0.03, head_y + 0.12, -0.05), (0.1, hs * 0.5, hs * 0.8), colour),
                  box("CurlTop", (0, top + 0.12, -0.04), (hs * 0.7, 0.1, hs * 0.7), colour)]
    if style == "bob":
        parts += [box("SideL", (-hs / 2 - 0.03, head_y - 0.02, -0.02), (0.08, hs * 0.8, hs * 0.9), colour),
                  box("SideR", (hs / 2 + 0.03, head_y - 0.02, -0.02), (0.08, hs * 0.8, hs * 0.9), colour)]
    if style == "long":
        parts += [box("Long", (0, head_y - hs * 0.45, back - 0.04), (hs + 0.04, hs * 1.1, 0.08), colour),
                  box("SideL", (-hs / 2 - 0.03, head_y - 0.08, -0.06), (0.07, hs * 1.0, hs * 0.7), colour),
                  box("SideR", (hs / 2 + 0.03, head_y - 0.08, -0.06), (0.07, hs * 1.0, hs * 0.7), colour)]
    if style == "bun":
        parts.append(box("Bun", (0, top + 0.14, back + 0.08), (0.2, 0.18, 0.2), colour))
    if style == "ponytail":
        parts.append(box("Tail", (0, head_y - 0.05, back - 0.12), (0.14, hs * 0.9, 0.12), colour))
    return parts


def extra_parts(extra, head_y, hs, torso_y, tw, th, td):
    kind, _, colour = extra.partition(" ")
    top = head_y + hs / 2
    if kind == "cap":
        return [box("Cap", (0, top + 0.07, -0.01), (hs + 0.08, 0.14, hs + 0.08), colour),
                box("Brim", (0, top + 0.02, hs / 2 + 0.1), (hs * 0.8, 0.04, 0.24), shade(colour, 0.85))]
    if kind == "beanie":
        return [box("Beanie", (0, top + 0.1, -0.02), (hs + 0.08, 0.22, hs + 0.08), colour),
                box("Pompom", (0, top + 0.26, -0.02), (0.12, 0.12, 0.12), "#FFFFFF")]
    if kind == "sunhat":
        return [box("HatBrim", (0, top + 0.03, 0), (hs * 1.9, 0.04, hs * 1.9), colour, prim="cylinder"),
                box("HatCrown", (0, top + 0.14, 0), (hs * 0.95, 0.2, hs * 0.95), colour, prim="cylinder"),
                box("HatBand", (0, top + 0.07, 0), (hs * 0.97, 0.05, hs * 0.97), "#E76F51", prim="cylinder")]
    if kind == "tophat":
        return [box("HatBrim", (0, top + 0.03, 0), (hs * 1.4, 0.04, hs * 1.4), colour, prim="cylinder"),
                box("HatCrown", (0, top + 0.26, 0), (hs * 0.85, 0.44, hs * 0.85), colour, prim="cylinder"),
                box("HatBand", (0, top + 0.1, 0), (hs * 0.87, 0.07, hs * 0.87), "#B0413E", prim="cylinder")]
    if kind == "glasses":
        return [box("Glasses", (0, head_y + 0.04, hs / 2 + 0.02), (hs * 0.9, 0.08, 0.03), colour)]
    if kind == "backpack":
        return [box("Backpack", (0, torso_y + 0.05, -td / 2 - 0.13), (tw * 0.8, th * 0.75, 0.26), colour),
                box("Flap", (0, torso_y + 0.3, -td / 2 - 0.265), (tw * 0.7, th * 0.25, 0.02), shade(colour, 0.8))]
    if kind == "shoulderbag":
        return [box("Strap", (0, torso_y + 0.05, td / 2 + 0.015), (0.06, th * 1.15, 0.02), shade(colour, 0.7),
                    euler=[0, 0, 38]),
                box("Bag", (tw / 2 + 0.12, torso_y - th * 0.42, 0.05), (0.14, 0.3, 0.36), colour)]
    return []


def person(n, desc):
    build, skin_i, hair, hair_colour, top, legs_kind, legs_colour, shoes, extra = desc
    wf, hf = BUILDS[build]
    skin = SKIN[skin_i]
    leg_h = 0.95 * hf
    leg_w = 0.24 * wf
    hip_x = 0.17 * wf
    tw, th, td = 0.78 * wf, 0.9 * hf, 0.44 * (0.8 + 0.2 * wf)
    torso_y = leg_h + th / 2
    hs = 0.52
    head_y = leg_h + th + 0.05 + hs / 2
    arm_h = 0.78 * hf
    arm_x = tw / 2 + 0.1
    shoulder_y = leg_h + th - 0.08

    leg_colour = skin if legs_kind == "skirt" else legs_colour
    def leg(side, x):
        parts = [box("Leg", (0, -leg_h / 2, 0), (leg_w, leg_h, 0.26), leg_colour),
                 box("Shoe", (0, -leg_h + 0.06, 0.05), (leg_w + 0.04, 0.12, 0.38), shoes)]
        if legs_kind == "shorts":
            parts[0] = box("Leg", (0, -leg_h * 0.7, 0), (leg_w * 0.9, leg_h * 0.6, 0.24), skin)
            parts.append(box("Short", (0, -leg_h * 0.2, 0), (leg_w + 0.02, leg_h * 0.42, 0.28), legs_colour))
        return pivot(f"Leg{side}", (x, leg_h, 0), parts)

    def arm(side, x):
        return pivot(f"Arm{side}", (x, shoulder_y, 0), [
            box("Sleeve", (0, -arm_h * 0.32, 0), (0.19, arm_h * 0.66, 0.22), top),
            box("Hand", (0, -arm_h * 0.78, 0), (0.16, arm_h * 0.28, 0.18), skin)])

    kind = extra.split(" ")[0]
    worn = hair_parts(hair, hair_colour, head_y, hs)
    if kind in HEAD_EXTRAS:
        worn += extra_parts(extra, head_y, hs, 0, 0, 0, 0)
    # Hair and hats turn with the head: their places relative to it.
    worn = [dict(p, position=[p["position"][0], r(p["position"][1] - head_y), p["position"][2]]) for p in worn]
    head = pivot("Head", (0, head_y, 0), [
        box("Face", (0, 0, 0), (hs, hs, hs), skin),
        box("EyeL", (-0.11, 0.04, hs / 2 + 0.005), (0.07, 0.09, 0.02), EYE),
        box("EyeR", (0.11, 0.04, hs / 2 + 0.005), (0.07, 0.09, 0.02), EYE),
        box("Mouth", (0, -0.12, hs / 2 + 0.005), (0.14, 0.03, 0.02), MOUTH)] + worn)
    body_parts = [
        box("Torso", (0, torso_y, 0), (tw, th, td), top),
        box("Collar", (0, leg_h + th - 0.02, 0.01), (tw * 0.55, 0.06, td + 0.02), shade(top, 0.82)),
        box("Neck", (0, leg_h + th + 0.03, 0), (0.18, 0.1, 0.18), skin),
        leg("L", -hip_x), leg("R", hip_x), arm("L", -arm_x), arm("R", arm_x), head]
    if legs_kind == "skirt":
        body_parts.append(box("Skirt", (0, leg_h - 0.12, 0), (tw + 0.1, 0.42, td + 0.12), legs_colour,
                              prim="cone" if build != "stout" else "box"))
    if kind in ("backpack", "shoulderbag"):
        body_parts += extra_parts(extra, head_y, hs, torso_y, tw, th, td)
    body = pivot("Body", (0, 0, 0), body_parts)
    body["scale"] = [SIZE] * 3

    return {"kind": "template", "name": str(n), "layer": "Show", "position": [0, 0, 0],
            "components": [{"type": "VisitorProxy", "check_dis": 0.2, "move_speed": 0.5},
                           {"type": "NavAgent", "speed": 0.55, "angular_speed": 540, "stopping_distance": 0},
                           animator(hf)],
            "children": [body, {"name": "Shadow", "layer": "Show", "position": [0, 0.01, 0],
                                "scale": [r(1.1 * SIZE), 0.01, r(0.8 * SIZE)],
                                "components": [{"type": "MeshRenderer", "primitive": "cylinder", "colour": "#00000026"}]},
                         emoji_root(head_y)]}


def keys(*frames):
    return [[r(t), r(x), r(y), r(z)] for t, x, y, z in frames]


def animator(hf):
    swing, arm = 30, 26
    bob = 0.07 * hf
    walk = [
        {"path": "Body/LegL", "channel": "euler",
         "keys": keys((0, swing, 0, 0), (0.3, -swing, 0, 0), (0.6, swing, 0, 0))},
        {"path": "Body/LegR", "channel": "euler",
         "keys": keys((0, -swing, 0, 0), (0.3, swing, 0, 0), (0.6, -swing, 0, 0))},
        {"path": "Body/ArmL", "channel": "euler",
         "keys": keys((0, -arm, 0, 0), (0.3, arm, 0, 0), (0.6, -arm, 0, 0))},
        {"path": "Body/ArmR", "channel": "euler",
         "keys": keys((0, arm, 0, 0), (0.3, -arm, 0, 0), (0.6, arm, 0, 0))},
        {"path": "Body", "channel": "position",
         "keys": keys((0, 0, 0, 0), (0.15, 0, bob, 0), (0.3, 0, 0, 0), (0.45, 0, bob, 0), (0.6, 0, 0, 0))},
        {"path": "Body/Head", "channel": "euler", "keys": keys((0, 0, 0, 0))},
    ]
    idle = [
        {"path": "Body/LegL", "channel": "euler", "keys": keys((0, 0, 0, 0))},
        {"path": "Body/LegR", "channel": "euler", "keys": keys((0, 0, 0, 0))},
        {"path": "Body/ArmL", "channel": "euler", "keys": keys((0, 0, 0, 3), (1.0, 0, 0, -2), (2.0, 0, 0, 3))},
        {"path": "Body/ArmR", "channel": "euler", "keys": keys((0, 0, 0, -3), (1.0, 0, 0, 2), (2.0, 0, 0, -3))},
        {"path": "Body", "channel": "position",
         "keys": keys((0, 0, 0, 0), (1.0, 0, 0.02, 0), (2.0, 0, 0, 0))},
        {"path": "Body/Head", "channel": "euler",
         "keys": keys((0, 0, 0, 0), (0.5, 4, 16, 0), (1.2, 4, -14, 0), (2.0, 0, 0, 0))},
    ]
    return {"type": "Animator", "default": "Idle", "speed": 1, "clips": [
        {"name": "Walk", "length": 0.6, "loop": True, "tracks": walk},
        {"name": "Idle", "length": 2.0, "loop": True, "tracks": idle}]}


def emoji(name, icon, colour):
    pop = [{"path": "", "channel": "scale",
            "keys": keys((0, 0, 0, 0), (0.15, 1.25, 1.25, 1.25), (0.25, 1, 1, 1), (1.3, 1, 1, 1), (1.5, 0, 0, 0))},
           {"path": "", "channel": "position",
            "keys": keys((0, 0, 0, 0), (0.25, 0, 0.25, 0), (1.5, 0, 0.45, 0))}]
    return {"name": name, "layer": "Show", "active": False, "components": [
        {"type": "Animator", "default": "Pop", "clips": [
            {"name": "Pop", "length": 1.5, "loop": False, "hide_at_end": True, "tracks": pop}]}],
        "children": [
            {"name": "Bubble", "layer": "Show", "components": [
                {"type": "SpriteRenderer", "atlas": "Window", "sprite": "bubble", "size": [1.5, 1.3], "order": 20}]},
            {"name": "Icon", "layer": "Show", "position": [0, 0.08, -0.01], "components": [
                {"type": "SpriteRenderer", "atlas": "Icon", "sprite": icon, "colour": colour, "size": [0.8, 0.8],
                 "order": 21}]}]}


def emoji_root(head_y):
    """"Square": faces the camera; its children are the emoji, hidden until a pause shows one."""
    return {"name": "Square", "layer": "Show", "position": [0, r((head_y + 0.95) * SIZE), 0],
            "components": [{"type": "GuideProxy"}],
            "children": [emoji(*e) for e in EMOJIS]}


def show_fx():
    """A burst of golden sparkles where a copy goes on a stand; it removes itself."""
    return {"kind": "template", "name": "ShowFX", "layer": "Show", "components": [
        {"type": "ParticleSystem", "duration": 0.5, "looping": False, "rate": 0, "bursts": [[0, 36], [0.15, 18]],
         "lifetime": 1.0, "lifetime_random": 0.3, "speed": 0.9, "speed_random": 0.4, "spread": 40, "radius": 0.12,
         "gravity": 0.6, "size": [0.06, 0.0], "colour": "#FFE58A", "end_colour": "#FFFFFF00", "capacity": 64,
         "play_on_awake": True, "remove_when_done": True}]}


def generate():
    if len(PEOPLE) != COUNT:
        raise SystemExit(f"visitors: {len(PEOPLE)} people described, {COUNT} wanted")
    if len(set(PEOPLE)) != COUNT:
        raise SystemExit("visitors: two visitors are described alike")
    out = {f"Visitor/{n}.json": person(n, desc) for n, desc in enumerate(PEOPLE, start=1)}
    out["Particle/ShowFX.json"] = show_fx()
    return out
