from common import *

P = "excavator_orange"
R_WHEEL = 0.6

def front_loader():
    # Arm pivot on the loader towers; at armRot.x 30 the bucket sits level on the ground.
    arm_len = 2.7
    bucket = o("plate", [0, 0, arm_len], [-26, 0, 0], [], [
        part("BucketBottom", [0, -0.55, 0.45], [2.3, 0.06, 1.0], "steel", collider=True, friction=0.8),
        part("BucketBack", [0, -0.2, -0.05], [2.3, 0.72, 0.06], "steel", collider=True),
        part("BucketSideL", [-1.15, -0.27, 0.45], [0.06, 0.6, 1.0], "steel", collider=True),
        part("BucketSideR", [1.15, -0.27, 0.45], [0.06, 0.6, 1.0], "steel", collider=True),
        part("BucketLip", [0, -0.57, 0.97], [2.3, 0.04, 0.08], "steel_dark"),
        part("BucketBands", [0, -0.12, -0.09], [2.2, 0.26, 0.02], "steel_dark", shape="Stripes"),
        details.bucket_dust("FrontBucketDust", [0, -0.45, 0.95], 60, "@plate", "@Backhoe"),
        o("bucketJaw", [0, 0.16, -0.05], [-60, 0, 0], [], [
            part("JawPlate", [0, 0, 0.5], [2.3, 0.05, 1.0], P, collider=True),
            rod("Pis2T", [0, 0.05, 0.3], 0.4)], id="bucketJaw"),
        barrel("Pis1T", [0, 0.25, -0.12], 0.4),
        rod("Pis2K", [-0.55, 0.2, -0.1], 0.7), rod("Pis2H", [0.55, 0.2, -0.1], 0.7),
        rod("Pis2C", [0, 0.3, -0.1], 0.5),
    ], id="plate")
    det = o("Det", [0, 0.5, 1.9], [-26, 0, 0], [mesh("Box", [0.14, 0.6, 0.14], "steel")], [
        barrel("Pis1C", [0, 0.25, 0], 0.6)], id="Det")
    arm = o("arm", [0, 1.95, 0.75], [26, 0, 0], [], [
        part("ArmBeamL", [-1.05, 0, arm_len / 2], [0.16, 0.3, arm_len + 0.2], P),
        part("ArmBeamR", [1.05, 0, arm_len / 2], [0.16, 0.3, arm_len + 0.2], P),
        o("ArmCross", [0, 0.05, 1.7], [0, 0, 90], [mesh("Cylinder", [0.18, 2.1, 0.18], "steel", segments=12)]),
        o("ArmPivot", [0, 0, 0], [0, 0, 90], [mesh("Cylinder", [0.16, 2.3, 0.16], "steel_dark", segments=12)]),
        rod("Pis2T_arm", [-1.05, -0.2, 1.2], 0.9), rod("Pis2J", [1.05, -0.2, 1.2], 0.9),
        barrel("Pis1K", [-0.55, 0.25, 0.9], 1.0), barrel("Pis1H", [0.55, 0.25, 0.9], 1.0),
        det, bucket], id="arm")
    towers = [part("LoaderTowerL", [-1.05, 1.55, 0.75], [0.14, 0.9, 0.5], P),
              part("LoaderTowerR", [1.05, 1.55, 0.75], [0.14, 0.9, 0.5], P),
              barrel("Pis1T_frame", [-1.05, 1.25, 0.25], 1.0), barrel("Pis1J", [1.05, 1.25, 0.25], 1.0)]
    lifts = [o("FrontLegL", [-0.75, 0.95, 2.05], None, [mesh("Box", [0.16, 0.7, 0.16], "steel")],
               [part("FrontPadL", [0, -0.38, 0], [0.4, 0.06, 0.4], "steel_dark")], id="FrontLegL"),
             o("FrontLegR", [0.75, 0.95, 2.05], None, [mesh("Box", [0.16, 0.7, 0.16], "steel")],
               [part("FrontPadR", [0, -0.38, 0], [0.4, 0.06, 0.4], "steel_dark")], id="FrontLegR")]
    return arm, towers, lifts

