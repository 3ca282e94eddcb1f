# Writes the crane truck test scene used by the crane scenario tests.
import json, os
CARGO = [7.0, 0.6, -2.4]
def corner(i, x, z):
    return {'id': 'pointCargo%d' % i, 'position': [x, 0.6, z]}
scene = {'objects': [
    {'id': 'Sun', 'euler': [50, -30, 0], 'components': [{'type': 'Light', 'lightType': 'Directional', 'intensity': 1.0,
                                                          'shadows': 'Soft'}]},
    {'id': 'Ground', 'position': [0, -0.5, 0], 'components': [
        {'type': 'BoxCollider', 'size': [200, 1, 200], 'friction': 0.9},
        {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [200, 1, 200], 'materials': ['#968770']}]},
    {'include': 'prefabs/Crane/CraneTruckSet.json', 'id': 'set'},
    {'id': 'cargo', 'name': 'Crate', 'tag': 'Cargo', 'position': CARGO, 'components': [
        {'type': 'Rigidbody', 'mass': 400, 'drag': 0.1, 'angularDrag': 0.5},
        {'type': 'BoxCollider', 'size': [1.2, 1.2, 1.2], 'friction': 0.8},
        {'type': 'MeshRenderer', 'mesh': 'Box', 'size': [1.2, 1.2, 1.2], 'materials': ['#96693c']},
        {'type': 'Props', 'keyControllerScript': '@set/KeyController', 'imageHook': '@set/ui/imageHook',
         'hookCraneR': '@set/crane/hook', 'pointHook': '@set/crane/hook', 'pointHookCargo': '@set/crane/pointHookCargo',
         'pointCargo1': '@pointCargo1', 'pointCargo2': '@pointCargo2', 'pointCargo3': '@pointCargo3',
         'pointCargo4': '@pointCargo4', 'matLineRen': 'materials/crane/cable.json', 'butonac': '@bagla'}],
     'children': [
        {'id': 'cargoTrigger', 'position': [0, 1.1, 0], 'components': [
            {'type': 'BoxCollider', 'isTrigger': True, 'size': [1.6, 2.2, 1.6]}]},
        corner(1, -0.55, -0.55), corner(2, 0.55, -0.55), corner(3, 0.55, 0.55), corner(4, -0.55, 0.55)]},
    {'id': 'CargoCanvas', 'components': [{'type': 'Canvas', 'sortOrder': 11}], 'children': [
        {'id': 'bagla', 'active': False, 'position': [560, 610, 0], 'components': [
            {'type': 'RectTransform', 'width': 140, 'height': 88},
            {'type': 'Image', 'color': [0.16, 0.78, 0.35, 1], 'shape': 'Rounded', 'cornerRadius': 14},
            {'type': 'Button', 'onClick': [{'target': '@cargo', 'component': 'Props', 'op': 'bagla'}]}],
         'children': [{'id': 'baglaLabel', 'components': [{'type': 'RectTransform', 'width': 132, 'height': 80},
                                                          {'type': 'Text', 'text': 'Hook on', 'fontSize': 20}]}]},
        {'id': 'kes', 'position': [720, 610, 0], 'components': [
            {'type': 'RectTransform', 'width': 140, 'height': 88},
            {'type': 'Image', 'color': [0.8, 0.25, 0.2, 1], 'shape': 'Rounded', 'cornerRadius': 14},
            {'type': 'Button', 'onClick': [{'target': '@cargo', 'component': 'Props', 'op': 'kes'}]}],
         'children': [{'id': 'kesLabel', 'components': [{'type': 'RectTransform', 'width': 132, 'height': 80},
                                                        {'type': 'Text', 'text': 'Hook off', 'fontSize': 20}]}]}]},
]}
HERE = os.path.dirname(os.path.abspath(__file__))
json.dump(scene, open(os.path.join(HERE, '..', '..', '..', 'tests', 'resources', 'crane', 'CraneTruckTest.json'), 'w'), indent=1)
