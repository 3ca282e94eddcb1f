"""The world round every level and the free ride: the site's fence, which no machine crosses, is
all of it that is solid; beyond it the site's yard, groves, low hills and buildings, out to the
haze. Flat where machines work."""
import json
import math
import os
import random
from levels import site as s
from levels.view import RESOURCES

EDGE = 185  # the fence stands this far from the middle along x and z: outside the free ride's map
INNER = 200  # the site's ground reaches this far; the grass beyond it
OUTER = 900  # the grass ends in the haze, past where the fog is thick

WORLD = 'materials/world/'
# The scenery's own surfaces, named for what they are so that a surface texture can follow the name.
MATERIALS = {
    'grass': '#5a8c46',
    'foliage': '#3c6e32',
    'foliage_light': '#5f8f3c',
    'bark': '#5a4030',
    'corrugated_metal': '#7e8c96',
    'container': '#b4502d',
    'facade': '#d8cfc0',
    'roof_tiles': '#9c4a32',
}
CONCRETE = s.CONCRETE
STEEL = 'materials/backhoe/steel.json'
YELLOW = 'materials/backhoe/yellow.json'
GLASS = 'materials/backhoe/glass.json'


def m(name):
    return WORLD + name + '.json'


def write_materials():
    os.makedirs(os.path.join(RESOURCES, 'materials', 'world'), exist_ok=True)
    for name, colour in MATERIALS.items():
        with open(os.path.join(RESOURCES, m(name)), 'w') as f:
            json.dump({'color': colour}, f, indent=1)
            f.write('\n')


def r(v):
    return round(v, 2)


def look(name, pos, size, material, mesh='Box', euler=None, shadows=True, segments=None):
    """Drawn only: scenery nothing reaches."""
    c = {'type': 'MeshRenderer', 'mesh': mesh, 'size': [r(v) for v in size], 'materials': [material]}
    if not shadows:
        c['castShadows'] = False
    if segments:
        c['segments'] = segments
    return s.obj(name, [r(v) for v in pos], [c], euler=euler)


# ---- the fence -----------------------------------------------------------------

def fence_side(name, centre, yaw, length):
    """Hoarding panels between posts on a concrete footing; one collider, taller than any machine's
    body, stops whatever drives at it."""
    n = max(1, round(length / 24))
    step = length / n
    kids = [look('FenceFooting', [0, 0.2, 0], [length, 0.4, 0.5], CONCRETE)]
    for i in range(n):
        x = -length / 2 + step * (i + 0.5)
        kids.append(look('FencePanel', [x, 1.55, 0], [step - 0.15, 2.3, 0.06], m('corrugated_metal')))
    for i in range(n + 1):
        kids.append(look('FencePost', [-length / 2 + step * i, 1.4, 0], [0.12, 2.8, 0.12], STEEL))
    return s.obj(name, centre, [{'type': 'BoxCollider', 'size': [length, 3.2, 0.6], 'center': [0, 1.6, 0], 'friction': 0.9}],
                 kids, euler=[0, yaw, 0])


def fence():
    long, short = 2 * EDGE + 0.6, 2 * EDGE - 0.6
    return [fence_side('WorldFence', [0, 0, EDGE], 0, long), fence_side('WorldFence', [0, 0, -EDGE], 0, long),
            fence_side('WorldFence', [EDGE, 0, 0], 90, short), fence_side('WorldFence', [-EDGE, 0, 0], 90, short)]


def berms():
    """A grassed bank of earth outside the fence, so that the site sits in a hollow."""
    out = []
    for x, z, yaw in ((0, EDGE + 8, 90), (0, -EDGE - 8, 90), (EDGE + 8, 0, 0), (-EDGE - 8, 0, 0)):
        out.append(look('Berm', [x, 1.3, z], [12, 2.6, 2 * EDGE + 40], m('grass'), mesh='Prism', euler=[0, yaw, 0], shadows=False))
    return out


def grass():
    """The land beyond the site's ground, drawn only: the fence keeps every machine off it, and the
    fewer bodies the physics holds, the less the levels' scripted runs drift."""
    wide, deep = 2 * OUTER, OUTER - INNER
    mid = (OUTER + INNER) / 2
    out = []
    for pos, size in (([0, -0.05, mid], [wide, 0.1, deep]), ([0, -0.05, -mid], [wide, 0.1, deep]),
                      ([mid, -0.05, 0], [deep, 0.1, 2 * INNER]), ([-mid, -0.05, 0], [deep, 0.1, 2 * INNER])):
        out.append(look('Grass', pos, size, m('grass'), shadows=False))
    return out


