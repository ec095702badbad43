#pragma once
// Writing a file whole or not at all.

#include <string>
#include <string_view>

namespace ostrel::platform {

// Writes contents to path whole or not at all: a temporary file in the same folder,
// then a rename over the target. On failure returns false with a description that
// names the file.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

}  // namespace ostrel::platform
