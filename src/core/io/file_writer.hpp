#pragma once
// Writing a file whole or not at all.

#include <memory>
#include <string>
#include <string_view>

#include "text/translate.hpp"

namespace ostrel::io {

// What a save did. On failure, error reads "Nie można zapisać PATH: REASON" in the
// writer's language, REASON as io/system_reason.hpp words it.
struct WriteResult {
  bool ok = true;
  std::string error;
  // The file was written in place, because its folder takes no new file while the
  // file itself is writable. Only then can a failure leave it partly written, and
  // error then says so.
  bool inPlace = false;
  explicit operator bool() const { return ok; }
};

// A file written in pieces, whole or not at all: the bytes go to a temporary file
// created afresh beside the file finally written (a symbolic link is followed to
// it, so that the link stays a link), which replaces it only at Commit and keeps
// its permissions. A device or a FIFO is written directly and never replaced.
// Destroying a writer that was not committed leaves the target as it was.
class FileWriter {
 public:
  // A failure is worded in the language given.
  FileWriter(const std::string& path, const Language& language);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Appends bytes; false once anything has failed (Commit then says what).
  bool Write(std::string_view bytes);
  // Finishes the file and puts it in place. Once called, further writes fail and
  // further calls give the same result.
  WriteResult Commit();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The whole contents in one call.
WriteResult WriteWholeFile(const std::string& path, std::string_view contents,
                           const Language& language);

}  // namespace ostrel::io