def rear_arm():
    bucket = o("RearBucket", [0, 0, 0.8], [0, 0, 0], [], [
        part("RearBucketBack", [0, -0.3, 0.05], [0.8, 0.7, 0.06], "steel", collider=True),
        part("RearBucketBottom", [0, -0.62, 0.33], [0.8, 0.06, 0.6], "steel", collider=True, friction=0.8),
        part("RearBucketSideL", [-0.4, -0.4, 0.3], [0.05, 0.5, 0.6], "steel", collider=True),
        part("RearBucketSideR", [0.4, -0.4, 0.3], [0.05, 0.5, 0.6], "steel", collider=True),
        part("RearBucketTeeth", [0, -0.64, 0.66], [0.8, 0.04, 0.1], "steel_dark"),
        part("RearBucketBands", [0, -0.18, 0.01], [0.72, 0.22, 0.02], "steel_dark", shape="Stripes"),
        details.bucket_dust("RearBucketDust", [0, -0.55, 0.6], 45, "@RearBucket", "@Backhoe"),
        rod("Piston2B", [0, 0.15, -0.05], 0.6)], id="RearBucket")
    dipper = o("Dipper", [0, 0, 1.0], None, [mesh("Box", [0.2, 0.24, 1.7], "steel", center=[0, 0, -0.05])], [bucket], id="Dipper")
    stick = o("Stick", [0, 0, 2.8], [80, 0, 0], [mesh("Box", [0.28, 0.34, 2.0], P, center=[0, 0, 0.9])], [
        dipper, rod("Piston2G", [0, 0.3, -0.3], 0.8), barrel("Piston1B", [0, 0.25, 0.2], 0.9),
        *hoses("Stick", 0.1, 0.2, 0.0, 1.7)], id="Stick")
    boom = o("Boom", [0, 0.35, 0.2], [-55, 0, 0], [mesh("Box", [0.36, 0.46, 2.9], P, center=[0, 0, 1.4])], [
        stick, rod("Piston2F", [0, -0.3, 1.2], 0.9), barrel("Piston1G", [0, 0.35, 1.3], 1.0),
        *hoses("Boom", 0.12, 0.25, 0.1, 2.7), *names(0.181, -0.04, 1.55, 0.2)], id="Boom")
    post = o("SwingPost", [0, 0, 0.3], [0, 0, 0], [mesh("Box", [0.5, 0.9, 0.4], "steel")], [
        boom, barrel("Piston1F", [0, -0.35, 0.25], 1.0), rod("Det2D", [0.25, 0, 0], 0.45), rod("Det2C", [-0.25, 0, 0], 0.45)],
        id="SwingPost")
    carriage = o("SwingCarriage", [0, 0, 0.25], None, [mesh("Box", [0.7, 1.0, 0.3], "steel_dark")], [
        post, barrel("Det1D", [0.45, 0.2, -0.05], 0.5), barrel("Det1C", [-0.45, 0.2, -0.05], 0.5)], id="SwingCarriage")
    legs = []
    for side, x in (("L", 1.1), ("R", -1.1)):
        legs.append(o("RearLeg" + side, [x, 0, -0.1], None, [mesh("Box", [0.18, 1.1, 0.22], P)], [
            part("RearPad" + side, [0, -0.58, 0], [0.45, 0.07, 0.45], "steel_dark"),
            rod("Piston2" + ("D" if side == "L" else "C"), [0, 0.2, 0], 0.6)], id="RearLeg" + side))
    frame = o("RearFrame", [0, 1.2, -2.05], [0, 180, 0], [mesh("Stripes", [2.3, 0.5, 0.3], "steel_dark")], [
        carriage, *legs, barrel("Piston1D", [0.8, 0.3, 0.0], 0.6), barrel("Piston1C", [-0.8, 0.3, 0.0], 0.6),
        part("SlideRail", [0, 0.3, 0.25], [1.9, 0.12, 0.12], "chrome")], id="RearFrame")
    return frame

CHASSIS = ([2.0, 0.7, 3.8], [0, 1.0, 0.1])  # size, centre of the body's main box
# What the beacon watches: every part of both arms and the four legs.
WORK = ["arm", "plate", "bucketJaw", "FrontLegL", "FrontLegR", "SwingCarriage", "SwingPost", "Boom", "Stick", "Dipper",
        "RearBucket", "RearLegL", "RearLegR"]

