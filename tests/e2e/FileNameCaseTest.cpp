// The sample game whose pictures and sounds have their extensions written in capitals
// ("menu_background.JPG"), as a game copied from a file system that ignores case may come: the
// main menu looks as it does with the names as built, its music loads, and nothing is missing,
// from the data folder and from a pack written from it with "-pack".
// Frames are kept as PNG files in the build folder ("file-name-case-frames").

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameScreen.h"
#include "tests/e2e/PlayerHands.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr Area kWholeScreen{0, 0, 1024, 768};

class FileNameCaseTest : public GameScreen {
 protected:
  FileNameCaseTest() : GameScreen("file-name-case") {}

  // Starts the game for the player seeded, waits for the main menu and keeps its frame.
  void ShowMenu(const std::string& name) {
    fs::remove(program.UserFolder() + "/tarvel.html");
    const pid_t child = StartGame();
    ASSERT_TRUE(WaitForFrontScreen(program, "MainMenu", kTimeout)) << Log();
    ASSERT_TRUE(WaitForParchment(name + "-board", kMenuBoard, true)) << Log();
    m_child = child;
  }
  void CloseMenu() {
    CloseGame(m_child);
    m_child = 0;
  }

  // Gives every picture and sound of the data folder its extension in capitals; answers how many.
  int CapitaliseExtensions() const {
    int renamed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(program.BinFolder() + "/data")) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".jpg" && extension != ".tga" && extension != ".wav" && extension != ".ogg") continue;
      std::string capitals = extension;
      for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      fs::rename(entry.path(), fs::path(entry.path()).replace_extension(capitals));
      ++renamed;
    }
    return renamed;
  }

  pid_t m_child = 0;
};

TEST_F(FileNameCaseTest, PicturesAndSoundsWithExtensionsInCapitalsShowAndLoad) {
  ASSERT_EQ(program.SeedPlayer("Ada location_1"), "");
  ShowMenu("as-built");
  const WindowPixels as_built = frame;
  CloseMenu();

  ASSERT_GT(CapitaliseExtensions(), 100);
  ASSERT_TRUE(fs::exists(program.BinFolder() + "/data/textures/gui/menu_background.JPG"));
  const pid_t packer = program.StartProgram("velmaris", {"-pack"}, {"SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(ProgramUnderTest::ExitStatus(packer, 4 * kTimeout), 0) << Log();

  for (const char* from : {"folder", "pack"}) {
    SCOPED_TRACE(from);
    if (std::string(from) == "pack") {
      fs::rename(program.BinFolder() + "/data", program.BinFolder() + "/data-folder");
      fs::rename(program.BinFolder() + "/my_data", program.BinFolder() + "/data");
    }
    ShowMenu(from);
    EXPECT_TRUE(WaitForSame(std::string(from) + "-menu", as_built, kWholeScreen)) << "the menu as built";
    const std::string log = Log();
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_NE(log.find("loading texture textures\\gui\\menu_background"), std::string::npos) << log;
    EXPECT_NE(log.find("loading sound audio\\music\\menu"), std::string::npos) << log;
    CloseMenu();
  }
}

}  // namespace
