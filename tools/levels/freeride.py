"""The free-ride map: roads, garage, the three drivable vehicles, parked copies, scenery."""
from levels import site as s
from prefabs import display
from screen import BOX, DIM, FINISH, FREE_RIDE, layer

VEHICLES = [  # drivable vehicles 1..3: template, panel include, instance id (the panels call it)
    ('Forklift/Forklift', 'ForkliftPanel', 'forklift'),
    ('Backhoe/Backhoe', 'BackhoePanel', 'backhoe'),
    ('Demolition/Demolition', 'DemolitionPanel', 'demolition'),
]
# Parked copies of vehicles 1..4 (4 is the crane truck): the drawn-only model of each line, which
# wears the line's paint.
PARKED = ['Forklift', 'Excavator', 'DemolitionShear', 'Crane']
PARKING = {2: [24, 0, 30], 3: [24, 0, 48], 4: [24, 0, 66]}
GARAGE_WAIT = 2.64  # the garage's staged waits show their loading label this long
GROUND = 400  # metres across the map's ground


def parked(place, vehicle, shown):
    """A parked machine: its model, and one box round it that stops what drives into it."""
    model = 'Menu/%sModel' % PARKED[vehicle - 1]
    centre, size = display.box(model)
    return s.obj('Park%dArac%d' % (place, vehicle), PARKING[place], [{'type': 'BoxCollider', 'size': size, 'center': centre}],
                 [{'template': model, 'name': PARKED[vehicle - 1] + 'Model'}], id='park%d_%d' % (place, vehicle), active=shown)


def scenery():
    out = [s.obj('FreeRideGround', [0, -0.05, 0], [{'type': 'BoxCollider', 'size': [GROUND, 0.1, GROUND], 'friction': 0.9},
                                                    {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [GROUND, 0.1, GROUND], 'materials': ['materials/site/grass.json'], 'castShadows': False}],
                 id='ground')]
    # The road loop, and the drive from the garage onto it. The roads along z end at the edges of
    # those along x: two surfaces at one height flicker where they overlap.
    out += [s.road([0, 0, -120], 248, 8), s.road([0, 0, 160], 248, 8), s.road([-120, 0, 20], 272, 8, along_x=False),
            s.road([120, 0, 20], 272, 8, along_x=False), s.road([16, 0, 20], 272, 8, along_x=False)]
    out += [s.fixture('TrafficLight', p, e) for p, e in [([21, 0, 100], [0, 0, 0]), ([11, 0, 150], [0, 180, 0]), ([-115, 0, -115], [0, 90, 0]), ([115, 0, 155], [0, 270, 0])]]
    out += [s.fixture('DirectionSigns', [16, 0, 120]), s.fixture('DirectionSigns', [-120, 0, 40])]
    # Building site with a crane stand.
    out += [s.block('CraneStand', [-50, 0, 60], [8, 0.02, 10], '#e0e0e0', collider=False)] + s.deck('Scaffold', [-62, 0, 70], 8, 8, 6)
    # Quarry: stones and a sand pool.
    out += [s.fixture('SandPool', [60, 0, 100])] + [s.piece('Backhoe/Stone', [52 + i * 0.7, 0.3, 88 + (i % 3) * 0.7], 'Stone') for i in range(8)]
    out += s.sand_pile([54, 0, 95])
    # Warehouse with pallets and smoking chimneys.
    out += [s.block('WarehouseWall', [80, 0, -50], [30, 8, 0.4], s.CONTAINER), s.block('WarehouseWall', [65, 0, -35], [0.4, 8, 30], s.CONTAINER),
            s.block('WarehouseWall', [95, 0, -35], [0.4, 8, 30], s.CONTAINER), s.block('WarehouseRoof', [80, 8, -35], [30.8, 0.3, 30.4], '#6e737a')]
    out += [s.piece('Forklift/Pallet', [72 + 3 * i, 0, -40], 'Pallet') for i in range(4)]
    out += [s.fixture('ChimneySmoke', [100, 0, -70]), s.fixture('ChimneySmoke', [108, 0, -64])]
    out += [s.fixture('WindWheel', p) for p in ([-150, 0, 150], [-170, 0, 110], [-140, 0, 80])]
    out += [s.fixture('MillWheel', [-70, 0, -80])]
    # The garage straight ahead of the start; its entrance trigger is tagged "Garaj".
    out += [s.block('GarageWall', [-4.2, 0, 20], [0.4, 4, 12], '#b4aa9b'), s.block('GarageWall', [4.2, 0, 20], [0.4, 4, 12], '#b4aa9b'),
            s.block('GarageWall', [0, 0, 26.2], [8.8, 4, 0.4], '#b4aa9b'), s.block('GarageRoof', [0, 4, 20], [8.8, 0.3, 12.8], '#6e737a'),
            s.obj('GarageSign', [0, 4.8, 13.8], [{'type': 'MeshRenderer', 'mesh': 'Box', 'size': [4, 0.9, 0.1], 'materials': ['#285abe']}]),
            s.obj('GarageTrigger', [0, 1.5, 19], [{'type': 'BoxCollider', 'size': [7, 3, 6], 'isTrigger': True}], tag='Garaj')]
    return out


