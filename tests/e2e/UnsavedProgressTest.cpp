// A save the disk refuses, through the real program: the player is told "Progress not saved"
// where it happens, on the main menu the game was left for and before the window closes, and the
// last saved copy is kept; a rename whose file cannot be written is told so, not as a name
// taken, and a player deleted while the players' list cannot be rewritten keeps the files that
// list still names; settings refused at exit, when no window is left, are told on the terminal.
// The disk refuses as a full one would: a folder stands where the file would be written.
// Frames are kept as PNG files in the build folder ("unsaved-progress-frames").

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/e2e/PlayersScreen.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

using namespace e2e;

namespace fs = std::filesystem;

constexpr Point kBoxOk{512, 303}, kMenuButton{152, 59}, kExitToMenu{512, 253};
constexpr Area kGameMenu{330, 520, 370, 560};
constexpr Point kPlayersButton{512, 453};
// The second line of the "Progress not saved" box's text; a name taken is told in one line.
constexpr Area kBoxSecondLine{192, 386, 560, 402};
const char* const kPlayerFile = "/usersdata/profiles/6510097.prf";  // "Ada": its characters' codes

class UnsavedProgressTest : public GameScreen {
 protected:
  UnsavedProgressTest() : GameScreen("unsaved-progress") {}

  void SeedAndPlay() {
    ASSERT_EQ(program.SeedPlayer("Ada location_1"), "");
    child = StartGame();
    PressPlay("menu");
    ASSERT_TRUE(WaitForLog("screen in front: place/")) << Log();
    saved = ReadWholeFile(program.UserFolder() + kPlayerFile);
    ASSERT_FALSE(saved.empty());
  }
  // From now on every save of the player's file fails; the saved copy is kept aside to compare.
  void RefuseSaves() {
    const std::string file = program.UserFolder() + kPlayerFile;
    fs::rename(file, program.UserFolder() + "/kept.prf");
    fs::create_directory(file);
  }
  void ExpectToldInABox(const std::string& name, std::size_t boxes_before) {
    ASSERT_TRUE(WaitForLog("screen in front: message_box", kTimeout, boxes_before)) << Log();
    EXPECT_TRUE(WaitForParchment(name, kSmallDialog, true)) << Log();
    EXPECT_EQ(FrontScreen(Log()), "message_box");
  }
  void ExpectSavedCopyKept() const {
    EXPECT_EQ(ReadWholeFile(program.UserFolder() + "/kept.prf"), saved);
    EXPECT_NE(program.ErrorOutput().find("progress cannot be saved to "), std::string::npos) << program.ErrorOutput();
  }

  pid_t child = -1;
  std::string saved;
};

TEST_F(UnsavedProgressTest, ASaveThatFailsAtClosingIsToldBeforeTheWindowCloses) {
  SeedAndPlay();
  RefuseSaves();
  const std::size_t boxes = LogCount("screen in front: message_box");
  ASSERT_TRUE(ProgramUnderTest::SendCloseRequest(window));
  ExpectToldInABox("closing-box", boxes);
  int status = 0;
  EXPECT_FALSE(ProgramUnderTest::Wait(child, &status, 0)) << "the window waits for the player";
  Click(kBoxOk);
  ExpectExitedNormally(child);
  ExpectSavedCopyKept();
}

TEST_F(UnsavedProgressTest, ASaveThatFailsOnLeavingForTheMenuIsToldOnTheMenu) {
  SeedAndPlay();
  RefuseSaves();
  // The place's opening phrase takes the first clicks (each turns its page): pressed again until
  // the game's menu opens.
  bool menu_open = false;
  for (int press = 0; press < 8 && !menu_open; ++press) {
    Click(kMenuButton);
    menu_open = WaitForParchment("game-menu", kGameMenu, true, 6000);
  }
  ASSERT_TRUE(menu_open) << Log();
  const std::size_t boxes = LogCount("screen in front: message_box");
  Click(kExitToMenu);
  ExpectToldInABox("menu-box", boxes);
  Click(kBoxOk);
  // Told where it happened: beneath the box lay the menu, not the game.
  ASSERT_TRUE(WaitForFrontScreen(program, "MainMenu", kTimeout)) << Log();
  EXPECT_TRUE(WaitForParchment("menu-after-box", kMenuBoard, true)) << Log();
  // Closing saves the game left on the menu once more, and it fails once more: told again.
  ASSERT_TRUE(ProgramUnderTest::SendCloseRequest(window));
  ExpectToldInABox("closing-box", LogCount("screen in front: message_box"));
  Click(kBoxOk);
  ExpectExitedNormally(child);
  ExpectSavedCopyKept();
}

TEST_F(UnsavedProgressTest, SettingsRefusedAtExitAreToldOnTheTerminal) {
  child = StartGame();
  const std::string config = program.UserFolder() + "/tarvel.xml";
  const std::string before = ReadWholeFile(config);
  ASSERT_FALSE(before.empty());
  fs::rename(config, program.UserFolder() + "/kept.xml");
  fs::create_directories(config + "/in-the-way");
  CloseGame(child);
  const std::string told = program.ErrorOutput();
  EXPECT_NE(told.find("Velmaris: settings cannot be saved to " + config + " ("), std::string::npos) << told;
  EXPECT_EQ(ReadWholeFile(program.UserFolder() + "/kept.xml"), before);
}

