// Damaged game data told to the player: one report a screen, a fatal one going before the others,
// the box's OK ending the game only for a fatal report, pictures and sounds told once however many
// are missed, and an end at once where the box cannot be drawn or cannot draw its words.

#include "Sources/shell/ApplicationFrame.h"
#include "Sources/shell/screens/MessageBoxes.h"
#include "Sources/shell/screens/DamagedData.h"
#include "source/Resources/MissedData.h"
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
    ScreenTest::TearDown();
  }
  CountingFrame frame;
};

TEST_F(DamagedDataReportsTest, ASubScreenIsToldAndTheGameGoesOnAMenuIsToldAndItsOkEndsTheGame) {
  MountForms(SmallDialogForms());
  ReportUnbuiltScreen("GameOptions", false);
  ReportUnbuiltScreen("GameOptions", false);
  ShowDamagedDataReports();
  ASSERT_TRUE(IsMessageBoxShown());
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
  MountForms(SmallDialogForms());
  NoteMissedData("texture", "sky");  // nobody listens yet: nothing is told
  ShowDamagedDataReports();
  EXPECT_FALSE(IsMessageBoxShown());
  ListenForMissedPicturesAndSounds(true);
  NoteMissedData("form", "gui\\windows\\options");  // a screen says so itself, where it is asked for
  NoteMissedData("texture", "sky");
  NoteMissedData("texture", "sea");
  NoteMissedData("sound", "audio\\gull");
  const std::vector<std::string> said = {"Some pictures of the game are missing or damaged. Please reinstall the game.",
                                         "Some sounds of the game are missing or damaged. Please reinstall the game."};
  for (const std::string& text : said) {
    ShowDamagedDataReports();
    ASSERT_TRUE(IsMessageBoxShown()) << text;
    EXPECT_EQ(Text(Found(GetMessageBox()), "main_text_0"), text);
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
  MountForms(SmallDialogForms());
  ReportDamagedData("the text table \"en\"", true);
  EndAtOnceWhenNoBoxCanTell();
  EXPECT_EQ(frame.quits, 0);
  EXPECT_FALSE(IsMessageBoxShown());
  ShowDamagedDataReports();
  ASSERT_TRUE(IsMessageBoxShown());
  EXPECT_EQ(Text(Found(GetMessageBox()), "title_text_0"), "Damaged game data");
  GetMessageBox()->OnOk(0);
  EXPECT_EQ(frame.quits, 1);
}

}  // namespace
