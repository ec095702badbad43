// What the program remembers between sessions, on a store in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/user_settings.hpp"

namespace ostrel {
namespace {

using Files = std::vector<std::string>;

TEST(UserSettings, EachSpeedIsKeptUnderItsNameAndReadBack) {
  const std::pair<RunSpeed, const char*> speeds[] = {
      {RunSpeed::Quarter, "0.25"}, {RunSpeed::Half, "0.5"}, {RunSpeed::Normal, "1"},
      {RunSpeed::Double, "2"},     {RunSpeed::Five, "5"},   {RunSpeed::Ten, "10"},
      {RunSpeed::Instant, "instant"}};
  ui::MemorySettingsStore store;
  UserSettings user(store);
  EXPECT_FALSE(user.Speed().has_value());
  for (const auto& [speed, name] : speeds) {
    user.SetSpeed(speed);
    EXPECT_EQ(store.Text("speed"), name);
    EXPECT_EQ(user.Speed(), speed) << name;
  }
  store.SetText("speed", "×2");
  EXPECT_FALSE(user.Speed().has_value());
}

TEST(UserSettings, OnlyTheProgramsLanguagesAreKept) {
  ui::MemorySettingsStore store;
  UserSettings user(store);
  EXPECT_EQ(user.Language(), "");
  user.SetLanguage("en");
  user.SetLanguage("de");
  EXPECT_EQ(user.Language(), "en");
  store.SetText("language", "EN");
  EXPECT_EQ(user.Language(), "");
}

TEST(UserSettings, RecentFilesAreTheLastFiveNewestFirstEachOnce) {
  ui::MemorySettingsStore store;
  UserSettings user(store);
  for (const char* file : {"/a", "/b", "/c", "/d", "/e", "/f", "/c"}) user.AddRecentFile(file);
  EXPECT_EQ(user.RecentFiles(), (Files{"/c", "/f", "/e", "/d", "/b"}));
  user.RemoveRecentFile("/e");
  user.RemoveRecentFile("/not-there");
  EXPECT_EQ(user.RecentFiles(), (Files{"/c", "/f", "/d", "/b"}));
  EXPECT_EQ(store.Texts("recentFiles"), (Files{"/c", "/f", "/d", "/b"}));

  // A list written by hand, with a hole and too many entries, reads as the program keeps it.
  store.SetTexts("recentFiles", {"/1", "", "/2", "/3", "/4", "/5", "/6"});
  EXPECT_EQ(user.RecentFiles(), (Files{"/1", "/2", "/3", "/4", "/5"}));
}

TEST(UserSettings, TheTwoFoldersAreKeptApart) {
  ui::MemorySettingsStore store;
  UserSettings user(store);
  user.SetLastFolder(UserSettings::Folder::Parameters, "/lab");
  user.SetLastFolder(UserSettings::Folder::Pictures, "/report");
  EXPECT_EQ(user.LastFolder(UserSettings::Folder::Parameters), "/lab");
  EXPECT_EQ(user.LastFolder(UserSettings::Folder::Pictures), "/report");
  EXPECT_EQ(store.Text("folders/parameters"), "/lab");
}

}  // namespace
}  // namespace ostrel
