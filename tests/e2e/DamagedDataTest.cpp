// Game data damaged as a copy can damage it (cut short, emptied, missing; left out of a pack file
// too), through the real program. Data the game cannot go on without is told in the "Damaged game
// data" box, whose OK ends the game with one line on the terminal and status 1; where the box
// cannot draw its words (its form or its fonts damaged) the game ends at once the same way. Data
// the game can go on without is told in the box where it is missed, and the game goes on. A sound
// that still plays (with a gap, cut short, with bytes before it) is only logged: no box asks the
// player to reinstall. No player file is written once the game cannot go on. Frames are kept as
// PNG files in the build folder ("damaged-data-frames").

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayThrough.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// kChanged: 16 bytes inverted from a quote near the middle on, as a bad sector leaves a file;
// kPageLost: an Ogg page in the middle taken out; kJunkBefore: bytes put before the file's own;
// kDeepSamples: a WAVE file of 24-bit samples in its place.
enum class Damage { kCut, kEmpty, kMissing, kLeftOutOfPack, kChanged, kPageLost, kJunkBefore, kDeepSamples };
// Where the player meets the damage: at start-up, on Play, or in the office at the diary button,
// the map button, or the letter on the desk.
enum class Reach { kStart, kPlay, kDiary, kMap, kLetter };
// kPlaysOn: only the log says it; the menu takes Play with no box in front of it.
enum class Outcome { kEndsAtOnce, kBoxEnds, kBoxGoesOn, kPlaysOn };

struct Row {
  const char* name;
  const char* file;  // under the program's folder
  Damage damage;
  Reach reach;
  Outcome outcome;
  // What the terminal says after "Velmaris: " for a game that ends; what the log says for one
  // that goes on.
  const char* told;
};

constexpr const char* kGameInit = "data/game_init/game_init.xml";
constexpr const char* kTexts = "localization/texts/en.resource";
constexpr const char* kDialogs = "data/gui/dialogs.resource";
constexpr const char* kPanel = "data/gui/game_panel.resource";
constexpr const char* kScene = "data/levels/location_1/location_1_scene.resource";
constexpr const char* kScript = "data/levels/location_1/location_1.cnf";
constexpr const char* kPhrases = "localization/levels/text/en/locations.xml";
constexpr const char* kHintTypes = "data/levels/text/hint_types.xml";
constexpr const char* kMusic = "data/audio/music/menu.ogg";
constexpr const char* kPhrasesTold = "the phrase table \"levels\\text\\en\\locations\" is missing or damaged";
constexpr const char* kHintTypesTold = "the hint type table \"levels\\text\\hint_types\" is missing or damaged";
constexpr const char* kInitTold = "the initialisation file \"game_init\\game_init\" is missing or damaged";
constexpr const char* kTextsTold = "the text table \"en\" is missing or damaged";
constexpr const char* kBoxTold = "the game's screen message_box cannot be built: its form is missing or damaged";
constexpr const char* kPanelTold = "the game panel: its form \"gui\\game_panel\\game_panel\" is missing or damaged";
constexpr const char* kSceneTold = "the place location_1: its scene \"levels\\location_1\\location_1\" is missing";
constexpr const char* kScriptTold = "the place location_1: its script \"levels\\location_1\\location_1\" is missing";

