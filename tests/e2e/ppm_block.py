#!/usr/bin/env python3
"""Finds a block of pixels of one picture in another, pixel for pixel.

ppm_block.py WHOLE.ppm PART.ppm [X Y W H]: where the block W x H + X + Y of PART (all of PART
when not given) lies in WHOLE, exactly: prints "X Y" of its top-left corner in WHOLE and exits
0, or exits 1 when it lies nowhere. Every pixel of WHOLE is taken to differ from its neighbours,
as on the tests' desktop pattern, so that the block's first row finds it.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("not an 8-bit P6 picture: " + path)
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:pos + 1 + 3 * w * h]


def main():
    ww, wh, whole = read_ppm(sys.argv[1])
    pw, ph, part = read_ppm(sys.argv[2])
    x, y, w, h = (int(v) for v in sys.argv[3:7]) if len(sys.argv) > 3 else (0, 0, pw, ph)
    rows = [part[3 * ((y + r) * pw + x):3 * ((y + r) * pw + x + w)] for r in range(h)]
    start = 0
    while True:
        at = whole.find(rows[0], start)
        if at < 0:
            return 1
        start = at + 1
        if at % 3:
            continue
        wx, wy = (at // 3) % ww, (at // 3) // ww
        if wx + w > ww or wy + h > wh:
            continue
        if all(whole[3 * ((wy + r) * ww + wx):3 * ((wy + r) * ww + wx + w)] == rows[r] for r in range(h)):
            print(wx, wy)
            return 0


sys.exit(main())
