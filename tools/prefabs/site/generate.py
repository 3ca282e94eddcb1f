# Writes the site fixture templates (delivery zone, sand pool and its sand, lift, signs, traffic light,
# wheels, smoke).
# Run from anywhere: python3 tools/prefabs/site/generate.py
import json, math, os, sys
sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')))
sys.dont_write_bytecode = True
from screen import ink
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'resources', 'prefabs', 'Site'))
os.makedirs(OUT, exist_ok=True)

def mesh(shape, size, materials, **kw):
    c = {"type": "MeshRenderer", "mesh": shape, "size": size, "materials": materials}
    c.update(kw)
    return c

def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": size}
    if center: c["center"] = center
    if trigger: c["isTrigger"] = True
    return c

def obj(id=None, name=None, position=None, euler=None, components=None, children=None, active=None, tag=None):
    o = {}
    if id: o["id"] = id
    if name: o["name"] = name
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if position: o["position"] = position
    if euler: o["euler"] = euler
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def r(v): return round(v, 4)

def write(name, root):
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        json.dump({"object": root}, f, indent=1, ensure_ascii=False)
        f.write('\n')

# Delivery zone: the trigger volume and the loader's marker plane, which pulses.
write('DeliveryZone', obj(
    name="DeliveryZone",
    components=[
        {"type": "CargoSystem", "kargosayisi": 1, "LoaderKargoNoktasiPlane": "@plane"},
        box_collider([6, 3, 6], [0, 1.5, 0], trigger=True),
    ],
    children=[
        obj(id="plane", name="LoaderKargoNoktasiPlane", position=[0, 0.03, 0],
            components=[mesh("Plane", [6, 0, 6], ["#f5be1e80"], castShadows=False),
                        {"type": "ZoneMarkerPulse", "period": 1.6, "depth": 0.5}]),
    ] + [
        obj(id="post%d" % (i + 1), name="ZonePost", position=[sx * 3, 0.4, sz * 3],
            components=[mesh("Cylinder", [0.15, 0.8, 0.15], ["#f5be1e"])])
        for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)])
    ] + [
        # Shown by a level whose zone is up on a deck, where the plane is seen edge-on from the start:
        # tall pulsing light columns over the corners, with no collider to touch the cargo or the trigger.
        obj(id="beacon", name="ZoneBeacon", active=False, children=[
            obj(name="ZoneBeaconColumn", position=[sx * 3, 3.8, sz * 3],
                components=[mesh("Cylinder", [0.35, 6, 0.35], ["#f5be1e99"], castShadows=False),
                            {"type": "ZoneMarkerPulse", "period": 1.6, "depth": 0.6}])
            for sx, sz in [(-1, -1), (1, -1), (1, 1), (-1, 1)]]),
    ]))

# Sand pool: a low rim, the trigger, and two rows of ten hidden heaps.
rim = []
for i, (pos, size) in enumerate([([0, 0.15, -2.1], [6.4, 0.3, 0.2]), ([0, 0.15, 2.1], [6.4, 0.3, 0.2]),
                                 ([-3.1, 0.15, 0], [0.2, 0.3, 4]), ([3.1, 0.15, 0], [0.2, 0.3, 4])]):
    rim.append(obj(id="rim%d" % (i + 1), name="PoolRim", position=pos,
                   components=[mesh("Box", size, ["#8c8c8c"]), box_collider(size)]))
heaps = []
for row, z in (("A", -0.9), ("B", 0.9)):
    for k in range(1, 11):
        x = r(-2.7 + 0.6 * (k - 1))
        heaps.append(obj(id="%s%d" % (row, k), name="SandGroup%s%d" % (row, k), active=False,
                         position=[x, 0.12, z],
                         components=[mesh("Sphere", [0.9, 0.4, 1.1], ["#d8b26e"], segments=10)]))
write('SandPool', obj(
    name="SandPool",
    components=[
        dict({"type": "SandPoolSystem"},
             **{"SandGroup%s%d" % (row, k): "@%s%d" % (row, k) for row in "AB" for k in range(1, 11)}),
        box_collider([6, 2, 4], [0, 1, 0], trigger=True),
    ],
    children=[obj(id="floor", name="PoolFloor", position=[0, 0.01, 0],
                  components=[mesh("Plane", [6, 0, 4], ["#6b5a3e"], castShadows=False)])] + rim + heaps))

# A lump of sand the loader's bucket can carry: tipped into the pool it fills it. One collider on the
# tagged root, so it enters a trigger once; no delivery zone counts its tag.
write('SandLump', obj(
    name="SandLump", tag="SandPool",
    components=[{"type": "SphereCollider", "radius": 0.22, "friction": 0.9},
                {"type": "Rigidbody", "mass": 30, "angularDrag": 4},
                mesh("Sphere", [0.6, 0.42, 0.55], ["#d8b26e"], segments=10)]))

