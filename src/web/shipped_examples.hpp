#pragma once
// The example parameter files, carried inside the page's module (the page has no
// folder to find them in), generated at build time from examples/.

#include <span>
#include <string_view>

namespace ostrel::web {

struct ShippedFile {
  std::string_view name;   // the file's name, without a folder
  std::string_view bytes;  // its contents
};

// The examples in the order of their names.
std::span<const ShippedFile> ShippedExamples();

}  // namespace ostrel::web
