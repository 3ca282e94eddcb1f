"""Scene pieces of a level: machines, cargo, the zone, obstacles, fixtures, panels."""
import json
import math
import os
from levels.view import RESOURCES

from screen import DIM, LEVEL, LOADING, WHITE_INK, ink, layer

CONCRETE = 'materials/backhoe/concrete.json'
# Textured surfaces of the site (resources/materials/site): the scenery's own take these names.
GROUND, GRASS, ASPHALT, ROAD = 'materials/site/ground.json', 'materials/site/grass.json', 'materials/site/asphalt.json', 'materials/site/road.json'
SLAB, CRATE, CONTAINER = 'materials/site/slab.json', 'materials/site/crate.json', 'materials/site/container.json'
SKIP, RUSTY_SKIP = 'materials/site/skip_green.json', 'materials/site/skip_rust.json'


def obj(name, pos=None, comps=None, children=None, id=None, active=True, tag=None, euler=None):
    o = {}
    if id: o['id'] = id
    o['name'] = name
    if tag: o['tag'] = tag
    if not active: o['active'] = False
    if pos is not None: o['position'] = list(pos)
    if euler is not None: o['euler'] = list(euler)
    if comps: o['components'] = comps
    if children: o['children'] = children
    return o


def block(name, pos, size, colour, collider=True, mesh='Box'):
    """A static box (wall, fence, slab, roof, rack shelf) standing on its position."""
    comps = [{'type': 'MeshRenderer', 'mesh': mesh, 'size': list(size), 'materials': [colour]}]
    if collider:
        comps.insert(0, {'type': 'BoxCollider', 'size': list(size), 'friction': 0.9})
    return obj(name, [pos[0], pos[1] + size[1] / 2, pos[2]], comps)


def deck(name, pos, w, d, h, colour='#9a9a96', legs=True):
    """A raised floor at height h (roof, scaffold, rack shelf, truck bed) with four legs."""
    kids = [block(name + 'Top', [pos[0], h - 0.2, pos[2]], [w, 0.2, d], colour)]
    if legs:
        for sx in (-1, 1):
            for sz in (-1, 1):
                kids.append(block(name + 'Leg', [pos[0] + sx * (w / 2 - 0.2), 0, pos[2] + sz * (d / 2 - 0.2)],
                                  [0.3, h - 0.2, 0.3], '#6e6e6a'))
    return kids


def fence(pos, length, along_x=True, height=1.2):
    size = [length, height, 0.15] if along_x else [0.15, height, length]
    return block('Fence', pos, size, '#c8c8c8')


def cone(pos):
    return obj('Cone', [pos[0], 0.35, pos[2]], [
        {'type': 'Rigidbody', 'mass': 4},
        {'type': 'BoxCollider', 'size': [0.4, 0.7, 0.4]},
        {'type': 'MeshRenderer', 'mesh': 'Cone', 'size': [0.4, 0.7, 0.4], 'materials': ['#eb7819']}])


def rect(w, h): return {'type': 'RectTransform', 'width': w, 'height': h}


def text(s, size=20, color=WHITE_INK): return {'type': 'Text', 'text': s, 'fontSize': size, 'color': list(color), 'alignment': 'MiddleCenter'}


def image(color): return {'type': 'Image', 'color': color, 'shape': 'Rounded', 'raycastTarget': True}


def call(target, comp, op):
    return {'target': '@' + target, 'component': comp, 'op': op}


def ui_button(name, pos, w, h, caption, calls, colour, id=None, active=True):
    return obj(name, [pos[0], pos[1], 0], [rect(w, h), image(colour), {'type': 'Button', 'onClick': calls}, {'type': 'Animator'}],
               [obj(name + 'Label', [0, 0, 0], [rect(w - 12, h - 8), text(caption, 20, ink(colour))])], id=id, active=active)


