/*
 * Builds the diary window from its forms and keeps it in step with the current profile. The
 * constructor loads the forms, the comics table and the sounds. BuildPages then makes the five
 * pages and wires the tabs, and FindPageWindows collects the named child windows that later code
 * indexes. Show rereads the profile each time the diary opens. Update takes back the mouse, shows
 * the diary tip, and advances the card effect and the picture fade. Hide refuses to close while
 * the card effect runs; Close ends the effect first so that it can.
 */
#include "Sources/adventure/DiaryWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Sources/adventure/NamedChild.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "Sources/shell/userdata/PlayerProfile.h"
#include "gui/include/GUIWidgetSupport.h"
#include "gui/include/WindowEffectOwner.h"
#include "source/Resources/cXmlResource.h"
#include "source/log/cLog.h"
#include "source/particle/ParticleEffectHandle.h"
#include "source/sound/cSoundPlayer.h"
#include "source/timer/cTimerManager.h"

namespace {

constexpr const char* kSource = "Sources\\adventure\\DiaryWindow";
// These are indexed in step with the handlers in BuildPages: "history03" opens the scheme page and
// "history" opens the history page.
constexpr const char* kTabNames[] = {"petition", "picture", "history03", "history", "goals"};
constexpr const char* kComicsButtonNames[] = {"comics_arrow_left", "comics_view", "comics_arrow_right"};

}  // namespace

DiaryWindow::DiaryWindow() : GUIStateWindow("diary", nullptr) {
  if (!SetFormByName(kForm)) LogReport(kLogError, kSource, __LINE__, "the diary's form %s is missing", kForm);
  // The diary starts hidden and appears only through Show.
  SetState(kHidden);
  {
    cResourcePtr<cXmlResource> comics;
    if (comics.Assign(kComicsResource)) {
      m_comics_table = ReadJournalComics(comics->GetRoot());
    } else {
      LogReport(kLogWarning, kSource, __LINE__, "%s is missing: the diary replays no comics", kComicsResource);
    }
  }
  m_card_effect.Assign(kCardEffect);
  // Each comics button starts hidden; a missing one is skipped.
  for (int i = 0; i < 3; ++i) {
    m_comics_buttons[i] = FindNamedChild(this, kComicsButtonNames[i]);
    if (m_comics_buttons[i] == nullptr) continue;
    m_comics_buttons[i]->Show(false);
    m_comics_buttons[i]->SetEvent("on_click", MakeMemberDelegate(this, &DiaryWindow::OnComicsButton));
  }
  // FindPageWindows searches m_comics_page and m_pages, so it must run after BuildPages.
  BuildPages();
  FindPageWindows();
  m_success_sound.Assign(kSuccessSound);
  m_page_sound.Assign(kPageSound);
}

DiaryWindow::~DiaryWindow() {
  m_effect.reset();  // before the windows it draws with
  // The effect handle was built with a raw pointer to this owner, so the owner is released after
  // the handle.
  m_effect_owner.reset();
}

void DiaryWindow::BuildPages() {
  // Made as a child of the diary, like the pages below, so the window tree owns it.
  m_comics_page = new GUIStateWindow("comics", this);
  if (!m_comics_page->SetFormByName(kComicsForm)) {
    LogReport(kLogError, kSource, __LINE__, "the diary's form %s is missing", kComicsForm);
  }
  m_comics_page->SetState(kHidden);
  // Collects "comics_1", "comics_2" and so on up to the first gap, so index i holds comics page i
  // + 1.
  for (int i = 1;; ++i) {
    GUIWindow* window = m_comics_page->FindChild("comics_" + std::to_string(i));
    if (window == nullptr) break;
    window->Show(false);
    m_comics_windows.push_back(window);
  }
  m_comics_position = 0;
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    m_pages[i] = new GUIStateWindow(kPages[i][0], this);
    if (!m_pages[i]->SetFormByName(kPages[i][1])) {
      LogReport(kLogError, kSource, __LINE__, "the diary's form %s is missing", kPages[i][1]);
    }
    m_pages[i]->SetState(kHidden);
  }
  using Handler = DelegateArg (DiaryWindow::*)(DelegateArg);
  const Handler handlers[] = {&DiaryWindow::OnPetitionTab, &DiaryWindow::OnPictureTab, &DiaryWindow::OnSchemeTab,
                              &DiaryWindow::OnHistoryTab, &DiaryWindow::OnGoalsTab};
  // A tab missing from the form stays null and gets no handler.
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    m_tabs[i] = FindNamedChild(this, kTabNames[i]);
    if (m_tabs[i] != nullptr) m_tabs[i]->SetEvent("on_click", MakeMemberDelegate(this, handlers[i]));
  }
  for (const char* name : {"goals", "petition", "picture", "history03", "button_picture", "button_petition",
                           "button_scheme"}) {
    ShowChild(name, false);
  }
  for (int page : {kPetitionPage, kPicturePage, kSchemePage, kHistoryPage}) m_pages[page]->GUIStateWindow::Hide();
  for (const char* name : {"button_history", "button_picture", "button_petition", "button_scheme"}) {
    if (GUIWindow* button = FindNamedChild(this, name)) button->MoveToFront(false);
  }
}

