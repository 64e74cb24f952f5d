// Damaged game data told to the player: one report a screen, a fatal one going before the others,
// the box's OK ending the game only for a fatal report, pictures and sounds told once however many
// are missed, and an end at once where the box cannot be drawn or cannot draw its words. The box's
// words are the game's own, from the text table the content tool built beside the tests: a kind
// told with another kind's key says other words than these.

#include "Sources/shell/ApplicationFrame.h"
#include "Sources/shell/screens/MessageBoxes.h"
#include "Sources/shell/screens/DamagedData.h"
#include "gui/include/GUIWidgetSupport.h"
#include "gui/include/cTextResource.h"
#include "platform/os/os.h"
#include "source/Resources/MissedData.h"
#include "source/text/TextConversion.h"
#include "tests/Sources/shell/ScreenTestSupport.h"

namespace {

// The application frame as the game sees it: it only counts the quits asked of it.
class CountingFrame : public ApplicationFrame {
 public:
  CountingFrame() { SetCurrent(this); }
  ~CountingFrame() { Withdraw(this); }
  void SetDeactivateHandler(const DelegatePtr& handler) override { m_handler = handler; }
  const DelegatePtr& GetDeactivateHandler() const override { return m_handler; }
  bool Quit() override {
    ++quits;
    return true;
  }
  int quits = 0;

 private:
  DelegatePtr m_handler;
};

class DamagedDataReportsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ResetDamagedDataReports();
  }
  void TearDown() override {
    ResetDamagedDataReports();
    built.reset();
    ScreenTest::TearDown();
  }
  // The small dialogs' forms with the game's own built text table over the test's.
  void MountFormsAndGameTexts() {
    MountForms(SmallDialogForms());
    built = std::make_unique<cResourceLocation>("localization", os::ExecutableDirectory());
    ASSERT_TRUE(built->Mount()) << "no localization beside the tests";
    cResourcePtr<cTextResource> texts;
    ASSERT_TRUE(texts.Assign("en"));
    *gui->GetTextTable() = texts;
  }
  // The game's words for the key; never empty, else the box's English fallback would pass.
  std::string Words(const char* key) {
    const std::string words = WideToUtf8(LookUpText(key));
    EXPECT_FALSE(words.empty()) << "the game's text table lacks " << key;
    return words.empty() ? "(no words for " + std::string(key) + ")" : words;
  }
  CountingFrame frame;
  std::unique_ptr<cResourceLocation> built;
};

TEST_F(DamagedDataReportsTest, ASubScreenIsToldAndTheGameGoesOnAMenuIsToldAndItsOkEndsTheGame) {
  MountFormsAndGameTexts();
  ReportUnbuiltScreen("GameOptions", false);
  ReportUnbuiltScreen("GameOptions", false);
  ShowDamagedDataReports();
  ASSERT_TRUE(IsMessageBoxShown());
  EXPECT_EQ(Text(Found(GetMessageBox()), "title_text_0"), Words("screen_damaged_title"));
  EXPECT_EQ(Text(Found(GetMessageBox()), "main_text_0"), Words("screen_damaged"));
  GetMessageBox()->OnOk(0);
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown()) << "one report a screen, however often it was asked for";
  EXPECT_EQ(frame.quits, 0);
  EXPECT_EQ(GetShellFailure(), "");

  // A fatal report waiting behind a plain one takes its place.
  ReportUnbuiltScreen("GameHelp", false);
  ReportUnbuiltScreen("MainMenu", true);
  ShowDamagedDataReports();
  ASSERT_TRUE(IsMessageBoxShown());
  EXPECT_EQ(Text(Found(GetMessageBox()), "main_text_0"), Words("screen_damaged_fatal"));
  EXPECT_NE(GetShellFailure().find("MainMenu cannot be built"), std::string::npos)
      << "set at once: closing the window instead of OK ends the same way";
  EXPECT_EQ(frame.quits, 0) << "the player reads it first";
  GetMessageBox()->OnOk(0);
  EXPECT_EQ(frame.quits, 1);

  // The box's next message has a callback of its own, or none.
  ShowMessageBox(u"Note", u"Text");
  GetMessageBox()->OnOk(0);
  EXPECT_EQ(frame.quits, 1);
}

TEST_F(DamagedDataReportsTest, WithoutTheBoxTheGameEndsAtOnce) {
  MountForms({});  // no form at all: not even the message box can be built
  ReportUnbuiltScreen("GameEnterName", true);
  EXPECT_EQ(frame.quits, 0) << "nothing before the screen is the player's";
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown());
  EXPECT_EQ(frame.quits, 1);
  EXPECT_NE(GetShellFailure().find("GameEnterName cannot be built"), std::string::npos);
}

