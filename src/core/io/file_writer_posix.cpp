// The file writer on POSIX systems.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "io/file_writer_os.hpp"
#include "io/system_reason.hpp"

namespace ostrel::io::detail {
namespace {

// Links followed before giving up with ELOOP, as the kernel does.
constexpr int kMaxLinks = 40;
// Names tried for a temporary file before giving up.
constexpr int kMaxAttempts = 100;
// The most handed to one write(): some systems refuse counts above 2 GiB.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// While any file is being written, a file-size limit (SIGXFSZ) and a FIFO whose
// reader has gone (SIGPIPE) make the call fail with EFBIG or EPIPE instead of
// ending the program. The dispositions the program had come back afterwards.
class QuietSignals {
 public:
  QuietSignals() {
    std::lock_guard lock(Shared().mutex);
    if (Shared().users++ > 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &Shared().fileSize);
    sigaction(SIGPIPE, &ignore, &Shared().pipe);
  }
  ~QuietSignals() {
    std::lock_guard lock(Shared().mutex);
    if (--Shared().users > 0) return;
    sigaction(SIGXFSZ, &Shared().fileSize, nullptr);
    sigaction(SIGPIPE, &Shared().pipe, nullptr);
  }
  QuietSignals(const QuietSignals&) = delete;
  QuietSignals& operator=(const QuietSignals&) = delete;

 private:
  struct State {
    std::mutex mutex;
    int users = 0;
    struct sigaction fileSize {};
    struct sigaction pipe {};
  };
  static State& Shared() {
    static State state;
    return state;
  }
};

int ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return 0;
    }
    if (buffer.size() >= (std::size_t{1} << 20)) return ENAMETOOLONG;
    buffer.resize(buffer.size() * 2);
  }
}

// Follows the chain of symbolic links from path to the file finally written,
// which need not exist yet (a link may point to a file still to be made).
// Returns 0 or the errno that stopped it.
int Resolve(const std::string& path, std::string& final, struct stat& info, bool& exists) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) return errno;
      // Nothing there yet; a missing folder shows when the temporary file is made.
      final = current;
      exists = false;
      return 0;
    }
    if (!S_ISLNK(info.st_mode)) {
      final = current;
      exists = true;
      return 0;
    }
    if (hops == kMaxLinks) return ELOOP;
    std::string target;
    if (const int error = ReadLink(current, target)) return error;
    if (target.empty()) return ENOENT;
    // A relative link is relative to the folder the link sits in.
    const std::size_t slash = current.rfind('/');
    if (target.front() == '/' || slash == std::string::npos) {
      current = target;
    } else {
      current = current.substr(0, slash + 1) + target;
    }
  }
}

// Errors of making a new file in a folder after which the file itself may still be
// writable in place.
bool FolderRefusesNewFile(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
         error == EDQUOT;
}

enum class Mode { Replace, Direct, InPlace };

}  // namespace

struct OsFile::Impl {
  // Records the first failure and lets go of everything held.
  bool Fail(int error) {
    if (this->error == 0) {
      this->error = error != 0 ? error : EIO;
      reason = ErrnoReason(this->error, language);
    }
    Abandon();
    return false;
  }

