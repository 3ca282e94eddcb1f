"""Drawn-only copies of the machines, for the menu's turntables and the free ride's parked
machines: every part that shows and the paint on it, none of the bodies, colliders, joints,
controllers, sounds, lights or cables; and their measures."""
import json, math, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources'))


def _drawn(o):
    comps = [c for c in o.get('components', []) if c['type'] == 'MeshRenderer' or c['type'].startswith('ChangeColor')]
    kids = [k for k in (_drawn(c) for c in o.get('children', [])) if k]
    if not comps and not kids:
        return None
    out = {k: o[k] for k in ('name', 'active', 'position', 'euler', 'scale') if k in o}
    if comps:
        out['components'] = comps
    if kids:
        out['children'] = kids
    return out


def model(template, name):
    """The template ({"object": ...}) as a model named `name`, standing where the machine stands."""
    root = _drawn(template['object'])
    root['name'] = name
    root.pop('position', None)
    return {'object': root}


def rotate(v, euler):
    """v turned by Euler angles in degrees: z about Z, then x about X, then y about Y."""
    x, y, z = v
    ex, ey, ez = (math.radians(a) for a in euler)
    x, y = x * math.cos(ez) - y * math.sin(ez), x * math.sin(ez) + y * math.cos(ez)
    y, z = y * math.cos(ex) - z * math.sin(ex), y * math.sin(ex) + z * math.cos(ex)
    x, z = x * math.cos(ey) + z * math.sin(ey), -x * math.sin(ey) + z * math.cos(ey)
    return [x, y, z]


def corners(o, place=lambda v: v):
    """The corners of every drawn part's box under o, where the machine stands."""
    def here(v):
        v = [a * b for a, b in zip(v, o.get('scale', [1, 1, 1]))]
        v = rotate(v, o.get('euler', [0, 0, 0]))
        return place([a + b for a, b in zip(v, o.get('position', [0, 0, 0]))])
    out = []
    for c in o.get('components', []):
        if c['type'] == 'MeshRenderer':
            size, centre = c['size'], c.get('center', [0, 0, 0])
            out += [here([centre[i] + (k >> i & 1 and 0.5 or -0.5) * size[i] for i in range(3)]) for k in range(8)]
    for child in o.get('children', []):
        out += corners(child, here)
    return out


def _points(model):
    with open(os.path.join(ROOT, 'prefabs', model + '.json')) as f:
        return corners(json.load(f)['object'])


def measure(model):
    """The middle of a model (a template path) seen from above, the widest it sweeps turning about
    that middle, and its height."""
    points = _points(model)
    xs, zs = [p[0] for p in points], [p[2] for p in points]
    mx, mz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    radius = max(math.hypot(p[0] - mx, p[2] - mz) for p in points)
    return (mx, mz), 2 * radius, max(p[1] for p in points)


def box(model):
    """The middle and the size of the box round a model."""
    points = _points(model)
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    return [round((a + b) / 2, 3) for a, b in zip(lo, hi)], [round(b - a, 3) for a, b in zip(lo, hi)]
