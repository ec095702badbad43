// The reasons of Windows errors.

#include <string>

#include "io/system_reason.hpp"
#include "io/windows_api.hpp"

namespace ostrel::io {
namespace {

// Windows text comes as UTF-16 and the program's as UTF-8. The first call only measures and the
// second fills a string of that size. Because the length is passed, the size counts no terminating
// null. Empty or unconvertible text gives an empty string.
std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

// The system's own words for an error, in the user's language, without the final
// full stop and line break.
std::string SystemWords(DWORD code) {
  wchar_t* text = nullptr;
  // Windows allocates the buffer and stores its address in text, hence the cast, and LocalFree
  // must release it once copied. IGNORE_INSERTS leaves placeholders such as %1 alone, since no
  // arguments are passed for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string reason;
  if (length > 0 && text != nullptr) reason = Utf8(text, static_cast<int>(length));
  if (text != nullptr) ::LocalFree(text);
  // System messages usually end in a full stop and a line break: "Access is denied.\r\n" becomes
  // "Access is denied".
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  // Also reached when the system has no message for the code, so a caller never gets an empty
  // reason.
  if (reason.empty()) reason = "system error " + std::to_string(code);
  return reason;
}

}  // namespace

std::string WindowsReason(unsigned long code, const Language& language) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ReasonText(CommonReason::NotFound, language);
    case ERROR_ACCESS_DENIED: return ReasonText(CommonReason::PermissionDenied, language);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ReasonText(CommonReason::NoSpace, language);
    case ERROR_WRITE_PROTECT: return ReasonText(CommonReason::ReadOnlyFileSystem, language);
    case ERROR_DIRECTORY_NOT_SUPPORTED: return ReasonText(CommonReason::IsAFolder, language);
    case ERROR_FILENAME_EXCED_RANGE: return ReasonText(CommonReason::NameTooLong, language);
    case ERROR_FILE_TOO_LARGE: return ReasonText(CommonReason::FileTooLarge, language);
    default: return SystemWords(code);
  }
}

}  // namespace ostrel::io
