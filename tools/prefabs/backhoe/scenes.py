import json, os
from common import o, mesh
D = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "scenarios", "machines"))

def ground():
    return o("Ground", [0, -0.5, 0], None, [{"type": "BoxCollider", "size": [200, 1, 200]},
                                           mesh("Box", [200, 1, 200], "concrete")])

def common(machine_id):
    return [
        ground(),
        o("Sun", [0, 20, 0], [50, -30, 0], [{"type": "Light", "lightType": "Directional", "intensity": 1.0, "shadows": "Soft"}]),
        o("MainCamera", [0, 5, -10], None, [{"type": "Camera"}, {"type": "AudioListener"},
                                           {"type": "CameraOrbitEx", "target_Car": "@" + machine_id, "x": 30, "y": 20,
                                            "distance": 14}]),
        o("FreeCamera", [0, 6, -14], None, [{"type": "Camera", "depth": -1}, {"type": "FreeflightCamera"}], active=False),
    ]

def stone(name, pos):
    return o(name, pos, None, [{"type": "SphereCollider", "radius": 0.25, "friction": 0.8},
                               {"type": "Rigidbody", "mass": 40, "angularDrag": 2},
                               mesh("Sphere", [0.5, 0.5, 0.5], "stone")], tag="tas")

# Only the root carries the counted tag and the main collider; the other colliders sit on untagged
# children, so a piece entering the delivery zone counts once, not once per collider. The blocks
# stand tall enough that raised forks slide in under the deck with a hand's breadth to spare: a
# thumb on a touch button stops them anywhere in about half a second of lift.
PALLET_BLOCK = 0.28

def pallet(name, pos):
    b, deck = PALLET_BLOCK, PALLET_BLOCK + 0.015
    kids = [o("Deck", [0, deck, 0], None, [mesh("Box", [1.2, 0.03, 1.0], "wood")])]
    for x in (-0.55, 0, 0.55):
        kids.append(o("Block", [x, b / 2, 0], None, [mesh("Box", [0.1, b, 1.0], "wood"),
                                                  {"type": "BoxCollider", "size": [0.1, b, 1.0]}]))
    kids.append(o("Load", [0, b + 0.33, 0], None, [mesh("Box", [1.0, 0.6, 0.8], "wood"),
                                                  {"type": "BoxCollider", "size": [1.0, 0.6, 0.8]}]))
    comps = [{"type": "Rigidbody", "mass": 120, "angularDrag": 0.5},
             {"type": "BoxCollider", "size": [1.2, 0.03, 1.0], "center": [0, deck, 0], "friction": 0.9}]
    return o(name, pos, None, comps, kids, tag="kargo")

def debris(name, pos):
    comps = [{"type": "Rigidbody", "mass": 50, "angularDrag": 0.5},
             {"type": "BoxCollider", "size": [0.6, 0.3, 0.6], "center": [0, 0.3, 0], "friction": 0.9}]
    kids = [o("Slab", [0, 0.3, 0], None, [mesh("Box", [0.6, 0.3, 0.6], "concrete")]),
            o("RibFront", [0, 0.075, 0.26], None, [mesh("Box", [0.6, 0.15, 0.08], "concrete"),
                                                    {"type": "BoxCollider", "size": [0.6, 0.15, 0.08]}]),
            o("RibBack", [0, 0.075, -0.26], None, [mesh("Box", [0.6, 0.15, 0.08], "concrete"),
                                                   {"type": "BoxCollider", "size": [0.6, 0.15, 0.08]}]),
            o("Rebar1", [0.2, 0.5, 0.1], [0, 0, 15], [mesh("Cylinder", [0.03, 0.25, 0.03], "rebar")]),
            o("Rebar2", [-0.15, 0.5, -0.15], [10, 0, -10], [mesh("Cylinder", [0.03, 0.3, 0.03], "rebar")])]
    return o(name, pos, None, comps, kids, tag="kargo2")

# The machines' tests work their parts: the panels show the Work mode.
WORK = {"Modes": {"components": {"ControlModes": {"workAtStart": True}}}}

def write(name, objects):
    os.makedirs(D, exist_ok=True)
    with open(os.path.join(D, name + ".json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")

import common as cm
cm.write("prefabs/Backhoe/Stone.json", {"object": stone("Stone", [0, 0, 0])})
cm.write("prefabs/Forklift/Pallet.json", {"object": pallet("Pallet", [0, 0, 0])})
cm.write("prefabs/Demolition/Debris.json", {"object": debris("Debris", [0, 0, 0])})

write("BackhoeTest", common("backhoe") + [
    {"template": "Backhoe/Backhoe", "id": "backhoe", "position": [0, 0.05, 0]},
    {"include": "prefabs/ui/BackhoePanel.json", "id": "panel", "override": WORK},
    {"template": "Backhoe/Stone", "name": "Stone", "position": [0, 0.3, 5.6]},
    o("Kerb", [0, 0.25, 6.1], None, [{"type": "BoxCollider", "size": [3, 0.5, 0.2]}, mesh("Box", [3, 0.5, 0.2], "concrete")])])
write("ForkliftTest", common("forklift") + [
    {"template": "Forklift/Forklift", "id": "forklift", "position": [0, 0.05, 0]},
    {"include": "prefabs/ui/ForkliftPanel.json", "id": "panel", "override": WORK},
    {"template": "Forklift/Pallet", "name": "Pallet", "position": [0, 0.0, 2.9]}])
write("DemolitionTest", common("demolition") + [
    {"template": "Demolition/Demolition", "id": "demolition", "position": [0, 0.05, 0]},
    {"include": "prefabs/ui/DemolitionPanel.json", "id": "panel", "override": WORK},
    {"template": "Demolition/Debris", "name": "Debris", "position": [0.45, 0.0, 9.74]}])