def overlay(name, caption, id, seconds=None, switch=True):
    """A loading or wait label on a dimmed screen, over every panel and dialog of its scene; with
    seconds, a bar that fills over that wait."""
    comps = [rect(1280, 720), {'type': 'Image', 'color': DIM, 'shape': 'Rect', 'raycastTarget': True}, layer(LOADING)]
    if switch:
        comps.append({'type': 'PanelSwitch'})
    kids = [obj(name + 'Label', [0, 0, 0], [rect(800, 80), text(caption, 40)])]
    if seconds:
        bar = {'type': 'Image', 'color': [0.96, 0.75, 0.12, 1], 'shape': 'Rounded', 'raycastTarget': False}
        kids.append(obj(name + 'Track', [0, -70, 0], [rect(600, 14), {'type': 'Image', 'color': [0.25, 0.27, 0.3, 1], 'shape': 'Rounded', 'raycastTarget': False}], [
            obj(name + 'Bar', [0, 0, 0], [rect(600, 14), bar, {'type': 'WaitProgressBar', 'seconds': seconds}])]))
    return obj(name, [640, 360, 0], comps, kids, id=id, active=False)


# ---- zone -----------------------------------------------------------------

def zone(pos, target, extra=None):
    """The delivery zone: CargoSystem with its target, the finish panel of the level."""
    cargo = {'kargosayisi': target, 'finish': '@finish', 'RewardText': '@finish/reward'}
    cargo.update(extra or {})
    return {'template': 'Site/DeliveryZone', 'id': 'zone', 'name': 'DeliveryZone', 'position': list(pos),
            'override': {'.': {'components': {'CargoSystem': cargo}},
                         'plane': {'components': {'MeshRenderer': {'materials': ['#28c85a99']}}}}}


LIFT_DECK = 7.3  # the upper deck's centre ahead of the lift, before stretching


def lift(pos, stretch=1.0):
    """The lift, waiting at the bottom, with a ramp up to its platform; its button is the level's.
    stretch lengthens it for machines longer than its 6 m platform."""
    front = pos[2] - 3.0 * stretch - 1.8
    ramp = obj('LiftRamp', [pos[0], 0, front], [{'type': 'BoxCollider', 'size': [4, 0.3, 3.3], 'friction': 0.9},
                                                {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [4, 0.3, 3.3], 'materials': ['#7a7a72']}], euler=[-5.2, 0, 0])
    inst = {'template': 'Site/Lift', 'id': 'lift', 'position': list(pos), 'override': {
        'platform': {'position': [0, 0.15, 0], 'components': {'ElevatorSystem': {
            'AsansorPasif': '@liftButton/passive', 'AsansorAktif': '@liftButton/active'}}}}}
    if stretch != 1.0:
        inst['scale'] = [1, 1, stretch]
    return [ramp, inst]


def lift_deck(pos, stretch=1.0):
    """Where the zone goes: on the upper deck the lift serves."""
    return [pos[0], 4.15, round(pos[2] + LIFT_DECK * stretch, 2)]


def lift_button():
    return {'template': 'Site/LiftButton', 'id': 'liftButton', 'position': [1200, 440, 0], 'override': {
        'active': {'components': {'Button': {'onClick': [call('lift/platform', 'ElevatorSystem', 'AsansorAktifButon')]}}}}}


def level_canvas(hint, target_text, line, crate_buttons=None, extra=None, guided=False, work=False):
    """The level's own canvas: the "CarPanel" with the task (or, guided, the step at hand and those
    to come) and the hidden finish panel."""
    sgm = 'SimulatorGameManager'
    # Room for a hint of two lines above the target, the panel's top under the banner's.
    task = [obj('CarPanelStep', [0, 26, 0], [rect(540, 26), text('', 18)], id='guideStep'),
            obj('CarPanelNext', [0, 0, 0], [rect(540, 30), text('', 15)], id='guideNext')] if guided else [
        obj('CarPanelTask', [0, 15, 0], [rect(540, 44), text(hint, 16)])]
    car_panel = obj('CarPanel', [460, 624, 0], [rect(560, 84), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75], 'shape': 'Rounded', 'raycastTarget': False}],
                    task + [obj('CarPanelTarget', [0, -28 if guided else -26, 0], [rect(540, 24 if guided else 26), text(target_text, 20)], id='target')],
                    id='carPanel')
    # Leaving or replaying the level also clears its delivery count.
    reset = call(sgm, sgm, 'sayacsil')
    finish = {'template': 'Levels/FinishPanel', 'id': 'finish', 'active': False, 'override': {
        'next': {'components': {'Button': {'onClick': [reset, call(sgm, sgm, line + 'NextLevelButton')]}}},
        'replay': {'components': {'Button': {'onClick': [call('LoadingText', 'PanelSwitch', 'Show'), reset, call(sgm, sgm, 'ReplayButton')]}}},
        'home': {'components': {'Button': {'onClick': [reset, call(sgm, sgm, 'HomeButton')]}}},
    }}
    # The crane set has no "DownPanel" of its own; the hook buttons are the controls the completion
    # hides, shown in the crane's Work mode.
    down = [obj('DownPanel', None, None, [obj('CargoButtons', None, None, crate_buttons, id='cargoButtons', active=work)], id='downPanel')] if crate_buttons else []
    return obj('LevelCanvas', None, [{'type': 'Canvas', 'sortOrder': LEVEL}], [car_panel] + down + (extra or []) + [finish])


