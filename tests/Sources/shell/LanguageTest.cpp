// Languages and the game initialisation file: which language becomes current, which font slots
// are filled, the text resource chosen, and the C library's locale after a switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "Sources/shell/GuiShellSeam.h"
#include "app/sources/LanguageSwitch.h"
#include "Sources/shell/cGame.h"
#include "Sources/shell/cLanguageManager.h"
#include "gui/include/cTextResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/Resources/cResourceManager.h"
#include "source/core/Singleton.h"
#include "source/stream/cMemoryStream.h"
#include "source/xml/XmlDocument.h"
#include "tests/support/Found.h"
#include "tests/support/TempDir.h"
#include "tests/support/MemoryBytes.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

using Fonts = std::vector<std::pair<int, std::string>>;

// Each test starts with fresh singletons and a GUI seam whose three callbacks record the view
// size, the font slots filled and the text table chosen, over a mounted location that has English
// and Russian texts only.
class LanguageTest : public ::testing::Test {
 protected:
  // Run by gtest and again by hand at the start of each table case, so every case starts from
  // empty records and from the language manager's default state.
  void SetUp() override {
    // Destroyed first so the language a previous case activated does not carry over into this one.
    DestroySingletons();
    fonts.clear();
    text.clear();
    view = {};
    // The font callback refuses a font named "missing" and the text callback returns
    // texts_hold_words, so cases can make a font that cannot be made or a text table without
    // words.
    GetGuiShellSeam().Install({[this](float w, float h) { view = {w, h}; },
                               [this](int slot, const std::string& name) {
                                 fonts.emplace_back(slot, name);
                                 return name != "missing";
                               },
                               [this](const std::string& name) {
                                 text = name;
                                 return texts_hold_words;
                               }});
    // The data has texts in English and Russian only.
    cTextResource::RegisterType();
    // Each list holds one entry of type text, whose name is the language code; a code with no list
    // here, such as fr, has no texts.
    FixtureTree(data.Path(), "localization")
        .AddResourceList("texts/en.resource", {{"en", "text", ""}})
        .AddResourceList("texts/ru.resource", {{"ru", "text", ""}});
    texts = std::make_unique<cResourceLocation>("localization", data.Path());
    // A failed mount ends the test here, since every case needs these texts.
    ASSERT_TRUE(texts->Mount());
  }
  // Run by hand after each table case and once more by gtest; the seam is emptied so no callback
  // can reach this fixture's members once they are gone.
  void TearDown() override {
    texts.reset();
    GetGuiShellSeam().Install({});
    DestroySingletons();
    // A language switch changes the C library's locale, as the last test shows, so it is set back
    // to "C" for the tests that follow.
    std::setlocale(LC_ALL, "C");
  }
  // The game's start-up over an initialisation file made of `xml`.
  void StartWith(std::string xml) {
    std::replace(xml.begin(), xml.end(), '\'', '"');  // the reader knows double quotes only
    cMemoryStream stream = StreamOf(xml);
    XmlDocument document;
    // An ASSERT in a void helper returns only from the helper; the caller's checks still run and
    // fail on their own.
    ASSERT_TRUE(document.Load(stream));
    cGame game;
    // The root is applied before Init, so the language and fonts it names are in place when Init
    // picks the text table.
    game.ApplyGameInit(document.GetRoot());
    game.Init();  // no resource of that name here: the file is skipped, the text table still set
  }
  // The code of the language the manager reports as current after start-up.
  std::string Current() { return Found(cLanguageManager::GetInstance()->GetCurrent()).code; }

  TempDir data{"velmaris-languages"};
  // Cleared by a case to make the text callback report a table without words.
  bool texts_hold_words = true;
  std::unique_ptr<cResourceLocation> texts;
  std::pair<float, float> view;
  Fonts fonts;
  std::string text;
};

