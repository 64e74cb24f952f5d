// The diary's commands from the location scripts, its comics file, and picture completion.

#include <algorithm>
#include <charconv>

#include "Sources/adventure/DiaryWindow.h"
#include "Sources/shell/userdata/PlayerProfile.h"
#include "gui/include/WindowEffectOwner.h"
#include "source/log/cLog.h"
#include "source/particle/ParticleEffectHandle.h"
#include "source/properties/NumberText.h"
#include "source/render/RenderObject.h"
#include "source/sound/cSoundPlayer.h"
#include "source/xml/XmlNode.h"

namespace {

// Turns the command strings of location scripts, and the comics file, into the current profile's
// diary progress. OpenDiaryPage splits a command at its first underscore and routes it. Picture
// pieces go through AddPicturePiece, which calls CompletePicture once a picture's count reaches
// its total. Petition, scheme and comics page commands write profile fields and refresh a page,
// and aim commands edit the stored name list. Every number is read by ReadDiaryNumber, whose plain
// flag only decides whether a warning is logged.
constexpr const char* kSource = "Sources\\adventure\\DiaryWindow";

// True only when the text begins with the prefix: rfind starting at position 0 can match nowhere
// else.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Splits at the first "_": without one, the head is the whole text and the tail is empty.
std::pair<std::string, std::string> SplitFirst(const std::string& text) {
  // Example: "picture_3_5" gives "picture" and "3_5"; the picture command then splits that tail
  // again.
  const std::size_t at = text.find('_');
  if (at == std::string::npos) return {text, std::string()};
  return {text.substr(0, at), text.substr(at + 1)};
}

template <typename T>
void AppendOnce(std::vector<T>& list, const T& value) {
  // A linear search keeps the list in order of first arrival and never adds a value twice.
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// The plain check and the returned value are worked out separately. std::from_chars, after one
// optional leading '+', must consume the whole text, while the value always comes from
// ParseDecimalInt. Examples: "+12" and "-3" are plain, "12a" and " 7" are not, and a number beyond
// int32_t fails as out of range, so it is not plain.
int32_t ReadDiaryNumber(const std::string& text, bool* plain) {
  if (plain != nullptr) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    int32_t whole = 0;
    const auto [end, error] = std::from_chars(first, last, whole);
    *plain = text.empty() || (error == std::errc() && end == last);
  }
  return static_cast<int32_t>(ParseDecimalInt(text));
}

JournalComics ReadJournalComics(const XmlNode& root) {
  JournalComics table;
  for (const XmlNode* entry = root.GetFirstChild(); entry != nullptr; entry = entry->GetNext()) {
    const XmlNode* name = entry->FindAttribute("name");
    const std::string text = name != nullptr ? name->GetValue() : std::string();
    // A name of nine characters or fewer leaves an empty tail, which is always logged.
    const std::string tail = text.size() > 9 ? text.substr(9) : std::string();
    bool plain = false;
    const int32_t number = ReadDiaryNumber(tail, &plain);
    if (tail.empty() || !plain) {
      LogReport(kLogWarning, kSource, __LINE__, "the comics entry \"%s\" names no plain page number: read as page %d",
                text.c_str(), number);
    }
    std::vector<std::string> pages;
    for (const XmlNode* attribute = entry->GetFirstAttribute(); attribute != nullptr; attribute = attribute->GetNext()) {
      if (attribute->GetName() == "comics") pages.push_back(attribute->GetValue());
    }
    // operator[] overwrites, so a later entry with the same number replaces the earlier entry's
    // resources.
    table[number] = std::move(pages);
  }
  return table;
}

void DiaryWindow::OpenDiaryPage(const std::string& command) {
  const auto [head, tail] = SplitFirst(command);
  ProfileProgress* progress = Progress();
  // Without a profile no command has any effect, not even a warning.
  if (progress == nullptr) return;
  if (head == "picture") {
    // Example: "picture_3_5" adds a piece to picture 3 with total 5. A part that is not a plain
    // number is logged but still used as read.
    const auto [number_text, total_text] = SplitFirst(tail);
    bool number_plain = false, total_plain = false;
    const int32_t number = ReadDiaryNumber(number_text, &number_plain);
    const int32_t total = ReadDiaryNumber(total_text, &total_plain);
    if (!number_plain || !total_plain) {
      LogReport(kLogWarning, kSource, __LINE__, "diary command %s: read as piece of picture %d of %d", command.c_str(),
                number, total);
    }
    AddPicturePiece(number, total);
  } else if (head == "add" && StartsWith(tail, "petition")) {
    NotifyNotice();
    // Only a single digit from 1 to 7 after "petition_" sets the state, so "add_petition_4" gives
    // 4. Any other petition command still notifies and refreshes but keeps the old state.
    if (tail.size() == 10 && StartsWith(tail, "petition_") && tail[9] >= '1' && tail[9] <= '7') {
      progress->m_petition_state = tail[9] - '0';
    }
    RefreshPetitionPage();
  } else if (head == "add" && StartsWith(tail, "scheme")) {
    NotifyNotice();
    // Unlike the petition, any scheme command other than the two known ones resets the state to 0.
    progress->m_scheme_state = tail == "scheme_1" ? 1 : tail == "scheme_2" ? 2 : 0;
    RefreshSchemePage();
  } else if (head == "add" && StartsWith(tail, "page")) {
    NotifyNotice();
    AddComicsPage(tail);
  } else if (head == "aim") {
    // The whole command, prefix included, is stored, and only once.
    AppendOnce(progress->m_diary_names, command);
  } else if (head == "$aim") {
    auto& names = progress->m_diary_names;
    // "$aim_x" finds the stored "aim_x" and rewrites it in place with the leading '$', keeping its
    // position. Without a match nothing changes.
    auto found = std::find(names.begin(), names.end(), command.substr(1));
    if (found != names.end()) *found = command;
  }
}

void DiaryWindow::AddComicsPage(const std::string& tail) {
  // Five characters are skipped, so "page_3" reads 3.
  const int32_t page = ReadDiaryNumber(tail.size() > 5 ? tail.substr(5) : std::string());
  // Pages count from 1; page 0, a negative one or one past the comics windows changes nothing.
  if (page < 1 || static_cast<std::size_t>(page) > m_comics_windows.size()) {
    LogReport(kLogWarning, kSource, __LINE__, "diary page \"%s\" is none of the %zu comics pages", tail.c_str(),
              m_comics_windows.size());
    return;
  }
  // Stored zero-based: page 3 becomes index 2, matching m_comics_windows, where "comics_1" sits at
  // index 0.
  AppendOnce(Progress()->m_comics, page - 1);
}

void DiaryWindow::AddPicturePiece(int32_t number, int32_t total) {
  // This bound guards the fixed-size picture arrays and the piece lists that Progress() has grown
  // to kPictures.
  if (number < 0 || number >= kPictures) {
    LogReport(kLogWarning, kSource, __LINE__, "diary picture %d is none of the %d pictures", number, kPictures);
    return;
  }
  ProfileProgress* progress = Progress();
  int32_t& count = progress->m_diary_piece_counts[number];
  // The count saturates instead of overflowing once it reaches INT32_MAX.
  if (count < INT32_MAX) ++count;
  // The latest command's total replaces any earlier one.
  progress->m_diary_piece_totals[number] = total;
  // Example: with total 3, the first two pieces only flash the diary button and the third (count
  // 3) completes the picture. A total of zero or less completes on the first piece. Pieces that
  // arrive after completion complete it again, and AppendOnce keeps the completed list free of
  // duplicates.
  if (count < total) {
    NotifyNotice();
    return;
  }
  CompletePicture(number);
}

void DiaryWindow::CompletePicture(int number) {
  GUIWindow* picture = m_picture_windows[number];
  // The picture starts fully transparent; UpdateFade raises its alpha over kFadeSeconds.
  m_fading = picture;
  if (picture != nullptr) picture->SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.0f));
  m_fade_time = kFadeSeconds;
  // The old handle is released before the owner it was built with is replaced.
  m_effect.reset();
  m_effect_owner = std::make_unique<WindowEffectOwner>(picture != nullptr ? picture : this);
  m_effect = std::make_unique<ParticleEffectHandle>(m_card_effect.Get(), m_effect_owner.get(), kFadeSeconds);
  Vector3 at;
  if (const RenderObject* model = picture != nullptr ? picture->GetVisual().GetModel() : nullptr) {
    const Matrix4& world = model->GetWorldMatrix();
    // Elements 12 and 13 are the translation of the model's world matrix. Without a model, the
    // effect starts at a default-constructed Vector3.
    at = Vector3(world.m[12], world.m[13], 0.0f);
  }
  if (m_effect->GetSystem() != nullptr) m_effect->StartAt(at);
  AppendOnce(Progress()->m_diary_pictures, static_cast<int32_t>(number));
  // UpdateEffect shows the picture hint once the card effect has finished.
  m_picture_hint_pending = true;
  // Show always opens the history tab, so the picture tab is opened after it.
  Show();
  PlaySound(m_success_sound);
  OnPictureTab();
}

bool DiaryWindow::IsPictureComplete(const std::string& name) const {
  if (CurrentProfile == nullptr) return false;
  // Eight characters, the length of "picture_", are skipped, so "picture_4" reads 4. The profile
  // is read directly, without the list growing that Progress() does.
  const int32_t number = ReadDiaryNumber(name.size() > 8 ? name.substr(8) : std::string());
  const std::vector<int32_t>& pictures = CurrentProfile->m_progress.m_diary_pictures;
  return std::find(pictures.begin(), pictures.end(), number) != pictures.end();
}
