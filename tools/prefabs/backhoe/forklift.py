from common import *

P = "forklift_red"
R_WHEEL = 0.35

# The forks stand in the middle of a pallet's two openings (between its middle and outer blocks),
# with 17 cm to spare on either side.
FORK_X = 0.28

def mast():
    forks = []
    for side, x in (("L", -FORK_X), ("R", FORK_X)):
        forks.append(o("Fork" + side, [x, -0.1, 0.12], None, [], [
            part("ForkBlade" + side, [0, 0, 0.6], [0.12, 0.05, 1.15], "steel_dark", collider=True, friction=0.9),
            part("ForkShank" + side, [0, 0.45, 0.02], [0.12, 0.9, 0.05], "steel_dark", collider=True),
            part("ForkCarriage" + side, [-x / 2, 0.3, -0.04], [0.38, 0.5, 0.06], "steel"),
            rod("Piston2" + ("F" if side == "L" else "G"), [-x * 0.3, 0.6, -0.15], 1.2)], id="Fork" + side))
    return o("Mast", [0, 0.15, 1.05], [0, 0, 0], [], [
        part("MastRailL", [-0.45, 1.25, 0], [0.1, 2.5, 0.12], "steel"),
        part("MastRailR", [0.45, 1.25, 0], [0.1, 2.5, 0.12], "steel"),
        part("MastTop", [0, 2.45, 0], [1.0, 0.1, 0.12], "steel"),
        part("MastInnerL", [-0.35, 1.35, -0.08], [0.08, 2.3, 0.08], "chrome"),
        part("MastInnerR", [0.35, 1.35, -0.08], [0.08, 2.3, 0.08], "chrome"),
        details.hose("MastHoseL", [-0.22, 0.2, -0.12], [-0.22, 2.35, -0.12], m("rubber")),
        details.hose("MastHoseR", [0.22, 0.2, -0.12], [0.22, 2.35, -0.12], m("rubber")),
        part("LoadGuard", [0, 1.75, 0.05], [0.9, 0.6, 0.03], "steel_dark"),
        barrel("Piston1F", [-0.1, 0.1, -0.15], 1.2), barrel("Piston1G", [0.1, 0.1, -0.15], 1.2),
        rod("Piston2B", [0, 0.9, -0.05], 0.5),
        *forks], id="Mast")

CHASSIS = ([1.2, 0.5, 2.0], [0, 0.55, -0.1])  # size, centre of the body's main box

