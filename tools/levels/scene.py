"""Writes the level includes, the finish panel template, "Levels" and "FreeRide"."""
import json
import os
from levels import freeride
from levels import world
from levels import view
from levels import site as s
from levels import guide
from levels.lines import TABLES, TAG, WORD, CARGO_WORD, needed
from screen import BOX, DIM, FINISH, SCREEN, layer

LINES = ['Crane', 'Excavator', 'Forklift', 'DemolitionShear']
MACHINE = {'Excavator': ('Backhoe/Backhoe', 'BackhoePanel', 'backhoe'), 'Forklift': ('Forklift/Forklift', 'ForkliftPanel', 'forklift'),
           'DemolitionShear': ('Demolition/Demolition', 'DemolitionPanel', 'demolition')}
CARGO_TEMPLATE = {'Excavator': ('Backhoe/Stone', 'Stone'), 'Forklift': ('Forklift/Pallet', 'Pallet'),
                  'DemolitionShear': ('Demolition/Debris', 'Debris')}
# What each line's orbit camera circles (the crane set's crane cab, a wheeled machine's root), the
# nearest it starts (far enough that the machine leaves room on screen), rough boxes of what
# stands at the start and hides what lies behind it (the machine's body, and the crane set's dump
# truck and trailer), and where the machine's tools stand at the start: the player looks for them.
ORBIT = {
    'Crane': ((0, 2.55, 4.55), 18, [((-1.6, 0, -5.8), (1.6, 3.5, 5.9)), ((-9.5, 0, -4.0), (-6.5, 3.2, 3.9)),
                                    ((-9.55, 0, -12.5), (-6.45, 1.3, -4.4))], [(0, 3.9, 5.6)]),
    # body, front bucket, the rear arm raised behind it; both buckets
    'Excavator': ((0, 0.05, 0), 12, [((-1.3, 0, -1.8), (1.3, 3.0, 2.0)), ((-1.3, 0, 2.0), (1.3, 1.6, 4.2)),
                                    ((-0.6, 1.5, -6.5), (0.6, 4.1, -1.8))], [(0, 0.86, 3.1), (0, 2.86, -6.08)]),
    'Forklift': ((0, 0.05, 0), 10, [((-1.0, 0, -1.2), (1.0, 2.6, 1.9))], [(0, 0.05, 1.77)]),
    # body, the raised boom, the shear hanging ahead
    'DemolitionShear': ((0, 0.05, 0), 14, [((-1.4, 0, -2.5), (1.4, 3.6, 2.0)), ((-0.5, 3.0, 2.0), (0.5, 7.3, 7.5)),
                                          ((-0.8, 2.0, 9.3), (0.8, 5.0, 10.8))], [(0.45, 3.52, 9.59)]),
}
# Lines whose tool the boom hides from straight behind: the start view's side angle and slope.
SLANT = {'DemolitionShear': (35, 22)}
# The "Levels" scene's panels over every level: the level's title, home and replay, the next level.
TITLE_PANEL = ([905, 636], 310, 50)
HOME_PANEL = ([1170, 680], 200, 60)
NEXT_BUTTON = ([1160, 615], 200, 50)
REWARD = 150
# The delivery count is cleared by the buttons that leave or replay a level.
RESET_COUNT = s.call('SimulatorGameManager', 'SimulatorGameManager', 'sayacsil')


def target_text(line, k):
    n = needed(line, k)
    word = CARGO_WORD[line]
    return 'Deliver %d %s' % (n, word if n > 1 else word.replace('pieces', 'piece').rstrip('s'))


def hud_rects(canvas, panel_include, work):
    """The screen boxes over a level at its start: the scenes' own, the machine's panel in its
    starting mode, the level's canvas."""
    fixed = [view.BANNER] + view.ui_rects([{'position': p, 'components': [s.rect(w, h)]} for p, w, h in (TITLE_PANEL, HOME_PANEL, NEXT_BUTTON)])
    return fixed + view.panel_rects(panel_include, work) + view.ui_rects([canvas])


