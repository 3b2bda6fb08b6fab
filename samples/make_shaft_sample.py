#!/usr/bin/python3
"""Writes stepped_shaft.dxf, the demo drawing: a stepped shaft with a chain of six length
dimensions along its axis and the overall length, which is the chain's closing link.

Run it with Debian's python3-ezdxf (python3 make_shaft_sample.py); the drawing it writes is
kept in the repository, so nothing needs to run it again unless the drawing should change.
The dimensions carry their tolerances as text overrides, the way designers write them:
fits such as h6 or H7 after the measured value, or deviations stacked after it.
"""
import sys

import ezdxf

# Shoulders of the shaft along its axis (mm) and the radius of each step between them.
SHOULDERS = [0, 25, 40, 100, 130, 150, 200]
RADII = [15, 12, 20, 17.5, 14, 12.5]
# The text of each length dimension, in the order of the steps. "<>" is the measured value;
# "\S+0.1^-0.05;" stacks an upper deviation over a lower one.
TEXTS = ["<>h6", "<>\\S+0.1^-0.05;", "<>h11", "<>\\S+0.2^ 0;", "<>H7", "<>\\S0^-0.1;"]
CHAIN_Y = 32
OVERALL_Y = 44
# Text and arrows of 2.5 mm, the text clear of the dimension line even where deviations are
# stacked under it, and lengths shown in the drawing's millimetres (ezdxf's own style
# multiplies them by 100, for drawings in metres shown in centimetres).
STYLE = {"dimtxt": 2.5, "dimasz": 2.5, "dimlfac": 1.0, "dimgap": 1.5}


def main(path):
    doc = ezdxf.new("R2000", setup=True)
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.encoding = "cp1251"  # the title text is Cyrillic; sets $DWGCODEPAGE to ANSI_1251
    msp = doc.modelspace()
    outline = {"layer": "0"}
    for x0, x1, r in zip(SHOULDERS, SHOULDERS[1:], RADII):
        msp.add_line((x0, r), (x1, r), dxfattribs=outline)
        msp.add_line((x0, -r), (x1, -r), dxfattribs=outline)
    for i, x in enumerate(SHOULDERS):
        left = RADII[i - 1] if i > 0 else 0
        right = RADII[i] if i < len(RADII) else 0
        r = max(left, right)
        msp.add_line((x, -r), (x, r), dxfattribs=outline)
    msp.add_line((-8, 0), (208, 0), dxfattribs={"layer": "0", "linetype": "CENTER"})
    msp.add_circle((230, 0), 12.5, dxfattribs=outline)
    msp.add_text("Вал ступенчатый", dxfattribs={"height": 5, "insert": (0, -40)})

    for (x0, x1), text in zip(zip(SHOULDERS, SHOULDERS[1:]), TEXTS):
        top = max(RADII[SHOULDERS.index(x0)], RADII[SHOULDERS.index(x1) - 1])
        # The dimension's block shows the text as a CAD program draws it, the measured value in
        # place of "<>" (ezdxf writes "<>" into the block as it stands); the dimension itself
        # keeps the override a designer types.
        shown = text.replace("<>", f"{x1 - x0:g}")
        dim = msp.add_linear_dim(base=((x0 + x1) / 2, CHAIN_Y), p1=(x0, top), p2=(x1, top),
                                 text=shown, dimstyle="EZDXF", override=STYLE)
        dim.render()
        dim.dimension.dxf.text = text
    overall = msp.add_linear_dim(base=(100, OVERALL_Y), p1=(0, 15), p2=(200, 12.5),
                                 dimstyle="EZDXF", override=STYLE)
    overall.render()
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "stepped_shaft.dxf")
