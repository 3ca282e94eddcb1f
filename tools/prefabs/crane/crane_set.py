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

def rect(w, h, px=0.5, py=0.5):
    r = {'type': 'RectTransform', 'width': w, 'height': h}
    if px != 0.5: r['pivotX'] = px
    if py != 0.5: r['pivotY'] = py
    return r

def label(name, text, w=84, h=84, size=18, on=(1, 1, 1, 1)):
    """A button's label, in the ink that reads on the button's colour."""
    return obj(name + 'Label', [0, 0, 0], [rect(w, h), {'type': 'Text', 'text': text, 'fontSize': size, 'color': ink(list(on))}])

def hold(op, release, text, pos, target, comp, color=(0.96, 0.75, 0.12, 1)):
    return obj(op, pos, [rect(92, 92), {'type': 'Image', 'color': list(color), 'shape': 'Rounded', 'cornerRadius': 14},
                         {'type': 'HoldButton', 'onPress': [{'target': target, 'component': comp, 'op': op}],
                          'onRelease': [{'target': target, 'component': comp, 'op': release}]}],
               children=[label(op, text, on=color)])

def button(op, text, pos, target, comp, w=120, h=88, color=(0.25, 0.55, 0.85, 1)):
    return obj(op, pos, [rect(w, h), {'type': 'Image', 'color': list(color), 'shape': 'Rounded', 'cornerRadius': 14},
                         {'type': 'Button', 'onClick': [{'target': target, 'component': comp, 'op': op}]}],
               children=[label(op, text, w - 8, h - 8, 17, on=color)])

def img(id, pos, w, h, color, enabled=True, shape='Rounded', px=0.5, py=0.5, sprite=None):
    c = {'type': 'Image', 'color': color, 'shape': shape, 'raycastTarget': False}
    if sprite: c['sprite'] = sprite
    if not enabled: c['enabled'] = False
    return obj(id, pos, [rect(w, h, px, py), c], id=id)

def txt(id, pos, text, size=28, enabled=True, w=90, h=40):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': [1, 1, 1, 1]}
    if not enabled: c['enabled'] = False
    return obj(id, pos, [rect(w, h), c], id=id)

