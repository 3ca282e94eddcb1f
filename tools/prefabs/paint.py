"""The colour shop's paints: colour 1 is each line's own material, 2-6 are shared by every line.

The machine generators put a line's paint component on each part that wears the line's colour,
so that every copy of a machine (levels, free ride, test scenes) shows the colour chosen."""
import json, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources'))

# The line's own colour (colour 1): the material its machine is built with, and its swatch.
LINE = {
    'Crane': ('materials/crane/crane_yellow.json', '#f5be1e'),
    'Excavator': ('materials/backhoe/excavator_orange.json', '#eb7819'),
    'Forklift': ('materials/backhoe/forklift_red.json', '#cd3228'),
    'DemolitionShear': ('materials/backhoe/demolition_greyblue.json', '#50647d'),
}
# How a painted part shines (the renderer's specular and glossiness).
FINISH = {'specular': 0.4, 'glossiness': 0.7}
SHARED = {2: ('white', '#ebebe6'), 3: ('red', '#c82823'), 4: ('blue', '#285abe'), 5: ('green', '#289646'), 6: ('black', '#232326')}


def material(line, n):
    return LINE[line][0] if n == 1 else 'materials/paint/%s.json' % SHARED[n][0]


def swatch(line, n):
    return LINE[line][1] if n == 1 else SHARED[n][1]


def component(line):
    return {'type': 'ChangeColor%sMaterial' % line, **{'%sMaterialRenk%d' % (line, n): material(line, n) for n in range(1, 7)}}


def apply(obj, line, keep=()):
    """Adds the line's paint component to every object under obj (an object or a template) drawn
    only in the line's colour, except in the subtrees whose id is in keep."""
    if 'object' in obj:
        apply(obj['object'], line, keep)
    if obj.get('id') in keep:
        return obj
    comps = obj.get('components', [])
    if any(c.get('type') == 'MeshRenderer' and c.get('materials') == [LINE[line][0]] for c in comps):
        comps.append(component(line))
    for child in obj.get('children', []):
        apply(child, line, keep)
    return obj


def write_materials():
    os.makedirs(os.path.join(ROOT, 'materials', 'paint'), exist_ok=True)
    for name, colour in SHARED.values():
        with open(os.path.join(ROOT, 'materials', 'paint', name + '.json'), 'w') as f:
            json.dump({'color': colour, **FINISH}, f, indent=1)
            f.write('\n')
