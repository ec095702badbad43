#!/usr/bin/env python3
"""The writer of the page's service worker on a small site: the cache named after
the version and every file of the site, so that changing any file (and only that)
renames it, every file but the worker listed, and an unchanged site left as it was.

    python3 service_worker_test.py WRITER TEMPLATE
"""

import json
import os
import re
import subprocess
import sys
import tempfile

WRITER, TEMPLATE = sys.argv[1], sys.argv[2]


def write(site, version="1.2.3"):
    subprocess.run([sys.executable, WRITER, TEMPLATE, site, version], check=True)
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    cache = re.search(r"const CACHE = '([^']*)';", text).group(1)
    files = json.loads(re.search(r"const FILES = (\[.*\]);", text).group(1))
    return cache, files, os.stat(os.path.join(site, "sw.js")).st_mtime_ns


def main():
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as site:
        for name, data in [("index.html", b"<p>page</p>"), ("ostrel.js", b"js"), ("ostrel.wasm", b"\0asm")]:
            with open(os.path.join(site, name), "wb") as f:
                f.write(data)
        cache, files, written = write(site)
        check(re.fullmatch(r"ostrel-1\.2\.3-[0-9a-f]{16}", cache) is not None, "cache name: " + cache)
        check(files == ["./", "index.html", "ostrel.js", "ostrel.wasm"], "files: %r" % files)
        # Written again over an unchanged site: the same worker, not rewritten.
        again, files_again, rewritten = write(site)
        check((again, files_again, rewritten) == (cache, files, written), "an unchanged site changed the worker")
        # Another version, or any file changed: another cache.
        check(write(site, "1.2.4")[0] != cache, "the version is not in the cache's name")
        with open(os.path.join(site, "ostrel.wasm"), "wb") as f:
            f.write(b"\0asm2")
        changed, _, _ = write(site)
        check(changed != cache and changed.startswith("ostrel-1.2.3-"), "a changed .wasm kept the cache")
        os.rename(os.path.join(site, "ostrel.js"), os.path.join(site, "other.js"))
        renamed, files_renamed, _ = write(site)
        check(renamed != changed, "a renamed file kept the cache")
        check("other.js" in files_renamed and "sw.js" not in files_renamed, "files: %r" % files_renamed)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