TEST_F(DamagedDataReportsTest, PicturesAndSoundsTheEngineMissesAreToldOnceAKindAndTheGameGoesOn) {
  MountFormsAndGameTexts();
  NoteMissedData("texture", "sky");  // nobody listens yet: nothing is told
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown());
  ListenForMissedPicturesAndSounds(true);
  NoteMissedData("form", "gui\\windows\\options");  // a screen says so itself, where it is asked for
  NoteMissedData("texture", "sky");
  NoteMissedData("texture", "sea");
  NoteMissedData("sound", "audio\\gull");
  for (const char* key : {"picture_damaged", "sound_damaged"}) {
    ShowDamagedDataReports();
    ASSERT_TRUE(IsMessageBoxShown()) << key;
    EXPECT_EQ(Text(Found(GetMessageBox()), "title_text_0"), Words("screen_damaged_title"));
    EXPECT_EQ(Text(Found(GetMessageBox()), "main_text_0"), Words(key));
    GetMessageBox()->OnOk(0);
  }
  NoteMissedData("texture", "harbour");  // a kind told already
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown());
  EXPECT_FALSE(IsGameDataFatal());
  EXPECT_EQ(frame.quits, 0);
  EXPECT_TRUE(LogHas("the picture \"sea\" is missing or damaged in the game data"));
  ListenForMissedPicturesAndSounds(false);
}

TEST_F(DamagedDataReportsTest, ABoxWhoseFontsLackItsWordsEndsAFatalReportAtOnceAndDropsAPlainOne) {
  MountForms(SmallDialogForms());
  Found(gui->GetFontTable()).Set(0, CountedPtr<GUIFont>(new GUIFont(TestFont(u"xyz").GetGlyphs(), FontDescription())));
  ReportUnbuiltScreen("GameHelp", false);
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown()) << "a box of blank words says nothing";
  EXPECT_EQ(frame.quits, 0);

  ReportDamagedData("the font \"fonts\\ink\"", true);
  EXPECT_TRUE(IsGameDataFatal()) << "at once: no player file is written from here on";
  EndAtOnceWhenNoBoxCanTell();
  EXPECT_FALSE(IsMessageBoxShown());
  EXPECT_EQ(frame.quits, 1) << "before the logos";
  EXPECT_EQ(GetShellFailure(), "the font \"fonts\\ink\" is missing or damaged in the game data");
}

// The box's one button says that OK ends the game: a label whose font lacks its word would leave a
// blank button, so a fatal report ends at once; a button made without a label is shown as it is.
TEST_F(DamagedDataReportsTest, ABoxWhoseButtonCannotDrawItsWordEndsAFatalReportAtOnce) {
  struct Case {
    const char* what;
    const char* label;
    bool ends_at_once;
  };
  const Case cases[] = {
      {"a label whose font slot is empty", "<static name=\"label\" font_id=\"3\" text_id=\"OK\"/>", true},
      {"a label in the box's font", "<static name=\"label\" text_id=\"OK\"/>", false},
      {"a button without a label", "", false},
  };
  const std::string texts = "<static name=\"title_text_0\"/><static name=\"main_text_0\"/>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user->DeleteChildren();  // the box of the case before, with its form
    ResetDamagedDataReports();
    frame.quits = 0;
    MountForms({{"gui\\windows\\ok_small_window", texts + "<button name=\"ok\">" + c.label + "</button>"}});
    ReportDamagedData("the font \"fonts\\button\"", true);
    EndAtOnceWhenNoBoxCanTell();
    EXPECT_EQ(frame.quits, c.ends_at_once ? 1 : 0);
    if (c.ends_at_once) continue;
    ShowDamagedDataReports();
    EXPECT_TRUE(IsMessageBoxShown());
  }
}

TEST_F(DamagedDataReportsTest, AFatalReportABoxCanSayWaitsForTheScreenToBeThePlayers) {
  MountFormsAndGameTexts();
  ReportDamagedData("the text table \"en\"", true);
  EndAtOnceWhenNoBoxCanTell();
  EXPECT_EQ(frame.quits, 0);
  EXPECT_FALSE(IsMessageBoxShown());
  ShowDamagedDataReports();
  ASSERT_TRUE(IsMessageBoxShown());
  EXPECT_EQ(Text(Found(GetMessageBox()), "title_text_0"), Words("screen_damaged_title"));
  EXPECT_EQ(Text(Found(GetMessageBox()), "main_text_0"), Words("screen_damaged_fatal"));
  GetMessageBox()->OnOk(0);
  EXPECT_EQ(frame.quits, 1);
}

}  // namespace
