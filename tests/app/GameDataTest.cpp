// The game's "data" group judged before play: each way it can be missing or damaged has its own
// one-line reason, and a group with resources in it passes.

#include <gtest/gtest.h>

#include <dirent.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/sources/GameData.h"
#include "source/Resources/cResourceLocation.h"
#include "source/core/Singleton.h"
#include "tests/support/TempDir.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

TEST(GameDataTest, EachFaultOfTheDataGroupHasItsReason) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> make;
    const char* reason;  // the start of the reason; empty: playable
  };
  const Case cases[] = {
      {"missing", [](const TempDir&) {}, "the game data is missing"},
      {"a damaged pack", [](const TempDir& dir) { dir.WriteFile("data", "RDFZ damaged beyond reading"); },
       "the game data pack \"data\" is damaged"},
      {"an empty pack file", [](const TempDir& dir) { dir.WriteFile("data", ""); },
       "the game data pack \"data\" is damaged"},
      {"an empty folder", [](const TempDir& dir) { std::filesystem::create_directories(dir / "data/empty"); },
       "the game data \"data\" holds no resources"},
      {"another game's folder", [](const TempDir& dir) { dir.WriteFile("data/gui/menu.bin", "menu"); },
       "the game data \"data\" lacks the game's start files: \"levels\\stage\" and \"game_init\\game_init\""},
      {"a folder without its stage list",
       [](const TempDir& dir) { FixtureTree(dir.Path(), "data").AddStartFiles(); std::filesystem::remove(dir / "data/levels/stage.xml"); },
       "the game data \"data\" lacks the game's start files: \"levels\\stage\" not found"},
      {"a folder with the start files", [](const TempDir& dir) { FixtureTree(dir.Path(), "data").AddStartFiles(); }, ""},
  };
  for (const Case& c : cases) {
    TempDir dir("velmaris-data");
    c.make(dir);
    auto data = std::make_unique<cResourceLocation>("data", dir.Path());
    data->Mount();
    const std::string reason = DescribeGameDataFault(data.get());
    if (c.reason[0] == '\0') {
      EXPECT_EQ(reason, "") << c.name;
    } else {
      EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
    }
    data.reset();
    DestroySingletons();
  }
  EXPECT_EQ(DescribeGameDataFault(nullptr).rfind("the game data is missing", 0), 0u);
}

// Root reads a folder whatever its mode through two capabilities. For as long as it lives, this
// takes them out of the calling thread's effective set (they stay permitted and come back after),
// so that a folder of mode 0 is as closed to the thread as it is to a player.
class WithoutReadingAnyFolder {
 public:
  WithoutReadingAnyFolder() {
    if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    }
    m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
  }
  ~WithoutReadingAnyFolder() {
    if (m_lowered) syscall(SYS_capset, &m_header, m_saved);
  }
  WithoutReadingAnyFolder(const WithoutReadingAnyFolder&) = delete;
  WithoutReadingAnyFolder& operator=(const WithoutReadingAnyFolder&) = delete;
  bool Lowered() const { return m_lowered; }

 private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2]{};
  bool m_lowered = false;
};

TEST(GameDataTest, AFolderThatCannotBeReadWholeIsDamaged) {
  TempDir dir("velmaris-data");
  dir.WriteFile("data/a.bin", "a");
  dir.WriteFile("data/locked/b.bin", "b");
  const std::string locked = dir / "data/locked";
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  bool lowered = false, closed = false;
  std::string reason;
  {
    const WithoutReadingAnyFolder not_as_root;
    lowered = not_as_root.Lowered();
    DIR* listing = opendir(locked.c_str());
    closed = listing == nullptr;
    if (listing != nullptr) closedir(listing);
    if (lowered && closed) {
      auto data = std::make_unique<cResourceLocation>("data", dir.Path());
      data->Mount();
      reason = DescribeGameDataFault(data.get());
      data.reset();
      DestroySingletons();
    }
  }
  chmod(locked.c_str(), 0755);
  ASSERT_TRUE(lowered);
  ASSERT_TRUE(closed) << "the folder is still open to this test";
  EXPECT_EQ(reason, "the game data folder \"data\" could not be read whole");
}

}  // namespace
