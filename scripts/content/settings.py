"""The settings window and the welcome-back panel (their classes are in game/ui)."""
from content.texts import tr
from content.windows import BROWN, CREAM, INK, node, rect, text, image, window

ROW_H = 110
BTN_H = 88
PANEL_W = 700
ON = "#3DBA55"
IDLE = "#E9DCC6"


def label(name, key, size, pos, width, align="MiddleLeft", font=32, colour=INK, bold=False, height=None):
    return node(name, [rect(size=[width, height or ROW_H - 10], anchored_position=pos),
                       text(tr(key), font, colour, align, bold=bold, text_id=key, horizontal_overflow="wrap")])


def pill_button(name, size, pos, caption_key=None, caption=None, colour=IDLE, font=28, icon=None):
    children = []
    if icon:
        children.append(node("Icon", [rect(size=[48, 48]), image(icon, raycast_target=False)]))
    if caption_key or caption is not None:
        fields = {"text_id": caption_key} if caption_key else {}
        children.append(node("Label", [rect(stretch=[8, 0, 8, 2]),
                                       text(tr(caption_key) if caption_key else caption, font, INK, bold=True,
                                            **fields)]))
    return node(name, [rect(size=size, anchored_position=pos), image("Common/pill", color=colour, image_type="sliced"),
                       {"type": "Button"}], children)


def toggle(pos):
    return pill_button("btnToggle", [140, BTN_H], pos, caption_key="settings.on", colour=ON)


def volume_slider(pos):
    # The whole 80-unit band takes the pointer; the bar inside is thin.
    return node("Volume", [rect(size=[240, BTN_H], anchored_position=pos), image(color="#00000000"),
                           {"type": "Slider", "min": 0, "max": 10, "whole_numbers": True, "value": 8,
                            "fill": "Bar/Fill", "handle": "Bar/Handle"}], [
        node("Bar", [rect(anchor_min=[0, 0.5], anchor_max=[1, 0.5], size_delta=[-40, 20]),
                     image("Common/bar_bg", image_type="sliced", raycast_target=False)], [
            node("Fill", [rect(anchor_min=[0, 0], anchor_max=[0.8, 1], size_delta=[0, 0]),
                          image("Common/bar_fill", image_type="sliced", raycast_target=False)]),
            node("Handle", [rect(anchor_min=[0.8, 0.5], anchor_max=[0.8, 0.5], size=[44, 44]),
                            image("Common/circle", color="#F57C00", raycast_target=False)])])])


def row(name, y, children):
    return node(name, [rect(size=[PANEL_W - 40, ROW_H], anchored_position=[0, y])], children)


def rows():
    out = []
    out.append(("Sound", [label("Label", "settings.sound", None, [-230, 0], 200), toggle([-55, 0]),
                          volume_slider([190, 0])]))
    out.append(("Music", [label("Label", "settings.music", None, [-230, 0], 200), toggle([-55, 0]),
                          volume_slider([190, 0])]))
    out.append(("Numbers", [label("Label", "settings.numbers", None, [-245, 0], 170)] +
                [pill_button(f"btn{i}", [150, BTN_H], [-70 + i * 160, 0], caption="", font=26)
                 for i in range(3)]))
    out.append(("TextSize", [label("Label", "settings.text_size", None, [-230, 0], 200),
                             pill_button("btnMinus", [BTN_H, BTN_H], [0, 0], icon="Icon/minus"),
                             node("Value", [rect(size=[130, BTN_H], anchored_position=[115, 0]),
                                            text("100%", 32, INK, bold=True)]),
                             pill_button("btnPlus", [BTN_H, BTN_H], [230, 0], icon="Icon/plus")]))
    out.append(("Language", [label("Label", "settings.language", None, [-245, 0], 170)] +
                [pill_button(f"btn{i}", [150, BTN_H], [-70 + i * 160, 0], caption=name, font=26)
                 for i, name in enumerate(["English", "Español", "Deutsch"])]))
    for name, key in (("ReduceMotion", "settings.reduce_motion"), ("Battery", "settings.battery"),
                      ("TapTap", "settings.tap_tap")):
        out.append((name, [label("Label", key, None, [-110, 0], 440), toggle([250, 0])]))
    return out


def setting_window():
    content = rows()
    header_h = 96
    height = header_h + 30 + ROW_H * len(content) + 30
    top = height / 2 - header_h - 30
    row_nodes = [row(name, top - ROW_H / 2 - i * ROW_H, children) for i, (name, children) in enumerate(content)]
    bg = node("BG", [rect(size=[PANEL_W, height], anchored_position=[0, 0]),
                     image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, header_h]),
                        image("Common/panel_header", image_type="sliced")], [
            node("Title", [rect(stretch=[100, 0, 100, 4]),
                           text(tr("settings.title"), 40, "#FFFFFF", bold=True, text_id="settings.title")])]),
        node("Rows", [rect(stretch=[0, 0, 0, 0])], row_nodes),
        node("btnClose", [rect(anchor_min=[1, 1], anchor_max=[1, 1], size=[BTN_H, BTN_H], anchored_position=[-12, -4]),
                          image("Icon/close"), {"type": "Button"}]),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [bg])
    # Above the HUD and the tutorial's speech box, which sit in the layer under it.
    return window("SettingWindow", {"windowType": "System", "mask": True, "group": 0, "closeOnEmpty": True,
                                    "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.2}, [root])


def welcome_back_window():
    bg = node("BG", [rect(size=[640, 760], anchored_position=[0, 20]),
                     image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 96]),
                        image("Common/panel_header", image_type="sliced")], [
            node("Title", [rect(stretch=[30, 0, 30, 4]),
                           text(tr("welcome.title"), 40, "#FFFFFF", bold=True, text_id="welcome.title")])]),
        node("Curator", [rect(size=[150, 150], anchored_position=[0, 195]), image("Window/curator")]),
        node("Away", [rect(size=[580, 60], anchored_position=[0, 85]),
                      text(tr("welcome.away"), 32, INK, horizontal_overflow="wrap", text_id="welcome.away")]),
        node("EarnedLabel", [rect(size=[580, 50], anchored_position=[0, 30]),
                             text(tr("welcome.earned"), 30, BROWN, text_id="welcome.earned")]),
        node("Amount", [rect(size=[420, 100], anchored_position=[0, -40]),
                        image("Common/pill", color="#2E2418D9", image_type="sliced", raycast_target=False)], [
            node("Icon", [rect(size=[80, 80], anchored_position=[-150, 0]), image("Icon/coin", raycast_target=False)]),
            node("Text", [rect(stretch=[110, 0, 24, 2]), text("0", 52, "#FFD54A", "MiddleCenter", bold=True)])]),
        node("Reason", [rect(size=[580, 150], anchored_position=[0, -175]),
                        text("", 28, INK, horizontal_overflow="wrap", line_spacing=1.05)]),
        node("btnCollect", [rect(size=[340, 100], anchored_position=[0, -310]),
                            image("Common/btn_green", image_type="sliced"), {"type": "Button"}], [
            node("Label", [rect(stretch=[10, 0, 10, 6]),
                           text(tr("common.collect"), 40, "#FFFFFF", bold=True, text_id="common.collect")])]),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [bg])
    return window("WelcomeBackWindow", {"windowType": "System", "mask": True, "group": 0, "closeOnEmpty": True,
                                        "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.25},
                  [root])


def generate():
    return {"ui/Win_SettingWindow.json": setting_window(), "ui/Win_WelcomeBackWindow.json": welcome_back_window()}