def works_at_start(line, n):
    """Whether a level's controls start in Work mode: the first levels, where the machine stands
    within reach of its cargo (the forklift drives to its pallet from the first)."""
    return n <= 3 and line != 'Forklift'


def level_objects(line, r, n):
    work = works_at_start(line, n)
    if line == 'Crane':
        cargo, buttons, panel = [s.crate(i + 1, p) for i, p in enumerate(r['cargo'])], s.crate_buttons(len(r['cargo'])), 'prefabs/ui/CranePanel.json'
    else:
        template, name = CARGO_TEMPLATE[line]
        cargo, buttons, panel = [s.piece(template, p, name) for p in r['cargo']], [], 'prefabs/ui/%s.json' % MACHINE[line][1]
    lifts = any(p.get('id') == 'lift' for p in r['pieces'])
    indicators, signs = guide.indicators(line, TAG[line])
    extra = ([s.lift_button()] if lifts else []) + signs + guide.how_to_play(line, WORD[line])
    canvas = s.level_canvas(r['hint'], target_text(line, r['k']), line, buttons, extra, guided=n == 1, work=work)
    target, nearest, machine_boxes, tool = ORBIT[line]
    start = view.start_view(target, nearest, r['cargo'], r['zone'], hud_rects(canvas, panel, work), machine_boxes + view.boxes(r['pieces']), tool,
                            *SLANT.get(line, ()))
    machine = s.crane_machine(start, work) if line == 'Crane' else s.wheeled_machine(*MACHINE[line], start, work)
    if lifts:  # the lift answers machines tagged "Asansor" on its platform
        for m in machine:
            if 'template' in m:
                m['tag'] = 'Asansor'
    zone = s.zone(r['zone'], r['k'])
    if r.get('zone_width'):  # a narrow bed: the zone as wide as it, no wider
        zone['scale'] = [r['zone_width'] / 6, 1, 1]
    if r['zone'][1] > 0.5 or r.get('beacon'):  # up on a deck or walled in, the plane hides: its beacon shows where
        zone['override']['beacon'] = {'active': True}
    shows = indicators + (guide.drop_line() if line == 'Crane' else []) + ([guide.guide(line, TAG[line])] if n == 1 else [])
    return machine + cargo + [zone] + r['pieces'] + shows + [canvas]


def finish_panel():
    def button(id, x, name, caption, colour):
        b = s.ui_button(name, [x, -70], 220, 70, caption, [], colour)
        b['id'] = id
        return b
    # Its own layer over the machine's panels and the level's buttons, wherever a level places it.
    return {'object': s.obj('FinishPanel', None, [layer(FINISH)], [
        s.obj('FinishDim', [640, 360, 0], [s.rect(1280, 720), {'type': 'Image', 'color': DIM, 'shape': 'Rect', 'raycastTarget': True}]),
        s.obj('FinishBox', [640, 380, 0], [s.rect(760, 320), {'type': 'Image', 'color': BOX, 'shape': 'Rounded', 'raycastTarget': True}], [
            s.obj('FinishTitle', [0, 90, 0], [s.rect(700, 60), s.text('Level complete!', 40)]),
            # The zone's completion writes what it paid here; the default holds when it paid nothing.
            s.obj('FinishReward', [0, 30, 0], [s.rect(700, 40), s.text('No coins for this level', 24)], id='reward'),
            button('next', 250, 'FinishNextButton', 'Next level ▶', '#28c85a'),
            button('replay', 0, 'FinishReplayButton', 'Replay', '#d0d0d0'),
            button('home', -250, 'FinishHomeButton', 'Home', '#d0d0d0'),
        ]),
    ])}


