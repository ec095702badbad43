#pragma once
// The example parameter files, carried inside the page's module (the page has no
// folder to find them in), generated at build time from examples/.

#include <span>

#include "text/embedded_file.hpp"

namespace ostrel::web {

// The examples in the order of their names.
std::span<const EmbeddedFile> ShippedExamples();

}  // namespace ostrel::web
