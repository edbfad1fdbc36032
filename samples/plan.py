# Writes the floor plan the main job imports (scripts/run): python3-ezdxf, a writer that is not the
# project's, draws in feet a building outline as a closed polyline, the door's swing as an arc with its
# leaf, a column as a circle, a window block inserted twice along the north wall and the plan's title.
# Usage: plan.py OUTPUT.dxf [VERSION]  (VERSION as ezdxf names it, R2010 when left out)
import sys

import ezdxf

document = ezdxf.new(sys.argv[2] if len(sys.argv) > 2 else "R2010")
document.layers.add("Walls", color=7)
document.layers.add("Doors", color=1)
document.layers.add("Windows", color=5)
document.layers.add("Notes", color=3)
window = document.blocks.new("WINDOW")
window.add_line((0, 0), (4, 0))
window.add_line((0, 0.5), (4, 0.5))
window.add_line((0, 0), (0, 0.5))
window.add_line((4, 0), (4, 0.5))
plan = document.modelspace()
plan.add_lwpolyline([(0, 0), (40, 0), (40, 30), (0, 30)], close=True, dxfattribs={"layer": "Walls"})
plan.add_line((10, 0), (10, 3), dxfattribs={"layer": "Doors"})
plan.add_arc((10, 0), 3, 0, 90, dxfattribs={"layer": "Doors"})
plan.add_circle((30, 15), 1.5, dxfattribs={"layer": "Walls"})
for x in (8, 26):
    plan.add_blockref("WINDOW", (x, 29.75), dxfattribs={"layer": "Windows"})
plan.add_text("Floor plan", dxfattribs={"layer": "Notes", "height": 2, "insert": (14, 18)})
document.saveas(sys.argv[1])
