"""Sundry (junk) art, one compact definition per kind: a 3D model built from primitives (the
warehouse's pick-ups and the sell counter's display) and a 2D picture (atlas "Sundries": the
sell window's list and board, the search window's found card). A teapot looks like a teapot
in every view."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
TABLE = ROOT / "content" / "refdata" / "sundries.txt"

GOLD = "#D4AF37"
GOLD_DARK = "#A88420"
WOOD = "#8E5B3A"
WOOD_DARK = "#5E3A22"


def table():
    """Rows of the sundries table as dicts, in table order."""
    rows, header = [], None
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        cells = line.split("\t")
        if header is None:
            if cells and cells[0] == "Index":
                header = cells
            continue
        if line.strip():
            rows.append(dict(zip(header, cells)))
    return rows


# ---------------------------------------------------------------- 3D models
# Parts: (primitive, centre, size, colour[, euler]). Units: about 0.15 across, resting on y = 0,
# facing -z (the camera).

def _key():
    rust = "#A0522D"
    return [("cylinder", (-0.05, 0.045, 0), (0.06, 0.012, 0.06), rust, (90, 0, 0)),
            ("cylinder", (-0.05, 0.045, -0.007), (0.026, 0.004, 0.026), "#3B2414", (90, 0, 0)),
            ("box", (0.025, 0.045, 0), (0.1, 0.014, 0.012), rust),
            ("box", (0.065, 0.03, 0), (0.012, 0.02, 0.012), rust),
            ("box", (0.045, 0.032, 0), (0.01, 0.016, 0.012), rust),
            ("sphere", (-0.03, 0.06, -0.007), (0.014, 0.014, 0.006), "#D2783C")]


def _coin():
    return [("cylinder", (0, 0.045, 0), (0.09, 0.012, 0.09), GOLD, (90, 0, 0)),
            ("cylinder", (0, 0.045, -0.007), (0.07, 0.004, 0.07), "#E8C55A", (90, 0, 0)),
            ("box", (0, 0.045, -0.01), (0.014, 0.04, 0.004), GOLD_DARK),
            ("cylinder", (0.035, 0.004, 0.03), (0.07, 0.008, 0.07), GOLD_DARK)]


def _teapot():
    body = "#F1EDE2"
    blue = "#3D6FB6"
    return [("sphere", (0, 0.05, 0), (0.11, 0.09, 0.11), body),
            ("cylinder", (0, 0.05, 0), (0.113, 0.014, 0.113), blue),
            ("cylinder", (0, 0.095, 0), (0.06, 0.012, 0.06), body),
            ("sphere", (0, 0.108, 0), (0.022, 0.02, 0.022), blue),
            ("cylinder", (0.07, 0.065, 0), (0.018, 0.07, 0.018), body, (0, 0, -50)),
            ("cylinder", (-0.062, 0.055, 0), (0.05, 0.012, 0.05), body, (90, 0, 0)),
            ("cylinder", (-0.062, 0.055, -0.007), (0.026, 0.006, 0.026), "#6E6658", (90, 0, 0)),
            ("box", (0.02, 0.092, -0.03), (0.02, 0.014, 0.01), "#8C8474")]


def _candlestick():
    brass = "#C9A24A"
    return [("cylinder", (0, 0.006, 0), (0.08, 0.012, 0.08), brass),
            ("sphere", (0, 0.03, 0), (0.035, 0.03, 0.035), brass),
            ("cylinder", (0, 0.07, 0), (0.016, 0.08, 0.016), brass),
            ("cylinder", (0, 0.11, 0), (0.05, 0.008, 0.05), brass),
            ("cylinder", (0, 0.145, 0), (0.024, 0.06, 0.024), "#FFF5D6"),
            ("sphere", (0, 0.185, 0), (0.016, 0.028, 0.016), "#FFB830")]


def _frame():
    art = [("box", (0, 0.075, 0.002), (0.13, 0.1, 0.008), "#8FC3E6"),
           ("box", (0, 0.045, -0.003), (0.13, 0.04, 0.006), "#6FAF5A"),
           ("sphere", (0.035, 0.1, -0.003), (0.02, 0.02, 0.004), "#FFE066")]
    border = [("box", (0, 0.135, 0), (0.17, 0.02, 0.016), GOLD),
              ("box", (0, 0.015, 0), (0.17, 0.02, 0.016), GOLD),
              ("box", (-0.075, 0.075, 0), (0.02, 0.14, 0.016), GOLD),
              ("box", (0.075, 0.075, 0), (0.02, 0.14, 0.016), GOLD)]
    return art + border + [("box", (0, 0.05, 0.04), (0.02, 0.1, 0.01), GOLD_DARK, (-25, 0, 0))]


def _music_box():
    return [("box", (0, 0.035, 0), (0.13, 0.07, 0.09), WOOD),
            ("box", (0, 0.035, -0.046), (0.1, 0.04, 0.004), "#C9A24A"),
            ("box", (0, 0.1, 0.05), (0.13, 0.09, 0.012), WOOD_DARK, (-15, 0, 0)),
            ("box", (0, 0.1, 0.042), (0.09, 0.06, 0.004), "#CFE3EE", (-15, 0, 0)),
            ("cylinder", (0, 0.076, -0.005), (0.05, 0.006, 0.05), "#E8C55A"),
            ("capsule", (0, 0.095, -0.005), (0.012, 0.03, 0.012), "#F4A6C1"),
            ("cylinder", (0.072, 0.04, 0), (0.012, 0.02, 0.012), GOLD, (0, 0, 90))]


def _gramophone():
    return [("box", (0, 0.025, 0), (0.13, 0.05, 0.12), WOOD),
            ("cylinder", (-0.01, 0.053, 0), (0.1, 0.006, 0.1), "#222222"),
            ("cylinder", (-0.01, 0.057, 0), (0.03, 0.004, 0.03), "#C0392B"),
            ("cylinder", (0.045, 0.09, 0.03), (0.012, 0.07, 0.012), GOLD_DARK),
            ("cone", (0.01, 0.15, 0.02), (0.12, 0.11, 0.12), GOLD, (0, 0, 140)),
            ("box", (0.055, 0.03, -0.061), (0.012, 0.012, 0.004), GOLD)]


def _typewriter():
    keys = []
    for row in range(3):
        for k in range(5):
            keys.append(("cylinder", (-0.056 + 0.028 * k + 0.007 * row, 0.058 + 0.012 * row, -0.05 + 0.02 * row),
                         (0.018, 0.008, 0.018), "#F4F1E8"))
    return [("box", (0, 0.03, 0), (0.17, 0.06, 0.13), "#2F3E46"),
            ("box", (0, 0.055, -0.02), (0.16, 0.02, 0.08), "#3D4F59", (-12, 0, 0))] + keys + [
            ("cylinder", (0, 0.085, 0.045), (0.025, 0.19, 0.025), "#111111", (0, 0, 90)),
            ("box", (0, 0.12, 0.052), (0.12, 0.07, 0.003), "#FFFFFF", (-10, 0, 0)),
            ("cylinder", (0.1, 0.085, 0.045), (0.012, 0.03, 0.012), "#B0B7BC", (0, 0, 90))]


def _scaled(parts, k):
    """The same model k times as large (resting on y = 0 still)."""
    return [(p[0], tuple(v * k for v in p[1]), tuple(v * k for v in p[2])) + tuple(p[3:]) for p in parts]


MODELS = {
    # The candlestick is drawn tall; on the counter it must stay below the name above it.
    "RustyKey": _key(), "OldCoin": _coin(), "ChippedTeapot": _teapot(), "Candlestick": _scaled(_candlestick(), 0.72),
    "GiltFrame": _frame(), "MusicBox": _music_box(), "Gramophone": _gramophone(), "Typewriter": _typewriter(),
}
FALLBACK = [("box", (0, 0.04, 0), (0.08, 0.08, 0.08), "#A39382")]


def model_parts(name):
    return MODELS.get(name, FALLBACK)


# ---------------------------------------------------------------- 2D pictures (128 x 128, y down)

def _c(x, y, r, fill, **kw):
    return {"type": "circle", "center": [x, y], "radius": r, "fill": fill, **kw}


def _r(x, y, w, h, fill, radius=0, **kw):
    return {"type": "rect", "rect": [x, y, w, h], "radius": radius, "fill": fill, **kw}


def _p(points, fill, **kw):
    return {"type": "polygon", "points": points, "fill": fill, **kw}


def _l(a, b, w, fill):
    return {"type": "line", "from": list(a), "to": list(b), "width": w, "fill": fill}


OUT = "#3B2A1C"

PICTURES = {
    "RustyKey": [
        {"type": "ring", "center": [36, 64], "radius": 22, "width": 12, "fill": "#A0522D", "outline": OUT,
         "outline_width": 3},
        _r(54, 58, 58, 12, "#A0522D", 3, outline=OUT, outline_width=3),
        _r(92, 68, 10, 20, "#A0522D", 2, outline=OUT, outline_width=3),
        _r(76, 68, 8, 14, "#A0522D", 2, outline=OUT, outline_width=3),
        _c(28, 52, 4, "#D2783C"), _c(66, 62, 3, "#D2783C")],
    "OldCoin": [
        _c(70, 76, 36, "#A88420"),
        _c(58, 58, 40, {"from": "#FFF1A6", "to": "#D4AF37", "dir": "radial"}, outline="#8A6A10", outline_width=4),
        {"type": "ring", "center": [58, 58], "radius": 29, "width": 3, "fill": "#B8921E"},
        _c(58, 54, 10, "#C9A230"), _r(48, 64, 20, 12, "#C9A230", 4)],
    "ChippedTeapot": [
        _p([[92, 62], [118, 36], [122, 42], [100, 76]], "#F1EDE2", outline=OUT, outline_width=3),
        {"type": "ring", "center": [22, 70], "radius": 16, "width": 8, "fill": "#F1EDE2", "outline": OUT,
         "outline_width": 3},
        _c(60, 72, 38, "#F1EDE2", outline=OUT, outline_width=3),
        _r(24, 64, 72, 12, "#3D6FB6"),
        _r(40, 30, 40, 10, "#F1EDE2", 4, outline=OUT, outline_width=3),
        _c(60, 26, 7, "#3D6FB6", outline=OUT, outline_width=2),
        _p([[84, 40], [92, 44], [86, 50]], "#8C8474")],
    "Candlestick": [
        _r(30, 104, 68, 14, "#C9A24A", 7, outline=OUT, outline_width=3),
        _c(64, 96, 12, "#C9A24A", outline=OUT, outline_width=3),
        _r(58, 58, 12, 40, "#C9A24A", 3, outline=OUT, outline_width=3),
        _r(40, 52, 48, 10, "#C9A24A", 5, outline=OUT, outline_width=3),
        _r(54, 22, 20, 32, "#FFF5D6", 3, outline=OUT, outline_width=3),
        _p([[64, 2], [72, 14], [64, 22], [56, 14]], "#FFB830"), _c(64, 15, 4, "#FFF1A6")],
    "GiltFrame": [
        _r(14, 14, 100, 100, "#D4AF37", 6, outline="#8A6A10", outline_width=4),
        _r(28, 28, 72, 72, "#8FC3E6"),
        _p([[28, 100], [28, 76], [52, 60], [74, 78], [100, 64], [100, 100]], "#6FAF5A"),
        _c(80, 44, 8, "#FFE066")],
    "MusicBox": [
        _p([[24, 52], [30, 12], [104, 12], [104, 52]], "#5E3A22", outline=OUT, outline_width=3),
        _p([[36, 46], [40, 20], [94, 20], [94, 46]], "#CFE3EE"),
        _r(18, 52, 92, 56, "#8E5B3A", 6, outline=OUT, outline_width=3),
        _r(40, 68, 48, 20, "#C9A24A", 4),
        _c(64, 46, 6, "#F4A6C1"),
        _r(110, 74, 12, 8, "#D4AF37", 2)],
    "Gramophone": [
        _r(18, 90, 92, 28, "#8E5B3A", 5, outline=OUT, outline_width=3),
        _r(24, 82, 80, 10, "#222222", 5),
        _l((82, 84), (82, 54), 6, "#A88420"),
        _p([[78, 58], [18, 8], [6, 40], [86, 64]], "#D4AF37", outline="#8A6A10", outline_width=3),
        {"type": "ring", "center": [12, 24], "radius": 16, "width": 5, "fill": "#A88420"}],
    "Typewriter": [
        _r(30, 16, 68, 34, "#FFFFFF", 2, outline="#9AA3A8", outline_width=2),
        _r(16, 42, 96, 14, "#111111", 6),
        _p([[10, 110], [22, 54], [106, 54], [118, 110]], "#2F3E46", outline="#1B252B", outline_width=3)] + [
        _c(30 + 17 * k + 3 * row, 70 + 12 * row, 5, "#F4F1E8") for row in range(3) for k in range(5)],
}


def picture(name):
    return {"name": name, "size": [128, 128],
            "shapes": PICTURES.get(name, [_r(24, 24, 80, 80, "#A39382", 10, outline=OUT, outline_width=3)])}


def generate():
    return {"Atlas/Sundries.json": {"sprites": [picture(row["Name"]) for row in table()]}}
