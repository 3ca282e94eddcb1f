"""What shows a new player the job: each line's steps in one table (the guide of its first level
and the "How to play" list of every level), the signs of cargo taken by the tool, the crane's
drop line."""
from levels import site as s
from screen import BOX, DIALOG, DIM, layer

# Each step: what to do, the on-screen controls for it in the hold buttons' layout (they pulse
# while it is the step), the machine state that ticks it off, and for "Shown" what must be on
# screen. STICKS names what stands for a control or a panel in the sticks layout.
STEPS = {
    'Crane': [
        ("Tap Crane engine to start it", ['StartCrane'], 'CraneEngineOn'),
        ('Turn crane work on', ['CraneWork'], 'CraneWorkOn'),
        ('Hold Beams out until the beams stop', ['ayakgenisac'], 'BeamsOut'),
        ('Hold Jacks \u25bc until the truck stands on them', ['ayaklariactir'], 'JacksDown'),
        ('Free the hook', ['Hook'], 'HookFree'),
        ('Raise the boom with Boom \u25b2', ['kolukaldir'], 'BoomRaised'),
        ('Slew until the yellow marker lies on a crate', ['kabinsolac', 'kabinsagac'], 'HookOverCargo'),
        ('Lower the hook onto the crate', ['halatindirac'], 'HookAtCargo'),
        ('Attach the crate', ['bagla'], 'CargoAttached'),
        ('Hoist the crate with Hook \u25b2', ['halatkaldirac'], 'CargoLifted'),
        ('Slew the crate over the green zone', ['kabinsolac', 'kabinsagac'], 'CargoOverZone'),
        ('Lower it onto the zone, then Release', ['halatindirac', 'kes'], 'Delivered'),
    ],
    'Excavator': [
        ('Tap \u21c4 Loader for the loader buttons', ['ShowLoaderLegs'], 'Shown', 'BackhoePanelButtonsPage2'),
        ('Hold Dump \u25bc half a second, then tap \u21c4 Drive', ['indirbuton', 'ToggleMode'], 'Shown', 'DrivePedals'),
        ('Drive the bucket into the stone', ['DriveForward'], 'CargoHeld'),
        ('Tap \u21c4 Work for the loader buttons', ['ToggleMode'], 'Shown', 'BackhoePanelButtonsPage2'),
        ('Raise the Arm \u25b2, then Curl \u25b2 the bucket', ['kaldirbuton', 'butononkovakaldir'], 'CargoLifted'),
        ('Tap \u21c4 Drive for the pedals', ['ToggleMode'], 'Shown', 'DrivePedals'),
        ('Back up until the stone is over the green zone', ['DriveBack'], 'CargoOverZone'),
        ('Tap \u21c4 Work for the loader buttons', ['ToggleMode'], 'Shown', 'BackhoePanelButtonsPage2'),
        ('Dump \u25bc the stone', ['indirbuton'], 'Delivered'),
    ],
    'Forklift': [
        ('Drive the forks under the pallet', ['DriveForward'], 'CargoHeld'),
        ('Tap \u21c4 Work for the fork buttons', ['ToggleMode'], 'Shown', 'ArmPanel'),
        ('Tilt \u25c0 the mast back, then raise the Forks \u25b2', ['bombirgeriac', 'arkakaldirbuton'], 'CargoLifted'),
        ('Tap \u21c4 Drive for the pedals', ['ToggleMode'], 'Shown', 'DrivePedals'),
        ('Drive the pallet over the green zone', ['DriveForward'], 'CargoOverZone'),
        ('Tap \u21c4 Work for the fork buttons', ['ToggleMode'], 'Shown', 'ArmPanel'),
        ('Lower the Forks \u25bc to set it down', ['arkaindirbuton'], 'Delivered'),
    ],
    'DemolitionShear': [
        ('Lower the boom until the debris is between the jaws', ['bombirileriac'], 'CargoHeld'),
        ('Close \u25b6\u25c0 the jaws', ['arkakaldirbuton'], 'CargoGripped'),
        ('Raise the boom', ['bombirgeriac'], 'CargoLifted'),
        ('Slew the debris over the green zone', ['kepcebirac', 'kepcekapats'], 'CargoOverZone'),
        ('Open \u25c0\u25b6 the jaws', ['arkaindirbuton'], 'Delivered'),
    ],
}