void DiaryWindow::FindPageWindows() {
  // Numbered from 00 up to the first missing name.
  for (int i = 0;; ++i) {
    GUIWindow* text = m_comics_page->FindChild(TwoDigitName("comics_text_", i));
    if (text == nullptr) break;
    m_comics_texts.push_back(text);
  }
  GUIStateWindow* pictures = m_pages[kPicturePage];
  // Picture n's windows carry kPictureWindowNumbers[n] in their names. For example, picture 1 uses
  // "picture_11", "picture_stroke_11" and "picture_stroke_text_11". Any name not found leaves a
  // null entry.
  for (int n = 0; n < kPictures; ++n) {
    const std::string number = std::to_string(kPictureWindowNumbers[n]);
    m_picture_windows[n] = FindNamedChild(pictures, "picture_" + number);
    m_strokes[n] = FindNamedChild(pictures, "picture_stroke_" + number);
    m_stroke_texts[n] = FindNamedChild(pictures, "picture_stroke_text_" + number);
  }
  m_fading = nullptr;
}

std::string DiaryWindow::TwoDigitName(const char* prefix, int i) {
  char digits[16];
  // Pads to at least two digits: 3 gives "03" and 10 gives "10".
  std::snprintf(digits, sizeof digits, "%02d", i);
  return prefix + std::string(digits);
}

void DiaryWindow::Show() {
  if (!CanShowDialog(this)) return;  // without its form the diary would be an invisible window holding the mouse
  const ProfileProgress* progress = Progress();
  // This is the newest unlocked comics page: three pages give position 2, and no pages or no
  // profile give -1.
  m_comics_position = progress != nullptr ? static_cast<int32_t>(progress->m_comics.size()) - 1 : -1;
  // While open, the diary takes the mouse as its own active child.
  SetActiveChild(this, this);
  // The diary opens on the history page before the window itself is shown.
  OnHistoryTab();
  GUIStateWindow::Show();
  RefreshPictures();
  // The picture tab appears only once a picture is complete or has pieces in progress.
  const bool pictures = progress != nullptr && (!progress->m_diary_pictures.empty() || HasPictureInProgress());
  ShowChild("picture", pictures);
  ShowChild("button_picture", pictures);
  RefreshPetitionPage();
  RefreshSchemePage();
  RefreshHistoryPage();
}

void DiaryWindow::Hide() {
  if (m_effect != nullptr) return;  // the card of a completed picture is still appearing
  if (GetActiveChild() != nullptr) {
    // Releases the mouse on the diary and on its parent, so input below reaches the scene again.
    SetActiveChild(this, nullptr);
    if (GetParent() != nullptr) SetActiveChild(GetParent(), nullptr);
  }
  GUIStateWindow::Hide();
  // A pending picture hint is dropped when the diary closes.
  m_picture_hint_pending = false;
}

void DiaryWindow::Close() {
  // Ending the effect first lets the Hide below go through. The fading picture is set fully
  // opaque, as if its fade had finished.
  m_effect.reset();
  if (m_fading != nullptr) m_fading->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  m_fading = nullptr;
  if (IsOpen() || GetActiveChild() != nullptr) Hide();
}

bool DiaryWindow::HandleMouse(const Vector2& point, bool button_down) {
  // A bookmark or button that takes the mouse is on the book too: the leather's own hover is not
  // worked out in a frame where a child above it takes the mouse, and a press that reaches a
  // bookmark in the same frame as the pointer would close the diary instead of turning its page.
  const bool taken = IsVisible() && GetState() == kWorking && GUIWindow::HandleMouse(point, button_down);
  // While the diary is visible, every event is reported as handled, so nothing beneath it receives
  // the event.
  if (!IsVisible()) return false;
  GUIWindow* book = FindChild("history_back");
  const bool over_book = taken || (book != nullptr && book->IsHover());
  // std::exchange reads the flag and clears it, so only one call after a regain is spared.
  const bool regained = std::exchange(m_mouse_regained, false);
  // A fresh left press that is off the book and taken by no child closes the diary.
  if (!over_book && !regained && IsLeftButtonFreshPress()) {
    Hide();
    return true;
  }
  return true;
}