const Row kRows[] = {
    {"init-cut", kGameInit, Damage::kCut, Reach::kStart, Outcome::kEndsAtOnce, kInitTold},
    {"init-empty", kGameInit, Damage::kEmpty, Reach::kStart, Outcome::kEndsAtOnce, kInitTold},
    {"init-missing", kGameInit, Damage::kMissing, Reach::kStart, Outcome::kEndsAtOnce,
     "the game data \"data\" lacks the game's start files: \"game_init\\game_init\" not found"},
    {"fonts-cut", "data/fonts/fonts.resource", Damage::kCut, Reach::kStart, Outcome::kEndsAtOnce,
     "the font \"fonts\\main\" is missing or damaged"},
    // A font the box does not draw with: the box can say it.
    {"font-empty", "data/fonts/digits.fnt", Damage::kEmpty, Reach::kStart, Outcome::kBoxEnds,
     "the font \"fonts\\digits\" is missing or damaged"},
    {"font-missing", "data/fonts/ink.fnt", Damage::kMissing, Reach::kStart, Outcome::kEndsAtOnce,
     "the font \"fonts\\ink\" is missing or damaged"},
    {"texts-cut", kTexts, Damage::kCut, Reach::kStart, Outcome::kBoxEnds, kTextsTold},
    {"texts-empty", kTexts, Damage::kEmpty, Reach::kStart, Outcome::kBoxEnds, kTextsTold},
    {"texts-out-of-pack", kTexts, Damage::kLeftOutOfPack, Reach::kStart, Outcome::kBoxEnds, kTextsTold},
    // The box can say it, but not with a blank button.
    {"button-font-empty", "data/fonts/button.fnt", Damage::kEmpty, Reach::kStart, Outcome::kEndsAtOnce,
     "the font \"fonts\\button\" is missing or damaged"},
    {"phrases-cut", kPhrases, Damage::kCut, Reach::kStart, Outcome::kBoxEnds, kPhrasesTold},
    {"phrases-changed", kPhrases, Damage::kChanged, Reach::kStart, Outcome::kBoxEnds, kPhrasesTold},
    {"phrases-missing", kPhrases, Damage::kMissing, Reach::kStart, Outcome::kBoxEnds, kPhrasesTold},
    {"phrases-out-of-pack", kPhrases, Damage::kLeftOutOfPack, Reach::kStart, Outcome::kBoxEnds, kPhrasesTold},
    {"hint-types-cut", kHintTypes, Damage::kCut, Reach::kStart, Outcome::kBoxEnds, kHintTypesTold},
    {"hint-types-changed", kHintTypes, Damage::kChanged, Reach::kStart, Outcome::kBoxEnds, kHintTypesTold},
    {"hint-types-missing", kHintTypes, Damage::kMissing, Reach::kStart, Outcome::kBoxEnds, kHintTypesTold},
    {"hint-types-out-of-pack", kHintTypes, Damage::kLeftOutOfPack, Reach::kStart, Outcome::kBoxEnds, kHintTypesTold},
    {"boxes-cut", kDialogs, Damage::kCut, Reach::kStart, Outcome::kEndsAtOnce, kBoxTold},
    {"boxes-empty", kDialogs, Damage::kEmpty, Reach::kStart, Outcome::kEndsAtOnce, kBoxTold},
    {"boxes-missing", kDialogs, Damage::kMissing, Reach::kStart, Outcome::kEndsAtOnce, kBoxTold},
    {"panel-cut", kPanel, Damage::kCut, Reach::kPlay, Outcome::kBoxEnds, kPanelTold},
    {"panel-empty", kPanel, Damage::kEmpty, Reach::kPlay, Outcome::kBoxEnds, kPanelTold},
    {"panel-missing", kPanel, Damage::kMissing, Reach::kPlay, Outcome::kBoxEnds, kPanelTold},
    {"scene-cut", kScene, Damage::kCut, Reach::kPlay, Outcome::kBoxEnds, kSceneTold},
    {"scene-empty", kScene, Damage::kEmpty, Reach::kPlay, Outcome::kBoxEnds, kSceneTold},
    {"scene-missing", kScene, Damage::kMissing, Reach::kPlay, Outcome::kBoxEnds, kSceneTold},
    {"script-cut", kScript, Damage::kCut, Reach::kPlay, Outcome::kBoxEnds, kScriptTold},
    {"script-empty", kScript, Damage::kEmpty, Reach::kPlay, Outcome::kBoxEnds, kScriptTold},
    {"script-out-of-pack", kScript, Damage::kLeftOutOfPack, Reach::kPlay, Outcome::kBoxEnds, kScriptTold},
    // Data the game goes on without.
    {"music-empty", "data/audio/music/menu.ogg", Damage::kEmpty, Reach::kStart, Outcome::kBoxGoesOn,
     "the sound \"audio\\music\\menu\" is missing or damaged"},
    // Loaded with the message boxes as the game checks them at start.
    {"click-24-bit", "data/audio/game/button03.wav", Damage::kDeepSamples, Reach::kStart, Outcome::kBoxGoesOn,
     "the sound \"audio\\game\\button03\" is missing or damaged"},
    // Sounds that play.
    {"music-gap", kMusic, Damage::kPageLost, Reach::kStart, Outcome::kPlaysOn, "place: it plays on past a gap at "},
    {"music-junk", kMusic, Damage::kJunkBefore, Reach::kStart, Outcome::kPlaysOn,
     "bytes that are no sound stand before its first Ogg page: it plays whole"},
    {"music-cut", kMusic, Damage::kCut, Reach::kStart, Outcome::kPlaysOn,
     "it is cut short: its last Ogg page does not end the stream; it plays what is there"},
    {"picture-cut", "data/textures/levels/location_1_office_back.tga", Damage::kCut, Reach::kPlay, Outcome::kBoxGoesOn,
     "the picture \"textures\\levels\\location_1_office_back\" is missing or damaged"},
    {"diary-missing", "data/gui/diary.resource", Damage::kMissing, Reach::kDiary, Outcome::kBoxGoesOn,
     "the game's screen diary cannot be built"},
    {"map-cut", "data/gui/map.resource", Damage::kCut, Reach::kMap, Outcome::kBoxGoesOn,
     "the game's screen GameMap cannot be built"},
    {"letter-empty", "data/minigames/documents.resource", Damage::kEmpty, Reach::kLetter, Outcome::kBoxGoesOn,
     "the mini-game letter: its form is missing or damaged"},
};