# The rear arm's sticks, the same on the backhoe and the shear: left slew and stick, right boom and
# bucket (or shear).
REAR_ARM_STICKS = {**dict.fromkeys(['kepcebirac', 'kepcekapats', 'bomikigeriac', 'bomikiileriac'], 'LeftStick'),
                   **dict.fromkeys(['bombirgeriac', 'bombirileriac', 'arkabomkapat', 'arkabomacs'], 'RightStick')}
STICKS = {
    'Crane': {**dict.fromkeys(['kabinsolac', 'kabinsagac', 'kolukaldir', 'koluindir'], 'LeftStick'),
              **dict.fromkeys(['koluzatac', 'kolkisaltac', 'halatkaldirac', 'halatindirac'], 'RightStick')},
    # The sticks' layout pages the rest of the arm as Arm, Loader, Legs.
    'Excavator': {**REAR_ARM_STICKS, 'ShowLoaderLegs': 'ShowLoader', 'BackhoePanelButtonsPage2': 'BackhoePanelPage2'},
    'Forklift': {},
    'DemolitionShear': REAR_ARM_STICKS,
}


def in_sticks(line, names):
    """The controls of the sticks layout for those of the hold buttons', each once, in order."""
    out = []
    for n in names:
        n = STICKS[line].get(n, n)
        if n not in out:
            out.append(n)
    return out

# Under the first step of each guide: what nothing on screen says.
TIP = 'Hold buttons down to move; drag to look round, wheel or pinch to zoom'

MACHINE_ID = {'Crane': 'set/crane', 'Excavator': 'backhoe', 'Forklift': 'forklift', 'DemolitionShear': 'demolition'}

# Where the tool takes its cargo: (sign, probes, box centre, box size, box on the cargo, probe point).
INDICATORS = {
    'Excavator': [('Stone in the loader bucket', ['plate'], [0, -0.25, 0.45], [2.2, 0.7, 1.0], False, None),
                  ('Stone in the rear bucket', ['RearBucket'], [0, -0.35, 0.33], [0.75, 0.6, 0.6], False, None)],
    # The forks' blades anywhere across the pallet, from 15 cm below its underside to 20 cm over its
    # deck: a pallet rocking on raised forks is still on them, and no fork gets over the deck past
    # its load.
    'Forklift': [('Both forks under the pallet', ['ForkL', 'ForkR'], [0, 0.175, 0], [1.2, 0.65, 1.0], True, [0, 0, 0.6])],
    'DemolitionShear': [('Debris between the jaws', [], None, None, False, None)],
}
# Jaws that judge for themselves where a piece is taken: where closing them grips it.
GRIPS = {'DemolitionShear': 'ShearMouth'}
SIGN = ([640, 548], 340, 40)  # under the task panel, clear of every machine's controls
HOW_BUTTON = ([930, 690], 180, 44)  # right of the banner, left of home and replay


def indicators(line, tag):
    """The level objects of the line's indicators and their signs (for the level's canvas)."""
    objs, signs = [], []
    for i, (caption, probes, centre, size, on_cargo, point) in enumerate(INDICATORS.get(line, []), 1):
        sid = 'cargoSign%d' % i
        (pos, w, h) = SIGN
        signs.append(s.obj('CargoSign', [pos[0], pos[1], 0], [s.rect(w, h), s.image([0.08, 0.4, 0.18, 0.95])],
                           [s.obj('CargoSignLabel', [0, 0, 0], [s.rect(w - 12, h - 6), s.text('✓ ' + caption, 20)])], id=sid, active=False))
        comp = {'type': 'CargoIndicator', 'probes': ['@%s/%s' % (MACHINE_ID[line], p) for p in probes], 'cargoTag': tag,
                'boxOnCargo': on_cargo, 'sign': '@' + sid}
        if line in GRIPS:
            comp['grip'] = '@%s/%s' % (MACHINE_ID[line], GRIPS[line])
        else:
            comp.update({'centre': centre, 'size': size})
        if point:
            comp['probePoint'] = point
        objs.append(s.obj('CargoIndicator', None, [comp], id='indicator%d' % i))
    return objs, signs


