// The diary on the game's own built data: its commands as the profile keeps them, pieces that
// complete a picture with its card, comics paging, and profiles whose lists point past the diary.

#include <climits>

#include "Sources/adventure/DiaryWindow.h"
#include "Sources/adventure/NamedChild.h"
#include "gui/include/GUIFont.h"
#include "gui/include/GUIFontTable.h"
#include "gui/include/TextTable.h"
#include "gui/include/cFontResource.h"
#include "gui/include/cTextResource.h"
#include "platform/os/os.h"
#include "source/particle/ParticleManager.h"
#include "source/render/RenderManager.h"
#include "source/xml/XmlDocument.h"
#include "source/stream/cMemoryStream.h"
#include "tests/Sources/adventure/LocationTestSupport.h"
#include "tests/support/MemoryBytes.h"

namespace {

class DiaryTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    ForgetLoggedMissingChildren();
    RegisterSoundResourceType();
    for (const char* name : {"data", "localization"}) {
      built.push_back(std::make_unique<cResourceLocation>(name, os::ExecutableDirectory()));
      ASSERT_TRUE(built.back()->Mount()) << "no " << name << " beside the tests";
    }
    diary = new DiaryWindow();
    DiaryWindow::Links links;
    links.notice = [this] { ++notices; };
    links.play_comics = [this](const std::vector<std::string>& list) { played.push_back(list); };
    links.show_phrase = [this](const std::string& name) { phrases.push_back(name); };
    diary->SetLinks(std::move(links));
    diary->Reload();
  }
  void TearDown() override {
    delete diary;
    built.clear();
    LocationTest::TearDown();
  }
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) {
      RenderManager::GetInstance()->GetParticleManager()->Update(0.05f);  // as the render pass does
      GuiFrame(0.05f);
    }
  }
  // A press far from the book, released in the next frame.
  void ClickBesideTheBook() {
    PointAt(4, 4);
    GuiFrame(0.02f, true);
    GuiFrame();
  }
  bool Shown(GUIWindow* parent, const std::string& name) {
    GUIWindow* window = parent->FindChild(name);
    return window != nullptr && window->IsShown();
  }
  ProfileProgress& progress() { return profile.m_progress; }

  std::vector<std::unique_ptr<cResourceLocation>> built;
  DiaryWindow* diary = nullptr;
  int notices = 0;
  std::vector<std::vector<std::string>> played;
  std::vector<std::string> phrases;
};

TEST_F(DiaryTest, CommandsWriteTheProfileAndFlashTheButton) {
  ASSERT_GE(diary->GetComicsWindows().size(), 2u);
  const std::string past_last = "add_page_" + std::to_string(diary->GetComicsWindows().size() + 1);
  struct Case {
    std::string command;
    int notices;
    int32_t petition, scheme;
    std::vector<int32_t> comics;
    std::vector<std::string> names;
  } cases[] = {
      {"add_petition_3", 1, 3, 0, {}, {}},
      {"add_petition_9", 2, 3, 0, {}, {}},
      {"add_petition", 3, 3, 0, {}, {}},
      {"add_scheme_2", 4, 3, 2, {}, {}},
      {"add_scheme_7", 5, 3, 0, {}, {}},
      {"add_page_2", 6, 3, 0, {1}, {}},
      {"add_page_2", 7, 3, 0, {1}, {}},
      {"add_page_0", 8, 3, 0, {1}, {}},
      {"add_page_99999999999", 9, 3, 0, {1}, {}},
      {past_last, 10, 3, 0, {1}, {}},
      {"add_page_1", 11, 3, 0, {1, 0}, {}},
      {"aim_find_key", 11, 3, 0, {1, 0}, {"aim_find_key"}},
      {"$aim_find_map", 11, 3, 0, {1, 0}, {"aim_find_key"}},
      {"$aim_find_key", 11, 3, 0, {1, 0}, {"$aim_find_key"}},
      {"add_lamp", 11, 3, 0, {1, 0}, {"$aim_find_key"}},
      {"", 11, 3, 0, {1, 0}, {"$aim_find_key"}},
      {"picture_x_2", 12, 3, 0, {1, 0}, {"$aim_find_key"}},  // no digits: a piece of picture 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    diary->OpenDiaryPage(c.command);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(progress().m_petition_state, c.petition);
    EXPECT_EQ(progress().m_scheme_state, c.scheme);
    EXPECT_EQ(progress().m_comics, c.comics);
    EXPECT_EQ(progress().m_diary_names, c.names);
  }
  EXPECT_TRUE(progress().m_diary_pictures.empty());
  EXPECT_FALSE(diary->IsOpen());
}

