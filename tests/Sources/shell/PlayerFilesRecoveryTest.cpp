// Player files found damaged or unlisted at a start: what the player keeps (every byte of every
// copy), who is current, and what the player is told.

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "source/text/TextConversion.h"
#include "tests/Sources/shell/UserFilesFixture.h"

namespace {

using Files = std::map<std::string, std::string>;

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A player file the list does not name, whose digits other names give as well ("Мй" or "iÒQ"):
// listed under the likeliest name, its files never renamed, moved or deleted.
TEST_F(UserFilesTest, AGuessedNameKeepsItsFilesByteForByteAcrossTwoStarts) {
  const std::u16string guess = u"\u041c\u0439";
  const std::string file = "usersdata/profiles/10521081.prf";
  ASSERT_EQ(cProfile::FileNameFor(guess) + ".prf", "10521081.prf");
  const struct {
    const char* what;
    std::string list, list_backup;
    std::u16string current;
  } cases[] = {
      {"the list whole", ListBytes({u"Ann"}, u"Ann"), "", u"Ann"},
      {"the list and its backup damaged, the guess saved last", "junk", "FLPMF", guess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DestroySingletons();
    std::filesystem::remove_all(Path("usersdata"));
    Write(kList, c.list);
    if (!c.list_backup.empty()) Write(kList + ".bak", c.list_backup);
    Write(kAnnFile, ProfileBytes(7));
    Write(file, ProfileBytes(5));
    Write(file + ".bak", ProfileBytes(2));
    SavedAt(u"Ann", -3600);
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start);
      testing::internal::CaptureStderr();
      Start();
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(Listed(), (Names{u"Ann", guess}));
      EXPECT_EQ(CurrentName(), c.current);
      DestroySingletons();
      EXPECT_EQ(Read(file), ProfileBytes(5));
      EXPECT_EQ(Read(file + ".bak"), ProfileBytes(2));
      EXPECT_EQ(FilesIn(Path("usersdata/profiles")), (std::set<std::string>{"10521081.prf", "10521081.prf.bak",
                                                                           "65110110.prf"}));
      EXPECT_EQ(Read(kList), ListBytes({u"Ann", guess}, c.current));
      if (start == 0) {
        EXPECT_NE(said.find("listed as \"" + WideToUtf8(guess) + "\" (the name is a guess"), std::string::npos) << said;
      }
    }
  }
}

