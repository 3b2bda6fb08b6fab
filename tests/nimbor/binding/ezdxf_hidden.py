"""Writes, with ezdxf, a drawing whose objects its author partly does not see, one LINE or CIRCLE
per case, each with its case name as the entity's first XDATA string of the application
"CASE" and whether it is shown ("shown" or "left out") as the second.

    ezdxf_hidden.py OUT.dxf
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.new("R2010")
    doc.appids.add("CASE")
    doc.layers.add("frozen").freeze()
    doc.layers.add("switched_off").off()
    doc.layers.add("locked").lock()
    doc.layers.add("parts")
    # ezdxf makes "Defpoints" itself, switched on: CAD programs show it and never plot it.
    msp = doc.modelspace()

    def case(entity, name, shown):
        entity.set_xdata("CASE", [(1000, name), (1000, "shown" if shown else "left out")])

    case(msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "parts"}), "parts layer", True)
    case(msp.add_line((0, 1), (10, 1), dxfattribs={"layer": "0"}), "layer 0", True)
    case(msp.add_line((0, 2), (10, 2), dxfattribs={"layer": "locked"}), "locked layer", True)
    case(msp.add_line((0, 3), (10, 3), dxfattribs={"layer": "FROZEN"}), "frozen layer", False)
    case(msp.add_line((0, 4), (10, 4), dxfattribs={"layer": "switched_off"}), "layer off", False)
    case(msp.add_line((0, 5), (10, 5), dxfattribs={"layer": "defpoints"}), "Defpoints", False)
    invisible = msp.add_line((0, 6), (10, 6))
    case(invisible, "invisible entity", False)
    case(msp.add_line((0, 7), (10, 7), dxfattribs={"layer": "no such layer"}), "unknown layer",
         True)
    case(msp.add_circle((0, 0), 1e300), "radius 1e300", False)
    case(msp.add_circle((0, 0), 5), "radius 5", True)
    case(msp.add_line((0, 8), (1e20, 8)), "far away", False)
    doc.saveas(path)
    # ezdxf 0.18 does not write an entity's visibility (group 60): put it in after the fact.
    with open(path, encoding="utf-8") as f:
        text = f.read()
    marker = "  5\n%s\n" % invisible.dxf.handle
    at = text.index("AcDbEntity\n", text.index(marker)) + len("AcDbEntity\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:at] + " 60\n1\n" + text[at:])


if __name__ == "__main__":
    main(sys.argv[1])
