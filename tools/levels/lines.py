"""Per-line level tables: one row per level, built from a few tier rules."""
import math
from levels import site as s

# Each line: machine pieces, cargo maker, the tag, how many deliveries one target unit needs,
# the cargo word for the panel.
WORD = {'Crane': 'Crane', 'Excavator': 'Excavator', 'Forklift': 'Forklift', 'DemolitionShear': 'Demolition shear'}
CARGO_WORD = {'Crane': 'crates', 'Excavator': 'stones', 'Forklift': 'pallets', 'DemolitionShear': 'debris pieces'}
TAG = {'Crane': 'Cargo', 'Excavator': 'tas', 'Forklift': 'kargo', 'DemolitionShear': 'kargo2'}


def needed(line, k):
    """Deliveries a level needs: "Cargo" counts against twice the target; a target 0 takes one."""
    return max(1, 2 * k if TAG[line] == 'Cargo' else k)


# Where the scripted first runs set their load down: level 1 of each line is proven finishable.
ZONE1 = {'Excavator': [0.6, 0, 1.2], 'DemolitionShear': [7.4, 0, 6.3]}


def ring(centre, count, radius=1.6):
    """Cargo spread round a point, so pieces start apart."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / max(1, count)
        r = 0 if count == 1 else radius
        out.append([round(centre[0] + r * math.cos(a), 2), centre[1], round(centre[2] + r * math.sin(a), 2)])
    return out


def row(hint, k, cargo, zone, pieces=(), spare=1):
    return {'hint': hint, 'k': k, 'cargo': cargo, 'zone': list(zone), 'pieces': list(pieces), 'spare': spare}


# ---- crane truck ------------------------------------------------------------
def crane(n):
    if n <= 3:  # parked, crates close by, zone within reach
        k = 0 if n == 1 else 1
        d = [0, 7.4, 10, 12][n]
        zone = [[0, 0, 0], [3.7, 0, 6.4], [-6, 0, 7], [-8, 0, -6]][n]
        crates = [[7.0, 0, -2.4], [6.0, 0, -6.5]] if n == 1 else ring([d, 0, -2], needed('Crane', k) + 1, 2.2)
        return row('Release the hook, slew, lower, capture (B), hoist and set down on the green zone', k, crates, zone)
    if n <= 6:  # drive to a marked stand first
        far = [0, 0, 0, 0, 30, 45, 60][n]
        pad = s.block('Stand', [0, 0, far], [6, 0.02, 9], '#e0e0e0', collider=False)
        return row('Drive to the white stand %d m ahead, set the jacks, then lift' % far, 1,
                   ring([8, 0, far + 2], 3, 2.2), [-7, 0, far + 3], [pad])
    if n <= 9:  # zone up on a roof beside a wall
        h = [6, 8, 10][n - 7]
        k = 1 if n < 9 else 2
        roof = s.deck('Roof', [-9, 0, 6], 8, 8, h)
        wall = s.block('Wall', [-4.7, 0, 6], [0.4, h, 8], '#b4aa9b')
        return row('Luff and telescope: the zone is on a roof %d m up' % h, k,
                   ring([7, 0, 5], needed('Crane', k) + 1, 2.2), [-9, h, 6], roof + [wall])
    if n <= 12:  # several crates, the zone behind a fence
        k = [2, 2, 3][n - 10]
        fences = [s.fence([-6, 0, 2.5], 8), s.fence([-10, 0, 6.5], 8, along_x=False, height=2.0 + n - 10)]
        return row('Hoist precisely over the fence; keep the load from swinging', k,
                   ring([8, 0, 0], needed('Crane', k) + 1, 2.5), [-6, 0, 7], fences)
    if n <= 16:  # two stands: load here, lift again at the second stand
        k = 2 if n < 15 else 3
        far = 25 + 5 * (n - 13)
        pad = s.block('SecondStand', [0, 0, far], [6, 0.02, 9], '#e0e0e0', collider=False)
        wall = s.block('Wall', [-4.5, 0, far + 8], [0.4, 3, 10], '#b4aa9b')
        return row('Carry the crates on the trailer to the second stand %d m ahead and lift them again' % far, k,
                   ring([7, 0, 0], needed('Crane', k) + 1, 2.5), [-8, 0, far + 6], [pad, wall])
    # tight urban site
    k = [2, 2, 3, 3][n - 17]
    h = [0, 4, 8, 12][n - 17]
    road = [s.block('Building', [-12, 0, 10], [6, 14, 30], '#8c7b6b'), s.block('Building', [12, 0, 14], [6, 18, 22], '#7b8c96')]
    lights = [s.fixture('TrafficLight', [4.5, 0, 12]), s.fixture('TrafficLight', [-4.5, 0, 26], [0, 180, 0])]
    target = s.deck('Tower', [-6, 0, 20], 6, 6, h) if h else []
    return row('Little room: mind the buildings and the lights', k,
               ring([6, 0, 2], needed('Crane', k) + 1, 1.8), [-6, h, 20], road + lights + target)


# ---- forklift ---------------------------------------------------------------
LIGHT_HEAD = 3.1  # the traffic light's template has its head at its own position, the pole below


def loading_dock(n):
    """Unload the trailer onto the dock across the yard road: the trailer's bed is at the dock's
    height; each level adds traffic in the way, a longer yard and, at the top, double stacks."""
    k = [3, 3, 4, 4][n - 17]
    face = [18, 18, 20, 22][n - 17]  # the trailer's near side and the dock's edge
    bed, dock_x, trailer_x = 1.2, -7, 9
    dock = [s.block('Dock', [dock_x, 0, face + 3], [8, bed, 6], '#a8a59c'),
            s.block('Warehouse', [dock_x, 0, face + 7.5], [12, 6, 3], '#8a96a0'),
            s.block('DockDoor', [dock_x, bed, face + 5.98], [3.6, 3, 0.05], '#505458', collider=False)]
    yard = [s.trailer([trailer_x, 0, face + 1.25]), s.road([0, 0, face - 4], face + 14, 5, along_x=False),
            s.fixture('TrafficLight', [3.2, LIGHT_HEAD, face - 9])]
    z = face + 0.6
    if n < 19:
        pallets = [[trailer_x - 4.5 + 2.2 * i, bed, z] for i in range(k + 1)]
    else:  # two double stacks and a single: one careful carry moves two
        pallets = [[trailer_x - 4.5, bed, z], [trailer_x - 4.5, bed + 0.75, z], [trailer_x - 1.5, bed, z],
                   [trailer_x - 1.5, bed + 0.75, z], [trailer_x + 1.5, bed, z]]
    cones = [(-1.2, face - 7), (1.2, face - 10), (-1.2, face - 13), (1.6, face - 3.5), (-2.2, face - 1.5)][: [3, 4, 5, 5][n - 17]]
    if n == 20:  # a gate before the dock
        cones += [(dock_x + 2.4, face - 2.2), (dock_x - 2.4, face - 2.2)]
    traffic = [s.cone([x, 0, c]) for x, c in cones]
    if n >= 18:  # parked on the road, where the carry would cut across
        traffic.append(s.van([0, 0, face - 1.5]))
    if n >= 19:  # and one across the way round it: the carry goes out into the yard and back
        traffic += [s.van([1.5, 0, face - 6], 90, '#c83c28'), s.fixture('TrafficLight', [-3.2, LIGHT_HEAD, face - 1], [0, 180, 0])]
    if n == 20:
        traffic.append(s.van([dock_x - 6, 0, face + 1], 0, '#285abe'))
    return row('Unload the trailer onto the dock; mind the traffic', k, pallets, [dock_x, bed, face + 3], dock + yard + traffic)


def forklift(n):
    if n <= 3:
        k = 1
        return row('Forks down, drive in, lift, drive to the zone', k, [[0, 0, 2.9], [3, 0, 2.9]], [0, 0, 15 + 3 * (n - 1)])
    if n <= 6:  # the top shelf stays under the forks' reach with room to get under the pallet
        h = [1.0, 1.4, 1.8][n - 4]
        rack = s.deck('Rack', [0, 0, 7], 4, 1.4, h)
        return row('Take the pallet off the rack %.1f m up; mind the tilt' % h, 1, [[-1, h, 7], [1, h, 7]], [8, 0, 14], rack)
    if n <= 9:
        h = [1.0, 1.2, 1.5][n - 7]
        aisle = [s.block('Shelf', [-2.6, 0, 14], [0.4, 3, 16], '#4b5a6e'), s.block('Shelf', [2.6, 0, 14], [0.4, 3, 16], '#4b5a6e')]
        bed = s.deck('TruckBed', [0, 0, 28], 6.4, 6.4, h)
        return row('Down the narrow aisle; set the pallet on the bed %.1f m up' % h, 1, [[0, 0, 3], [-6, 0, 3]], [0, h, 28], aisle + bed)
    if n <= 12:
        k = [2, 2, 3][n - 10]
        cones = [s.cone([x, 0, z]) for x, z in [(-2, 10), (2, 13), (-2, 16), (2, 19), (0, 22)][: n - 7]]
        # Two pallets stacked on the forks' way: one careful carry delivers both.
        stack = [[0, 0, 3], [0, 0.75, 3]]
        beside = [[-3 * (i + 1), 0, 3] for i in range(k - 1)]
        return row('Weave between the cones with the double stack', k, stack + beside, [0, 0, 28], cones)
    if n <= 16:
        lift = s.lift([0, 0, 16])
        if n == 13:
            return row('Ride the lift to the upper floor; the zone is up there', 1,
                       [[-3, 0, 3], [0, 0, 3]], s.lift_deck([0, 0, 16]), lift)
        if n == 14:  # off the rack first, then up
            rack = s.deck('Rack', [-5, 0, 6], 4, 1.4, 1.2)
            return row('Take the pallet off the rack, then ride the lift up', 1,
                       [[-6, 1.2, 6], [-4, 1.2, 6]], s.lift_deck([0, 0, 16]), rack + lift)
        # a cone gate before the ramp; the last level stacks two pallets, so two rides carry three
        k = 2 if n == 15 else 3
        gate = [s.cone([x, 0, 8]) for x in (-1.6, 1.6)] + ([s.cone([x, 0, 5.5]) for x in (-4.5, 4.5)] if n == 16 else [])
        pallets = [[-3, 0, 3], [0, 0, 3], [3, 0, 3]] if n == 15 else [[0, 0, 3], [0, 0.75, 3], [-3, 0, 3], [3, 0, 3]]
        return row('Through the cone gate and up the lift, %d pallets' % k, k, pallets, s.lift_deck([0, 0, 16]), lift + gate)
    return loading_dock(n)


# ---- backhoe loader ---------------------------------------------------------
def excavator(n):
    if n == 1:  # the front bucket scoops a stone off the kerb and tips it out where the loader stood
        kerb = s.block('Kerb', [0, 0, 6.1], [3, 0.5, 0.2], s.CONCRETE)
        return row('Bucket down, drive into the stone, lift it, back onto the zone and tip it out', 1,
                   [[0, 0.3, 5.6], [-2.6, 0.3, 6.6], [2.6, 0.3, 6.6]], ZONE1['Excavator'], [kerb])
    if n <= 3:  # curled back from teeth down, the rear bucket gets under a stone the kerb holds
        k = 3
        kerb = s.block('Kerb', [0, 0, -7.9], [4.4, 0.5, 0.2], s.CONCRETE)
        return row('Boom, stick, bucket: scoop stones against the kerb, swing them to the zone', k,
                   [[x, 0.3, -7.5] for x in (-1.5, -0.5, 0.5, 1.5)], [6, 0, -6], [kerb])
    if n <= 6:
        far = [10, 15, 20][n - 4]
        return row('Stow the arm, drive %d m, then dig' % far, 3, ring([0, 0.3, far], 4, 0.7), [7, 0, far])
    if n <= 9:  # the sand at the kerb goes into the pool on the left, the stones onto the bed on the right
        h = 1.2
        pool = s.fixture('SandPool', [-8, 0, 10])
        bed = s.deck('TruckBed', [7, 0, 12], 6.4, 6.4, h)
        return row('Tip the sand into the pool; load the stones onto the truck bed', 3,
                   ring([0, 0.3, 8], 4, 0.7), [7, h, 12], [pool] + s.sand_pile([-4, 0, 5.6]) + bed)
    if n <= 12:
        k = [3, 3, 4][n - 10]
        wall = s.block('LowWall', [0, 0, -3.4], [5, 0.6, 0.3], '#a0a0a0')
        return row('Swing the arm over the low wall', k, ring([0, 0.3, -6], k + 1, 0.7), [7, 0, -3], [wall])
    if n == 13:  # the stone waits on the lift: scoop it against the upper deck's wall, ride up
        return row('Scoop the stone on the lift against the wall, press LIFT, drive onto the deck', 1,
                   [[0, 0.6, 22.0], [-6, 0.3, 8], [6, 0.3, 8]], s.lift_deck([0, 0, 18], 1.6), s.lift([0, 0, 18], 1.6))
    if n <= 16:
        k = 2 if n == 14 else 3
        return row('Take the lift to the upper deck; the zone is up there', k,
                   ring([-6, 0.3, 8], k + 1, 0.7), s.lift_deck([0, 0, 18], 1.6), s.lift([0, 0, 18], 1.6))
    # The signs point to the first heap; the way from it to the zone crosses their band, after which
    # they point to the second heap, neither heap holding enough stones alone.
    k = [5, 5, 6, 6][n - 17]
    signs = s.fixture('DirectionSigns', [0, 0, 14])
    return row('Two heaps: the signs point to the first; once you pass them, to the second', k,
               ring([-5, 0.3, 8], (k + 2) // 2, 0.7) + ring([7, 0.3, 21], (k + 2) // 2 + 1, 0.7), [0, 0, 28], [signs])


# ---- demolition machine -----------------------------------------------------
COUNTS, DECOY = '#2d6e3c', '#8c4a2f'  # the zone's skip is green; one that only looks like it is rust


def skip(zone, colour=COUNTS):
    x, y, z = zone
    return [s.block('SkipWall', [x + dx, y, z + dz], size, colour) for dx, dz, size in
            [(-3.1, 0, [0.2, 1.0, 6.2]), (3.1, 0, [0.2, 1.0, 6.2]), (0, -3.1, [6.2, 1.0, 0.2]), (0, 3.1, [6.2, 1.0, 0.2])]]


def lane(width, start, end, height=2.5):
    """Walls either side of the way: the machine fits, its upper cannot slew between them."""
    return [s.block('LaneWall', [sx * (width / 2 + 0.15), 0, (start + end) / 2], [0.3, height, end - start], '#8c8c8c')
            for sx in (-1, 1)]


SHEAR_LIFT = 1.8  # the lift's stretch for the 9 m machine
STOP_TO_ROOT = 2.5  # from a wall the machine's front touches back to its root


def demolition(n):
    if n == 1:
        return row('Lower the open shear round the debris, close it, lift, turn, drop it in the zone', 1,
                   [[0.45, 0, 9.74], [-3, 0, 12], [4, 0, 13]], ZONE1['DemolitionShear'])
    if n <= 3:  # the third level fills the skip on the other side
        k = n
        zone = [8, 0, 8] if n == 2 else [-8, 0, 9]
        return row('Turn and close the shear, lift, drop the debris in the skip', k,
                   ring([0.45, 0, 9.74], k + 1, 0.9), zone, skip(zone))
    if n <= 6:  # a slab further off each level, then a higher one: drive up to it first
        far, h, k = [(10, 0.5, 2), (14, 0.5, 2), (14, 1.0, 3)][n - 4]
        slab = s.block('Slab', [0, 0, far], [5, h, 4], '#a0a0a0')
        zone = [9, 0, far - 4]
        return row('Place the machine beside the slab and clear it', k, ring([0, h, far], k + 1, 1.0), zone, [slab] + skip(zone))
    if n <= 9:  # the ruin stands clear of the shear's start, so the arm starts free
        h = [2.0, 2.5, 3.0][n - 7]
        k = 2 if n < 9 else 3
        ruin = s.deck('Floor', [0, 0, 13.5], 6, 5, h)
        return row('Reach the upper floor of the ruin %.1f m up' % h, k, ring([0, h, 13.5], k + 1, 1.0), [9, 0, 6], ruin + skip([9, 0, 6]))
    if n <= 12:  # reach over the fence; the zone is where the first level's run drops its piece
        k, fence_h = [(3, 1.2), (3, 1.8), (4, 2.2)][n - 10]
        fence = s.fence([0, 0, 6.5], 8, height=fence_h)
        zone = ZONE1['DemolitionShear']
        pieces = [[0.45, 0, 9.74], [-2.2, 0, 10.5], [2.8, 0, 11.5], [-1.0, 0, 12.8], [1.2, 0, 13.6]][: k + 1]
        return row('Over the fence into the green skip, not the rust one', k,
                   pieces, zone, [fence] + skip(zone) + skip([-10, 0, 16], DECOY))
    if n <= 16:  # down the lane onto the lift, up, then from the deck down into the skip
        k = [1, 2, 3, 4][n - 13]
        at = [18, 20, 22, 22][n - 13]
        width = [5.2, 4.6, 4.2, 4.2][n - 13]
        ramp = at - 3.0 * SHEAR_LIFT - 3.6
        deck = s.lift_deck([0, 0, at], SHEAR_LIFT)
        # A barrier across the upper deck: the machine drives up to it off the lift, and from there
        # the debris beyond it and the skip down on the ground lie as they do from the first
        # level's start.
        stop = at + 8.5
        stand = stop - STOP_TO_ROOT
        zone = [7.4, 0, round(stand + 6.3, 2)]
        centre = [0.45, deck[1], round(stand + 9.74, 2)]
        pieces = [centre, [-1.6, deck[1], centre[2] + 1.3]] if k == 1 else ring(centre, k + 1, 1.0 if n < 16 else 1.4)
        walls = lane(width, 2.6, ramp) + [s.block('DeckStop', [0, deck[1], stop], [5, 1.0, 0.4], '#a0a0a0')]
        return row('Boom up, drive onto the lift, ride up, clear the deck', k,
                   pieces, zone, walls + s.lift([0, 0, at], SHEAR_LIFT) + skip(zone))
    return demolition_site(n)


def demolition_site(n):
    """A whole site: pieces on the ground, on a slab and up on a ruin floor, a fence in the way,
    parked vehicles and scaffolding; each level adds pieces, height and clutter."""
    k = [4, 5, 5, 6][n - 17]
    h = [2.0, 2.5, 3.0, 3.0][n - 17]
    zone = [9, 0, 7]
    ground = [[0.45, 0, 9.74], [-1.6, 0, 10.6]]
    slab = [[-6, 0.5, 12], [-7, 0.5, 13.2], [-5, 0.5, 13.4]][: 1 + (n - 17) // 2 + 1]
    ruin = ring([2, h, 17], k + 2 - len(ground) - len(slab), 1.0)
    pieces = [s.block('Slab', [-6, 0, 12.6], [4, 0.5, 4], '#a0a0a0'), s.fence([-2, 0, 6], 5, height=1.0 + 0.3 * (n - 17))]
    pieces += s.deck('Floor', [2, 0, 17], 6, 5, h) + skip(zone)
    pieces += [s.van([-12, 0, 8], 0, '#e6e6e0'), s.fixture('ChimneySmoke', [-18, 0, 30]), s.fixture('WindWheel', [20, 0, 40])]
    if n >= 19:  # scaffolding behind the skip and a second parked van beside it
        pieces += s.deck('Scaffold', [14, 0, 12], 2.5, 4, 4.5, '#c8a03c') + [s.van([15.5, 0, 3], 0, '#285abe')]
    if n == 20:
        pieces.append(s.fence([6, 0, 12.5], 4, along_x=False, height=1.4))
    return row('A full site: the ground, the slab, the ruin floor', k, ground + slab + ruin, zone, pieces)


TABLES = {'Crane': crane, 'Excavator': excavator, 'Forklift': forklift, 'DemolitionShear': demolition}
