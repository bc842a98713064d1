"""The settings window and the welcome-back panel (their classes are in game/ui)."""
from content.texts import tr
from content.nodes import screen_fit
from content.windows import BROWN, CREAM, INK, node, rect, text, image, window

ROW_H = 110
BTN_H = 88
PANEL_W = 700
HEADER_H = 96
ON = "#3DBA55"
IDLE = "#E9DCC6"
# The most backups kept at once (5 daily, 3 of each of the three "before-..." kinds).
BACKUP_ROWS = 14


def label(name, key, size, pos, width, align="MiddleLeft", font=32, colour=INK, bold=False, height=None):
    return node(name, [rect(size=[width, height or ROW_H - 10], anchored_position=pos),
                       text(tr(key), font, colour, align, bold=bold, text_id=key, horizontal_overflow="wrap")])


def pill_button(name, size, pos, caption_key=None, caption=None, colour=IDLE, font=28, icon=None, ink=INK):
    children = []
    if icon:
        children.append(node("Icon", [rect(size=[48, 48]), image(icon, raycast_target=False)]))
    if caption_key or caption is not None:
        fields = {"text_id": caption_key} if caption_key else {}
        children.append(node("Label", [rect(stretch=[8, 0, 8, 2]),
                                       text(tr(caption_key) if caption_key else caption, font, ink, bold=True,
                                            **fields)]))
    return node(name, [rect(size=size, anchored_position=pos), image("Common/pill", color=colour, image_type="sliced"),
                       {"type": "Button"}], children)


def toggle(pos):
    return pill_button("btnToggle", [140, BTN_H], pos, caption_key="settings.on", colour=ON)


def volume_slider(pos):
    # The whole band takes the pointer. The track inside is thin; the handle rides on an area
    # as tall as itself (the slider sizes a handle to its parent across the bar), inset by half
    # its width so that it stays inside the band at both ends.
    return node("Volume", [rect(size=[240, BTN_H], anchored_position=pos), image(color="#00000000"),
                           {"type": "Slider", "min": 0, "max": 10, "whole_numbers": True, "value": 8,
                            "fill": "Bar/Fill", "handle": "HandleArea/Handle"}], [
        node("Bar", [rect(anchor_min=[0, 0.5], anchor_max=[1, 0.5], size_delta=[-44, 20]),
                     image("Common/bar_bg", image_type="sliced", raycast_target=False)], [
            node("Fill", [rect(anchor_min=[0, 0], anchor_max=[0.8, 1], size_delta=[0, 0]),
                          image("Common/bar_fill", image_type="sliced", raycast_target=False)])]),
        node("HandleArea", [rect(anchor_min=[0, 0.5], anchor_max=[1, 0.5], size_delta=[-44, 44])], [
            node("Handle", [rect(anchor_min=[0.8, 0], anchor_max=[0.8, 1], size_delta=[44, 0]),
                            image("Common/circle", color="#F57C00", raycast_target=False)], [
                node("Ring", [rect(stretch=[6, 6, 6, 6]),
                              image("Common/circle", color="#FFFFFF", raycast_target=False)]),
                node("Dot", [rect(stretch=[12, 12, 12, 12]),
                             image("Common/circle", color="#F57C00", raycast_target=False)])])])])


def row(name, children, height=ROW_H, active=True):
    return node(name, [rect(size=[PANEL_W - 40, height])], children, active=active)


def backup_row(i):
    # One backup: when it was taken and why, and its Restore button (filled in by the window).
    return row(f"Backup{i}", [
        node("Label", [rect(size=[400, ROW_H - 10], anchored_position=[-120, 0]),
                       text("", 28, INK, "MiddleLeft", horizontal_overflow="wrap")]),
        pill_button("btnRestore", [220, BTN_H], [210, 0], caption_key="settings.restore", font=28)],
        active=False)


