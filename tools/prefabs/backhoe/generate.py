# Writes the backhoe loader, forklift and demolition machine templates, their panels and materials.
# Run: python3 tools/prefabs/backhoe/generate.py (scenes.py writes the machines' test scenes).
import backhoe, forklift, demolition
from common import write, write_materials, paint
write_materials()
paint.write_materials()
# Each part in the line's colour wears the paint chosen in the shop.
write("prefabs/Backhoe/Backhoe.json", paint.apply(backhoe.machine(), "Excavator"))
write("prefabs/Forklift/Forklift.json", paint.apply(forklift.machine(), "Forklift"))
write("prefabs/Demolition/Demolition.json", paint.apply(demolition.machine(), "DemolitionShear"))
write("prefabs/ui/BackhoePanel.json", backhoe.panel_doc())
write("prefabs/ui/ForkliftPanel.json", forklift.panel_doc())
write("prefabs/ui/DemolitionPanel.json", demolition.panel_doc())
