"""The areas window (the main hall's list of rooms to buy) and the exhibition window (a room's
five stands over the bag of copies), with their pooled parts: the area entry "ui/AreaItem",
the stand "ui/ShowRoomItem" and the bag page "ui/BegPage". Kind pictures come from the item
art, so a copy in the window looks like the antique on its stand in the museum."""
from content import item_art
from content.nodes import screen_fit
from content.texts import text_fields
from content.windows import BROWN, CREAM, INK, image, node, rect, text, window

STAND_COLOUR = "#9E58FF"   # the window paints the slot backgrounds itself; these match
BAG_COLOUR = "#4E90FF"
SLOT_SIZE = (132, 150)     # stands and bag slots alike
SLOT_STEP = 142            # centre to centre in a row of five
ROW_STEP = 160             # centre to centre between bag rows
PAGE_WIDTH = 750
PAGE_HEIGHT = 510
PAGE_BUTTONS = 8           # pages past them are reached with the arrows
PICTURE = 104              # side of a kind picture in a slot


def centred(size, pos=(0, 0)):
    return rect(size=list(size), anchored_position=list(pos))


def anchored(anchor, size, pos, **fields):
    return rect(anchor_min=list(anchor), anchor_max=list(anchor), size=list(size), anchored_position=list(pos),
                **fields)


def close_button(pos, anchor=(1, 1)):
    return node("btnClose", [anchored(anchor, [84, 84], pos), image("Icon/close"), {"type": "Button"}])


# ---------------------------------------------------------------- areas window

def area_item():
    """One room of the list: picture, name and description, then the buy button or the open mark."""
    w, h = 660, 170
    # The button sits low, so long room names have the whole width above it.
    price = node("btnUpgrade", [anchored([1, 0.5], [196, 84], [-112, -26]),
                                image("Common/pill", color="#2EBB38", image_type="sliced"), {"type": "Button"}], [
        node("Shadow", [rect(anchor_min=[0, 0], anchor_max=[1, 0], pivot=[0.5, 1], size_delta=[-24, 10],
                             anchored_position=[0, 6]),
                        image("Common/pill", color="#249F38", image_type="sliced", raycast_target=False)]),
        node("Coin", [anchored([0, 0.5], [46, 46], [36, 2]), image("Icon/coin", raycast_target=False)]),
        node("txtPrice", [rect(stretch=[62, 4, 14, 4]),
                          text("", 34, "#FFFFFF", bold=True, shadow="#00000040", **text_fields("common.free"))]),
        node("txtLevel", [anchored([0.5, 0], [196, 30], [0, -22]), text("", 22, INK)]),
    ])
    unlock = node("imgUnlock", [anchored([1, 0.5], [196, 84], [-112, -26]),
                                image("Common/pill", color="#FFFFFF", image_type="sliced", raycast_target=False)], [
        node("Check", [anchored([0, 0.5], [54, 54], [38, 0]), image("Icon/check", raycast_target=False,
                                                                      color="#2EBB38")]),
        node("Text", [rect(stretch=[66, 4, 12, 4]), text("Open", 32, "#2E8F45", bold=True, text_id="areas.open")]),
    ], active=False)
    return {"kind": "template", **node("AreaItem", [
        rect(size=[w, h]), image("Common/panel", color="#FFFFFF", image_type="sliced", raycast_target=False)], [
        node("Frame", [rect(stretch=[12, 12, w - 12 - 176, 12]),
                       image("Common/slot", color="#F6EBDD", image_type="sliced", raycast_target=False)]),
        node("imgIcon", [anchored([0, 0.5], [164, 123], [100, 0]), image(raycast_target=False,
                                                                          preserve_aspect=True)]),
        node("txtName", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0, 1], size_delta=[-224, 52],
                              anchored_position=[200, -16]),
                         text("", 34, BROWN, "MiddleLeft", bold=True, **text_fields("area.101.name"))]),
        node("txtDesc", [rect(stretch=[200, 14, 222, 66]),
                         text("", 24, INK, "UpperLeft", horizontal_overflow="wrap", line_spacing=1.05)]),
        price, unlock,
    ])}