// The initialisation file chooses the language and its fonts, unless the command line asks for one
// the game has.
TEST_F(LanguageTest, TheInitialisationFileOrTheCommandLineChoosesTheLanguageAndItsFonts) {
  // English is active and each language names one font of its own; the command-line cases start
  // from this file.
  const std::string both =
      "<game_init><active_language lang='en'/><lang name='en'><select type='font' name='e'/></lang>"
      "<lang name='ru'><select type='font' name='r'/></lang></game_init>";
  // Fonts are (slot, name) pairs in the order filled. A select without an id takes its position
  // among the language's font selects: in the slot case the six selects count 0 to 5, four ids are
  // refused, id 255 is kept, and f lands in slot 5.
  const struct {
    const char* what;
    std::vector<const char*> arguments;
    std::string xml;
    std::string language;
    Fonts fonts;
  } cases[] = {
      {"no active language: Russian from the start", {"velmaris"},
       "<game_init><lang name='en'><select type='font' name='e'/></lang>"
       "<lang name='ru'><select type='font' id='3' name='a'/><select type='font' name='b'/></lang></game_init>",
       "ru", {{3, "a"}, {1, "b"}}},
      {"a section is compared with the language current when it is read", {"velmaris"},
       "<game_init><lang name='ru'><select type='font' name='r'/></lang><active_language lang='en'/>"
       "<lang name='en'><select type='font' name='e'/></lang></game_init>",
       "ru", {{0, "r"}}},
      {"the code is found whatever its case, the section name must match exactly", {"velmaris"},
       "<game_init><active_language lang='EN'/><lang name='EN'><select type='font' name='x'/></lang>"
       "<lang name='en'><select type='font' name='e'/></lang></game_init>",
       "en", {{0, "e"}}},
      {"no lang attribute means English", {"velmaris"},
       "<game_init><active_language/><lang name='en'><select type='font' name='e'/></lang></game_init>", "en",
       {{0, "e"}}},
      {"reading ends after the language's section", {"velmaris"},
       "<game_init><lang name='ru'/><active_language lang='fr'/><lang name='fr'/></game_init>", "ru", {}},
      {"other selects and elements are skipped", {"velmaris"},
       "<game_init><x/><lang name='ru'><select name='no type'/><select type='FONT' name='n'/><font name='f'/>"
       "<select type='font' name='missing'/></lang></game_init>",
       "ru", {{0, "missing"}}},
      {"an unknown code keeps its own code, so its texts are still found", {"velmaris"},
       "<game_init><active_language lang='pl'/><lang name='pl'><select type='font' name='p'/></lang></game_init>", "pl",
       {{0, "p"}}},
      {"slots outside 0..255 or not plain numbers are refused but counted", {"velmaris"},
       "<game_init><lang name='ru'><select type='font' id='256' name='a'/><select type='font' id='-1' name='b'/>"
       "<select type='font' id='3x' name='c'/><select type='font' id='99999999999' name='d'/>"
       "<select type='font' id='255' name='e'/><select type='font' name='f'/></lang></game_init>",
       "ru", {{255, "e"}, {5, "f"}}},
      {"none asked for: the file's", {"velmaris"}, both, "en", {{0, "e"}}},
      {"-lang ru: Russian with its fonts", {"velmaris", "-lang", "ru"}, both, "ru", {{0, "r"}}},
      {"-lang=ru", {"velmaris", "-lang=ru"}, both, "ru", {{0, "r"}}},
      {"the code in any case", {"velmaris", "-lang", "RU"}, both, "ru", {{0, "r"}}},
      {"the last one given", {"velmaris", "-lang", "ru", "-lang", "en"}, both, "en", {{0, "e"}}},
      {"a code the game lacks is refused: the file's stays", {"velmaris", "-lang", "xx"}, both, "en", {{0, "e"}}},
      {"a language the data has no texts in is refused too", {"velmaris", "-lang", "fr"}, both, "en", {{0, "e"}}},
      {"-lang without a code", {"velmaris", "-lang"}, both, "en", {{0, "e"}}},
      {"-language is not -lang", {"velmaris", "-language", "ru"}, both, "en", {{0, "e"}}},
      {"with -pack beside it", {"velmaris", "-lang", "ru", "-pack"}, both, "ru", {{0, "r"}}},
      {"a file without an active language: the one asked for, not the first",
       {"velmaris", "-lang", "en"},
       "<game_init><lang name='en'><select type='font' name='e'/></lang></game_init>", "en", {{0, "e"}}},
  };
  // SetUp and TearDown wrap each case so that no language, font or seam record leaks from one case
  // into the next.
  for (const auto& c : cases) {
    SetUp();
    std::vector<char*> argv;
    // Built like main's argv, the program name first.
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    // Read before the initialisation file, so that a code given here can win over the file's
    // active language.
    ChooseLanguageFromCommandLine(static_cast<int>(argv.size()), argv.data());
    StartWith(c.xml);
    EXPECT_EQ(Current(), c.language) << c.what;
    EXPECT_EQ(fonts, c.fonts) << c.what;
    // The text table asked for is named by the language code, so an unknown code such as pl still
    // finds its own texts.
    EXPECT_EQ(text, c.language) << c.what;
    // The view size does not depend on the language or the command line.
    EXPECT_EQ(view, (std::pair<float, float>{1024.0f, 768.0f}));
    TearDown();
  }
}

