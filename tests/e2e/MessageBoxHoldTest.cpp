// Each of the game's message boxes, brought up as a player meets it, holds the game while it is
// shown: presses on the panel's Menu, on the box's words, just above its OK and beside it open
// nothing beneath it (the menu's Players, Options, Records and Help buttons, the paused game's
// menu, a click that would leave a game), and what lies beneath stays as it was. Its answer
// closes it, and the screen beneath is in front again and takes the same presses. Frames are kept
// as PNG files in the build folder ("message-box-hold-<box>-frames").

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerFileBytes.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The panel's Menu button; a game's skip button on the panel; the boxes' OK and No.
constexpr Point kMenuButton{152, 59}, kSkip{892, 39}, kOk{512, 303}, kNo{622, 303};
// Presses the box must take: the panel's Menu; on its words, where the main menu's Players and
// Options buttons lie beneath; just above its OK, over Records; and beside it, over Help and in
// the corner beside every game's pieces.
const std::vector<Point> kPresses = {kMenuButton, {512, 453}, {512, 383}, {512, 330}, {512, 243}, {12, 756}};
// Above and below the box, where what lies beneath shows through its veil.
constexpr Area kAboveBox{200, 560, 820, 740}, kBelowBox{200, 20, 820, 240};
// The box's parchment between its title and its words, where neither the menu nor the places
// show parchment.
constexpr Area kBoxWords{200, 430, 380, 455};
// The quay's food stall; the still lower half of its game, where the scene shows once it has gone.
constexpr Point kFoodStall{195, 308};
constexpr Area kStallGame{160, 140, 420, 240};
const char* const kAdaFile = "/usersdata/profiles/6510097.prf";

class MessageBoxHoldTest;

struct HeldBox {
  const char* name;
  // Brings the box up as a player meets it; answers the child (0 when that failed).
  pid_t (MessageBoxHoldTest::*raise)();
  Point answer;          // OK, or No
  const char* beneath;   // the screen in front once the box is answered
  Point control;         // a press that then reaches beneath...
  const char* reached;   // ...and brings this screen in front
};

class MessageBoxHoldTest : public GameScreen, public ::testing::WithParamInterface<HeldBox> {
 protected:
  MessageBoxHoldTest() : GameScreen(std::string("message-box-hold-") + GetParam().name) {}

 public:  // the rows name the steps that raise their boxes

  // Waits until the box's parchment shows and the log names it in front.
  bool WaitForBox(const std::string& name, std::size_t boxes_before) {
    return WaitForLog("screen in front: message_box", kTimeout, boxes_before) &&
           WaitForParchment(name, kSmallDialog, true);
  }
  std::size_t Boxes() const { return LogCount("screen in front: message_box"); }

  // Ann's save cut short, its backup at the quay: Play goes on from the backup and says so.
  pid_t DamagedSave() {
    const std::string users = program.UserFolder() + "/usersdata/";
    fs::create_directories(users + "profiles");
    WriteWholeFile(users + "profiles.pmf", ListBytes({u"Ann"}, u"Ann"));
    const std::string saved = PlayerFileBytes(1, "location_3");
    WriteWholeFile(users + "profiles/65110110.prf", saved.substr(0, saved.size() - 4));
    WriteWholeFile(users + "profiles/65110110.prf.bak", PlayerFileBytes(3, "location_2"));
    const pid_t child = StartGame();
    const std::size_t boxes = Boxes();
    PressPlay("play");
    return WaitForLog("the game goes on at location_2") && WaitForBox("box", boxes) ? child : 0;
  }
  // Both copies of the players' list damaged: the menu says that the list was rebuilt.
  pid_t RebuiltList() {
    const std::string users = program.UserFolder() + "/usersdata/";
    fs::create_directories(users + "profiles");
    WriteWholeFile(users + "profiles.pmf", "FLPMF junk");
    WriteWholeFile(users + "profiles.pmf.bak", "FLPMF");
    WriteWholeFile(users + "profiles/" + Digits(u"Bob") + ".prf", PlayerFileBytes(3));
    const std::size_t boxes = Boxes();
    const pid_t child = StartGame();
    return WaitForBox("box", boxes) ? child : 0;
  }
  // A game whose stage list names no stage: Play says the journey cannot begin, on the menu.
  pid_t JourneyCannotBegin() {
    WriteWholeFile(program.BinFolder() + "/data/levels/stage.xml", "<stages/>");
    if (program.SeedPlayer("Ada location_1") != "") return 0;
    const pid_t child = StartGame();
    const std::size_t boxes = Boxes();
    // A click on the menu as it appears is lost: Play is pressed until the box comes.
    for (int i = 0; i < 8 && Boxes() == boxes; ++i) {
      if (WaitForParchment("menu", kMenuBoard, true)) Click(kStartGame);
      WaitForLog("screen in front: message_box", 8000, boxes);
    }
    return WaitForBox("box", boxes) ? child : 0;
  }
  // A save the disk refuses as the game is left for the menu: told on the menu.
  pid_t ProgressNotSaved() {
    if (program.SeedPlayer("Ada location_1") != "") return 0;
    const pid_t child = StartGame();
    PressPlay("play");
    if (!WaitForLog("screen in front: place/")) return 0;
    const std::string file = program.UserFolder() + kAdaFile;
    fs::rename(file, program.UserFolder() + "/kept.prf");
    fs::create_directory(file);  // in the way of every save from now on
    // The place's opening words take the first presses.
    bool menu_open = false;
    for (int press = 0; press < 8 && !menu_open; ++press) {
      Click(kMenuButton);
      menu_open = WaitForFrontScreen(program, "GameOptions", 6000);
    }
    if (!menu_open) return 0;
    const std::size_t boxes = Boxes();
    Click({512, 253});  // Main menu
    return WaitForBox("box", boxes) ? child : 0;
  }
  // The skip button of a game, with hints enough: the Yes/No question over the game.
  pid_t SkipQuestion() {
    const std::string tool = (fs::path(ProgramUnderTest::BuiltProgram()).parent_path() / "velmaris-profile-seed").string();
    const std::string said = ProgramUnderTest::Command(
        tool + " " + program.UserFolder() + " Ann location_2 map lens hints=3 items=letter,compass,boat_key,chart,pearl"
               " pictures=0 pieces=1:1/3 tips-shown=0,2,3,4,5 2>&1; echo status $?");
    if (said.find("status 0") == std::string::npos) return 0;
    const pid_t child = StartGame();
    PressPlay("play");
    if (!WaitForFrontScreen(program, "place/location_2", kTimeout)) return 0;
    // The place's words, if it says any, are read first: a press while they show turns a line.
    for (int i = 0; i < 8 && !WaitForFrontScreen(program, "minigame/foodmachine", 6000); ++i) Click(kFoodStall);
    if (FrontScreen(Log()) != "minigame/foodmachine") return 0;
    game = Still("game", kStallGame);
    const std::size_t boxes = Boxes();
    for (int i = 0; i < 3 && Boxes() == boxes; ++i) {
      Click(kSkip);
      WaitForLog("screen in front: message_box", 10000, boxes);
    }
    return WaitForBox("box", boxes) ? child : 0;
  }