bool DiaryWindow::Update() {
  if (!IsVisible()) return false;
  // A speech window shown over the open diary holds the mouse while it speaks; then the diary
  // takes it back, or the scene and the panel beneath would get the clicks.
  if (m_open && GetParent() != nullptr && GetParent()->GetActiveChild() == nullptr) {
    SetActiveChild(this, this);
    m_mouse_regained = true;  // the click that ended the speech does not close the diary too
  }
  // The tip slot is cleared before the phrase plays, so the diary hint plays only once.
  if (ProfileProgress* progress = Progress(); progress != nullptr && progress->m_tips[kDiaryTip] != 0) {
    progress->m_tips[kDiaryTip] = 0;
    if (m_links.show_phrase) m_links.show_phrase("diary_hint");
  }
  UpdateEffect();
  const cTimerManager* timers = cTimerManager::PeekInstance();
  // Without a timer manager the delta is zero and the fade stands still.
  UpdateFade(timers != nullptr ? timers->GetFrameDelta() : 0.0f);
  return GUIStateWindow::Update();
}

void DiaryWindow::UpdateEffect() {
  // The handle is dropped once the effect reports it has finished, which also lets Hide work
  // again.
  if (m_effect == nullptr || !m_effect->IsFinished()) return;
  m_effect.reset();
  if (m_picture_hint_pending) {
    m_picture_hint_pending = false;
    if (m_links.show_phrase) m_links.show_phrase("picture_hint");
  }
}

void DiaryWindow::UpdateFade(float dt) {
  if (m_fading == nullptr) return;
  m_fade_time -= dt;
  // With kFadeSeconds at 1, after 0.25 seconds the time left is 0.75 and alpha is 0.25. The clamp
  // holds alpha at 1 once the time runs out.
  const float alpha = std::clamp(1.0f - m_fade_time, 0.0f, 1.0f);
  m_fading->SetColor(Vector4(1.0f, 1.0f, 1.0f, alpha));
  // One last opaque colour is set before the picture is let go.
  if (m_fade_time < 0.0f) m_fading = nullptr;
}

// ---- tabs ---------------------------------------------------------------------------------------

void DiaryWindow::OpenTab(int page, bool sound) {
  // Every tab change hides the comics page; only OnHistoryTab shows it again afterwards.
  m_comics_page->GUIStateWindow::Hide();
  for (GUIWindow* tab : m_tabs) {
    if (tab != nullptr) tab->SetEnabled(true);
  }
  for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
    if (i != page) m_pages[i]->GUIStateWindow::Hide();
  }
  m_pages[page]->GUIStateWindow::Show();
  // The comics buttons belong to the history page: its tab shows them again.
  for (GUIWindow* button : m_comics_buttons) {
    if (button != nullptr) button->Show(false);
  }
  ShowChild("button_comics_view", false);
  if (sound) PlaySound(m_page_sound);
}

DelegateArg DiaryWindow::OnPetitionTab(DelegateArg) {
  OpenTab(kPetitionPage, true);
  return 0;
}

DelegateArg DiaryWindow::OnPictureTab(DelegateArg) {
  OpenTab(kPicturePage, true);
  RefreshPictures();
  return 0;
}

DelegateArg DiaryWindow::OnSchemeTab(DelegateArg) {
  OpenTab(kSchemePage, true);
  return 0;
}

DelegateArg DiaryWindow::OnGoalsTab(DelegateArg) {
  OpenTab(kGoalsPage, true);
  m_pages[kGoalsPage]->MoveToFront(false);
  return 0;
}

DelegateArg DiaryWindow::OnHistoryTab(DelegateArg) {
  // The history tab plays no page sound, and Show opens this tab every time the diary opens.
  OpenTab(kHistoryPage, false);
  m_comics_page->GUIStateWindow::Show();
  // The diary passes itself as the sender.
  OnComicsButton(reinterpret_cast<DelegateArg>(this));
  return 0;
}

void DiaryWindow::ShowChild(const char* name, bool shown) {
  if (GUIWindow* child = FindNamedChild(this, name)) child->Show(shown);
}

void DiaryWindow::PlaySound(const cResourcePtr<cSoundResource>& sound) {
  if (sound) cSoundPlayer::GetInstance()->Play(sound, false);
}

GUIWindow* DiaryWindow::FindCard(const std::string& name) const { return FindChild(name); }

void DiaryWindow::NotifyNotice() {
  if (m_links.notice) m_links.notice();
}

ProfileProgress* DiaryWindow::Progress() {
  // Without a profile the diary has no progress, and callers get null.
  if (CurrentProfile == nullptr) return nullptr;
  ProfileProgress& progress = CurrentProfile->m_progress;
  // A profile from an older or damaged file may hold shorter lists than there are pictures.
  if (progress.m_diary_piece_counts.size() < kPictures) progress.m_diary_piece_counts.resize(kPictures, 0);
  if (progress.m_diary_piece_totals.size() < kPictures) progress.m_diary_piece_totals.resize(kPictures, 0);
  return &progress;
}
