// The Players screen with more players than lines, through the real program: nine players, the
// chosen one last in name order and saved by an older build under a name longer than the prompt
// takes. The chosen player shows marked when the screen opens; renaming it edits the name from its
// end; the scroll's step button, its knob and its groove reach the first and the last page, and a
// player found there is chosen with a click; "New" stays usable and takes a name as long as any
// player's may be. With fewer players than lines no piece of the scroll is drawn. Every frame
// waited on is kept ("players-list-frames").

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/e2e/PlayersScreen.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

using namespace e2e;

// In name order; the widths of their lines tell them apart: the first is a single letter, the
// last the only one reaching past x = 410.
const std::vector<std::string> kNames = {"A",           "Bea Bell",       "Cid Carver",
                                         "Dora Dunn",   "Edwin Eyre",     "Felicia Finch",
                                         "Gwendolyn Gray", "Hildegard Rosamund"};
const std::string kOldName = "Maximiliana Alexandrovna Ko";  // 27 characters
constexpr float kLongLine = 410, kShortLine = 216;

class PlayersListTest : public GameScreen {
 protected:
  PlayersListTest() : GameScreen("players-list") {}

  // The rightmost ink of the line (GUI x), or 0 when it is empty.
  float InkEnd(const WindowPixels& p, int line) const {
    const Area a = PlayersLine(line);
    for (int x = X(a.x1); x >= X(a.x0); --x) {
      for (int y = Y(a.y1); y <= Y(a.y0); ++y) {
        const uint32_t c = p.At(x, y);
        if (Ink((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)) return static_cast<float>(x) * 1024.0f / static_cast<float>(p.width);
      }
    }
    return 0.0f;
  }
  bool Chosen(const WindowPixels& p, int line) const { return Count(p, PlayersLine(line), ChosenInk) > 30; }
  bool NoneChosen(const WindowPixels& p) const { return Count(p, kPlayersList, ChosenInk) < 10; }
  bool DialogOpen(const WindowPixels& p) const { return Mostly(p, kDialogEdge, Wood); }
  // The list with no dialog over it: the first page (a lone letter on the first line) or the last.
  bool FirstPage(const WindowPixels& p) const {
    return !DialogOpen(p) && InkEnd(p, 0) > 0 && InkEnd(p, 0) < kShortLine && Count(p, kKnobAtTop, Brass) > 100;
  }
  bool LastPage(const WindowPixels& p) const {
    return !DialogOpen(p) && InkEnd(p, 5) > kLongLine && Count(p, kKnobAtBottom, Brass) > 100;
  }

  // Sends one key and waits until the name field's letters change.
  bool PressInField(const std::string& key) {
    WindowPixels before = ReadWindowPixels(window);
    Xdotool("key --clearmodifiers " + key);
    return WaitFor("field-" + key, kTimeout, [&](const WindowPixels& p) { return FieldChanged(p, before); });
  }
  // Types letter after letter, each waited for in the field before the next goes.
  bool TypeInField(const std::string& text) {
    WindowPixels before = ReadWindowPixels(window);
    return TypeText(window, text, kTimeout, [&](const std::string&) {
      const WindowPixels now = ReadWindowPixels(window);
      if (!FieldChanged(now, before)) return false;
      before = now;
      return true;
    });
  }
  bool FieldChanged(const WindowPixels& p, const WindowPixels& before) const {
    if (p.width != before.width || p.height != before.height) return false;
    return CountChanged(p, before, kNameLetters, 90) > 12;
  }

  // The players list file ends with the chosen player's name.
  std::string List() const { return program.UserFile("usersdata/profiles.pmf"); }
  bool ListChose(const std::string& name) const { return List().ends_with(Wide(name)); }
};

TEST_F(PlayersListTest, EveryPlayerIsReachedAndTheChosenOneIsShownMarked) {
  for (const std::string& name : kNames) ASSERT_EQ(program.SeedPlayer("\"" + name + "\" location_1"), "") << name;
  // The older build's player, chosen: the list written as that build wrote it.
  std::string list = "FLPMF" + U32(112) + U32(static_cast<uint32_t>(kNames.size() + 1));
  for (const std::string& name : kNames) list += Wide(name);
  list += Wide(kOldName) + Wide(kOldName);
  WriteWholeFile(program.UserFolder() + "/usersdata/profiles.pmf", list);
  const pid_t child = StartGame();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WaitForParchment("menu", kMenuBoard, true)) << Log();

  // The screen opens on the chosen player's page, its name marked on the last line.
  Click({512, 453});
  ASSERT_TRUE(WaitFor("opened", kTimeout, [this](const WindowPixels& p) { return LastPage(p) && Chosen(p, 5); }))
      << Log();

