// The reasons of failed reads and writes: the common ones in the user's language,
// whichever way the error arrives, and any other in the system's own words.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "io/system_reason.hpp"
#include "text/translate.hpp"

namespace ostrel::io {
namespace {

// Compares the wording of a failure by the three ways it can arrive: an errno number, a
// std::error_code and a browser's error name. Common errors get a fixed text in the given
// language, while others pass through unchanged, as strerror words them or as the browser names
// them.
TEST(SystemReasonTest, TheCommonErrorsAreWordedInTheLanguageGiven) {
  struct Case {
    int error;
    const char* pl;
    const char* en;
  };
  const Case cases[] = {
      {ENOENT, "nie ma takiego pliku ani folderu", "no such file or folder"},
      {EACCES, "brak uprawnień", "permission denied"},
      {ENOSPC, "brak miejsca na urządzeniu", "no space left on the device"},
      {EROFS, "system plików jest tylko do odczytu", "the file system is read-only"},
      {EISDIR, "to jest folder", "it is a folder"},
      {ENAMETOOLONG, "nazwa jest za długa", "the name is too long"},
      {EFBIG, "plik przekracza dozwolony rozmiar", "the file exceeds the size allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pl);
    for (const Language& language : {Language(), Language::English()}) {
      // A default Language is the Polish one, so equality with it picks the column of the table.
      const std::string expected = language == Language() ? c.pl : c.en;
      EXPECT_EQ(ErrnoReason(c.error, language), expected);
      // As std::filesystem reports it, in the system's category.
      EXPECT_EQ(ErrorReason({c.error, std::system_category()}, language), expected);
    }
  }
}

TEST(SystemReasonTest, AnyOtherErrorIsInTheSystemsWords) {
  // Both languages must give the same text here, since strerror knows nothing of the program's
  // language.
  for (const Language& language : {Language(), Language::English()}) {
    for (int error : {ENXIO, ELOOP, EPERM, EDQUOT, EIO})
      EXPECT_EQ(ErrnoReason(error, language), std::strerror(error)) << error;
  }
}

TEST(SystemReasonTest, ABrowsersReasonIsWordedWhereItIsACommonOne) {
  // The same words as for ENOENT above, and the next line's match EACCES, so a user reads one
  // wording on either platform.
  EXPECT_EQ(BrowserReason("NotFoundError", Language()), "nie ma takiego pliku ani folderu");
  EXPECT_EQ(BrowserReason("NotAllowedError", Language()), "brak uprawnień");
  EXPECT_EQ(BrowserReason("NotReadableError", Language()), "NotReadableError");
  EXPECT_EQ(BrowserReason("NotFoundError", Language::English()), "no such file or folder");
}

}  // namespace
}  // namespace ostrel::io
