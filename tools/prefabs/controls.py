"""What every machine's panels share: the Drive / Work mode toggle, panels that fold to a tab at
their bottom edge, and switch buttons that show their machine's state."""
import os
import sys
sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')))
from screen import PANEL, ink

MODE_KEY = 'Tab'
TOGGLE = ([1185, 550], 150, 56)  # right, under the level's home and list buttons
TOGGLE_COLOUR = [0.55, 0.58, 0.62, 1]
LIT = [0.96, 0.75, 0.12, 1]  # a switch that is on
DIM = [0.30, 0.32, 0.35, 1]  # a switch that is off
DIM_INK = [1, 1, 1, 0.75]
TAB_W, TAB_H = 150, 40


def node(name, pos, comps=None, children=None, id=None, active=None):
    o = {'name': name}
    if id:
        o = {'id': id, **o}
    if active is not None:
        o['active'] = active
    o['position'] = [pos[0], pos[1], 0]
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o


def rect(w, h):
    return {'type': 'RectTransform', 'width': w, 'height': h}


def box(colour, ray=True):
    return {'type': 'Image', 'color': list(colour), 'shape': 'Rounded', 'cornerRadius': 14, 'raycastTarget': ray}


def text(name, w, h, caption, size, colour, id=None):
    return node(name, [0, 0], [rect(w, h), {'type': 'Text', 'text': caption, 'fontSize': size, 'color': list(colour)}], id=id)


def call(target, comp, op):
    return {'target': '@' + target, 'component': comp, 'op': op}


def push(name, pos, w, h, caption, calls, colour, id=None, size=18, active=None):
    return node(name, pos, [rect(w, h), box(colour), {'type': 'Button', 'onClick': calls}, {'type': 'Animator'}],
                [text(name + 'Label', w - 8, h - 8, caption, size, ink(colour), id=(id + 'Label') if id else None)],
                id=id, active=active)


def foldable(panel, caption):
    """The panel with a fold button in its top right corner, and the tab it folds to: at the
    panel's own bottom edge, where nothing else lies, showing what it unfolds."""
    pid = panel['id']
    rt = next(c for c in panel['components'] if c['type'] == 'RectTransform')
    w, h = rt['width'], rt['height']
    x, y = panel['position'][:2]
    panel['components'].append({'type': 'PanelSwitch'})
    tab_id = pid + 'Tab'
    fold = push(pid + 'Fold', [w / 2 - 22, h / 2 - 16], 36, 28, '\u25be', [call(pid, 'PanelSwitch', 'Hide'), call(tab_id, 'PanelSwitch', 'Show')],
                [0.2, 0.22, 0.25, 1], size=18)
    panel.setdefault('children', []).append(fold)
    tab = push(tab_id, [x, y - h / 2 + TAB_H / 2], TAB_W, TAB_H, '\u25b4 ' + caption,
               [call(tab_id, 'PanelSwitch', 'Hide'), call(pid, 'PanelSwitch', 'Show')], PANEL[:3] + [0.9], id=tab_id, size=17, active=False)
    tab['components'].append({'type': 'PanelSwitch'})
    return [panel, tab]


def group(id, children, active=True):
    """A plain holder of one mode's panels, the thing the mode toggle shows and hides."""
    return node(id, [0, 0], None, children, id=id, active=active)


def modes(drive, work, work_at_start=False):
    """The mode switch and its toggle button: drive and work list the ids of each mode's groups."""
    pos, w, h = TOGGLE
    toggle = push('ToggleMode', pos, w, h, '\u21c4 Work', [call('Modes', 'ControlModes', 'ToggleMode')], TOGGLE_COLOUR, id='ToggleMode', size=20)
    comp = {'type': 'ControlModes', 'drivePanels': ['@' + d for d in drive], 'workPanels': ['@' + k for k in work],
            'modeKey': MODE_KEY, 'workAtStart': work_at_start, 'modeLabel': '@ToggleModeLabel'}
    return [node('Modes', [0, 0], [comp], id='Modes'), toggle]


