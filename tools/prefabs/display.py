"""Drawn-only copies of the machines, for the menu's turntables: every part that shows and the
paint on it, none of the bodies, colliders, joints, controllers, sounds, lights or cables."""


def _drawn(o):
    comps = [c for c in o.get('components', []) if c['type'] == 'MeshRenderer' or c['type'].startswith('ChangeColor')]
    kids = [k for k in (_drawn(c) for c in o.get('children', [])) if k]
    if not comps and not kids:
        return None
    out = {k: o[k] for k in ('name', 'active', 'position', 'euler', 'scale') if k in o}
    if comps:
        out['components'] = comps
    if kids:
        out['children'] = kids
    return out


def model(template, name):
    """The template ({"object": ...}) as a model named `name`, standing where the machine stands."""
    root = _drawn(template['object'])
    root['name'] = name
    root.pop('position', None)
    return {'object': root}
