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
def crane_row(hint, k, crates, zone, pieces=()):
    """A crane level, checked clear of the set's parked vehicles."""
    s.clear_of_set(crates, zone, pieces)
    return row(hint, k, crates, zone, pieces)


def barrier(z):
    """Across the way ahead, from left of the dump truck to right of the crane: both drive round its right end."""
    return s.block('Barrier', [-4.5, 0, z], [15, 1.2, 0.3], '#a0a0a0')


YARD_WALL = 3.0  # above any crate the dump truck carries or tips out


def yard(zone):
    """Walls all round the zone, a hand's breadth outside its marker."""
    x, y, z = zone
    return [s.block('YardWall', [x + dx, y, z + dz], size, '#b4aa9b') for dx, dz, size in
            [(-3.35, 0, [0.3, YARD_WALL, 7]), (3.35, 0, [0.3, YARD_WALL, 7]),
             (0, -3.35, [6.4, YARD_WALL, 0.3]), (0, 3.35, [6.4, YARD_WALL, 0.3])]]


def arc_crates(count):
    """Five crates to the truck's right in an arc at one reach, any more on an arc beyond it: the
    hook reaches each with the boom raised to 36 degrees, where a hung crate clears a 4 m roof."""
    return [s.slewed(6.5, 40 + 18 * i) for i in range(min(count, 5))] + [s.slewed(8.7, 49 + 18 * i) for i in range(count - 5)]


def crane(n):
    if n <= 3:  # parked, crates close by, zone within reach
        k = 0 if n == 1 else 1
        zone = [[4.4, 0, 6.2], [-5, 0, 7.5], [2, 0, -12]][n - 1]
        crates = [[7.0, 0, -2.4], [6.0, 0, -6.5]] if n == 1 else ring([[10, 0, -2], [12, 0, -2]][n - 2], needed('Crane', k) + 1, 2.2)
        return crane_row('Hook free, slew and lower onto the crate, Attach, hoist, set it down on the zone, Release', k, crates, zone)
    if n <= 6:  # drive to a marked stand first: straight, round a barrier, then to a scaffold
        i = n - 4
        far, k, h = [30, 45, 55][i], [1, 1, 2][i], [0, 0, 3][i]
        pad = s.block('Stand', [0, 0, far], [6, 0.02, 9], '#e0e0e0', collider=False)
        zone = [-7, h, far + 3]
        pieces = [[pad], [pad, barrier(22)], [pad] + s.deck('Scaffold', zone, 7, 7, h)][i]
        hint = ['Drive to the white stand %d m ahead, set the jacks, lift' % far,
                'Steer round the barrier to the stand %d m ahead, then lift' % far,
                'Drive %d m to the stand; the zone is on a %d m scaffold' % (far, h)][i]
        return crane_row(hint, k, ring([8, 0, far + 2], needed('Crane', k) + 1, 2.5), zone, pieces)
    if n <= 9:  # zone up on a roof beside a wall
        h = [6, 7, 8][n - 7]
        k = 1 if n < 9 else 2
        roof = s.deck('Roof', [-9, 0, 6], 8, 8, h)
        wall = s.block('Wall', [-4.7, 0, 6], [0.4, h, 8], '#b4aa9b')
        return crane_row('Luff and telescope: the zone is on a roof %d m up' % h, k,
                         ring([7, 0, 5], needed('Crane', k) + 1, 2.2), [-9, h, 6], roof + [wall])
    if n <= 12:  # the crates on the right at one reach; the zone behind the truck past a fence that rises each level
        k = [2, 2, 3][n - 10]
        h = n - 8
        fence = s.fence([5.5, 0, -6.9], 8, height=h)  # across the hook's way at about 134 degrees
        return crane_row('Hoist over the %d m fence, lower into the zone behind' % h, k,
                         arc_crates(needed('Crane', k) + 1), s.slewed(9, 152), [fence])
    if n <= 16:  # load the dump truck and its trailer, drive both to the second stand, lift again there
        i = n - 13
        far, k, h = [25, 30, 35, 40][i], [2, 2, 3, 3][i], [0, 0, 3, 4][i]
        pad = s.block('SecondStand', [0, 0, far], [6, 0.02, 9], '#e0e0e0', collider=False)
        zone = [-8, h, far + 6]
        # Up on a scaffold or walled in on the ground: no truck drives or tips a crate into it.
        far_side = s.deck('Scaffold', zone, 7, 7, h) if h else yard(zone)
        way = [barrier(15)] if n in (14, 16) else []
        hint = ['Load the truck, drive both %d m to the stand, lift over the yard wall' % far,
                'Load up, steer both round the barrier, lift over the yard wall',
                'Load up, drive %d m, lift onto the %d m scaffold' % (far, h),
                'Load up, steer round the barrier, lift onto the %d m scaffold' % h][i]
        out = crane_row(hint, k, ring([7, 0, 0], needed('Crane', k) + 1, 2.5), zone, [pad] + far_side + way)
        out['beacon'] = True
        return out
    # Tight urban street: the truck stands where it is; the crates wait on the pavement to its right;
    # the zone is on the roof of the low building behind it. Houses line the street clear of the start camera.
    k = [2, 2, 3, 3][n - 17]
    h = [4, 6, 8, 10][n - 17]
    zone = s.slewed(8.5, 150, h)
    crates = arc_crates(needed('Crane', k) + 1)
    street = [s.block('Building', [zone[0], 0, zone[2]], [6, h, 6], '#9c8672'),
              s.block('Building', [13, 0, 12], [6, 18, 24], '#7b8c96'),
              s.block('Building', [12, 0, -17], [8, 14, 14], '#8c7b6b'),
              s.block('Building', [-20, 0, 6], [8, 16, 40], '#a39584')]
    lights = [s.fixture('TrafficLight', [3.5, 0, 24]), s.fixture('TrafficLight', [-3.5, 0, -18], [0, 180, 0])]
    return crane_row('Little room: hoist each crate onto the %d m roof' % h, k, crates, zone, street + lights)


