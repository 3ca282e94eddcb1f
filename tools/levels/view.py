"""A level's start view: the orbit camera's yaw, pitch and distance, chosen from the level's data so
the cargo and the zone are on screen at the start, clear of the panels and of walls in the way."""
import json
import math
import os

W, H = 1280, 720
TAN_HALF_V = math.tan(math.radians(30))  # the cameras' 60 degree vertical field of view
TAN_HALF_H = TAN_HALF_V * W / H
EDGE = 30  # pixels a point keeps from the screen's edge and from a panel, for the piece round it
BANNER = (480, 0, 800, 50)  # the advertisement banner, top centre
RESOURCES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources'))


def ui_rects(objects):
    """Screen rectangles (x0, y0, x1, y1 from the top left) of the shown UI boxes among canvas objects:
    a box with a RectTransform counts whole; a plain group counts by its shown children."""
    out = []
    for o in objects:
        if o.get('active') is False:
            continue
        if 'template' in o:
            with open(os.path.join(RESOURCES, 'prefabs', o['template'] + '.json')) as f:
                o = {**json.load(f)['object'], **{k: v for k, v in o.items() if k == 'position'}}
        rt = next((c for c in o.get('components', []) if c['type'] == 'RectTransform'), None)
        if rt is None or any(c['type'] == 'Canvas' for c in o.get('components', [])):
            out += ui_rects(o.get('children', []))
            continue
        x, y = o.get('position', [0, 0])[:2]
        w, h = rt['width'], rt['height']
        out.append((x - w / 2, H - (y + h / 2), x + w / 2, H - (y - h / 2)))
    return out


def in_mode(objects, work):
    """The panel file's objects with its mode toggle's groups shown as the mode shows them."""
    modes = [c for o in walk(objects) for c in o.get('components', []) if c['type'] == 'ControlModes']
    shown = {ref.lstrip('@'): work for m in modes for ref in m['workPanels']}
    shown.update({ref.lstrip('@'): not work for m in modes for ref in m['drivePanels']})
    def apply(o):
        o = dict(o, children=[apply(k) for k in o.get('children', [])])
        if o.get('id') in shown:
            o['active'] = shown[o['id']]
        return o
    return [apply(o) for o in objects]


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get('children', []))


def panel_rects(include, work):
    """The boxes of a machine's panel file (prefabs/ui/*.json) in Work mode or Drive mode."""
    with open(os.path.join(RESOURCES, include)) as f:
        return ui_rects(in_mode(json.load(f)['objects'], work))


def boxes(objects):
    """World boxes (min, max) of the static blocks among the level's pieces, their children included."""
    out = []
    for o in objects:
        comps = {c['type']: c for c in o.get('components', [])}
        if 'BoxCollider' in comps and 'MeshRenderer' in comps and 'Rigidbody' not in comps and 'position' in o:
            p, s = o['position'], comps['BoxCollider']['size']
            out.append((tuple(p[i] - s[i] / 2 for i in range(3)), tuple(p[i] + s[i] / 2 for i in range(3))))
        out += boxes(o.get('children', []))
    return out


def blocked(a, b, box):
    """Whether the segment a-b passes through the box."""
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = b[i] - a[i]
        lo, hi = box[0][i], box[1][i]
        if abs(d) < 1e-9:
            if a[i] < lo or a[i] > hi:
                return False
            continue
        u, v = (lo - a[i]) / d, (hi - a[i]) / d
        if u > v:
            u, v = v, u
        t0, t1 = max(t0, u), min(t1, v)
        if t0 > t1:
            return False
    return True


def inside(p, box, margin=0.0):
    return all(box[0][i] - margin <= p[i] <= box[1][i] + margin for i in range(3))


def pose(target, yaw, pitch, distance):
    """The orbit step's camera: rotation Euler(pitch, yaw, 0), placed distance behind the target."""
    y, p = math.radians(yaw), math.radians(pitch)
    f = (math.cos(p) * math.sin(y), -math.sin(p), math.cos(p) * math.cos(y))
    u = (math.sin(p) * math.sin(y), math.cos(p), math.sin(p) * math.cos(y))
    r = (math.cos(y), 0.0, -math.sin(y))
    eye = tuple(target[i] - f[i] * distance for i in range(3))
    return eye, f, u, r


def project(eye, f, u, r, point):
    """Screen pixels (from the top left) of a world point, or None behind the camera."""
    v = [point[i] - eye[i] for i in range(3)]
    z = sum(v[i] * f[i] for i in range(3))
    if z < 0.5:
        return None
    x = sum(v[i] * r[i] for i in range(3)) / z
    y = sum(v[i] * u[i] for i in range(3)) / z
    return W / 2 + x / TAN_HALF_H * W / 2, H / 2 - y / TAN_HALF_V * H / 2


def on_screen(s, rects):
    if s is None or not (EDGE <= s[0] <= W - EDGE and EDGE <= s[1] <= H - EDGE):
        return False
    return not any(x0 - EDGE <= s[0] <= x1 + EDGE and y0 - EDGE <= s[1] <= y1 + EDGE for x0, y0, x1, y1 in rects)


def interest(cargo, zone):
    """What the player looks for at the start: every piece of cargo and the zone's middle and corners."""
    pts = [(c[0], c[1] + 0.3, c[2]) for c in cargo]
    pts += [(zone[0] + dx, zone[1] + 0.2, zone[2] + dz) for dx, dz in [(0, 0), (-2, -2), (2, -2), (2, 2), (-2, 2)]]
    return pts


def visible(target, yaw, pitch, distance, points, rects, walls, tools):
    """How many of the points, and of the machine's tools (parts of the machine, which no wall of
    its own hides), show clear of the panels."""
    eye, f, u, r = pose(target, yaw, pitch, distance)
    if eye[1] < 1.5 or any(inside(eye, b, 0.5) for b in walls):
        return -1
    return sum(1 for p in points
               if on_screen(project(eye, f, u, r, p), rects) and not any(blocked(eye, p, b) for b in walls)) + \
        sum(1 for p in tools if on_screen(project(eye, f, u, r, p), rects))


def start_view(target, nearest, cargo, zone, rects, walls, tools, side=0, slope=20):
    """(yaw, pitch, distance) of the orbit camera: from behind the machine towards the middle of the
    cargo and the zone, as near as keeps all of them in sight; failing that, the view showing most.
    side turns it that many degrees off straight behind, either way, and slope is the pitch it
    prefers: a tool that works ahead of its boom shows from behind and a little aside."""
    points = interest(cargo, zone)
    n = len(cargo)
    middle = [(sum(c[i] for c in cargo) / n + zone[i]) / 2 for i in range(3)]
    ahead = math.degrees(math.atan2(middle[0] - target[0], middle[2] - target[2]))
    rise = max(0.0, zone[1] - target[1])
    candidates = []
    for dyaw in range(-90, 91, 5):
        for pitch in range(8, 57, 3):
            for distance in range(nearest, nearest + 33, 2):
                # Nearer, straighter and a moderate slope first; a raised zone wants a steeper look.
                cost = distance / 3 + abs(abs(dyaw) - side) / 8 + abs(pitch - slope - 2 * rise) / 6
                candidates.append((cost, ahead + dyaw, pitch, distance))
    candidates.sort()
    best, best_seen = None, -1
    for _, yaw, pitch, distance in candidates:
        seen = visible(target, yaw, pitch, distance, points, rects, walls, tools)
        if seen == len(points) + len(tools):
            return round(yaw % 360, 1), pitch, distance
        if seen > best_seen:
            best, best_seen = (round(yaw % 360, 1), pitch, distance), seen
    return best
