#!/usr/bin/python3
"""Reads zorvandel.exe's resources with icoutils' wrestool and icotool and
compares them with assets/: the one icon group of one 32 by 32, 8-bit image;
the five pictures as bitmaps equal to their files less the 14-byte file
header; the version block. Also the DLLs that the executable imports.

usage: check_resources.py EXE ASSETS_DIR OBJDUMP
Exits 0 when all holds, 1 on a failure."""
import os
import re
import struct
import subprocess
import sys
import tempfile

PICTURES = ["start", "number-choice", "digit-subtraction", "symbol-grid", "answer"]
# The DLLs that come with every 32-bit Windows.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def resources(exe):
    """(type, name) of every resource, as wrestool lists them."""
    listed = run("wrestool", "-l", exe).decode()
    return [(int(m.group(1)), m.group(2).strip("'"))
            for m in re.finditer(r"--type=(\d+) --name=(\S+)", listed)]


def raw(exe, kind, name):
    return run("wrestool", "-x", "--raw", "--type=%d" % kind, "--name=" + name, exe)


def resource_name(picture):
    return picture.upper().replace("-", "_")


def version_block(data):
    """Parses a VS_VERSIONINFO tree into (key, value bytes, children)."""
    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        end = at + length
        pos = at + 6
        key_end = pos
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[pos:key_end].decode("utf-16-le")
        pos = (key_end + 2 + 3) & ~3
        size = value_length * 2 if kind == 1 else value_length
        value = data[pos:pos + size]
        pos = (pos + size + 3) & ~3
        children = []
        while pos < end:
            child, pos = node(pos)
            children.append(child)
        return (key, value, kind, children), (end + 3) & ~3
    return node(0)[0]


def child(tree, key):
    for c in tree[3]:
        if c[0] == key:
            return c
    return None


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def main(exe, assets, objdump):
    listed = resources(exe)
    groups = [name for kind, name in listed if kind == 14]
    icons = [name for kind, name in listed if kind == 3]
    check(len(groups) == 1, "one icon group, found %s" % groups)
    check(len(icons) == 1, "one icon image, found %s" % icons)

    with tempfile.TemporaryDirectory() as tmp:
        ico = os.path.join(tmp, "icon.ico")
        run("wrestool", "-x", "--type=14", "--output=" + ico, exe)
        images = run("icotool", "-l", ico).decode().split("\n")
        images = [line for line in images if line.strip()]
        check(len(images) == 1 and "--width=32 --height=32 --bit-depth=8" in images[0],
              "the icon is one 32x32 8-bit image: %s" % images)
    with open(os.path.join(assets, "icon.ico"), "rb") as f:
        committed = f.read()
    size, offset = struct.unpack_from("<II", committed, 6 + 8)
    if icons:
        check(raw(exe, 3, icons[0]) == committed[offset:offset + size],
              "the icon image equals the one in assets/icon.ico")

    bitmaps = {name for kind, name in listed if kind == 2}
    check(bitmaps == {resource_name(p) for p in PICTURES}, "the five pictures and no other bitmap: %s" % sorted(bitmaps))
    for picture in PICTURES:
        path = os.path.join(assets, picture + ".bmp")
        with open(path, "rb") as f:
            expected = f.read()[14:]
        check(resource_name(picture) in bitmaps, "%s is a bitmap resource" % picture)
        if resource_name(picture) in bitmaps:
            check(raw(exe, 2, resource_name(picture)) == expected,
                  "%s equals assets/%s.bmp less its file header" % (picture, picture))

    versions = [name for kind, name in listed if kind == 16]
    check(len(versions) == 1, "one version block, found %s" % versions)
    if versions:
        tree = version_block(raw(exe, 16, versions[0]))
        check(tree[0] == "VS_VERSION_INFO", "the version block's key")
        fixed = struct.unpack_from("<13I", tree[1])
        check(fixed[0] == 0xFEEF04BD, "the fixed file information's signature")
        check(fixed[2:6] == (0x00010000, 0, 0x00010000, 0), "file and product version 1.0.0.0: %s" % (fixed[2:6],))
        strings = child(tree, "StringFileInfo")
        table = child(strings, "040904B0") if strings else None
        check(table is not None, "a string table for US English, Unicode")
        if table:
            values = {c[0]: text(c[1]) for c in table[3]}
            check(values.get("FileVersion") == "1.00", "FileVersion \"1.00\": %s" % values.get("FileVersion"))
            check(values.get("ProductVersion") == "1.00", "ProductVersion \"1.00\": %s" % values.get("ProductVersion"))
            check(values.get("InternalName") == "Zorvandel!! By Brovix42",
                  "InternalName: %s" % values.get("InternalName"))
        var = child(tree, "VarFileInfo")
        translation = child(var, "Translation") if var else None
        check(translation is not None and struct.unpack("<HH", translation[1]) == (0x0409, 1200),
              "the translation: US English, Unicode")

    imports = {m.lower() for m in re.findall(r"DLL Name: (\S+)", run(objdump, "-p", exe).decode())}
    check(imports and imports <= SYSTEM_DLLS, "imports only DLLs that come with Windows: %s" % sorted(imports))

    if failures:
        return 1
    print("all resources as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
