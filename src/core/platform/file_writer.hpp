#pragma once
// Writing a file whole or not at all.

#include <memory>
#include <string>
#include <string_view>

namespace ostrel::platform {

// What a save did. On failure, error names the file and gives the operating
// system's reason.
struct WriteResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

// A file written in pieces, whole or not at all: the bytes go to a temporary file
// beside the target, which replaces the target only at Commit. Destroying a writer
// that was not committed leaves the target as it was.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Appends bytes; false once anything has failed (Commit then says what).
  bool Write(std::string_view bytes);
  // Finishes the file and puts it in place.
  WriteResult Commit();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The whole contents in one call.
WriteResult WriteWholeFile(const std::string& path, std::string_view contents);

}  // namespace ostrel::platform