def show_main_window():
    list_view = node("AreaRoot", [anchored([0.5, 0], [670, 700], [0, 20 + 10 + 350]),
                                  {"type": "ScrollView", "content": "Content", "horizontal": False,
                                   "vertical": True, "inertia": True}, {"type": "RectMask"}], [
        node("Content", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 0]),
                         {"type": "LayoutGroup", "direction": "vertical", "spacing": [0, 16],
                          "padding": [0, 8, 0, 8], "align": "center", "fit_content": True}])])
    none = node("txtNone", [anchored([0.5, 0], [600, 300], [0, 430]),
                            text("", 32, INK, horizontal_overflow="wrap", line_spacing=1.15,
                                 **text_fields("areas.none"))],
                active=False)
    panel = node("BG", [anchored([0.5, 0], [710, 820], [0, 430]),
                        image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 96]),
                        image("Common/panel_header", image_type="sliced", raycast_target=False)], [
            node("Title", [rect(stretch=[0, 0, 0, 4]), text("Exhibition Halls", 42, "#FFFFFF", bold=True, text_id="areas.title")])]),
    ])
    # The close button sits on the header's corner.
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(750, 880)], [panel, list_view, none,
                                                                              close_button([355 - 52, 840 - 48], (0.5, 0))])
    return window("ShowMainWindow", {"windowType": "Normal", "mask": True, "group": 0}, [root])


# ---------------------------------------------------------------- exhibition window

def slot_content(stand):
    """What a slot shows: the kind's picture (its sprite is set by kind), badge, merge sparkle,
    and on a stand the income. One picture whose sprite changes, rather than one per kind:
    a room of 200 copies has 14 pages of 15 slots, all laid out every frame."""
    first = item_art.items()[0]
    picture = item_art.picture_ui_node(first, name="ShowRoomItem", size=PICTURE, pos=(0, 10 if stand else 4),
                                       active=False)
    # The merge burst: a glow and a star that grow and fade (the window tweens them).
    mix = node("MixFX", [centred([150, 150], [0, 10]), {"type": "CanvasGroup", "blocks_raycasts": False},
                         image("Common/glow", color="#FFE066", raycast_target=False)], [
        node("Star", [centred([70, 70]), image("Icon/star", raycast_target=False)])], active=False)
    children = [picture,
                node("Square", [centred([44, 44], [-SLOT_SIZE[0] / 2 + 24, SLOT_SIZE[1] / 2 - 24]),
                                image("UI/Level/Level1", raycast_target=False)], active=False),
                mix]
    if stand:
        children.append(node("Income", [centred([126, 34], [0, -56]),
                                        image("Common/pill", color="#2E2418B3", image_type="sliced",
                                              raycast_target=False)], [
            node("txtIncome", [rect(stretch=[4, 0, 4, 2]), text("$ 0/s", 22, "#FFE066", bold=True)])],
            active=False))
    return node("Root", [centred(SLOT_SIZE)], children)


def slot(name, stand, pos=(0, 0)):
    deco = []
    if stand:
        # A plinth stays on the stand while its copy is dragged away.
        deco.append(node("Plinth", [centred([112, 26], [0, -44]),
                                    image("Common/pill", color="#FFFFFF59", image_type="sliced",
                                          raycast_target=False)]))
    return node(name, [centred(SLOT_SIZE, pos),
                       image("Common/slot", color=STAND_COLOUR if stand else BAG_COLOUR, image_type="sliced",
                             raycast_target=False),
                       {"type": "UiCollider"}],
                deco + [slot_content(stand)], layer="UI") | {"tag": "ShowRoomItem"}


def stand_template():
    return {"kind": "template", **slot("ShowRoomItem", True)}


def beg_page_template():
    rows = []
    for r in range(3):
        slots = [slot(str(c), False, ((c - 2) * SLOT_STEP, 0)) for c in range(5)]
        rows.append(node(str(r), [centred([PAGE_WIDTH, SLOT_SIZE[1]], [0, ROW_STEP * (1 - r)])], slots))
    return {"kind": "template", **node("BegPage", [
        rect(anchor_min=[0, 0], anchor_max=[1, 0], pivot=[0.5, 0], size_delta=[0, PAGE_HEIGHT])], [
        node("page", [rect(stretch=[0, 0, 0, 0])], rows)])}


