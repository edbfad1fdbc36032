#!/usr/bin/python3
"""Makes the compound-file fixtures of this folder with writers independent of platform/storage.

gsf-nested.cfb and gsf-wide.cfb come from libgsf's `gsf createole` (Debian package libgsf-bin) run on
folder trees made here; v4-small.cfb (4096-byte sectors) is laid out by hand below. Every stream's
bytes follow Pattern(seed, size) so the tests can recompute them.
Run from this folder: ./make-fixtures.py
"""
import os
import struct
import subprocess
import tempfile


def pattern(seed, size):
    return bytes((i * 131 + seed * 17 + (i >> 8)) % 251 for i in range(size))


# path -> (seed, size); a path ending in "/" is a folder.
NESTED = {
    "Alpha/": None,
    "Alpha/Beta/": None,
    "Alpha/Beta/Gamma/": None,
    "Alpha/Beta/Gamma/deep": (1, 300),
    "Alpha/empty": (2, 0),
    "Alpha/one": (3, 1),
    "Alpha/mini63": (4, 63),
    "Alpha/mini64": (5, 64),
    "edge4095": (6, 4095),
    "edge4096": (7, 4096),
    "big5000": (8, 5000),
    "big70000": (9, 70000),
}
WIDE = {"Items/": None}
WIDE.update({"Items/item%02d" % n: (20 + n, 10 * n + 1) for n in range(40)})
WIDE["Items/Nested/"] = None
WIDE["Items/Nested/x"] = (99, 4100)


def make_tree(root, layout):
    for path, spec in layout.items():
        full = os.path.join(root, path)
        if spec is None:
            os.makedirs(full, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(pattern(*spec))


def gsf_file(name, layout):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, layout)
        tops = sorted({p.split("/")[0] for p in layout})
        if os.path.exists(name):
            os.remove(name)
        subprocess.run(["gsf", "createole", name] + [os.path.join(root, t) for t in tops],
                       check=True, stdout=subprocess.DEVNULL)


def v4_file(name):
    """Root: "Mini" (100 bytes, in the mini stream) and storage "Folder" holding "Inner" (5000 bytes)."""
    S = 4096
    END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    mini, inner = pattern(40, 100), pattern(41, 5000)
    # Sectors: 0 FAT, 1 directory, 2 mini FAT, 3 mini stream, 4-5 "Inner".
    fat = [FATSECT, END, END, END, 5, END] + [FREE] * (S // 4 - 6)
    minifat = [1, END] + [FREE] * (S // 4 - 2)
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 4, 0xFFFE, 12, 6)
    struct.pack_into("<IIIIIIIII", header, 0x28, 1, 1, 1, 0, 4096, 2, 1, END, 0)
    struct.pack_into("<109I", header, 0x4C, *([0] + [FREE] * 108))

    def entry(name, kind, colour, left, right, child, start, size, clsid=b"\0" * 16):
        e = bytearray(128)
        encoded = name.encode("utf-16-le")
        e[0:len(encoded)] = encoded
        struct.pack_into("<HBBIII", e, 0x40, len(encoded) + 2, kind, colour, left, right, child)
        e[0x50:0x60] = clsid
        struct.pack_into("<IQ", e, 0x74, start, size)
        return bytes(e)

    clsid = bytes(range(1, 17))
    entries = (entry("Root Entry", 5, 1, NOSTREAM, NOSTREAM, 1, 3, 128)
               + entry("Folder", 1, 1, 2, NOSTREAM, 3, 0, 0, clsid)
               + entry("Mini", 2, 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, 100)
               + entry("Inner", 2, 1, NOSTREAM, NOSTREAM, NOSTREAM, 4, 5000))
    entries += entry("", 0, 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, 0) * (S // 128 - 4)

    def sector(data):
        return data + b"\0" * (-len(data) % S)

    with open(name, "wb") as f:
        f.write(bytes(header) + b"\0" * (S - 512))
        f.write(struct.pack("<%dI" % len(fat), *fat))
        f.write(entries)
        f.write(struct.pack("<%dI" % len(minifat), *minifat))
        f.write(sector(mini))
        f.write(sector(inner))


if __name__ == "__main__":
    gsf_file("gsf-nested.cfb", NESTED)
    gsf_file("gsf-wide.cfb", WIDE)
    v4_file("v4-small.cfb")
