// POSIX, and the browser's file system (emscripten builds this file too, where
// opening never blocks anyway).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/regular_file.hpp"
#include "io/system_reason.hpp"

namespace ostrel::io {
namespace {

// Takes the error by value, so errno is read before the close on the way out can change it.
RegularFileRead CannotRead(int error, const Language& language) {
  return {{}, RegularFileRead::Problem::CannotRead, ErrnoReason(error, language)};
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                                const Language& language) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CannotRead(errno, language);
  struct Closer {
    int fd;
    // Closes the descriptor on each return after the open, including the error paths.
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  // Asks about the open descriptor, not the path, so a swap of the file cannot alter the answer.
  if (::fstat(fd, &info) != 0) return CannotRead(errno, language);
  if (!S_ISREG(info.st_mode)) return {{}, RegularFileRead::Problem::NotRegular, {}};

  RegularFileRead result;
  char buffer[16384];
  // Goes on at exactly limit bytes, so that a longer file shows by exceeding it.
  while (result.bytes.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data came; it is simply tried again.
      if (errno == EINTR) continue;
      return CannotRead(errno, language);
    }
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return result;
}

}  // namespace ostrel::io