constexpr Point kBoxOk{512, 303}, kDesk{520, 293}, kLetter{380, 463};

// 16 bytes inverted from the last quote before the middle on: the quote lost, the attribute's
// value runs on into the markup after it.
std::string Changed(std::string whole) {
  const std::size_t quote = whole.rfind('"', whole.size() / 2);
  const std::size_t from = quote == std::string::npos ? whole.size() / 2 : quote;
  for (std::size_t i = from; i < from + 16 && i < whole.size(); ++i) whole[i] = static_cast<char>(~whole[i]);
  return whole;
}

// The Ogg file without the page that holds its middle byte.
std::string WithoutAMiddlePage(std::string whole) {
  std::size_t at = 0;
  while (at + 27 <= whole.size() && whole.compare(at, 4, "OggS") == 0) {
    const auto segments = static_cast<uint8_t>(whole[at + 26]);
    std::size_t length = 27u + segments;
    for (std::size_t i = 0; i < segments && at + 27 + i < whole.size(); ++i) length += static_cast<uint8_t>(whole[at + 27 + i]);
    if (at + length > whole.size() / 2) return whole.erase(at, length);
    at += length;
  }
  ADD_FAILURE() << "no Ogg page holds the middle";
  return whole;
}

// A second of 24-bit samples in one channel at 22050 Hz, as an editor writes it.
std::string DeepWave() {
  const auto word = [](uint32_t v, int bytes) {
    std::string b;
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
    return b;
  };
  const uint32_t samples = 22050 * 3;
  const std::string format = word(1, 2) + word(1, 2) + word(22050, 4) + word(22050 * 3, 4) + word(3, 2) + word(24, 2);
  const std::string body = "WAVEfmt " + word(16, 4) + format + "data" + word(samples, 4) + std::string(samples, '\x20');
  return "RIFF" + word(static_cast<uint32_t>(body.size()), 4) + body;
}

// Runs its function when it goes out of scope, however the scope is left.
struct Afterwards {
  std::function<void()> run;
  ~Afterwards() { run(); }
};