# Lift: the platform starts at the top; the inner door closes the upper landing, the outer door the
# ground entrance.
TOP, BOTTOM = 4.0, 0.15
posts = [obj(id="shaft%d" % (i + 1), name="ShaftPost", position=[sx * 2.2, 3, sz * 3.2],
             components=[mesh("Box", [0.2, 6, 0.2], ["#f5be1e"]), box_collider([0.2, 6, 0.2])])
         for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)])]
write('Lift', obj(
    name="Lift",
    children=[
        obj(id="platform", name="Platform", position=[0, TOP, 0],
            components=[
                {"type": "ElevatorSystem", "AsansorIcKapi": "@innerDoor", "AsansorDisKapi": "@outerDoor",
                 "AsansorCikmaYuksekligi": TOP, "AsansorInmeYuksekligi": BOTTOM, "AsansorSesi": "@platform"},
                {"type": "Rigidbody", "mass": 2000, "isKinematic": True, "useGravity": False},
                box_collider([4, 0.3, 6]),
                mesh("Box", [4, 0.3, 6], ["#5a6470"]),
                {"type": "AudioSource", "clip": "sounds/lift_hum.wav", "playOnAwake": False, "spatial": True},
            ],
            children=[obj(id="trigger", name="PlatformTrigger",
                          components=[box_collider([3.6, 2.2, 5.6], [0, 1.25, 0], trigger=True)])]),
        obj(id="innerDoor", name="AsansorIcKapi", position=[0, TOP + 1.15, 3.15],
            components=[mesh("Box", [4, 2, 0.15], ["#c83c28"]), box_collider([4, 2, 0.15])]),
        obj(id="outerDoor", name="AsansorDisKapi", position=[0, 1.15, -3.15],
            components=[mesh("Box", [4, 2, 0.15], ["#c83c28"]), box_collider([4, 2, 0.15])]),
        obj(id="upperDeck", name="UpperDeck", position=[0, r((TOP + 0.15) / 2), 7.3],
            components=[mesh("Box", [6, TOP + 0.15, 8], ["#9a9a92"]), box_collider([6, TOP + 0.15, 8])]),
    ] + posts))

# The lift's button for a control panel: the passive look, and the pressable look the lift shows.
def label(text, colour, size=22):
    """The button's word in the ink that reads on its colour."""
    return obj(name="Label", components=[{"type": "RectTransform", "width": 110, "height": 40},
                                           {"type": "Text", "text": text, "fontSize": size,
                                            "color": ink(colour), "alignment": "MiddleCenter"}])
PASSIVE, ACTIVE = [0.35, 0.37, 0.4, 0.85], [0.96, 0.75, 0.12, 1]
write('LiftButton', obj(
    name="LiftButton",
    components=[{"type": "RectTransform", "width": 120, "height": 120}],
    children=[
        obj(id="passive", name="AsansorPasif",
            components=[{"type": "RectTransform", "width": 120, "height": 120},
                        {"type": "Image", "color": PASSIVE, "shape": "Rounded"}],
            children=[label("LIFT", PASSIVE)]),
        obj(id="active", name="AsansorAktif", active=False,
            components=[{"type": "RectTransform", "width": 120, "height": 120},
                        {"type": "Image", "color": ACTIVE, "shape": "Rounded"},
                        {"type": "Button", "onClick": []},
                        {"type": "Animator"}],
            children=[label("LIFT", ACTIVE)]),
    ]))

# Direction signs: group 1 appears, group 2 goes, when its tag enters the trigger. The trigger is a
# band across an 8 m road, so a machine passing the signs anywhere on it switches them; each board
# carries its arrow on both faces, pointing the same way in the world.
def sign(id, name, colour, arrowEuler, active):
    arrows = [obj(name="SignArrow", position=[0, 2.75, z], euler=arrowEuler,
                  components=[mesh("Cone", [0.5, 1.3, 0.05], ["#ffffff"], segments=3)]) for z in (-0.07, 0.07)]
    return obj(id=id, name=name, active=active, children=[
        obj(name="SignPost", position=[0, 1.2, 0], components=[mesh("Cylinder", [0.12, 2.4, 0.12], ["#7a7a7a"])]),
        obj(name="SignBoard", position=[0, 2.75, 0], components=[mesh("Box", [2.0, 0.9, 0.08], [colour])]),
    ] + arrows)
