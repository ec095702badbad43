#!/usr/bin/env python3
"""Writes the core's catalogue of translated texts from a Qt Linguist .ts file.

    python3 scripts/ts_catalogue.py TRANSLATIONS.ts OUTPUT.cpp

The catalogue is a C++ table of (source text, translation) pairs sorted by the
source's UTF-8 bytes, for the core to look texts up by their Polish source in every
face (the page and the driver have no Qt). Messages whose translation is
unfinished, obsolete or vanished, or empty, are left out; XML entities are decoded.
One source text translated two different ways (in two contexts) is an error: the
lookup cannot know which one is meant, so the build stops and names it.
"""

import sys
import xml.etree.ElementTree as ET

SKIPPED_TYPES = {"unfinished", "obsolete", "vanished"}


def read_pairs(path):
    """The (source, translation) pairs of the file, each source once; raises
    ValueError naming a source translated two ways."""
    root = ET.parse(path).getroot()
    pairs = {}
    for message in root.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if source is None or translation is None:
            continue
        if translation.get("type") in SKIPPED_TYPES:
            continue
        if message.get("numerus") == "yes":
            raise ValueError(f"plural forms are not supported: {source!r}")
        text = translation.text or ""
        if text == "":
            continue
        if source in pairs and pairs[source] != text:
            raise ValueError(
                f"one source text, two translations: {source!r} is {pairs[source]!r} and {text!r}")
        pairs[source] = text
    return pairs


def cpp_string(text):
    """A C++ string literal of the text's UTF-8 bytes: printable ASCII as it is,
    every other byte as a three-digit octal escape (which ends by its length)."""
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source_path, output_path = argv[1], argv[2]
    try:
        pairs = read_pairs(source_path)
    except (ValueError, ET.ParseError, OSError) as error:
        print(f"{source_path}: {error}", file=sys.stderr)
        return 1
    entries = sorted(pairs.items(), key=lambda item: item[0].encode("utf-8"))
    lines = [
        "// The English catalogue of the core's texts, generated from",
        "// translations/ostrel_core_en.ts by scripts/ts_catalogue.py at build time.",
        "",
        '#include "text/catalogue.hpp"',
        "",
        "namespace ostrel::detail {",
        "",
        "extern const CatalogueEntry kEnglishCatalogue[] = {",
    ]
    for source, translation in entries:
        lines.append(f"    {{{cpp_string(source)},\n     {cpp_string(translation)}}},")
    if not entries:
        lines.append('    {"", ""},')
    lines += [
        "};",
        f"extern const std::size_t kEnglishCatalogueSize = {len(entries)};",
        "",
        "}  // namespace ostrel::detail",
        "",
    ]
    with open(output_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