def machine():
    arm, towers, lifts = front_loader()
    frame = rear_arm()
    wx, zf, zb, wy = 1.05, 1.35, -1.05, 0.75
    body = [
        part("Chassis", [0, 1.0, 0.1], [2.0, 0.7, 3.8], P, shape="BevelBox"),
        part("Hood", [0, 1.65, 1.15], [1.3, 0.6, 1.4], P, shape="BevelBox"),
        part("Grille", [0, 1.6, 1.86], [1.1, 0.45, 0.04], "steel_dark"),
        part("Exhaust", [0.45, 2.2, 1.4], [0.1, 0.6, 0.1], "steel_dark", shape="Cylinder"),
        details.exhaust_smoke([0.45, 2.52, 1.4], "@Backhoe"),
        part("FenderFL", [-wx, 1.3, zf], [0.6, 0.06, 1.1], P), part("FenderFR", [wx, 1.3, zf], [0.6, 0.06, 1.1], P),
        part("FenderBL", [-wx, 1.45, zb], [0.6, 0.06, 1.4], P), part("FenderBR", [wx, 1.45, zb], [0.6, 0.06, 1.4], P),
        part("HeadlightL", [-0.45, 1.9, 1.87], [0.18, 0.12, 0.04], "light"),
        part("HeadlightR", [0.45, 1.9, 1.87], [0.18, 0.12, 0.04], "light"),
    ]
    wheels = [wheel(n, p, R_WHEEL, 160000, 14000, 250) for n, p in
              (("WheelFL", [-wx, wy, zf]), ("WheelFR", [wx, wy, zf]), ("WheelBL", [-wx, wy, zb]), ("WheelBR", [wx, wy, zb]))]
    models = [wheel_model(n, p, R_WHEEL, 0.5) for n, p in
              (("WheelModelFL", [-wx, R_WHEEL, zf]), ("WheelModelFR", [wx, R_WHEEL, zf]),
               ("WheelModelBL", [-wx, R_WHEEL, zb]), ("WheelModelBR", [wx, R_WHEEL, zb]))]
    keys = dict(F="F", R="R")
    hyd = o("Hydraulics", [0, 0, 0], None, [
        audio("hydraulic_whine.wav", 0.5),
        {"type": "FrontArrow", "KeyAB1": "Z", "KeyFOR1": "F", "KeyBAK1": "R", "KeyAB2": "X", "KeyFOR2": "F", "KeyBAK2": "R",
         "Det": "@Det", "arm": "@arm", "plate": "@plate", "armRot": [26, 0, 0], "plateRot": [-26, 0, 0],
         "armSpeed": 18, "plateSpeed": 30, "minArmAngle": -42, "maxArmAngle": 30,
         "minPlateAngle": -75, "maxPlateAngle": 60,
         "Pis1T": "@Pis1T_frame", "Pis2T": "@Pis2T_arm", "Pis1J": "@Pis1J", "Pis2J": "@Pis2J",
         "Pis1K": "@Pis1K", "Pis2K": "@Pis2K", "Pis1H": "@Pis1H", "Pis2H": "@Pis2H", "Pis1C": "@Pis1C", "Pis2C": "@Pis2C"},
        {"type": "FrontBucket", "Pis1T": "@Pis1T", "Pis2T": "@Pis2T", "KeyAB": "C", "KeyFOR": "R", "KeyBAK": "F",
         "speed": 40, "minValue": 290, "maxValue": 360, "target": "@bucketJaw", "myRotAxis": "XAxis", "soundT": "@Hydraulics"},
        {"type": "FrontLift", "targetA_L": "@FrontLegL", "targetB_R": "@FrontLegR", "speed": 0.5,
         "KeyAB_L": "V", "KeyFOR_L": "R", "KeyBAK_L": "F", "forwardPos_L": [-0.75, 0.95, 2.05], "rearPos_L": [-0.75, 0.45, 2.05],
         "KeyAB_R": "B", "KeyFOR_R": "R", "KeyBAK_R": "F", "forwardPos_R": [0.75, 0.95, 2.05], "rearPos_R": [0.75, 0.45, 2.05],
         "soundG": "@Hydraulics"},
        {"type": "RearArron", "targetA_L": "@RearLegL", "targetB_R": "@RearLegR", "speed": 0.5,
         "KeyAB_L": "N", "KeyFOR_L": "R", "KeyBAK_L": "F", "forwardPos_L": [1.1, 0, -0.1], "rearPos_L": [1.1, -0.6, -0.1],
         "KeyAB_R": "M", "KeyFOR_R": "R", "KeyBAK_R": "F", "forwardPos_R": [-1.1, 0, -0.1], "rearPos_R": [-1.1, -0.6, -0.1],
         "arrow0": "@SwingCarriage", "KeyAB_Arrow": "G", "KeyFOR_Arrow": "Q", "KeyBAK_Arrow": "E",
         "forwardPos_Arrow": [0.7, 0, 0.25], "rearPos_Arrow": [-0.7, 0, 0.25], "speedRear_Arron": 0.4,
         "Arrow1": "@SwingPost", "KeyAB_Arrow1": "H", "KeyFOR_Arrow1": "Q", "KeyBAK_Arrow1": "E",
         "speedRear_Arrow1": 25, "minValue_Arrow1": -70, "maxValue_Arrow1": 70, "myRotAxis_Arrow1": "YAxis",
         "Arrow2": "@Boom", "KeyAB_Arrow2": "J", "KeyFOR_Arrow2": "F", "KeyBAK_Arrow2": "R",
         "speedRear_Arrow2": 20, "minValue_Arrow2": 275, "maxValue_Arrow2": 375, "myRotAxis_Arrow2": "XAxis",
         "Arrow3": "@Stick", "KeyAB_Arrow3": "K", "KeyFOR_Arrow3": "F", "KeyBAK_Arrow3": "R",
         "speedRear_Arrow3": 25, "minValue_Arrow3": 20, "maxValue_Arrow3": 150, "myRotAxis_Arrow3": "XAxis",
         "Arrow4": "@RearBucket", "KeyAB_Arrow4": "L", "KeyFOR_Arrow4": "F", "KeyBAK_Arrow4": "R",
         "speedRear_Arrow4": 35, "minValue_Arrow4": -40, "maxValue_Arrow4": 130, "myRotAxis_Arrow4": "XAxis",
         "arrow5": "@Dipper", "KeyAB_Arrow5": "I", "KeyFOR_Arrow5": "R", "KeyBAK_Arrow5": "F",
         "forwardPos_Arrow5": [0, 0, 1.8], "rearPos_Arrow5": [0, 0, 1.0], "speedRear_Arron5": 0.4,
         "Piston1F": "@Piston1F", "Piston2F": "@Piston2F", "Piston1G": "@Piston1G", "Piston2G": "@Piston2G",
         "Piston1B": "@Piston1B", "Piston2B": "@Piston2B", "Piston1D": "@Piston1D", "Piston2D": "@Piston2D",
         "Piston1C": "@Piston1C", "Piston2C": "@Piston2C", "Det1D": "@Det1D", "Det2D": "@Det2D",
         "Det1C": "@Det1C", "Det2C": "@Det2C"},
    ], None, id="Hydraulics")
    root_comps = [
        {"type": "MachineBindings", "machine": "Backhoe"},
        {"type": "Rigidbody", "mass": 7000, "drag": 0.05, "angularDrag": 0.5},
        boxcol(*CHASSIS),
        boxcol([1.3, 0.6, 1.4], [0, 1.65, 1.15]),
        audio("engine_loader.wav", 0.8),
        {"type": "CarControllerEX", "rg": "@Backhoe", "WColForward": ["@WheelFL", "@WheelFR"],
         "WColBack": ["@WheelBL", "@WheelBR"], "wheelsF": ["@WheelModelFL", "@WheelModelFR"],
         "wheelsB": ["@WheelModelBL", "@WheelModelBR"], "wheelOffset": 0.1, "wheelRadius": R_WHEEL,
         "maxSteer": 30, "maxAccel": 4500, "maxBrake": 9000, "braking_on_the_go": 6000, "COM": "@COM",
         "minPitch": 0.9, "maxPitch": 1.35, "audioSourceCar": "@Backhoe"},
    ]
    cab = cabin("cabin", [0, 2.15, -0.45], [1.8, 1.5, 1.7], P, ["Alpha1", "Alpha2", "Alpha3", "Alpha4"], WORK)
    dust = [details.wheel_dust(n, [x, 0.1, zb - R_WHEEL]) for n, x in (("WheelBL", -wx), ("WheelBR", wx))]
    children = [o("COM", [0, 0.9, -0.1], id="COM"), sign_reader(*CHASSIS), *body, cab, *towers, arm, *lifts, frame, *wheels, *models,
                *dust, hyd]
    return {"object": o("Backhoe", [0, 0, 0], None, root_comps, children, id="Backhoe")}

