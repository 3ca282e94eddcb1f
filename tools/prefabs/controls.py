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
    """A switch that shows its machine's state; state and allow are (object, component, state,
    answer) of the machine's registered states that say on and allowed."""
    lamp = {'type': 'SwitchLamp', 'stateOf': '@' + state[0], 'stateComponent': state[1], 'state': state[2], 'stateOn': state[3],
            'whenOff': off_calls, 'whenOn': on_calls, 'litColor': LIT, 'dimColor': DIM, 'label': '@' + (id or name) + 'Label',
            'litInk': ink(LIT), 'dimInk': DIM_INK}
    if allow:
        lamp.update({'allowOf': '@' + allow[0], 'allowComponent': allow[1], 'allow': allow[2], 'allowOn': allow[3]})
    b = push(name, pos, w, h, caption, [call(id or name, 'SwitchLamp', 'Toggle')], DIM, id=id or name, size=17)
    b['children'][0]['components'][1]['color'] = DIM_INK
    b['components'].append(lamp)
    return b
