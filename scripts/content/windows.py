"""Window templates of the window layer: the UI root, the mask and close catcher, the dialog
(with its tutorial texts), the magnifier shop, the loading screen, the empty framework windows,
and the "Window" sprite atlas they use beside "Common" and "Icon"."""
from content import nodes
from content.nodes import component, image, rect, screen_fit, template
from content.nodes import ui_node as node

# Tutorial texts by number (their words in scripts/content/texts_dialog.py): what the player sees
# and what to tap next. 7 to 9 are not raised by the museum flow today but stay written, so every
# number the dialog can show reads well.
DIALOG_COUNT = 14

from content.texts import tr

CREAM = "#FFF8EC"
INK = "#4A3B2C"
BROWN = "#8A5A33"


def text(value, size, colour=INK, align="MiddleCenter", bold=False, **fields):
    return nodes.text(value, size, colour, align, bold, **fields)


def tr_text(key, size, colour=INK, align="MiddleCenter", bold=False, **fields):
    """A text showing the text table's key (its English written in, so a gap stops the generator)."""
    return nodes.text(tr(key), size, colour, align, bold, text_id=key, **fields)


def window_info(**fields):
    return component("WindowInfo", **fields)


def window(name, info, children=(), extra=()):
    """A window root: full screen, its WindowInfo, its class, then its content."""
    comps = [rect(stretch=[0, 0, 0, 0]), {"type": "CanvasGroup"}, window_info(**info), {"type": name}]
    comps.extend(extra)
    return template(node("Win_" + name, comps, children))


def button(name, sprite, size, pos, label=None, icon=None, anchor=None, label_size=34, label_id=None):
    """label_id: the label's text table key (label then defaults to its English)."""
    if label_id:
        label = label or tr(label_id)
    anchors = {"anchor_min": anchor, "anchor_max": anchor} if anchor else {}
    children = []
    if icon:
        children.append(node("Icon", [rect(size=[56, 56], anchored_position=[-size[0] / 2 + 52, 0] if label else [0, 0]),
                                      image(icon, raycast_target=False)]))
    if label:
        # Beside the icon (its right edge is 80 units in), so a large text size never covers it.
        left, right = (84, 10) if icon else (0, 0)
        children.append(node("Label", [rect(stretch=[left, 0, right, 6]),
                                       text(label, label_size, "#FFFFFF", bold=True,
                                            **({"text_id": label_id} if label_id else {}))]))
    return node(name, [rect(size=size, anchored_position=pos, **anchors),
                       image(sprite, image_type="sliced"), {"type": "Button"}], children)


def ui_root():
    layers = []
    for order, layer in enumerate(["Normal", "Modal", "Tips", "System"]):
        layers.append(node(layer, [{"type": "Canvas", "mode": "screen", "layer": layer, "sort_order": order}]))
    # Screen canvases draw without a camera; this one is only there to be found as "UICamera".
    camera = node("UICamera", [{"type": "Camera", "orthographic": True, "culling_mask": [], "clear": "nothing",
                                "depth": 100, "enabled": False}])
    return template(node("UIRoot", [{"type": "UIRootTwoD"}], layers + [camera]))


def window_mask():
    return template(node("WindowMask", [rect(stretch=[-20, -20, -20, -20]), image(color="#1E140CA6")]))


def window_close():
    # Invisible but hit by the pointer: taps around a window's content land here.
    return template(node("WindowClose", [rect(stretch=[0, 0, 0, 0]), image(color="#00000000"),
                         component("Button", pressed_color="#FFFFFF", disabled_color="#FFFFFF")]))


def dialog_window():
    texts = [node(str(i), [rect(stretch=[0, 0, 0, 0]),
                           text(tr(f"dialog.{i}"), 32, INK, "MiddleLeft", horizontal_overflow="wrap",
                                line_spacing=1.1, text_id=f"dialog.{i}")],
                  active=(i == 0))
             for i in range(DIALOG_COUNT)]
    # The speech box catches the taps on it: it stands clear of everything the step asks the
    # player to tap, so a tap on it is never meant for the world behind.
    # Placed by its centre: the window moves it clear of what the step points at each time
    # (game/ui/dialog_placement.h); this is only where it starts.
    guide = node("Guide", [rect(anchor_min=[0.5, 0.5], anchor_max=[0.5, 0.5], size=[700, 230],
                                anchored_position=[0, -272]),
                           image("Window/bubble", image_type="sliced")], [
        node("Curator", [rect(anchor_min=[0, 0.5], anchor_max=[0, 0.5], size=[150, 150],
                              anchored_position=[105, 20]),
                         image("Window/curator", raycast_target=False)]),
        node("Name", [rect(anchor_min=[0, 0], anchor_max=[0, 0], size=[170, 44], anchored_position=[105, 40]),
                      image("Common/pill", color="#F57C00", image_type="sliced", raycast_target=False)], [
            node("Text", [rect(stretch=[0, 0, 0, 2]), text(tr("dialog.curator"), 26, "#FFFFFF", bold=True, text_id="dialog.curator")])]),
        node("Desc", [rect(stretch=[210, 70, 36, 26])], [
            node("TextRoot", [rect(stretch=[0, 0, 0, 0])], texts)]),
        button("btnNext", "Common/btn_green", [170, 70], [-110, 52], label_id="common.ok",
               anchor=[1, 0], label_size=32),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [guide])
    # On the pop-up layer: a window that opens while it shows (the magnifier shop) draws over it.
    return window("DialogWindow", {"windowType": "Modal", "group": 0}, [root])


def shop_window():
    # Narrow screens scale the panel by 1.5 (BattleMgr.screenMul): 480 wide still fits the 750.
    bg = node("BG", [rect(size=[480, 580], anchored_position=[0, 40]),
                     image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 88]),
                        image("Common/panel_header", image_type="sliced")], [
            node("Title", [rect(stretch=[0, 0, 0, 4]), text(tr("shop.title"), 40, "#FFFFFF", bold=True, text_id="shop.title")])]),
        node("Glow", [rect(size=[230, 230], anchored_position=[0, 100]), image("Common/glow", raycast_target=False)]),
        node("Magnifier", [rect(size=[170, 170], anchored_position=[0, 100]),
                           image("Icon/magnifier", raycast_target=False)]),
        node("Count", [rect(size=[130, 54], anchored_position=[85, 35]),
                       image("Common/pill", color="#3DBA55", image_type="sliced", raycast_target=False)], [
            node("Text", [rect(stretch=[0, 0, 0, 2]), text("+ 3", 30, "#FFFFFF", bold=True)])]),
        node("Desc", [rect(size=[410, 100], anchored_position=[0, -65]),
                      text(tr("shop.desc"), 28, INK, text_id="shop.desc",
                           horizontal_overflow="wrap")]),
        node("Tool", [rect(size=[400, 100], anchored_position=[0, -195])], [
            button("btnAD", "Common/btn_green", [320, 96], [0, 0], label_id="shop.watch", icon="Icon/video",
                   label_size=36)]),
        node("btnClose", [rect(anchor_min=[1, 1], anchor_max=[1, 1], size=[76, 76], anchored_position=[-18, -18]),
                          image("Icon/close"), {"type": "Button"}]),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(560, 700)], [bg])
    return window("ShopWindow", {"windowType": "Modal", "mask": True, "group": 0}, [root])


