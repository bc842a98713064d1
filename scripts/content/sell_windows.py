"""Windows of the museum's last loop: the ticket line's upgrade window, the sell window with
its list entry template "Model/SundriesItem", the flying reward's window and the rating
prompt. Sundry pictures come from atlas "Sundries" (sundry_art)."""
from content import sundry_art
from content.nodes import screen_fit
from content.windows import BROWN, CREAM, INK, button, image, node, rect, text, tr_text, window

GREEN = "#3DBA55"
GOLD = "#FFD54A"
BAR_GOLD = "#F2B705"
BAR_TIME = "#4FA3E0"


def centred(size, pos=(0, 0)):
    return rect(size=list(size), anchored_position=list(pos))


def anchored(anchor, size, pos):
    return rect(anchor_min=list(anchor), anchor_max=list(anchor), size=list(size), anchored_position=list(pos))


def header(title_id, height=96):
    return node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, height]),
                           image("Common/panel_header", image_type="sliced", raycast_target=False)], [
        node("Title", [rect(stretch=[0, 0, 0, 4]), tr_text(title_id, 42, "#FFFFFF", bold=True)])])


def close_button(pos=(-16, -16)):
    return node("btnClose", [anchored([1, 1], [84, 84], list(pos)), image("Icon/close"), {"type": "Button"}])


def pill(name, size, pos, colour, value, text_size=28):
    return node(name, [centred(size, pos), image("Common/pill", color=colour, image_type="sliced",
                                                 raycast_target=False)], [
        node("Text", [rect(stretch=[0, 0, 0, 2]), text(value, text_size, "#FFFFFF", bold=True)])])


def slider(name, size, pos, fill_colour):
    return node(name, [centred(size, pos), image("Common/bar_bg", image_type="sliced", raycast_target=False),
                       {"type": "Slider", "value": 0, "interactable": False, "fill": "Fill"}], [
        node("Fill", [rect(stretch=[0, 0, 0, 0]), image("Common/bar_fill", color=fill_colour, image_type="sliced",
                                                         raycast_target=False)])])


# ---------------------------------------------------------------- line window

def gauge(name, y, icon, label_id, fill_colour, value_name, add):
    """A labelled gauge: icon, caption, bar with its value on top, and what a level adds."""
    add_pill = node("txtAddBG", [centred([120, 52], [218, -18]), image("Common/pill", color=GREEN,
                                                                       image_type="sliced", raycast_target=False)])
    return node(name, [centred([560, 130], [0, y])], [
        node("Icon", [centred([70, 70], [-240, -18]), image(icon, raycast_target=False)]),
        node("Caption", [rect(anchor_min=[0, 1], anchor_max=[0, 1], pivot=[0, 1], size=[420, 40],
                              anchored_position=[70, -6]), tr_text(label_id, 28, BROWN, "MiddleLeft", bold=True)]),
        slider("sldPercent", [340, 46], [-20, -18], fill_colour),
        node(value_name, [centred([340, 46], [-20, -16]), text("0", 28, "#FFFFFF", bold=True,
                                                                outline="#00000099", outline_width=2)]),
        add_pill,
        node("txtAdd", [centred([120, 52], [218, -16]), text(add, 28, "#FFFFFF", bold=True)]),
    ])


def line_window():
    price = [node("Coin", [anchored([0, 0.5], [54, 54], [60, -20]), image("Icon/coin", raycast_target=False)]),
             node("txtPrice", [rect(stretch=[90, 8, 20, 56]), text("0", 34, INK, "MiddleLeft", bold=True)]),
             node("Label", [rect(stretch=[0, 50, 0, 6]), tr_text("line.upgrade", 34, INK, bold=True)])]
    upgrade = node("btnUpgrade", [centred([330, 130], [0, -268]), image("UI/anniu 2", image_type="sliced"),
                                  {"type": "Button"}], price)
    bg = node("BG", [centred([640, 780], [0, 10]), image("Common/panel", color=CREAM, image_type="sliced")], [
        header("line.title"),
        node("Ticket", [centred([110, 110], [-200, 235]), image("Icon/ticket", raycast_target=False)]),
        node("txtLevel", [centred([300, 64], [30, 255]), tr_text("line.level", 46, BROWN, "MiddleLeft", bold=True)]),
        node("IncomeCaption", [centred([300, 36], [30, 212]), tr_text("line.income", 24, INK, "MiddleLeft")]),
        node("CoinSmall", [centred([40, 40], [140, 212]), image("Icon/coin", raycast_target=False)]),
        node("txtSecondIncome", [centred([160, 40], [240, 212]), text("0/s", 28, INK, "MiddleLeft", bold=True)]),
        gauge("Income", 90, "Icon/coin", "line.storage", BAR_GOLD, "txtPercent", "+5K"),
        gauge("Time", -60, "Icon/clock", "line.time_left", BAR_TIME, "txtTime", "+30m"),
        node("Hint", [centred([560, 40], [0, -160]),
                      tr_text("line.hint", 22, INK,
                           horizontal_overflow="wrap")]),
        upgrade,
        close_button(),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(700, 940)], [bg])
    return window("LineWindow", {"windowType": "Modal", "mask": True, "group": 0}, [root])


