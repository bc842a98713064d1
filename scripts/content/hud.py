"""The main HUD and the search window: their window templates, the pooled flying coin
"ui/imgGold" and the "UI" sprite atlas of the coin. Found pieces are drawn with the item art
helpers, so the search window's pictures match the warehouse, repair and museum views."""
import csv
import json
import pathlib

from content import item_art
from content.nodes import image, rect, template
from content.nodes import ui_node as node
from content.windows import BROWN, CREAM, INK, button, text, tr_text, window

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SUNDRIES_TABLE = ROOT / "content" / "refdata" / "sundries.txt"

BADGE = "#2E2418F5"   # dark badge behind the gold, grade and magnifiers: solid enough to read over anything
GOLD = "#FFD54A"


def centred(size, pos=(0, 0)):
    return rect(size=list(size), anchored_position=list(pos))


def anchored(anchor, size, pos):
    return rect(anchor_min=list(anchor), anchor_max=list(anchor), size=list(size), anchored_position=list(pos))


def sundries():
    """(Name, EnName) of every sundry kind, in table order; players read the text "sundry.<Name>"."""
    lines = SUNDRIES_TABLE.read_text(encoding="utf-8").splitlines()
    rows = list(csv.reader(lines[1:], delimiter="\t"))
    head = rows[0]
    return [(r[head.index("Name")], r[head.index("EnName")]) for r in rows[1:] if len(r) >= len(head)]


# ---------------------------------------------------------------- main HUD

def badge(name, anchor, size, pos, icon_name, icon_sprite, value, colour="#FFFFFF"):
    w, h = size
    return node(name, [anchored(anchor, size, pos), image("Common/pill", color=BADGE, image_type="sliced",
                                                           raycast_target=False)], [
        node(icon_name, [centred([h + 10, h + 10], [-w / 2 + h / 2, 0]), image(icon_sprite, raycast_target=False)]),
        node("Text", [rect(stretch=[h + 6, 0, 16, 2]), text(value, 36, colour, "MiddleLeft", bold=True)]),
    ])


def guide_hand():
    # The hand's tip sits at the object's origin, so placing the guide on a button points at it.
    press = {"name": "Click", "length": 0.8, "loop": True, "tracks": [
        {"path": "Hand", "channel": "scale", "keys": [[0, 1, 1, 1], [0.2, 0.82, 0.82, 1], [0.4, 1, 1, 1],
                                                      [0.8, 1, 1, 1]]}]}
    slide = {"name": "Slide", "length": 1.5, "loop": True, "tracks": [
        {"path": "Hand", "channel": "scale", "keys": [[0, 1, 1, 1], [0.15, 0.88, 0.88, 1], [1.3, 0.88, 0.88, 1],
                                                      [1.5, 1, 1, 1]]}]}
    return node("guide", [centred([140, 140]), {"type": "Animator", "default": "", "clips": [press, slide]}], [
        node("Hand", [rect(size=[120, 120], pivot=[0.3, 0.95], anchored_position=[0, 0]),
                      image("Icon/hand", raycast_target=False)])], active=False)


def fly_reward():
    # One model per reward, told apart by name: "Bonus_3" gold, "Bonus_2" the double-revenue
    # boost, "Bonus_1" auto-collect (offered by nothing today, kept for the window's third kind).
    models = [node(n, [centred([100, 100]), image(s, raycast_target=False)], active=(n == "Bonus_3"))
              for n, s in (("Bonus_3", "Icon/coin"), ("Bonus_1", "Icon/cash"), ("Bonus_2", "Icon/energy"))]
    # A glowing white badge with the reward's picture: easy to spot and to tap over the museum.
    return node("FlyReward", [centred([170, 170], [220, 200]), {"type": "CanvasGroup"}], [
        node("Button", [centred([170, 170]), image("Common/glow"), {"type": "Button"}], [
            node("Badge", [centred([124, 124]), image("Common/circle", color="#FFFFFFEE", raycast_target=False)]),
            node("Ring", [centred([132, 132]), image("Common/ring", color="#FFB300", raycast_target=False)]),
            node("fly", [rect(stretch=[0, 0, 0, 0])], models)])], active=False)


