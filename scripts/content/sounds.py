"""The game's sounds as descriptions the synthesiser renders at start-up (engine/audio):
no recorded samples, a few hundred bytes each. Notes by name ("C5"), times in seconds."""

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """Equal temperament from A4 = 440 Hz: "C5", "F#4", "Bb3"."""
    name, rest = note[0], note[1:]
    shift = 0
    if rest and rest[0] in "#b":
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTES[name] + shift + (int(rest) - 4) * 12
    return round(440.0 * 2 ** (semis / 12.0), 2)


def v(wave, f0=440.0, f1=None, at=0.0, dur=0.1, a=0.005, d=0.0, s=1.0, r=0.05, g=0.5, **extra):
    f0 = hz(f0) if isinstance(f0, str) else f0
    f1 = f0 if f1 is None else (hz(f1) if isinstance(f1, str) else f1)
    out = {"wave": wave, "from": f0, "to": f1, "at": round(at, 4), "dur": dur, "attack": a, "decay": d,
           "sustain": s, "release": r, "gain": g}
    out.update(extra)
    return out


def bell(note, at, dur=0.08, r=0.35, g=0.3):
    """A struck tone: sine with a quieter octave above, fast decay."""
    return [v("sine", note, at=at, dur=dur, a=0.002, d=dur, s=0.3, r=r, g=g),
            v("sine", hz(note) * 2, at=at, dur=dur * 0.5, a=0.002, r=r * 0.5, g=g * 0.35)]


def sound(name, length, voices, gain=1.0, loop=False, seed=1):
    flat = []
    for x in voices:
        flat.extend(x if isinstance(x, list) else [x])
    return {"name": name, "length": length, "gain": gain, "loop": loop, "seed": seed, "voices": flat}