TEST_F(UnsavedProgressTest, ARenameWhoseFileCannotBeWrittenIsToldAsUnsavedNotAsANameTaken) {
  ASSERT_EQ(program.SeedPlayer("Ada location_1"), "");
  // "Adam" is free, but its file cannot be written: a folder stands where it would go.
  const std::string refused = program.UserFolder() + "/usersdata/profiles/6510097109.prf";
  fs::create_directories(refused);
  child = StartGame();
  ASSERT_TRUE(WaitForParchment("menu", kMenuBoard, true)) << Log();
  Click(kPlayersButton);
  ASSERT_TRUE(WaitForFrontScreen(program, "GameProfile", kTimeout)) << Log();
  Click(kRenamePlayer);
  ASSERT_TRUE(WaitFor("rename", kTimeout, [this](const WindowPixels& p) {
    return Mostly(p, kDialogEdge, Wood) && Count(p, kNameLetters, Ink) > 20;
  })) << Log();
  const int letters = Count(frame, kNameLetters, Ink);
  ASSERT_TRUE(TypeText(window, "m", kTimeout, [&](const std::string&) {
    const WindowPixels now = ReadWindowPixels(window);  // none read counts no letters
    return now.width == frame.width && Count(now, kNameLetters, Ink) > letters + 10;
  }));
  const std::size_t boxes = LogCount("screen in front: message_box");
  Click(kDialogOk);
  ASSERT_TRUE(WaitForLog("screen in front: message_box", kTimeout, boxes)) << Log();
  EXPECT_TRUE(WaitFor("told", kTimeout, [this](const WindowPixels& p) {
    return Mostly(p, kDialogEdge, Wood) && Count(p, kBoxSecondLine, Ink) > 100;
  })) << Log();
  Click(kBoxOk);
  // The list keeps the old name, chosen, with no box over it.
  EXPECT_TRUE(WaitFor("kept", kTimeout, [this](const WindowPixels& p) {
    return !Mostly(p, kDialogEdge, Wood) && Count(p, PlayersLine(0), ChosenInk) > 30;
  })) << Log();
  CloseGame(child);
  EXPECT_TRUE(ReadWholeFile(program.UserFolder() + "/usersdata/profiles.pmf").ends_with(Wide("Ada")));
  EXPECT_FALSE(ReadWholeFile(program.UserFolder() + kPlayerFile).empty());
  EXPECT_TRUE(fs::is_directory(refused));
  EXPECT_NE(program.ErrorOutput().find("progress cannot be saved to "), std::string::npos) << program.ErrorOutput();
}

TEST_F(UnsavedProgressTest, APlayerDeletedWhileTheListCannotBeRewrittenKeepsItsFile) {
  ASSERT_EQ(program.SeedPlayer("Bob location_1"), "");
  ASSERT_EQ(program.SeedPlayer("Ada location_1"), "");
  child = StartGame();
  ASSERT_TRUE(WaitForParchment("menu", kMenuBoard, true)) << Log();
  Click(kPlayersButton);
  ASSERT_TRUE(WaitForFrontScreen(program, "GameProfile", kTimeout)) << Log();
  Click({300, 538});  // Ada, the first line
  ASSERT_TRUE(WaitFor("ada-chosen", kTimeout, [this](const WindowPixels& p) {
    return Count(p, PlayersLine(0), ChosenInk) > 30;
  })) << Log();
  saved = ReadWholeFile(program.UserFolder() + kPlayerFile);
  ASSERT_FALSE(saved.empty());
  // From now on the list cannot be rewritten: a folder stands in its place.
  const std::string list = program.UserFolder() + "/usersdata/profiles.pmf";
  fs::rename(list, program.UserFolder() + "/kept.pmf");
  fs::create_directory(list);
  const std::size_t boxes = LogCount("screen in front: message_box");
  Click(kDeletePlayer);
  ASSERT_TRUE(WaitForLog("screen in front: message_box", kTimeout, boxes)) << Log();
  ASSERT_TRUE(WaitFor("question", kTimeout, [this](const WindowPixels& p) { return Mostly(p, kDialogEdge, Wood); }));
  // The question is one line; the box that follows it is the same window to the log.
  Click(kDialogOk);
  EXPECT_TRUE(WaitFor("told", kTimeout, [this](const WindowPixels& p) {
    return Mostly(p, kDialogEdge, Wood) && Count(p, kBoxSecondLine, Ink) > 100;
  })) << Log();
  Click(kBoxOk);
  CloseGame(child);
  // The list kept names Ada: so does her file, whole.
  EXPECT_NE(ReadWholeFile(program.UserFolder() + "/kept.pmf").find(Wide("Ada")), std::string::npos);
  EXPECT_EQ(ReadWholeFile(program.UserFolder() + kPlayerFile), saved);
}

}  // namespace
