import collections, json, os, math, sys
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources"))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
sys.dont_write_bytecode = True
import paint
import details
import controls
from screen import MACHINE, ink

MAT = "materials/backhoe/"
def m(name): return MAT + name + ".json"

# A striped box wears hazard yellow and the given material in its bands.
def mesh(shape, size, mat, center=None, segments=None):
    materials = [details.YELLOW, m(mat)] if shape == "Stripes" else [m(mat)]
    c = {"type": "MeshRenderer", "mesh": shape, "size": list(size), "materials": materials}
    if center: c["center"] = list(center)
    if segments: c["segments"] = segments
    return c

def boxcol(size, center=None, friction=None):
    c = {"type": "BoxCollider", "size": list(size)}
    if center: c["center"] = list(center)
    if friction is not None: c["friction"] = friction
    return c

def o(name, pos=None, euler=None, comps=None, children=None, id=None, tag=None, active=None):
    d = {}
    if id: d["id"] = id
    d["name"] = name
    if tag: d["tag"] = tag
    if active is not None: d["active"] = active
    if pos is not None: d["position"] = [round(v, 4) for v in pos]
    if euler is not None: d["euler"] = list(euler)
    if comps: d["components"] = comps
    if children: d["children"] = children
    return d

# What the direction signs answer to: a collider tagged "YonTabelasiControl" on a child, joining the
# machine's body. It lies inside the chassis box, so the body's bounds (and with them its inertia) stay
# as they are and it meets nothing the chassis does not meet first.
def sign_reader(chassis_size, chassis_center):
    return o("SignReader", chassis_center, None, [boxcol([round(v - 0.2, 4) for v in chassis_size])],
             tag="YonTabelasiControl")

def part(name, pos, size, mat, shape="Box", euler=None, collider=False, friction=None, children=None, id=None):
    comps = [mesh(shape, size, mat)]
    if collider: comps.append(boxcol(size, friction=friction))
    return o(name, pos, euler, comps, children, id=id)

# A hydraulic cylinder end: its forward axis is aimed at the other end every late step; the tube
# lies along that axis from the end's origin.
def cyl_end(id, pos, length, diameter, mat):
    tube = o(id + "Tube", [0, 0, length / 2], [90, 0, 0], [mesh("Cylinder", [diameter, length, diameter], mat, segments=12)])
    return o(id, pos, None, None, [tube], id=id)

def barrel(id, pos, length=1.0, d=0.16): return cyl_end(id, pos, length, d, "steel_dark")
def rod(id, pos, length=1.0, d=0.09): return cyl_end(id, pos, length, d, "chrome")

# Two hoses along the top of an arm part that runs along its local Z, from z0 to z1.
def hoses(part, dx, y, z0, z1):
    return [details.hose(part + "Hose", [x, y, z0], [x, y, z1], m("rubber")) for x in (-dx, dx)]

# The game's name on both sides of a part that runs along its local Z, its faces half_width out.
def names(half_width, y, z, height):
    return [details.nameplate([half_width, y, z], -90, height), details.nameplate([-half_width, y, z], 90, height)]

def audio(clip, volume=1.0, loop=True, playOnAwake=True):
    return {"type": "AudioSource", "clip": "sounds/" + clip, "loop": loop, "volume": volume,
            "playOnAwake": playOnAwake, "spatial": False}

def wheel(id, pos, radius, spring, damper, damping, side_friction=1.0, travel=0.3):
    return o(id, pos, None, [{"type": "WheelCollider", "radius": radius, "mass": 60, "suspensionDistance": travel,
                               "suspensionSpring": spring, "suspensionDamper": damper, "targetPosition": 0.5,
                               "wheelDampingRate": damping, "forwardFriction": 1.2,
                               "sidewaysFriction": side_friction}], id=id)

def wheel_model(id, pos, radius, width):
    tyre = {"type": "MeshRenderer", "mesh": "Tyre", "size": [radius * 2, width, radius * 2],
            "materials": [m("rubber"), m("steel")], "segments": 10}
    return o(id, pos, [0, 0, 90], [tyre], id=id)

def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

def hold_call(target, comp, op):
    return [{"target": target, "component": comp, "op": op}]

# A hold button that makes its parts' one-frame moves every frame while it is held, for the parts
# that have no hold flags; ops are (component, operation) pairs of the machine.
Move = collections.namedtuple("Move", "name label ops")

def label_child(name, w, h, text, on):
    """A button's label, in the ink that reads on the button's colour."""
    return o(name + "Label", [0, 0, 0], None, [{"type": "RectTransform", "width": w - 8, "height": h - 8},
                                              {"type": "Text", "text": text, "fontSize": 18, "color": ink(on)}])

