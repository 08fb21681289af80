# SPDX-License-Identifier: GPL-2.0-or-later
"""Pictures as (width, height, RGB bytes): read from the page's frame hook,
PNG files and PPM files, compared pixel by pixel, written as PNG for people."""
import base64
import struct
import zlib

FRAME_W = 377
FRAME_H = 337


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(data):
    """8-bit RGB or RGBA PNG, not interlaced (what Chromium writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unsupported PNG (depth %d, colour type %d)" % (depth, colour))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        previous = line
        if channels == 3:
            out += line
        else:
            for i in range(0, stride, 4):
                out += line[i:i + 3]
    return width, height, bytes(out)


def write_png(path, image):
    width, height, rgb = image
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def read_ppm(data):
    """Binary PPM (P6, 8 bits a channel), as ImageMagick writes it."""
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
        raise ValueError("not an 8-bit P6 PPM")
    width, height = int(fields[1]), int(fields[2])
    pos += 1
    return width, height, bytes(data[pos:pos + width * height * 3])


def from_frame_hook(value):
    """The page's frame: base64 RGBA bytes of 377 x 337 or a PNG data URL."""
    if value.startswith("data:image/png;base64,"):
        return read_png(base64.b64decode(value.split(",", 1)[1]))
    rgba = base64.b64decode(value)
    if len(rgba) != FRAME_W * FRAME_H * 4:
        raise ValueError("the frame has %d bytes, not %d" % (len(rgba), FRAME_W * FRAME_H * 4))
    rgb = bytearray(FRAME_W * FRAME_H * 3)
    rgb[0::3] = rgba[0::4]
    rgb[1::3] = rgba[1::4]
    rgb[2::3] = rgba[2::4]
    return FRAME_W, FRAME_H, bytes(rgb)


def pixel(image, x, y):
    width, _, rgb = image
    i = 3 * (y * width + x)
    return tuple(rgb[i:i + 3])


def differences(a, b):
    """How many pixels differ, and the first of them as (x, y, a's, b's)."""
    if a[:2] != b[:2]:
        return a[0] * a[1], ("size", a[:2], b[:2])
    width = a[0]
    count, first = 0, None
    ra, rb = a[2], b[2]
    if ra == rb:
        return 0, None
    for i in range(0, len(ra), 3):
        if ra[i:i + 3] != rb[i:i + 3]:
            count += 1
            if first is None:
                x, y = (i // 3) % width, (i // 3) // width
                first = (x, y, tuple(ra[i:i + 3]), tuple(rb[i:i + 3]))
    return count, first


def distinct_colours(image):
    rgb = image[2]
    return len({rgb[i:i + 3] for i in range(0, len(rgb), 3)})
