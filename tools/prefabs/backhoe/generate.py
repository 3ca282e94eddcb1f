# Writes the backhoe loader, forklift and demolition machine templates, their panels and materials.
# Run: python3 tools/prefabs/backhoe/generate.py (scenes.py writes the machines' test scenes).
import backhoe, forklift, demolition
from common import write, write_materials, paint
import display
write_materials()
paint.write_materials()
# Each part in the line's colour wears the paint chosen in the shop.
# The menu's turntables show drawn-only copies of them.
for path, model, doc in (("Backhoe/Backhoe", "ExcavatorModel", paint.apply(backhoe.machine(), "Excavator")),
                         ("Forklift/Forklift", "ForkliftModel", paint.apply(forklift.machine(), "Forklift")),
                         ("Demolition/Demolition", "DemolitionShearModel", paint.apply(demolition.machine(), "DemolitionShear"))):
    write("prefabs/%s.json" % path, doc)
    write("prefabs/Menu/%s.json" % model, display.model(doc, model))
write("prefabs/ui/BackhoePanel.json", backhoe.panel_doc())
write("prefabs/ui/ForkliftPanel.json", forklift.panel_doc())
write("prefabs/ui/DemolitionPanel.json", demolition.panel_doc())