def door_hint():
    """Over the closed warehouse door, clear of the hand that swipes up from its foot: an up
    arrow and what to do (the HUD picks the drag or the tap line)."""
    pulse = {"name": "Pulse", "length": 1.0, "loop": True, "tracks": [
        {"path": "Arrow", "channel": "scale", "keys": [[0, 1, 1, 1], [0.5, 1.15, 1.15, 1], [1.0, 1, 1, 1]]}]}
    return node("DoorHint", [centred([640, 230], [0, 110]), {"type": "Animator", "default": "Pulse", "clips": [pulse]}], [
        node("Arrow", [centred([110, 110], [0, 55]), image("Icon/arrow_up", raycast_target=False)]),
        node("Pill", [centred([640, 84], [0, -58]), image("Common/pill", color=BADGE, image_type="sliced",
                                                           raycast_target=False)]),
        node("Text", [centred([600, 76], [0, -58]),
                      tr_text("warehouse.door_drag", 40, "#FFFFFF", bold=True, raycast_target=False)]),
    ], active=False)


def main_window():
    money = badge("Money", [0, 1], [300, 76], [174, -64], "imgGold", "Icon/coin", "0", GOLD)
    grade = badge("Grade", [1, 1], [190, 76], [-119, -64], "Icon", "Icon/trophy", "0")
    boost = node("Boost", [anchored([0, 1], [300, 60], [174, -150]),
                           image("Common/pill", color="#7E57C2F5", image_type="sliced", raycast_target=False)], [
        node("Icon", [centred([58, 58], [-120, 0]), image("Icon/energy", raycast_target=False)]),
        node("Label", [centred([70, 50], [-60, 0]), text("x2", 30, GOLD, bold=True)]),
        node("Text", [rect(stretch=[120, 0, 14, 2]), text("5m0s", 30, "#FFFFFF", "MiddleLeft", bold=True)]),
    ], active=False)
    # The bottom buttons; the tutorial dialog places itself clear of them.
    back = node("btnBackToShow", [anchored([0, 0], [140, 140], [100, 100]),
                                  image("Common/btn_blue", image_type="sliced"), {"type": "Button"}], [
        node("Icon", [centred([78, 78], [0, 12]), image("Icon/home", raycast_target=False)]),
        node("Label", [centred([150, 40], [0, -45]), tr_text("hud.museum", 26, "#FFFFFF", bold=True)])], active=False)
    go = node("GO", [anchored([0.5, 0], [320, 130], [0, 100]),
                     image("Common/btn_green", image_type="sliced"), {"type": "Button"}], [
        node("Icon", [centred([90, 90], [-85, 4]), image("Icon/car", raycast_target=False)]),
        node("Label", [centred([180, 100], [45, 4]), tr_text("hud.go", 64, "#FFFFFF", bold=True)])], active=False)
    tips = node("Tips", [centred([600, 110], [0, 260]),
                         image("Common/toast", color="#3A2C20EE", image_type="sliced", raycast_target=False)], [
        node("Text", [rect(stretch=[24, 0, 24, 2]),
                      text("", 34, "#FFFFFF", horizontal_overflow="wrap", bold=True)])], active=False)
    # The gear opens the settings (its SettingButton component does the opening).
    setting = node("btnSetting", [anchored([1, 1], [92, 92], [-70, -160]),
                                  image("Common/btn_grey", image_type="sliced"), {"type": "Button"},
                                  {"type": "SettingButton"}], [
        node("Icon", [centred([60, 60]), image("Icon/gear", raycast_target=False)])])
    # Opens the welcome-back panel when the museum earned something while the player was away.
    setting["children"].append(node("WelcomeBack", [{"type": "WelcomeBackTrigger"}]))
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [money, grade, boost, setting, back, go, tips, door_hint(), fly_reward()])
    black = node("Black", [rect(stretch=[0, 0, 0, 0]), image(color="#00000000", raycast_target=False)])
    return window("MainWindow", {"windowType": "Tips", "group": 0}, [root, guide_hand(), black])


def coin_template():
    return template(node("imgGold", [centred([58, 58]), image("UI/coin_02", raycast_target=False),
                                     {"type": "FxCoinProxy"}]))


