"""The crane set's lamp icons as pictures: white shapes on a clear ground, so the icon's colour
(lit or dim) tints them. Each pixel is the share of 8 x 8 samples inside the shape."""
import os
import struct
import zlib

SIZE = 64
SAMPLES = 8


def headlight(x, y):
    """A lamp facing right, its flat lens on the right, and three beams ahead of it."""
    lamp = (x - 30) ** 2 / 16 ** 2 + (y - 32) ** 2 / 20 ** 2 <= 1 and x <= 34
    lens = 34 <= x <= 37 and abs(y - 32) <= 19
    beams = any(42 <= x <= 60 and abs(y - (32 + dy)) <= 2.5 for dy in (-14, 0, 14))
    return lamp or lens or beams


def indicator(x, y):
    """Two arrows, left and right, as the turn indicators' lamps show them."""
    def arrow(tip, sign):
        along = (x - tip) * sign  # from the tip inwards
        return 0 <= along <= 20 and abs(y - 32) <= along * 0.9 + 0.5 or 20 <= along <= 26 and abs(y - 32) <= 7
    return arrow(4, 1) or arrow(60, -1)


def png(shape):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            inside = sum(shape(px + (i + 0.5) / SAMPLES, py + (k + 0.5) / SAMPLES)
                         for i in range(SAMPLES) for k in range(SAMPLES))
            row += bytes([255, 255, 255, round(255 * inside / SAMPLES ** 2)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')


ICONS = {'ui/headlights.png': headlight, 'ui/indicators.png': indicator}


def write_icons(resources):
    for path, shape in ICONS.items():
        os.makedirs(os.path.dirname(os.path.join(resources, path)), exist_ok=True)
        with open(os.path.join(resources, path), 'wb') as f:
            f.write(png(shape))

