#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads the game's record files: 128-byte records, numbered from 1; an
integer is 16-bit signed little-endian, a text is its 16-bit length followed
by its bytes; the rest of a record is zeros.

Usage: records.py int FILE N     -> record N as a number
       records.py text FILE N    -> record N as a text
       records.py expect FILE FIELD...
           exit 0 when FILE holds exactly these records, byte for byte and
           nothing more. FIELD is int:VALUE, text:VALUE, or int:any (any
           number >= 0, printed, for values the test cannot know in advance).
"""
import struct
import sys

RECORD = 128


def record(data, n):
    return data[(n - 1) * RECORD:n * RECORD].ljust(RECORD, b"\0")


def encode(field, actual):
    kind, _, value = field.partition(":")
    if kind == "int" and value == "any":
        raw = actual[:2].ljust(2, b"\0")
        number = struct.unpack("<h", raw)[0]
        print(number)
        if number < 0:
            raise ValueError(f"negative number {number}")
        return raw.ljust(RECORD, b"\0")
    if kind == "int":
        return struct.pack("<h", int(value)).ljust(RECORD, b"\0")
    if kind == "text":
        raw = value.encode("latin-1")
        return (struct.pack("<H", len(raw)) + raw).ljust(RECORD, b"\0")
    raise ValueError(f"unknown field {field}")


def expect(path, fields):
    with open(path, "rb") as f:
        data = f.read()
    try:
        wanted = b"".join(encode(field, record(data, n)) for n, field in enumerate(fields, 1))
    except ValueError as error:
        sys.exit(f"{path}: {error}")
    if data != wanted:
        first = next((i for i, (a, b) in enumerate(zip(data, wanted)) if a != b),
                     min(len(data), len(wanted)))
        sys.exit(f"{path}: {len(data)} bytes, expected {len(wanted)}; first difference at byte "
                 f"{first} (record {first // RECORD + 1})")


def main():
    what, path = sys.argv[1], sys.argv[2]
    if what == "expect":
        expect(path, sys.argv[3:])
        return
    with open(path, "rb") as f:
        rec = record(f.read(), int(sys.argv[3]))
    if what == "int":
        print(struct.unpack("<h", rec[:2])[0])
    elif what == "text":
        (length,) = struct.unpack("<H", rec[:2])
        print(rec[2:2 + length].decode("latin-1"))
    else:
        sys.exit(f"unknown request: {what}")


if __name__ == "__main__":
    main()