def effects():
    return [
        # A soft wooden click: every button.
        sound("tap", 0.08, [v("sine", 1100, 700, dur=0.012, a=0.001, r=0.03, g=0.45),
                            v("noise", dur=0.006, a=0.0005, r=0.01, g=0.12, lowpass=0.35)], gain=0.6,
              seed=3),
        # Two bright notes, the genre's coin.
        sound("coin", 0.32, [v("square", "B5", dur=0.06, a=0.002, r=0.02, g=0.18, duty=0.25),
                             v("square", "E6", at=0.06, dur=0.08, a=0.002, d=0.08, s=0.4, r=0.16, g=0.18,
                               duty=0.25)]),
        # Collecting the museum's takings: a quick rising run of coins.
        sound("collect", 0.6, [bell(n, i * 0.055, g=0.22) for i, n in enumerate(["C6", "E6", "G6", "C7"])] +
              [v("square", "G7", at=0.22, dur=0.05, a=0.002, r=0.2, g=0.05, duty=0.125)]),
        # Rummaging a box: three soft rustles over a low thump.
        sound("box_search", 0.55, [v("sine", 140, 60, dur=0.08, a=0.002, r=0.06, g=0.5)] +
              [v("noise", at=t, dur=0.05, a=0.01, r=0.06, g=0.35, lowpass=0.12) for t in (0.0, 0.15, 0.3)],
              seed=11),
        # A piece turns up: a little sparkle.
        sound("piece_found", 0.6, [v("sine", "G6", "C7", dur=0.06, a=0.002, r=0.1, g=0.25),
                                   bell("E7", 0.07, g=0.16), bell("G7", 0.14, g=0.12)]),
        # A piece clicks into its place.
        sound("piece_snapped", 0.25, [v("noise", dur=0.012, a=0.0005, r=0.02, g=0.45, lowpass=0.6),
                                      v("sine", 320, 160, dur=0.05, a=0.001, r=0.08, g=0.55),
                                      v("triangle", "A5", at=0.03, dur=0.03, r=0.08, g=0.12)], gain=0.7,
              seed=5),
        # The repaired antique appears: a warm chord swells and a shimmer rises.
        sound("repair_reveal", 1.6, [v("triangle", n, at=i * 0.09, dur=0.6, a=0.05, d=0.3, s=0.6, r=0.7, g=0.16,
                                       vibrato=[5, 0.004])
                                     for i, n in enumerate(["C5", "E5", "G5", "C6"])] +
              [v("sine", 500, 2000, dur=0.6, a=0.2, r=0.3, g=0.06)] +
              [bell(n, 0.45 + i * 0.08, g=0.1) for i, n in enumerate(["E7", "G7", "C8"])]),
        # Two copies become one finer one: a whoosh and a step up.
        sound("merge", 0.9, [v("noise", dur=0.25, a=0.15, r=0.1, g=0.25, lowpass=0.08),
                             v("sine", 300, 900, dur=0.25, a=0.1, r=0.05, g=0.15),
                             bell("G5", 0.26, g=0.25), bell("D6", 0.34, g=0.25), bell("G6", 0.42, dur=0.12, g=0.22)],
              seed=7),
        # A new room: a small fanfare.
        sound("room_opened", 1.3, [v("square", n, at=t, dur=du, a=0.005, d=0.05, s=0.7, r=0.12, g=0.1, duty=0.5)
                                   for n, t, du in (("G4", 0.0, 0.1), ("C5", 0.12, 0.1), ("E5", 0.24, 0.1),
                                                    ("G5", 0.36, 0.45))] +
              [v("triangle", n, at=0.36, dur=0.45, a=0.02, r=0.4, g=0.14) for n in ("C5", "E5")]),
        # A sale: the till's ka-ching.
        sound("sale", 0.8, [v("noise", dur=0.02, a=0.001, r=0.03, g=0.3, lowpass=0.5),
                            v("square", 180, 120, dur=0.04, a=0.001, r=0.03, g=0.12),
                            bell("C7", 0.08, g=0.22, r=0.5), bell("E7", 0.08, g=0.14, r=0.5)], seed=9),
        # A tip pops up: two gentle falling tones.
        sound("tip", 0.45, [v("sine", "E5", dur=0.08, a=0.01, r=0.06, g=0.3),
                            v("sine", "B4", at=0.1, dur=0.1, a=0.01, r=0.15, g=0.3)]),
        # An advert's reward or a boost: a bright climbing arpeggio over a chord.
        sound("reward", 1.2, [bell(n, i * 0.07, g=0.2) for i, n in enumerate(["C6", "E6", "G6", "C7", "E7"])] +
              [v("triangle", n, at=0.35, dur=0.4, a=0.03, r=0.4, g=0.12) for n in ("C5", "G5", "E6")]),
    ]


def music():
    """A calm loop: four bars of C - Am - F - G at 72 beats a minute; soft pad, round bass,
    and a slow pentatonic melody. Its voices wrap around the end, so it loops without a seam."""
    beat = 60.0 / 72.0
    bar = 4 * beat
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
              ("G2", ["G3", "B3", "D4"])]
    melody = [["E5", None, "G5", "E5"], ["C5", None, "D5", "E5"], ["A4", None, "C5", "D5"],
              ["B4", None, "D5", None]]
    voices = []
    for i, (root, pad) in enumerate(chords):
        t = i * bar
        voices.append(v("sine", root, at=t, dur=bar * 0.9, a=0.08, d=bar * 0.5, s=0.6, r=0.6, g=0.22))
        voices.append(v("sine", root, at=t + 2 * beat, dur=beat, a=0.05, r=0.4, g=0.12))
        for n in pad:
            voices.append(v("triangle", n, at=t, dur=bar * 0.85, a=0.6, d=1.0, s=0.7, r=1.0, g=0.045,
                            vibrato=[4.5, 0.003]))
        for k, n in enumerate(melody[i]):
            if n:
                voices.append(v("sine", n, at=t + k * beat, dur=beat * 0.6, a=0.02, d=0.3, s=0.5, r=0.5, g=0.1))
                voices.append(v("triangle", hz(n) * 2, at=t + k * beat, dur=beat * 0.2, a=0.01, r=0.3, g=0.015))
    return sound("music", round(4 * bar, 4), voices, gain=0.7, loop=True)


def generate():
    return {"audio/sounds.json": {"kind": "sounds", "rate": 22050, "sounds": effects() + [music()]}}