class DamagedDataTest : public GameScreen {
 protected:
  DamagedDataTest() : GameScreen("damaged-data") {}

  std::string Path(const std::string& relative) const { return program.BinFolder() + "/" + relative; }
  static std::string Group(const std::string& file) { return file.substr(0, file.find('/')); }

  // Damages the row's file; answers what puts it back.
  std::function<void()> DamageFile(const Row& row) {
    const std::string path = Path(row.file);
    const std::string whole = ReadWholeFile(path);
    EXPECT_GT(whole.size(), 100u) << row.file;
    const auto restore = [path, whole] { WriteWholeFile(path, whole); };
    switch (row.damage) {
      case Damage::kCut: WriteWholeFile(path, whole.substr(0, whole.size() / 2)); return restore;
      case Damage::kEmpty: WriteWholeFile(path, ""); return restore;
      case Damage::kMissing: fs::remove(path); return restore;
      case Damage::kChanged: WriteWholeFile(path, Changed(whole)); return restore;
      case Damage::kPageLost: WriteWholeFile(path, WithoutAMiddlePage(whole)); return restore;
      case Damage::kJunkBefore: WriteWholeFile(path, std::string(700, '\x5A') + whole); return restore;
      case Damage::kDeepSamples: WriteWholeFile(path, DeepWave()); return restore;
      case Damage::kLeftOutOfPack: break;
    }
    // The group is packed without the file, and played from its pack.
    fs::remove(path);
    const std::string group = Group(row.file);
    EXPECT_EQ(ProgramUnderTest::ExitStatus(program.StartProgram("velmaris", {"-pack"}, {"SDL_AUDIODRIVER=dummy"}), 4 * kTimeout),
              0);
    fs::rename(Path(group), Path(group + ".folder"));
    fs::rename(Path("my_" + group), Path(group));
    return [this, group, restore] {
      fs::remove(Path(group));
      fs::rename(Path(group + ".folder"), Path(group));
      restore();
    };
  }