# ---------------------------------------------------------------- sell window

ENTRY_SIZE = (170, 210)


def sundry_pictures(name, size, active_name=None):
    """One picture per sundry kind, named like the kind."""
    return node(name, [centred(size, [0, 0])],
                [node(row["Name"], [rect(stretch=[0, 0, 0, 0]), image("Sundries/" + row["Name"], raycast_target=False,
                                                                      preserve_aspect=True)],
                      active=(row["Name"] == active_name)) for row in sundry_art.table()])


def sundries_item():
    w, h = ENTRY_SIZE
    pictures = sundry_pictures("SundriesRoot", [120, 120])
    pictures["components"][0] = centred([120, 120], [0, 18])
    return {"kind": "template", **node("SundriesItem", [rect(size=[w, h]), image("Common/panel", color="#FFFFFF",
                                                                                  image_type="sliced")], [
        node("btnSelect", [rect(stretch=[0, 0, 0, 0]), image("Common/slot", color="#F8EEDD", image_type="sliced"),
                           {"type": "Button"}]),
        pictures,
        node("Count", [anchored([1, 1], [64, 44], [-34, -24]), image("Common/pill", color="#7E57C2",
                                                                      image_type="sliced", raycast_target=False)], [
            node("txtCount", [rect(stretch=[0, 0, 0, 2]), text("0", 26, "#FFFFFF", bold=True)])]),
        node("Price", [anchored([0.5, 0], [140, 46], [0, 30]), image("Common/pill", color="#2E2418CC",
                                                                     image_type="sliced", raycast_target=False)], [
            node("txtPrice", [rect(stretch=[0, 0, 0, 2]), text("$ 0", 26, GOLD, bold=True)])]),
    ])}


def board_slot(i):
    # Child 0: the pictures; child 1: the asking price (both hidden until a listing fills it).
    pictures = sundry_pictures("Pictures", [96, 96])
    pictures["components"][0] = centred([96, 96], [0, 14])
    price = node("txtPrice", [anchored([0.5, 0], [124, 36], [0, 22]), text("$ 0", 24, GOLD, bold=True,
                                                                            outline="#2E2418", outline_width=2)],
                 active=False)
    return node(str(i), [centred([128, 150], [-272 + 136 * i, -14]),
                         image("Common/slot", color="#F3E3C8", image_type="sliced", raycast_target=False)],
                [pictures, price])


def sell_window():
    w, h = ENTRY_SIZE
    board = node("SellRoot", [anchored([0.5, 1], [720, 210], [0, -300]),
                              image("Common/panel", color="#FFF8ECE6", image_type="sliced", raycast_target=False)], [
        node("Title", [centred([700, 40], [0, 78]), tr_text("sell.board", 26, BROWN, bold=True)]),
        node("Sell", [rect(stretch=[0, 0, 0, 0])], [board_slot(i) for i in range(5)])])
    content = node("Content", [rect(anchor_min=[0, 0], anchor_max=[0, 1], pivot=[0, 0.5], size_delta=[0, 0],
                                    anchored_position=[0, 0]),
                               {"type": "LayoutGroup", "direction": "horizontal", "spacing": [14, 0],
                                "padding": [14, 0, 14, 0], "align": "center", "fit_content": True}])
    scroll = node("Scroll", [rect(stretch=[10, 10, 10, 56]), {"type": "ScrollView", "content": "Content",
                                                               "horizontal": True, "vertical": False},
                             {"type": "RectMask"}, image(color="#00000001")], [content])
    list_bg = node("imgBG", [anchored([0.5, 0], [740, h + 76], [0, (h + 76) / 2 + 24]),
                             image("Common/panel", color="#FFF8ECE6", image_type="sliced")], [
        node("Title", [anchored([0.5, 1], [700, 44], [0, -26]), tr_text("sell.pick", 26, BROWN, bold=True)]),
        scroll])
    none = node("txtNone", [anchored([0.5, 0], [700, 60], [0, (h + 76) / 2 + 10]),
                            tr_text("sell.none", 28, INK,
                                 horizontal_overflow="wrap")], active=False)
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [board, list_bg, none])
    return window("SellWindow", {"windowType": "Normal", "group": 0, "openAnimType": "Alpha", "animTime": 0.25},
                  [root])


