// The real program's "-pack" run and its crash report.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "source/Resources/cResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/core/Singleton.h"
#include "source/stream/cMemoryStream.h"
#include "tests/e2e/ProgramUnderTest.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

constexpr int kTimeout = 30000;

std::map<std::string, std::string> GroupContent(cResourceLocation& location) {
  std::map<std::string, std::string> content;
  for (cResource* resource : location.GetResources()) {
    cMemoryStream bytes;
    EXPECT_TRUE(resource->GetSource().LoadData(bytes)) << resource->GetName();
    content[resource->GetName()] =
        std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
  }
  return content;
}

class ProgramRunTest : public ProgramTest {
 protected:
  void TearDown() override { DestroySingletons(); }
};

TEST_F(ProgramRunTest, PackRunWritesPacksThatMountWithTheFoldersContent) {
  FixtureTree(program.BinFolder(), "data")
      .AddFile("game_init\\game_init.xml", "<game_init language=\"en\"/>")
      .AddFile("gui/windows/main_menu.bin", RandomBytes(20000, 3))
      .AddFile("levels/hall.cnf", CompressibleText(40000))
      .AddFolder("empty");
  FixtureTree(program.BinFolder(), "localization").AddFile("en/texts.xml", "<texts/>");
  const pid_t child = program.Start({"-pack"});
  ASSERT_EQ(ProgramUnderTest::ExitStatus(child, kTimeout), 0);

  for (const char* group : {"data", "localization"}) {
    cResourceLocation folder(group, program.BinFolder());
    ASSERT_TRUE(folder.Mount()) << group;
    cResourceLocation pack(std::string("my_") + group, program.BinFolder());
    ASSERT_TRUE(pack.Mount()) << group;
    EXPECT_TRUE(pack.IsPack());
    EXPECT_EQ(GroupContent(pack), GroupContent(folder)) << group;
  }
}

// Each file the run cannot read (a resource list cut short) or that cannot be played (a sound of
// 24-bit samples) is named on the terminal. One that cannot be read keeps its group's pack from
// being written (it would lack what the list declares) and ends the run with 1; a sound that
// cannot be played is packed as it is.
TEST_F(ProgramRunTest, PackRunNamesEachFileItCannotReadOrPlayAndEndsWithOneWhenOneCannotBeRead) {
  const std::string list =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n"
      "  <resource name=\"gui\\windows\\a\" type=\"form\"><form><static name=\"title\"/></form></resource>\n"
      "  <resource name=\"gui\\windows\\b\" type=\"form\"><form><static name=\"text\"/></form></resource>\n"
      "</resources>\n";
  std::string deep = "RIFF" + std::string("\x2C\x0C\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x66\x02\x01\0\x03\0\x18\0data\x08\x0C\0\0", 40);
  deep += std::string(3080, '\x11');
  FixtureTree data(program.BinFolder(), "data");
  data.AddFile("game_init/game_init.xml", "<game_init language=\"en\"/>")
      .AddFile("gui/menus.resource", list.substr(0, list.size() / 2))
      .AddFile("gui/boxes.resource", list.substr(0, list.size() - 20))
      .AddFile("audio/click.wav", deep);
  FixtureTree(program.BinFolder(), "localization").AddFile("en/texts.xml", "<texts/>");
  const std::string bin = program.BinFolder();
  // The line on the terminal that names the file, or "".
  const auto line_of = [](const std::string& told, const std::string& file) {
    const std::size_t at = told.find(file);
    if (at == std::string::npos) return std::string();
    const std::size_t start = told.rfind('\n', at) == std::string::npos ? 0 : told.rfind('\n', at) + 1;
    return told.substr(start, told.find('\n', at) - start);
  };
  ASSERT_EQ(ProgramUnderTest::ExitStatus(program.Start({"-pack"}), kTimeout), 1);
  std::string told = program.ErrorOutput();
  for (const char* list : {"/data/gui/menus.resource: ", "/data/gui/boxes.resource: "}) {
    EXPECT_EQ(line_of(told, list).rfind("Velmaris: -pack: the resource list /", 0), 0u) << told;
  }
  EXPECT_NE(line_of(told, "/data/audio/click.wav").find(" cannot be played: its format cannot be played: 24-bit PCM"),
            std::string::npos) << told;
  EXPECT_NE(told.find("my_data is not written"), std::string::npos) << told;
  EXPECT_FALSE(std::filesystem::exists(bin + "/my_data"));
  EXPECT_TRUE(std::filesystem::exists(bin + "/my_localization"));

  // Whole lists: both packs, the sound still named.
  data.AddFile("gui/menus.resource", list).AddFile("gui/boxes.resource", list);
  const std::size_t before = told.size();
  ASSERT_EQ(ProgramUnderTest::ExitStatus(program.Start({"-pack"}), kTimeout), 0);
  told = program.ErrorOutput().substr(before);
  EXPECT_EQ(told.find("resource list"), std::string::npos) << told;
  EXPECT_NE(line_of(told, "/data/audio/click.wav").find(" cannot be played"), std::string::npos) << told;
  EXPECT_TRUE(std::filesystem::exists(bin + "/my_data"));
}

TEST_F(ProgramRunTest, FaultWritesCrashReportStartsTheReporterAndDiesBySignal) {
  WriteWholeFile(program.BinFolder() + "/bin/mb.dll", "#!/bin/sh\necho reported > reporter-ran\n");
  chmod((program.BinFolder() + "/bin/mb.dll").c_str(), 0755);
  const pid_t child = program.Start();
  ASSERT_NE(ProgramUnderTest::FindWindow(child, kTimeout), 0u);
  ASSERT_TRUE(program.WaitUntilStarted(kTimeout));  // it is in its own folder by then
  kill(child, SIGSEGV);
  int status = 0;
  ASSERT_TRUE(ProgramUnderTest::Wait(child, &status, kTimeout));
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  // The program runs in its own folder, so the report lies beside it.
  const std::string report = ReadWholeFile(program.BinFolder() + "/crash.txt");
  EXPECT_EQ(report.rfind("Date: ", 0), 0u) << report;
  EXPECT_NE(report.find("velmaris caused an EXCEPTION_ACCESS_VIOLATION (SIGSEGV)"), std::string::npos) << report;
  EXPECT_NE(report.find("RIP="), std::string::npos) << report;
  EXPECT_EQ(report.find("The faulting access"), std::string::npos) << report;  // sent, not a fault
  EXPECT_NE(report.find("Stack trace"), std::string::npos) << report;
  const std::string marker = program.BinFolder() + "/reporter-ran";
  for (int i = 0; i < 300 && access(marker.c_str(), F_OK) != 0; ++i) usleep(10000);
  EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "the reporter did not run";
}

}  // namespace
