from common import *

P = "demolition_greyblue"
R_WHEEL = 0.6

def shear():
    jaws = []
    for side, x, lip in (("L", -0.85, 1), ("R", 0.85, -1)):
        jaws.append(o("Jaw" + side, [x, 0, 0.35], None, [], [
            part("JawPlate" + side, [0, 0, 0.45], [0.06, 0.35, 0.9], "steel_dark", collider=True, friction=0.9,
                 id="JawPlate" + side),
            part("JawLip" + side, [lip * 0.15, 0, 0.88], [0.3, 0.3, 0.1], "steel_dark", collider=True, friction=0.9,
                 id="JawLip" + side),
            part("JawTooth" + side, [lip * 0.05, 0, 0.6], [0.08, 0.3, 0.1], "chrome"),
            rod("Piston2" + ("D" if side == "L" else "C"), [0, 0.22, 0.1], 0.35)], id="Jaw" + side))
    # Between the plates, over their length and the lips: what lies there with its middle within
    # 0.3 m of the plates' own is in the mouth, and the closing jaws grip it.
    mouth = o("ShearMouth", [0, 0, 0.85], None, [
        {"type": "BoxCollider", "size": [1.6, 0.6, 1.0], "isTrigger": True},
        {"type": "ShearGrip", "jawL": "@JawPlateL", "jawR": "@JawPlateR", "machine": "@Demolition", "cargoTag": "kargo2"}],
        [details.shear_chips("@ShearMouth")], id="ShearMouth")
    rotator = o("ShearRotator", [0, 0, 0.25], [0, 0, 0], [mesh("Cylinder", [0.6, 0.2, 0.6], "steel", segments=16)], [
        part("JawBeam", [0, 0.22, 0.3], [1.9, 0.12, 0.25], "steel"), mouth,
        barrel("Piston1D", [-0.15, 0.22, 0.3], 0.35), barrel("Piston1C", [0.15, 0.22, 0.3], 0.35),
        rod("Piston2A", [0, 0.3, 0], 0.3), *jaws], id="ShearRotator")
    return o("ShearHead", [0, 0, 4.5], [60, 0, 0], [mesh("Box", [0.5, 0.5, 0.5], P)], [
        rotator, rod("Piston2B", [0, 0.3, -0.1], 0.8), barrel("Piston1A", [0.25, 0.3, 0.1], 0.3)], id="ShearHead")

def arm():
    stick = o("Stick", [0, 0, 6.0], [70, 0, 0], [mesh("Box", [0.4, 0.5, 4.6], P, center=[0, 0, 2.2])], [
        shear(), rod("Piston2G", [0, 0.35, -0.4], 1.4), barrel("Piston1B", [0, 0.35, 0.8], 1.6),
        *hoses("Stick", 0.14, 0.27, 0.1, 4.3)], id="Stick")
    boom = o("Boom", [0.45, 0.5, 1.1], [-40, 0, 0], [mesh("Box", [0.5, 0.7, 6.2], P, center=[0, 0, 3.0])], [
        stick, rod("Piston2F", [0, -0.4, 2.2], 1.6), barrel("Piston1G", [0, 0.45, 3.5], 1.8),
        *hoses("Boom", 0.17, 0.37, 0.2, 5.9), *names(0.251, -0.05, 3.0, 0.3)], id="Boom")
    return boom

CHASSIS = ([2.2, 0.7, 4.4], [0, 1.0, 0.1])  # size, centre of the body's main box

