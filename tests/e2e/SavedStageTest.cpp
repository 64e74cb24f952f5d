// A saved game at a stage the game does not know, with a backup at one it knows: Play goes on
// from the backup, the unknown file is kept aside, and no save makes it the backup. A saved game
// cut short: Play goes on from its backup, and the player is told so; both cut short: both are
// kept aside through the new game's saves, and the player is told that a new game begins.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerFileBytes.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace e2e {
namespace {

// The notice's parchment, between its title and its line, where the scene showed before.
constexpr Area kNotice{200, 430, 380, 455};

class SavedStageTest : public GameScreen {
 protected:
  SavedStageTest() : GameScreen("saved-stage") {}

  // Ann's saved game and its backup, Ann current.
  std::string LayAnnsFiles(const std::string& saved, const std::string& backup) {
    const std::string users = program.UserFolder() + "/usersdata/";
    std::filesystem::create_directories(users + "profiles");
    WriteWholeFile(users + "profiles.pmf", ListBytes({u"Ann"}, u"Ann"));
    WriteWholeFile(users + "profiles/65110110.prf", saved);
    WriteWholeFile(users + "profiles/65110110.prf.bak", backup);
    return users + "profiles/65110110.prf";
  }
  // Play pressed: the log says each line and a notice stands over the scene; then a close, which
  // saves the game.
  void PlayToldAndClose(std::initializer_list<const char*> said) {
    const pid_t child = StartGame();
    PressPlay("play");
    for (const char* line : said) EXPECT_TRUE(WaitForLog(line)) << Log();
    EXPECT_TRUE(WaitForParchment("notice", kNotice, true)) << Log();
    CloseGame(child);
  }
};

TEST_F(SavedStageTest, PlayGoesOnFromTheBackupOfAnUnknownStageAndKeepsItAside) {
  const std::string unknown = PlayerFileBytes(1, "location_99");
  const std::string ann = LayAnnsFiles(unknown, PlayerFileBytes(3, "location_2"));
  PlayToldAndClose({"the save before it, at location_2, is played", "the game goes on at location_2"});
  EXPECT_EQ(ReadWholeFile(ann + ".bad"), unknown);
  for (const std::string& file : {ann, ann + ".bak"}) {
    const std::string saved = ReadWholeFile(file);
    EXPECT_EQ(saved.find("location_99"), std::string::npos) << file;
    EXPECT_NE(saved.find("location_2"), std::string::npos) << file;
  }
}

TEST_F(SavedStageTest, PlayGoesOnFromTheBackupOfASaveCutShortAndThePlayerIsTold) {
  const std::string saved = PlayerFileBytes(1, "location_3");
  const std::string cut = saved.substr(0, saved.size() - 4);
  const std::string ann = LayAnnsFiles(cut, PlayerFileBytes(3, "location_2"));
  PlayToldAndClose({"the saved game was damaged; the save before it, at location_2, is played",
                    "the game goes on at location_2"});
  EXPECT_EQ(ReadWholeFile(ann + ".bad"), cut);
  EXPECT_NE(ReadWholeFile(ann).find("location_2"), std::string::npos);
}

TEST_F(SavedStageTest, ASaveAndItsBackupBothCutShortAreBothKeptAsideAndThePlayerIsTold) {
  const std::string saved = PlayerFileBytes(1, "location_3");
  const std::string backup = PlayerFileBytes(3, "location_2");
  const std::string cut = saved.substr(0, saved.size() - 4), backup_cut = backup.substr(0, 40);
  const std::string ann = LayAnnsFiles(cut, backup_cut);
  // The new game is saved at the close, after the one saved when Ann was chosen.
  PlayToldAndClose({"the saved game was damaged and had no backup; a new game begins"});
  EXPECT_EQ(ReadWholeFile(ann + ".bad"), cut);
  EXPECT_EQ(ReadWholeFile(ann + ".bak.bad"), backup_cut);
  EXPECT_NE(ReadWholeFile(ann).find("location_1"), std::string::npos);
}

}  // namespace
}  // namespace e2e