# ---- machines -------------------------------------------------------------

def crane_machine(view, work):
    """The crane truck set; view is its orbit camera's start (yaw, pitch, distance), work whether its
    panels start in Work mode, the level's cargo buttons with them."""
    yaw, pitch, distance = view
    return [{'include': 'prefabs/Crane/CraneTruckSet.json', 'id': 'set', 'override': {
        'OrbitCamera': {'components': {'CameraOrbitCar': {'x': yaw, 'y': pitch, 'distance': distance}}},
        'ui/Modes': {'components': {'ControlModes': {'workAtStart': work,
                                                     'workPanels': ['@set/ui/CraneWorkControls', '@cargoButtons']}}}}}]


def wheeled_machine(template, panel, mid, view, work):
    """A machine with its orbit camera, starting at view = (yaw, pitch, distance), and its panel,
    in Work mode when work."""
    yaw, pitch, distance = view
    return [
        obj('MachineCamera', [0, 5, -10], [{'type': 'Camera', 'depth': 1}, {'type': 'AudioListener'},
                                           {'type': 'CameraOrbitEx', 'target_Car': '@' + mid, 'x': yaw, 'y': pitch, 'distance': distance}]),
        {'template': template, 'id': mid, 'position': [0, 0.05, 0]},
        {'include': 'prefabs/ui/%s.json' % panel, 'id': 'panel',
         'override': {'Modes': {'components': {'ControlModes': {'workAtStart': work}}}}},
    ]


# ---- cargo ----------------------------------------------------------------

def crate(i, pos, size=1.2):
    h = size / 2
    pts = [obj('pointCargo%d' % k, [sx * (h - 0.05), h, sz * (h - 0.05)], id='c%dp%d' % (i, k))
           for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)], 1)]
    props = {'type': 'Props', 'keyControllerScript': '@set/KeyController', 'imageHook': '@set/ui/imageHook',
             'hookCraneR': '@set/crane/hook', 'pointHook': '@set/crane/hook', 'pointHookCargo': '@set/crane/pointHookCargo',
             'matLineRen': 'materials/crane/cable.json', 'butonac': '@bagla%d' % i, 'butonkes': '@kes'}
    for k in range(1, 5):
        props['pointCargo%d' % k] = '@c%dp%d' % (i, k)
    return obj('Crate', [pos[0], pos[1] + h, pos[2]], [
        {'type': 'Rigidbody', 'mass': 400, 'drag': 0.1, 'angularDrag': 0.5},
        {'type': 'BoxCollider', 'size': [size] * 3, 'friction': 0.8},
        {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [size] * 3, 'materials': [CRATE]},
        props,
    ], [obj('CrateTrigger', [0, h + 0.5, 0], [{'type': 'BoxCollider', 'isTrigger': True, 'size': [size + 0.4, size + 1.0, size + 0.4]}])] + pts,
        id='crate%d' % i, tag='Cargo')


def crate_buttons(count):
    kids = [ui_button('bagla', [880, 540], 140, 80, 'Attach', [call('crate%d' % i, 'Props', 'bagla')], [0.16, 0.78, 0.35, 1],
                      id='bagla%d' % i, active=False) for i in range(1, count + 1)]
    kids.append(ui_button('kes', [1030, 540], 140, 80, 'Release', [call('crate%d' % i, 'Props', 'kes') for i in range(1, count + 1)],
                          [0.8, 0.25, 0.2, 1], id='kes', active=False))
    return kids


def piece(template, pos, name):
    return {'template': template, 'name': name, 'position': list(pos)}


