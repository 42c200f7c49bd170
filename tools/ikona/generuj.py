#!/usr/bin/env python3
"""Draws lumo's icon (a three-lamp light signal on a transparent background) at the sizes a
desktop's icon theme asks for, into data/ikony/lumo-<N>.png, and the 64-pixel one as data/lumo.png
(the window's own icon). Python 3 standard library only; run it by hand and commit the pictures."""
import os
import struct
import zlib

ROZMIARY = (16, 32, 48, 64, 128, 256)
PROBKI = 4  # samples per pixel along each axis: smooth edges
KORPUS = (43, 43, 43)
LAMPY = ((0.24, (222, 38, 38)), (0.50, (40, 178, 64)), (0.76, (240, 196, 36)))


def w_korpusie(x, y):
    # A rounded upright box 0.46 wide and 0.94 high, corners of radius 0.12.
    x0, x1, y0, y1, r = 0.27, 0.73, 0.03, 0.97, 0.12
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def kolor(x, y):
    for cy, c in LAMPY:
        if (x - 0.5) ** 2 + (y - cy) ** 2 <= 0.125 ** 2:
            return c
    return KORPUS if w_korpusie(x, y) else None


def obraz(n):
    wiersze = []
    for py in range(n):
        wiersz = bytearray([0])
        for px in range(n):
            r = g = b = a = 0
            for sy in range(PROBKI):
                for sx in range(PROBKI):
                    c = kolor((px + (sx + 0.5) / PROBKI) / n, (py + (sy + 0.5) / PROBKI) / n)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                wiersz += bytes((r // a, g // a, b // a, 255 * a // (PROBKI * PROBKI)))
            else:
                wiersz += bytes(4)
        wiersze.append(bytes(wiersz))
    return b"".join(wiersze)


def png(n, dane):
    def kawalek(typ, tresc):
        return struct.pack(">I", len(tresc)) + typ + tresc + struct.pack(">I", zlib.crc32(typ + tresc))

    naglowek = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + kawalek(b"IHDR", naglowek) + kawalek(b"IDAT", zlib.compress(dane, 9)) +
            kawalek(b"IEND", b""))


def main():
    dane = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    os.makedirs(os.path.join(dane, "ikony"), exist_ok=True)
    for n in ROZMIARY:
        bajty = png(n, obraz(n))
        with open(os.path.join(dane, "ikony", "lumo-%d.png" % n), "wb") as f:
            f.write(bajty)
        if n == 64:
            with open(os.path.join(dane, "lumo.png"), "wb") as f:
                f.write(bajty)


if __name__ == "__main__":
    main()
