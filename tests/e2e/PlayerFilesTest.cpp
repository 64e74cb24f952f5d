// The player files as the real program keeps them: written at the first start; a damaged list is
// kept aside and the previous good copy read in its place; a list rebuilt from the players' files
// is told on the menu; a player file the list does not name is listed with its files untouched.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerFileBytes.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/e2e/ProgramUnderTest.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace e2e {
namespace {

// One start to the end of the logos and a close, which must end the game well.
void StartAndClose(ProgramUnderTest& program) {
  const pid_t child = program.Start();
  const unsigned long window = ProgramUnderTest::FindWindow(child, kTimeout);
  EXPECT_TRUE(window != 0 && program.WaitUntilStarted(kTimeout));
  ProgramUnderTest::SendCloseRequest(window);
  int status = -1;
  EXPECT_TRUE(ProgramUnderTest::Wait(child, &status, kTimeout) && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(PlayerFiles, FirstStartWritesThemAndADamagedListIsKeptAsideForItsBackup) {
  const std::string reason = ProgramUnderTest::SkipReason();
  if (!reason.empty()) GTEST_SKIP() << reason;
  ProgramUnderTest program;
  const std::string users = program.UserFolder() + "/usersdata/";
  auto run_once = [&] { StartAndClose(program); };
  run_once();
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf"), "FLPMF" + U32(112) + U32(0) + U32(0));
  EXPECT_EQ(ReadWholeFile(users + "topscores.hsf").size(), 29u);

  const std::string ann = U32(3) + std::string("A\0n\0n\0", 6);
  const std::string list = "FLPMF" + U32(112) + U32(1) + ann + ann;
  const std::string damaged = "FLPMF" + U32(112) + U32(900);  // names past the end
  WriteWholeFile(users + "profiles.pmf.bak", list);
  WriteWholeFile(users + "profiles.pmf", damaged);
  run_once();
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf"), list);
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf.bad"), damaged);
  EXPECT_EQ(ReadWholeFile(users + "profiles/65110110.prf").size(), 151u);  // Ann is current again
  const std::string log = ReadWholeFile(program.UserFolder() + "/tarvel.html");
  EXPECT_NE(log.find("kept as"), std::string::npos) << log;
}

// Players the real program finds at its start: long names stay listed, and a damaged list gives
// every player back, the current one current.
TEST(PlayerFiles, LongNamesAndPlayersOfADamagedListStayListed) {
  const std::string reason = ProgramUnderTest::SkipReason();
  if (!reason.empty()) GTEST_SKIP() << reason;
  const std::u16string alexandra = u"Alexandra Konstantinopoulou";
  const std::u16string sixty = std::u16string(58, u'e') + u" Z";
  const std::vector<std::u16string> eight = {u"2024", u"Bob", u"Mary Lou", u"a1b", sixty, alexandra.substr(0, 9),
                                             u"\u0418\u0432\u0430\u043d", u"\u05d3\u05e0\u05d4"};
  std::vector<std::u16string> sorted = eight;
  std::sort(sorted.begin(), sorted.end());
  const struct {
    const char* what;
    std::vector<std::u16string> listed;  // in the list written before the start
    const char* list;                    // written over the list: "" none
    std::vector<std::u16string> after;
    std::u16string current;
  } cases[] = {
      {"27 and 60 units", {alexandra, u"Bob", sixty}, "", {alexandra, u"Bob", sixty}, alexandra},
      {"eight, the list damaged", sorted, "FLPMF junk", sorted, u"a1b"},
      {"eight, the list whole but missing three", {sorted[0], sorted[3], sorted[5], u"a1b", sorted[7]}, "", sorted,
       u"a1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramUnderTest program;
    const std::string users = program.UserFolder() + "/usersdata/";
    std::filesystem::create_directories(users + "profiles");
    std::vector<std::u16string> listed = c.listed;
    std::sort(listed.begin(), listed.end());
    WriteWholeFile(users + "profiles.pmf", ListBytes(listed, c.current));
    WriteWholeFile(users + "profiles.pmf.bak", ListBytes(listed, c.current));
    if (*c.list != '\0') WriteWholeFile(users + "profiles.pmf", c.list);
    for (const auto& name : c.after) WriteWholeFile(users + "profiles/" + Digits(name) + ".prf", PlayerFileBytes(3));
    StartAndClose(program);
    std::vector<std::u16string> after = c.after;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(ReadWholeFile(users + "profiles.pmf"), ListBytes(after, c.current));
    for (const auto& name : c.after) {
      EXPECT_EQ(ReadWholeFile(users + "profiles/" + Digits(name) + ".prf"), PlayerFileBytes(3)) << Digits(name);
    }
  }
}

// A player file the list does not name, whose digits other names give too ("\u041c\u0439" or
// "i\u00d2Q"): listed under the likelier name, and its file and backup stay as they are, byte for
// byte, start after start.
TEST(PlayerFiles, AGuessedNameKeepsItsFilesByteForByteAcrossTwoStarts) {
  const std::string reason = ProgramUnderTest::SkipReason();
  if (!reason.empty()) GTEST_SKIP() << reason;
  ProgramUnderTest program;
  const std::string users = program.UserFolder() + "/usersdata/";
  const std::u16string guess = u"\u041c\u0439";
  const std::string file = users + "profiles/" + Digits(guess) + ".prf";
  std::filesystem::create_directories(users + "profiles");
  WriteWholeFile(users + "profiles.pmf", ListBytes({u"Ann"}, u"Ann"));
  WriteWholeFile(users + "profiles/65110110.prf", PlayerFileBytes(3));
  WriteWholeFile(file, PlayerFileBytes(5, "location_2"));
  WriteWholeFile(file + ".bak", PlayerFileBytes(4, "location_1"));
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    StartAndClose(program);
    EXPECT_EQ(ReadWholeFile(users + "profiles.pmf"), ListBytes({u"Ann", guess}, u"Ann"));
    EXPECT_EQ(ReadWholeFile(file), PlayerFileBytes(5, "location_2"));
    EXPECT_EQ(ReadWholeFile(file + ".bak"), PlayerFileBytes(4, "location_1"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(users + "profiles")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"10521081.prf", "10521081.prf.bak", "65110110.prf"}));
    if (start == 0) {
      EXPECT_NE(program.Log().find("(the name is a guess"), std::string::npos) << program.Log();
    }
  }
}

class RebuiltListTest : public GameScreen {
 protected:
  RebuiltListTest() : GameScreen("rebuilt-list") {}
};

// Both copies of the players' list damaged: the names come back from the players' files, the
// player who saved last is the current one, and the menu says that the list was rebuilt.
TEST_F(RebuiltListTest, BothCopiesOfTheListDamagedAreToldAndWhoSavedLastIsChosen) {
  const std::string users = program.UserFolder() + "/usersdata/";
  std::filesystem::create_directories(users + "profiles");
  WriteWholeFile(users + "profiles.pmf", "FLPMF junk");
  WriteWholeFile(users + "profiles.pmf.bak", "FLPMF");
  const std::vector<std::u16string> three = {u"Ann", u"Bob", u"Cid"};
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const std::u16string& name : three) {
    const std::string file = users + "profiles/" + Digits(name) + ".prf";
    WriteWholeFile(file, PlayerFileBytes(3));
    // Bob played last.
    std::filesystem::last_write_time(file, now - std::chrono::hours(name == u"Bob" ? 1 : 2));
  }
  const std::size_t boxes = LogCount("screen in front: message_box");
  const pid_t child = StartGame();
  ASSERT_TRUE(WaitForLog("screen in front: message_box", kTimeout, boxes)) << Log();
  EXPECT_TRUE(WaitForParchment("told", kSmallDialog, true)) << Log();
  Click(Point{512, 303});  // OK
  ASSERT_TRUE(WaitForFrontScreen(program, "MainMenu", kTimeout)) << Log();
  EXPECT_TRUE(WaitForParchment("menu", kMenuBoard, true)) << Log();
  EXPECT_TRUE(WaitForParchment("box-gone", kSmallDialog, false)) << Log();
  CloseGame(child);
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf"), ListBytes(three, u"Bob"));
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf.bad"), "FLPMF junk");
  EXPECT_EQ(ReadWholeFile(users + "profiles.pmf.bak.bad"), "FLPMF");
  for (const std::u16string& name : three) {
    EXPECT_EQ(ReadWholeFile(users + "profiles/" + Digits(name) + ".prf"), PlayerFileBytes(3));
  }
}

}  // namespace
}  // namespace e2e