  void Abandon() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
  }

  int CreateTemporary(mode_t creationMode) {
    const std::size_t slash = final.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : final.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? final : final.substr(slash + 1);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
      const std::string name = folder + TemporaryName(base);
      // O_EXCL: a new file or nothing; nothing at that name (not even a symbolic
      // link) is ever opened.
      const int handle = ::open(name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                creationMode);
      if (handle >= 0) {
        fd = handle;
        temporary = name;
        return 0;
      }
      if (errno != EEXIST && errno != EINTR) return errno;
    }
    return EEXIST;
  }

  // Gives the temporary file the owner and permissions of the file it replaces.
  int KeepAttributes(const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    // Only a privileged user can give a file away; anyone else's new file stays theirs.
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
      [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
      // Folders without Unix permissions (FAT, some network shares) refuse them.
      if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    }
    return 0;
  }

  // A device, a FIFO or a socket: written directly, without blocking at the open, so
  // that a FIFO nobody reads gives ENXIO instead of waiting for a reader forever.
  int OpenDirect() {
    const int handle =
        ::open(final.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0) return errno;
    fd = handle;
    // Writes then wait as usual for a slow reader or device.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    mode = Mode::Direct;
    return 0;
  }

  // The file itself, when its folder takes no new file; it is cut to the new length
  // only at the end.
  bool OpenInPlace(const struct stat& old) {
    const int handle = ::open(final.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0) return false;
    struct stat now {};
    if (::fstat(handle, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != old.st_dev ||
        now.st_ino != old.st_ino) {
      ::close(handle);
      return false;
    }
    fd = handle;
    mode = Mode::InPlace;
    return true;
  }

  int fd = -1;
  Mode mode = Mode::Replace;
  std::string final;
  std::string temporary;
  std::uint64_t written = 0;
  bool finished = false;
  int error = 0;
  Language language;
  std::string reason;
};

OsFile::OsFile(const std::string& path, const Language& language) : m_impl(std::make_unique<Impl>()) {
  Impl& f = *m_impl;
  f.language = language;
  if (path.empty()) {
    f.Fail(ENOENT);
    return;
  }
  struct stat old {};
  bool exists = false;
  if (const int error = Resolve(path, f.final, old, exists)) {
    f.Fail(error);
    return;
  }
  if (exists && S_ISDIR(old.st_mode)) {
    f.Fail(EISDIR);
    return;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    if (const int error = f.OpenDirect()) f.Fail(error);
    return;
  }
  // A file the user may not write is not replaced behind its back.
  if (exists && ::access(f.final.c_str(), W_OK) != 0) {
    f.Fail(errno);
    return;
  }
  // A new file gets 0666 less the umask; a replacement starts private and then takes
  // the permissions of the file it replaces.
  const int error = f.CreateTemporary(exists ? 0600 : 0666);
  if (error == 0) {
    if (exists) {
      if (const int keep = f.KeepAttributes(old)) f.Fail(keep);
    }
    return;
  }
  if (exists && FolderRefusesNewFile(error) && f.OpenInPlace(old)) return;
  f.Fail(error);
}

OsFile::~OsFile() {
  if (!m_impl->finished) m_impl->Abandon();
}

bool OsFile::Write(const char* data, std::size_t size) {
  Impl& f = *m_impl;
  if (f.error != 0 || f.fd < 0) return false;
  QuietSignals quiet;
  while (size > 0) {
    const ssize_t n = ::write(f.fd, data, std::min(size, kMaxChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return f.Fail(errno);
    }
    // No progress and no reason: reported as an input/output error.
    if (n == 0) return f.Fail(EIO);
    data += n;
    size -= static_cast<std::size_t>(n);
    f.written += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool OsFile::Finish() {
  Impl& f = *m_impl;
  if (f.error != 0 || f.fd < 0) return false;
  QuietSignals quiet;
  if (f.mode == Mode::InPlace) {
    while (::ftruncate(f.fd, static_cast<off_t>(f.written)) != 0) {
      if (errno != EINTR) return f.Fail(errno);
    }
  }
  // The bytes reach the disk before the new file takes the old one's place. What
  // cannot sync (a FIFO, a terminal, some file systems) says EINVAL.
  if (::fsync(f.fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    return f.Fail(errno);
  }
  const int fd = f.fd;
  f.fd = -1;
  // After EINTR the descriptor is gone all the same, and the bytes were synced.
  if (::close(fd) != 0 && errno != EINTR) return f.Fail(errno);
  if (f.mode == Mode::Replace) {
    if (::rename(f.temporary.c_str(), f.final.c_str()) != 0) return f.Fail(errno);
    f.temporary.clear();
  }
  f.finished = true;
  return true;
}

bool OsFile::Ok() const { return m_impl->error == 0; }

bool OsFile::InPlace() const { return m_impl->mode == Mode::InPlace; }

const std::string& OsFile::Reason() const { return m_impl->reason; }

}  // namespace ostrel::io::detail
