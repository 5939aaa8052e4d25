"""The learning platform's package read as a platform reads it: imsmanifest.xml at the
root of the zip, in SCORM 1.2's form (the content-packaging and ADL namespaces, the
schema and its version, one organization with one item, one resource that is a SCO
launched from index.html), every file it lists in the zip and every file of the zip
listed; the page links no app manifest and the zip holds no service worker; the licences
as they are in the source tree. Prints the package's file list.

    python3 tests/e2e/scorm_package.py ZIP SOURCE_TREE
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

import checks
from checks import check

CP = "http://www.imsproject.org/xsd/imscp_rootv1p1p2"
ADLCP = "http://www.adlnet.org/xsd/adlcp_rootv1p2"
TITLE = "Kalvora 2 - algebrai kifejezések"
# An XML ID: a name without a colon, not starting with a digit, a dot or a hyphen.
ID = re.compile(r"^[A-Za-z_][A-Za-z0-9._-]*$")

def q(namespace, name):
    return "{%s}%s" % (namespace, name)


def text_of(element, path):
    found = element.find(path)
    return None if found is None else (found.text or "").strip()


def main(zip_path, source):
    with zipfile.ZipFile(zip_path) as package:
        names = [i.filename for i in package.infolist() if not i.is_dir()]
        print("files of %s:" % os.path.basename(zip_path))
        for info in package.infolist():
            print("    %8d  %s" % (info.file_size, info.filename))
        if not check("imsmanifest.xml at the root of the zip", "imsmanifest.xml" in names):
            return
        raw = package.read("imsmanifest.xml")
        page = package.read("index.html").decode("utf-8") if "index.html" in names else ""
        licences = {n: package.read(n) for n in ("LICENSE", "MYFONT-LICENSE.txt", "HERSHEY-LICENSE.txt")
                    if n in names}

    check("the manifest says it is UTF-8", raw.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'))
    check("the manifest declares the ADL namespace as adlcp",
          b'xmlns:adlcp="%s"' % ADLCP.encode() in raw)
    root = ElementTree.fromstring(raw)
    check("the root is a manifest of IMS content packaging 1.1.2", root.tag == q(CP, "manifest"), root.tag)
    ids = [e.get("identifier") for e in root.iter() if e.get("identifier") is not None]
    check("every identifier is an XML ID, each once", all(ID.match(i) for i in ids) and len(set(ids)) == len(ids),
          " ".join(ids))

    check("schema ADL SCORM, version 1.2",
          text_of(root, "%s/%s" % (q(CP, "metadata"), q(CP, "schema"))) == "ADL SCORM" and
          text_of(root, "%s/%s" % (q(CP, "metadata"), q(CP, "schemaversion"))) == "1.2")

    organizations = root.find(q(CP, "organizations"))
    orgs = [] if organizations is None else organizations.findall(q(CP, "organization"))
    if not check("one organization, the default one", len(orgs) == 1 and
                 organizations.get("default") == orgs[0].get("identifier")):
        return
    org = orgs[0]
    items = list(org.iter(q(CP, "item")))
    check("its title", text_of(org, q(CP, "title")) == TITLE, text_of(org, q(CP, "title")) or "")
    if not check("one item", len(items) == 1):
        return
    item = items[0]
    check("the item's title", text_of(item, q(CP, "title")) == TITLE, text_of(item, q(CP, "title")) or "")

    resources = root.find(q(CP, "resources"))
    found = [] if resources is None else resources.findall(q(CP, "resource"))
    if not check("one resource, the item's", len(found) == 1 and item.get("identifierref") == found[0].get("identifier")):
        return
    resource = found[0]
    check('type="webcontent"', resource.get("type") == "webcontent", str(resource.get("type")))
    check('adlcp:scormtype="sco", the lower-case t of SCORM 1.2',
          resource.get(q(ADLCP, "scormtype")) == "sco" and resource.get(q(ADLCP, "scormType")) is None,
          str(resource.attrib))
    check('href="index.html"', resource.get("href") == "index.html", str(resource.get("href")))

    listed = [f.get("href") for f in resource.findall(q(CP, "file"))]
    in_zip = sorted(n for n in names if n != "imsmanifest.xml")
    check("each file listed once", len(set(listed)) == len(listed))
    missing = sorted(set(listed) - set(names))
    check("every listed file is in the zip", not missing, " ".join(missing))
    unlisted = sorted(set(in_zip) - set(listed))
    check("every file of the zip is listed", not unlisted, " ".join(unlisted))
    check("every file at the root of the zip", all("/" not in n for n in names), " ".join(names))
    check("the page the resource launches is listed", "index.html" in listed)

    extra = sorted(n for n in names if n in ("sw.js", "manifest.webmanifest") or n.startswith("icon-"))
    check("no service worker, app manifest or app icon", not extra, " ".join(extra))
    # Its offline copy is made only for a page that links its app manifest.
    check("the page links no app manifest", page and 'rel="manifest"' not in page)
    check("the page's title", "<title>%s</title>" % TITLE in page)
    for name, source_file in (("LICENSE", "LICENSE"), ("MYFONT-LICENSE.txt", "assets/MYFONT-LICENSE.txt"),
                              ("HERSHEY-LICENSE.txt", "assets/HERSHEY-LICENSE.txt")):
        with open(os.path.join(source, source_file), "rb") as f:
            check("%s as it is in the source tree" % name, licences.get(name) == f.read())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
    sys.exit(checks.summary())