PEDAL = [0.16, 0.78, 0.35, 1]
PAGE_BUTTON = [0.55, 0.58, 0.62, 1]
SIZE, GAP = 88, 4  # a hold button and the room between two
TITLE = 30  # a panel's title row, its fold button at the right

def title(name, w, h, caption):
    return o(name, [0, h / 2 - TITLE / 2 - 2, 0], None, [{"type": "RectTransform", "width": w, "height": TITLE - 2},
                                                     {"type": "Text", "text": caption, "fontSize": 18, "color": [1, 1, 1, 0.85]}])

def box(id, pos, w, h, kids):
    return o(id, pos, None, [{"type": "RectTransform", "width": w, "height": h},
                             {"type": "Image", "color": [0.08, 0.10, 0.12, 0.75], "shape": "Rounded", "cornerRadius": 16}], kids, id=id)

# Driving pedals and steering at the bottom left: each feeds a driving axis while held. "CarPanel"
# stays shown for the completion to find; the mode toggle shows and hides what it holds.
def drive_panel():
    w, h = 3 * SIZE + 4 * GAP, 2 * SIZE + 3 * GAP + TITLE
    pedals = [("DriveForward", "Vertical", 1, "Drive ▲", 1, 0), ("DriveBack", "Vertical", -1, "Back ▼", 1, 1),
              ("SteerLeft", "Horizontal", -1, "◀ Left", 0, 1), ("SteerRight", "Horizontal", 1, "Right ▶", 2, 1)]
    kids = [title("DriveTitle", w, h, "Drive")]
    for name, axis, value, label, c, r in pedals:
        x = -w / 2 + GAP + SIZE / 2 + c * (SIZE + GAP)
        y = h / 2 - TITLE - GAP - SIZE / 2 - r * (SIZE + GAP)
        kids.append(o(name, [x, y, 0], None, [
            {"type": "RectTransform", "width": SIZE, "height": SIZE},
            {"type": "Image", "color": PEDAL, "shape": "Rounded", "cornerRadius": 14},
            {"type": "AxisControl", "axis": axis, "value": value},
            {"type": "HoldButton", "onPress": hold_call("@" + name, "AxisControl", "Hold"),
             "onRelease": hold_call("@" + name, "AxisControl", "Let")}],
            [label_child(name, SIZE, SIZE, label, PEDAL)], id=name))
    pedal_box = box("DrivePedals", [24 + w / 2, 24 + h / 2, 0], w, h, kids)
    return o("CarPanel", [0, 0, 0], None, None, [controls.group("DriveControls", controls.foldable(pedal_box, "Drive"))])

def hold_button(spec, target, comp_of, pos, size, colour):
    if isinstance(spec, Move):
        name, label = spec.name, spec.label
        calls = {"whileHeld": [c for comp, op in spec.ops for c in hold_call(target, comp, op)]}
    else:
        name, release, label = spec
        calls = {"onPress": hold_call(target, comp_of(name), name),
                 "onRelease": hold_call(target, comp_of(name), release)}
    return o(name, pos, None, [
        {"type": "RectTransform", "width": size, "height": size},
        {"type": "Image", "color": colour, "shape": "Rounded", "cornerRadius": 14},
        {"type": "HoldButton", **calls}], [label_child(name, size, size, label, colour)])

