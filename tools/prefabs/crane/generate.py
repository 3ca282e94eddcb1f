# Writes the crane truck, dump truck and trailer templates, the crane truck set and its panels.
# Run from anywhere: python3 tools/prefabs/crane/generate.py
import json, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import paint
import details as d
import display
R = os.path.normpath(os.path.join(HERE, '..', '..', '..', 'resources'))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, '..', '..')))
sys.dont_write_bytecode = True
from screen import MACHINE, PANEL, ink
import icons
import controls
YEL = 'materials/crane/crane_yellow.json'
STEEL = 'materials/crane/steel.json'
DARK = 'materials/crane/steel_dark.json'
RUB = 'materials/crane/rubber.json'
GLASS = 'materials/crane/glass.json'
LAMPC = 'materials/crane/lamp_crane.json'
LAMPT = 'materials/crane/lamp_truck.json'
BLUE = 'materials/crane/truck_blue.json'
CABLE = 'materials/crane/cable.json'
AMBER = 'materials/crane/indicator.json'

def mats():
    os.makedirs(R + '/materials/crane', exist_ok=True)
    metal, rubber, glass = {'specular': 0.25, 'glossiness': 0.45}, {'specular': 0.04, 'glossiness': 0.2}, {'specular': 0.9, 'glossiness': 0.95}
    for path, col, em, finish in [(YEL, '#f5be1e', None, paint.FINISH), (STEEL, [0.47, 0.49, 0.51, 1], None, metal),
                                  (DARK, [0.25, 0.26, 0.28, 1], None, metal), (RUB, [0.118, 0.118, 0.125, 1], None, rubber),
                                  (GLASS, [0.59, 0.78, 0.9, 0.5], None, glass), (LAMPC, [0.95, 0.95, 0.85, 1], [1, 1, 0.8, 1], {}),
                                  (LAMPT, [0.95, 0.95, 0.85, 1], [1, 1, 0.8, 1], {}), (BLUE, [0.16, 0.35, 0.75, 1], None, paint.FINISH),
                                  (CABLE, [0.1, 0.1, 0.1, 1], None, {}), (AMBER, [1, 0.55, 0.1, 1], [1, 0.5, 0, 1], {})]:
        m = {'color': col, **finish}
        if em:
            m['emission_color'] = em
        json.dump(m, open(R + '/' + path, 'w'), indent=1)

def mesh(shape, size, mat, center=None, seg=None):
    c = {'type': 'MeshRenderer', 'mesh': shape, 'size': size, 'materials': [mat]}
    if center: c['center'] = center
    if seg: c['segments'] = seg
    return c

def obj(name, pos=None, comps=None, children=None, id=None, euler=None, active=None, tag=None):
    o = {}
    if id: o['id'] = id
    o['name'] = name
    if tag: o['tag'] = tag
    if active is not None: o['active'] = active
    o['position'] = pos or [0, 0, 0]
    if euler: o['euler'] = euler
    if comps: o['components'] = comps
    if children: o['children'] = children
    return o

def vis(name, pos, shape, size, mat, euler=None, seg=None):
    return obj(name, pos, [mesh(shape, size, mat, seg=seg)], euler=euler)

def wheel_col(id, pos, radius=0.55, spring=160000, damper=16000, rolling=20):
    return obj(id, pos, [{'type': 'WheelCollider', 'radius': radius, 'mass': 60, 'suspensionDistance': 0.35,
                          'suspensionSpring': spring, 'suspensionDamper': damper, 'targetPosition': 0.5,
                          'wheelDampingRate': rolling, 'forwardFriction': 1.2, 'sidewaysFriction': 1.1}], id=id)

def wheel_model(id, pos, radius=0.55):
    tyre = {'type': 'MeshRenderer', 'mesh': 'Tyre', 'size': [radius * 2, 0.5, radius * 2], 'materials': [RUB, STEEL], 'segments': 10}
    return obj(id, pos, [tyre], id=id, euler=[0, 0, 90])

