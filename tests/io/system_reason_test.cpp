// The reasons of failed reads and writes: the common ones in the user's language,
// whichever way the error arrives, and any other in the system's own words.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "io/system_reason.hpp"
#include "text/catalogue.hpp"

namespace ostrel::io {
namespace {

class SystemReasonTest : public ::testing::Test {
 protected:
  ~SystemReasonTest() override { SelectLanguage("pl"); }
};

TEST_F(SystemReasonTest, TheCommonErrorsAreWordedInTheLanguageInUse) {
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
    for (const char* language : {"pl", "en"}) {
      ASSERT_TRUE(SelectLanguage(language));
      const std::string expected = language == std::string("pl") ? c.pl : c.en;
      EXPECT_EQ(ErrnoReason(c.error), expected);
      // As std::filesystem reports it, in the system's category.
      EXPECT_EQ(ErrorReason({c.error, std::system_category()}), expected);
    }
  }
}

TEST_F(SystemReasonTest, AnyOtherErrorIsInTheSystemsWords) {
  for (const char* language : {"pl", "en"}) {
    ASSERT_TRUE(SelectLanguage(language));
    for (int error : {ENXIO, ELOOP, EPERM, EDQUOT, EIO})
      EXPECT_EQ(ErrnoReason(error), std::strerror(error)) << error;
  }
}

TEST_F(SystemReasonTest, ABrowsersReasonIsWordedWhereItIsACommonOne) {
  EXPECT_EQ(BrowserReason("NotFoundError"), "nie ma takiego pliku ani folderu");
  EXPECT_EQ(BrowserReason("NotAllowedError"), "brak uprawnień");
  EXPECT_EQ(BrowserReason("NotReadableError"), "NotReadableError");
  ASSERT_TRUE(SelectLanguage("en"));
  EXPECT_EQ(BrowserReason("NotFoundError"), "no such file or folder");
}

}  // namespace
}  // namespace ostrel::io