// What every word of the game needs is kept as a fault when it is missing or damaged: the
// initialisation file read whole and naming a font for the language, each font it names, and the
// language's texts.
TEST_F(LanguageTest, DataEveryWordNeedsIsAFaultWhenMissingOrDamaged) {
  // The fault text for the initialisation file, which names it by its resource path.
  const std::string init = "the initialisation file \"game_init\\game_init\"";
  const std::string whole = "<game_init><active_language lang='en'/><lang name='en'><select type='font' name='e'/>"
                            "</lang></game_init>";
  // A null file means nothing is written; texts false makes the text table report no words.
  const struct {
    const char* what;
    const char* file;  // null: none
    bool texts;
    std::vector<std::string> faults;
  } cases[] = {
      {"whole", whole.c_str(), true, {}},
      {"no file", nullptr, true, {init}},
      {"cut", "<game_init><active_language lang='en'/><lang na", true, {init}},
      {"empty", "", true, {init}},
      {"no element", "<game_init/>", true, {init}},
      {"no font for the language", "<game_init><active_language lang='en'/><lang name='ru'><select type='font' name='r'/>"
       "</lang></game_init>", true, {init}},
      {"a font that cannot be made", "<game_init><active_language lang='en'/><lang name='en'><select type='font' name='e'/>"
       "<select type='font' name='missing'/></lang></game_init>", true, {"the font \"missing\""}},
      {"texts without words", whole.c_str(), false, {"the text table \"en\""}},
  };
  for (const auto& c : cases) {
    SetUp();
    // A folder of its own per case, mounted as "data", so the file is looked up at
    // game_init/game_init.xml.
    TempDir folder("velmaris-init");
    FixtureTree tree(folder.Path(), "data");
    if (c.file != nullptr) {
      std::string xml = c.file;
      std::replace(xml.begin(), xml.end(), '\'', '"');
      tree.AddFile("game_init/game_init.xml", xml);
    }
    cResourceLocation location("data", folder.Path());
    location.Mount();
    texts_hold_words = c.texts;
    cGame game;
    // Init alone, without ApplyGameInit, so the file is read through the mounted location.
    game.Init();
    // The whole file with wordy texts expects no fault; each other case expects exactly one.
    EXPECT_EQ(game.GetDataFaults(), c.faults) << c.what;
    TearDown();
  }
}

// A German locale made for the test, so that a comma-writing locale is really there.
bool MakeGermanLocale(const std::string& folder) {
  // Compiles a German UTF-8 locale into the folder; its output is thrown away.
  const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 > /dev/null 2>&1";
  // A nonzero exit means there is no German locale, and the collation check below is left out.
  if (std::system(command.c_str()) != 0) return false;
  // Makes the C library look for locales in the folder when a locale is set later.
  setenv("LOCPATH", folder.c_str(), 1);
  return true;
}

TEST_F(LanguageTest, NumbersStayCWhileLettersAndCollationFollowTheLanguage) {
  TempDir locales("velmaris-locale");
  const bool german = MakeGermanLocale(locales.Path());
  cLanguageManager* languages = cLanguageManager::GetInstance();
  // Both spellings of the code give one entry: the count stays 7, with the identifier the unknown
  // code receives.
  languages->Activate("PL");
  languages->Activate("pl");  // an unknown code is added once, as an English-like language
  EXPECT_EQ(languages->GetCount(), 7u);
  EXPECT_EQ(Found(languages->GetCurrent()).identifier, 0x409u);
  // After the switch, numbers are still written and read with a point, 0.5 as "0.500000".
  languages->Activate("ge");
  char number[32];
  std::snprintf(number, sizeof number, "%f", 0.5);
  EXPECT_STREQ(number, "0.500000");
  EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
  // Letters beyond ASCII still change case after the switch.
  EXPECT_EQ(std::towlower(0x416), 0x436u);
  EXPECT_EQ(std::towupper(0xE4), 0xC4u);
  if (german) {
    EXPECT_STREQ(std::setlocale(LC_COLLATE, nullptr), "de_DE.UTF-8");
  }
  // LC_NUMERIC stays "C" even when the collation follows the language.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  // Unset before a possible skip, so later tests are not pointed at the deleted folder.
  unsetenv("LOCPATH");
  // The skip comes last, so the number and letter checks have already run.
  if (!german) GTEST_SKIP() << "localedef could not make de_DE.UTF-8; only C.UTF-8 was checked";
}

}  // namespace
