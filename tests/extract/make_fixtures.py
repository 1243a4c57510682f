#!/usr/bin/env python3
"""Makes the archives that the extraction tests read, with the tools people
make archives with: Info-ZIP zip, bsdtar and Python's zipfile.

Usage: make_fixtures.py OUTDIR   (OUTDIR is emptied first)
"""
import os
import shutil
import subprocess
import sys
import zipfile

# Times the tree's files get, read back through the "UT" extra field.
MTIME = 1600000000  # 2020-09-13 12:26:40 UTC
ATIME = 1500000000  # 2017-07-14 02:40:00 UTC
DOS_TIME = (2021, 3, 4, 5, 6, 8)


def tool_bytes(n):
    # Compressible but not trivial, so deflate has work to do.
    return bytes((i * 7 + (i >> 8)) % 251 for i in range(n))


TREE = {
    "readme.txt": (b"Corvanta Chatrion Transfer\r\n" * 40, 0o644),
    "bin/tool.exe": (tool_bytes(300000), 0o755),
    "docs/ro.txt": (b"read only\n", 0o444),
    "docs/deep/nested.txt": (b"nested\n", 0o644),
    "empty.txt": (b"", 0o644),
}


def make_tree(root):
    for name, (data, mode) in TREE.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)
        os.utime(path, (ATIME, MTIME))


def run(args, cwd):
    subprocess.run(args, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def info_zip_archives(tree, out):
    variants = {
        "infozip.zip": [],
        "infozip_stored.zip": ["-0"],
        "infozip_descriptors.zip": ["-fd"],
        "infozip_zip64.zip": ["-fz"],
        "infozip_encrypted.zip": ["-P", "secret"],
    }
    for name, options in variants.items():
        run(["zip", "-r", "-q"] + options + [os.path.join(out, name), "."], tree)


def bsdtar_archive(tree, out):
    if shutil.which("bsdtar"):
        run(["bsdtar", "-cf", os.path.join(out, "bsdtar.zip"), "--format", "zip", "."], tree)


def python_archives(out):
    # Made "on MS-DOS": the low byte of the external attributes is DOS attributes.
    with zipfile.ZipFile(os.path.join(out, "python_dos.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, attributes in [("plain.txt", 0x20), ("readonly.txt", 0x21), ("hidden.txt", 0x22),
                                 ("system.txt", 0x24), ("all.txt", 0x27), ("folder/", 0x10)]:
            info = zipfile.ZipInfo(name, DOS_TIME)
            info.create_system = 0
            info.external_attr = attributes
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, b"" if name.endswith("/") else name.encode() * 3)

    with zipfile.ZipFile(os.path.join(out, "many.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(300):
            z.writestr("f%03d.txt" % i, "entry %d\n" % i)

    with zipfile.ZipFile(os.path.join(out, "empty.zip"), "w"):
        pass

    # One deflated entry with a damaged byte in the middle of its data.
    path = os.path.join(out, "corrupt_deflate.zip")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("good.txt", b"fine\n")
        z.writestr("victim.txt", tool_bytes(200000))
    with zipfile.ZipFile(path) as z:
        victim = z.getinfo("victim.txt")
    with open(path, "r+b") as f:
        f.seek(victim.header_offset + 26)
        header = f.read(4)
        data_start = victim.header_offset + 30 + header[0] + header[1] * 256 + header[2] + header[3] * 256
        f.seek(data_start + victim.compress_size // 2)
        byte = f.read(1)
        f.seek(-1, os.SEEK_CUR)
        f.write(bytes([byte[0] ^ 0x55]))


def link_tree(out):
    # A target folder holding links that point outside it.
    root = os.path.join(out, "linked")
    os.makedirs(os.path.join(root, "target"))
    os.makedirs(os.path.join(root, "outside"))
    with open(os.path.join(root, "outside_file.txt"), "wb") as f:
        f.write(b"outside\n")
    os.symlink(os.path.join(root, "outside"), os.path.join(root, "target", "sub"))
    os.symlink(os.path.join(root, "outside_file.txt"), os.path.join(root, "target", "file.txt"))


def main():
    out = os.path.abspath(sys.argv[1])
    shutil.rmtree(out, ignore_errors=True)
    tree = os.path.join(out, "tree")
    os.makedirs(tree)
    make_tree(tree)
    info_zip_archives(tree, out)
    bsdtar_archive(tree, out)
    python_archives(out)
    link_tree(out)
    with open(os.path.join(out, "ready"), "w") as f:
        f.write("ok\n")


if __name__ == "__main__":
    main()