def machine():
    wx, zf, zb, wy = 1.05, 1.6, -1.4, 0.75
    cab = cabin("cabin", [-0.65, 1.15, 0.55], [0.95, 1.5, 1.6], P, ["Alpha1", "Alpha2", "Alpha3", "Alpha4"],
                ["Upper", "Boom", "Stick", "ShearHead", "ShearRotator", "JawL", "JawR"], 70, 35)
    upper = o("Upper", [0, 1.55, 0], [0, 0, 0], [mesh("BevelBox", [2.3, 0.6, 3.2], P, center=[0, 0.3, -0.4])], [
        part("Counterweight", [0, 0.55, -2.0], [2.3, 0.9, 0.6], "steel_dark", shape="Stripes"),
        part("EngineBox", [0.55, 0.85, -1.0], [1.1, 0.6, 1.4], P, shape="BevelBox"),
        part("Exhaust", [0.85, 1.4, -1.3], [0.08, 0.5, 0.08], "steel_dark", shape="Cylinder"),
        details.exhaust_smoke([0.85, 1.67, -1.3], "@Demolition"),
        part("BoomFoot", [0.45, 0.45, 1.1], [0.7, 0.5, 0.6], "steel"),
        barrel("Piston1F", [0.45, 0.3, 1.5], 1.8),
        cab, arm()], id="Upper")
    body = [
        part("Chassis", [0, 1.0, 0.1], [2.2, 0.7, 4.4], "steel_dark"),
        part("Turntable", [0, 1.45, 0], [1.6, 0.2, 1.6], "steel", shape="Cylinder"),
        part("FenderFL", [-wx, 1.4, zf], [0.6, 0.06, 1.2], P), part("FenderFR", [wx, 1.4, zf], [0.6, 0.06, 1.2], P),
        part("FenderBL", [-wx, 1.4, zb], [0.6, 0.06, 1.2], P), part("FenderBR", [wx, 1.4, zb], [0.6, 0.06, 1.2], P),
        part("DozerBlade", [0, 0.55, -2.5], [2.4, 0.6, 0.1], "steel_dark", shape="Stripes"),
    ]
    wheels = [wheel(n, p, R_WHEEL, 200000, 18000, 420) for n, p in
              (("WheelFL", [-wx, wy, zf]), ("WheelFR", [wx, wy, zf]), ("WheelBL", [-wx, wy, zb]), ("WheelBR", [wx, wy, zb]))]
    models = [wheel_model(n, p, R_WHEEL, 0.5) for n, p in
              (("WheelModelFL", [-wx, R_WHEEL, zf]), ("WheelModelFR", [wx, R_WHEEL, zf]),
               ("WheelModelBL", [-wx, R_WHEEL, zb]), ("WheelModelBR", [wx, R_WHEEL, zb]))]
    hyd = o("Hydraulics", [0, 0, 0], None, [
        audio("hydraulic_whine.wav", 0.5),
        {"type": "RearArron", "targetA_L": "@JawL", "targetB_R": "@JawR", "speed": 0.4,
         "groundProbes": ["@JawLipL", "@JawLipR"], "groundClearance": 0,
         "KeyAB_L": "T", "KeyFOR_L": "F", "KeyBAK_L": "R", "forwardPos_L": [-0.32, 0, 0.35], "rearPos_L": [-0.85, 0, 0.35],
         "KeyAB_R": "T", "KeyFOR_R": "F", "KeyBAK_R": "R", "forwardPos_R": [0.32, 0, 0.35], "rearPos_R": [0.85, 0, 0.35],
         "Arrow1": "@Upper", "KeyAB_Arrow1": "H", "KeyFOR_Arrow1": "E", "KeyBAK_Arrow1": "Q",
         "speedRear_Arrow1": 8, "minValue_Arrow1": -180, "maxValue_Arrow1": 180, "myRotAxis_Arrow1": "YAxis",
         "Arrow2": "@Boom", "KeyAB_Arrow2": "J", "KeyFOR_Arrow2": "F", "KeyBAK_Arrow2": "R",
         "speedRear_Arrow2": 5, "minValue_Arrow2": 290, "maxValue_Arrow2": 375, "myRotAxis_Arrow2": "XAxis",
         "Arrow3": "@Stick", "KeyAB_Arrow3": "K", "KeyFOR_Arrow3": "F", "KeyBAK_Arrow3": "R",
         "speedRear_Arrow3": 15, "minValue_Arrow3": 20, "maxValue_Arrow3": 150, "myRotAxis_Arrow3": "XAxis",
         "Arrow4": "@ShearHead", "KeyAB_Arrow4": "L", "KeyFOR_Arrow4": "F", "KeyBAK_Arrow4": "R",
         "speedRear_Arrow4": 25, "minValue_Arrow4": -30, "maxValue_Arrow4": 120, "myRotAxis_Arrow4": "XAxis",
         "Piston1F": "@Piston1F", "Piston2F": "@Piston2F", "Piston1G": "@Piston1G", "Piston2G": "@Piston2G",
         "Piston1B": "@Piston1B", "Piston2B": "@Piston2B", "Piston1D": "@Piston1D", "Piston2D": "@Piston2D",
         "Piston1C": "@Piston1C", "Piston2C": "@Piston2C"},
        {"type": "Ticks", "Piston1A": "@Piston1A", "Piston2A": "@Piston2A", "KeyAB": "O", "KeyFOR": "E", "KeyBAK": "Q",
         "speed": 30, "minValue": -90, "maxValue": 90, "target_Ticks": "@ShearRotator", "myRotAxis": "ZAxis",
         "soundR": "@Hydraulics"},
    ], None, id="Hydraulics")
    root_comps = [
        {"type": "MachineBindings", "machine": "Demolition"},
        {"type": "Rigidbody", "mass": 14000, "drag": 0.05, "angularDrag": 0.5},
        boxcol(*CHASSIS),
        boxcol([2.3, 0.9, 0.6], [0, 2.1, -2.0]),
        audio("engine_loader.wav", 0.8),
        {"type": "CarControllerEX", "rg": "@Demolition", "WColForward": ["@WheelFL", "@WheelFR"],
         "WColBack": ["@WheelBL", "@WheelBR"], "wheelsF": ["@WheelModelFL", "@WheelModelFR"],
         "wheelsB": ["@WheelModelBL", "@WheelModelBR"], "wheelOffset": 0.1, "wheelRadius": R_WHEEL,
         "maxSteer": 28, "maxAccel": 6000, "maxBrake": 18000, "braking_on_the_go": 12000, "COM": "@COM",
         "minPitch": 0.85, "maxPitch": 1.3, "audioSourceCar": "@Demolition"},
    ]
    dust = [details.wheel_dust(n, [x, 0.1, zb - R_WHEEL]) for n, x in (("WheelBL", -wx), ("WheelBR", wx))]
    children = [o("COM", [0, 0.9, -0.3], id="COM"), sign_reader(*CHASSIS), *body, upper, *wheels, *models, *dust, hyd]
    return {"object": o("Demolition", [0, 0, 0], None, root_comps, children, id="Demolition")}