def machine():
    wx, zf, zb, wy = 0.65, 0.6, -0.75, 0.45
    body = [
        part("Chassis", [0, 0.55, -0.1], [1.2, 0.5, 2.0], P, shape="BevelBox"),
        part("Counterweight", [0, 0.95, -1.0], [1.2, 0.8, 0.4], "steel_dark", shape="BevelBox"),
        part("CounterweightBands", [0, 0.7, -1.205], [1.1, 0.24, 0.02], "steel_dark", shape="Stripes"),
        part("Exhaust", [0.45, 1.5, -0.95], [0.06, 0.3, 0.06], "steel_dark", shape="Cylinder"),
        details.exhaust_smoke([0.45, 1.67, -0.95], "@Forklift"),
        details.nameplate([0, 1.13, -1.207], 0, 0.1),
        part("EngineCover", [0, 0.9, -0.4], [1.0, 0.25, 1.0], P, shape="BevelBox"),
        part("Step", [0, 0.35, 0.45], [1.1, 0.06, 0.4], "steel_dark"),
        part("HeadlightL", [-0.45, 2.1, 0.45], [0.12, 0.1, 0.04], "light"),
        part("HeadlightR", [0.45, 2.1, 0.45], [0.12, 0.1, 0.04], "light"),
    ]
    wheels = [wheel(n, p, R_WHEEL, 150000, 9000, 150) for n, p in
              (("WheelFL", [-wx, wy, zf]), ("WheelFR", [wx, wy, zf]), ("WheelBL", [-wx, wy, zb]), ("WheelBR", [wx, wy, zb]))]
    models = [wheel_model(n, p, R_WHEEL, 0.3) for n, p in
              (("WheelModelFL", [-wx, R_WHEEL, zf]), ("WheelModelFR", [wx, R_WHEEL, zf]),
               ("WheelModelBL", [-wx, R_WHEEL, zb]), ("WheelModelBR", [wx, R_WHEEL, zb]))]
    hyd = o("Hydraulics", [0, 0, 0], None, [
        audio("lift_hum.wav", 0.5),
        {"type": "RearArron", "targetA_L": "@ForkL", "targetB_R": "@ForkR", "speed": 0.45,
         "KeyAB_L": "T", "KeyFOR_L": "R", "KeyBAK_L": "F", "forwardPos_L": [-FORK_X, 2.0, 0.12], "rearPos_L": [-FORK_X, -0.1, 0.12],
         "KeyAB_R": "T", "KeyFOR_R": "R", "KeyBAK_R": "F", "forwardPos_R": [FORK_X, 2.0, 0.12], "rearPos_R": [FORK_X, -0.1, 0.12],
         "Arrow2": "@Mast", "KeyAB_Arrow2": "G", "KeyFOR_Arrow2": "F", "KeyBAK_Arrow2": "R",
         "speedRear_Arrow2": 4, "minValue_Arrow2": -7, "maxValue_Arrow2": 5, "myRotAxis_Arrow2": "XAxis",
         "Piston1F": "@Piston1F", "Piston2F": "@Piston2F", "Piston1G": "@Piston1G", "Piston2G": "@Piston2G",
         "Piston1B": "@Piston1B", "Piston2B": "@Piston2B"},
    ], [barrel("Piston1B", [0, 0.75, 0.55], 0.5)], id="Hydraulics")
    root_comps = [
        {"type": "Rigidbody", "mass": 3200, "drag": 0.05, "angularDrag": 0.5},
        boxcol(*CHASSIS),
        boxcol([1.2, 0.8, 0.4], [0, 0.95, -1.0]),
        audio("engine_truck.wav", 0.7),
        {"type": "CarControllerEX", "rg": "@Forklift", "WColForward": ["@WheelFL", "@WheelFR"],
         "WColBack": ["@WheelBL", "@WheelBR"], "wheelsF": ["@WheelModelFL", "@WheelModelFR"],
         "wheelsB": ["@WheelModelBL", "@WheelModelBR"], "wheelOffset": 0.08, "wheelRadius": R_WHEEL,
         "maxSteer": 35, "maxAccel": 1100, "maxBrake": 4000, "braking_on_the_go": 2500, "COM": "@COM",
         "minPitch": 0.9, "maxPitch": 1.4, "audioSourceCar": "@Forklift"},
    ]
    cab = cabin("cabin", [0, 1.6, -0.15], [1.1, 1.35, 1.1], P, ["Alpha1", "Alpha2", "Alpha3", "Alpha4"], ["ForkL", "ForkR", "Mast"], 70, 35)
    dust = [details.wheel_dust(n, [x, 0.05, zb - R_WHEEL]) for n, x in (("WheelBL", -wx), ("WheelBR", wx))]
    children = [o("COM", [0, 0.5, -0.05], id="COM"), sign_reader(*CHASSIS), *body, cab, mast(), *wheels, *models, *dust, hyd]
    return {"object": o("Forklift", [0, 0, 0], None, root_comps, children, id="Forklift")}

BUTTONS = [
    ("arkakaldirbuton", "arkakaldirbutondur", "Forks ▲"), ("arkaindirbuton", "arkaindirdurbuton", "Forks ▼"),
    ("bombirgeriac", "bombirgeriacdur", "Tilt ◀"), ("bombirileriac", "bombirileriacdur", "Tilt ▶"),
]

def panel_doc():
    return panel("ForkliftPanel", "@forklift/Hydraulics", lambda op: "RearArron", [("", BUTTONS)], 2, [0.80, 0.20, 0.16, 1], "Forklift")
