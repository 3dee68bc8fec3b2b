"""Draws the desktop's pictures into resources/: the program icon, the
toolbar icons and the splash picture. Run with /usr/bin/python3 (Pillow)
when a picture is to change; the PNG files are kept in the tree."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "resources")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

TEAL = (0, 110, 130)
STEEL = (120, 130, 145)
DARK = (30, 40, 50)
WHITE = (255, 255, 255)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
BLUE = (40, 80, 200)
YELLOW = (235, 190, 40)


def canvas(size=24):
    return Image.new("RGBA", (size, size), (0, 0, 0, 0))


def wave(d, x0, x1, y, amp, cycles, color, width=2):
    pts = []
    for i in range(41):
        t = i / 40
        pts.append((x0 + t * (x1 - x0), y - amp * math.sin(2 * math.pi * cycles * t)))
    d.line(pts, fill=color, width=width)


def save(im, name):
    im.save(os.path.join(RES, "icons", name + ".png"))


def program_icon():
    im = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rectangle([3, 14, 28, 29], fill=STEEL, outline=DARK)
    d.ellipse([14, 19, 19, 24], fill=DARK)
    wave(d, 3, 28, 7, 4, 2, TEAL, 3)
    save(im, "kelvane")


def letter_icon(name, text, color):
    im = canvas()
    d = ImageDraw.Draw(im)
    d.rounded_rectangle([1, 1, 22, 22], radius=4, fill=color, outline=DARK)
    font = ImageFont.truetype(FONT, 12 if len(text) > 1 else 15)
    w = d.textlength(text, font=font)
    d.text(((24 - w) / 2, 3 if len(text) > 1 else 2), text, fill=WHITE, font=font)
    save(im, name)


def toolbar_icons():
    im = canvas()
    d = ImageDraw.Draw(im)
    d.polygon([(5, 2), (15, 2), (19, 6), (19, 21), (5, 21)], fill=WHITE, outline=DARK)
    d.line([(15, 2), (15, 6), (19, 6)], fill=DARK)
    save(im, "new")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.polygon([(2, 6), (9, 6), (11, 8), (20, 8), (20, 20), (2, 20)], fill=YELLOW, outline=DARK)
    d.polygon([(5, 11), (22, 11), (19, 20), (2, 20)], fill=(250, 215, 90), outline=DARK)
    save(im, "open")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.rectangle([3, 3, 20, 20], fill=BLUE, outline=DARK)
    d.rectangle([7, 3, 16, 9], fill=WHITE, outline=DARK)
    d.rectangle([6, 13, 17, 20], fill=(210, 210, 220), outline=DARK)
    save(im, "save")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.rectangle([6, 2, 17, 9], fill=WHITE, outline=DARK)
    d.rectangle([2, 9, 21, 17], fill=STEEL, outline=DARK)
    d.rectangle([6, 14, 17, 21], fill=WHITE, outline=DARK)
    save(im, "print")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.polygon([(3, 2), (3, 17), (7, 13), (10, 20), (12, 19), (9, 12), (14, 12)], fill=WHITE,
              outline=DARK)
    font = ImageFont.truetype(FONT, 12)
    d.text((14, 6), "?", fill=BLUE, font=font)
    save(im, "contexthelp")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.ellipse([2, 2, 15, 15], fill=(220, 235, 250), outline=DARK, width=2)
    d.line([(13, 13), (21, 21)], fill=DARK, width=3)
    d.line([(6, 8), (11, 8)], fill=DARK, width=2)
    d.line([(8, 6), (8, 11)], fill=DARK, width=2)
    save(im, "zoom")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.polygon([(3, 8), (12, 3), (21, 8), (12, 13)], fill=(200, 210, 225), outline=DARK)
    d.polygon([(3, 8), (12, 13), (12, 22), (3, 17)], fill=STEEL, outline=DARK)
    d.polygon([(21, 8), (12, 13), (12, 22), (21, 17)], fill=(90, 100, 115), outline=DARK)
    save(im, "geometry")

    letter_icon("material", "M", (150, 90, 40))
    letter_icon("bc", "BC", (110, 110, 110))

    im = canvas()
    d = ImageDraw.Draw(im)
    d.rectangle([2, 8, 8, 16], fill=RED, outline=DARK)
    wave(d, 9, 22, 12, 4, 1.5, RED, 2)
    save(im, "source")

    im = canvas()
    d = ImageDraw.Draw(im)
    wave(d, 2, 14, 12, 4, 1.5, GREEN, 2)
    d.rectangle([15, 8, 21, 16], fill=GREEN, outline=DARK)
    save(im, "receiver")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.rectangle([4, 2, 19, 21], fill=WHITE, outline=DARK)
    for y in (7, 11, 15):
        d.line([(7, y), (16, y)], fill=DARK)
    save(im, "job")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.line([(4, 12), (10, 18), (20, 5)], fill=GREEN, width=4)
    save(im, "check")

    im = canvas()
    d = ImageDraw.Draw(im)
    d.polygon([(6, 3), (20, 12), (6, 21)], fill=GREEN, outline=DARK)
    save(im, "run")


def splash():
    w, h = 480, 300
    im = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(im)
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=(int(10 + 20 * t), int(50 + 40 * t), int(70 + 50 * t)))
    # Wave fronts spreading from a probe on a block.
    d.rectangle([110, 150, 450, 250], fill=(95, 105, 120), outline=(200, 210, 220))
    d.ellipse([300, 200, 320, 220], fill=(30, 40, 50))
    for r in range(20, 200, 22):
        d.arc([270 - r, 150 - r, 270 + r, 150 + r], 0, 180, fill=(120, 220, 235), width=2)
    d.rectangle([255, 138, 285, 150], fill=(200, 60, 60))
    font = ImageFont.truetype(FONT, 40)
    d.text((110, 40), "Kelvane", fill=WHITE, font=font)
    small = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    d.text((112, 92), "elastic waves in voxel bodies", fill=(200, 230, 240), font=small)
    im.save(os.path.join(RES, "pictures", "splash.png"))


if __name__ == "__main__":
    program_icon()
    toolbar_icons()
    splash()
