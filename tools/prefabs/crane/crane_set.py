def clean(o):
    if isinstance(o, dict):
        return {k: clean(v) for k, v in o.items() if v is not None}
    if isinstance(o, list):
        return [clean(v) for v in o]
    return o

def fixlights(o):
    if isinstance(o, dict):
        for c in o.get('components', []):
            if c.get('type') == 'Light':
                c['lightType'] = 'Spot' if 'spotAngle' in c else 'Point'
        for ch in o.get('children', []):
            fixlights(ch)
        if 'object' in o:
            fixlights(o['object'])
    return o

for p in ['prefabs/Crane/CraneTruck.json', 'prefabs/Truck/DumpTruck.json', 'prefabs/Truck/Trailer.json',
          'prefabs/Truck/Trailer2.json']:
    d = json.load(open(R + '/' + p))
    write(p, fixlights(clean(d)))

KEYS = [
    ('cameraOnMouse', 'LeftAlt', 'hold: stop the mouse look, free the pointer'),
    ('cameraCraneA_B', 'C', 'orbit camera / cabin camera'),
    ('beepSound', 'H', 'horn'),
    ('handBrake', 'Space', 'hand brake'),
    ('headlinghts', 'L', 'headlights on / off'),
    ('turning', 'T', 'turn indicators on / off'),
    ('uPTruckLift', 'PageUp', 'truck lift: raise the body'),
    ('downTruckLift', 'PageDown', 'truck lift: lower the body'),
    ('rotationCraneLeft', 'E', 'slew right'),
    ('rotationCraneRight', 'Q', 'slew left'),
    ('arrowUp', 'F', 'boom down'),
    ('arrowDown', 'R', 'boom up'),
    ('arrowForward_A', 'Z', 'with LeftShift: telescope in'),
    ('arrowBack_B', 'X', 'with LeftShift: telescope out'),
    ('arrow_AB', 'LeftShift', 'the telescope\'s AB key'),
    ('hookUp_A', 'Z', 'with LeftControl: hook down'),
    ('hookDown_B', 'X', 'with LeftControl: hook up'),
    ('hook_AB', 'LeftControl', 'the hook\'s AB key'),
    ('onOffHook', 'K', 'release / stow the hook'),
    ('cargoCapture', 'B', 'capture / release the cargo under the hook'),
    ('rotationHookLeft', 'Comma', 'nothing'),
    ('rotationHookRight', 'Period', 'nothing'),
    ('onOffCrane', 'O', 'crane work on / off'),
]
for m, ab in [('FL', 'Keypad7'), ('FR', 'Keypad9'), ('BL', 'Keypad1'), ('BR', 'Keypad3')]:
    KEYS += [('supports%s_A' % m, 'KeypadPlus', 'with %s: %s jack down' % (ab, m)),
             ('supports%s_B' % m, 'KeypadMinus', 'with %s: %s jack up' % (ab, m)),
             ('supports%s_AB' % m, ab, 'the %s jack\'s AB key' % m)]
for m, ab in [('FL', 'Alpha7'), ('FR', 'Alpha8'), ('BL', 'Alpha9'), ('BR', 'Alpha0')]:
    KEYS += [('supportsLift%s_A' % m, 'Equals', 'with %s: %s beam out' % (ab, m)),
             ('supportsLift%s_B' % m, 'Minus', 'with %s: %s beam in' % (ab, m)),
             ('supportsLift%s_AB' % m, ab, 'the %s beam\'s AB key' % m)]
KEYS += [('joinTrailer', 'J', 'couple / uncouple the trailer'), ('openTrailer', 'P', 'open / close the covers')]

SIZE, GAP = 88, 4  # a hold button and the room between two

def rect(w, h, px=0.5, py=0.5):
    r = {'type': 'RectTransform', 'width': w, 'height': h}
    if px != 0.5: r['pivotX'] = px
    if py != 0.5: r['pivotY'] = py
    return r

def label(name, text, w=84, h=84, size=18, on=(1, 1, 1, 1)):
    """A button's label, in the ink that reads on the button's colour."""
    return obj(name + 'Label', [0, 0, 0], [rect(w, h), {'type': 'Text', 'text': text, 'fontSize': size, 'color': ink(list(on))}])