  // Renaming starts at the name's end: two Backspaces take "Ko" (the space left before them is
  // no part of a name).
  Click(kRenamePlayer);
  ASSERT_TRUE(WaitFor("rename", kTimeout, [this](const WindowPixels& p) {
    return DialogOpen(p) && Count(p, kNameLetters, Ink) > 100;
  })) << Log();
  Xdotool("windowfocus --sync " + std::to_string(window));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PressInField("BackSpace")) << i;
  Click(kDialogOk);
  ASSERT_TRUE(WaitFor("renamed", kTimeout, [this](const WindowPixels& p) { return LastPage(p) && Chosen(p, 5); }))
      << Log();
  EXPECT_TRUE(ListChose("Maximiliana Alexandrovna")) << List();
  EXPECT_EQ(List().find(Wide(kOldName)), std::string::npos);

  // The step button goes up a line a click: three reach the first page, where nobody is marked.
  for (int i = 0; i < 3; ++i) Click(kScrollUp);
  Xdotool(Move({840, 400}));  // off the list: a line under the pointer would show red too
  ASSERT_TRUE(WaitFor("first-page", kTimeout, [this](const WindowPixels& p) { return FirstPage(p) && NoneChosen(p); }))
      << Log();
  Click({300, 429});  // "Cid Carver", the third line
  Xdotool(Move({840, 400}));
  ASSERT_TRUE(WaitFor("cid-chosen", kTimeout, [this](const WindowPixels& p) { return FirstPage(p) && Chosen(p, 2); }));
  EXPECT_TRUE(ListChose("Cid Carver")) << List();

  // The knob dragged down the groove shows the last page; a press on the groove above it, the first.
  Drag({804, 508}, {840, 230});
  Xdotool(Move({840, 400}));
  ASSERT_TRUE(WaitFor("dragged", kTimeout, [this](const WindowPixels& p) { return LastPage(p) && NoneChosen(p); }));
  Click({804, 450});
  Xdotool(Move({840, 400}));
  EXPECT_TRUE(WaitFor("paged", kTimeout, [this](const WindowPixels& p) { return FirstPage(p) && Chosen(p, 2); }));

  // "New" with nine players: a name of 24 letters goes in whole (wider than the field, which
  // scrolls), a 25th is refused. Each letter is waited for in the field; a space would show nothing
  // there to wait for.
  Click(kNewPlayer);
  ASSERT_TRUE(WaitFor("new", kTimeout, [this](const WindowPixels& p) {
    return DialogOpen(p) && Count(p, kNameLetters, Ink) < 20;
  })) << Log();
  ASSERT_TRUE(TypeInField("WILHELMINAVONWOLKENSTEIN"));
  Xdotool("key --clearmodifiers X");
  Click(kDialogOk);
  ASSERT_TRUE(WaitFor("added", kTimeout, [this](const WindowPixels& p) { return LastPage(p) && Chosen(p, 5); }))
      << Log();
  EXPECT_TRUE(ListChose("WILHELMINAVONWOLKENSTEIN")) << List();
  EXPECT_EQ(List().substr(9, 4), U32(10));

  Click(kPlayersBack);
  EXPECT_TRUE(WaitForParchment("menu-again", {180, 400, 330, 420}, false)) << Log();  // beside the menu's board
  CloseGame(child);
  EXPECT_TRUE(ListChose("WILHELMINAVONWOLKENSTEIN")) << List();
}

// The scroll shows, track, knob and step buttons, only with at least as many players as lines; with
// fewer, none of it is drawn, also once the screen has settled and takes the pointer.
TEST_F(PlayersListTest, TheScrollShowsOnlyWithAPageOfPlayers) {
  const struct {
    int players;
    bool scroll;
  } rows[] = {{1, false}, {6, true}, {7, true}};
  for (const auto& row : rows) {
    const std::string name = std::to_string(row.players) + "-players";
    SCOPED_TRACE(name);
    std::filesystem::remove_all(program.UserFolder() + "/usersdata");
    // The last one seeded is chosen: the first in name order, so the list opens on its first page
    // (with a name long enough to show its red).
    for (int i = row.players; i >= 1; --i) {
      ASSERT_EQ(program.SeedPlayer("\"" + kNames[static_cast<std::size_t>(i)] + "\" location_1"), "") << i;
    }
    const pid_t child = StartGame();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(WaitForParchment(name + "-menu", kMenuBoard, true)) << Log();
    Click({512, 453});
    Xdotool(Move({840, 400}));
    ASSERT_TRUE(WaitFor(name + "-opened", kTimeout, [this](const WindowPixels& p) {
      return !DialogOpen(p) && Chosen(p, 0) && Count(p, kPlayersBackPlate, LitBrass) < 20;
    })) << Log();
    // The "Back" button lights under the pointer only once the screen has settled.
    Xdotool(Move(kPlayersBack));
    ASSERT_TRUE(WaitFor(name + "-settled", kTimeout, [this](const WindowPixels& p) {
      return Count(p, kPlayersBackPlate, LitBrass) > 200;
    })) << Log();
    for (const Area& piece : {kScrollGroove, kKnobAtTop, kScrollUpButton, kScrollDownButton}) {
      EXPECT_EQ(Mostly(frame, piece, Parchment), !row.scroll) << piece.x0 << " " << piece.y0;
    }
    EXPECT_EQ(Count(frame, kKnobAtTop, Brass) > 100, row.scroll);
    CloseGame(child);
  }
}

}  // namespace
