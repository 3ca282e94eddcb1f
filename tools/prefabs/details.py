"""What the machines' generators add to their models to look the part, all drawn only: the beacon
that turns while a work part moves, working lights, mirrors, hoses, hazard bands and the game's
name. Nothing here has a collider or a body, so the machines' physics stays as it is."""
import json, math, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources'))
MAT = 'materials/machine/'
# The amber of the beacon (lit while it turns), its dome, the bands' dark and the name's plate.
MATERIALS = {
    'beacon': {'color': [1.0, 0.62, 0.1, 1], 'emission_color': [1.0, 0.55, 0.05, 1], 'emission': False},
    'beacon_dome': {'color': [1.0, 0.7, 0.2, 0.55]},
    'hazard_black': {'color': '#232326'},
    'mirror': {'color': '#3c4a58'},
    'nameplate': {'color': '#1c1e22'},
    'lettering': {'color': '#f2f2ec'},
}
YELLOW = 'materials/backhoe/yellow.json'
CHROME = 'materials/backhoe/chrome.json'
DARK = 'materials/backhoe/steel_dark.json'
LENS = 'materials/backhoe/light.json'


def m(name):
    return MAT + name + '.json'


def write_materials():
    os.makedirs(os.path.join(ROOT, 'materials', 'machine'), exist_ok=True)
    for name, doc in MATERIALS.items():
        with open(os.path.join(ROOT, m(name)), 'w') as f:
            json.dump(doc, f, indent=1)
            f.write('\n')


def r(v):
    return round(v, 4)


def node(name, pos, comps=None, children=None, euler=None, id=None):
    o = {}
    if id: o['id'] = id
    o['name'] = name
    o['position'] = [r(v) for v in pos]
    if euler: o['euler'] = [r(v) for v in euler]
    if comps: o['components'] = comps
    if children: o['children'] = children
    return o


def renderer(mesh, size, materials, shadows=True, segments=None):
    c = {'type': 'MeshRenderer', 'mesh': mesh, 'size': [r(v) for v in size], 'materials': list(materials)}
    if not shadows: c['castShadows'] = False
    if segments: c['segments'] = segments
    return c


def piece(name, pos, mesh, size, materials, euler=None, shadows=True, segments=None, id=None):
    return node(name, pos, [renderer(mesh, size, materials, shadows, segments)], euler=euler, id=id)


def stripes(name, pos, size, dark=None):
    """A box in hazard bands of yellow and black (or the given dark material)."""
    return piece(name, pos, 'Stripes', size, [YELLOW, dark or m('hazard_black')])


def along(start, end):
    """The Euler angles that turn a shape standing on Y to run from start to end, and its length."""
    d = [e - s for s, e in zip(start, end)]
    length = math.sqrt(sum(v * v for v in d))
    x = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
    y = math.degrees(math.atan2(d[0], d[2]))
    return [x, y, 0], length


def hose(name, start, end, rubber, diameter=0.05):
    euler, length = along(start, end)
    mid = [(s + e) / 2 for s, e in zip(start, end)]
    return piece(name, mid, 'Cylinder', [diameter, length, diameter], [rubber], euler=euler, shadows=False, segments=6)


def tube(name, pos, length, diameter, material):
    """A hydraulic tube along the local Z axis from pos, as a cylinder end's child."""
    return piece(name, [pos[0], pos[1], pos[2] + length / 2], 'Cylinder', [diameter, length, diameter], [material],
                 euler=[90, 0, 0], segments=12)


def work_light(name, pos, yaw=0, pitch=10):
    """A lamp housing with its lens facing the local +Z, turned by yaw and tipped down by pitch."""
    return node(name, pos, None, [piece(name + 'Housing', [0, 0, 0], 'Box', [0.22, 0.16, 0.1], [DARK]),
                                  piece(name + 'Lens', [0, 0, 0.055], 'Box', [0.17, 0.11, 0.02], [LENS], shadows=False)],
                euler=[pitch, yaw, 0])


def mirror(name, pos, side):
    """A mirror on an arm reaching out to the side (-1 left, 1 right) of where it is fixed."""
    return node(name, pos, None, [piece(name + 'Arm', [side * 0.17, 0, 0], 'Box', [0.34, 0.03, 0.03], [DARK]),
                                  piece(name + 'Glass', [side * 0.36, -0.05, 0], 'BevelBox', [0.05, 0.3, 0.18], [m('mirror')])])


def particles(rate=0, **look):
    return {'type': 'ParticleSystem', 'emissionRate': rate, **look}


SMOKE = dict(maxParticles=48, lifetime=1.6, startSpeed=1.4, spread=12, startSize=0.12, endSize=0.9,
             startColor=[0.2, 0.2, 0.21, 0.55], endColor=[0.5, 0.5, 0.52, 0], gravity=[0, 0.7, 0], drag=0.8)
# Lighter than the dirt it comes off, so that it reads against it.
DUST = dict(maxParticles=96, lifetime=1.4, startSpeed=1.5, spread=55, startSize=0.3, endSize=1.4,
            startColor=[0.8, 0.72, 0.6, 0.8], endColor=[0.85, 0.78, 0.68, 0], gravity=[0, -0.3, 0], drag=1.5)