  // Polls until two looks a moment apart show the same in the area (what appears has appeared);
  // keeps and answers the last look.
  WindowPixels Still(const std::string& name, Area a) {
    WindowPixels last = ReadWindowPixels(window);
    WaitFor(name, kTimeout, [&](const WindowPixels& now) {
      const bool still = Same(now, last, a);
      last = now;
      return still;
    });
    return last;
  }

  WindowPixels game;  // the game as it showed before the question, when the box stands over one
};

TEST_P(MessageBoxHoldTest, TheBoxTakesEveryPressAndItsAnswerGivesTheGameBack) {
  const HeldBox& box = GetParam();
  const pid_t child = (this->*box.raise)();
  ASSERT_GT(child, 0) << Log();
  const WindowPixels shown = Still("shown", kAboveBox);
  const std::size_t fronts = LogCount("screen in front: ");
  int n = 0;
  for (Point press : kPresses) {
    Click(press);
    Snap("press-" + std::to_string(++n));
  }
  // Still the box, over what lay beneath it before the presses.
  const WindowPixels pressed = ReadWindowPixels(window);
  Keep("pressed", pressed);
  EXPECT_TRUE(Mostly(pressed, kBoxWords, Parchment)) << "the box stays";
  EXPECT_TRUE(Same(pressed, shown, kAboveBox)) << "something opened beneath the box";
  EXPECT_TRUE(Same(pressed, shown, kBelowBox)) << "something opened beneath the box";
  EXPECT_EQ(LogCount("screen in front: "), fronts) << Log();
  EXPECT_EQ(FrontScreen(Log()), "message_box");

  Click(box.answer);
  EXPECT_TRUE(WaitForFrontScreen(program, box.beneath, kTimeout)) << Log();
  if (game.width > 0) {
    EXPECT_TRUE(WaitForSame("answered", game, kStallGame)) << "the game a press beside would have left stays";
  } else {
    EXPECT_TRUE(WaitForParchment("answered", kBoxWords, false)) << "the box goes";
  }
  // Only the screen beneath came to the front: nothing the presses would have opened.
  EXPECT_EQ(LogCount("screen in front: "), fronts + 1) << Log();

  // The same kind of press now reaches beneath (the place's words may take the first ones).
  bool reached = false;
  for (int i = 0; i < 8 && !reached; ++i) {
    Click(box.control);
    reached = WaitForFrontScreen(program, box.reached, 6000);
  }
  EXPECT_TRUE(reached) << Log();
  Snap("reached");
  // The disk takes saves again, or closing would be told once more that it cannot.
  const std::string kept = program.UserFolder() + "/kept.prf";
  if (fs::exists(kept)) {
    fs::remove_all(program.UserFolder() + kAdaFile);
    fs::rename(kept, program.UserFolder() + kAdaFile);
  }
  CloseGame(child);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxHoldTest,
    ::testing::Values(
        HeldBox{"damaged-save", &MessageBoxHoldTest::DamagedSave, kOk, "place/location_2", kMenuButton, "GameOptions"},
        HeldBox{"rebuilt-list", &MessageBoxHoldTest::RebuiltList, kOk, "MainMenu", {512, 453}, "GameProfile"},
        HeldBox{"journey-cannot-begin", &MessageBoxHoldTest::JourneyCannotBegin, kOk, "MainMenu", {512, 453},
                "GameProfile"},
        HeldBox{"progress-not-saved", &MessageBoxHoldTest::ProgressNotSaved, kOk, "MainMenu", {512, 383}, "GameOptions"},
        HeldBox{"skip-question", &MessageBoxHoldTest::SkipQuestion, kNo, "minigame/foodmachine", {12, 756},
                "place/location_2"}),
    [](const ::testing::TestParamInfo<HeldBox>& info) {
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c) name += *c == '-' ? '_' : *c;
      return name;
    });

}  // namespace
}  // namespace e2e