BUTTONS = [
    ("kepcekapats", "kepcekapatdur", "Slew ◀"), ("kepcebirac", "kepcebiracdur", "Slew ▶"),
    ("bombirgeriac", "bombirgeriacdur", "Boom ▲"), ("bombirileriac", "bombirileriacdur", "Boom ▼"),
    ("bomikigeriac", "bomikigeriacdur", "Stick ▲"), ("bomikiileriac", "bomikiileriacdur", "Stick ▼"),
    ("arkabomkapat", "arkabomkapatdur", "Shear ▲"), ("arkabomacs", "arkabomacdur", "Shear ▼"),
    ("arkaindirbuton", "arkaindirdurbuton", "Open ◀▶"), ("arkakaldirbuton", "arkakaldirbutondur", "Close ▶◀"),
    Move("Ticksdowen", "Turn ↺", [("Ticks", "Ticksdowen")]), Move("Ticksup", "Turn ↻", [("Ticks", "Ticksup")]),
]

# The jaws and their turn; the sticks work the rest in the common two-lever layout.
JAWS = BUTTONS[8:]
LEFT_STICK = ("Slew stick", ("◀ Slew", "Slew ▶", "Stick out", "Stick in"),
              [("LeverArrow1", False, 1), ("LeverArrow3", True, 1)])
RIGHT_STICK = ("Boom stick", ("Curl", "Dump", "Boom down", "Boom up"),
               [("LeverArrow4", False, 1), ("LeverArrow2", True, 1)])

def panel_doc():
    return panel("DemolitionPanel", "@demolition/Hydraulics", lambda op: "RearArron", [("", BUTTONS)], 6,
                 [0.31, 0.39, 0.49, 1], "Demolition shear", (LEFT_STICK, RIGHT_STICK, [("", JAWS)], 4))