# The machine's hold buttons in a grid at the bottom right. A flag button, (press, release, label),
# is named after its press operation; a Move after its name. With several pages, each page's first
# two cells hold the button that shows the next one; the first page is shown at start, and hiding a
# page lets go of its held buttons.
def arm_box(id, title_, target, comp_of, pages, cols, colour, label, active=True, size=SIZE):
    step = size + GAP
    reserved = 2 if len(pages) > 1 else 0
    rows = max((reserved + len(buttons) + cols - 1) // cols for _, buttons in pages)
    w = cols * size + (cols + 1) * GAP
    h = rows * size + (rows + 1) * GAP + TITLE
    px, py = 1280 - 24 - w / 2, 24 + h / 2
    def cell(i):
        r, c = divmod(i, cols)
        return [-w / 2 + GAP + size / 2 + c * step, h / 2 - TITLE - GAP - size / 2 - r * step, 0]
    kids = []
    for p, (page_label, buttons) in enumerate(pages):
        pid = title_ + "Page" + str(p + 1)
        heading = label if len(pages) == 1 else label + " · " + page_label
        content = [title((title_ if len(pages) == 1 else pid) + "Title", w, h, heading)]
        if reserved:
            nid = title_ + "Page" + str((p + 1) % len(pages) + 1)
            next_label = pages[(p + 1) % len(pages)][0]
            pos = cell(0)
            pos[0] += step / 2
            content.append(o("Show" + "".join(ch for ch in next_label.title() if ch.isalnum()), pos, None, [
                {"type": "RectTransform", "width": size + step, "height": size},
                {"type": "Image", "color": PAGE_BUTTON, "shape": "Rounded", "cornerRadius": 14},
                {"type": "Button", "onClick": [{"target": "@" + pid, "component": "PanelSwitch", "op": "Hide"},
                                               {"target": "@" + nid, "component": "PanelSwitch", "op": "Show"}]},
                {"type": "Animator"}], [label_child(pid + "Next", size + step, size, "⇄ " + next_label, PAGE_BUTTON)]))
        for i, spec in enumerate(buttons):
            content.append(hold_button(spec, target, comp_of, cell(reserved + i), size, colour))
        if len(pages) == 1:
            kids += content
        else:
            kids.append(o(pid, [0, 0, 0], None, [{"type": "RectTransform", "width": w, "height": h},
                                                 {"type": "PanelSwitch"}], content, id=pid, active=p == 0))
    arm = box(id, [px, py, 0], w, h, kids)
    if not active:
        arm["active"] = False
    return arm, w

def lever_sticks(target, left, right, right_edge):
    """The left stick at the bottom left, the right one left of right_edge; each (caption, labels,
    levers) with levers (op, vertical, sign) of the machine's RearArron."""
    def one(id, pad, x, spec):
        caption, labels, levers = spec
        return controls.stick(id, [x, 24 + controls.STICK_H / 2], pad, caption, labels,
                              [controls.lever(target.lstrip("@"), "RearArron", op, v, sign) for op, v, sign in levers])
    return (one("LeftStick", "left", 24 + controls.STICK_W / 2, left) +
            one("RightStick", "right", right_edge - 8 - controls.STICK_W / 2, right))

# A panel include: the machine's Work controls at the bottom (the sticks with the buttons of what they
# do not work, or every hold button: the layout chosen in the settings), its pedals at the bottom
# left (Drive mode).
# sticks: (left, right, pages, cols), the sticks and the pages of the buttons beside them; without
# them the hold buttons are the only layout.
def panel(title_, target, comp_of, pages, cols, colour, label, sticks=None):
    layout = []
    if sticks:
        buttons, _ = arm_box("ArmPanel", title_ + "Buttons", target, comp_of, pages, cols, colour, label, active=False)
        left, right, stick_pages, stick_cols = sticks
        # A little smaller than the buttons alone, to leave the sticks their room.
        rest, w = arm_box("StickArmPanel", title_, target, comp_of, stick_pages, stick_cols, colour, label, size=80)
        work = controls.foldable(buttons, label) + controls.foldable(rest, label) + lever_sticks(target, left, right, 1280 - 24 - w)
        layout = [controls.layout(["StickArmPanel", "LeftStickBox", "RightStickBox"], ["ArmPanel"])]
    else:
        work = controls.foldable(arm_box("ArmPanel", title_, target, comp_of, pages, cols, colour, label)[0], label)
    # "DownPanel" stays shown for the completion to find, as "CarPanel" does.
    down = o("DownPanel", [0, 0, 0], None, None, [controls.group("WorkControls", work, active=False)])
    # The panel's title is the machine's name in the binding table and "Panel".
    keys = {"type": "KeyLabels", "machine": title_[:-len("Panel")]}
    return {"objects": [o(title_ + "Canvas", [0, 0, 0], None, [{"type": "Canvas", "sortOrder": MACHINE}, keys],
                          [drive_panel(), down] + controls.modes(["DriveControls"], ["WorkControls"]) + layout)]}

def cabin(id, pos, size, paint, keys, work, door_angle=75, window_angle=40, roof=True):
    """A glazed cab with two doors (hinged at their front edge) and two rear side windows (hinged at
    their rear edge), all swinging about their own up axis; mirrors on its front pillars, working
    lights at the roof's corners and the beacon that turns while one of the `work` parts moves."""
    sx, sy, sz = size
    hx, hz = sx / 2, sz / 2
    door_len = sz * 0.6
    win_len = sz - door_len - 0.05
    def pane(name, hinge, length, dirz, euler_y=0):
        glass = o(name + "Glass", [0, 0, dirz * length / 2], None, [mesh("Box", [0.04, sy * 0.8, length - 0.06], "glass")])
        frame = o(name + "Frame", [0, -sy * 0.42, dirz * length / 2], None, [mesh("Box", [0.06, 0.08, length], paint)])
        return o(name, hinge, None, None, [glass, frame], id=name if id is None else None)
    kids = [
        part("Roof", [0, sy / 2, 0], [sx + 0.1, 0.08, sz + 0.1], paint),
        part("Floor", [0, -sy / 2, 0], [sx, 0.08, sz], "steel_dark"),
        part("FrontGlass", [0, 0, hz], [sx - 0.1, sy * 0.85, 0.04], "glass"),
        part("RearGlass", [0, 0, -hz], [sx - 0.1, sy * 0.85, 0.04], "glass"),
        part("Seat", [0, -sy / 2 + 0.35, -0.1], [0.5, 0.5, 0.5], "rubber"),
    ]
    for x in (-hx, hx):
        for z in (-hz, hz, hz - door_len):
            kids.append(part("Pillar", [x, 0, z], [0.07, sy, 0.07], paint))
    doorL = o("Door_Left", [-hx, 0, hz], None, None, [
        o("Door_LeftGlass", [0, 0, -door_len / 2], None, [mesh("Box", [0.04, sy * 0.8, door_len - 0.06], "glass")]),
        o("Door_LeftFrame", [0, -sy * 0.42, -door_len / 2], None, [mesh("Box", [0.06, 0.1, door_len], paint)])], id="Door_Left")
    doorR = o("Door_Right", [hx, 0, hz], None, None, [
        o("Door_RightGlass", [0, 0, -door_len / 2], None, [mesh("Box", [0.04, sy * 0.8, door_len - 0.06], "glass")]),
        o("Door_RightFrame", [0, -sy * 0.42, -door_len / 2], None, [mesh("Box", [0.06, 0.1, door_len], paint)])], id="Door_Right")
    winL = o("Window_Left", [-hx, 0.05, -hz], None, None, [
        o("Window_LeftGlass", [0, 0, win_len / 2], None, [mesh("Box", [0.04, sy * 0.7, win_len - 0.04], "glass")])], id="Window_Left")
    winR = o("Window_Right", [hx, 0.05, -hz], None, None, [
        o("Window_RightGlass", [0, 0, win_len / 2], None, [mesh("Box", [0.04, sy * 0.7, win_len - 0.04], "glass")])], id="Window_Right")
    kids += [doorL, doorR, winL, winR]
    top = sy / 2 + 0.04
    kids += [details.mirror("MirrorL", [-hx - 0.04, sy * 0.2, hz - 0.05], -1), details.mirror("MirrorR", [hx + 0.04, sy * 0.2, hz - 0.05], 1),
             details.beacon([0, top, -hz * 0.3], work)]
    for side in (-1, 1):
        kids += [details.work_light("WorkLightFront", [side * (hx - 0.15), top + 0.08, hz - 0.08]),
                 details.work_light("WorkLightRear", [side * (hx - 0.15), top + 0.08, -hz + 0.08], yaw=180)]
    comps = [audio("door_clunk.wav", 1.0, loop=False, playOnAwake=False),
             {"type": "Cabin", "Door_Left": "@Door_Left", "keyLeftDoor": keys[0], "angelFB_LeftDoor": door_angle,
              "Door_Right": "@Door_Right", "keyRightDoor": keys[1], "angelFB_RightDoor": -door_angle,
              "Window_Left": "@Window_Left", "keyLeftWindow": keys[2], "angelFB_LeftWindow": -window_angle,
              "Window_Right": "@Window_Right", "keyRightWindow": keys[3], "angelFB_RightWindow": window_angle,
              "doorS": "sounds/door_clunk.wav"}]
    return o("Cabin", pos, None, comps, kids, id="cabin")

METAL = {"specular": 0.25, "glossiness": 0.45}
MATERIALS = {
    "excavator_orange": {"color": "#eb7819", **paint.FINISH}, "forklift_red": {"color": "#cd3228", **paint.FINISH},
    "demolition_greyblue": {"color": "#50647d", **paint.FINISH},
    "steel": {"color": "#787d82", **METAL}, "steel_dark": {"color": "#4b4f54", **METAL},
    "chrome": {"color": "#c8cdd2", "specular": 0.9, "glossiness": 0.85, "metallic": 1},
    "rubber": {"color": "#1e1e20", "specular": 0.04, "glossiness": 0.2},
    "glass": {"color": "#96c8e680", "specular": 0.9, "glossiness": 0.95},
    "yellow": {"color": "#f5be1e", **paint.FINISH}, "stone": {"color": "#7d7d7d"},
    "wood": {"color": "#96693c", "texture": "wood", "texture_scale": 1.2, "specular": 0.05, "glossiness": 0.2},
    "concrete": {"color": "#aaaaaa", "texture": "concrete", "texture_scale": 1.5, "specular": 0.05, "glossiness": 0.2},
    "rebar": {"color": "#6e4b32", **METAL}, "light": {"color": "#fff5c8"},
}
def write_materials():
    for k, v in MATERIALS.items():
        write(MAT + k + ".json", v)