def panel():
    crane_ops = [('kabinsolac', 'kabinsolacdur', 'Slew \u25c0'), ('kabinsagac', 'kabinsagacdur', 'Slew \u25b6'),
                 ('kolukaldir', 'kolkaldirdur', 'Boom \u25b2'), ('koluindir', 'kolindirdur', 'Boom \u25bc'),
                 ('koluzatac', 'koluzaltdur', 'Tele +'), ('kolkisaltac', 'kolkisaltdur', 'Tele \u2212'),
                 ('halatkaldirac', 'halatkaldiracdur', 'Hook \u25b2'), ('halatindirac', 'halatindiracdur', 'Hook \u25bc'),
                 ('ayaklariactir', 'ayaklaractirdur', 'Jacks \u25bc'), ('ayaklarikapattir', 'ayaklarkapattirdur', 'Jacks \u25b2'),
                 ('ayakgenisac', 'ayakgenisacdur', 'Beams out'), ('ayakdaraltkapat', 'ayakdaraltkapatdur', 'Beams in')]
    grid = []
    for i, (op, rel, text) in enumerate(crane_ops):
        col, row = i % 4, i // 4
        grid.append(hold(op, rel, text, [-150 + col * 100, 100 - row * 100, 0], '@crane', 'CraneController'))
    crane_panel = obj('CranePanel', [1052, 184, 0], [rect(420, 320), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75],
                                                                     'shape': 'Rounded', 'cornerRadius': 16}],
                      id='CranePanel', children=grid)
    truck_ops = [hold('damperacbuton', 'damperacbutondur', 'Body \u25b2', [-150, 0, 0], '@truck', 'TruckController'),
                 hold('damperkapatbuton', 'damperkapatbutondur', 'Body \u25bc', [-50, 0, 0], '@truck', 'TruckController'),
                 button('kapakac', 'Gate open', [62, 0, 0], '@truck', 'TruckController', w=110),
                 button('kapakkapat', 'Gate shut', [178, 0, 0], '@truck', 'TruckController', w=110)]
    truck_panel = obj('DumpPanel', [1022, 440, 0], [rect(480, 110), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75],
                                                                    'shape': 'Rounded', 'cornerRadius': 16}],
                      id='DumpPanel', children=truck_ops)
    sw = [('StartCrane', 'Crane engine', '@Switches', 'ONOFFTruckCrane'),
          ('StartTruck', 'Truck engine', '@Switches', 'ONOFFTruckCrane'),
          ('vincaktif', 'Crane work on', '@Switches', 'ONOFFTruckCrane'),
          ('vinckapali', 'Crane work off', '@Switches', 'ONOFFTruckCrane'),
          ('HeadlightsON', 'Lights on', '@Switches', 'ONOFFTruckCrane'),
          ('HeadlightsOFF', 'Lights off', '@Switches', 'ONOFFTruckCrane'),
          ('TurnIndicatorIEOn', 'Blink', '@Switches', 'ONOFFTruckCrane'),
          ('hokac', 'Hook free', '@crane', 'CraneController'),
          ('hokkapat', 'Hook stow', '@crane', 'CraneController'),
          ('CheckONHook', 'Check hook', '@Switches', 'ONOFFTruckCrane'),
          ('OnTrailer2', 'Trailer 2', '@Switches', 'ONOFFTruckCrane'),
          ('OnImageOnTraile', 'Trailer icon', '@Switches', 'ONOFFTruckCrane')]
    switches = []
    for i, (op, text, target, comp) in enumerate(sw):
        col, row = i % 3, i // 3
        switches.append(button(op, text, [-128 + col * 128, 123 - row * 82, 0], target, comp, h=74))
    # Under the level's two-line task panel (its bottom at y 580), over the information panel (top at y 160).
    switch_panel = obj('SwitchPanel', [222, 404, 0], [rect(398, 340), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75],
                                                                       'shape': 'Rounded', 'cornerRadius': 16}],
                       id='SwitchPanel', children=switches)
    white = [1, 1, 1, 1]
    info = obj('InfoPanel', [0, 0, 0], [{'type': 'InfoPanelCrane', 'panelCraneIm': '@panelCraneIm',
        'panelCraneRot': '@panelCraneRot', 'panelArrowPos1': '@panelArrowPos1', 'panelArrowPos2': '@panelArrowPos2',
        'panelCraneImage': '@panelCraneImage', 'panelCraneBot': '@panelCraneBot', 'rotZ': 0, 'speesRotation': 12,
        'textRotation': '@textRotation', 'textPosition1': '@textPosition1', 'meterArrowPos1': 0,
        'arrowPos1': 113.6892, 'speesArrowPos1': 31.5, 'textPosition2': '@textPosition2', 'meterArrowPos2': 0,
        'arrowPos2': 23.9, 'speesArrowPos2': 5.6, 'textStartCrane': '@textStartCrane'}], id='InfoPanel', children=[
        # Behind the dial's number above it too, so every number reads against the sky.
        img('panelCraneIm', [190, 78, 0], 340, 146, [0.08, 0.1, 0.12, 0.75], enabled=False),
        img('panelCraneRot', [62, 62, 0], 12, 64, white, enabled=False, shape='Rect'),
        img('panelArrowPos1', [113.6892, 39.8, 0], 10, 24, white, enabled=False, shape='Rect'),
        img('panelArrowPos2', [270.78, 23.9, 0], 24, 10, white, enabled=False, shape='Rect'),
        img('panelCraneImage', [330, 140, 0], 60, 40, [0.96, 0.75, 0.12, 1], enabled=False),
        img('panelCraneBot', [330, 120, 0], 60, 8, [0.96, 0.75, 0.12, 1], enabled=False),
        txt('textRotation', [62, 120, 0], '0', enabled=False),
        txt('textPosition1', [160, 80, 0], '0', enabled=False),
        txt('textPosition2', [300, 100, 0], '0', enabled=False),
        txt('textStartCrane', [230, 70, 0], 'P', size=36, enabled=False, w=50)])
    icons = obj('Icons', [0, 0, 0], children=[
        # The lamps sit left of the advertisement banner (x 480-800), above the task panel, on a dark
        # plate so the dim ones read against the sky too.
        img('LampPlate', [390, 692, 0], 156, 52, PANEL),
        img('headlightsImage', [340, 692, 0], 40, 40, [1, 1, 1, 50 / 255], sprite='ui/headlights.png'),
        img('turnIndicatorImage', [390, 692, 0], 40, 40, [1, 1, 1, 50 / 255], sprite='ui/indicators.png'),
        img('trailer2Image', [440, 692, 0], 40, 40, [1, 1, 1, 1], enabled=False),
        img('iconFrame', [440, 692, 0], 48, 48, [1, 1, 1, 0.4], enabled=False),
        img('iconPoint', [640, 400, 0], 60, 60, [0.16, 0.78, 0.35, 1], enabled=False, shape='Circle'),
        img('imageHook', [640, 470, 0], 60, 60, [0.96, 0.75, 0.12, 1], enabled=False, shape='Circle')])
    # Bottom centre, beside the pedals; the crane's information panel holds the bottom left.
    gauge = obj('Speedometer', [755, 76, 0], [rect(150, 130), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75],
                                                             'shape': 'Rounded', 'cornerRadius': 16}], children=[
        obj('SpeedNeedle', [0, -10, 0], [rect(6, 56, 0.5, 0.0), {'type': 'Image', 'color': [0.9, 0.2, 0.15, 1],
                                                                 'raycastTarget': False}, {'type': 'UISpeedTractor'}],
            id='SpeedNeedle', euler=[0, 0, 117.7])])
    # Pedals and steering on the left thumb's side; they feed the driving axes of whichever drive runs.
    pedals = []
    for name, axis, value, text, pos in [('DriveForward', 'Vertical', 1, 'Drive \u25b2', [0, 46, 0]),
                                         ('DriveBack', 'Vertical', -1, 'Back \u25bc', [0, -46, 0]),
                                         ('SteerLeft', 'Horizontal', -1, '\u25c0', [-100, 0, 0]),
                                         ('SteerRight', 'Horizontal', 1, '\u25b6', [100, 0, 0])]:
        pedals.append(obj(name, pos, [rect(92, 92), {'type': 'Image', 'color': [0.16, 0.78, 0.35, 1], 'shape': 'Rounded',
                                                     'cornerRadius': 14},
                                      {'type': 'AxisControl', 'axis': axis, 'value': value},
                                      {'type': 'HoldButton', 'onPress': [{'target': '@' + name, 'component': 'AxisControl', 'op': 'Hold'}],
                                       'onRelease': [{'target': '@' + name, 'component': 'AxisControl', 'op': 'Let'}]}],
                          children=[label(name, text, on=(0.16, 0.78, 0.35, 1))], id=name))
    drive_panel = obj('DrivePanel', [520, 124, 0], [rect(300, 200), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75],
                                                                    'shape': 'Rounded', 'cornerRadius': 16}],
                      children=pedals, id='DrivePanel')
    canvas = obj('CranePanelCanvas', [0, 0, 0], [{'type': 'Canvas', 'sortOrder': MACHINE}, {'type': 'KeyLabels', 'machine': 'Crane'}], id='CranePanelCanvas',
                 children=[crane_panel, truck_panel, switch_panel, info, icons, gauge, drive_panel])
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

