#!/usr/bin/env python3
"""Every mesh of the shipped world sits on a layer that a camera of its part of the world draws.

A part of the world (a child of the world root: the museum, the map, the warehouse, ...) is drawn
by the cameras whose culling mask holds the part's own layer; a mesh anywhere below it on a layer
none of those cameras draws is invisible while its collider still takes taps. The overlay cameras
(effects, the pointer) draw their own layers in every mode.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content"
OVERLAY = {"FX", "Pointer"}


def load(rel):
    text = (ROOT / rel).read_text(encoding="utf-8")
    return json.loads("\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//")))


def cameras(node, out):
    for c in node.get("components", []):
        if c.get("type") == "Camera":
            out[node["name"]] = set(c.get("culling_mask", []))
    for child in node.get("children", []):
        cameras(child, out)
    return out


def has_mesh(node):
    return any(c.get("type") == "MeshRenderer" for c in node.get("components", []))


def main():
    masks = cameras(load("World/CameraRig.json"), {})
    masks.update(cameras(load("World/World.json"), {}))
    world = load("World/World.json")
    faults = []
    for part in world.get("children", []):
        layer = part.get("layer", "Default")
        drawn = set(OVERLAY)
        for mask in masks.values():
            if layer in mask:
                drawn |= mask
        if len(drawn) == len(OVERLAY) and layer not in OVERLAY:
            faults.append(f"{part['name']}: no camera draws its layer {layer}")
            continue

        def walk(node, path):
            if has_mesh(node) and node.get("layer", "Default") not in drawn:
                faults.append(f"{path}: layer {node.get('layer', 'Default')}, not drawn with {part['name']}")
            for child in node.get("children", []):
                walk(child, path + "/" + child["name"])

        walk(part, "World/" + part["name"])
    for f in faults[:40]:
        print(f)
    if len(faults) > 40:
        print(f"... and {len(faults) - 40} more")
    print(f"camera layers: {len(faults)} meshes no camera of their part draws")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