def write_json(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')


def levels(g):
    groups, panels, fields, demolition = [], [], {}, {}
    for line in LINES:
        for n in range(1, 21):
            r = TABLES[line](n)
            rel = 'levels/%s/level%02d.json' % (line.lower(), n)
            write_json(g.R, rel, {'objects': level_objects(line, r, n)})
            gid, pid = '%sLevel%d' % (line, n), '%sDownPanel%d' % (line, n)
            # Built only when shown: a level start makes its own group, not all eighty.
            groups.append({**s.obj(gid, None, None, [{'include': rel, 'id': gid + 'Data'}], id=gid, active=False), 'deferred': True})
            # Beside the task panel, clear of the banner above and the controls below.
            panels.append({**g.panel(pid, *TITLE_PANEL, [
                g.label(pid + 'Title', [0, 11], 300, 24, '%s level %d' % (WORD[line], n), 18),
                g.label(pid + 'Target', [0, -12], 300, 24, target_text(line, r['k']), 18, id=pid + 'Target'),
            ], id=pid, active=False)})
            (demolition if line == 'DemolitionShear' else fields)[gid] = '@' + gid
            (demolition if line == 'DemolitionShear' else fields)[pid] = '@' + pid
    nexts = []
    for line in LINES:
        bid = line + 'NextLevelButton'
        # Under home and replay, clear of every machine's controls; it opens the line's selection.
        nexts.append(g.button(bid, *NEXT_BUTTON, 'Level list', [g.call('SimulatorGameManager', 'SimulatorGameManager', bid)], '#d0d0d0', id=bid, active=False))
        (demolition if line == 'DemolitionShear' else fields)[bid] = '@' + bid
    write_json(g.R, 'levels/freeride/map.json', {'objects': freeride.map_objects()})
    # The scene's ground carries the map here: the map's own would lie at the same height and flicker.
    free = {**s.obj('FreeRideLevel', None, None, [{'include': 'levels/freeride/map.json', 'id': 'FreeRideMap', 'override': {'ground': {'active': False}}}],
                    id='FreeRideLevel', active=False), 'deferred': True}
    levels_panel = g.panel('LevelsPanel', *HOME_PANEL, [
        g.button('HomeButton', [-50, 0], 90, 50, 'Home', [RESET_COUNT, g.call('SimulatorGameManager', 'SimulatorGameManager', 'HomeButton')], '#d0d0d0', size=18),
        g.button('ReplayButton', [50, 0], 90, 50, 'Replay', [g.call('LoadingText', 'PanelSwitch', 'Show'), RESET_COUNT, g.call('SimulatorGameManager', 'SimulatorGameManager', 'ReplayButton')], '#d0d0d0', size=18),
    ], id='LevelsPanel')
    free_panel = g.panel('FreeRideLevelsPanel', [1170, 680], 200, 60, [
        g.button('HomeButton', [-50, 0], 90, 50, 'Home', [g.call('SimulatorGameManager', 'SimulatorGameManager', 'HomeButton')], '#d0d0d0', size=18),
        g.button('ReplayFreeRideSceneButton', [50, 0], 90, 50, 'Replay', [g.call('LoadingText', 'PanelSwitch', 'Show'), g.call('SimulatorGameManager', 'SimulatorGameManager', 'ReplayFreeRideSceneButton')], '#d0d0d0', size=18),
    ], id='FreeRideLevelsPanel', active=False)
    down = g.panel('DownPanel', [640, 70], 1100, 130, [g.label('DownPanelTitle', [0, 0], 1000, 40, 'Controls', 24)], id='DownPanel')
    canvas = g.node('LevelsCanvas', None, [{'type': 'Canvas', 'sortOrder': SCREEN}], [levels_panel, free_panel, down] + panels + nexts + [
        g.overlay('LoadingText', 'Loading...', 'LoadingText', g.REPLAY_WAIT),
        g.overlay('WaitText', 'Please wait...', 'WaitText', switch=False),
    ])
    ground = {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [freeride.GROUND, 0.1, freeride.GROUND], 'materials': ['materials/site/ground.json'],
              # Nothing lies below it to take its shadow: drawing it into the sun's map would only cost.
              'castShadows': False}
    objs = g.common() + [
        g.node('SimulatorGameManager', None, [{'type': 'SimulatorGameManager', 'LoadingText': '@LoadingText', 'WaitText': '@WaitText'}], id='SimulatorGameManager'),
        g.node('LevelGame', None, [{'type': 'LevelGame', 'FreeRideLevelsPanel': '@FreeRideLevelsPanel', 'LevelsPanel': '@LevelsPanel', 'DownPanel': '@DownPanel',
                                    'FreeRideLevel': '@FreeRideLevel', 'CraneLevelForReward': REWARD, 'ExcavatorLevelForReward': REWARD,
                                    'ForkliftLevelForReward': REWARD, **fields}], id='LevelGame'),
        g.node('DemolitionShearLevelGame', None, [{'type': 'DemolitionShearLevelGame', 'DemolitionShearLevelForReward': REWARD, **demolition}],
               id='DemolitionShearLevelGame'),
        sun(g), camera(g),
        g.node('Site', None, None, [g.node('Ground', [0, -0.05], [{'type': 'BoxCollider', 'size': [freeride.GROUND, 0.1, freeride.GROUND], 'friction': 0.9}, ground]),
                                    WORLD]),
        canvas, free,
    ] + groups
    g.write('scenes/Levels.json', {'objects': objs})


def free_ride(g):
    """The map on its own: the same garage and placement as the free ride of "Levels"."""
    entry = 'FreeRideSystemScene'
    panel = g.panel('FreeRidePanel', [1170, 680], 200, 60, [
        g.button('HomeButton', [-50, 0], 90, 50, 'Home', [g.call('SimulatorGameManager', 'SimulatorGameManager', 'HomeButton')], '#d0d0d0', size=18),
        g.button('RestartButton', [50, 0], 90, 50, 'Restart', [g.call(entry, entry, 'FreeRidePlayButton')], '#d0d0d0', size=18),
    ], id='FreeRidePanel')
    coins = g.coin_display()
    coins['position'] = [930, 680, 0]  # the map's task panel holds the top left
    canvas = g.node('FreeRideSceneCanvas', None, [{'type': 'Canvas', 'sortOrder': SCREEN}], [
        panel, coins,
        g.overlay('LoadingText', 'Loading...', 'LoadingText', g.REPLAY_WAIT, switch=False),
        g.overlay('WaitText', 'Please wait...', 'WaitText', switch=False),
    ])
    objs = g.common() + [
        g.node('SimulatorGameManager', None, [{'type': 'SimulatorGameManager', 'LoadingText': '@LoadingText', 'WaitText': '@WaitText'}], id='SimulatorGameManager'),
        g.node(entry, None, [{'type': entry, 'CoinMiktari': '@CoinMiktari', 'PanelButtons': '@FreeRidePanel',
                              'LoadingText': '@LoadingText', 'WaitText': '@WaitText'}], id=entry),
        sun(g), camera(g), canvas,
        {'include': 'levels/freeride/map.json', 'id': 'FreeRideMap'}, WORLD,
    ]
    g.write('scenes/FreeRide.json', {'objects': objs})


def sun(g):
    return {**g.node('Sun', None, [{'type': 'Light', 'lightType': 'Directional', 'intensity': 1.0, 'shadows': 'Soft'}]), 'euler': [50, -30, 0]}


def camera(g):
    return {**g.node('Camera', None, [{'type': 'Camera'}]), 'position': [0, 14, -24], 'euler': [28, 0, 0]}


# Round every level and the free ride: the fence at the edge, the land beyond it.
WORLD = {'include': 'levels/world.json', 'id': 'World'}


def write_all(g):
    world.write_materials()
    write_json(g.R, 'levels/world.json', {'objects': world.objects()})
    write_json(g.R, 'prefabs/Levels/FinishPanel.json', finish_panel())
    levels(g)
    free_ride(g)