def switch(name, pos, w, h, caption, state, on_calls, off_calls, allow=None, id=None):
    """A switch that shows its machine's state; state and allow are (object, component, field,
    value) of the machine's bools that say on and allowed."""
    lamp = {'type': 'SwitchLamp', 'stateOf': '@' + state[0], 'stateComponent': state[1], 'stateField': state[2], 'stateOn': state[3],
            'whenOff': off_calls, 'whenOn': on_calls, 'litColor': LIT, 'dimColor': DIM, 'label': '@' + (id or name) + 'Label',
            'litInk': ink(LIT), 'dimInk': DIM_INK}
    if allow:
        lamp.update({'allowOf': '@' + allow[0], 'allowComponent': allow[1], 'allowField': allow[2], 'allowOn': allow[3]})
    b = push(name, pos, w, h, caption, [call(id or name, 'SwitchLamp', 'Toggle')], DIM, id=id or name, size=17)
    b['children'][0]['components'][1]['color'] = DIM_INK
    b['components'].append(lamp)
    return b


STICK_RING, STICK_KNOB = 100, 46
STICK_SIDE, STICK_ROW = 56, 22  # the room of a side's label, of the label above and below
STICK_W, STICK_H = STICK_RING + 2 * STICK_SIDE, STICK_RING + 2 * STICK_ROW + 10
PAD_AXES = {'left': ('Pad Left X', 'Pad Left Y'), 'right': ('Pad Right X', 'Pad Right Y')}


def lever(target, comp, op, vertical, sign):
    """One axis of a stick as a lever: the machine's operation taking the rate, and which way."""
    return {'type': 'StickLever', 'vertical': vertical, 'sign': sign,
            'move': [{'target': '@' + target, 'component': comp, 'op': op, 'arg': 0.0}]}  # the arg: each frame's rate


def stick(id, pos, pad, caption, labels, levers):
    """A foldable box holding an on-screen stick, labels = (left, right, up, down) saying what each
    way does, levers from lever(), the game pad's pad ('left' or 'right') stick driving it too."""
    knob = node(id + 'Knob', [0, 0], [rect(STICK_KNOB, STICK_KNOB), {'type': 'Image', 'color': [0.92, 0.93, 0.95, 0.95], 'shape': 'Circle', 'raycastTarget': False}],
                id=id + 'Knob')
    pad_x, pad_y = PAD_AXES[pad]
    comps = [rect(STICK_RING, STICK_RING), {'type': 'Image', 'color': [0.22, 0.24, 0.27, 0.95], 'shape': 'Circle'},
             {'type': 'AnalogStick', 'knob': '@' + id + 'Knob', 'reach': (STICK_RING - STICK_KNOB) / 2, 'padX': pad_x, 'padY': pad_y}]
    comps += [dict(l, stick='@' + id) for l in levers]
    ring = node(id, [0, -6], comps, [knob], id=id)
    left, right, up, down = labels
    ink_ = [1, 1, 1, 0.9]
    words = [text(id + 'Left', STICK_SIDE, 40, left, 15, ink_), text(id + 'Right', STICK_SIDE, 40, right, 15, ink_),
             text(id + 'Up', STICK_RING, STICK_ROW, up, 15, ink_), text(id + 'Down', STICK_RING, STICK_ROW, down, 15, ink_)]
    for w, at in zip(words, ([-(STICK_RING + STICK_SIDE) / 2, -6], [(STICK_RING + STICK_SIDE) / 2, -6],
                             [0, STICK_RING / 2 + STICK_ROW / 2 - 4], [0, -STICK_RING / 2 - STICK_ROW / 2 - 8])):
        w['position'] = [at[0], at[1], 0]
    panel = node(id + 'Box', pos, [rect(STICK_W, STICK_H), box(PANEL[:3] + [0.75])], [ring] + words, id=id + 'Box')
    return foldable(panel, caption)


def layout(stick_panels, button_panels):
    """What shows the layout chosen in the settings: the sticks' panels or the hold buttons'."""
    return node('Layout', [0, 0], [{'type': 'ControlLayout', 'stickPanels': ['@' + p for p in stick_panels],
                                   'buttonPanels': ['@' + p for p in button_panels]}], id='Layout')