def collider_top(template):
    """How far a template's colliders reach above its origin: a second one stacks there."""
    with open(os.path.join(RESOURCES, 'prefabs', template + '.json')) as f:
        root = json.load(f)['object']

    def top(o, y):
        y += o.get('position', [0, 0, 0])[1]
        tops = [y + c.get('center', [0, 0, 0])[1] + c['size'][1] / 2 for c in o.get('components', []) if c['type'] == 'BoxCollider']
        return max(tops + [top(k, y) for k in o.get('children', [])] + [y])
    return round(top(root, 0), 3)


PALLET_TOP = collider_top('Forklift/Pallet')


# ---- fixtures (scenery templates of the site) ------------------------------

def fixture(template, pos, euler=None):
    o = {'template': 'Site/' + template, 'position': list(pos)}
    if euler: o['euler'] = list(euler)
    return o


# ---- sand for the pool -------------------------------------------------------

def sand_pile(pos, count=3, kerb=(3, 0.5)):
    """Sand lumps in a row before a low kerb, so the front bucket scoops them the way it takes a
    stone off the kerb; tipped into a sand pool they fill it. kerb is its length and height."""
    kerb = block('SandKerb', [pos[0], 0, pos[2] + 0.5], [kerb[0], kerb[1], 0.2], CONCRETE)
    lumps = [piece('Site/SandLump', [round(pos[0] + 0.6 * (i - (count - 1) / 2), 2), 0.22, pos[2]], 'SandLump')
             for i in range(count)]
    return [kerb] + lumps


def ramp(z_low, z_high, height, width, x=0):
    """A slab from the ground at z_low up to height at z_high (down again when z_high < z_low)."""
    run, t = abs(z_high - z_low), 0.3
    a = math.atan2(height, run)
    up = 1 if z_high > z_low else -1
    centre = [x, height / 2 - t / 2 * math.cos(a), (z_low + z_high) / 2 + up * t / 2 * math.sin(a)]
    size = [width, t, math.hypot(run, height)]
    return obj('Ramp', [round(v, 4) for v in centre], [{'type': 'BoxCollider', 'size': size, 'friction': 0.9},
                                                       {'type': 'MeshRenderer', 'mesh': 'Box', 'size': size, 'materials': ['#8a8478']}],
               euler=[round(-up * math.degrees(a), 3), 0, 0])


def sand_pit(z, depth, length, width=6.0, arm=30):
    """A pit across the way at z, in the only gap of a barrier: ramps of about 5 degrees, which a
    loaded loader climbs, lead up to its rims, so a machine driven in drops in and stays there. Sand tipped in fills it: its twenty heaps, shown
    pair by pair, bring the floor up level with the rims, and the way across opens."""
    half = length / 2
    rim, run = 0.6, round(depth * 11, 1)
    heap_h = depth - 0.45  # above the sand lumps lying on the pit's floor
    heaps = []
    for row, dz in (('A', -length / 4), ('B', length / 4)):
        for k in range(1, 11):
            size = [width / 10, round(heap_h, 3), half]
            heaps.append(obj('SandGroup%s%d' % (row, k), [round(-width / 2 + width / 20 * (2 * k - 1), 3), round(depth - heap_h / 2, 3), dz],
                             [{'type': 'BoxCollider', 'size': size, 'friction': 0.9},
                              {'type': 'MeshRenderer', 'mesh': 'Box', 'size': size, 'materials': ['#d8b26e']}],
                             id='sand%s%d' % (row, k), active=False))
    pool = obj('SandPool', [0, 0, z], [
        dict({'type': 'SandPoolSystem'}, **{'SandGroup%s%d' % (row, k): '@sand%s%d' % (row, k) for row in 'AB' for k in range(1, 11)}),
        {'type': 'BoxCollider', 'size': [width, depth + 0.6, length], 'center': [0, (depth + 0.6) / 2, 0], 'isTrigger': True}],
        [obj('PoolFloor', [0, 0.01, 0], [{'type': 'MeshRenderer', 'mesh': 'Plane', 'size': [width, 0, length], 'materials': ['#6b5a3e'], 'castShadows': False}])] + heaps)
    near, far = z - half - rim, z + half + rim
    out = [ramp(near - run, near, depth, width), block('PitRim', [0, 0, near + rim / 2], [width, depth, rim], CONCRETE), pool,
           block('PitRim', [0, 0, far - rim / 2], [width, depth, rim], CONCRETE), ramp(far + run, far, depth, width)]
    out += [block('PitWall', [sx * (width / 2 + 0.15), 0, z], [0.3, depth, length + 2 * rim], CONCRETE) for sx in (-1, 1)]
    out += [block('Barrier', [sx * (width / 2 + 0.3 + arm / 2), 0, z], [arm, 1.2, 0.3], '#a0a0a0') for sx in (-1, 1)]
    return out