def bevel(size, mat, center=None):
    """A body panel with chamfered edges, which catch the light."""
    return mesh('BevelBox', size, mat, center)

def light(id, pos, kind, color, intensity, rng, euler=None, enabled=False, angle=50):
    c = {'type': 'Light', 'enabled': enabled, 'type_': None}
    c = {'type': 'Light', 'enabled': enabled, 'color': color, 'intensity': intensity, 'range': rng}
    if kind == 'Spot':
        c['spotAngle'] = angle
    return obj(id, pos, [c], id=id, euler=euler)

def fix_light_types(o):
    # Light's own "type" field clashes with the entry's type key: lights default to Point; spots via name
    return o

def line(id, width):
    return obj(id, [0, 0, 0], [{'type': 'LineRenderer', 'startWidth': width, 'endWidth': width,
                                'material': CABLE, 'positions': []}], id=id)

# ---------------------------------------------------------------- crane truck
def crane_truck():
    wheels_c = [('WheelFL', [-1.05, 0.85, 3.7]), ('WheelFR', [1.05, 0.85, 3.7]),
                ('WheelBL1', [-1.05, 0.85, -2.4]), ('WheelBR1', [1.05, 0.85, -2.4]),
                ('WheelBL2', [-1.05, 0.85, -3.9]), ('WheelBR2', [1.05, 0.85, -3.9])]
    kids = []
    # chassis and cab
    kids.append(vis('Chassis', [0, 1.2, -0.2], 'Box', [2.3, 0.6, 11.2], DARK))
    kids.append(vis('Deck', [0, 1.55, -1.6], 'Box', [2.5, 0.12, 7.8], YEL))
    kids.append(obj('Cab', [0, 2.55, 4.55], [bevel([2.5, 1.9, 2.1], YEL)], children=[
        d.mirror('MirrorL', [-1.25, 0.35, 0.95], -1), d.mirror('MirrorR', [1.25, 0.35, 0.95], 1),
        d.work_light('RoofLightL', [-0.8, 1.03, 0.9], pitch=12), d.work_light('RoofLightR', [0.8, 1.03, 0.9], pitch=12),
        vis('Windscreen', [0, 0.25, 1.06], 'Box', [2.2, 0.9, 0.04], GLASS),
        vis('SideWindowL', [-1.26, 0.25, 0.2], 'Box', [0.04, 0.8, 1.2], GLASS),
        vis('SideWindowR', [1.26, 0.25, 0.2], 'Box', [0.04, 0.8, 1.2], GLASS),
        vis('Bumper', [0, -1.05, 1.1], 'Box', [2.5, 0.3, 0.2], DARK),
        vis('LampL', [-0.9, -0.7, 1.07], 'Box', [0.3, 0.18, 0.04], LAMPC),
        vis('LampR', [0.9, -0.7, 1.07], 'Box', [0.3, 0.18, 0.04], LAMPC),
        vis('IndicatorLampL', [-1.2, -0.45, 1.07], 'Box', [0.12, 0.1, 0.04], AMBER),
        vis('IndicatorLampR', [1.2, -0.45, 1.07], 'Box', [0.12, 0.1, 0.04], AMBER),
    ], id='CraneCabin'))
    kids.append(obj('COM', [0, 0.9, 0], id='COM'))
    # A fuel tank and a tool box on the chassis sides, the exhaust stack behind the cab.
    kids += [d.piece('FuelTank', [-1.3, 1.0, 1.2], 'Cylinder', [0.5, 1.2, 0.5], [STEEL], euler=[90, 0, 0], segments=14),
             d.piece('ToolBox', [1.32, 1.05, 1.2], 'BevelBox', [0.4, 0.45, 1.0], [DARK]),
             d.piece('Exhaust', [1.0, 3.0, 3.38], 'Cylinder', [0.14, 1.2, 0.14], [DARK], segments=10),
             d.exhaust_smoke([1.0, 3.62, 3.38], '@CraneTruck')]
    kids += [d.wheel_dust(id, [p[0], 0.1, p[2] - 0.55]) for id, p in wheels_c if id in ('WheelBL2', 'WheelBR2')]
    for id, p in wheels_c:
        kids.append(wheel_col(id, p))
        kids.append(wheel_model(id + 'Model', [p[0], 0.55, p[2]]))
    kids.append(light('headlightCrane0', [-0.9, 1.85, 5.65], 'Spot', [1, 0.97, 0.85, 1], 2.5, 40))
    kids.append(light('headlightCrane1', [0.9, 1.85, 5.65], 'Spot', [1, 0.97, 0.85, 1], 2.5, 40))
    kids.append(light('indicatorCrane0', [-1.2, 2.1, 5.65], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(light('indicatorCrane1', [1.2, 2.1, 5.65], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(light('indicatorCrane2', [-1.2, 1.6, -5.7], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(light('indicatorCrane3', [1.2, 1.6, -5.7], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(obj('SoundSusCrane', [0, 1.5, 0], [{'type': 'AudioSource', 'playOnAwake': False}], id='SoundSusCrane'))
    # outriggers: beams slide out sideways, jacks drop from the beam ends
    beams = []
    for tag, z, side in [('FL', 2.7, -1), ('FR', 2.7, 1), ('BL', -4.75, -1), ('BR', -4.75, 1)]:
        jack = obj('rack' + tag, [side * 0.55, 0, 0],
                   [{'type': 'BoxCollider', 'size': [0.5, 1.1, 0.5], 'center': [0, -0.4, 0]},
                    {'type': 'MeshRenderer', 'mesh': 'Stripes', 'size': [0.3, 1.0, 0.3], 'center': [0, -0.4, 0],
                     'materials': [d.YELLOW, d.m('hazard_black')]}],
                   id='rack' + tag, children=[vis('Foot', [0, -0.9, 0], 'Cylinder', [0.6, 0.1, 0.6], DARK, seg=12)])
        beams.append(obj('support' + tag, [side * 0.6, 1.25, z], [mesh('Box', [1.4, 0.3, 0.35], YEL)],
                         id='support' + tag, children=[jack]))
    kids += beams
    # superstructure
    head_pts = [obj('pointHook1' + l, [dx, -0.2, 0.35], id='pointHook1' + l)
                for l, dx in zip('ABCD', [-0.15, -0.05, 0.05, 0.15])]
    hook_pts = [obj('pointHook2' + l, [dx, 0.45, 0], id='pointHook2' + l)
                for l, dx in zip('ABCD', [-0.15, -0.05, 0.05, 0.15])]
    hook = obj('hook', [0, -0.75, 0.35], [
        {'type': 'Rigidbody', 'mass': 120, 'isKinematic': True, 'angularDrag': 2},
        {'type': 'BoxCollider', 'size': [0.5, 0.7, 0.5], 'center': [0, -0.05, 0]},
        {'type': 'HookCrane', 'craneControllerScript': '@CraneTruck'},
        mesh('Box', [0.45, 0.45, 0.3], YEL)], id='hook', tag='Hook', children=hook_pts + [
        vis('HookBlockPlate', [0, 0.3, 0], 'Cylinder', [0.55, 0.12, 0.55], STEEL, seg=16),
        vis('HookShank', [0, -0.35, 0], 'Cylinder', [0.08, 0.35, 0.08], DARK, seg=8),
        vis('HookTip', [0, -0.55, 0.08], 'Box', [0.08, 0.08, 0.22], DARK),
        obj('pointHookCargo', [0, -0.55, 0], id='pointHookCargo')])
    head = obj('arrowToHook', [0, 0, 5.9], [{'type': 'Rigidbody', 'mass': 200, 'isKinematic': True, 'useGravity': False},
                                            mesh('Box', [0.5, 0.55, 0.7], YEL)],
               id='arrowToHook', children=head_pts + [
        obj('pointCable_2A', [0, 0.3, 0.2], id='pointCable_2A'),
        vis('Sheave', [0, 0, 0.35], 'Cylinder', [0.5, 0.3, 0.5], DARK, euler=[0, 0, 90], seg=16),
        obj('onHookPoint', [0, -0.75, 0.35], id='onHookPoint'),
        obj('dopCable', [0, -0.3, 0.35], [mesh('Box', [0.04, 0.5, 0.04], DARK)], id='dopCable'),
        hook])
    sizes = [(0.52, 0.6), (0.44, 0.52), (0.36, 0.44), (0.3, 0.36)]
    sec = head
    for i in reversed(range(4)):
        w, h = sizes[i]
        sec = obj('arrowFor%d' % i, [0, 0, 0.6], [mesh('Box', [w, h, 6.0], YEL if i % 2 == 0 else STEEL, center=[0, 0, 3.0])],
                  id='arrowFor%d' % i, children=[sec])
    # The luffing cylinder's ends run along local Z once turned to face each other: a chrome rod out
    # of a dark barrel.
    boom = obj('arrow0', [0, 1.0, -0.6], [mesh('Box', [0.62, 0.7, 6.6], YEL, center=[0, 0, 3.0])], id='arrow0',
               euler=[345, 0, 0], children=[sec,
        obj('pisB', [0, -0.45, 2.2], None, [d.tube('pisBRod', [0, 0, 0], 1.6, 0.14, d.CHROME)], id='pisB'),
        vis('BoomPivot', [0, 0, 0], 'Cylinder', [0.5, 0.9, 0.5], DARK, euler=[0, 0, 90], seg=16),
        d.hose('BoomHoseL', [-0.33, 0.22, 0.3], [-0.33, 0.22, 6.1], RUB), d.hose('BoomHoseR', [0.33, 0.22, 0.3], [0.33, 0.22, 6.1], RUB),
        d.nameplate([0.316, -0.05, 3.4], -90, 0.3), d.nameplate([-0.316, -0.05, 3.4], 90, 0.3)])
    # The beacon on the operator's cab turns while the crane works: slewing, luffing, telescoping,
    # the beams and the jacks.
    work = ['rotationCrane', 'arrow0'] + ['arrowFor%d' % i for i in range(4)] + \
           ['%s%s' % (kind, tag) for kind in ('support', 'rack') for tag in ('FL', 'FR', 'BL', 'BR')]
    superstructure = obj('rotationCrane', [0, 1.7, -2.4], [mesh('Cylinder', [2.2, 0.35, 2.2], DARK, seg=24)],
                         id='rotationCrane', children=[
        obj('Housing', [0, 0.6, -0.9], [bevel([2.2, 0.9, 2.4], YEL)]),
        d.stripes('Counterweight', [0, 0.55, -2.3], [2.3, 0.8, 0.6]),
        obj('CraneOperatorCab', [-0.85, 0.95, 0.7], [bevel([0.8, 1.3, 1.2], YEL)], children=[
            vis('CabGlass', [0, 0.2, 0.61], 'Box', [0.7, 0.7, 0.04], GLASS),
            d.beacon([0, 0.65, -0.2], work), d.work_light('BoomLight', [0.2, 0.7, 0.45], pitch=-8),
            d.mirror('CabMirror', [-0.4, 0.3, 0.55], -1)]),
        obj('pisA', [0, 0.25, 0.4], None, [d.tube('pisABarrel', [0, 0, 0], 1.8, 0.26, DARK)], id='pisA'),
        obj('pointCable_1A', [0, 1.3, -0.5], id='pointCable_1A'),
        boom])
    kids.append(superstructure)
    kids += [line('cableArrow1', 0.03), line('cableHook1', 0.02), line('cableHook2', 0.02),
             line('cableHook3', 0.02), line('cableHook4', 0.02)]
    crane = {'type': 'CraneController', 'keyControllerScript': None, 'oNOFFTruckCraneScripr': None,
             'InfoPanelCraneScript': None, 'carControllerCraneScript': '@CraneTruck',
             'rotationCrane': '@rotationCrane', 'speedRotationCrane': 12,
             'arrow0': '@arrow0', 'minValueArrow0': 290, 'maxValueArrow0': 345, 'speedArrow0': 6,
             'pisA': '@pisA', 'pisB': '@pisB',
             'arrowFor': ['@arrowFor0', '@arrowFor1', '@arrowFor2', '@arrowFor3'],
             'speedArrowFor': 0.5, 'arrowToHook': '@arrowToHook', 'dopCable': '@dopCable', 'hook': '@hook',
             'onHookPoint': '@onHookPoint', 'limitHook': 0, 'speedHoock': 1.5, 'hookCraneScript': '@hook',
             'speedRack': 0.4, 'speedSupport': 0.6,
             'cableArrow1': '@cableArrow1', 'cableHook1': '@cableHook1', 'cableHook2': '@cableHook2',
             'cableHook3': '@cableHook3', 'cableHook4': '@cableHook4',
             'pointCable_1A': '@pointCable_1A', 'pointCable_2A': '@pointCable_2A'}
    for i in range(4):
        crane['forArrow_%d' % i] = [0, 0, 0.6]
        crane['backArrow_%d' % i] = [0, 0, 2.1]
    for l in 'ABCD':
        crane['pointHook1' + l] = '@pointHook1' + l
        crane['pointHook2' + l] = '@pointHook2' + l
    for tag, side in [('FL', -1), ('FR', 1), ('BL', -1), ('BR', 1)]:
        crane['rack' + tag] = '@rack' + tag
        crane['uPRack' + tag] = [side * 0.55, -0.75, 0]
        crane['downRack' + tag] = [side * 0.55, 0, 0]
        crane['support' + tag] = '@support' + tag
        crane['forSupport' + tag] = [side * 2.0, 1.25, 2.7 if tag[0] == 'F' else -4.75]
        crane['backSupport' + tag] = [side * 0.6, 1.25, 2.7 if tag[0] == 'F' else -4.75]
    drive = {'type': 'CarControllerCrane', 'enabled': False, 'keyControllerScript': None, 'rg': '@CraneTruck',
             'WColForward': ['@WheelFL', '@WheelFR'], 'WColBack': ['@WheelBL1', '@WheelBR1', '@WheelBL2', '@WheelBR2'],
             'wheelsF': ['@WheelFLModel', '@WheelFRModel'],
             'wheelsB': ['@WheelBL1Model', '@WheelBR1Model', '@WheelBL2Model', '@WheelBR2Model'],
             'wheelOffset': 0.1, 'wheelRadius': 0.55, 'maxSteer': 30, 'maxAccel': 3000, 'maxBrake': 12000,
             'braking_on_the_go': 2500, 'COM': '@COM', 'minPitch': 1, 'maxPitch': 1.6, 'audioSourceCar': '@CraneTruck',
             'SoundSus': '@SoundSusCrane', 'horn': 'sounds/horn.wav'}
    root = obj('CraneTruck', [0, 0, 0], [
        {'type': 'Rigidbody', 'mass': 9000, 'drag': 0.05, 'angularDrag': 0.5},
        {'type': 'BoxCollider', 'size': [2.3, 0.7, 11.0], 'center': [0, 1.2, -0.2]},
        {'type': 'BoxCollider', 'size': [2.5, 1.9, 2.1], 'center': [0, 2.55, 4.55]},
        {'type': 'AudioSource', 'clip': 'sounds/engine_crane.wav', 'loop': True, 'playOnAwake': False},
        drive, crane], kids, id='CraneTruck')
    return {'object': root}

# ---------------------------------------------------------------- dump truck
def dump_truck():
    kids = []
    wheels = [('TWheelFL', [-1.0, 0.8, 2.6]), ('TWheelFR', [1.0, 0.8, 2.6]),
              ('TWheelBL', [-1.0, 0.8, -1.6]), ('TWheelBR', [1.0, 0.8, -1.6])]
    kids.append(vis('TruckChassis', [0, 1.05, 0.2], 'Box', [2.1, 0.5, 7.4], DARK))
    kids.append(obj('TruckCab', [0, 2.25, 2.9], [bevel([2.4, 1.9, 1.9], BLUE)], id='TruckCabin', children=[
        d.mirror('TMirrorL', [-1.2, 0.35, 0.85], -1), d.mirror('TMirrorR', [1.2, 0.35, 0.85], 1),
        vis('TWindscreen', [0, 0.3, 0.96], 'Box', [2.1, 0.8, 0.04], GLASS),
        vis('TLampL', [-0.85, -0.65, 0.97], 'Box', [0.3, 0.18, 0.04], LAMPT),
        vis('TLampR', [0.85, -0.65, 0.97], 'Box', [0.3, 0.18, 0.04], LAMPT)]))
    kids.append(obj('TCOM', [0, 0.9, 0.3], id='TCOM'))
    for id, p in wheels:
        kids.append(wheel_col(id, p, radius=0.5, spring=120000, damper=12000))
        kids.append(wheel_model(id + 'Model', [p[0], 0.5, p[2]], radius=0.5))
    kids.append(light('headlightTruck0', [-0.85, 1.6, 3.9], 'Spot', [1, 0.97, 0.85, 1], 2.5, 40))
    kids.append(light('headlightTruck1', [0.85, 1.6, 3.9], 'Spot', [1, 0.97, 0.85, 1], 2.5, 40))
    kids.append(light('indicatorTruck0', [-1.15, 1.9, 3.9], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(light('indicatorTruck1', [1.15, 1.9, 3.9], 'Point', [1, 0.55, 0.1, 1], 1.5, 4))
    kids.append(obj('SoundSusTruck', [0, 1.2, 0], [{'type': 'AudioSource', 'playOnAwake': False}], id='SoundSusTruck'))
    kids.append(obj('pointTruck', [0, 0.85, -3.9], [mesh('Cylinder', [0.2, 0.1, 0.2], DARK, seg=8)], id='pointTruck'))
    kids.append(obj('com1', [0, 1.6, -3.5], [{'type': 'BoxCollider', 'enabled': False, 'size': [1.0, 0.2, 0.4]}], id='com1'))
    # tipping body: the pivot is yawed half a turn so a growing X angle lifts the front
    gate = obj('Tailgate', [0, 0.95, -0.05], [mesh('Box', [2.3, 1.0, 0.1], YEL, center=[0, -0.5, 0])], id='Tailgate')
    body = obj('DumpBody', [0, 1.35, -3.3], [], id='DumpBody', children=[
        vis('BodyFloor', [0, 0.05, 2.3], 'Box', [2.3, 0.1, 4.6], YEL),
        vis('BodySideL', [-1.15, 0.5, 2.3], 'Box', [0.08, 0.9, 4.6], YEL),
        vis('BodySideR', [1.15, 0.5, 2.3], 'Box', [0.08, 0.9, 4.6], YEL),
        vis('BodyFront', [0, 0.6, 4.6], 'Box', [2.3, 1.1, 0.1], YEL), gate,
        obj('TpisB', [0, 0, 3.0], [mesh('Box', [0.14, 0.14, 1.4], STEEL, center=[0, 0, 0.7])], id='TpisB')])
    body.pop('components', None)
    kids.append(body)
    kids.append(obj('TpisA', [0, 1.05, 0.4], [mesh('Box', [0.22, 0.22, 1.4], DARK, center=[0, 0, 0.7])], id='TpisA'))
    kids.append(obj('HidrolikBtop', [0, 1.35, 0.3], [mesh('Box', [0.3, 0.2, 0.3], DARK)], id='HidrolikBtop'))
    drive = {'type': 'CarControllerTruck', 'enabled': False, 'keyControllerScript': None, 'rg': '@DumpTruck',
             'WColForward': ['@TWheelFL', '@TWheelFR'], 'WColBack': ['@TWheelBL', '@TWheelBR'],
             'wheelsF': ['@TWheelFLModel', '@TWheelFRModel'], 'wheelsB': ['@TWheelBLModel', '@TWheelBRModel'],
             'wheelOffset': 0.1, 'wheelRadius': 0.5, 'maxSteer': 32, 'maxAccel': 2500, 'maxBrake': 9000,
             'braking_on_the_go': 2000, 'COM': '@TCOM', 'minPitch': 1, 'maxPitch': 1.7, 'audioSourceCar': '@DumpTruck',
             'maxWheelCol': 0.0, 'minWheelCol': -0.25, 'speedWheelCol': 0.2,
             'suspension': 'sounds/suspension.wav', 'suspensionStop': 'sounds/suspension_stop.wav',
             'SoundSus': '@SoundSusTruck', 'horn': 'sounds/horn.wav'}
    dump = {'type': 'TruckController', 'wheelCollider': ['@TWheelFL', '@TWheelFR', '@TWheelBL', '@TWheelBR'],
            'Arrow_Rotate': '@DumpBody', 'minValue': -50, 'maxValue': 0, 'Arrow_RotateSpeed': 12,
            'Arrow_Rotate_keyA': 'Alpha1', 'Arrow_Rotate_keyA_B': 'RightControl', 'Arrow_Rotate_keyB': 'Alpha2',
            'HidrolikBtop': '@HidrolikBtop', 'myRotAxis': 'XAxis', 'pisA': '@TpisA', 'pisB': '@TpisB',
            'key': 'Alpha3', 'angelFB': -80, 'my_object': '@Tailgate'}
    root = obj('DumpTruck', [0, 0, 0], [
        {'type': 'Rigidbody', 'mass': 6000, 'drag': 0.05, 'angularDrag': 0.5},
        {'type': 'BoxCollider', 'size': [2.1, 0.6, 7.4], 'center': [0, 1.05, 0.2]},
        {'type': 'BoxCollider', 'size': [2.4, 1.9, 1.9], 'center': [0, 2.25, 2.9]},
        {'type': 'AudioSource', 'clip': 'sounds/engine_truck.wav', 'loop': True, 'playOnAwake': False},
        drive, dump], kids, id='DumpTruck')
    return {'object': root}

def trailer():
    kids = [vis('TrailerDeck', [0, 1.2, 0], 'Box', [2.4, 0.2, 7.0], YEL),
            vis('TrailerBeam', [0, 1.0, 0], 'Box', [1.0, 0.25, 7.0], DARK),
            vis('Drawbar', [0, 0.55, 3.95], 'Box', [0.2, 0.15, 1.3], DARK),
            obj('pointTrailer', [0, 0.55, 4.55], id='pointTrailer'),
            obj('TrailerCOM', [0, 0.9, -0.5], id='TrailerCOM'),
            obj('standTrailer', [0, 0.45, 3.2], [mesh('Box', [0.2, 0.9, 0.2], STEEL)], id='standTrailer')]
    wheels = [('TrWheelL1', [-1.05, 0.8, -1.6]), ('TrWheelR1', [1.05, 0.8, -1.6]),
              ('TrWheelL2', [-1.05, 0.8, -2.8]), ('TrWheelR2', [1.05, 0.8, -2.8])]
    for id, p in wheels:
        kids.append(wheel_col(id, p, radius=0.5, spring=80000, damper=8000, rolling=5))
        kids.append(wheel_model(id + 'Model', [p[0], 0.5, p[2]], radius=0.5))
    kids.append(obj('TrailerSound', [0, 1, 4], [{'type': 'AudioSource', 'playOnAwake': False}], id='TrailerSound'))
    comp = {'type': 'Trailer', 'keyControllerScript': None, 'oNOFFTruckCraneScript': None, 'rbTrailer': '@Trailer',
            'wTransform': ['@%sModel' % w for w, _ in wheels], 'wCol': ['@' + w for w, _ in wheels],
            'centerOfMass': '@TrailerCOM', 'iconPoint': None, 'pointTruck': None, 'pointTrailer': '@pointTrailer',
            'truck': None, 'trailerJoint': '@Trailer', 'standTrailer': '@standTrailer',
            'standTrailer_UP': [0, 0.75, 3.2], 'standTrailer_DOWN': [0, 0.45, 3.2],
            'soundTrailer': '@TrailerSound', 'soundTrailer_Clip': 'sounds/coupling_clunk.wav'}
    joint = {'type': 'ConfigurableJoint', 'xMotion': 'Locked', 'yMotion': 'Locked', 'zMotion': 'Locked',
             'angularXMotion': 'Free', 'angularYMotion': 'Free', 'angularZMotion': 'Free', 'anchor': [0, 0.55, 4.55]}
    root = obj('Trailer', [0, 0, 0], [{'type': 'Rigidbody', 'mass': 1500, 'drag': 0.05, 'angularDrag': 0.5},
                                      {'type': 'BoxCollider', 'size': [2.4, 0.4, 7.0], 'center': [0, 1.15, 0]},
                                      joint, comp], kids, id='Trailer')
    return {'object': root}

def trailer2():
    kids = [vis('Trailer2Deck', [0, 1.2, 0], 'Box', [2.4, 0.2, 6.0], YEL),
            obj('cover0', [-1.2, 1.3, 0], [mesh('Box', [0.06, 1.2, 6.0], STEEL, center=[0, 0.6, 0])], id='cover0'),
            obj('cover1', [1.2, 1.3, 0], [mesh('Box', [0.06, 1.2, 6.0], STEEL, center=[0, 0.6, 0])], id='cover1'),
            obj('cover2', [0, 1.3, -3.0], [mesh('Box', [2.4, 1.2, 0.06], STEEL, center=[0, 0.6, 0])], id='cover2')]
    for i, (x, z) in enumerate([(-1.05, -1.5), (1.05, -1.5), (-1.05, -2.6), (1.05, -2.6)]):
        kids.append(obj('Trailer2Wheel%d' % i, [x, 0.5, z], [{'type': 'MeshRenderer', 'mesh': 'Tyre', 'size': [1.0, 0.5, 1.0],
                                                               'materials': [RUB, STEEL], 'segments': 10}], euler=[0, 0, 90]))
    comp = {'type': 'Trailer2', 'keyControllerScript': None, 'cover0': '@cover0', 'cover1': '@cover1',
            'cover2': '@cover2', 'angelFB_coverLeft': -95, 'angelFB_coverRight': -95, 'angelFB_coverBack': -95}
    root = obj('Trailer2', [0, 0, 0], [{'type': 'BoxCollider', 'size': [2.4, 1.0, 6.0], 'center': [0, 0.8, 0]}, comp],
               kids, id='Trailer2')
    return {'object': root}

def write(path, doc):
    os.makedirs(os.path.dirname(R + '/' + path), exist_ok=True)
    json.dump(doc, open(R + '/' + path, 'w'), indent=1, ensure_ascii=False)

mats()
paint.write_materials()
d.write_materials()
icons.write_icons(R)
# The truck's yellow parts wear the paint chosen in the shop; the hook stays safety yellow.
crane_doc = paint.apply(crane_truck(), 'Crane', keep=('hook',))
write('prefabs/Crane/CraneTruck.json', crane_doc)
write('prefabs/Menu/CraneModel.json', display.model(crane_doc, 'CraneModel'))
write('prefabs/Truck/DumpTruck.json', dump_truck())
write('prefabs/Truck/Trailer.json', trailer())
write('prefabs/Truck/Trailer2.json', trailer2())
exec(open(os.path.join(HERE, 'crane_set.py')).read())
