#!/usr/bin/env python3
"""Writes the page's service worker from its template: the cache's name from the
program's version and a hash of every file of the site, and the list of files it
caches (every file of the site but the worker itself, and the site's own address).

    python3 scripts/service_worker.py TEMPLATE SITE_DIR VERSION

The worker is written as SITE_DIR/sw.js, and only when it changes.
"""

import hashlib
import json
import os
import sys


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    template, site, version = argv
    names = sorted(name for name in os.listdir(site)
                   if name != "sw.js" and os.path.isfile(os.path.join(site, name)))
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode("utf-8") + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    cache = "ostrel-%s-%s" % (version, digest.hexdigest()[:16])
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@CACHE@", cache).replace("@FILES@", json.dumps(["./"] + names))
    output = os.path.join(site, "sw.js")
    if os.path.exists(output):
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