def loading_bay(front, h, w=6.4, d=6.4, boards=0.3):
    """A solid bay h high whose face stands across the way at z front, with low boards along its
    sides and back so that stones tipped onto it stay; the face holds a heap for the bucket."""
    z = front + d / 2
    sides = [([-w / 2 + 0.05, 0], [0.1, boards, d]), ([w / 2 - 0.05, 0], [0.1, boards, d]), ([0, d / 2 - 0.05], [w, boards, 0.1])]
    return [block('LoadingBay', [0, 0, z], [w, h, d], '#9a9a96')] + [block('BayBoard', [dx, h, z + dz], size, '#6e6e6a') for (dx, dz), size in sides]


# ---- crane truck -------------------------------------------------------------

SLEW_CENTRE = (0.0, -2.4)  # the crane's turntable, seen from above, with the set where it stands


def slewed(reach, degrees, y=0):
    """Under the hook at a reach and a slew angle: 0 is ahead of the truck, 90 to its right."""
    a = math.radians(degrees)
    return [round(SLEW_CENTRE[0] + reach * math.sin(a), 2), y, round(SLEW_CENTRE[1] + reach * math.cos(a), 2)]


# What the set parks where it starts, seen from above (x from, x to, z from, z to), with a hand's
# breadth round each: the crane truck with its jacks out, the dump truck, the trailer behind it
# and the second trailer with its stops, which the set shows later at its place.
SET_FOOTPRINTS = {
    'CraneTruck': (-1.3, 1.3, -5.9, 5.7), 'CraneJacks': (-2.9, 2.9, -5.1, -4.4), 'CraneFrontJacks': (-2.9, 2.9, 2.3, 3.1),
    'DumpTruck': (-9.5, -6.5, -4.0, 3.9), 'Trailer': (-9.55, -6.45, -12.5, -4.4), 'Trailer2': (-15.3, -12.7, -12.5, -5.5),
}
VEHICLE_TOP = 3.3  # the dump truck's cab roof; anything higher passes over the set


def plans(cargo, zone, pieces):
    """Each thing of a crane level seen from above with its bottom: the 6 m zone marker, the 1.2 m
    crates and every collider block among the pieces."""
    out = [('DeliveryZone', zone, 3, 3)] + [('Crate', [p[0], p[1], p[2]], 0.6, 0.6) for p in cargo]
    for o in pieces:
        box = next((c for c in o.get('components', []) if c['type'] == 'BoxCollider' and not c.get('isTrigger')), None)
        if box:
            (x, y, z), (w, h, d) = o['position'], box['size']
            out.append((o['name'], [x, y - h / 2, z], w / 2, d / 2))
    return out


def clear_of_set(cargo, zone, pieces):
    """Raises on the first thing that starts inside a vehicle of the crane set: a zone, a crate or a
    wall there would jam, tilt or hide it."""
    for name, (x, y, z), hx, hz in plans(cargo, zone, pieces):
        if y >= VEHICLE_TOP:
            continue
        for vehicle, (a0, a1, b0, b1) in SET_FOOTPRINTS.items():
            if x - hx < a1 and a0 < x + hx and z - hz < b1 and b0 < z + hz:
                raise ValueError('%s at %s lies on the set\'s %s' % (name, [x, y, z], vehicle))


# ---- stone heaps -------------------------------------------------------------

def stone_heap(pos, count, away=(0, 1), gap=0.6):
    """A heap of stones in a row, held by a kerb on the side away from the bucket's approach: a
    bucket pushed or pulled into them lifts them instead of rolling them along. away is the unit
    x or z direction from the machine to the kerb; returns the stones' places and the kerb."""
    ax, az = away
    offsets = [gap * (i - (count - 1) / 2) for i in range(count)]
    stones = [[round(pos[0] + az * d, 2), 0.3, round(pos[2] + ax * d, 2)] for d in offsets]
    length = round(gap * count + 0.6, 2)
    size = [length, 0.5, 0.2] if ax == 0 else [0.2, 0.5, length]
    return stones, block('Kerb', [pos[0] + 0.4 * ax, 0, pos[2] + 0.4 * az], size, CONCRETE)