def drop_line():
    """Straight down from the crane's free hook to where it would land."""
    marker = s.obj('DropMarker', [0, 0, 0], [{'type': 'MeshRenderer', 'mesh': 'Cylinder', 'size': [0.9, 0.02, 0.9], 'materials': ['#f5be1ecc']}],
                   id='dropMarker', active=False)
    line = s.obj('DropLine', None, [
        {'type': 'LineRenderer', 'startWidth': 0.04, 'endWidth': 0.04, 'startColor': [0.96, 0.75, 0.12, 1], 'endColor': [0.96, 0.75, 0.12, 1],
         'material': 'materials/crane/cable.json'},
        {'type': 'DropLine', 'crane': '@set/crane', 'hook': '@set/crane/hook', 'line': '@dropLine', 'marker': '@dropMarker'},
    ], id='dropLine')
    return [line, marker]


def guide(line, tag):
    """The first level's guide: its steps, what it reads and where it writes."""
    steps = []
    for i, (text, controls, check, *shown) in enumerate(STEPS[line], 1):
        # One line of the step's box (540 wide at 18 high holds about 66 characters): a longer one
        # wraps onto the line under it.
        assert len('Step %d of %d: %s' % (i, len(STEPS[line]), text)) <= 64, text
        comp = {'type': 'GuideStep', 'text': text, 'controls': in_sticks(line, controls), 'check': check}
        if comp['controls'] != controls:
            comp['buttonControls'] = controls
        if shown:
            comp['shown'] = in_sticks(line, shown)[0]
            if comp['shown'] != shown[0]:
                comp['buttonShown'] = shown[0]
        steps.append(s.obj('GuideStep', None, [comp], id='step%d' % i))
    comp = {'type': 'LevelGuide', 'steps': ['@step%d' % i for i in range(1, len(steps) + 1)], 'stepText': '@guideStep',
            'nextText': '@guideNext', 'tip': TIP, 'zone': '@zone', 'cargoTag': tag}
    if line == 'Crane':
        comp.update({'crane': '@set/crane', 'switches': '@set/Switches'})
    elif INDICATORS.get(line):
        comp['indicator'] = '@indicator1'
    return s.obj('Guide', None, [comp], steps, id='guide')


def how_to_play(line, word):
    """The button every level shows and the list of the line's steps it opens."""
    pos, w, h = HOW_BUTTON
    panel = 'howToPlay'
    button = s.ui_button('HowToPlayButton', pos, w, h, 'How to play', [s.call(panel, 'PanelSwitch', 'Show')], '#f5be1e', id='howToPlayButton')
    lines = '\n'.join('%d. %s' % (i, t[0]) for i, t in enumerate(STEPS[line], 1))
    rows = len(STEPS[line])
    box_h = 150 + 26 * rows
    close = s.ui_button('HowToPlayClose', [0, -box_h / 2 + 45], 200, 60, 'Close', [s.call(panel, 'PanelSwitch', 'Hide')], '#d0d0d0')
    dialog = s.obj('HowToPlay', [640, 360, 0], [s.rect(1280, 720), {'type': 'Image', 'color': DIM, 'shape': 'Rect', 'raycastTarget': True},
                                                layer(DIALOG), {'type': 'PanelSwitch'}], [
        s.obj('HowToPlayBox', [0, 0, 0], [s.rect(760, box_h), {'type': 'Image', 'color': BOX, 'shape': 'Rounded', 'raycastTarget': True}], [
            s.obj('HowToPlayTitle', [0, box_h / 2 - 35, 0], [s.rect(700, 40), s.text('How to play: %s' % word, 28)]),
            s.obj('HowToPlaySteps', [0, 5, 0], [s.rect(700, 26 * rows), {**s.text(lines, 20), 'alignment': 'MiddleLeft'}]),
            close,
        ]),
    ], id=panel, active=False)
    return [button, dialog]
