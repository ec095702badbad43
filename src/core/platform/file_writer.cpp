/*
 * Bytes pass through a stream into a temporary file, and Commit renames it over the target. The
 * first failure stays in the shared State: later writes are skipped and Commit reports it. Until a
 * rename succeeds, the destructor deletes the temporary.
 */
#include "platform/file_writer.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ostrel::platform {

struct FileWriter::State {
  std::string path;
  std::filesystem::path temporary;
  std::ofstream out;
  bool failed = false;
  int code = 0;
  bool done = false;
};

FileWriter::FileWriter(const std::string& path) : m_state(std::make_unique<State>()) {
  m_state->path = path;
  m_state->temporary = std::filesystem::path(path);
  // Appends to the file name, so "a.ostrel" gives "a.ostrel.ostrel-tmp" in the same folder and the
  // rename need not cross file systems.
  m_state->temporary += ".ostrel-tmp";
  m_state->out.open(m_state->temporary, std::ios::binary | std::ios::trunc);
  if (!m_state->out) {
    m_state->failed = true;
    m_state->code = errno;
  }
}

FileWriter::~FileWriter() {
  if (m_state->done) return;
  // Closed first, because Windows may refuse to remove an open file.
  m_state->out.close();
  std::error_code ignored;
  std::filesystem::remove(m_state->temporary, ignored);
}

bool FileWriter::Write(std::string_view bytes) {
  if (m_state->failed) return false;
  m_state->out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!m_state->out) {
    m_state->failed = true;
    m_state->code = errno;
  }
  return !m_state->failed;
}

WriteResult FileWriter::Commit() {
  State& s = *m_state;
  if (!s.failed) {
    // Forces out buffered bytes, so a full disk can show before the target is replaced.
    s.out.flush();
    if (!s.out) s.failed = true, s.code = errno;
  }
  if (s.failed) {
    return {false, "Cannot write " + s.path + ": " +
                       (s.code ? std::strerror(s.code) : "write failed")};
  }
  s.out.close();
  std::error_code ec;
  std::filesystem::rename(s.temporary, s.path, ec);
  // done stays false here, so the destructor still removes the temporary.
  if (ec) return {false, "Cannot write " + s.path + ": " + ec.message()};
  s.done = true;
  return {};
}

WriteResult WriteWholeFile(const std::string& path, std::string_view contents) {
  FileWriter writer(path);
  // The result can be dropped, since Commit returns any failure.
  writer.Write(contents);
  return writer.Commit();
}

}  // namespace ostrel::platform
