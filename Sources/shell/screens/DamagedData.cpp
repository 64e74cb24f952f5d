#include "Sources/shell/screens/DamagedData.h"

#include <deque>
#include <mutex>
#include <set>

#include "Sources/shell/ApplicationFrame.h"
#include "Sources/shell/screens/MessageBoxes.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "source/Resources/MissedData.h"
#include "source/log/cLog.h"

namespace {

constexpr const char* kSource = "Sources\\shell\\screens";
constexpr const char* kDamaged = " is missing or damaged in the game data";
// The engine's type words of the data told once a run.
constexpr const char* kPictureType = "texture";
constexpr const char* kSoundType = "sound";

struct Report {
  std::string what;
  bool fatal = false;
  MissedPart missed = MissedPart::kScreen;
};

struct Reports {
  std::mutex lock;                // pictures and sounds may be noted off the main thread
  std::set<std::string> logged;   // what was logged, with "!" when fatal; bounded by the game's data
  std::set<std::string> queued;   // what was put before the player once
  std::deque<Report> waiting;     // a fatal report first
  std::set<MissedPart> told;      // pictures and sounds are told once
  bool fatal = false;
  std::string failure;
};

Reports& State() {
  static Reports reports;
  return reports;
}

// The text of the key, or the English words when the text table lacks it.
std::u16string TextOr(const char* key, const char16_t* english) {
  const std::u16string text = ShellText(key);
  return text.empty() ? std::u16string(english) : text;
}

std::u16string BoxTitle() { return TextOr("screen_damaged_title", u"Damaged game data"); }

std::u16string BoxText(const Report& report) {
  if (report.fatal) return TextOr("screen_damaged_fatal", u"The game cannot go on. Please reinstall the game.");
  switch (report.missed) {
    case MissedPart::kPicture:
      return TextOr("picture_damaged", u"Some pictures of the game are missing or damaged. Please reinstall the game.");
    case MissedPart::kSound:
      return TextOr("sound_damaged", u"Some sounds of the game are missing or damaged. Please reinstall the game.");
    default:
      return TextOr("screen_damaged", u"This screen cannot be shown. Please reinstall the game.");
  }
}

std::string WhyItEnds(const std::string& what) { return what + kDamaged; }

// Without its texts the box's one button would be blank.
void NameTheOkButton() {
  GameMessageBox* box = GetMessageBox();
  GUIWindow* ok = box != nullptr ? box->FindChild("ok") : nullptr;
  if (ok != nullptr && ShellText("OK").empty()) SetChildText(*ok, "label", u"OK");
}

void EndProgram(const std::string& why) {
  Reports& state = State();
  if (state.failure.empty()) state.failure = why;
  QuitApplicationFrame(0);
}

// The first waiting report, taken off the queue; false when none waits.
bool TakeWaiting(Report& report) {
  Reports& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  while (!state.waiting.empty()) {
    report = state.waiting.front();
    state.waiting.pop_front();
    if (report.missed == MissedPart::kScreen || report.fatal || state.told.insert(report.missed).second) return true;
  }
  return false;
}

// A copy of the fatal report waiting; false when none waits.
bool PeekFatal(Report& report) {
  Reports& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  if (state.waiting.empty() || !state.waiting.front().fatal) return false;
  report = state.waiting.front();
  return true;
}

// Any thread: the engine could not have a resource.
void OnMissedData(const char* type, const std::string& name) {
  const std::string word = type;
  if (word == kPictureType) ReportDamagedData("the picture \"" + name + "\"", false, MissedPart::kPicture);
  if (word == kSoundType) ReportDamagedData("the sound \"" + name + "\"", false, MissedPart::kSound);
}

}  // namespace

void ReportDamagedData(const std::string& what, bool fatal, MissedPart missed) {
  Reports& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  if (state.logged.insert(what + (fatal ? "!" : "")).second) {
    LogReport(kLogError, kSource, __LINE__, "%s%s%s", what.c_str(), kDamaged,
              fatal ? "; the game cannot go on" : "; the game goes on without it");
  }
  if (fatal) {
    state.fatal = true;
    // One fatal report is told: the first.
    if (state.waiting.empty() || !state.waiting.front().fatal) state.waiting.push_front(Report{what, true, missed});
    return;
  }
  // Told once, however often it is missed.
  if (state.queued.insert(what).second) state.waiting.push_back(Report{what, false, missed});
}

void ReportUnbuiltScreen(const std::string& screen, bool fatal) {
  ReportDamagedData("the game's screen " + screen + " cannot be built: its form", fatal);
}

void ListenForMissedPicturesAndSounds(bool listen) { SetMissedDataListener(listen ? &OnMissedData : nullptr); }

void ShowDamagedDataReports() {
  if (IsMessageBoxShown()) return;
  Report report;
  if (!TakeWaiting(report)) return;
  const std::u16string title = BoxTitle();
  const std::u16string text = BoxText(report);
  if (!CanMessageBoxSay(title, text)) {
    if (!report.fatal) return;  // said in the log; nothing stops the game
    LogReport(kLogError, kSource, __LINE__, "the message box cannot be drawn to say so: the game ends");
    EndProgram(WhyItEnds(report.what));
    return;
  }
  if (!report.fatal) {
    ShowMessageBox(title, text);
  } else {
    const std::string why = WhyItEnds(report.what);
    State().failure = why;  // closing the window instead of OK ends the same way
    ShowMessageBox(title, text, MakeCallableDelegate([why](DelegateArg) { EndProgram(why); }));
  }
  NameTheOkButton();
}

void EndAtOnceWhenNoBoxCanTell() {
  Report report;
  if (PeekFatal(report) && !CanMessageBoxSay(BoxTitle(), BoxText(report))) ShowDamagedDataReports();
}

bool IsGameDataFatal() {
  Reports& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.fatal;
}

const std::string& GetShellFailure() { return State().failure; }

void ResetDamagedDataReports() {
  Reports& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.logged.clear();
  state.queued.clear();
  state.waiting.clear();
  state.told.clear();
  state.fatal = false;
  state.failure.clear();
}