write('DirectionSigns', obj(
    name="DirectionSigns",
    components=[
        {"type": "YonTabelasiControl", "YonTabelasiGrup1OpenController": "@group1",
         "YonTabelasiGrup2CloseController": "@group2"},
        box_collider([8, 3, 1.5], [0, 1.5, 0], trigger=True),
    ],
    children=[sign("group1", "YonTabelasiGrup1OpenController", "#1e64c8", [0, 0, -90], False),
              sign("group2", "YonTabelasiGrup2CloseController", "#1e8c3c", [0, 0, 90], True)]))

# Traffic light, standing where it is placed: the lamp head up the pole carries the renderer (lamps in
# slots 2-4) and the light sources.
HEAD = [0.4, 1.1, 0.35]
lamps = []
for i, (name, colour) in enumerate([("LightRed1", [1, 0.15, 0.1]), ("LightYellow1", [1, 0.7, 0.1]),
                                    ("LightGreen1", [0.2, 1, 0.3])]):
    y = r(HEAD[1] / 3 * (1 - i))
    lamps.append(obj(id=name, name=name, position=[0, y, -0.45],
                     components=[{"type": "Light", "lightType": "Point", "color": colour, "intensity": 1, "range": 10,
                                  "shadows": "None"}]))
write('TrafficLight', obj(
    name="TrafficLight",
    children=[obj(id="head", name="TrafficLightHead", position=[0, 3.1, 0],
                  components=[mesh("TrafficLight", HEAD, ["#23262a", "#111111", "#333333", "#333333", "#333333"]),
                              {"type": "TrafficLightsEU"}],
                  children=lamps),
              obj(id="pole", name="TrafficLightPole", position=[0, 1.25, 0.05],
                  components=[mesh("Cylinder", [0.12, 2.6, 0.12], ["#4a4e54"]),
                              box_collider([0.15, 2.6, 0.15])])]))

# Wind wheel: a tower with a rotor of three blades turning about its local Z.
blades = [obj(name="BladeArm", euler=[0, 0, 120 * i],
              children=[obj(name="Blade", position=[0, 2.6, 0],
                            components=[mesh("Box", [0.35, 5, 0.06], ["#f0f0f0"])])]) for i in range(3)]
write('WindWheel', obj(
    name="WindWheel",
    components=[box_collider([0.7, 12, 0.7], [0, 6, 0])],
    children=[
        obj(name="Tower", position=[0, 6, 0], components=[mesh("Cylinder", [0.6, 12, 0.6], ["#e8e8e8"])]),
        obj(name="Nacelle", position=[0, 12.2, 0.3], components=[mesh("Box", [0.7, 0.7, 1.6], ["#e8e8e8"])]),
        obj(id="rotor", name="Rotor", position=[0, 12.2, -0.6],
            components=[{"type": "Windrad", "speed": 80}],
            children=[obj(name="Hub", components=[mesh("Sphere", [0.6, 0.6, 0.6], ["#d0d0d0"])])] + blades),
    ]))

# Mill wheel: the wheel turns about its local Z, so its rim stands across that axis.
paddles = [obj(name="PaddleArm", euler=[0, 0, 45 * i],
               children=[obj(name="Paddle", position=[0, 1.35, 0],
                             components=[mesh("Box", [0.08, 0.5, 0.7], ["#6e4b2a"])])]) for i in range(8)]
write('MillWheel', obj(
    name="MillWheel",
    children=[
        obj(name="Frame", position=[0, 0.8, 0.5], components=[mesh("Box", [0.3, 1.6, 0.2], ["#5a4028"])]),
        obj(id="wheel", name="Wheel", position=[0, 1.6, 0],
            components=[{"type": "Muehlenrad"}],
            children=[obj(name="Rim", euler=[0, 90, 0],
                          components=[mesh("Wheel", [0.7, 2.7, 2.7], ["#7a5634", "#4a3420"], segments=20)])]
            + paddles),
    ]))

# Chimney with its smoke; the smoke removes itself on one chimney in four.
puffs = [obj(name="Puff", position=[r(0.15 * i), r(0.9 + 0.8 * i), 0],
             components=[mesh("Sphere", [r(0.6 + 0.35 * i)] * 3, ["#8c8c8c%02x" % (150 - 25 * i)],
                              segments=10, castShadows=False)]) for i in range(4)]
write('ChimneySmoke', obj(
    name="Chimney",
    components=[box_collider([0.8, 6, 0.8], [0, 3, 0])],
    children=[
        obj(name="Stack", position=[0, 3, 0], components=[mesh("Cylinder", [0.8, 6, 0.8], ["#8a3a2a"])]),
        obj(id="smoke", name="SchornsteinRauch", position=[0, 6, 0],
            components=[{"type": "SchornsteinRauch"}], children=puffs),
    ]))
print("ok")