def rows():
    out = []
    out.append(row("Sound", [label("Label", "settings.sound", None, [-230, 0], 200), toggle([-55, 0]),
                             volume_slider([190, 0])]))
    out.append(row("Music", [label("Label", "settings.music", None, [-230, 0], 200), toggle([-55, 0]),
                             volume_slider([190, 0])]))
    out.append(row("Numbers", [label("Label", "settings.numbers", None, [-245, 0], 170)] +
                   [pill_button(f"btn{i}", [150, BTN_H], [-70 + i * 160, 0], caption="", font=26)
                    for i in range(3)]))
    out.append(row("TextSize", [label("Label", "settings.text_size", None, [-230, 0], 200),
                                pill_button("btnMinus", [BTN_H, BTN_H], [0, 0], icon="Icon/minus"),
                                node("Value", [rect(size=[130, BTN_H], anchored_position=[115, 0]),
                                               text("100%", 32, INK, bold=True)]),
                                pill_button("btnPlus", [BTN_H, BTN_H], [230, 0], icon="Icon/plus")]))
    out.append(row("Language", [label("Label", "settings.language", None, [-245, 0], 170)] +
                   [pill_button(f"btn{i}", [150, BTN_H], [-70 + i * 160, 0], caption=name, font=26)
                    for i, name in enumerate(["English", "Español", "Deutsch"])]))
    for name, key in (("ReduceMotion", "settings.reduce_motion"), ("Battery", "settings.battery"),
                      ("TapTap", "settings.tap_tap")):
        out.append(row(name, [label("Label", key, None, [-110, 0], 440), toggle([250, 0])]))
    # Saves: the code to carry the game elsewhere, and the backups to go back to.
    out.append(row("SavesTitle", [
        node("Line", [rect(anchor_min=[0, 0.5], anchor_max=[1, 0.5], size_delta=[0, 4], anchored_position=[0, -34]),
                      image(color="#D8C6A8", raycast_target=False)]),
        label("Label", "settings.saves", None, [0, 0], 620, align="MiddleCenter", font=34, colour=BROWN,
              bold=True, height=70)], height=90))
    out.append(row("Code", [label("Label", "settings.save_code", None, [-245, 0], 170),
                            pill_button("btnExport", [225, BTN_H], [-20, 0], caption_key="settings.export"),
                            pill_button("btnImport", [225, BTN_H], [215, 0], caption_key="settings.import")]))
    out.append(row("Backups", [label("Label", "settings.backups", None, [-170, 0], 320),
                               label("None", "settings.no_backups", None, [170, 0], 320, align="MiddleRight",
                                     font=28)]))
    out.extend(backup_row(i) for i in range(BACKUP_ROWS))
    return out


def confirm_panel():
    # A question or a notice over the window: the cover takes every tap, so nothing behind it
    # can be pressed until the player answers.
    return node("Confirm", [rect(stretch=[-20, -20, -20, -20]), image(color="#1E140C99")], [
        node("Panel", [rect(size=[600, 420]), image("Common/panel", color=CREAM, image_type="sliced")], [
            node("Text", [rect(stretch=[36, 130, 36, 30]),
                          text("", 32, INK, horizontal_overflow="wrap", line_spacing=1.1)]),
            pill_button("btnNo", [240, BTN_H], [-140, -140], caption_key="settings.cancel"),
            pill_button("btnYes", [240, BTN_H], [140, -140], caption_key="common.ok", colour=ON, ink="#FFFFFF")])],
        active=False)


def setting_window():
    content = rows()
    height = HEADER_H + 8 + ROW_H * 9 + 24
    view = node("View", [rect(stretch=[0, 16, 0, HEADER_H + 8]), image(color="#00000000"),
                         {"type": "ScrollView", "content": "Rows", "horizontal": False, "vertical": True,
                          "inertia": True}, {"type": "RectMask"}], [
        node("Rows", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, 0]),
                      {"type": "LayoutGroup", "direction": "vertical", "align": "center",
                       "padding": [0, 8, 0, 0], "fit_content": True}], content)])
    bg = node("BG", [rect(size=[PANEL_W, height], anchored_position=[0, 0]),
                     image("Common/panel", color=CREAM, image_type="sliced")], [
        node("Header", [rect(anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1], size_delta=[0, HEADER_H]),
                        image("Common/panel_header", image_type="sliced")], [
            node("Title", [rect(stretch=[110, 0, 110, 4]),
                           text(tr("settings.title"), 40, "#FFFFFF", bold=True, text_id="settings.title")])]),
        view,
        # Inside the header, so it never reaches past the panel's edge.
        node("btnClose", [rect(anchor_min=[1, 1], anchor_max=[1, 1], size=[BTN_H, BTN_H],
                               anchored_position=[-8 - BTN_H / 2, -HEADER_H / 2]),
                          image("Icon/close"), {"type": "Button"}]),
    ])
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [bg, confirm_panel()])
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
    root = node("Root", [rect(stretch=[0, 0, 0, 0]), screen_fit(700, 840)], [bg])
    return window("WelcomeBackWindow", {"windowType": "System", "mask": True, "group": 0, "closeOnEmpty": True,
                                        "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.25},
                  [root])


def generate():
    return {"ui/Win_SettingWindow.json": setting_window(), "ui/Win_WelcomeBackWindow.json": welcome_back_window()}
