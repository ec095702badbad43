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

TEST(UserSettings, APageKeepsItsRecentFilesWithTheirContentsWhileTheStoreHasRoom) {
  using PageFile = UserSettings::PageFile;
  ui::MemorySettingsStore store;
  UserSettings user(store);
  for (char i = '1'; i <= '6'; ++i) {
    const std::string name{'p', i, '.', 'o', 's', 't', 'r', 'e', 'l'};
    EXPECT_EQ(user.AddRecentPageFile(name, std::string(static_cast<std::size_t>(i - '0'), 'x')),
              UserSettings::Kept::Yes);
  }
  // Newest first, five, each name once: the one opened again goes first.
  EXPECT_EQ(user.AddRecentPageFile("p3.ostrel", "new"), UserSettings::Kept::Yes);
  EXPECT_EQ(user.RecentPageFiles(),
            (std::vector<PageFile>{{"p3.ostrel", "new"}, {"p6.ostrel", "xxxxxx"}, {"p5.ostrel", "xxxxx"},
                                   {"p4.ostrel", "xxxx"}, {"p2.ostrel", "xx"}}));
  // A file over 64 KiB is not kept; one of exactly 64 KiB is.
  const std::string limit(UserSettings::MaxRecentPageFileBytes, 'y');
  EXPECT_EQ(user.AddRecentPageFile("big.ostrel", limit + "y"), UserSettings::Kept::TooLarge);
  EXPECT_EQ(user.AddRecentPageFile("edge.ostrel", limit), UserSettings::Kept::Yes);
  EXPECT_EQ(user.RecentPageFiles().front().name, "edge.ostrel");
  // A full store refuses the new list and keeps the old one.
  const std::vector<PageFile> before = user.RecentPageFiles();
  store.listCapacity = 100;
  EXPECT_EQ(user.AddRecentPageFile("more.ostrel", "z"), UserSettings::Kept::StoreFull);
  EXPECT_EQ(user.RecentPageFiles(), before);
  // A damaged list (a name without contents) loses only what is damaged.
  store.listCapacity = SIZE_MAX;
  store.SetTexts("recentPageFiles", {"a.ostrel", "1", "", "2", "b.ostrel"});
  EXPECT_EQ(user.RecentPageFiles(), (std::vector<PageFile>{{"a.ostrel", "1"}}));
}

}  // namespace
}  // namespace ostrel
