// The desktop's settings place through the core's UserSettings: what the program
// kept there before still reads back, under the same keys and kinds of values.

#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

#include "qt/settings.hpp"

namespace ostrel::qt {
namespace {

// Plants raw values in the QSettings store, reads them back through the one UserSettings that
// settings::User() returns, then changes some through it and checks the raw store again. Both
// tests go through Place(), so the fixture and the code under test meet only in the stored keys
// and strings.
class SettingsPlaceTest : public ::testing::Test {
 protected:
  // Runs after each test, even a failed one, and removes every key in the place, so no value leaks
  // into the next test.
  ~SettingsPlaceTest() override { Place().clear(); }
  static QSettings Place() { return QSettings(QStringLiteral("Halvik"), QStringLiteral("Ostrel")); }
};

TEST_F(SettingsPlaceTest, WhatTheProgramKeptBeforeStillLoads) {
  {
    // The block destroys this object before the reads below, and its destructor writes out pending
    // changes.
    QSettings place = Place();
    place.setValue(QStringLiteral("speed"), QStringLiteral("2"));
    place.setValue(QStringLiteral("language"), QStringLiteral("en"));
    place.setValue(QStringLiteral("folders/parameters"), QStringLiteral("/home/ania/lab"));
    place.setValue(QStringLiteral("folders/pictures"), QStringLiteral("/home/ania/raport"));
    // The empty entry in the middle must be dropped on loading: three strings stored, two paths
    // expected, order kept.
    place.setValue(QStringLiteral("recentFiles"),
                   QStringList{QStringLiteral("/home/ania/lab/b.ostrel"), QString(),
                               QStringLiteral("/home/ania/lab/ą.ostrel")});
  }
  UserSettings& user = settings::User();
  EXPECT_EQ(user.Speed(), RunSpeed::Double);
  EXPECT_EQ(user.Language(), "en");
  EXPECT_EQ(user.LastFolder(UserSettings::Folder::Parameters), "/home/ania/lab");
  EXPECT_EQ(user.LastFolder(UserSettings::Folder::Pictures), "/home/ania/raport");
  EXPECT_EQ(user.RecentFiles(),
            (std::vector<std::string>{"/home/ania/lab/b.ostrel", "/home/ania/lab/ą.ostrel"}));

  // And what it keeps now, a later version of today's reads the same way.
  user.AddRecentFile("/tmp/c.ostrel");
  user.SetSpeed(RunSpeed::Instant);
  // The new path goes to the front, and the list is written back without the empty entry.
  EXPECT_EQ(Place().value(QStringLiteral("recentFiles")).toStringList(),
            (QStringList{QStringLiteral("/tmp/c.ostrel"), QStringLiteral("/home/ania/lab/b.ostrel"),
                         QStringLiteral("/home/ania/lab/ą.ostrel")}));
  EXPECT_EQ(Place().value(QStringLiteral("speed")).toString(), QStringLiteral("instant"));
}

TEST_F(SettingsPlaceTest, ANameTheProgramDoesNotKnowIsNoChoice) {
  Place().setValue(QStringLiteral("speed"), QStringLiteral("3"));
  Place().setValue(QStringLiteral("language"), QStringLiteral("de"));
  // An unknown "3" gives an empty optional, not some default speed; an unknown "de" gives an empty
  // string.
  EXPECT_FALSE(settings::User().Speed().has_value());
  EXPECT_EQ(settings::User().Language(), "");
}

}  // namespace
}  // namespace ostrel::qt