TEST_F(DiaryTest, ThePetitionPageFollowsItsState) {
  GUIStateWindow* petition = &Found(diary->GetPage(DiaryWindow::kPetitionPage));
  struct Case {
    int32_t state;
    int signatures;
    const char* added;
    bool tab;
  } cases[] = {{0, 0, "", false}, {1, 2, "", true}, {2, 2, "petition_1", true}, {4, 3, "petition_3", true},
               {5, 4, "petition_4", true}, {6, 0, "", false}, {7, 5, "petition_5", true}, {42, 0, "", true},
               {-3, 0, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    progress().m_petition_state = c.state;
    diary->RefreshPetitionPage();
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += Shown(petition, "sign_" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(shown, c.signatures);
    EXPECT_EQ(Found(petition->FindChild("petition_additional_text_08")).GetValue("text_id"), c.added);
    EXPECT_EQ(Found(petition->FindChild("petition_text_00")).GetValue("text_id"), c.state == 7 ? "" : "petition");
    EXPECT_EQ(Shown(diary, "petition"), c.tab);
  }
}

TEST_F(DiaryTest, PiecesCountUpThenTheCompletedPictureAppearsWithItsCard) {
  GUIWindow* count = diary->GetStrokeText(3);
  ASSERT_EQ(count->GetName(), "picture_stroke_text_2");
  for (int piece = 1; piece <= 3; ++piece) {
    diary->OpenDiaryPage("picture_3_4");
    diary->RefreshPictures();
    EXPECT_EQ(count->GetValue("text"), std::to_string(piece) + "/4");
    EXPECT_TRUE(count->IsShown());
    EXPECT_EQ(notices, piece);
    EXPECT_FALSE(diary->IsOpen());
    EXPECT_FALSE(diary->IsPictureComplete("picture_3"));
  }
  diary->OpenDiaryPage("picture_3_4");
  EXPECT_TRUE(diary->IsPictureComplete("picture_3"));
  EXPECT_EQ(progress().m_diary_pictures, std::vector<int32_t>{3});
  EXPECT_TRUE(diary->IsOpen());
  EXPECT_TRUE(Found(diary->GetPage(DiaryWindow::kPicturePage)).IsShown());
  ASSERT_EQ(diary->GetFadingPicture(), diary->GetPictureWindow(3));
  EXPECT_EQ(Found(diary->GetPictureWindow(3)).GetName(), "picture_2");
  EXPECT_FLOAT_EQ(Found(diary->GetPictureWindow(3)).GetVisual().GetColor().w, 0.0f);
  ASSERT_TRUE(diary->IsEffectRunning());

  ClickBesideTheBook();  // the card is still appearing: the diary stays
  EXPECT_TRUE(diary->IsOpen());
  Frames(0.6f);
  EXPECT_NEAR(Found(diary->GetPictureWindow(3)).GetVisual().GetColor().w, 0.6f, 0.1f);
  Frames(3.0f);
  EXPECT_FALSE(diary->IsEffectRunning());
  EXPECT_EQ(diary->GetFadingPicture(), nullptr);
  EXPECT_EQ(phrases, std::vector<std::string>{"picture_hint"});
  ClickBesideTheBook();
  EXPECT_FALSE(diary->IsOpen());

  // A further piece shows the card again without counting the picture twice; total 0 completes.
  diary->OpenDiaryPage("picture_3_4");
  diary->OpenDiaryPage("picture_5_0");
  EXPECT_EQ(progress().m_diary_pictures, (std::vector<int32_t>{3, 5}));
  // The game leaves play while a card appears: the diary closes all the same.
  diary->Close();
  EXPECT_FALSE(diary->IsOpen());
  EXPECT_FALSE(diary->IsBusy());
  EXPECT_EQ(Found(diary->GetParent()).GetActiveChild(), nullptr);
}

// Numbers are read as the C library's atoi reads them: the digits in front, 0 without any.
TEST_F(DiaryTest, PictureNumbersReadTheirLeadingDigitsAndThoseOutsideThePicturesAreRefused) {
  progress().m_diary_pictures = {0, 14};
  struct Case {
    const char* name;
    bool complete;
  } names[] = {{"picture_0", true}, {"picture_14", true},  {"picture_1", false}, {"picture", true},
               {"picture_", true},  {"picture_x", true},   {"picture_-0", true}, {"picture_14b", true},
               {"picture_1 4", false}, {"picture_99999999999", false}};
  for (const auto& c : names) EXPECT_EQ(diary->IsPictureComplete(c.name), c.complete) << c.name;
  for (const char* command : {"picture_15_2", "picture_-1_2", "picture_2147483647", "picture_15x_2"}) {
    diary->OpenDiaryPage(command);
    EXPECT_EQ(progress().m_diary_piece_counts, std::vector<int32_t>(DiaryWindow::kPictures, 0)) << command;
  }
  EXPECT_FALSE(diary->IsOpen());
  // "3x" is picture 3, and a total that reads 0 completes it with this piece.
  diary->OpenDiaryPage("picture_3x_4");
  diary->OpenDiaryPage("picture_5_x");
  EXPECT_EQ(progress().m_diary_piece_counts[3], 1);
  EXPECT_EQ(progress().m_diary_piece_totals[3], 4);
  EXPECT_EQ(progress().m_diary_pictures, (std::vector<int32_t>{0, 14, 5}));
  EXPECT_TRUE(LogHas("diary command picture_3x_4: read as piece of picture 3 of 4"));
}

TEST_F(DiaryTest, ComicsPagesTurnWithinTheUnlockedPagesAndReplayTheirComics) {
  const std::vector<GUIWindow*>& windows = diary->GetComicsWindows();
  auto shown_page = [&] {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (windows[i]->IsShown()) return static_cast<int>(i);
    }
    return -1;
  };
  GUIWindow* left = &Found(diary->FindChild("comics_arrow_left"));
  GUIWindow* right = &Found(diary->FindChild("comics_arrow_right"));
  GUIWindow* view = &Found(diary->FindChild("comics_view"));
  diary->Show();  // nothing unlocked: no page, no arrows, no button to view, and viewing plays nothing
  EXPECT_EQ(shown_page(), -1);
  EXPECT_FALSE(left->IsShown());
  EXPECT_FALSE(right->IsShown());
  EXPECT_FALSE(view->IsShown());
  diary->OnComicsButton(reinterpret_cast<DelegateArg>(view));
  EXPECT_TRUE(played.empty());
  diary->OpenDiaryPage("add_page_2");  // unlocked while open
  diary->OnComicsButton(reinterpret_cast<DelegateArg>(left));
  EXPECT_EQ(shown_page(), 1);
  diary->Close();

  diary->OpenDiaryPage("add_page_1");
  diary->Show();  // the newest page first
  struct Step {
    GUIWindow* button;
    int page;
    bool left, right;
  } steps[] = {{nullptr, 0, true, false}, {right, 0, true, false}, {left, 1, false, true},
               {left, 1, false, true}, {right, 0, true, false}};
  for (const Step& step : steps) {
    if (step.button != nullptr) diary->OnComicsButton(reinterpret_cast<DelegateArg>(step.button));
    EXPECT_EQ(shown_page(), step.page);
    EXPECT_EQ(left->IsShown(), step.left);
    EXPECT_EQ(right->IsShown(), step.right);
  }
  EXPECT_TRUE(view->IsShown());
  diary->OnPictureTab();  // the comics buttons belong to the history page
  EXPECT_FALSE(view->IsShown());
  EXPECT_FALSE(left->IsShown());
  diary->OnHistoryTab();
  EXPECT_TRUE(view->IsShown());
  diary->OnComicsButton(reinterpret_cast<DelegateArg>(view));
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], diary->GetComicsTable().at(1));
  EXPECT_EQ(Found(Found(diary->GetComicsPage()).FindChild("comics_text_00")).GetValue("text_id"), "comics_text_1");
}

