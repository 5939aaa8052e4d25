"""The package's copyright file read as a machine would: the machine-readable format
(paragraphs of fields, Files patterns where the last match wins), each file of the
source tree under the licence it must carry, every licence named with its text, and
the AppStream metainfo agreeing with it.

    python3 tests/e2e/copyright.py COPYRIGHT METAINFO SOURCE_TREE
"""

import fnmatch
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

import checks
from checks import check

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The paragraphs as lists of (field, value) pairs; a continuation line (one that
    starts with a space or a tab) joins the field before it."""
    result = []
    fields = []
    for line in text.split("\n"):
        if not line.strip():
            if fields:
                result.append(fields)
            fields = []
        elif line[0] in " \t":
            if not fields:
                raise ValueError("a continuation line opens a paragraph: %r" % line)
            name, value = fields[-1]
            fields[-1] = (name, value + "\n" + line[1:])
        else:
            name, sep, value = line.partition(":")
            if not sep or not re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", name):
                raise ValueError("not a field: %r" % line)
            fields.append((name, value.strip()))
    if fields:
        result.append(fields)
    return result


def matches(pattern, path):
    # "*" matches any run of characters, slashes too; "?" one character.
    return fnmatch.fnmatchcase(path, pattern) and "[" not in pattern


def source_files(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and d not in ("build", "dist", "node_modules")]
        files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return files


def main():
    copyright_file, metainfo, root = sys.argv[1:4]
    print("-- %s" % copyright_file)
    try:
        parts = [dict(p) for p in paragraphs(open(copyright_file, encoding="utf-8").read())]
    except ValueError as e:
        check("the copyright file parses as paragraphs of fields", False, str(e))
        return 1
    header, rest = parts[0], parts[1:]
    check("header: the machine-readable format 1.0", header.get("Format") == FORMAT, header.get("Format", ""))
    files_parts = [p for p in rest if "Files" in p]
    licences = {p["License"].split("\n")[0].strip(): p["License"] for p in rest if "Files" not in p}
    check("every Files paragraph has Copyright and License",
          files_parts and all("Copyright" in p and "License" in p for p in files_parts))

    used = {}
    for p in files_parts:
        used.setdefault(p["License"].split("\n")[0].strip(), []).append(p["License"])
    for name, fields in sorted(used.items()):
        check("licence %s is written out" % name,
              any("\n" in f for f in fields) or len(licences.get(name, "").split("\n")) > 1)
    check("no licence paragraph without a file under it", set(licences) <= set(used), ", ".join(sorted(set(licences) - set(used))))
    check("GPL-3.0-or-later points at the system's copy of the text",
          "/usr/share/common-licenses/GPL-3" in licences.get("GPL-3.0-or-later", ""))
    font_licence = open(os.path.join(root, "assets", "MYFONT-LICENSE.txt"), encoding="utf-8").read()
    ofl = font_licence[font_licence.index("SIL OPEN FONT LICENSE Version 1.1"):]
    written = "\n".join("" if line == "." else line for line in licences.get("OFL-1.1", "").split("\n")[1:])
    check("OFL-1.1 written out in full, as the font's licence file has it",
          " ".join(ofl.split()) in " ".join(written.split()))

    tree = source_files(root)
    patterns = [(pattern, p) for p in files_parts for pattern in p["Files"].split()]
    for pattern, _ in patterns:
        if pattern != "*":
            check("Files %s names a file of the source tree" % pattern, any(matches(pattern, f) for f in tree))

    def licence_of(path):
        found = None
        for pattern, p in patterns:
            if matches(pattern, path):
                found = p["License"].split("\n")[0].strip()
        return found

    stroke = [f for f in tree if os.path.basename(f) == "strokefont_data.cpp"]
    cases = [
        ("CMakeLists.txt", "GPL-3.0-or-later"),
        ("scripts/package.sh", "GPL-3.0-or-later"),
        ("tests/e2e/copyright.py", "GPL-3.0-or-later"),
        ("src/shell/shell.cpp", "GPL-3.0-or-later"),
        ("assets/MYFONT.DAT", "OFL-1.1"),
        ("packaging/metainfo.xml.in", "FSFAP"),
    ] + [(f, "hershey-license") for f in stroke]
    check("the stroked font's data is in the tree", len(stroke) == 1, str(stroke))
    for path, want in cases:
        check("%s under %s" % (path, want), licence_of(path) == want, str(licence_of(path)))

    component = ElementTree.parse(metainfo).getroot()
    project = component.findtext("project_license")
    metadata = component.findtext("metadata_license")
    check("metainfo: project_license as the game's files", project == licence_of("src/shell/shell.cpp"), project)
    check("metainfo: metadata_license as its own file, and permissive",
          metadata == licence_of("packaging/metainfo.xml.in") and metadata in ("CC0-1.0", "FSFAP"), metadata)
    return checks.summary()


if __name__ == "__main__":
    sys.exit(main())
