#pragma once
// The operating system's side of the file writer: one implementation per system
// (file_writer_posix.cpp, file_writer_windows.cpp). The portable side, buffering
// and messages, is file_writer.cpp.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/translate.hpp"

namespace ostrel::io::detail {

// The place the bytes for one path go to: a temporary file beside the file finally
// written, the file itself when it is a device or a FIFO, or the file itself
// written in place when its folder takes no new file.
class OsFile {
 public:
  // Opens it; on failure Ok() is false and Reason() says why.
  // Failures are worded in the language given.
  OsFile(const std::string& path, const Language& language);
  // An unfinished file is abandoned: a temporary file is removed, and a file
  // written directly is closed.
  ~OsFile();
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  // Writes all of the bytes; false with the reason on failure.
  bool Write(const char* data, std::size_t size);
  // Makes the bytes durable, closes the file and puts it in place.
  bool Finish();

  bool Ok() const;
  // The file itself is being written in place, so a failure may leave it partly written.
  bool InPlace() const;
  // Why it failed, as io/system_reason.hpp words it.
  const std::string& Reason() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The longest file name, in bytes (or UTF-16 units), a temporary name may take.
inline constexpr std::size_t kMaxNameLength = 255;

// A short suffix, different at each call and from process to process, that makes a
// temporary name from the final file's name: ".k3j9q2.tmp".
std::string TemporarySuffix();

// The name of a temporary file for a file named base: base and a fresh suffix,
// base shortened (at a UTF-8 character boundary) where the whole would exceed
// kMaxNameLength.
std::string TemporaryName(std::string_view base);

// Makes the sequence of suffixes start again from the given seed, so that a test
// can tell the names the writer is about to try.
void RestartTemporarySuffixes(std::uint64_t seed);

}  // namespace ostrel::io::detail