REAR_ARM = [
    ("arkakaldirbuton", "arkakaldirbutondur", "Legs ▲"), ("arkaindirbuton", "arkaindirdurbuton", "Legs ▼"),
    ("kepcebirac", "kepcebiracdur", "Swing ◀"), ("kepcekapats", "kepcekapatdur", "Swing ▶"),
    ("arkakepcesabirsol", "arkakepcesabirsoldur", "Slide ◀"), ("arkakepcesabitsag", "arkakepcesabitsagdur", "Slide ▶"),
    ("bombirgeriac", "bombirgeriacdur", "Boom ▲"), ("bombirileriac", "bombirileriacdur", "Boom ▼"),
    ("bomikigeriac", "bomikigeriacdur", "Stick ▲"), ("bomikiileriac", "bomikiileriacdur", "Stick ▼"),
    ("bomkokkapat", "bombkokkapatdur", "Root ▲"), ("bomkokac", "bombacdur", "Root ▼"),
    ("arkabomkapat", "arkabomkapatdur", "Bucket ▲"), ("arkabomacs", "arkabomacdur", "Bucket ▼"),
    Move("Arrow5up", "Reach ▲", [("RearArron", "Arrow5up")]),
    Move("Arrow5dowen", "Reach ▼", [("RearArron", "Arrow5dowen")]),
]
# The loader with the clam, and every leg on its own: front (F) and back (B), left and right.
LOADER_LEGS = [
    ("butononkovakaldir", "butononkovakaldirdur", "Arm ▲"), ("butononkovaindir", "butononkovaindirdur", "Arm ▼"),
    ("kaldirbuton", "kaldirbutondur", "Curl ▲"), ("indirbuton", "indirbutondur", "Dump ▼"),
    Move("Frontbucketrea", "Clam ◀▶", [("FrontBucket", "Frontbucketrea")]),
    Move("Frontbucketfor", "Clam ▶◀", [("FrontBucket", "Frontbucketfor")]),
    Move("Frontliftup", "Legs F ▲", [("FrontLift", "FrontliftupL"), ("FrontLift", "FrontliftupR")]),
    Move("Frontliftdowen", "Legs F ▼", [("FrontLift", "FrontliftdowenL"), ("FrontLift", "FrontliftdowenR")]),
    Move("FrontliftupL", "Leg FL ▲", [("FrontLift", "FrontliftupL")]),
    Move("FrontliftdowenL", "Leg FL ▼", [("FrontLift", "FrontliftdowenL")]),
    Move("FrontliftupR", "Leg FR ▲", [("FrontLift", "FrontliftupR")]),
    Move("FrontliftdowenR", "Leg FR ▼", [("FrontLift", "FrontliftdowenR")]),
    Move("RearliftupL", "Leg BL ▲", [("RearArron", "RearliftupL")]),
    Move("RearliftdowenL", "Leg BL ▼", [("RearArron", "RearliftdowenL")]),
    Move("RearliftupR", "Leg BR ▲", [("RearArron", "RearliftupR")]),
    Move("RearliftdowenR", "Leg BR ▼", [("RearArron", "RearliftdowenR")]),
]
FRONT = {"butononkovakaldir", "butononkovaindir", "kaldirbuton", "indirbuton"}

