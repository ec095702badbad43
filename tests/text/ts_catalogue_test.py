#!/usr/bin/env python3
"""The generator of the core's catalogue of English texts on small translation
files: what it keeps, what it leaves out, how it writes texts, and that it stops
on one source text translated two ways.

    python3 ts_catalogue_test.py GENERATOR
"""

import os
import re
import subprocess
import sys
import tempfile

GENERATOR = sys.argv[1]

HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en">\n'


def context(name, messages):
    body = "".join(
        f"<message><source>{s}</source><translation{t_attr}>{t}</translation></message>\n"
        for s, t, t_attr in messages)
    return f"<context><name>{name}</name>\n{body}</context>\n"


def run(ts_text):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in.ts")
        output = os.path.join(folder, "out.cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write(ts_text)
        result = subprocess.run([sys.executable, GENERATOR, source, output],
                                capture_output=True, text=True)
        text = open(output, encoding="utf-8").read() if os.path.exists(output) else None
        return result, text


def entries(cpp):
    """The (source, translation) pairs of a generated file, decoded."""
    literal = r'"((?:[^"\\]|\\.)*)"'
    pairs = re.findall(r"\{" + literal + r",\s*" + literal + r"\}", cpp)

    def decode(s):
        raw = re.sub(r"\\([0-7]{3})", lambda m: chr(int(m.group(1), 8)), s)
        raw = raw.replace('\\"', '"').replace("\\\\", "\\")
        return raw.encode("latin-1").decode("utf-8")

    return [(decode(a), decode(b)) for a, b in pairs]


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# Kept, left out, decoded and sorted.
ts = HEADER + context("ostrel::A", [
    ("Zapisz", "Save", ""),
    ("Nie można &apos;%1&apos; &amp; &lt;x&gt;", "Cannot &apos;%1&apos; &amp; &lt;x&gt;", ""),
    ("Ł&#x105;ka\nnowa", "Meadow\n&quot;new&quot;", ""),
    ("Niedokończone", "Unfinished", ' type="unfinished"'),
    ("Stare", "Old", ' type="obsolete"'),
    ("Znikłe", "Vanished", ' type="vanished"'),
    ("Puste", "", ""),
]) + context("ostrel::B", [("Zapisz", "Save", "")]) + "</TS>\n"
result, cpp = run(ts)
check(result.returncode == 0, f"a good file is refused: {result.stderr}")
got = entries(cpp or "")
check(got == sorted(got, key=lambda p: p[0].encode("utf-8")), f"not sorted by bytes: {got}")
check(dict(got) == {
    "Zapisz": "Save",
    "Nie można '%1' & <x>": "Cannot '%1' & <x>",
    "Łąka\nnowa": 'Meadow\n"new"',
}, f"kept the wrong texts: {got}")
check(len(got) == 3, f"a text twice or a skipped one kept: {got}")
check(all(ord(c) < 0x80 for c in (cpp or "")), "the generated file is not plain ASCII")

# One source, two translations: the build stops and names it.
ts = HEADER + context("ostrel::A", [("Zapisz", "Save", "")]) + \
    context("ostrel::B", [("Zapisz", "Store", "")]) + "</TS>\n"
result, cpp = run(ts)
check(result.returncode != 0, "two translations of one text were accepted")
check("Zapisz" in result.stderr and "Store" in result.stderr,
      f"the message does not name the text: {result.stderr!r}")
check(cpp is None, "a file was written for a refused catalogue")

# A file that is not XML.
result, cpp = run(HEADER + "<context><message>")
check(result.returncode != 0 and cpp is None, "a broken file gave a catalogue")

for failure in failures:
    print("FAIL:", failure)
print("ts_catalogue: %d failures" % len(failures))
sys.exit(1 if failures else 0)
