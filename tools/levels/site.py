"""Scene pieces of a level: machines, cargo, the zone, obstacles, fixtures, panels."""

CONCRETE = 'materials/backhoe/concrete.json'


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


def text(s, size=20): return {'type': 'Text', 'text': s, 'fontSize': size, 'color': [1, 1, 1, 1], 'alignment': 'MiddleCenter'}


def image(color): return {'type': 'Image', 'color': color, 'shape': 'Rounded', 'raycastTarget': True}


def call(target, comp, op):
    return {'target': '@' + target, 'component': comp, 'op': op}


def ui_button(name, pos, w, h, caption, calls, colour, id=None, active=True):
    return obj(name, [pos[0], pos[1], 0], [rect(w, h), image(colour), {'type': 'Button', 'onClick': calls}, {'type': 'Animator'}],
               [obj(name + 'Label', [0, 0, 0], [rect(w - 12, h - 8), text(caption, 20)])], id=id, active=active)


def overlay(name, caption, id, seconds=None, switch=True):
    """A loading or wait label on a dimmed screen; with seconds, a bar that fills over that wait."""
    comps = [rect(1280, 720), {'type': 'Image', 'color': [0, 0, 0, 0.6], 'shape': 'Rect', 'raycastTarget': True}]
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
    cargo = {'kargosayisi': target, 'finish': '@finish'}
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


def level_canvas(hint, target_text, line, crate_buttons=None, extra=None):
    """The level's own canvas: the "CarPanel" with the task and the hidden finish panel."""
    sgm = 'SimulatorGameManager'
    # Room for a hint of two lines above the target, the panel's top under the banner's.
    car_panel = obj('CarPanel', [460, 624, 0], [rect(560, 84), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75], 'shape': 'Rounded', 'raycastTarget': False}], [
        obj('CarPanelTask', [0, 15, 0], [rect(540, 44), text(hint, 16)]),
        obj('CarPanelTarget', [0, -26, 0], [rect(540, 26), text(target_text, 20)], id='target'),
    ], id='carPanel')
    finish = {'template': 'Levels/FinishPanel', 'id': 'finish', 'active': False, 'override': {
        'next': {'components': {'Button': {'onClick': [call(sgm, sgm, line + 'NextLevelButton')]}}},
        'replay': {'components': {'Button': {'onClick': [call('LoadingText', 'PanelSwitch', 'Show'), call(sgm, sgm, 'ReplayButton')]}}},
        'home': {'components': {'Button': {'onClick': [call(sgm, sgm, 'HomeButton')]}}},
    }}
    # The crane set has no "DownPanel" of its own; the hook buttons are the controls the completion hides.
    down = [obj('DownPanel', None, None, crate_buttons, id='downPanel')] if crate_buttons else []
    return obj('LevelCanvas', None, [{'type': 'Canvas', 'sortOrder': 12}], [car_panel] + down + (extra or []) + [finish])


# ---- machines -------------------------------------------------------------

def crane_machine(view):
    """The crane truck set; view is its orbit camera's start (yaw, pitch, distance)."""
    yaw, pitch, distance = view
    return [{'include': 'prefabs/Crane/CraneTruckSet.json', 'id': 'set', 'override': {
        'OrbitCamera': {'components': {'CameraOrbitCar': {'x': yaw, 'y': pitch, 'distance': distance}}}}}]


def wheeled_machine(template, panel, mid, view):
    """A machine with its orbit camera, starting at view = (yaw, pitch, distance), and its panel."""
    yaw, pitch, distance = view
    return [
        obj('MachineCamera', [0, 5, -10], [{'type': 'Camera', 'depth': 1}, {'type': 'AudioListener'},
                                           {'type': 'CameraOrbitEx', 'target_Car': '@' + mid, 'x': yaw, 'y': pitch, 'distance': distance}]),
        {'template': template, 'id': mid, 'position': [0, 0.05, 0]},
        {'include': 'prefabs/ui/%s.json' % panel, 'id': 'panel'},
    ]


# ---- cargo ----------------------------------------------------------------

def crate(i, pos, size=1.2):
    h = size / 2
    pts = [obj('pointCargo%d' % k, [sx * (h - 0.05), h, sz * (h - 0.05)], id='c%dp%d' % (i, k))
           for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)], 1)]
    props = {'type': 'Props', 'keyControllerScript': '@set/KeyController', 'imageHook': '@set/ui/imageHook',
             'hookCraneR': '@set/crane/hook', 'pointHook': '@set/crane/hook', 'pointHookCargo': '@set/crane/pointHookCargo',
             'matLineRen': 'materials/crane/cable.json', 'butonac': '@bagla%d' % i}
    for k in range(1, 5):
        props['pointCargo%d' % k] = '@c%dp%d' % (i, k)
    return obj('Crate', [pos[0], pos[1] + h, pos[2]], [
        {'type': 'Rigidbody', 'mass': 400, 'drag': 0.1, 'angularDrag': 0.5},
        {'type': 'BoxCollider', 'size': [size] * 3, 'friction': 0.8},
        {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [size] * 3, 'materials': ['#96693c']},
        props,
    ], [obj('CrateTrigger', [0, h + 0.5, 0], [{'type': 'BoxCollider', 'isTrigger': True, 'size': [size + 0.4, size + 1.0, size + 0.4]}])] + pts,
        id='crate%d' % i, tag='Cargo')


def crate_buttons(count):
    kids = [ui_button('bagla', [880, 540], 140, 80, 'Hook on', [call('crate%d' % i, 'Props', 'bagla')], [0.16, 0.78, 0.35, 1],
                      id='bagla%d' % i, active=False) for i in range(1, count + 1)]
    kids.append(ui_button('kes', [1030, 540], 140, 80, 'Hook off', [call('crate%d' % i, 'Props', 'kes') for i in range(1, count + 1)],
                          [0.8, 0.25, 0.2, 1], id='kes'))
    return kids


def piece(template, pos, name):
    return {'template': template, 'name': name, 'position': list(pos)}


# ---- fixtures (scenery templates of the site) ------------------------------

def fixture(template, pos, euler=None):
    o = {'template': 'Site/' + template, 'position': list(pos)}
    if euler: o['euler'] = list(euler)
    return o


# ---- sand for the pool -------------------------------------------------------

def sand_pile(pos, count=3):
    """Sand lumps in a row before a low kerb, so the front bucket scoops them the way it takes a
    stone off the kerb; tipped into a sand pool they fill it."""
    kerb = block('SandKerb', [pos[0], 0, pos[2] + 0.5], [3, 0.5, 0.2], CONCRETE)
    lumps = [piece('Site/SandLump', [round(pos[0] + 0.6 * (i - (count - 1) / 2), 2), 0.22, pos[2]], 'SandLump')
             for i in range(count)]
    return [kerb] + lumps