// Each bookmark a player sees, found by the word on its label and clicked in its middle on the
// diary's own form, turns to its own page and to none of the others; the goals have no bookmark,
// and a click where theirs would lie turns no page.
TEST_F(DiaryTest, EachBookmarkClickedOnTheFormOpensItsOwnPage) {
  progress().m_petition_state = 1;
  progress().m_scheme_state = 1;
  progress().m_diary_pictures = {2};
  diary->Show();
  Frames(1.0f);  // a player clicks the book once it has opened
  ASSERT_EQ(diary->GetState(), GUIStateWindow::kWorking);
  const auto bookmark = [&](const std::string& word) -> GUIWindow* {
    for (GUIWindow* child : diary->GetChildren()) {
      GUIWindow* label = child->FindChild("label");
      if (label != nullptr && label->GetValue("text_id") == word) return child;
    }
    return nullptr;
  };
  // A player's pointer comes to rest on it before the press; a tap presses in the frame it arrives.
  bool tap = false;
  const auto click_middle = [&](GUIWindow& window) {
    gui->UpdateLayout();
    const Matrix4& world = window.GetWorld();
    PointAt(world.m[12] + window.GetSize().x / 2, world.m[13] + window.GetSize().y / 2);
    if (!tap) GuiFrame();
    GuiFrame(0.02f, true);
    GuiFrame();
    Frames(1.0f);  // the page left has faded out
  };
  const auto pages_shown = [&] {
    std::vector<int> shown;
    for (int page = DiaryWindow::kPetitionPage; page <= DiaryWindow::kGoalsPage; ++page) {
      if (Found(diary->GetPage(page)).IsShown()) shown.push_back(page);
    }
    return shown;
  };
  const struct {
    const char* word;
    int page;
  } turns[] = {{"DIARY_TAB_PICTURES", DiaryWindow::kPicturePage},
               {"DIARY_TAB_PETITION", DiaryWindow::kPetitionPage},
               {"DIARY_TAB_SCHEME", DiaryWindow::kSchemePage},
               {"DIARY_TAB_HISTORY", DiaryWindow::kHistoryPage},
               {"DIARY_TAB_SCHEME", DiaryWindow::kSchemePage}};
  for (const bool taps : {false, true}) {
    tap = taps;
    for (const auto& turn : turns) {
      SCOPED_TRACE(std::string(turn.word) + (tap ? " tapped" : " clicked"));
      GUIWindow* tab = bookmark(turn.word);
      ASSERT_NE(tab, nullptr);
      ASSERT_TRUE(tab->IsShown());
      PointAt(10, 10);  // off the book, where the last frame leaves the leather unhovered
      GuiFrame();
      click_middle(*tab);
      EXPECT_EQ(pages_shown(), std::vector<int>{turn.page});
      EXPECT_EQ(Found(diary->GetComicsPage()).IsShown(), turn.page == DiaryWindow::kHistoryPage);
      ASSERT_TRUE(diary->IsOpen());
    }
  }
  tap = false;
  GUIWindow* goals = bookmark("DIARY_TAB_GOALS");
  ASSERT_NE(goals, nullptr);
  EXPECT_FALSE(goals->IsShown());
  click_middle(*goals);
  EXPECT_EQ(pages_shown(), std::vector<int>{DiaryWindow::kSchemePage});
}

