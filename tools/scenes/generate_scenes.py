# Writes resources/scenes/*.json, resources/levels/** and prefabs/Levels/; run: python3 tools/scenes/generate_scenes.py
import json, os, sys
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
R = os.path.join(ROOT, 'resources')
sys.path.insert(0, os.path.join(ROOT, 'tools'))
from levels.site import overlay
from prefabs import paint
import turntables
from screen import BOX, DIALOG, DIM, SHADE, PAINT_MARKS, PAINT_ROWS, PANEL, POPUP, SCREEN, ink, layer
LINES = ['Crane', 'Excavator', 'Forklift', 'DemolitionShear']
LINE_WORD = {'Crane': 'Crane', 'Excavator': 'Excavator', 'Forklift': 'Forklift', 'DemolitionShear': 'Demolition shear'}
LINE_COLOUR = {'Crane': '#f5be1e', 'Excavator': '#eb7819', 'Forklift': '#cd3228', 'DemolitionShear': '#50647d'}
# How long each staged wait shows its loading label: a line card, a level start, a replay or free ride.
LINE_WAIT, LEVEL_START_WAIT, REPLAY_WAIT = 1.75, 2.14, 2.64

def node(name, pos=None, comps=None, children=None, id=None, active=True):
    o = {}
    if id: o['id'] = id
    o['name'] = name
    if not active: o['active'] = False
    if pos is not None: o['position'] = [pos[0], pos[1], 0]
    if comps: o['components'] = comps
    if children: o['children'] = children
    return o

def rect(w, h): return {'type': 'RectTransform', 'width': w, 'height': h}
def image(color, shape='Rounded', ray=True): return {'type': 'Image', 'color': color, 'shape': shape, 'raycastTarget': ray}
def text(s, size=20, color=[1, 1, 1, 1]): return {'type': 'Text', 'text': s, 'fontSize': size, 'color': color, 'alignment': 'MiddleCenter'}
def call(target, comp, op, arg=None):
    c = {'target': '@' + target, 'component': comp, 'op': op}
    if arg is not None: c['arg'] = arg
    return c

def label(name, pos, w, h, s, size=20, id=None, active=True, color=[1, 1, 1, 1]):
    return node(name, pos, [rect(w, h), text(s, size, color)], id=id, active=active)

def button(name, pos, w, h, caption, calls, color='#f5be1e', id=None, active=True, size=22, children=None, label_id=None):
    kids = [label(name + 'Label', [0, 0], w - 12, h - 8, caption, size, color=ink(color), id=label_id)] + (children or [])
    return node(name, pos, [rect(w, h), image(color), {'type': 'Button', 'onClick': calls}, {'type': 'Animator'}], kids, id=id, active=active)

def panel(name, pos, w, h, children, id=None, active=True, color=PANEL, ray=True):
    return node(name, pos, [rect(w, h), image(color, 'Rounded', ray)], children, id=id, active=active)

def common():
    return [
        {'id': 'Loader', 'components': [{'type': 'Loader', 'gameManager': {'template': 'TolvanManager'}}]},
        {'id': 'SetFps', 'components': [{'type': 'SetFps', 'fps': 60}]},
    ]

def coin_display(label_id='CoinMiktari'):
    return panel('CoinDisplay', [130, 680], 220, 56, [
        node('CoinIcon', [-78, 0], [rect(40, 40), image('#f5be1e', 'Circle', False)], [label('CoinGlyph', [0, 0], 40, 40, 'C', 24, color=[0.3, 0.2, 0, 1])]),
        label('CoinMiktari', [28, 0], 140, 48, '0', 32, id=label_id),
    ])

def popup_host():
    # A popup is modal: the clear backdrop takes the taps around it, the dim darkens when asked to.
    return node('PopupCanvas', None, [{'type': 'Canvas', 'sortOrder': POPUP}], [
        node('PopupBackdrop', [640, 360], [rect(1280, 720), image([0, 0, 0, 0], 'Rect', True)], id='PopupBackdrop', active=False),
        node('PopupDim', [640, 360], [rect(1280, 720), image(DIM, 'Rect', True)], id='PopupDim', active=False),
        node('PopupScene', [0, 0], [{'type': 'PopupScene', 'dim': '@PopupDim', 'backdrop': '@PopupBackdrop'}], id='PopupScene'),
    ])