def page_buttons():
    buttons = []
    for i in range(PAGE_BUTTONS):
        buttons.append(node(str(i), [rect(size=[60, 60]),
                                     image("Common/circle", color="#57A3DD" if i == 0 else "#CCCCCC"),
                                     {"type": "Button"}], [
            node("Text", [rect(stretch=[0, 0, 0, 2]), text(str(i + 1), 28, "#FFFFFF", bold=True)])],
            active=(i == 0)))
    # Sized to the buttons shown, so they stay centred under the bag.
    return node("PageRoot", [anchored([0.5, 0], [60, 64], [0, 42]),
                             {"type": "LayoutGroup", "direction": "horizontal", "spacing": [10, 0],
                              "align": "center", "fit_content": True}], buttons)


def arrow(name, sprite, x):
    return node(name, [anchored([0.5, 0], [76, 76], [x, 42]), image("Common/btn_blue", image_type="sliced"),
                       {"type": "Button"}], [
        node("Icon", [centred([44, 44], [0, 2]), image(sprite, raycast_target=False)])],
                active=False)


def show_room_window():
    panel_h = 900
    bg = node("BG", [anchored([0.5, 0], [750, panel_h + 40], [0, (panel_h + 40) / 2 - 40]),
                     image("Common/panel", color=CREAM, image_type="sliced")])
    header = node("Title", [anchored([0.5, 0], [750, 92], [0, panel_h - 46]),
                             image("Common/panel_header", image_type="sliced", raycast_target=False)], [
        node("Text", [rect(stretch=[40, 0, 120, 4]), text("", 40, "#FFFFFF", bold=True, **text_fields("exhibit.title"))])])
    stands_bg = node("StandsBG", [anchored([0.5, 0], [730, 210], [0, 698]),
                                  image("Common/slot", color="#EBDDF8", image_type="sliced", raycast_target=False)])
    stands_label = node("StandsLabel", [anchored([0.5, 0], [700, 36], [0, 782]),
                                        text("", 26, BROWN, "MiddleLeft", bold=True, **text_fields("exhibit.on_show"))])
    bag_bg = node("BagBG", [anchored([0.5, 0], [730, 500], [0, 317]),
                            image("Common/slot", color="#DDE8F8", image_type="sliced", raycast_target=False)])
    bag_label = node("BagLabel", [anchored([0.5, 0], [700, 34], [0, 586]),
                                  text("", 21, BROWN, "MiddleLeft", **text_fields("exhibit.bag"))])
    show = node("Show", [rect(stretch=[0, 0, 0, 0])], [
        node("ShowRoot", [anchored([0.5, 0], [5 * SLOT_SIZE[0] + 4 * 10, SLOT_SIZE[1]], [0, 686]),
                          {"type": "LayoutGroup", "direction": "horizontal", "spacing": [10, 0],
                           "align": "center"}]),
        # Pages sit side by side, 750 units apart: the neighbours of the page shown are off screen.
        node("BegRoot", [anchored([0.5, 0], [PAGE_WIDTH, PAGE_HEIGHT], [0, 82 + PAGE_HEIGHT / 2])]),
    ])
    trigger = node("SelectTrigger", [anchored([0.5, 0], [750, 700], [0, 82 + 350]),
                                     image(color="#00000000"), {"type": "PointerArea"}])
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(750, 920)], [
        bg, header, stands_bg, stands_label, bag_bg, bag_label, show, trigger, page_buttons(),
        arrow("btnPrev", "Icon/arrow_left", -330),
        arrow("btnNext", "Icon/arrow", 330),
        close_button([375 - 56, panel_h - 46], (0.5, 0)),
        # The copy being dragged is drawn here, above the stands and the bag.
        node("DragLayer", [rect(stretch=[0, 0, 0, 0])]),
    ])
    return window("ShowRoomWindow", {"windowType": "Normal", "group": 0}, [root])


def generate():
    return {"ui/Win_ShowMainWindow.json": show_main_window(),
            "ui/AreaItem.json": area_item(),
            "ui/Win_ShowRoomWindow.json": show_room_window(),
            "ui/ShowRoomItem.json": stand_template(),
            "ui/BegPage.json": beg_page_template()}