# ---- road vehicles parked on the site ---------------------------------------
# Static: they stand where the level puts them, as obstacles and as the dock's trailer. Built
# facing +z in their own frame; yaw turns them.

RUBBER, RIM, GLASS = '#1e1e20', '#b4b4b4', '#96c8e6'


def wheel(pos, radius=0.5, width=0.4):
    return obj('Wheel', [pos[0], radius, pos[2]], [
        {'type': 'BoxCollider', 'size': [width, 2 * radius, 2 * radius]},
        {'type': 'MeshRenderer', 'mesh': 'Wheel', 'size': [width, 2 * radius, 2 * radius], 'materials': [RUBBER, RIM]}])


def axle(z, half_track, radius=0.5, width=0.4):
    return [wheel([sx * half_track, 0, z], radius, width) for sx in (-1, 1)]


def cab(z, colour, width=2.4, height=2.5, floor=1.0, length=2.2):
    """A truck's or van's cab with its windscreen, its front at z + length / 2."""
    return [block('Cab', [0, floor, z], [width, height, length], colour),
            block('Windscreen', [0, floor + height * 0.45, z + length / 2 + 0.02], [width - 0.3, height * 0.4, 0.04], GLASS, collider=False)]


def trailer(pos, length=12, bed=1.2, yaw=90, colour='#2f5d8c'):
    """A flatbed semi-trailer on its tractor: the bed at dock height, tandem wheels at the rear,
    landing legs, a headboard; yaw 90 lays it along +x with the tractor at the +x end."""
    half = length / 2
    kingpin = half - 1.2
    kids = [block('TrailerBed', [0, bed - 0.2, 0], [2.5, 0.2, length], '#c8c8c2'),
            block('TrailerFrame', [0, 0.7, 0], [1.2, bed - 0.9, length - 0.6], '#3a3c40'),
            block('TrailerHeadboard', [0, bed, half - 0.1], [2.5, 1.1, 0.1], colour)]
    kids += [block('TrailerLeg', [sx * 0.8, 0, kingpin - 1.6], [0.15, bed - 0.9 + 0.7, 0.15], '#3a3c40') for sx in (-1, 1)]
    for z in (-half + 1.3, -half + 2.5):
        kids += axle(z, 0.95, 0.5, 0.5)
    kids += [block('TractorChassis', [0, 0.45, kingpin + 1.7], [1.1, 0.5, 5.6], '#3a3c40'),
             block('FifthWheel', [0, 0.95, kingpin], [1.2, bed - 1.15, 1.2], '#3a3c40')]
    kids += cab(kingpin + 3.4, colour)
    kids += axle(kingpin, 1.0) + axle(kingpin + 3.7, 1.0)
    return obj('Trailer', pos, None, kids, euler=[0, yaw, 0])


def van(pos, yaw=0, colour='#e6e6e0'):
    """A parked delivery van: box body behind a low cab."""
    kids = [block('VanBody', [0, 0.55, -0.7], [2.0, 2.0, 3.6], colour)] + cab(1.9, colour, 2.0, 1.3, 0.55, 1.6)
    kids += axle(-1.6, 0.85, 0.4, 0.3) + axle(1.8, 0.85, 0.4, 0.3)
    return obj('Van', pos, None, kids, euler=[0, yaw, 0])


def road(pos, length, width=6, along_x=True):
    """Asphalt with a dashed centre line, flat on the ground: it only shows where traffic runs."""
    size = [length, 0.02, width] if along_x else [width, 0.02, length]
    kids = [block('Road', [0, 0, 0], size, ASPHALT, collider=False)]
    for i in range(int(length // 4)):
        at = -length / 2 + 2 + 4 * i
        kids.append(block('RoadLine', [at, 0.02, 0] if along_x else [0, 0.02, at], [2, 0.01, 0.15] if along_x else [0.15, 0.01, 2], '#f0f0f0', collider=False))
    return obj('Road', pos, None, kids)
