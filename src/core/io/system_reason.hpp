#pragma once
// Why the system refused to read or write a file, as the user reads it: the common
// reasons worded by the program, from one table, in the language given; any
// other in the system's own words.

#include <string>
#include <string_view>
#include <system_error>

#include "text/translate.hpp"

namespace ostrel::io {

// The reasons the program words itself.
enum class CommonReason {
  NotFound,
  PermissionDenied,
  NoSpace,
  ReadOnlyFileSystem,
  IsAFolder,
  NameTooLong,
  FileTooLarge,
};

// The reason's text in the language given: "nie ma takiego pliku ani folderu".
std::string ReasonText(CommonReason reason, const Language& language);

// An error of the C library or the standard library (std::filesystem, std::errc):
// the table's text where it is a common one, else the system's words for it.
std::string ErrorReason(std::error_code error, const Language& language);
// The same for an errno value.
std::string ErrnoReason(int error, const Language& language);

// A browser's reason for a file it could not read (the name of its DOMException,
// "NotFoundError"): the table's text where it is a common one, else the name.
std::string BrowserReason(std::string_view name, const Language& language);

#ifdef _WIN32
// A Windows error (GetLastError): the table's text where it is a common one, else
// the system's words in the user's language (system_reason_windows.cpp).
std::string WindowsReason(unsigned long code, const Language& language);
#endif

}  // namespace ostrel::io