def hold(op, release, text, pos, target, comp, color=(0.96, 0.75, 0.12, 1), h=SIZE):
    return obj(op, pos, [rect(SIZE, h), {'type': 'Image', 'color': list(color), 'shape': 'Rounded', 'cornerRadius': 14},
                         {'type': 'HoldButton', 'onPress': [{'target': target, 'component': comp, 'op': op}],
                          'onRelease': [{'target': target, 'component': comp, 'op': release}]}],
               children=[label(op, text, SIZE - 8, h - 8, on=color)])

def button(op, text, pos, target, comp, w=120, h=88, color=(0.25, 0.55, 0.85, 1), kids=()):
    return obj(op, pos, [rect(w, h), {'type': 'Image', 'color': list(color), 'shape': 'Rounded', 'cornerRadius': 14},
                         {'type': 'Button', 'onClick': [{'target': target, 'component': comp, 'op': op}]}],
               children=[label(op, text, w - 8, h - 8, 17, on=color)] + list(kids))

def img(id, pos, w, h, color, enabled=True, shape='Rounded', px=0.5, py=0.5, sprite=None):
    c = {'type': 'Image', 'color': color, 'shape': shape, 'raycastTarget': False}
    if sprite: c['sprite'] = sprite
    if not enabled: c['enabled'] = False
    return obj(id, pos, [rect(w, h, px, py), c], id=id)

def txt(id, pos, text, size=28, enabled=True, w=90, h=40):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': [1, 1, 1, 1]}
    if not enabled: c['enabled'] = False
    return obj(id, pos, [rect(w, h), c], id=id)

def grid_panel(id, cols, rows, right_x, bottom_y):
    """A panel of cols cells across and rows (their heights, top first) at the bottom right, and
    where its cell (c, r) lies inside it, span cells wide."""
    w, h = cols * SIZE + (cols + 1) * GAP, sum(rows) + (len(rows) + 1) * GAP
    def cell(c, r, span=1):
        top = h / 2 - GAP - sum(rows[:r]) - r * GAP
        return [-w / 2 + GAP + c * (SIZE + GAP) + (span * SIZE + (span - 1) * GAP) / 2, top - rows[r] / 2, 0]
    return obj(id, [right_x - w / 2, bottom_y + h / 2, 0], [rect(w, h), {'type': 'Image', 'color': PANEL, 'shape': 'Rounded', 'cornerRadius': 16}],
               id=id), cell

def fold_cell(panel, pos, caption):
    """The panel's fold button in a cell of its own rather than over a control."""
    kids = controls.foldable(panel, caption)
    panel['children'][-1]['position'] = [pos[0], pos[1], 0]
    return kids

SW = '@Switches'
ENGINE_OFF = ('Switches', 'ONOFFTruckCrane', 'startCrane_Bool', False)

CRANE_OPS = [('kabinsolac', 'kabinsolacdur', 'Slew \u25c0'), ('kabinsagac', 'kabinsagacdur', 'Slew \u25b6'),
             ('kolukaldir', 'kolkaldirdur', 'Boom \u25b2'), ('koluindir', 'kolindirdur', 'Boom \u25bc'),
             ('koluzatac', 'koluzaltdur', 'Tele +'), ('kolkisaltac', 'kolkisaltdur', 'Tele \u2212'),
             ('halatkaldirac', 'halatkaldiracdur', 'Hook \u25b2'), ('halatindirac', 'halatindiracdur', 'Hook \u25bc')]
OUTRIGGER_OPS = [('ayaklariactir', 'ayaklaractirdur', 'Jacks \u25bc'), ('ayaklarikapattir', 'ayaklarkapattirdur', 'Jacks \u25b2'),
                 ('ayakgenisac', 'ayakgenisacdur', 'Beams out'), ('ayakdaraltkapat', 'ayakdaraltkapatdur', 'Beams in')]
# The sticks: left slew and luff, right telescope and hook; pushed forward, the boom and the hook
# go down, as on a crane's own levers. Each lever: (CraneController op, vertical, sign).
LEFT_STICK = ('Slew stick', ('\u25c0 Slew', 'Slew \u25b6', 'Boom \u25bc', 'Boom \u25b2'),
              [('LeverSlew', False, 1), ('LeverLuff', True, -1)])
