/*
 * Reads a regular file on Windows through one handle: open, check the opened object, then collect
 * blocks until the end or until the limit is passed. A failed call becomes CannotRead with the
 * system's reason, and an object of the wrong kind becomes NotRegular.
 */
#include <string>

#include "io/regular_file.hpp"
#include "io/system_reason.hpp"
#include "io/windows_api.hpp"

namespace ostrel::io {
namespace {

RegularFileRead CannotRead(DWORD error, const Language& language) {
  return {{}, RegularFileRead::Problem::CannotRead, WindowsReason(error, language)};
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                                const Language& language) {
  // A named pipe that is busy fails to open rather than waiting.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CannotRead(::GetLastError(), language);
  struct Closer {
    HANDLE handle;
    // Runs after the return value is built, so GetLastError is read before CloseHandle can change
    // it.
    ~Closer() { ::CloseHandle(handle); }
  } closer{file};

  BY_HANDLE_FILE_INFORMATION info{};
  // The type is asked first, so a pipe or a console is refused before its file information is
  // requested.
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {{}, RegularFileRead::Problem::NotRegular, {}};

  RegularFileRead result;
  char buffer[16384];
  while (result.bytes.size() <= limit) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer, static_cast<DWORD>(sizeof buffer), &n, nullptr))
      return CannotRead(::GetLastError(), language);
    // A successful read of zero bytes is the end of the file.
    if (n == 0) break;
    result.bytes.append(buffer, n);
  }
  return result;
}

}  // namespace ostrel::io