# ---- hills, trees, buildings -----------------------------------------------------

class Land:
    """The hills round the site, and the height of the land under a point."""

    def __init__(self, rng):
        self.hills = []
        for ring, count, near, far, radius, height in ((0, 22, 250, 400, (55, 110), (14, 34)), (1, 14, 520, 680, (110, 190), (40, 75))):
            for i in range(count):
                a = math.radians(i * 360 / count + rng.uniform(-6, 6) + 9 * ring)
                rad = rng.uniform(*radius)
                dist = max(rng.uniform(near, far), EDGE + 25 + rad)
                self.hills.append((dist * math.sin(a), dist * math.cos(a), rad, rng.uniform(*height)))

    # A hill is the top of a flattened sphere whose middle lies under the ground.
    SUNK = 0.3

    def objects(self):
        return [look('Hill', [x, -self.SUNK * h, z], [2 * rad, 2 * h, 2 * rad], m('grass'), mesh='Sphere', shadows=False, segments=12)
                for x, z, rad, h in self.hills]

    def height(self, x, z):
        """Under the hills' facets, which lie inside their round shape by up to a few hundredths of it."""
        top = 0.0
        for hx, hz, rad, h in self.hills:
            d = math.hypot(x - hx, z - hz) / rad
            if d < 1:
                top = max(top, h * (math.sqrt(1 - d * d) - self.SUNK) - 0.08 * h)
        return top


def tree(pos, kind, scale):
    """A conifer or a broadleaf tree, too far for the shadows' reach."""
    size = [v * scale for v in ([3.2, 8.5, 3.2] if kind == 0 else [4.4, 6.5, 4.4])]
    return s.obj('Tree', [r(pos[0]), r(pos[1] + size[1] / 2), r(pos[2])], [
        {'type': 'MeshRenderer', 'mesh': 'Conifer' if kind == 0 else 'Broadleaf', 'size': [r(v) for v in size],
         'materials': [m('bark'), m('foliage' if kind == 0 else 'foliage_light')], 'segments': 8, 'castShadows': False}])


def grove(rng, centre, count, spread, land):
    out = []
    for _ in range(count):
        x, z = centre[0] + rng.uniform(-spread, spread), centre[1] + rng.uniform(-spread, spread)
        out.append(tree([x, land.height(x, z), z], rng.randrange(2), rng.uniform(0.9, 1.5)))
    return out


def house(pos, yaw, size):
    w, h, d = size
    return s.obj('House', pos, None, [
        look('HouseWalls', [0, h / 2, 0], [w, h, d], m('facade'), shadows=False),
        look('HouseRoof', [0, h + 1.4, 0], [w + 0.8, 2.8, d + 0.8], m('roof_tiles'), mesh='Prism', shadows=False),
        look('HouseWindows', [0, h * 0.55, d / 2 + 0.02], [w * 0.7, h * 0.3, 0.04], GLASS, shadows=False),
    ], euler=[0, yaw, 0])


def hall(pos, yaw, size):
    w, h, d = size
    return s.obj('Hall', pos, None, [
        look('HallWalls', [0, h / 2, 0], [w, h, d], m('corrugated_metal'), shadows=False),
        look('HallRoof', [0, h + 1.0, 0], [w + 0.6, 2.0, d + 0.6], m('corrugated_metal'), mesh='Prism', shadows=False),
        look('HallDoor', [0, 2.5, d / 2 + 0.03], [6, 5, 0.06], m('container'), shadows=False),
    ], euler=[0, yaw, 0])


def silo(pos):
    return s.obj('Silo', pos, None, [look('SiloBody', [0, 9, 0], [7, 18, 7], CONCRETE, mesh='Cylinder', shadows=False, segments=14),
                                     look('SiloTop', [0, 19.5, 0], [7.3, 3, 7.3], CONCRETE, mesh='Cone', shadows=False, segments=14)])