// A player's file damaged with its backup whole: the backup is played and the player told. Both
// damaged: each is kept aside and stays so through the new game's saves, and the player is told
// that a new game begins. A missing file with its backup whole is no damage to tell of.
TEST_F(UserFilesTest, ADamagedPlayerFileIsToldAndNoDamagedCopyIsSavedOver) {
  const std::string newer = ProfileBytes(7);
  const std::string older = ProfileBytes(4);
  const std::string cut = newer.substr(0, newer.size() / 2);
  const std::string backup_cut = older.substr(0, 30);
  const std::string backup = kAnnFile + ".bak";
  const struct {
    const char* what;
    std::function<void()> damage;
    int32_t played;  // the spare number of the game played
    bool rolled_back, lost;
    Files aside;
  } cases[] = {
      {"cut short", [&] { Write(kAnnFile, cut); }, 4, true, false, {{kAnnFile + ".bad", cut}}},
      {"a folder in its place", [&] {
         std::filesystem::remove(Path(kAnnFile));
         Write(kAnnFile + "/left", "in the folder");
       }, 4, true, false, {{kAnnFile + ".bad/left", "in the folder"}}},
      {"emptied", [&] { Write(kAnnFile, ""); }, 4, true, false, {}},
      {"missing", [&] { std::filesystem::remove(Path(kAnnFile)); }, 4, false, false, {}},
      {"both cut short", [&] { Write(kAnnFile, cut), Write(backup, backup_cut); }, 0, false, true,
       {{kAnnFile + ".bad", cut}, {backup + ".bad", backup_cut}}},
      {"missing, its backup cut short", [&] { std::filesystem::remove(Path(kAnnFile)), Write(backup, backup_cut); }, 0,
       false, true, {{backup + ".bad", backup_cut}}},
      {"cut short, its backup a folder", [&] {
         Write(kAnnFile, cut), std::filesystem::remove(Path(backup));
         Write(backup + "/left", "in the folder");
       }, 0,
       false, true, {{kAnnFile + ".bad", cut}, {backup + ".bad/left", "in the folder"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DestroySingletons();
    std::filesystem::remove_all(Path("usersdata"));
    Write(kList, ListBytes({u"Ann"}, u"Ann"));
    Write(kAnnFile, newer);
    Write(backup, older);
    c.damage();
    testing::internal::CaptureStderr();
    ProfilesList& list = Start();
    testing::internal::GetCapturedStderr();
    cProfile& ann = Found(list.GetCurrent());
    EXPECT_EQ(CurrentProfile->m_progress.m_spare_1, c.played);
    EXPECT_EQ(ann.TakeRollbackNotice(), c.rolled_back);
    EXPECT_EQ(ann.TakeLostNotice(), c.lost);
    EXPECT_FALSE(ann.TakeRollbackNotice() || ann.TakeLostNotice()) << "told once";
    if (c.rolled_back) {
      EXPECT_EQ(Read(kAnnFile), older) << "the backup written back";
    }
    // The new game saved twice: no save writes over a copy kept aside.
    for (int32_t spare : {10, 11}) {
      CurrentProfile->m_progress.m_spare_1 = spare;
      ASSERT_TRUE(CurrentProfile->Save());
    }
    for (const auto& [file, bytes] : c.aside) EXPECT_EQ(Read(file), bytes) << file;
    DestroySingletons();
    Start();
    EXPECT_EQ(CurrentProfile->m_progress.m_spare_1, 11);
  }
}

// Both copies of the players' list unreadable (or none there): the list is rebuilt from the
// players' files with the player who saved last current, and the player is told once. A list
// read whole keeps its current player and says nothing.
TEST_F(UserFilesTest, AListRebuiltFromThePlayersFilesChoosesWhoSavedLastAndSaysSo) {
  const Names three = {u"Ann", u"Bob", u"Cid"};
  const struct {
    const char* what;
    Files lists;
    std::string newest;  // the player file written last
    std::u16string current;
    bool told;
  } cases[] = {
      {"both copies damaged", {{kList, "junk"}, {kList + ".bak", "FLPMF"}}, kBobFile, u"Bob", true},
      {"both copies damaged, the newest a backup", {{kList, "junk"}, {kList + ".bak", "FLPMF"}}, kAnnFile + ".bak",
       u"Ann", true},
      {"no list at all", {}, "usersdata/profiles/67105100.prf", u"Cid", true},
      {"the list whole", {{kList, ListBytes(three, u"Ann")}}, "usersdata/profiles/67105100.prf", u"Ann", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DestroySingletons();
    std::filesystem::remove_all(Path("usersdata"));
    for (const auto& [file, bytes] : c.lists) Write(file, bytes);
    Write(kAnnFile + ".bak", ProfileBytes(1));
    for (const std::u16string& name : three) {
      Write("usersdata/profiles/" + cProfile::FileNameFor(name) + ".prf", ProfileBytes(2));
      SavedAt(name, -3600);
    }
    std::filesystem::last_write_time(Path(c.newest), std::filesystem::file_time_type::clock::now());
    testing::internal::CaptureStderr();
    ProfilesList& list = Start();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Listed(), three);
    EXPECT_EQ(CurrentName(), c.current);
    EXPECT_EQ(list.TakeRebuiltNotice(), c.told);
    EXPECT_FALSE(list.TakeRebuiltNotice()) << "told once";
    EXPECT_EQ(Read(kList), ListBytes(three, c.current));
    for (const auto& [file, bytes] : c.lists) {
      if (c.told) {
        EXPECT_EQ(Read(file + ".bad"), bytes) << "kept aside: " << file;
      }
    }
    DestroySingletons();
    EXPECT_FALSE(Start().TakeRebuiltNotice()) << "the next start reads the list saved";
    EXPECT_EQ(CurrentName(), c.current);
  }
}

}  // namespace