def loading_window():
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), image(color="#F3E3C8")], [
        node("Logo", [rect(size=[220, 220], anchored_position=[0, 160]), image("Window/curator")]),
        node("Title", [rect(size=[600, 110], anchored_position=[0, -20]),
                       text(tr("loading.title"), 84, BROWN, bold=True, text_id="loading.title")]),
        node("Tip", [rect(size=[680, 60], anchored_position=[0, -110]),
                     text(tr("loading.tip"), 32, INK, text_id="loading.tip")]),
        node("Bar", [rect(size=[420, 30], anchored_position=[0, -190]),
                     image("Common/bar_bg", image_type="sliced")], [
            node("Fill", [rect(anchor_min=[0, 0], anchor_max=[0.6, 1], size_delta=[0, 0]),
                          image("Common/bar_fill", image_type="sliced")])]),
    ])
    return window("LoadingWindow", {"windowType": "System", "group": 0}, [root])


def empty_window(name):
    return window(name, {"windowType": "Normal", "group": 0}, [node("Root", [rect(stretch=[0, 0, 0, 0])])])


def window_atlas():
    curator = {
        "name": "curator", "size": [128, 128],
        "shapes": [
            {"type": "circle", "center": [64, 64], "radius": 62, "fill": {"from": "#FFE2B0", "to": "#F5B971",
                                                                          "dir": "vertical"},
             "outline": "#FFFFFF", "outline_width": 4},
            # hair and ears
            {"type": "rect", "rect": [30, 22, 68, 26], "radius": 13, "fill": "#C9C2B8"},
            {"type": "circle", "center": [64, 70], "radius": 34, "fill": "#F8D3B0"},
            {"type": "circle", "center": [30, 72], "radius": 8, "fill": "#F0C29C"},
            {"type": "circle", "center": [98, 72], "radius": 8, "fill": "#F0C29C"},
            # round glasses
            {"type": "ring", "center": [51, 66], "radius": 11, "width": 4, "fill": "#5A4632"},
            {"type": "ring", "center": [77, 66], "radius": 11, "width": 4, "fill": "#5A4632"},
            {"type": "line", "from": [61, 65], "to": [67, 65], "width": 3, "fill": "#5A4632"},
            {"type": "circle", "center": [51, 66], "radius": 3, "fill": "#2E2418"},
            {"type": "circle", "center": [77, 66], "radius": 3, "fill": "#2E2418"},
            # moustache and smile
            {"type": "polyline", "points": [[52, 88], [64, 84], [76, 88]], "width": 5, "fill": "#C9C2B8"},
            {"type": "polyline", "points": [[56, 94], [64, 98], [72, 94]], "width": 3, "fill": "#B5523B"},
            # bow tie
            {"type": "polygon", "points": [[50, 110], [64, 116], [50, 122]], "fill": "#D8453B"},
            {"type": "polygon", "points": [[78, 110], [64, 116], [78, 122]], "fill": "#D8453B"},
            {"type": "circle", "center": [64, 116], "radius": 4, "fill": "#A8322A"},
        ],
    }
    bubble = {
        "name": "bubble", "size": [128, 128], "border": [44, 44, 44, 44],
        "shapes": [
            {"type": "rect", "rect": [0, 6, 128, 122], "radius": 36, "fill": "#D9B98C"},
            {"type": "rect", "rect": [0, 0, 128, 120], "radius": 36, "fill": CREAM,
             "outline": "#E8D2AE", "outline_width": 3},
        ],
    }
    return {"sprites": [curator, bubble]}


def generate():
    files = {
        "ui/UIRoot.json": ui_root(),
        "ui/WindowMask.json": window_mask(),
        "ui/WindowClose.json": window_close(),
        "ui/Win_DialogWindow.json": dialog_window(),
        "ui/Win_ShopWindow.json": shop_window(),
        "ui/Win_LoadingWindow.json": loading_window(),
        "Atlas/Window.json": window_atlas(),
    }
    for name in ("BattleWindow", "GameOverWindow"):
        files[f"ui/Win_{name}.json"] = empty_window(name)
    return files
