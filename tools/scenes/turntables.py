"""The menu's machines on their turntables: one camera sees all four, drawing into the whole
canvas under the screen UI, and each turntable stands where its card leaves a window open."""
import math
from prefabs import display

W, H = 1280, 720
TAN_HALF = math.tan(math.radians(30))  # the camera's 60 degree vertical field of view
CAMERA = [0, 3.4, -12]
PITCH = 14  # degrees down
BACKGROUND = [0.12, 0.14, 0.17, 1]  # the menu's own dark, round the cards and through their windows
SPEED = 18  # degrees a second: slowly
FACING = {'Crane': 35, 'Excavator': -40, 'Forklift': 30, 'DemolitionShear': -35}  # at first, degrees
SWEEP, TALL = 215, 165  # canvas units the machine may sweep across its window, and rise in it


def basis():
    p = math.radians(PITCH)
    forward = (0, -math.sin(p), math.cos(p))
    up = (0, math.cos(p), math.sin(p))
    return forward, up, (1, 0, 0)


def ground_under(u, v):
    """Where the ray through the canvas point (u, v) meets the ground, and its depth along the view."""
    forward, up, right = basis()
    x, y = (u - W / 2) / (W / 2) * TAN_HALF * W / H, (v - H / 2) / (H / 2) * TAN_HALF
    ray = [right[i] * x + up[i] * y + forward[i] for i in range(3)]
    t = -CAMERA[1] / ray[1]
    point = [CAMERA[i] + ray[i] * t for i in range(3)]
    return point, t  # ray has unit length along the view, so t is the depth


def stand(line, u, v, model):
    """The turntable of a line whose window's bottom middle is the canvas point (u, v): a plinth,
    and on it the machine turning about its middle (Windrad turns its object about local Z, which
    the turntable's base stands up), as large as its window leaves room for."""
    (mx, mz), sweep, height = display.measure(model)
    point, depth = ground_under(u, v)
    per_unit = 2 * depth * TAN_HALF / H  # metres a canvas unit spans at the turntable
    scale = round(min(SWEEP / sweep, TALL / height) * per_unit, 4)
    width = round(sweep * scale * 0.9, 3)
    plinth = {'name': line + 'Plinth', 'position': [round(point[0], 3), 0.04, round(point[2], 3)], 'components': [
        {'type': 'MeshRenderer', 'mesh': 'Cylinder', 'size': [width, 0.08, width],
         'materials': ['materials/backhoe/steel_dark.json'], 'segments': 32}]}
    # Turned upright by the base: the machine's x stays x, its z is the table's -y, its y the table's z.
    machine = {'template': model, 'id': line + 'Model', 'name': line + 'Model',
               'position': [round(-mx * scale, 4), round(mz * scale, 4), 0.08], 'euler': [90, 0, 0], 'scale': [scale] * 3}
    table = {'name': line + 'Turntable', 'components': [{'type': 'Windrad', 'speed': SPEED}], 'children': [machine]}
    base = {'name': line + 'TurntableBase', 'position': [round(point[0], 3), 0, round(point[2], 3)], 'euler': [-90, FACING[line], 0],
            'children': [table]}
    return [plinth, base]


def sun():
    """The menu's light, from the upper left as on the site; no shadows, which would cost a second
    pass over the four machines every frame."""
    return {'name': 'MenuSun', 'euler': [50, -30, 0],
            'components': [{'type': 'Light', 'lightType': 'Directional', 'intensity': 1.0, 'shadows': 'None'}]}


def camera(area):
    return {'name': 'MenuCamera', 'position': CAMERA, 'euler': [PITCH, 0, 0], 'components': [
        {'type': 'Camera', 'clearFlags': 'SolidColor', 'backgroundColor': BACKGROUND, 'screenArea': area}]}