# ---- forklift ---------------------------------------------------------------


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
            s.fixture('TrafficLight', [3.2, 0, face - 9])]
    z = face + 0.6
    if n < 19:
        pallets = [[trailer_x - 4.5 + 2.2 * i, bed, z] for i in range(k + 1)]
    else:  # two double stacks and a single: one careful carry moves two
        pallets = [[trailer_x - 4.5, bed, z], [trailer_x - 4.5, bed + s.PALLET_TOP, z], [trailer_x - 1.5, bed, z],
                   [trailer_x - 1.5, bed + s.PALLET_TOP, z], [trailer_x + 1.5, bed, z]]
    cones = [(-1.2, face - 7), (1.2, face - 10), (-1.2, face - 13), (1.6, face - 3.5), (-2.2, face - 1.5)][: [3, 4, 5, 5][n - 17]]
    if n == 20:  # a gate before the dock
        cones += [(dock_x + 2.4, face - 2.2), (dock_x - 2.4, face - 2.2)]
    traffic = [s.cone([x, 0, c]) for x, c in cones]
    if n >= 18:  # parked on the road, where the carry would cut across
        traffic.append(s.van([0, 0, face - 1.5]))
    if n >= 19:  # and one across the way round it: the carry goes out into the yard and back
        traffic += [s.van([1.5, 0, face - 6], 90, '#c83c28'), s.fixture('TrafficLight', [-3.2, 0, face - 1], [0, 180, 0])]
    if n == 20:
        traffic.append(s.van([dock_x - 6, 0, face + 1], 0, '#285abe'))
    return row('Unload the trailer onto the dock; mind the traffic', k, pallets, [dock_x, bed, face + 3], dock + yard + traffic)


def forklift(n):
    if n <= 3:
        k = 1
        return row('Forks down, drive in, lift, drive to the zone', k, [[0, 0, 2.9], [3, 0, 2.9]], [0, 0, 15 + 3 * (n - 1)])
    if n <= 6:  # the top shelf stays under the forks' reach with room to get under the pallet, which
        # stands straight ahead: these levels teach the lift and the tilt, not the steering
        h = [1.0, 1.4, 1.8][n - 4]
        rack = s.deck('Rack', [0, 0, 7], 5.2, 1.4, h)
        return row('Take the pallet off the rack %.1f m up; mind the tilt' % h, 1, [[0, h, 7], [-1.8, h, 7]], [8, 0, 14], rack)
    if n <= 9:  # the bed stands at the end of an aisle between shelves, closed behind: the only way to it
        h = [1.0, 1.2, 1.5][n - 7]
        width = [2.8, 2.6, 2.4][n - 7]  # 0.8 to 0.6 m each side of the forklift and its pallet
        start, end = 6, 32
        aisle = [s.block('Shelf', [sx * (width / 2 + 0.2), 0, (start + end) / 2], [0.4, 3, end - start], '#4b5a6e') for sx in (-1, 1)]
        aisle.append(s.block('Shelf', [0, 0, end + 0.2], [width + 0.8, 3, 0.4], '#4b5a6e'))
        bed = s.deck('TruckBed', [0, 0, 28], width - 0.2, 6.4, h)
        out = row('Down the narrow aisle; set the pallet on the bed %.1f m up' % h, 1, [[0, 0, 3], [3, 0, 3]], [0, h, 28], aisle + bed)
        out['zone_width'] = width - 0.2
        return out
    if n <= 12:
        k = [2, 2, 3][n - 10]
        cones = [s.cone([x, 0, z]) for x, z in [(-2, 10), (2, 13), (-2, 16), (2, 19), (0, 22)][: n - 7]]
        # Two pallets stacked on the forks' way: one careful carry delivers both.
        stack = [[0, 0, 3], [0, s.PALLET_TOP, 3]]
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
        pallets = [[-3, 0, 3], [0, 0, 3], [3, 0, 3]] if n == 15 else [[0, 0, 3], [0, s.PALLET_TOP, 3], [-3, 0, 3], [3, 0, 3]]
        return row('Through the cone gate and up the lift, %d pallets' % k, k, pallets, s.lift_deck([0, 0, 16]), lift + gate)
    return loading_dock(n)