TEST_F(DiaryTest, TheSchemeKeepsItsWordsAtEveryRefresh) {
  // The game's words and the ink the page is written in, to lay the lines out with.
  cResourcePtr<cTextResource> texts;
  ASSERT_TRUE(texts.Assign("en"));
  *gui->GetTextTable() = texts;
  cResourcePtr<cFontResource> ink;
  ASSERT_TRUE(ink.Assign("fonts\\ink"));
  gui->GetFontTable()->Set(5, CountedPtr<GUIFont>(new GUIFont(ink)));
  GUIWindow* first = &Found(diary->GetPage(DiaryWindow::kSchemePage)->FindChild("scheme_text_00"));
  for (const int32_t state : {1, 1, 2, 2, 1}) {
    progress().m_scheme_state = state;
    diary->RefreshSchemePage();
    EXPECT_EQ(first->GetValue("text_id"), state == 1 ? "scheme_1" : "scheme_2") << state;
    EXPECT_FALSE(first->GetValue("text").empty()) << "the page's words are gone at state " << state;
  }
}

TEST_F(DiaryTest, TheStorySoFarFollowsThePagesReached) {
  GUIWindow* first = diary->GetPage(DiaryWindow::kHistoryPage)->FindChild("line_0");
  GUIWindow* last = diary->GetPage(DiaryWindow::kHistoryPage)->FindChild("line_3");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  const struct {
    std::vector<int32_t> pages;
    const char* first;
    const char* last;
  } cases[] = {{{}, "DIARY_HISTORY_0", "DIARY_HISTORY_3"},
               {{0}, "DIARY_HISTORY_1_0", "DIARY_HISTORY_1_3"},
               {{0, 1}, "DIARY_HISTORY_2_0", "DIARY_HISTORY_2_3"},
               {{0, 1, 2}, "DIARY_HISTORY_3_0", "DIARY_HISTORY_3_3"},
               {{0, 1, 2, 7, 9}, "DIARY_HISTORY_3_0", "DIARY_HISTORY_3_3"},  // past the last chapter written
               {{}, "DIARY_HISTORY_0", "DIARY_HISTORY_3"}};                   // a new journey starts again
  for (const auto& c : cases) {
    diary->Close();
    progress().m_comics = c.pages;
    diary->Show();
    EXPECT_EQ(first->GetValue("text_id"), c.first) << c.pages.size();
    EXPECT_EQ(last->GetValue("text_id"), c.last) << c.pages.size();
  }
}

