"""Puts the host's canvas and ezdxf's rendering of one drawing side by side in one PNG.

usage: side_by_side.py CANVAS.png REFERENCE.png OUT.png TITLE
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402


def main(canvas, reference, out, title):
    figure, axes = plt.subplots(1, 2, figsize=(20, 8), dpi=100)
    for ax, path, caption in ((axes[0], canvas, "nimbor"), (axes[1], reference, "ezdxf draw")):
        ax.imshow(image.imread(path))
        ax.set_title(caption)
        ax.axis("off")
    figure.suptitle(title)
    figure.tight_layout()
    figure.savefig(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
