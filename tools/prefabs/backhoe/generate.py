# Writes the backhoe loader, forklift and demolition machine templates, their panels and materials.
# Run: python3 tools/prefabs/backhoe/generate.py (scenes.py writes the machines' test scenes).
import backhoe, forklift, demolition
from common import write, write_materials
write_materials()
write("prefabs/Backhoe/Backhoe.json", backhoe.machine())
write("prefabs/Forklift/Forklift.json", forklift.machine())
write("prefabs/Demolition/Demolition.json", demolition.machine())
write("prefabs/ui/BackhoePanel.json", backhoe.panel_doc())
write("prefabs/ui/ForkliftPanel.json", forklift.panel_doc())
write("prefabs/ui/DemolitionPanel.json", demolition.panel_doc())