RIGHT_STICK = ('Hook stick', ('Tele \u2212', 'Tele +', 'Hook \u25bc', 'Hook \u25b2'),
               [('LeverTelescope', False, 1), ('LeverHook', True, -1)])

def work_panel(id, ops, active=True, ids=''):
    """The crane's switches over its hold buttons (ops), folding, at the bottom right; ids tells
    its switches from the other layout's, of the same names."""
    grid, cell = grid_panel(id, 4, [SIZE - 24] + [SIZE] * ((len(ops) + 3) // 4), 1256, 24)
    if not active:
        grid['active'] = False
    grid['children'] = [
        controls.switch('CraneWork', cell(0, 0, 2)[:2], 2 * SIZE + GAP, SIZE - 24, '\u2692 Crane work', ('crane', 'CraneController', 'onOffCrane_Bool', True),
                        [controls.call('Switches', 'ONOFFTruckCrane', 'vinckapali')], [controls.call('Switches', 'ONOFFTruckCrane', 'vincaktif')],
                        allow=ENGINE_OFF, id=ids + 'CraneWork'),
        controls.switch('Hook', cell(2, 0)[:2], SIZE, SIZE - 24, '\u2693 Hook', ('Switches', 'ONOFFTruckCrane', 'checkOoOffCraneTruck', False),
                        [controls.call('crane', 'CraneController', 'StowHook')], [controls.call('crane', 'CraneController', 'FreeHook')],
                        allow=('crane', 'CraneController', 'onOffCrane_Bool', True), id=ids + 'Hook')]
    for i, (op, rel, text) in enumerate(ops):
        grid['children'].append(hold(op, rel, text, cell(i % 4, 1 + i // 4), '@crane', 'CraneController'))
    return fold_cell(grid, cell(3, 0)[:2], 'Crane'), grid

def crane_sticks(right_edge):
    """The two sticks side by side, the right one left of right_edge, clear of the gauges."""
    def one(id, pad, x, spec):
        caption, labels, levers = spec
        return controls.stick(id, [x, 24 + controls.STICK_H / 2], pad, caption, labels,
                              [controls.lever('crane', 'CraneController', op, v, sign) for op, v, sign in levers])
    right_x = right_edge - 8 - controls.STICK_W / 2
    return one('LeftStick', 'left', right_x - 8 - controls.STICK_W, LEFT_STICK) + one('RightStick', 'right', right_x, RIGHT_STICK)

def panel():
    # Work: the crane's switches with its sticks and the outriggers' hold buttons (or every hold
    # button: the layout chosen in the settings) at the bottom right, the information panel at the
    # bottom left, where its gauges stand.
    buttons, _ = work_panel('CranePanel', CRANE_OPS + OUTRIGGER_OPS, active=False)
    rest, grid = work_panel('StickCranePanel', OUTRIGGER_OPS, ids='Stick')
    grid_w = next(c['width'] for c in grid['components'] if c['type'] == 'RectTransform')
    crane_panel = buttons + rest + crane_sticks(1256 - grid_w)
    layout = [controls.layout(['StickCranePanel', 'LeftStickBox', 'RightStickBox'], ['CranePanel'])]
    white = [1, 1, 1, 1]
    info = obj('InfoPanel', [0, 0, 0], [{'type': 'InfoPanelCrane', 'panelCraneIm': '@panelCraneIm',
        'panelCraneRot': '@panelCraneRot', 'panelArrowPos1': '@panelArrowPos1', 'panelArrowPos2': '@panelArrowPos2',
        'panelCraneImage': '@panelCraneImage', 'panelCraneBot': '@panelCraneBot', 'rotZ': 0, 'speesRotation': 12,
        'textRotation': '@textRotation', 'textPosition1': '@textPosition1', 'meterArrowPos1': 0,
        'arrowPos1': 113.6892, 'speesArrowPos1': 31.5, 'textPosition2': '@textPosition2', 'meterArrowPos2': 0,
        'arrowPos2': 23.9, 'speesArrowPos2': 5.6, 'textStartCrane': '@textStartCrane'}], id='InfoPanel')
    # Its images stand where the crane's steps move them; the component stays outside the modes so
    # the hook's home check runs whichever mode shows. Opaque enough that the numbers read over the
    # bright ground, each gauge named.
    gauges = obj('CraneGauges', [0, 0, 0], id='CraneGauges', children=[
        img('panelCraneIm', [190, 78, 0], 340, 146, [0.08, 0.1, 0.12, 0.9], enabled=False),
        img('panelCraneRot', [62, 62, 0], 12, 64, white, enabled=False, shape='Rect'),
        img('panelArrowPos1', [113.6892, 39.8, 0], 10, 24, white, enabled=False, shape='Rect'),
        img('panelArrowPos2', [270.78, 23.9, 0], 24, 10, white, enabled=False, shape='Rect'),
        img('panelCraneImage', [330, 130, 0], 44, 30, [0.96, 0.75, 0.12, 1], enabled=False),
        img('panelCraneBot', [330, 112, 0], 44, 6, [0.96, 0.75, 0.12, 1], enabled=False),
        txt('textRotation', [62, 120, 0], '0', enabled=False),
        txt('textPosition1', [160, 80, 0], '0', enabled=False),
        txt('textPosition2', [300, 100, 0], '0', enabled=False),
        txt('textStartCrane', [230, 70, 0], 'P', size=36, enabled=False, w=50)])
    # Drive: pedals and speedometer at the bottom left, the truck's switches and body at the right.
    pedals = []
    for name, axis, value, text, pos in [('DriveForward', 'Vertical', 1, 'Drive \u25b2', [-80, 46, 0]),
                                         ('DriveBack', 'Vertical', -1, 'Back \u25bc', [-80, -46, 0]),
                                         ('SteerLeft', 'Horizontal', -1, '\u25c0', [-176, -46, 0]),
                                         ('SteerRight', 'Horizontal', 1, '\u25b6', [16, -46, 0])]:
        pedals.append(obj(name, pos, [rect(92, 92), {'type': 'Image', 'color': [0.16, 0.78, 0.35, 1], 'shape': 'Rounded',
                                                     'cornerRadius': 14},
                                      {'type': 'AxisControl', 'axis': axis, 'value': value},
                                      {'type': 'HoldButton', 'onPress': [{'target': '@' + name, 'component': 'AxisControl', 'op': 'Hold'}],
                                       'onRelease': [{'target': '@' + name, 'component': 'AxisControl', 'op': 'Let'}]}],
                          children=[label(name, text, on=(0.16, 0.78, 0.35, 1))], id=name))
    gauge = obj('Speedometer', [150, -20, 0], [rect(140, 120), {'type': 'Image', 'color': [0.05, 0.06, 0.07, 0.9],
                                                            'shape': 'Rounded', 'cornerRadius': 16}], children=[
        obj('SpeedNeedle', [0, -10, 0], [rect(6, 56, 0.5, 0.0), {'type': 'Image', 'color': [0.9, 0.2, 0.15, 1],
                                                                 'raycastTarget': False}, {'type': 'UISpeedTractor'}],
            id='SpeedNeedle', euler=[0, 0, 117.7])])
    drive_panel = controls.foldable(obj('DrivePanel', [254, 124, 0], [rect(460, 200), {'type': 'Image', 'color': PANEL,
                                                                                    'shape': 'Rounded', 'cornerRadius': 16}],
                                        children=pedals + [gauge], id='DrivePanel'), 'Drive')
    truck, tcell = grid_panel('TruckPanel', 4, [SIZE - 32] * 3, 1256, 24)
    lamp = [1, 1, 1, 50 / 255]
    truck['children'] = [
        controls.switch('StartTruck', tcell(0, 0)[:2], SIZE, SIZE - 32, '\u2699 Truck', ('Switches', 'ONOFFTruckCrane', 'startTruck_Bool', False),
                        [controls.call('Switches', 'ONOFFTruckCrane', 'StartTruck')], [controls.call('Switches', 'ONOFFTruckCrane', 'StartTruck')],
                        allow=('Switches', 'ONOFFTruckCrane', 'onBlockCrane_Bool', True)),
        # The lamps the switches light and dim stand on their buttons.
        button('HeadlightsON', '    On', tcell(1, 0), SW, 'ONOFFTruckCrane', SIZE, SIZE - 32, kids=[img('headlightsImage', [-24, 0, 0], 30, 30, lamp, sprite='ui/headlights.png')]),
        button('HeadlightsOFF', 'Lights off', tcell(2, 0), SW, 'ONOFFTruckCrane', SIZE, SIZE - 32),
        button('TurnIndicatorIEOn', '    Blink', tcell(3, 0), SW, 'ONOFFTruckCrane', SIZE, SIZE - 32, kids=[img('turnIndicatorImage', [-26, 0, 0], 30, 30, lamp, sprite='ui/indicators.png')]),
        button('OnTrailer2', 'Trailer 2', tcell(0, 1), SW, 'ONOFFTruckCrane', SIZE, SIZE - 32),
        button('OnImageOnTraile', 'Trailer \u2691', tcell(1, 1), SW, 'ONOFFTruckCrane', SIZE, SIZE - 32,
               kids=[img('iconFrame', [0, 0, 0], SIZE - 6, SIZE - 38, [1, 1, 1, 0.4], enabled=False),
                     img('trailer2Image', [30, 0, 0], 20, 20, [1, 1, 1, 1], enabled=False)]),
        hold('damperacbuton', 'damperacbutondur', 'Body \u25b2', tcell(0, 2), '@truck', 'TruckController', h=SIZE - 32),
        hold('damperkapatbuton', 'damperkapatbutondur', 'Body \u25bc', tcell(1, 2), '@truck', 'TruckController', h=SIZE - 32),
        button('kapakac', 'Gate open', tcell(2, 2), '@truck', 'TruckController', SIZE, SIZE - 32),
        button('kapakkapat', 'Gate shut', tcell(3, 2), '@truck', 'TruckController', SIZE, SIZE - 32)]
    truck_panel = fold_cell(truck, tcell(3, 1)[:2], 'Truck')
    icons = obj('Icons', [0, 0, 0], children=[
        img('iconPoint', [640, 400, 0], 60, 60, [0.16, 0.78, 0.35, 1], enabled=False, shape='Circle'),
        img('imageHook', [640, 470, 0], 60, 60, [0.96, 0.75, 0.12, 1], enabled=False, shape='Circle')])
    # In both modes: the crane's engine, which drives the truck and works the crane, beside the toggle.
    (x, y), sw_w, sw_h = controls.TOGGLE
    engine = controls.switch('StartCrane', [x, y - sw_h - 6], sw_w, sw_h, '\u2699 Crane engine', ENGINE_OFF,
                             [controls.call('Switches', 'ONOFFTruckCrane', 'StartCrane')], [controls.call('Switches', 'ONOFFTruckCrane', 'StartCrane')],
                             allow=('Switches', 'ONOFFTruckCrane', 'onBlockTruck_Bool', True))
    work = controls.group('CraneWorkControls', crane_panel + [gauges])
    drive = controls.group('CraneDriveControls', drive_panel + truck_panel, active=False)
    canvas = obj('CranePanelCanvas', [0, 0, 0], [{'type': 'Canvas', 'sortOrder': MACHINE}, {'type': 'KeyLabels', 'machine': 'Crane'}], id='CranePanelCanvas',
                 children=[info, icons, work, drive, engine] + controls.modes(['CraneDriveControls'], ['CraneWorkControls'], True) + layout)
    return {'objects': [canvas]}

write('prefabs/ui/CranePanel.json', panel())

def crane_set():
    keys = {'type': 'KeyController'}
    for f, k, _ in KEYS:
        keys[f] = k
    orbit = obj('OrbitCamera', [0, 6, -12], [{'type': 'Camera', 'depth': 1},
        {'type': 'AudioSource', 'playOnAwake': False}, {'type': 'AudioListener'},
        {'type': 'CameraOrbitCar', 'keyControllerScript': '@KeyController', 'truckCam': '@truck/TruckCabin',
         'craneCam': '@crane/CraneCabin', 'distance': 18, 'x': 200, 'y': 20}], id='OrbitCamera')
    cab = obj('CabinCamera', [0, 3, 0], [{'type': 'Camera', 'depth': 2, 'enabled': False},
        {'type': 'CamCabine', 'keyControllerScript': '@KeyController', 'cameraOrbitCarScript': '@OrbitCamera',
         'cabina': '@crane/CraneCabin', 'x': 180, 'y': 10, 'distance': 6}], id='CabinCamera')
    sw = {'type': 'ONOFFTruckCrane', 'keyControllerScript': '@KeyController',
          'startEngine': 'sounds/engine_start.wav', 'stopEngine': 'sounds/engine_stop.wav',
          'cameraCranTruck': '@OrbitCamera', 'camCabine': '@CabinCamera', 'cameraOrbitCarScript': '@OrbitCamera',
          'materialTruck': LAMPT, 'headlights_Truck': ['@truck/headlightTruck0', '@truck/headlightTruck1'],
          'turnIndicatorTruck': ['@truck/indicatorTruck0', '@truck/indicatorTruck1'],
          'carControllerTruck': '@truck', 'sound_Truck': '@truck', 'com1': '@truck/com1',
          'dop1': '@dop1', 'dop2': '@dop2', 'trailer2': '@trailer2', 'trailerTruck': '@trailer',
          'trailer2Image': '@ui/trailer2Image', 'iconFrame': '@ui/iconFrame', 'materialCrane': LAMPC,
          'headlights_Crane': ['@crane/headlightCrane0', '@crane/headlightCrane1'],
          'turnIndicatorCrane': ['@crane/indicatorCrane%d' % i for i in range(4)],
          'carControllerCrane': '@crane', 'sound_Crane': '@crane', 'craneControllerScript': '@crane',
          'headlightsImage': '@ui/headlightsImage', 'turnIndicatorImage': '@ui/turnIndicatorImage',
          'turnIndicatorSound': 'sounds/indicator_tick.wav', 'craneController': '@crane',
          'InfoPanelCraneScript': '@ui/InfoPanel'}
    objects = [
        obj('KeyController', [0, 0, 0], [keys, {'type': 'MachineBindings', 'machine': 'Crane', 'parts': ['@truck']}], id='KeyController'),
        obj('Switches', [0, 0, 0], [sw], id='Switches'),
        orbit, cab,
        {'template': 'Crane/CraneTruck', 'id': 'crane', 'position': [0, 0, 0], 'override': {'.': {'components': {
            'CarControllerCrane': {'keyControllerScript': '@KeyController'},
            'CraneController': {'keyControllerScript': '@KeyController', 'oNOFFTruckCraneScripr': '@Switches',
                                'InfoPanelCraneScript': '@ui/InfoPanel'}}}}},
        {'template': 'Truck/DumpTruck', 'id': 'truck', 'position': [-8, 0, 0], 'override': {'.': {'components': {
            'CarControllerTruck': {'keyControllerScript': '@KeyController'}}}}},
        {'template': 'Truck/Trailer', 'id': 'trailer', 'position': [-8, 0, -9], 'override': {'.': {'components': {
            'Trailer': {'keyControllerScript': '@KeyController', 'oNOFFTruckCraneScript': '@Switches',
                        'iconPoint': '@ui/iconPoint', 'pointTruck': '@truck/pointTruck', 'truck': '@truck'}}}}},
        {'template': 'Truck/Trailer2', 'id': 'trailer2', 'position': [-14, 0, -9], 'active': False,
         'override': {'.': {'components': {'Trailer2': {'keyControllerScript': '@KeyController'}}}}},
        obj('dop1', [-14, 0.3, -7], [mesh('Box', [0.8, 0.6, 0.8], YEL)], id='dop1'),
        obj('dop2', [-14, 0.3, -11], [mesh('Box', [0.8, 0.6, 0.8], YEL)], id='dop2'),
        {'include': 'prefabs/ui/CranePanel.json', 'id': 'ui'},
    ]
    return {'objects': objects}

write('prefabs/Crane/CraneTruckSet.json', crane_set())