# ---------------------------------------------------------------- flying reward window

def fly_reward_window():
    icon_bg = node("BG", [centred([300, 230], [0, 90]), image("Common/panel", color="#FFE6A8",
                                                             image_type="sliced", raycast_target=False)], [
        node("Glow", [centred([260, 260], [0, 0]), image("Common/glow", raycast_target=False)]),
        node("imgIcon", [centred([150, 150], [0, 20]), image("UI/coin_34", raycast_target=False,
                                                            preserve_aspect=True)]),
        node("txtCount", [centred([280, 56], [0, -80]), text("0", 44, BROWN, bold=True)]),
    ])
    bg = node("BG", [centred([600, 700], [0, 20]), image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 96]),
                        image("Common/panel_header", image_type="sliced", raycast_target=False)]),
        node("title", [anchored([0.5, 1], [520, 80], [0, -48]), tr_text("fly.coin_title", 42, "#FFFFFF", bold=True)]),
        icon_bg,
        node("Text (1)", [centred([520, 90], [0, -90]), tr_text("fly.boost_desc", 30, INK, horizontal_overflow="wrap",
                                                                 bold=True)], active=False),
        node("txtNoAd", [centred([540, 70], [0, -150]),
                         tr_text("fly.ad_failed", 26, "#C0392B", horizontal_overflow="wrap", bold=True)],
             active=False),
        button("btnCollect", "Common/btn_green", [360, 110], [0, -250], label_id="common.collect", icon="Icon/video",
               label_size=38),
        button("btnBoost", "Common/btn_purple", [360, 110], [0, -250], label_id="fly.boost", icon="Icon/video",
               label_size=38),
        button("btnAutoCollect", "Common/btn_blue", [360, 110], [0, -250], label_id="fly.auto", icon="Icon/video",
               label_size=38),
        close_button(),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(680, 780)], [bg])
    return window("FlyRewardWindow", {"windowType": "Modal", "mask": True, "group": 0}, [root])


# ---------------------------------------------------------------- rating prompt

def rate_window():
    stars = [node(str(i), [centred([96, 96], [-220 + 110 * (i - 1), 0]), image("Icon/star", color="#D5CDBF"),
                           {"type": "Button"}]) for i in range(1, 6)]
    bg = node("BG", [centred([600, 560], [0, 20]), image("Common/panel", color=CREAM, image_type="sliced")], [
        header("rate.title"),
        node("Curator", [centred([130, 130], [0, 120]), image("Window/curator", raycast_target=False)]),
        node("Desc", [centred([520, 80], [0, 20]), tr_text("rate.desc", 28, INK,
                                                       horizontal_overflow="wrap")]),
        node("Stars", [centred([560, 110], [0, -70])], stars),
        button("btnLater", "Common/btn_blue", [230, 90], [-130, -200], label_id="rate.later", label_size=32),
        button("btnNever", "Common/btn_grey", [230, 90], [130, -200], label_id="rate.never", label_size=32),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(680, 640)], [bg])
    return window("RateWindow", {"windowType": "Modal", "mask": True, "group": 0, "openAnimType": "Scale",
                                 "closeAnimType": "Scale", "animTime": 0.2}, [root])


def generate():
    return {"ui/Win_LineWindow.json": line_window(),
            "ui/Win_SellWindow.json": sell_window(),
            "Model/SundriesItem.json": sundries_item(),
            "ui/Win_FlyRewardWindow.json": fly_reward_window(),
            "ui/Win_RateWindow.json": rate_window()}
