// A player renamed: the save and its backup go to the new name byte for byte, or, when the disk
// refuses a step, both stay whole under the old name, which the list still names.

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/os/posix/AtomicWriteCalls.h"
#include "tests/Sources/shell/UserFilesFixture.h"

namespace {

// Saved by an older build: longer than the prompt takes now.
const std::u16string kOldName = u"\u041a\u043e\u043d\u0441\u0442\u0430\u043d\u0442\u0438\u043d "
                                u"\u041a\u043e\u043d\u0441\u0442\u0430\u043d\u0442\u0438\u043d\u043e\u043f\u043e"
                                u"\u043b\u044c\u0446";
const std::u16string kNewName = kOldName.substr(0, ProfilesList::kMaxNameLength);

std::string FileOf(const std::u16string& name) { return "usersdata/profiles/" + cProfile::FileNameFor(name) + ".prf"; }

// Renames on the disk, counted; the one numbered `s_refused` fails as a full or failing disk would.
class PlayerRenameTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    s_real = os::AtomicWriteSystemCalls();
    os::AtomicWriteSystemCalls().rename = &Rename;
  }
  void TearDown() override {
    os::AtomicWriteSystemCalls() = s_real;
    UserFilesTest::TearDown();
  }
  static int Rename(const char* from, const char* to) {
    if (++s_renames == s_refused) {
      errno = EIO;
      return -1;
    }
    return s_real.rename(from, to);
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path("usersdata/profiles"))) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static inline os::AtomicWriteCalls s_real{};
  static inline int s_renames = 0, s_refused = 0;
};

TEST_F(PlayerRenameTest, TheSaveAndItsBackupMoveWholeOrStayWholeUnderTheOldName) {
  ASSERT_EQ(kOldName.size(), 27u);
  const std::string save = ProfileBytes(7), backup = ProfileBytes(4);
  const struct {
    const char* what;
    bool current;
    int refused;  // the rename on the disk that fails; 0 none
  } cases[] = {
      {"the current player", true, 0},
      {"a player not yet played in this run", false, 0},
      {"the disk refuses the save under the new name", true, 1},
      {"the disk refuses the backup's move", true, 2},
      {"the disk refuses the backup's move, not current", false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DestroySingletons();
    std::filesystem::remove_all(Path("usersdata"));
    const std::u16string current = c.current ? kOldName : u"Ann";
    Write(kList, ListBytes({u"Ann", kOldName}, current));
    Write(kAnnFile, ProfileBytes(1));
    Write(FileOf(kOldName), save);
    Write(FileOf(kOldName) + ".bak", backup);
    ProfilesList& list = Start();
    ASSERT_EQ(CurrentName(), current);
    s_renames = 0;
    s_refused = c.refused;
    const bool renamed = list.Rename(kOldName, kNewName);
    s_refused = 0;
    EXPECT_EQ(renamed, c.refused == 0);
    const std::u16string kept = renamed ? kNewName : kOldName;
    EXPECT_EQ(Read(FileOf(kept)), save);
    EXPECT_EQ(Read(FileOf(kept) + ".bak"), backup);
    EXPECT_EQ(Files(), (std::set<std::string>{"65110110.prf", cProfile::FileNameFor(kept) + ".prf",
                                              cProfile::FileNameFor(kept) + ".prf.bak"}));
    EXPECT_EQ(Read(kList), ListBytes({u"Ann", kept}, c.current ? kept : u"Ann"));
    // The next start finds the player under the name kept, with the save that was there.
    DestroySingletons();
    ProfilesList& again = Start();
    EXPECT_EQ(Listed(), (Names{u"Ann", kept}));
    ASSERT_TRUE(again.Select(kept));
    EXPECT_EQ(CurrentProfile->m_progress.m_spare_1, 7);
    EXPECT_EQ(Read(FileOf(kept) + ".bak"), backup);
  }
}

}  // namespace
