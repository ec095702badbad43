#include "io/system_reason.hpp"

#include "text/translate.hpp"

namespace ostrel::io {
namespace {

struct Row {
  CommonReason reason;
  std::errc condition;
  std::string_view text;
};

// The one table of the reasons the program words itself, with the error each
// stands for on every system (the Windows codes map to these rows too).
constexpr Row kReasons[] = {
    {CommonReason::NotFound, std::errc::no_such_file_or_directory,
     OSTREL_TR("nie ma takiego pliku ani folderu")},
    {CommonReason::PermissionDenied, std::errc::permission_denied, OSTREL_TR("brak uprawnień")},
    {CommonReason::NoSpace, std::errc::no_space_on_device, OSTREL_TR("brak miejsca na urządzeniu")},
    {CommonReason::ReadOnlyFileSystem, std::errc::read_only_file_system,
     OSTREL_TR("system plików jest tylko do odczytu")},
    {CommonReason::IsAFolder, std::errc::is_a_directory, OSTREL_TR("to jest folder")},
    {CommonReason::NameTooLong, std::errc::filename_too_long, OSTREL_TR("nazwa jest za długa")},
    {CommonReason::FileTooLarge, std::errc::file_too_large,
     OSTREL_TR("plik przekracza dozwolony rozmiar")},
};

}  // namespace

std::string ReasonText(CommonReason reason, const Language& language) {
  for (const Row& row : kReasons)
    if (row.reason == reason) return language.Translate(row.text);
  return {};
}

std::string ErrorReason(std::error_code error, const Language& language) {
  // Compared as conditions, so that a system's own code (a Windows error in a
  // std::filesystem error) finds its row where its category maps it.
  for (const Row& row : kReasons)
    if (error == row.condition) return language.Translate(row.text);
  return error.message();
}

std::string ErrnoReason(int error, const Language& language) {
  return ErrorReason({error, std::generic_category()}, language);
}

std::string BrowserReason(std::string_view name, const Language& language) {
  if (name == "NotFoundError") return ReasonText(CommonReason::NotFound, language);
  if (name == "NotAllowedError") return ReasonText(CommonReason::PermissionDenied, language);
  return std::string(name);
}

}  // namespace ostrel::io
