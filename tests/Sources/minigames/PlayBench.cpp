#include "tests/Sources/minigames/PlayBench.h"

#include <algorithm>
#include <cmath>

#include "Sources/minigames/MiniGameFactory.h"
#include "gui/include/GUIFont.h"
#include "gui/include/GUIFontTable.h"
#include "gui/include/TextTable.h"
#include "gui/include/cFontResource.h"
#include "platform/input/headless/HeadlessInput.h"
#include "platform/os/os.h"
#include "source/input/cInput.h"
#include "source/render/RenderObject.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundPlayer.h"
#include "source/sound/cSoundResource.h"

namespace {

// The hint window shows the intro until the test says the hero has finished speaking.
class BenchIntro : public MiniGameIntro {
 public:
  explicit BenchIntro(BenchHost& host) : m_host(host) {}
  // Only an intro that was actually shown clears `speaking`, so destroying an unshown intro leaves
  // the host's state alone.
  ~BenchIntro() override {
    if (m_showing) m_host.speaking = false;
  }
  void Show() override {
    // IsPhraseShown reports true from here until this intro is destroyed.
    m_showing = m_host.speaking = true;
    ++m_host.intros_shown;
  }

 private:
  BenchHost& m_host;
  bool m_showing = false;
};

// The slots of "game_init\\game_init".
constexpr const char* kFonts[] = {"fonts\\main",    "fonts\\title", "fonts\\small", "fonts\\button",
                                  "fonts\\heading", "fonts\\ink",   "fonts\\digits"};

// Casts a ray straight along z through the GUI point, starting in front of the models at z = -100.
bool PicksModel(const RenderObject& model, const Vector2& point) {
  return model.PickByRay(Vector3(point.x, point.y, -100.0f), Vector3(0.0f, 0.0f, 1100.0f));
}

}  // namespace

// ---- the stand-in host ----------------------------------------------------------------------------------

void BenchHost::SetButtonMode(const std::string&, bool on, const DelegatePtr& on_click, int) {
  // The handler is kept only while the button is shown, so a hidden button has no delegate to
  // invoke.
  exit_shown = on;
  exit_handler = on ? on_click : DelegatePtr();
}

bool BenchHost::HandleExitButtonMouse(const Vector2& point, bool) {
  const cInput* input = cInput::PeekInstance();
  // The rectangle includes its edges: x 880 to 1000, y 20 to 60.
  const bool inside = point.x >= kExitX && point.x <= kExitX + kExitW && point.y >= kExitY && point.y <= kExitY + kExitH;
  // While the button is shown, any point inside is taken (true) even without a press, so the game
  // does not see it.
  if (!exit_shown || !inside) return false;
  if (input != nullptr && input->Mouse().IsPressed(cInput::kMouseLeft) && exit_handler) {
    DelegatePtr handler = exit_handler;  // the handler may change the panel
    handler->Invoke(0);
  }
  return true;
}

std::unique_ptr<MiniGameIntro> BenchHost::MakeIntro(const std::string&, const std::string& key) {
  // Only the configured key gets an intro; an empty `intro_key` means none does, and nullptr means
  // no hint window.
  if (intro_key.empty() || key != intro_key) return nullptr;
  return std::make_unique<BenchIntro>(*this);
}

void BenchHost::ShowMessageBox(const std::string& title_key, const std::string& text_key) {
  box_title = title_key;
  box = text_key;
}

void BenchHost::ShowYesNoBox(const std::string& title_key, const std::string& text_key, const DelegatePtr& yes,
                             const DelegatePtr& no) {
  box_title = title_key;
  box = text_key;
  yes_handler = yes;
  no_handler = no;
}

void BenchHost::ForgetCallbacksOf(const void* object) {
  // Drops any of the three handlers bound to the object, so a deleted game's delegates are never
  // invoked later.
  for (DelegatePtr* handler : {&yes_handler, &no_handler, &exit_handler}) {
    if (*handler && (*handler)->GetObject() == object) *handler = DelegatePtr();
  }
}