# ---- backhoe loader ---------------------------------------------------------
def excavator(n):
    if n == 1:  # the front bucket scoops a stone off the kerb and tips it out where the loader stood
        kerb = s.block('Kerb', [0, 0, 6.1], [3, 0.5, 0.2], s.CONCRETE)
        return row('⇄ Loader & legs: Dump ▼ a moment, drive into the stone, Curl ▲, back onto the zone, Dump ▼', 1,
                   [[0, 0.3, 5.6], [-2.6, 0.3, 6.6], [2.6, 0.3, 6.6]], ZONE1['Excavator'], [kerb])
    if n <= 3:  # curled back from teeth down, the rear bucket gets under a stone the kerb holds
        k = 3
        kerb = s.block('Kerb', [0, 0, -7.9], [4.4, 0.5, 0.2], s.CONCRETE)
        return row('Boom, stick, bucket: scoop stones against the kerb, swing them to the zone', k,
                   [[x, 0.3, -7.5] for x in (-1.5, -0.5, 0.5, 1.5)], [6, 0, -6], [kerb])
    if n <= 6:  # the heap lies against a kerb straight ahead; the zone beside the way
        far = [10, 15, 20][n - 4]
        stones, kerb = s.stone_heap([0, 0, far], 4)
        zone = [[-6, 0, 16], [7, 0, 15], [7, 0, 20]][n - 4]
        return row('Stow the arm, drive %d m, then dig' % far, 3, stones, zone, [kerb])
    if n <= 9:  # straight on: the sand, a pit in a barrier's only gap that the sand fills, then the
        # stones against the face of a raised bay. The sand's kerb is short and low: it passes
        # between the loader's wheels.
        h, k = [(1.0, 3), (1.3, 3), (1.6, 4)][n - 7]
        depth, length = [(0.9, 3.5), (1.0, 3.8), (1.1, 4.0)][n - 7]
        front = PIT_Z + 17
        stones = [[round(0.6 * (i - k / 2), 2), 0.3, front - 0.3] for i in range(k + 1)]
        return row('Tip sand into the pit to cross it; stones onto the bay %.1f m up' % h, k, stones, [0, h, front + 3.2],
                   s.sand_pile([0, 0, 5.6], kerb=(1.4, 0.35)) + s.sand_pit(PIT_Z, depth, length) + s.loading_bay(front, h))
    if n <= 12:  # the stones lie in a walled pen behind the machine: only the rear arm reaches in
        k, h = [(3, 0.8), (3, 0.9), (4, 1.0)][n - 10]
        stones, kerb = s.stone_heap([0, 0, -7.5], k + 1, (0, -1), 1.0)
        zone = [[6, 0, -6], [-6, 0, -6], [6.5, 0, -6.5]][n - 10]
        return row('Reach over the %.1f m wall, scoop, swing to the zone' % h, k, stones, zone, [kerb] + pen(kerb, -5.9, h))
    if n == 13:  # the stone waits on the lift: scoop it against the upper deck's wall, ride up
        return row('Scoop the stone on the lift, press LIFT, drive onto the deck', 1,
                   [[0, 0.6, 22.0], [-6, 0.3, 8], [6, 0.3, 8]], s.lift_deck([0, 0, 18], 1.6), s.lift([0, 0, 18], 1.6))
    if n <= 16:  # the heap beside the way to the lift, farther each level; 16 squeezes the way into a lane
        k = n - 12
        stones, kerb = s.stone_heap([[-6, 0, 8], [-9, 0, 4], [-9, 0, 2]][n - 14], k + 1, (-1, 0))
        lane = [s.block('LaneWall', [x, 0, 6.5], [0.3, 1.0, 6], '#8c8c8c') for x in (-2.6, 2.6)] if n == 16 else []
        return row('Ride the lift up with the stones; the zone is on the deck', k, stones,
                   s.lift_deck([0, 0, 18], 1.6), [kerb] + lane + s.lift([0, 0, 18], 1.6))
    return excavator_master(n)


PIT_Z = 19  # straight ahead of the loader's start, its near ramp beginning past the loader's bucket


