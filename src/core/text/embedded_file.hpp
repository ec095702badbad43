#pragma once
// A file carried inside the program, generated at build time by
// scripts/embed_files.py: the guide, and the page's examples.

#include <string_view>

namespace ostrel {

struct EmbeddedFile {
  std::string_view name;   // the file's name, without a folder
  std::string_view bytes;  // its contents
};

}  // namespace ostrel