def ui_atlas():
    coin = {"name": "coin_02", "size": [64, 64], "shapes": [
        {"type": "circle", "center": [32, 34], "radius": 29, "fill": "#B97800"},
        {"type": "circle", "center": [32, 31], "radius": 28, "fill": {"from": "#FFF1A6", "to": "#F2B705",
                                                                      "dir": "radial"},
         "outline": "#D99A00", "outline_width": 3},
        {"type": "ring", "center": [32, 31], "radius": 20, "width": 3, "fill": "#E0A400"},
        {"type": "rect", "rect": [27, 18, 10, 26], "radius": 4, "fill": "#C98A00"},
        {"type": "circle", "center": [22, 20], "radius": 5, "fill": "#FFFFFFCC"},
    ]}
    # The buttons, coins and badges the world and the other windows ask atlas "UI" for.
    base = json.loads((pathlib.Path(__file__).parent / "ui_atlas_base.json").read_text(encoding="utf-8"))
    return {"sprites": base["sprites"] + [coin]}


# ---------------------------------------------------------------- search window

PICTURE_SCALE = 4.0   # UI units per art unit of a found piece shown large


def sundry_card(name):
    # Two lines for the longer names in other languages.
    return node(name, [centred([240, 240]), image("Common/panel", color=CREAM, image_type="sliced",
                                                  raycast_target=False)], [
        node("Icon", [centred([130, 130], [0, 30]), image("Sundries/" + name, raycast_target=False,
                                                         preserve_aspect=True)]),
        node("Text", [centred([224, 76], [0, -78]), tr_text("sundry." + name, 28, INK, bold=True,
                                                            horizontal_overflow="wrap", line_spacing=0.9)])],
                active=False)


def magnifier_bar():
    icons = [node(str(i), [centred([64, 64], [-72 + 72 * i, 0]), image("Icon/magnifier", raycast_target=False)])
             for i in range(3)]
    dark = [node(str(i), [centred([64, 64], [-72 + 72 * i, 0]), image("Icon/magnifier", color="#00000059",
                                                                       raycast_target=False)])
            for i in range(3)]
    return node("magnifier", [anchored([1, 1], [250, 90], [-150, -160]),
                              image("Common/pill", color=BADGE, image_type="sliced", raycast_target=False)], [
        node("Dark", [rect(stretch=[0, 0, 0, 0])], dark),
        node("Light", [rect(stretch=[0, 0, 0, 0])], icons)])


