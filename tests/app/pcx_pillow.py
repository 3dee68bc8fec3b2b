"""Cross-checks of the PCX codec against Pillow (run with /usr/bin/python3).

check PATH W H DPIX DPIY  decodes a file we wrote: its size, its pixels
                          ((7 c + 13 r) mod 256) and its resolution
write DIR                 writes Pillow's own files in modes 1, L and P
"""
import sys

from PIL import Image


def pixel(c, r):
    return (7 * c + 13 * r) % 256


def check(path, w, h, dpix, dpiy):
    im = Image.open(path)
    assert im.format == "PCX", im.format
    assert im.size == (w, h), im.size
    im = im.convert("L")
    for r in range(h):
        for c in range(w):
            v = im.getpixel((c, r))
            assert v == pixel(c, r), (c, r, v)
    dpi = tuple(round(x) for x in Image.open(path).info.get("dpi", (0, 0)))
    assert dpi == (dpix, dpiy), dpi


def write(folder):
    # Mode 1: 10 x 3, a pixel set where (c + r) is even.
    one = Image.new("1", (10, 3))
    for r in range(3):
        for c in range(10):
            one.putpixel((c, r), 1 if (c + r) % 2 == 0 else 0)
    one.save(folder + "/mode1.pcx")
    # Mode L: 5 x 4 of pixel(c, r).
    gray = Image.new("L", (5, 4))
    for r in range(4):
        for c in range(5):
            gray.putpixel((c, r), pixel(c, r))
    gray.save(folder + "/modeL.pcx")
    # Mode P: 3 x 2 of indices 0..5, entry i = (10 i, 20 i, 30 i).
    pal = Image.new("P", (3, 2))
    palette = []
    for i in range(256):
        palette += [(10 * i) % 256, (20 * i) % 256, (30 * i) % 256]
    pal.putpalette(palette)
    for r in range(2):
        for c in range(3):
            pal.putpixel((c, r), 3 * r + c)
    pal.save(folder + "/modeP.pcx")


if __name__ == "__main__":
    if sys.argv[1] == "check":
        check(sys.argv[2], *(int(a) for a in sys.argv[3:7]))
    else:
        write(sys.argv[2])