# What the sticks do not work (the root moves the boom's own member), the loader's buttons apart
# from its legs'.
ARM_REST = [b for b in REAR_ARM if (b.name if isinstance(b, Move) else b[0]) not in
            {"kepcebirac", "kepcekapats", "bombirgeriac", "bombirileriac", "bomikigeriac", "bomikiileriac", "arkabomkapat", "arkabomacs",
             "bomkokkapat", "bomkokac"}]
LOADER = LOADER_LEGS[:6]
LEGS = LOADER_LEGS[6:]
# The common two-lever layout: left stick swing and stick, right stick boom and bucket; pushed
# forward, the stick goes out and the boom down.
LEFT_STICK = ("Swing stick", ("◀ Swing", "Swing ▶", "Stick out", "Stick in"),
              [("LeverArrow1", False, -1), ("LeverArrow3", True, 1)])
RIGHT_STICK = ("Boom stick", ("Curl", "Dump", "Boom down", "Boom up"),
               [("LeverArrow4", False, 1), ("LeverArrow2", True, 1)])

def panel_doc():
    return panel("BackhoePanel", "@backhoe/Hydraulics", lambda op: "FrontArrow" if op in FRONT else "RearArron",
                 [("Rear arm", REAR_ARM), ("Loader & legs", LOADER_LEGS)], 6, [0.92, 0.47, 0.10, 1], "Backhoe loader",
                 (LEFT_STICK, RIGHT_STICK, [("Arm", ARM_REST), ("Loader", LOADER), ("Legs", LEGS)], 6))