def pen(kerb, front, height):
    """Low walls round a heap held by a kerb along x: in front at z front, behind the kerb and at
    its ends. Higher than the loader's body clears, so it neither drives in nor scoops from the
    front; the rear arm reaches over."""
    (x, _, z), (length, _, depth) = kerb['position'], kerb['components'][0]['size']
    half, back = length / 2 + 0.2, z - depth / 2 - 0.3
    sides = [s.block('LowWall', [x + sx * (half + 0.15), 0, (front + back) / 2], [0.3, height, front - back + 0.3], '#a0a0a0')
             for sx in (-1, 1)]
    return [s.block('LowWall', [x, 0, front], [2 * half, height, 0.3], '#a0a0a0'),
            s.block('LowWall', [x, 0, back], [2 * half, height, 0.3], '#a0a0a0')] + sides


def excavator_master(n):
    """A barrier across the site lets the machine through only at the signs' gap. The signs point to
    the first heap, before the barrier; the way from it to the zone crosses their band, after which
    they point to the second heap, beyond it. Neither heap holds enough stones alone. Each level
    narrows the gap, moves the heaps apart, raises the zone or walls off its straight way."""
    i = n - 17
    k = [5, 5, 6, 7][i]
    gap = [7, 6, 6, 5][i]
    first, kerb1 = s.stone_heap([[-8, 0, 7], [-9, 0, 6], [-10, 0, 9], [-11, 0, 10]][i], (k + 1) // 2, (-1, 0))
    second, kerb2 = s.stone_heap([[8, 0, 22], [9, 0, 23], [11, 0, 24], [12, 0, 25]][i], k + 1 - (k + 1) // 2, (1, 0))
    zone = [[-6, 0, 27], [-6, 0, 28], [-7, 0, 30], [-8, 0, 32]][i]
    h = [0, 1.0, 1.2, 1.4][i]
    barrier = [s.block('Barrier', [sx * (gap / 2 + 9), 0, 14], [18, 1.0, 0.3], '#a0a0a0') for sx in (-1, 1)]
    pieces = [s.fixture('DirectionSigns', [0, 0, 14]), kerb1, kerb2] + barrier
    if h:
        pieces += s.deck('TruckBed', zone, 6.4, 6.4, h)
    if n >= 19:  # a wall across the straight way from the gap to the zone
        pieces.append(s.block('LowWall', [-3, 0, 23], [7, 0.8, 0.3], '#a0a0a0'))
    return row('Follow the signs to a heap; past them, they point to the next', k, first + second, [zone[0], h, zone[2]], pieces)


# ---- demolition machine -----------------------------------------------------
COUNTS, DECOY = s.SKIP, s.RUSTY_SKIP  # the zone's skip is green; one that only looks like it is rust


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
        return row('Slew over the debris, Turn till the open jaws straddle it, Boom ▼, Close, Boom ▲, slew to the zone, Open', 1,
                   [[0.45, 0, 9.74], [-3, 0, 12], [4, 0, 13]], ZONE1['DemolitionShear'])
    if n <= 3:  # the third level fills the skip on the other side
        k = n
        zone = [8, 0, 8] if n == 2 else [-8, 0, 9]
        return row('Turn and close the shear, lift, drop the debris in the skip', k,
                   ring([0.45, 0, 9.74], k + 1, 0.9), zone, skip(zone))
    if n <= 6:  # a slab further off each level, then a higher one: drive up to it first
        far, h, k = [(10, 0.5, 2), (14, 0.5, 2), (14, 1.0, 3)][n - 4]
        slab = s.block('Slab', [0, 0, far], [5, h, 4], s.SLAB)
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
    pieces = [s.block('Slab', [-6, 0, 12.6], [4, 0.5, 4], s.SLAB), s.fence([-2, 0, 6], 5, height=1.0 + 0.3 * (n - 17))]
    pieces += s.deck('Floor', [2, 0, 17], 6, 5, h) + skip(zone)
    pieces += [s.van([-12, 0, 8], 0, '#e6e6e0'), s.fixture('ChimneySmoke', [-18, 0, 30]), s.fixture('WindWheel', [20, 0, 40])]
    if n >= 19:  # scaffolding behind the skip and a second parked van beside it
        pieces += s.deck('Scaffold', [14, 0, 12], 2.5, 4, 4.5, '#c8a03c') + [s.van([15.5, 0, 3], 0, '#285abe')]
    if n == 20:
        pieces.append(s.fence([6, 0, 12.5], 4, along_x=False, height=1.4))
    return row('A full site: the ground, the slab, the ruin floor', k, ground + slab + ruin, zone, pieces)


TABLES = {'Crane': crane, 'Excavator': excavator, 'Forklift': forklift, 'DemolitionShear': demolition}