bool BenchHost::Answer(bool yes) {
  // Only the skip box is answered; any other box returns false and keeps its handlers.
  if (box != "skip_minigame") return false;
  box.clear();
  DelegatePtr handler = yes ? yes_handler : no_handler;
  // Both handlers are dropped before the call, so a handler that opens a new box keeps the fresh
  // ones it sets.
  yes_handler = no_handler = DelegatePtr();
  if (handler) handler->Invoke(0);
  return true;
}

// ---- the bench --------------------------------------------------------------------------------------------

void PlayBench::SetUp() {
  GuiTest::SetUp();
  // The client area equals the GUI's reference size, so SetPointer's pixel mapping is one to one.
  window::headless::SetClientSize(static_cast<int>(GUISystem::kReferenceWidth),
                                  static_cast<int>(GUISystem::kReferenceHeight));
  ASSERT_TRUE(cInput::GetInstance()->InitInput());
  MountData();
  // The font's slot is its position in kFonts.
  for (int slot = 0; slot < static_cast<int>(std::size(kFonts)); ++slot) {
    cResourcePtr<cFontResource> font;
    ASSERT_TRUE(font.Assign(kFonts[slot])) << kFonts[slot];
    Found(gui->GetFontTable()).Set(slot, CountedPtr<GUIFont>(new GUIFont(font)));
  }
  cResourcePtr<cTextResource> texts;
  ASSERT_TRUE(texts.Assign("en"));
  *gui->GetTextTable() = texts;
  cSoundManager::GetInstance()->GetDevice().StopThread();
  // Seeded to 0 so games that draw see the same sequence in every test.
  SetRandState(0);
  // A single location named after the stage; Stored and Record read it as front().
  profile.m_stage = kStage;
  profile.m_locations.emplace_back();
  profile.m_locations.front().m_name = kStage;
  profile.m_progress.m_hints = 3;
  CurrentProfile = &profile;
  SetMiniGameHost(&host);
  Frame();
}

void PlayBench::TearDown() {
  while (!m_games.empty()) Destroy(m_games.back());
  SetMiniGameHost(nullptr);
  CurrentProfile = nullptr;
  // Releases the mouse and keys so headless input does not carry into the next test.
  input::headless::SetMouseButton(input::kButtonLeft, false);
  input::headless::ReleaseAllKeys();
  GuiTest::TearDown();
  m_groups.clear();
}

void PlayBench::MountData() {
  RegisterSoundResourceType();
  // The data the content tool built beside the test programs.
  const std::string folder = os::ExecutableDirectory();
  for (const char* group : {"data", "localization"}) {
    // Each group mounts from the executable's folder; a failure ends SetUp.
    m_groups.push_back(std::make_unique<cResourceLocation>(group, folder));
    ASSERT_TRUE(m_groups.back()->Mount()) << "no " << group << " beside " << folder;
  }
}

MiniGame* PlayBench::Make(const std::string& name) {
  MiniGame* game = CreateMiniGame(user, name);
  // A null from the factory is not recorded; Start's Found ends the test on it.
  if (game != nullptr) m_games.push_back(game);
  return game;
}

MiniGame* PlayBench::Adopt(MiniGame* game) {
  m_games.push_back(game);
  return game;
}

void PlayBench::Destroy(MiniGame* game) {
  // Removes every entry for the game, so a game adopted twice is still deleted once.
  m_games.erase(std::remove(m_games.begin(), m_games.end(), game), m_games.end());
  // Clears the running game so Frame stops calling UpdatePause on a deleted object.
  if (m_running == game) m_running = nullptr;
  delete game;
}

void PlayBench::Begin(MiniGame* game) {
  game->Start();
  m_running = game;
}

void PlayBench::Play(MiniGame* game) {
  Begin(game);
  // Stops when the game is working with its hold-off spent, or after 2 s (100 frames of 0.02 s).
  for (float t = 0.0f; t < 2.0f && (game->GetState() != GUIStateWindow::kWorking || game->GetMouseHoldOff() != 0);
       t += kFrame) {
    Frame();
  }
}