def tower_crane(pos, yaw):
    """Another site's crane on the skyline."""
    top = 42
    return s.obj('TowerCrane', pos, None, [
        look('CraneMast', [0, top / 2, 0], [1.6, top, 1.6], YELLOW, shadows=False),
        look('CraneJib', [0, top + 0.7, 16], [1.2, 1.4, 40], YELLOW, shadows=False),
        look('CraneCounterJib', [0, top + 0.7, -7], [1.2, 1.4, 14], YELLOW, shadows=False),
        look('CraneCounterweight', [0, top - 0.6, -12], [2.4, 2.4, 3], CONCRETE, shadows=False),
        look('CraneTop', [0, top + 5, 0], [1.0, 8, 1.0], YELLOW, shadows=False),
        look('CraneCabin', [1.4, top - 1.2, 0.5], [1.6, 2.0, 2.0], m('facade'), shadows=False),
        look('CraneHookLine', [0, top - 12, 28], [0.06, 24, 0.06], STEEL, shadows=False),
    ], euler=[0, yaw, 0])


def at(angle, dist):
    a = math.radians(angle)
    return dist * math.sin(a), dist * math.cos(a)


def beyond(rng, land):
    """What stands outside the fence: groves, a village, an industrial estate, another site."""
    out = []
    for k in range(14):
        x, z = at(k * 360 / 14 + rng.uniform(-5, 5), rng.uniform(215, 290))
        out += grove(rng, (x, z), rng.randint(3, 6), 12, land)
    for x, z, rad, h in land.hills[:22]:
        if rng.random() < 0.5:  # woods on the lower slopes facing the site
            d = math.hypot(x, z)
            out += grove(rng, (x - x / d * rad * 0.55, z - z / d * rad * 0.55), 4, rad * 0.3, land)
    for i in range(7):
        x, z = at(210 + i * 7 + rng.uniform(-2, 2), 232 + (i % 3) * 14)
        out.append(house([r(x), 0, r(z)], rng.choice([0, 90, 180, 270]) + 30, [rng.uniform(7, 10), rng.uniform(4.5, 6), rng.uniform(8, 11)]))
    for i, (angle, dist) in enumerate(((58, 236), (66, 250), (50, 262))):
        x, z = at(angle, dist)
        out.append(hall([r(x), 0, r(z)], 20 + 10 * i, [30, 9, 18]))
    for angle in (74, 76.5):
        x, z = at(angle, 240)
        out.append(silo([r(x), 0, r(z)]))
    x, z = at(322, 262)
    out.append(tower_crane([r(x), 0, r(z)], 120))
    return out


# ---- the site's yard, outside the fence -------------------------------------------

def portable_cabins(pos, yaw):
    """The site office: cabins stacked two high, with windows and a stair."""
    kids = []
    for i, (dx, y) in enumerate(((-3.1, 0), (3.1, 0), (0, 2.6))):
        kids += [look('Cabin', [dx, y + 1.3, 0], [6, 2.6, 2.4], m('container' if i == 2 else 'corrugated_metal'), shadows=False),
                 look('CabinWindows', [dx, y + 1.5, 1.22], [4, 0.9, 0.04], GLASS, shadows=False)]
    kids.append(look('Stair', [6.6, 1.3, 0.4], [1.0, 2.6, 1.6], STEEL, mesh='Prism', euler=[0, 90, 0], shadows=False))
    return s.obj('SiteOffice', pos, None, kids, euler=[0, yaw, 0])


def containers(pos, yaw):
    kids = [look('Container', [0, 1.3, 0], [12.2, 2.6, 2.45], m('container'), shadows=False),
            look('Container', [0, 1.3, 2.6], [12.2, 2.6, 2.45], m('corrugated_metal'), shadows=False),
            look('Container', [0.4, 3.9, 1.3], [12.2, 2.6, 2.45], m('container'), shadows=False)]
    return s.obj('Containers', pos, None, kids, euler=[0, yaw, 0])


def pipes(pos, yaw):
    kids = [look('Pipe', [0, 0.6 + 1.0 * row, (k - (2 - row) / 2) * 1.2], [1.2, 6, 1.2], CONCRETE, mesh='Cylinder', euler=[0, 0, 90],
                 shadows=False, segments=12) for row in range(2) for k in range(3 - row)]
    return s.obj('Pipes', pos, None, kids, euler=[0, yaw, 0])


def yard():
    """Just past the bank: what a site keeps behind its fence, seen over the hoarding."""
    return [portable_cabins([60, 0, -209], 0), containers([-209, 0, -70], 90), containers([209, 0, 40], 90),
            pipes([-40, 0, 208], 0), pipes([208, 0, -120], 90)]


def objects():
    rng = random.Random(1917)
    land = Land(rng)
    return fence() + berms() + grass() + land.objects() + beyond(rng, land) + yard()