def search_window():
    size = item_art.ui_item_size()
    # Top left, under the gold: the middle of the screen stays free for the warehouse's boxes.
    target_bg = node("TargetBG", [anchored([0, 1], [250, 270], [150, -290]),
                                  image("Common/panel", color="#FFF8ECF5", image_type="sliced",
                                        raycast_target=False)], [
        node("Title", [centred([240, 40], [0, 108]), tr_text("search.title", 24, BROWN, bold=True)]),
        # The antique being searched for; the window names it at each visit.
        node("txtName", [centred([236, 34], [0, -112]), tr_text("item.TeaBowl", 22, INK, bold=True)])])
    model = node("TargetModel", [anchored([0, 1], [round(size[0], 2), round(size[1], 2)], [150, -305])])
    model["scale"] = [0.68, 0.68, 1]
    add = node("btnAdd", [anchored([1, 1], [96, 96], [-330, -160]), image("Common/btn_yellow", image_type="sliced"),
                          {"type": "Button"}], [
        node("Icon", [centred([44, 44], [-14, 0]), image("Icon/plus", raycast_target=False)]),
        node("Video", [centred([44, 44], [18, -16]), image("Icon/video", raycast_target=False)])], active=False)
    rate = node("rate", [centred([150, 24], [0, -86]), image("Common/bar_bg", image_type="sliced"),
                         {"type": "Scrollbar", "size": 0, "value": 0, "interactable": False, "handle": "Handle"}], [
        node("Handle", [rect(stretch=[0, 0, 0, 0]), image("Common/bar_fill", image_type="sliced",
                                                           raycast_target=False)])])
    lens = node("fangdajing", [centred([130, 130]), image("Icon/magnifier", raycast_target=False)], [rate],
                active=False)
    box_clip = {"name": "Get", "length": 0.4, "tracks": [
        {"path": "", "channel": "scale", "keys": [[0, 1, 1, 1], [0.15, 1.25, 1.25, 1], [0.4, 1, 1, 1]]}]}
    box = node("imgBox", [anchored([0, 0], [140, 140], [100, 110]), image("Icon/box", raycast_target=False),
                          {"type": "Animator", "default": "", "clips": [box_clip]}])
    sundry = node("Sundries", [centred([240, 240], [0, 60])], [sundry_card(n) for n, _ in sundries()])
    pictures = [item_art.piece_ui_node(it, p.n, scale=PICTURE_SCALE, placed=False, active=False)
                for it in item_art.items() for p in it.pieces]
    items = node("Items", [centred([400, 400], [0, 60])], pictures)
    sparkle = node("ItemSparkleYellow", [centred([10, 10], [0, 60]), {
        "type": "ParticleSystem", "duration": 1, "looping": True, "rate": 40, "lifetime": 0.8, "speed": 260,
        "speed_random": 0.5, "spread": 180, "radius": 40, "size": [26, 0], "colour": "#FFE066",
        "end_colour": "#FFB30000", "capacity": 64, "play_on_awake": False}])
    # 125 up: its fingertip area stays clear of the bottom edge on a landscape phone.
    finish = button("btnFinish", "Common/btn_green", [340, 120], [0, 125], label_id="search.finish", icon="Icon/check",
                    anchor=[0.5, 0], label_size=44)
    finish["active"] = False
    again = button("btnAgain", "Common/btn_yellow", [270, 110], [-145, -190], label_id="search.again",
                   icon="Icon/magnifier",
                   label_size=32)
    again["children"][1]["components"][0] = rect(stretch=[84, 46, 8, 6])
    again["children"].append(node("txtPrice", [rect(stretch=[80, 4, 10, 60]), text("0", 28, BROWN, bold=True)]))
    again["children"].append(node("Coin", [rect(anchor_min=[0, 0], anchor_max=[0, 0], size=[34, 34],
                                               anchored_position=[76, 24]), image("Icon/coin", raycast_target=False)]))
    back = button("btnFinish", "Common/btn_green", [270, 110], [145, -190], label_id="hud.museum", icon="Icon/home",
                  label_size=32)
    panel = node("Check", [centred([660, 600], [0, 40]), image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 96]),
                        image("Common/panel_header", image_type="sliced", raycast_target=False)], [
            node("Title", [rect(stretch=[0, 0, 0, 4]), tr_text("search.check_title", 42, "#FFFFFF", bold=True)])]),
        node("Slots", [centred([600, 190], [0, 60]), image("Common/slot", image_type="sliced",
                                                          raycast_target=False)]),
        node("CheckRoot", [centred([600, 190], [0, 60])]),
        # Shown in the empty row when the visit found no piece.
        node("txtNone", [centred([560, 90], [0, 60]), tr_text("search.none", 32, BROWN, bold=True,
                                                             horizontal_overflow="wrap")], active=False),
        node("Hint", [centred([600, 50], [0, -70]), tr_text("search.check_hint", 26, INK)]),
        again, back])
    close = node("btnClose", [centred([84, 84], [300, 310]), image("Icon/close"), {"type": "Button"}])
    check = node("Check", [rect(stretch=[0, 0, 0, 0]), image(color="#1E140C8C")], [panel, close], active=False)
    root = node("Root", [rect(stretch=[0, 0, 0, 0])],
                [target_bg, model, magnifier_bar(), add, box, sparkle, items, sundry, lens, finish, check])
    return window("SearchWindow", {"windowType": "Normal", "group": 0, "openAnimType": "Alpha",
                                   "animTime": 0.25}, [root])


def generate():
    return {"ui/Win_MainWindow.json": main_window(),
            "ui/Win_SearchWindow.json": search_window(),
            "ui/imgGold.json": coin_template(),
            "Atlas/UI.json": ui_atlas()}