void PlayBench::PlayOut(MiniGame* game) {
  // At most 100 frames, leaving early once the game is hidden.
  for (float t = 0.0f; t < 2.0f && game->GetState() != GUIStateWindow::kHidden; t += kFrame) Frame();
}

void PlayBench::ExpectWonAfter(MiniGame& game, float waiting, float then) {
  RunFor(waiting);
  EXPECT_EQ(game.GetResult(), "wait") << game.GetName() << " still on after " << waiting << " s";
  RunFor(then);
  EXPECT_EQ(game.GetResult(), "win") << game.GetName();
}

void PlayBench::Frame(float dt) {
  clock->Advance(dt);
  cTimerManager::GetInstance()->UpdateFrameTime();
  cInput::GetInstance()->UpdateInput();
  if (cSoundManager* sound = cSoundManager::PeekInstance()) sound->Update();
  if (cSoundPlayer* player = cSoundPlayer::PeekInstance()) player->Update();
  gui->Update();
  // The location looks after its running game once a frame.
  if (m_running != nullptr && m_running->GetResult() == "wait") m_running->UpdatePause();
  RenderManager::GetInstance()->RenderFrame();
}

void PlayBench::RunFor(float seconds, float dt) {
  // Comparing with half a frame added gives the nearest frame count despite float drift:
  // RunFor(1.5) runs exactly 75 frames of 0.02.
  for (float t = 0.0f; t + dt / 2 < seconds; t += dt) Frame(dt);
}

// Example: GUI (100, 0) becomes client pixel (100, 767) at 768 high; adding 0.5 before the cast
// rounds to the nearest pixel.
void PlayBench::SetPointer(const Vector2& point) {
  // The cursor maps client pixel (x, y) to GUI (x, h - 1 - y) on a window of the GUI's size.
  window::headless::SetMousePosition(static_cast<int>(point.x + 0.5f),
                                     static_cast<int>(GUISystem::kReferenceHeight - 1.0f - point.y + 0.5f));
}

void PlayBench::MoveTo(const Vector2& point) {
  SetPointer(point);
  Frame();
}

void PlayBench::Press(const Vector2& point) {
  MoveTo(point);
  // The button changes only after the move frame, so the press lands where the cursor already is.
  input::headless::SetMouseButton(input::kButtonLeft, true);
  Frame();
}

void PlayBench::Release(const Vector2& point) {
  MoveTo(point);
  input::headless::SetMouseButton(input::kButtonLeft, false);
  Frame();
}

void PlayBench::Click(const Vector2& point) {
  Press(point);
  Release(point);
}

void PlayBench::Drag(const std::vector<Vector2>& path) {
  // An empty path does nothing; a one-point path presses, moves and releases at that point.
  if (path.empty()) return;
  Press(path.front());
  for (const Vector2& point : path) MoveTo(point);
  Release(path.back());
}

void PlayBench::MoveBy(int32_t dx, int32_t dy) {
  input::headless::MoveMouse(dx, dy);
  Frame();
}

void PlayBench::TapKey(uint8_t code) {
  // Down for one frame so the poll sees the press, then up in the next.
  input::headless::SetKey(code, true);
  Frame();
  input::headless::SetKey(code, false);
  Frame();
}

void PlayBench::ClickPiece(MiniGame& game, const std::string& piece) {
  const GUIWindow* window = game.FindChild(piece);
  // A fatal assertion returns from this helper only, not from the calling test.
  ASSERT_NE(window, nullptr) << piece;
  const std::optional<Vector2> point = PointOn(*window);
  ASSERT_TRUE(point.has_value()) << "nothing of " << piece << " can be picked";
  Click(*point);
}

void PlayBench::Type(MiniGame& game, const std::string& prefix, const std::string& keys) {
  // With prefix "" and keys "27391", clicks the pieces "2", "7", "3", "9", "1" in turn.
  for (char key : keys) ClickPiece(game, prefix + key);
}

