#pragma once
// Reading a small regular file whole, without ever waiting on a FIFO or a device:
// a file that is checked and then swapped for a FIFO before it is opened must not
// hang the reader.

#include <cstddef>
#include <filesystem>
#include <string>

#include "text/translate.hpp"

namespace ostrel::io {

struct RegularFileRead {
  enum class Problem { None, NotRegular, CannotRead };
  std::string bytes;  // at most limit + 1 of them
  Problem problem = Problem::None;
  std::string reason;  // for CannotRead: why, as io/system_reason.hpp words it
};

// Opens the file without blocking and without making a terminal the controlling
// one, checks the opened object again (a regular file, or NotRegular), then reads
// at most limit + 1 bytes.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                                const Language& language);

}  // namespace ostrel::io