  // The player files by name, the lock beside them left out (the program takes it at every start).
  std::map<std::string, std::string> PlayerFiles() const {
    std::map<std::string, std::string> files;
    const fs::path folder = program.UserFolder() + "/usersdata";
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != "players.lock") {
        files[entry.path().lexically_relative(folder).string()] = ReadWholeFile(entry.path().string());
      }
    }
    return files;
  }

  // A fresh run: its own log, and what it says on the terminal from now on.
  pid_t Start(bool window) {
    fs::remove(program.UserFolder() + "/tarvel.html");
    told_before = program.ErrorOutput().size();
    return window ? StartGame() : program.StartProgram("velmaris", {}, {"SDL_AUDIODRIVER=dummy"});
  }
  std::string Told() const { return program.ErrorOutput().substr(told_before); }

  // Play, pressed again until the game answers (a click on the menu as it appears is lost).
  void PressPlayUntilAnswered(const std::string& name) {
    const std::size_t before = LogCount("screen in front: loading");
    for (int i = 0; i < 8 && LogCount("screen in front: loading") == before; ++i) {
      if (WaitForParchment(name + "-menu", kMenuBoard, true, 8000)) Click(kStartGame);
      WaitForLog("screen in front: loading", 8000, before);
    }
  }

  // In the office, once the keeper's welcome is read: clicks `points` until a box comes.
  void ClickInTheOffice(const std::string& name, const std::vector<Point>& points) {
    PressPlay(name + "-play");
    ASSERT_TRUE(WaitForBrass(name + "-office", playthrough::kKeyOnRug, true, kTimeout)) << Log();
    const auto silent = [&](const WindowPixels& p) {
      return !Mostly(p, playthrough::kSpeech, Parchment) && !Mostly(p, playthrough::kHeroSpeech, Parchment);
    };
    WaitForParchment(name + "-welcome", playthrough::kSpeech, true, 10000);
    for (int line = 0; line < 8 && !WaitFor(name + "-welcome-read", 3000, silent); ++line) Click({512, 400});
    const std::size_t boxes = LogCount("screen in front: message_box");
    for (int tries = 0; tries < 3 && LogCount("screen in front: message_box") == boxes; ++tries) {
      for (Point at : points) Click(at);
      WaitForLog("screen in front: message_box", 8000, boxes);
    }
  }

  void GoWhereItIsMissed(const Row& row) {
    switch (row.reach) {
      case Reach::kStart: return;
      case Reach::kPlay: return PressPlayUntilAnswered(row.name);
      case Reach::kDiary: return ClickInTheOffice(row.name, {playthrough::kJournal});
      case Reach::kMap: return ClickInTheOffice(row.name, {playthrough::kMapButton});
      case Reach::kLetter: return ClickInTheOffice(row.name, {kDesk, kLetter});
    }
  }

  // One row, in a run of its own: the data is put back and the program ended whatever the row
  // found.
  void PlayRow(const Row& row) {
    fs::remove_all(program.UserFolder() + "/usersdata");
    ASSERT_EQ(program.SeedPlayer("Ada location_1 map"), "");
    std::map<std::string, std::string> files = PlayerFiles();
    pid_t child = 0;
    const std::function<void()> restore = DamageFile(row);
    const Afterwards afterwards{[&] {
      if (child > 0) ProgramUnderTest::ExitStatus(child, 0);  // a program still running is killed
      restore();
    }};
    child = Start(row.outcome != Outcome::kEndsAtOnce);
    ASSERT_GT(child, 0);
    if (row.reach == Reach::kPlay || row.outcome == Outcome::kPlaysOn) {
      // A first start writes the records it does not find: what counts is what Play writes.
      ASSERT_TRUE(WaitForFrontScreen(program, "MainMenu", kTimeout)) << Log();
      files = PlayerFiles();
    }
    if (row.outcome == Outcome::kPlaysOn) {
      // Play is taken: no box stands in front of the menu, now or later.
      const std::size_t loading = LogCount("screen in front: loading");
      PressPlayUntilAnswered(row.name);
      EXPECT_GT(LogCount("screen in front: loading"), loading) << Log();
      ASSERT_TRUE(WaitForLog(row.told)) << Log();
      CloseGame(child);
      child = 0;
      EXPECT_EQ(LogCount("screen in front: message_box"), 0u) << Log();
      EXPECT_EQ(Log().find("the game goes on without it"), std::string::npos) << Log();
      EXPECT_EQ(Told(), "");
      return;
    }
    if (row.outcome != Outcome::kEndsAtOnce) {
      GoWhereItIsMissed(row);
      ASSERT_TRUE(WaitForFrontScreen(program, "message_box", kTimeout)) << Log();
      EXPECT_TRUE(WaitForParchment(std::string(row.name) + "-box", kSmallDialog, true)) << Log();
      Click(kBoxOk);
    }
    if (row.outcome == Outcome::kBoxGoesOn) {
      EXPECT_TRUE(WaitForParchment(std::string(row.name) + "-box-gone", kSmallDialog, false)) << Log();
      EXPECT_NE(FrontScreen(Log()), "message_box");
      EXPECT_NE(Log().find(row.told), std::string::npos) << Log();
      CloseGame(child);
      child = 0;
      EXPECT_EQ(Told(), "");
      return;
    }
    EXPECT_EQ(ProgramUnderTest::ExitStatus(child, 4 * kTimeout), 1) << Log();
    child = 0;
    const std::string told = Told();
    EXPECT_EQ(told.rfind(std::string("Velmaris: ") + row.told, 0), 0u) << told;
    EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    EXPECT_EQ(PlayerFiles(), files) << "no player file is written once the game cannot go on";
  }

  std::size_t told_before = 0;
};

TEST_F(DamagedDataTest, EachKindOfDataDamagedIsToldAndTheGameEndsOrGoesOnWithThePlayersFilesKept) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    PlayRow(row);
  }
}

}  // namespace
