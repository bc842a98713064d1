"""The shared builder of scene nodes and components for every content generator: one way to
write a node (name, active, tag, layer, transform, components, children), a UI node, a
template root and the common components. Generators build their content only through these,
so every file names its fields the same way and gen_content can lay nodes out one per line."""


def r(v, digits=4):
    """A coordinate rounded as the generated files keep it (ints stay ints)."""
    return round(v, digits)


def vec(values, digits=4):
    return [r(v, digits) for v in values]


def node(name, pos=(0, 0, 0), euler=None, scale=None, components=None, children=None, tag=None, layer=None,
         active=True):
    """A scene node. pos (None: left out), euler: rounded vectors; scale: a vector or one number
    for all three axes. Unset fields are left out (the loader's defaults apply); components
    given as a list, even an empty one, are written."""
    out = {"name": name}
    if not active:
        out["active"] = False
    if tag:
        out["tag"] = tag
    if layer:
        out["layer"] = layer
    if pos is not None:
        out["position"] = vec(pos)
    if euler:
        out["euler"] = vec(euler)
    if scale is not None:
        out["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else [r(scale)] * 3
    if components is not None:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def ui_node(name, components=(), children=(), active=True, layer="UI"):
    """A UI node: no 3D transform (its RectTransform places it), on the UI layer by default."""
    return node(name, None, components=components, children=children, layer=layer, active=active)


def with_layer(tree, layer):
    """Puts the whole tree on one layer (children do not take their parent's layer), so the
    cameras and ray casts that see a node see all of it."""
    if layer:
        tree["layer"] = layer
        for child in tree.get("children", []):
            with_layer(child, layer)
    return tree


def template(root):
    """A template file: its root node, marked as a template."""
    return {"kind": "template", **root}


# ---------------------------------------------------------------- components

def component(kind, **fields):
    out = {"type": kind}
    out.update(fields)
    return out


def rect(**fields):
    return component("RectTransform", **fields)


def screen_fit(w, h):
    """A window root that shrinks, whole, on screens shorter or narrower than w x h units."""
    return {"type": "ScreenFit", "size": [w, h]}


def image(sprite=None, **fields):
    out = {"type": "Image"}
    if sprite:
        out["sprite"] = sprite
    out.update(fields)
    return out


def text(value, size, colour, align="MiddleCenter", bold=False, **fields):
    out = {"type": "Text", "text": value, "font_size": size, "color": colour, "alignment": align}
    if bold:
        out["bold"] = True
    out.update(fields)
    return out


def mesh(colour, prim="box", **extra):
    return component("MeshRenderer", primitive=prim, colour=colour, **extra)


def box_collider(size, centre=(0, 0, 0)):
    return component("BoxCollider", centre=vec(centre), size=vec(size))