def vehicle(k):
    template, panel, mid = VEHICLES[k - 1]
    machine = {'template': template, 'id': mid, 'position': [0, 0.05, 0], 'components': [{'type': 'GarageSensor', 'game': '@FreeRideGame'}]}
    cam = s.obj('VehicleCamera', [0, 5, -10], [{'type': 'Camera', 'depth': 1}, {'type': 'AudioListener'},
                                               {'type': 'CameraOrbitEx', 'target_Car': '@' + mid, 'x': 30, 'y': 20, 'distance': 14}])
    return (s.obj('Arac%d' % k, None, None, [machine, cam], id='arac%d' % k),
            s.obj('FreeRideDownPanel%d' % k, None, None, [{'include': 'prefabs/ui/%s.json' % panel, 'id': 'p%d' % k}], id='panel%d' % k))


def map_objects():
    """The map with its garage and vehicle placement; "Levels" and "FreeRide" both include it."""
    vehicles = [vehicle(k) for k in (1, 2, 3)]
    out = scenery() + [v for v, _ in vehicles] + [parked(place, v, True) for place in PARKING for v in (1, 2, 3, 4)]
    canvas = [p for _, p in vehicles]
    g = 'FreeRideGame'
    fields = {'type': g, 'CarPanel': '@carPanel', 'GarageMenu': '@garageMenu', 'GarageMenuLoadingText': '@garageLoading',
              'GarageMenuWaitText': '@garageWait', 'LoadingTextControllerButtons': '@controlsLoading'}
    for k in (1, 2, 3):
        fields['Arac%d' % k] = '@arac%d' % k
        fields['FreeRideDownPanel%d' % k] = '@panel%d' % k
    for place in PARKING:
        for v in (1, 2, 3, 4):
            fields['Park%dArac%d' % (place, v)] = '@park%d_%d' % (place, v)
    out.append(s.obj(g, None, [fields], id=g))
    words = ['Forklift', 'Backhoe loader', 'Demolition machine']
    # A dialog of its own layer, over the vehicle's panel that shares its canvas.
    box = s.obj('GarageBox', [0, 0, 0], [s.rect(1100, 520), {'type': 'Image', 'color': BOX, 'shape': 'Rounded', 'raycastTarget': True}], [
        s.obj('GarageTitle', [0, 200, 0], [s.rect(800, 60), s.text('Garage: choose a vehicle', 36)]),
    ] + [s.ui_button('GarageVehicle%d' % k, [-340 + 340 * (k - 1), 40], 300, 110, words[k - 1],
                     [s.call('garageLoading', 'PanelSwitch', 'Show'), s.call(g, g, 'FreeRideArac%d' % k)], '#f5be1e') for k in (1, 2, 3)] + [
        s.ui_button('GarageHomeButton', [0, -160], 220, 70, 'Home', [s.call(g, g, 'FreeRideGarajMenuHomeButton')], '#d0d0d0')])
    menu = s.obj('GarageMenu', [640, 360, 0], [s.rect(1280, 720), {'type': 'Image', 'color': DIM, 'shape': 'Rect', 'raycastTarget': True}, layer(FINISH)], [
        box], id='garageMenu')
    waits = [s.overlay('GarageMenuLoadingText', 'Loading...', 'garageLoading', GARAGE_WAIT),
             s.overlay('GarageMenuWaitText', 'Please wait...', 'garageWait')]
    car_panel = s.obj('CarPanel', [220, 660, 0], [s.rect(380, 60), {'type': 'Image', 'color': [0.08, 0.1, 0.12, 0.75], 'shape': 'Rounded', 'raycastTarget': False}],
                      [s.obj('CarPanelText', [0, 0, 0], [s.rect(360, 40), s.text('Free ride: drive into the garage to change', 16)])], id='carPanel')
    garage_button = s.ui_button('GarageButton', [90, 580], 150, 60, 'Garage', [s.call('controlsLoading', 'PanelSwitch', 'Show'), s.call(g, g, 'GarageMenuButtonClick')], '#28c85a')
    return out + [s.obj('FreeRideCanvas', None, [{'type': 'Canvas', 'sortOrder': FREE_RIDE}], canvas + [car_panel, garage_button, s.overlay('LoadingTextControllerButtons', 'Opening the garage...', 'controlsLoading', GARAGE_WAIT), menu] + waits)]