def write(path, data):
    with open(os.path.join(R, path), 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')

# ---------------- level selection ----------------
HIGHLIGHT = [0.96, 0.75, 0.12, 1]

def highlight(n):
    """A construction-yellow frame round level n's button, with a tag that says it is next."""
    bars = [node('Highlight%dBar%d' % (n, i), at, [rect(w, h), image(HIGHLIGHT, 'Rect', False)])
            for i, (at, w, h) in enumerate([([0, 57], 170, 6), ([0, -57], 170, 6), ([-82, 0], 6, 120), ([82, 0], 6, 120)])]
    tag = panel('Highlight%dTag' % n, [-44, 48], 74, 24, [label('Highlight%dWord' % n, [0, 0], 70, 22, 'Next ▶', 15, color=ink('#f5be1e'))],
                color=HIGHLIGHT, ray=False)
    return node('Highlight%d' % n, [0, 0], [rect(170, 120)], bars + [tag], id='Highlight%d' % n, active=False)

def level_select(line):
    comp = line + 'LevelSystem'
    sel = 'LevelSystem'
    buttons = []
    done = '#28c85a'
    for n in range(1, 21):
        # Four rows of five, all twenty on the screen at once.
        col, row = (n - 1) % 5, (n - 1) // 5
        pos = [-440 + col * 220, 172.5 - row * 115]
        kids = []
        if n >= 2:
            kids.append(node('LockIcon%d' % n, [0, 0], [rect(150, 100), image([0.25, 0.27, 0.3, 1], 'Rounded', False)],
                             [label('LockGlyph%d' % n, [0, 6], 140, 50, '%d' % n, 30), label('LockWord%d' % n, [0, -30], 140, 30, 'locked', 18)],
                             id='LockIcon%d' % n))
        if n <= 19:  # a level is finished once the next is open; nothing tells of the last one
            kids.append(node('DoneIcon%d' % n, [54, 29], [rect(34, 34), image(done, 'Circle', False)],
                             [label('DoneGlyph%d' % n, [0, 0], 34, 34, '✓', 24, color=ink(done))], id='DoneIcon%d' % n, active=False))
        if n >= 2:  # shown by NewLevelHighlight on the level a finish has just opened
            kids.append(highlight(n))
        b = node('Level%dButton' % n, pos, [rect(150, 100), image(LINE_COLOUR[line]), {'type': 'Button', 'onClick': [call(sel, comp, 'Level%dButton' % n)]}, {'type': 'Animator'}],
                 [label('Level%dNumber' % n, [0, 0], 140, 90, str(n), 40, color=ink(LINE_COLOUR[line]))] + kids)
        buttons.append(b)
    content = node('LevelButtons', [0, 0], [rect(1160, 470)], buttons, id='LevelButtons')
    scroll = node('ScrollArea', [640, 385], [rect(1180, 470), image([0, 0, 0, 0.01], 'Rect', True), {'type': 'ScrollArea', 'content': '@LevelButtons', 'horizontal': False, 'vertical': True}],
                  [content], id='ScrollArea')
    canvas = node(line + 'LevelSelectCanvas', None, [{'type': 'Canvas', 'sortOrder': SCREEN}], [
        node('Background', [640, 360], [rect(1280, 720), image([0.12, 0.14, 0.17, 1], 'Rect', False)]),
        label('Title', [1020, 672], 400, 56, LINE_WORD[line] + ' levels', 34),
        coin_display(),
        scroll,
        button('BackButton', [110, 60], 170, 70, '◀ Back', [call(sel, comp, 'BackButton')], '#d0d0d0', id='Back'),
        button('SkipNextLevelButton', [1110, 60], 300, 70, '▶▶ Skip a level (video)', [call(sel, comp, 'SkipNextLevelButton')], '#28c85a', id='SkipNextLevel', size=20),
        overlay('LoadingText', 'Loading...', 'LoadingText', LEVEL_START_WAIT, switch=False),
        overlay('WaitText', 'Please wait...', 'WaitText', switch=False),
    ])
    objs = common() + [
        node('LevelSystem', None, [{'type': comp, **{'LockIcon%d' % n: '@LockIcon%d' % n for n in range(2, 21)},
                                    'Back': '@Back', 'LoadingText': '@LoadingText', 'WaitText': '@WaitText', 'ScrollArea': '@ScrollArea',
                                    'Reklam1': '@Reklam', 'Reklam2': '@RewardAds', 'SkipNextLevel': '@SkipNextLevel'}], id='LevelSystem'),
        node('FinishedLevelMarks', None, [{'type': 'FinishedLevelMarks', 'line': line, **{'DoneIcon%d' % n: '@DoneIcon%d' % n for n in range(1, 20)}}]),
        node('NewLevelHighlight', None, [{'type': 'NewLevelHighlight', 'line': line, 'area': '@ScrollArea', **{'Highlight%d' % n: '@Highlight%d' % n for n in range(2, 21)}}]),
        canvas,
        node('RewardAds', None, [{'type': 'RewardAds', 'rewardedVideoID': 'kivrana-rewarded', 'CoinMiktari': '@CoinMiktari'}], id='RewardAds'),
        node('CoinDisplay', None, [{'type': 'CoinDisplay', 'label': '@CoinMiktari'}]),
        node('RemoveAdsControl', None, [{'type': 'RemoveAdsControl', 'ReklamNesnesi': '@Reklam'}]),
        node('Reklam', None, [{'type': 'InterstitialAds', 'GecisID': 'kivrana-interstitial'}, {'type': 'BannerAds', 'BannerID': 'kivrana-banner'}], id='Reklam', active=False),
        popup_host(),
    ]
    write('scenes/%sLevelSelect.json' % line, {'objects': objs})

for l in LINES:
    level_select(l)

from levels import scene as level_scene

level_scene.write_all(sys.modules[__name__])


# ---------------- Menu ----------------
PRICES = {'Crane': 500, 'Forklift': 800}
AD_FREE_PRICE = 1000
COLOUR_PRICE = 250
SGM, VLS, RAS, SHOP = 'SimulatorGameManager', 'VehicleLockSystem', 'RemoveAdsSystem', 'ChangeColorVehiclesSelect'
FRL = 'FreeRideSystemLevels'

# Each line's card, from the top: its name on a band, a window on its machine turning (drawn by the
# menu's camera under the screen UI), its paint row, and a band with its play or buy button.
CARD_X = {'Crane': 170, 'Excavator': 480, 'Forklift': 790, 'DemolitionShear': 1100}
CARD_W = 280
TITLE_Y, STRIPE_Y, SWATCH_Y, BUTTON_Y = 559, 534, 312, 256
WINDOW_BOTTOM = 333  # the window is open from here up to the stripe

def line_button(line):
    op = 'Level%sButton' % line
    # A bought line says so on its name band, over the button that shows once it is owned.
    owned = [label(line + 'CardOwned', [100, TITLE_Y - BUTTON_Y], 70, 30, 'owned', 16)] if line in PRICES else []
    return button(op, [0, BUTTON_Y], 220, 56, 'Play ▶', [call('LoadingText', 'PanelSwitch', 'Show'), call(SGM, SGM, op)], LINE_COLOUR[line],
                  id=(line + 'Levels') if line in PRICES else None, active=line not in PRICES, children=owned)

def confirmed(b, item, price, bought_key, calls):
    """Makes a shop button ask PurchaseConfirmation before its calls spend coins."""
    b['components'] = [c for c in b['components'] if c['type'] != 'Button'] + [
        {'type': 'Button', 'onClick': [call(b['id'], 'ConfirmedPurchase', 'Buy')]},
        {'type': 'ConfirmedPurchase', 'confirmation': '@PurchaseConfirmation', 'item': item, 'price': price, 'boughtKey': bought_key, 'onBuy': calls}]
    return b

def card(line, x):
    kids = [panel(line + 'CardTop', [0, TITLE_Y], CARD_W, 42, [label(line + 'CardTitle', [0, 0], 260, 40, LINE_WORD[line], 26)]),
            node(line + 'CardStripe', [0, STRIPE_Y], [rect(CARD_W, 6), image(LINE_COLOUR[line], 'Rect', False)]),
            panel(line + 'CardPaint', [0, SWATCH_Y], CARD_W, 42, []),
            panel(line + 'CardBottom', [0, BUTTON_Y], CARD_W, 66, []),
            line_button(line)]
    if line in PRICES:
        p = PRICES[line]
        kids.append(confirmed(button(line + 'BuyButton', [0, BUTTON_Y], 220, 56, 'Buy  %d coins' % p, [], '#28c85a', id=line + 'Buy', active=False, size=20),
                              'the %s line' % LINE_WORD[line].lower(), p, line + 'durumu', [call(VLS, VLS, line + 'BuyButton')]))
        kids.append(panel(line + 'CoinShop', [0, BUTTON_Y], 230, 60, [label(line + 'CoinShopText', [0, 0], 220, 52, '%d coins needed' % p, 17)],
                          id=line + 'CoinShop', active=False, color=[0.25, 0.27, 0.3, 0.95]))
    return node(line + 'Card', [x, 0], None, kids)

def message(name, touch, labels, id, backdrop=DIM):
    """A message over the dimmed menu, its labels on an opaque box; a touch anywhere dismisses it."""
    return node(name + 'Kapat', [640, 360], [rect(1280, 720), image(backdrop, 'Rect', True), {'type': 'Button', 'onClick': [touch]}],
                [panel(name + 'Box', [0, 20], 760, 240, labels, color=BOX, ray=False)], id=id, active=False)

def bought_message(line):
    name = line + 'SatinAlindi'
    return message(name, call(VLS, VLS, name + 'Kapat'), [
        label(name + 'Title', [0, 40], 700, 60, '%s line bought!' % LINE_WORD[line], 40),
        label(name + 'Touch', [0, -40], 700, 40, 'Tap to open the %s levels' % LINE_WORD[line].lower(), 24, id=name + 'Touch'),
        label(name + 'OpeningText', [0, -40], 700, 40, 'Opening...', 28, id=name + 'OpeningText', active=False)], name,
        # The purchase hides the menu's buttons; nothing of the half-empty menu shows round it.
        backdrop=SHADE)

# The paint shop: a row of six colours on each card. A colour not yet bought shows, under its
# lock, a preview button: its tap tries the colour on the card's machine and puts the colour's own
# button in its place, whose tap buys it.
SWATCH_W, SWATCH_H = 38, 30
PAINT_WORD = {1: "line's own", 2: 'white', 3: 'red', 4: 'blue', 5: 'green', 6: 'black'}

def swatch_x(line, n): return CARD_X[line] + (n - 3.5) * 44

def paint_row(line):
    # The row copies itself (buttons and machine) when a colour is chosen, so the machine starts anew.
    root = line + 'Paint'
    swatches, previews = [], []
    for n in range(1, 7):
        op = '%sRenk%d' % (line, n)
        at = [swatch_x(line, n), SWATCH_Y]
        swatches.append(confirmed(node(op, at, [rect(SWATCH_W, SWATCH_H), image(paint.swatch(line, n)), {'type': 'Button'}, {'type': 'Animator'}], id=op),
                                  'the %s paint for the %s' % (PAINT_WORD[n], LINE_WORD[line].lower()), COLOUR_PRICE, '%sColor%dOpen' % (line, n), [
            call(SHOP, SHOP, op), call(SHOP, SHOP, '%sColorButton' % line), call(SHOP, SHOP, 'CoinMiktariUpdate'),
            call(root, 'ChangeColorGameObjectDelete', 'Instantiate'), call(root, 'ChangeColorGameObjectDelete', 'DeleteGameObject')]))
        pid = '%sPreviewButton%d' % (line, n)
        previews.append(node(pid, at, [rect(SWATCH_W, SWATCH_H), image(paint.swatch(line, n)), {'type': 'Button', 'onClick': [
            call(root, 'PaintPreview', 'Preview', n)]}, {'type': 'Animator'}], id=pid, active=False))
    prompt = panel(line + 'PaintPrompt', [CARD_X[line], WINDOW_BOTTOM + 16], 260, 26,
                   [label(line + 'PaintPromptText', [0, 0], 250, 24, 'Tap it again to buy: %d coins' % COLOUR_PRICE, 16)],
                   id=line + 'PaintPrompt', active=False, color=BOX, ray=False)
    preview = {'type': 'PaintPreview', 'line': line, 'model': '@%sModel' % line, 'prompt': '@%sPaintPrompt' % line,
               **{'ColourButton%d' % n: '@%sRenk%d' % (line, n) for n in range(1, 7)},
               **{'LockIcon%d' % n: '@%sColor%dLockIcon' % (line, n) for n in range(1, 7)},
               **{'PreviewButton%d' % n: '@%sPreviewButton%d' % (line, n) for n in range(1, 7)}}
    stand = turntables.stand(line, CARD_X[line], WINDOW_BOTTOM + 30, 'Menu/%sModel' % line)
    return node(root, None, [{'type': 'Canvas', 'sortOrder': PAINT_ROWS}, {'type': 'ChangeColorGameObjectDelete', 'Kepce': '@' + root}, preview],
                swatches + previews + [prompt] + stand, id=root)

def paint_marks(line):
    kids = []
    for n in range(1, 7):
        x = swatch_x(line, n)
        kids.append(node('%sColor%d' % (line, n), [x, SWATCH_Y - SWATCH_H / 2 - 4], [rect(30, 4), image([1, 1, 1, 1], 'Rect', False)], id='%sColor%d' % (line, n), active=False))
        kids.append(node('%sColor%dLockIcon' % (line, n), [x, SWATCH_Y], [rect(SWATCH_W, SWATCH_H), image([0.1, 0.1, 0.12, 0.7], 'Rounded', False)],
                         [label('%sColor%dLock' % (line, n), [0, 0], 36, 28, '⊘', 18)], id='%sColor%dLockIcon' % (line, n)))
    return kids

# The machines of the binding table, in its order; ControlsScreen fills the rows from the table.
CONTROLS_MACHINES = [('Crane', 'Crane truck'), ('Backhoe', 'Backhoe loader'), ('Forklift', 'Forklift'), ('Demolition', 'Demolition shear')]

def controls():
    cs = 'ControlsScreen'
    def cell(name, x, w, op):
        return node(name, [x, 0], [rect(w, 30), image('#d0d0d0'), {'type': 'Button', 'onClick': [call('Controls', cs, op, 0)]}, {'type': 'Animator'}],
                    [label(name + 'Label', [0, 0], w - 8, 26, '', 17, color=ink('#d0d0d0'))])
    row = node('ControlsRow', [0, 0], [rect(1000, 34)], [
        node('RowLabel', [-250, 0], [rect(480, 30), {**text('', 18), 'alignment': 'MiddleLeft'}]),
        cell('RowKey', 110, 200, 'PickKey'),
        cell('RowPad', 360, 200, 'PickPad'),
    ], id='ControlsRow', active=False)
    tabs = [button('Controls' + m, [-405 + 270 * n, 228], 250, 48, title, [call('Controls', cs, 'ShowMachine', n)], '#5a6169', size=20, id='ControlsTab' + m)
            for n, (m, title) in enumerate(CONTROLS_MACHINES)]
    content = node('ControlsRows', [0, 0], [rect(1000, 324)], id='ControlsRows')
    scroll = node('ControlsScroll', [0, 0], [rect(1040, 324), image([0, 0, 0, 0.01], 'Rect', True),
                                               {'type': 'ScrollArea', 'content': '@ControlsRows', 'horizontal': False, 'vertical': True}],
                  [content], id='ControlsScroll')
    # Below the ad banner at the top of the screen; the list shows nine whole rows.
    box = panel('ControlsBox', [0, -20], 1140, 620, color=BOX, children=[
        label('ControlsTitle', [0, 280], 600, 40, 'Controls', 32),
        *tabs,
        label('ControlsActionHead', [-250, 186], 480, 30, 'Action', 18, color=[1, 1, 1, 0.7]),
        label('ControlsKeyHead', [110, 186], 200, 30, 'Key', 18, color=[1, 1, 1, 0.7]),
        label('ControlsPadHead', [360, 186], 200, 30, 'Game pad', 18, color=[1, 1, 1, 0.7]),
        scroll,
        label('ControlsNote', [-160, -210], 780, 36, '', 18, id='ControlsNote', color=[1, 0.85, 0.4, 1]),
        label('ControlsHint', [-160, -255], 780, 30, 'Tap a key or a button, then press the new one.', 16, color=[1, 1, 1, 0.7]),
        button('ResetControlsButton', [360, -218], 240, 46, 'Reset to defaults', [call('Controls', cs, 'ResetButton')], '#d0d0d0', size=18),
        button('CloseControlsButton', [360, -270], 240, 40, 'Back', [call('Controls', 'PanelSwitch', 'Hide')], '#d0d0d0', size=18),
        row,
    ])
    screen = {'type': cs, 'rowTemplate': '@ControlsRow', 'rows': '@ControlsRows', 'scroll': '@ControlsScroll', 'note': '@ControlsNote',
              'tabs': ['@ControlsTab' + m for m, _ in CONTROLS_MACHINES]}
    return node('Controls', [640, 360], [rect(1280, 720), image(DIM, 'Rect', True), {'type': 'PanelSwitch'}, screen], [box], id='Controls', active=False)
def purchase_confirmation():
    pc = 'PurchaseConfirmation'
    return node(pc, [640, 360], [rect(1280, 720), image(DIM, 'Rect', True),
                                 {'type': pc, 'dialog': '@' + pc, 'itemLabel': '@PurchaseItem', 'priceLabel': '@PurchasePrice', 'balanceLabel': '@PurchaseBalance'}], [
        panel('PurchaseBox', [0, 0], 640, 300, color=BOX, children=[
            label('PurchaseItem', [0, 90], 600, 50, 'Buy?', 30, id='PurchaseItem'),
            label('PurchasePrice', [0, 30], 600, 40, '', 24, id='PurchasePrice'),
            label('PurchaseBalance', [0, -16], 600, 40, '', 22, id='PurchaseBalance', color=[0.8, 0.85, 0.9, 1]),
            button('BuyButton', [-120, -96], 200, 64, 'Buy', [call(pc, pc, 'BuyButton')], '#28c85a'),
            button('CancelButton', [120, -96], 200, 64, 'Cancel', [call(pc, pc, 'CancelButton')], '#d0d0d0'),
        ]),
    ], id=pc, active=False)

def menu():
    marks = []
    for l in CARD_X:
        marks += paint_marks(l)
    short = node('LockVehiclesColorPanel', [640, 360], [rect(1280, 720), image(DIM, 'Rect', True), {'type': 'PanelSwitch'}], [
        panel('LockVehiclesColorBox', [0, 0], 640, 300, color=BOX, children=[
            label('LockVehiclesColorTitle', [0, 90], 600, 50, 'Not enough coins', 34),
            label('LockVehiclesColorCraneText', [0, 20], 600, 40, 'A crane colour costs %d coins.' % COLOUR_PRICE, 22, id='LockVehiclesColorCraneText', active=False),
            label('LockVehiclesColorExcavator', [0, 20], 600, 40, 'An excavator colour costs %d coins.' % COLOUR_PRICE, 22, id='LockVehiclesColorExcavator', active=False),
            label('LockVehiclesColorForklift', [0, 20], 600, 40, 'A forklift colour costs %d coins.' % COLOUR_PRICE, 22, id='LockVehiclesColorForklift', active=False),
            label('LockVehiclesColorDemolitionShear', [0, 20], 600, 40, 'A demolition shear colour costs %d coins.' % COLOUR_PRICE, 22, id='LockVehiclesColorDemolitionShear', active=False),
            button('CloseColorPanelButton', [0, -90], 200, 64, 'OK', [call('LockVehiclesColorPanel', 'PanelSwitch', 'Hide'), call('VehiclesColorButton', 'PanelSwitch', 'Show')]),
        ]),
    ], id='LockVehiclesColorPanel', active=False)
    # The captions of the switches and the mark under the chosen quality are set by SettingsPanel.
    quality_marks = [node(op + 'Mark', [x, -46], [rect(150, 6), image([1, 1, 1, 1], 'Rect', False)], id=op + 'Mark', active=False)
                     for op, x in (('Hight', -200), ('Medium', 0), ('Low', 200))]
    settings = node('Settings', [640, 360], [rect(1280, 720), image(DIM, 'Rect', True), {'type': 'PanelSwitch'},
                                             {'type': 'SettingsPanel', 'soundLabel': '@SoundLabel', 'musicLabel': '@MusicLabel', 'qualityLabel': '@QualityTitle',
                                              'hightMark': '@HightMark', 'mediumMark': '@MediumMark', 'lowMark': '@LowMark', 'controlsLabel': '@ControlsLabel'}], [
        panel('SettingsBox', [0, 0], 700, 520, color=BOX, children=[
            label('SettingsTitle', [0, 205], 600, 50, 'Settings', 34),
            button('OnSoundButtonPressed', [-120, 125], 220, 64, '♪ Sound', [call('HomeScene', 'HomeScene', 'OnSoundButtonPressed')], size=20, label_id='SoundLabel'),
            button('OnMusicButtonPressed', [120, 125], 220, 64, '♫ Music', [call('HomeScene', 'HomeScene', 'OnMusicButtonPressed')], size=20, label_id='MusicLabel'),
            label('QualityTitle', [0, 50], 600, 40, 'Graphics quality', 22, id='QualityTitle'),
            button('Hight', [-200, -10], 170, 60, 'High', [call(SGM, SGM, 'Hight')]),
            button('Medium', [0, -10], 170, 60, 'Medium', [call(SGM, SGM, 'Medium')]),
            button('Low', [200, -10], 170, 60, 'Low', [call(SGM, SGM, 'Low')]),
        ] + quality_marks + [
            # The machines' parts by on-screen sticks or by hold buttons, in every level.
            button('ControlLayoutButton', [0, -100], 300, 60, 'Controls: sticks', [call('Settings', 'SettingsPanel', 'ToggleControls')], size=20, label_id='ControlsLabel'),
            button('PrivacyPolicyButton', [-225, -190], 200, 56, 'Privacy policy', [call(SGM, SGM, 'PrivacyPolicyButton')], '#d0d0d0', size=18),
            button('ControlsButton', [0, -190], 200, 56, 'Controls', [call('Controls', 'PanelSwitch', 'Show')], '#d0d0d0', size=18),
            button('CloseSettingsButton', [225, -190], 200, 56, 'Close', [call('Settings', 'PanelSwitch', 'Hide')], '#d0d0d0'),
        ]),
    ], id='Settings', active=False)
    top = [
        coin_display('CoinMiktari'),
        button('RewardReklamGoster', [345, 680], 200, 56, '▶ Video +100', [call('RewardAds', 'RewardAds', 'RewardReklamGoster')], '#28c85a', size=18),
        label('Title', [640, 610], 600, 70, 'KIVRANA', 54, color=[0.96, 0.75, 0.12, 1]),
        button('SettingsButton', [930, 680], 130, 56, '⚙ Settings', [call('Settings', 'PanelSwitch', 'Show')], '#d0d0d0', size=18),
        button('ShareButton', [1060, 680], 110, 56, 'Share', [call(SGM, SGM, 'ShareButton')], '#d0d0d0', size=18),
        button('RateButton', [1180, 680], 110, 56, 'Rate ★', [call(SGM, SGM, 'RateButton')], '#d0d0d0', size=18),
    ]
    ad_free = panel('RemoveAdsCard', [495, 150], 320, 92, [
        label('RemoveAdsTitle', [0, 26], 300, 30, 'Play without ads', 20),
        confirmed(button('RemoveAdsBuyButton', [0, -16], 280, 44, 'Buy  %d coins' % AD_FREE_PRICE, [], '#28c85a', id='RemoveAdsBuy', active=False, size=18),
                  'play without ads', AD_FREE_PRICE, 'RemoveAdsdurumu', [call(RAS, RAS, 'RemoveAdsBuyButton')]),
        label('RemoveAdsCoinShop', [0, -16], 300, 40, '%d coins needed' % AD_FREE_PRICE, 18, id='RemoveAdsCoinShop', active=False),
        label('RemoveAdsOwned', [0, -16], 300, 40, '✓ Owned: no ads', 20, id='RemoveAdsOwned', active=False, color=[0.45, 0.9, 0.55, 1]),
    ])
    paint_box = panel('PaintBox', [820, 150], 300, 80, [
        label('PaintHint', [0, 14], 290, 26, 'Paint: tap a colour to try it,', 16),
        label('PaintHintPrice', [0, -14], 290, 26, 'again to buy it (%d coins)' % COLOUR_PRICE, 16),
    ])
    # The shop's own coin label, refreshed by its colour buttons; the coin panel hides it meanwhile.
    paint_coins = node('PaintCoins', [1110, 150], [rect(220, 56), image(PANEL, 'Rounded', False), {'type': 'PanelSwitch'}], [
        label('PaintCoinsTitle', [-40, 0], 120, 40, 'Paint coins', 18),
        label('CoinMiktari2', [60, 0], 90, 44, '0', 26, id='CoinMiktari2'),
    ], id='VehiclesColorButton')
    free_ride = panel('FreeRideCard', [175, 110], 290, 170, [
        label('FreeRideCardTitle', [0, 55], 270, 40, 'Free ride', 28),
        label('FreeRideCardNote', [0, 18], 270, 26, 'Open map, garage, three machines', 16),
        button('FreeRidePlayButton', [0, -40], 220, 64, 'Drive ▶', [call(FRL, FRL, 'FreeRidePlayButton')], '#28c85a', id='FreeRidePlay'),
    ])
    panel_buttons = node('PanelButtons', None, [], [card('Crane', 170), card('Excavator', 480), card('Forklift', 790), card('DemolitionShear', 1100), ad_free, free_ride, paint_box, paint_coins,
                                                     button('ExitButton', [1180, 60], 150, 56, 'Quit', [call(SGM, SGM, 'ExitButton')], '#d0d0d0')], id='PanelButtons')
    # The whole canvas is the menu camera's: its dark shows round the cards and through their
    # windows. Above the cards the same dark is the screen's own, under the title.
    canvas = node('MenuCanvas', None, [{'type': 'Canvas', 'sortOrder': SCREEN}], [
        node('MenuStage', [640, 360], [rect(1280, 720)], id='MenuStage'),
        node('Background', [640, 650], [rect(1280, 140), image(turntables.BACKGROUND, 'Rect', False)]),
        panel_buttons] + top)
    marks_canvas = node('PaintMarksCanvas', None, [{'type': 'Canvas', 'sortOrder': PAINT_MARKS}], marks)
    messages = node('MessagesCanvas', None, [{'type': 'Canvas', 'sortOrder': DIALOG}], [
        bought_message('Crane'), bought_message('Forklift'),
        message('ReklamsizSatinAlindi', call(RAS, RAS, 'ReklamsizSatinAlindiKapat'),
                [label('ReklamsizTitle', [0, 40], 700, 60, 'Ads removed!', 40), label('ReklamsizTouch', [0, -40], 700, 40, 'Tap to continue', 24)], 'ReklamsizSatinAlindi'),
        short, settings, controls(), purchase_confirmation(),
        overlay('LoadingText', 'Loading...', 'LoadingText', LINE_WAIT),
        overlay('FreeRideLoadingText', 'Loading...', 'FreeRideLoadingText', REPLAY_WAIT, switch=False),
        overlay('WaitText', 'Please wait...', 'WaitText', switch=False),
    ])
    vls = {'type': VLS, 'CoinMiktari': '@CoinMiktari', 'PanelButtons': '@PanelButtons', 'CraneFiyati': PRICES['Crane'], 'ForkliftFiyati': PRICES['Forklift'], 'DemolitionShearFiyati': 1500}
    for l in PRICES:
        for f in ['Buy', 'CoinShop', 'Levels', 'SatinAlindi', 'SatinAlindiTouch', 'SatinAlindiOpeningText']:
            vls[l + f] = '@' + l + f
    shop = {'type': SHOP, 'VehiclesColorPrice': COLOUR_PRICE, 'LockVehiclesColorPanel': '@LockVehiclesColorPanel', 'VehiclesColorButton': '@VehiclesColorButton',
            'CoinMiktari1': '@CoinMiktari', 'CoinMiktari2': '@CoinMiktari2',
            'LockVehiclesColorCraneText': '@LockVehiclesColorCraneText', 'LockVehiclesColorDemolitionShear': '@LockVehiclesColorDemolitionShear',
            'LockVehiclesColorExcavator': '@LockVehiclesColorExcavator', 'LockVehiclesColorForklift': '@LockVehiclesColorForklift'}
    for l in CARD_X:
        for n in range(1, 7):
            shop['%sColor%dLockIcon' % (l, n)] = '@%sColor%dLockIcon' % (l, n)
            shop['%sColor%d' % (l, n)] = '@%sColor%d' % (l, n)
    objs = common() + [
        {'template': 'RatingWindow'},
        node(SGM, None, [{'type': SGM, 'LoadingText': '@LoadingText', 'WaitText': '@WaitText'}], id=SGM),
        node(VLS, None, [vls], id=VLS),
        node(RAS, None, [{'type': RAS, 'RemoveAdsBuy': '@RemoveAdsBuy', 'RemoveAdsCoinShop': '@RemoveAdsCoinShop', 'ReklamsizSatinAlindi': '@ReklamsizSatinAlindi',
                          'RemoveAdsFiyati': AD_FREE_PRICE, 'CoinMiktari': '@CoinMiktari', 'RemoveAdsOwned': '@RemoveAdsOwned'}], id=RAS),
        node(SHOP, None, [shop], id=SHOP),
        node(FRL, None, [{'type': FRL, 'FreeRidePlay': '@FreeRidePlay', 'CoinMiktari': '@CoinMiktari', 'PanelButtons': '@PanelButtons',
                          'LoadingText': '@FreeRideLoadingText', 'WaitText': '@WaitText'}], id=FRL),
        node('HomeScene', None, [{'type': 'HomeScene'}], id='HomeScene'),
        node('RewardAds', None, [{'type': 'RewardAds', 'rewardedVideoID': 'kivrana-rewarded', 'CoinMiktari': '@CoinMiktari'}], id='RewardAds'),
        node('CoinDisplay', None, [{'type': 'CoinDisplay', 'label': '@CoinMiktari'}, {'type': 'CoinDisplay', 'label': '@CoinMiktari2'}]),
        node('RemoveAdsControl', None, [{'type': 'RemoveAdsControl', 'ReklamNesnesi': '@Reklam'}]),
        node('Reklam', None, [{'type': 'BannerAds', 'BannerID': 'kivrana-banner'}], id='Reklam', active=False),
        canvas, turntables.camera('@MenuStage'), turntables.sun(),
    ] + [paint_row(l) for l in CARD_X] + [marks_canvas, messages, popup_host()]
    write('scenes/Menu.json', {'objects': objs})

menu()
