"""Reads and edits the linear dimensions of a drawing with ezdxf, an independent DXF library, as
another CAD program would change a drawing after its calculation was saved.

    ezdxf_dims.py show FILE                  one line per linear DIMENSION: x1 x2 <tab> its text
    ezdxf_dims.py text FILE OUT X1 X2 TEXT   gives the dimension from X1 to X2 a new text
    ezdxf_dims.py delete FILE OUT X1 X2      deletes the dimension from X1 to X2
A dimension is found by the x of its two definition points; it must exist.
"""
import sys

import ezdxf


def linear_dimensions(doc):
    return [d for d in doc.modelspace().query("DIMENSION") if d.dimtype & 0x0F in (0, 1)]


def find(doc, x1, x2):
    for dim in linear_dimensions(doc):
        if (dim.dxf.defpoint2[0], dim.dxf.defpoint3[0]) == (float(x1), float(x2)):
            return dim
    sys.exit("no dimension from %s to %s" % (x1, x2))


def show(path):
    doc = ezdxf.readfile(path)
    for dim in linear_dimensions(doc):
        print("%g %g\t%s" % (dim.dxf.defpoint2[0], dim.dxf.defpoint3[0], dim.dxf.get("text", "")))


def text(path, out, x1, x2, new_text):
    doc = ezdxf.readfile(path)
    find(doc, x1, x2).dxf.text = new_text
    doc.saveas(out)


def delete(path, out, x1, x2):
    doc = ezdxf.readfile(path)
    doc.modelspace().delete_entity(find(doc, x1, x2))
    doc.saveas(out)


if __name__ == "__main__":
    {"show": show, "text": text, "delete": delete}[sys.argv[1]](*sys.argv[2:])
