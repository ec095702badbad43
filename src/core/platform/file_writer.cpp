#include "platform/file_writer.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ostrel::platform {

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path temporary = target;
  temporary += ".ostrel-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (out) out.flush();
    if (!out) {
      const int code = errno;
      error = "Cannot write " + path + ": " + (code ? std::strerror(code) : "write failed");
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    error = "Cannot write " + path + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace ostrel::platform
