"""The repair flow's own content: the repair window "ui/Win_RepairWindow", its piece entry
"Model/RepairItem" (every item's piece pictures, drawn from the item art like every other view
of an item), and the repair table's effects "Particle/ConfettiBlastRainbow" (a piece snaps in)
and "Particle/ItemSparkleYellow" (the finished item shines for the 3-second reveal).

The repair close-up itself ("RepairView" with its silhouettes) is part of the world (world.py);
the effects are sized for it: world units, seen from above at 1000 pixels per unit on an
800-pixel-tall screen.
"""
from content import item_art
from content.texts import tr
from content.windows import BROWN, CREAM, image, node, rect, text, window

ENTRY = 150          # UI units: a piece entry's card (90 px at 450 wide: a fingertip and more)
PICTURE = 112        # the piece picture inside the card
BADGE = "#2E2418CC"
GOLD = "#FFD54A"

RAINBOW = ["#FF5A5F", "#FFB400", "#3DBA55", "#2D9CDB", "#9B51E0"]


# ---------------------------------------------------------------- window

def repair_item_template():
    """"Model/RepairItem": "Root" (the card the player presses) holds one group per item,
    named after the item, with the item's piece pictures in piece order; "txtCount" shows how
    many of the piece the player holds; "Done" ticks a placed piece."""
    groups = []
    for it in item_art.items():
        pictures = [item_art.piece_ui_node(it, p.n, fit=PICTURE, active=False) for p in it.pieces]
        groups.append(node(it.name, [rect(stretch=[0, 0, 0, 0])], pictures, active=False))
    card = node("Root", [rect(stretch=[0, 0, 0, 0]),
                         image("Common/panel", color=CREAM, image_type="sliced", raycast_target=True)], groups)
    corner = {"anchor_min": [1, 1], "anchor_max": [1, 1], "size": [62, 48], "anchored_position": [-14, -10]}
    badge = node("Badge", [rect(**corner), image("Common/pill", color=BADGE, image_type="sliced",
                                                 raycast_target=False)])
    count = node("txtCount", [rect(**corner), text("0", 30, "#FFFFFF", bold=True)])
    done = node("Done", [rect(anchor_min=[0, 0], anchor_max=[0, 0], size=[52, 52], anchored_position=[22, 22]),
                         image("Icon/check", raycast_target=False)], active=False)
    return {"kind": "template", **node("RepairItem", [rect(size=[ENTRY, ENTRY])], [card, badge, count, done])}


def repair_window():
    # Top: the HUD's gold and grade (to 110 units down), then the close button and the hint.
    # Bottom: the tray with the piece entries; the repair table's drag area starts above it.
    # A screen too short for that stack gets them in a column at the right (RepairWindow).
    hint = node("Hint", [rect(anchor_min=[0.5, 1], anchor_max=[0.5, 1], size=[520, 76],
                              anchored_position=[-40, -185]),
                         image("Common/pill", color=BADGE, image_type="sliced", raycast_target=False)], [
        node("Text", [rect(stretch=[20, 0, 20, 2]), text(tr("repair.hint"), 30, "#FFFFFF", bold=True,
                                                          text_id="repair.hint")])])
    repaired = node("Repaired", [rect(anchor_min=[0.5, 1], anchor_max=[0.5, 1], size=[460, 110],
                                      anchored_position=[0, -195]),
                                 image("Common/panel_header", image_type="sliced", raycast_target=False)], [
        node("Star1", [rect(size=[64, 64], anchored_position=[-190, 0]), image("Icon/star", raycast_target=False)]),
        node("Star2", [rect(size=[64, 64], anchored_position=[190, 0]), image("Icon/star", raycast_target=False)]),
        node("Text", [rect(stretch=[70, 0, 70, 4]), text(tr("repair.done"), 56, "#FFFFFF", bold=True,
                                                          text_id="repair.done")])], active=False)
    tray = node("Tray", [rect(anchor_min=[0, 0], anchor_max=[1, 0], pivot=[0.5, 0], size_delta=[0, 240],
                              anchored_position=[0, 0]),
                         # Takes the pointer: a tap on the tray is never a tap on the table behind it.
                         image("Common/panel", color="#FFF8ECE6", image_type="sliced", raycast_target=True)], [
        node("Title", [rect(anchor_min=[0.5, 1], anchor_max=[0.5, 1], size=[400, 40], anchored_position=[0, -22]),
                       text(tr("repair.tray"), 26, BROWN, bold=True, text_id="repair.tray")])])
    # The entries sit on one row centred at (0, 120) from the bottom edge (set again per open).
    items = node("RepairItemRoot", [rect(anchor_min=[0.5, 0], anchor_max=[0.5, 0], size=[700, ENTRY],
                                         anchored_position=[0, 120])])
    close = node("btnClose", [rect(anchor_min=[1, 1], anchor_max=[1, 1], size=[96, 96], anchored_position=[-70, -300]),
                              image("Icon/close"), {"type": "Button"}])
    # Set over the first piece's place on the table when the tutorial's hand slides there.
    mark = node("PiecePlace", [rect(size=[10, 10], anchored_position=[0, 0])])
    root = node("Root", [rect(stretch=[0, 0, 0, 0])], [tray, items, hint, repaired, close, mark])
    return window("RepairWindow", {"windowType": "Normal", "group": 0, "openAnimType": "Alpha",
                                   "animTime": 0.25}, [root])


# ---------------------------------------------------------------- effects

def _particles(colour, end_colour, **fields):
    out = {"type": "ParticleSystem", "colour": colour, "end_colour": end_colour}
    out.update(fields)
    return out


def confetti():
    """A burst of rainbow flecks around a piece that snaps in; removes itself when done."""
    def burst(colour, remove):
        return _particles(colour, colour[:7] + "00", duration=0.2, looping=False, rate=0, bursts=[[0, 10]],
                          lifetime=0.55, lifetime_random=0.15, speed=0.32, speed_random=0.14, spread=180,
                          radius=0.01, gravity=0.25, size=[0.016, 0.006], capacity=12, play_on_awake=True,
                          remove_when_done=remove)
    children = [node(f"Fleck{i + 1}", [burst(c, False)], layer="Default") for i, c in enumerate(RAINBOW[1:])]
    return {"kind": "template", **node("ConfettiBlastRainbow", [burst(RAINBOW[0], True)], children,
                                       layer="Default")}


def item_sparkle():
    """Gold glints over the finished item for the reveal (started with play())."""
    glints = _particles("#FFD23F", "#FFB30000", duration=1.0, looping=True, rate=36, lifetime=0.9,
                        lifetime_random=0.3, speed=0.06, speed_random=0.04, spread=180, radius=0.17,
                        size=[0.04, 0.0], capacity=64, play_on_awake=False)
    stars = _particles("#FFFFFF", "#FFE06600", duration=1.0, looping=True, rate=8, lifetime=1.2,
                       speed=0.02, spread=180, radius=0.12, size=[0.06, 0.0], capacity=16, play_on_awake=True)
    return {"kind": "template", **node("ItemSparkleYellow", [glints], [node("Stars", [stars], layer="Default")],
                                       layer="Default")}


def generate():
    return {"ui/Win_RepairWindow.json": repair_window(),
            "Model/RepairItem.json": repair_item_template(),
            "Particle/ConfettiBlastRainbow.json": confetti(),
            "Particle/ItemSparkleYellow.json": item_sparkle()}