TEST_F(DiaryTest, ADamagedProfileNeverReachesPastTheDiary) {
  diary->Close();
  progress().m_comics = {INT32_MAX, -3, 1000};
  progress().m_diary_pictures = {-1, 15, INT32_MIN, 2};
  progress().m_diary_piece_counts = {1, 2};
  progress().m_diary_piece_totals = std::vector<int32_t>(40, 5);
  progress().m_petition_state = INT32_MIN;
  progress().m_scheme_state = 99;
  diary->Reload();
  EXPECT_EQ(progress().m_diary_piece_totals.size(), static_cast<std::size_t>(DiaryWindow::kPictures));
  EXPECT_TRUE(Found(diary->GetPictureWindow(2)).IsShown());
  diary->Show();
  for (GUIWindow* button : {diary->FindChild("comics_arrow_left"), diary->FindChild("comics_view"),
                            diary->FindChild("comics_arrow_right")}) {
    for (int i = 0; i < 4; ++i) diary->OnComicsButton(reinterpret_cast<DelegateArg>(button));
  }
  diary->OnPictureTab();
  Frames(0.5f);
  ASSERT_EQ(played.size(), 4u);
  for (const auto& list : played) EXPECT_TRUE(list.empty());
  progress().m_comics.clear();  // another profile under a kept position
  diary->OnComicsButton(reinterpret_cast<DelegateArg>(diary->FindChild("comics_view")));
  EXPECT_EQ(diary->GetComicsPosition(), -1);
}

// A name's number is what follows its first nine characters, read as atoi reads it: a short name
// or one without digits there is page 0, which no page of the diary reaches.
TEST(JournalComicsTest, EntriesAreReadByTheNumberAfterTheirNinthCharacter) {
  const std::string text =
      "<journal_comics>"
      "<page name=\"diarypage1\" comics=\"gui\\comics\\a\" other=\"x\"/>"
      "<page name=\"diarypage2\" comics=\"b\"/>"
      "<page name=\"diarypage1\" comics=\"c\"/>"
      "<page name=\"short\" comics=\"d\"/>"
      "<page name=\"diarypageX\" comics=\"e\"/>"
      "<page name=\"diarypage99999999999\" comics=\"f\"/>"
      "<page comics=\"g\"/>"
      "<page name=\"diarypage3\"/>"
      "<page name=\"diarypage4b\" comics=\"h\"/>"
      "</journal_comics>";
  const JournalComics expected = {{0, {"g"}}, {1, {"c"}}, {2, {"b"}}, {3, {}}, {4, {"h"}}, {INT32_MAX, {"f"}}};
  auto load = [](XmlDocument& document, const std::string& bytes) {
    cMemoryStream stream = StreamOf(bytes);
    return document.Load(stream);
  };
  XmlDocument document;
  ASSERT_TRUE(load(document, text));
  EXPECT_EQ(ReadJournalComics(document.GetRoot()), expected);
  // Cut short or garbled, the file reads as far as it parses and never crashes.
  for (std::size_t length = 0; length < text.size(); length += 7) {
    std::string damaged = text.substr(0, length);
    if (length % 2 == 1 && !damaged.empty()) damaged[length / 2] ^= 0x5a;
    XmlDocument part;
    if (load(part, damaged)) ReadJournalComics(part.GetRoot());
  }
}

}  // namespace
