"""Fails when an exe imports a library outside the allow-list.

Usage: check_imports.py <objdump> <exe> <allowed library>...
The allowed names are without ".dll", in any case. Prints the exe's import
list. An exe without any import table counts as a failure: the check would
see nothing.
"""
import re
import subprocess
import sys


def main():
    objdump, exe, allowed = sys.argv[1], sys.argv[2], {a.lower() for a in sys.argv[3:]}
    out = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    imported = [m for m in re.findall(r"DLL Name: (\S+)", out)]
    print("imports of %s: %s" % (exe, " ".join(imported)))
    if not imported:
        sys.exit("no import table found")
    outside = [name for name in imported if re.sub(r"(?i)\.dll$", "", name).lower() not in allowed]
    if outside:
        sys.exit("imported directly, but not on the KnownDLLs allow-list "
                 "(cmake/DelayLoad.cmake): " + " ".join(outside))


if __name__ == "__main__":
    main()