void PlayBench::ClickBeside(MiniGame& game) {
  const std::optional<Vector2> point = PointBeside(game);
  ASSERT_TRUE(point.has_value());
  Click(*point);
}

void PlayBench::ClickExitButton() {
  // The button's centre, (940, 40).
  Click(Vector2(BenchHost::kExitX + BenchHost::kExitW / 2, BenchHost::kExitY + BenchHost::kExitH / 2));
}

bool PlayBench::Picks(const GUIWindow& window, const Vector2& point) {
  const RenderObject* model = window.GetVisual().GetModel();
  return model != nullptr && PicksModel(*model, point);
}

std::optional<Vector2> PlayBench::PointOn(const GUIWindow& window) {
  const RenderObject* model = window.GetVisual().GetModel();
  if (model == nullptr) return std::nullopt;
  const cBoundingBox& box = model->GetBoundingBox();
  // A point no sibling that takes clicks covers (plain windows, statics and texts take none), so
  // that the click is this window's alone.
  const auto alone = [&window](const Vector2& point) {
    // A window with no parent has no siblings to cover it.
    if (window.GetParent() == nullptr) return true;
    return std::none_of(Found(window.GetParent()).GetChildren().begin(), window.GetParent()->GetChildren().end(),
                        [&](const GUIWindow* other) {
                          const std::string type = other->GetTypeName();
                          return other != &window && type != "window" && type != "static" && type != "text" &&
                                 Picks(*other, point);
                        });
  };
  // Whole GUI units (the mouse moves by pixels), from the middle outward.
  for (int ring = 0; ring <= 8; ++ring) {
    for (int i = -ring; i <= ring; ++i) {
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const float u = 0.5f + static_cast<float>(i) / 18.0f, v = 0.5f + static_cast<float>(j) / 18.0f;
        const Vector2 point(std::round(box.m_world_min.x + u * (box.m_world_max.x - box.m_world_min.x)),
                            std::round(box.m_world_min.y + v * (box.m_world_max.y - box.m_world_min.y)));
        if (PicksModel(*model, point) && alone(point)) return point;
      }
    }
  }
  return std::nullopt;
}

std::optional<Vector2> PlayBench::PointBeside(const MiniGame& game) {
  // A 40-unit grid from (10, 10), kept left of x = 870 so the click cannot reach the exit button.
  // Only the game's direct children are checked.
  for (float y = 10.0f; y < GUISystem::kReferenceHeight; y += 40.0f) {
    for (float x = 10.0f; x < BenchHost::kExitX - 10.0f; x += 40.0f) {
      const Vector2 point(x, y);
      const bool on_piece = std::any_of(game.GetChildren().begin(), game.GetChildren().end(),
                                        [&](const GUIWindow* c) { return Picks(*c, point); });
      if (!on_piece) return point;
    }
  }
  return std::nullopt;
}

Vector3 PlayBench::Pose(const GUIWindow& window) {
  const Matrix4& world = window.GetWorld();
  // The translation sits in elements 12 to 14 of the matrix.
  return Vector3(world.m[12], world.m[13], world.m[14]);
}

float PlayBench::ShaderFrame(const GUIWindow* window) {
  const RenderObject* model = window != nullptr ? window->GetVisual().GetModel() : nullptr;
  // Reads the start frame of the model's first shader slot; -1 when there is no window or model.
  return model != nullptr ? const_cast<RenderObject*>(model)->GetShaderHolder().GetStartFrame(0) : -1.0f;
}

std::string PlayBench::TextOf(MiniGame& game, const std::string& child) {
  GUIWindow* window = game.FindChild(child);
  // "<missing>" tells an absent child from one with empty text.
  return window != nullptr ? window->GetValue("text") : std::string("<missing>");
}

std::string PlayBench::Stored(const std::string& name) const {
  const auto& values = profile.m_locations.front().m_values;
  const auto found = values.find(name);
  // An empty string when the record holds nothing under the name.
  return found != values.end() ? found->second : std::string();
}
