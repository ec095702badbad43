#pragma once
// The guide ("Przewodnik"): one HTML page per language, written in docs/guide/ and
// carried inside the program, in the subset every face renders: headings with
// <a name> anchors (the same in both languages), paragraphs, lists and tables,
// formulas with <sub> and <sup>, links to its own anchors ("#plant") and to the
// examples ("example:NAME"); no scripts, no pictures.

#include <optional>
#include <span>
#include <string_view>

#include "text/embedded_file.hpp"

namespace ostrel::guide {

// The guide in a language ("pl", "en"); the Polish one for any other.
std::string_view Html(std::string_view language);

// The example a link of the guide opens: NAME of "example:NAME", the example's file
// name without ".ostrel". Nothing for any other link.
std::optional<std::string_view> ExampleOfLink(std::string_view href);

// The pages as carried, "guide_LANGUAGE.html", by name.
std::span<const EmbeddedFile> Pages();

}  // namespace ostrel::guide