CHIPS = dict(maxParticles=32, lifetime=0.9, startSpeed=3.2, spread=70, startSize=0.07, endSize=0.05,
             startColor=[0.72, 0.71, 0.68, 1], endColor=[0.62, 0.61, 0.58, 0.8], gravity=[0, -9.81, 0], drag=0.2)


def exhaust_smoke(pos, drive):
    """The smoke leaving an exhaust stack's top at pos; `drive` names the object with the machine's
    drive, whose throttle thickens it."""
    return node('ExhaustSmoke', pos, [particles(**SMOKE), {'type': 'ExhaustSmoke', 'drive': drive, 'smoke': '@exhaustSmoke'}],
                id='exhaustSmoke')


def bucket_dust(name, pos, tilt, bucket, machine):
    """Dust off a bucket's lip at pos in the bucket's frame, its mouth facing the local Y turned by
    `tilt` degrees about X."""
    return node(name, pos, [particles(**DUST), {'type': 'BucketDust', 'bucket': bucket, 'machine': machine, 'dust': '@' + name}],
                euler=[tilt, 0, 0], id=name)


def wheel_dust(wheel, pos):
    """Dust thrown up and back from where a driven wheel meets the ground, pos in the machine's frame."""
    name = wheel + 'Dust'
    return node(name, pos, [particles(**DUST), {'type': 'WheelDust', 'wheel': '@' + wheel, 'dust': '@' + name, 'maxRate': 150}],
                euler=[-35, 0, 0], id=name)


def shear_chips(grip):
    """Chips from a shear's jaws, in the frame of the object holding its grip."""
    return node('ShearChips', [0, 0, 0], [particles(**CHIPS), {'type': 'ShearChips', 'grip': grip, 'chips': '@shearChips'}],
                id='shearChips')


def beacon(pos, parts):
    """The amber beacon: a flash that turns inside its dome while any of `parts` (ids) moves."""
    return node('Beacon', pos, None, [
        piece('BeaconBase', [0, 0.03, 0], 'Cylinder', [0.22, 0.06, 0.22], [DARK], segments=12),
        node('BeaconSpinner', [0, 0.14, 0],
             [{'type': 'WorkBeacon', 'parts': ['@' + p for p in parts], 'lamp': '@beaconFlash'}],
             [piece('BeaconFlash', [0, 0, 0.035], 'Box', [0.13, 0.1, 0.04], [m('beacon')], shadows=False, id='beaconFlash')]),
        piece('BeaconDome', [0, 0.14, 0], 'Cylinder', [0.18, 0.16, 0.18], [m('beacon_dome')], shadows=False, segments=12),
    ])


# A stroke font for the name: each letter's width and strokes, in letter heights from its bottom left.
LETTERS = {
    'K': (0.6, [((0, 0), (0, 1)), ((0.6, 1), (0, 0.42)), ((0.2, 0.58), (0.6, 0))]),
    'I': (0.0, [((0, 0), (0, 1))]),
    'V': (0.64, [((0, 1), (0.32, 0)), ((0.32, 0), (0.64, 1))]),
    'R': (0.56, [((0, 0), (0, 1)), ((0, 1), (0.5, 1)), ((0.5, 1), (0.5, 0.5)), ((0.5, 0.5), (0, 0.5)), ((0.2, 0.5), (0.56, 0))]),
    'A': (0.64, [((0, 0), (0.32, 1)), ((0.32, 1), (0.64, 0)), ((0.14, 0.36), (0.5, 0.36))]),
    'N': (0.58, [((0, 0), (0, 1)), ((0, 1), (0.58, 0)), ((0.58, 0), (0.58, 1))]),
}
STROKE, GAP = 0.15, 0.32  # in letter heights


def nameplate(pos, yaw, height, text='KIVRANA'):
    """The name in light strokes on a dark plate; the plate's face is its local -Z side, turned by yaw
    to face out of the machine (-90 on its right side, 90 on its left, 180 at its front)."""
    width = sum(LETTERS[c][0] for c in text) + GAP * (len(text) - 1)
    kids = [piece('Nameplate', [0, 0, 0], 'Box', [(width + 0.8) * height, 1.6 * height, 0.012], [m('nameplate')], shadows=False)]
    x = -width / 2
    for c in text:
        w, strokes = LETTERS[c]
        for (x0, y0), (x1, y1) in strokes:
            length = math.hypot(x1 - x0, y1 - y0)
            centre = [(x + (x0 + x1) / 2) * height, ((y0 + y1) / 2 - 0.5) * height, -0.01]
            kids.append(piece('Letter' + c, centre, 'Box', [(length + STROKE) * height, STROKE * height, 0.01], [m('lettering')],
                              euler=[0, 0, math.degrees(math.atan2(y1 - y0, x1 - x0))], shadows=False))
        x += w + GAP
    return node('Name', pos, None, kids, euler=[0, yaw, 0])
