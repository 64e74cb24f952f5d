/*
 * Runs the food machine game. The pointer is hidden and its sideways movement slides a bat, while
 * coins launched at intervals fall under gravity and bounce off the walls, the edge and the bat.
 * Each coin that drops into the slot serves the next doughnut. The constructor finds the pieces,
 * clones the coin model into extra coin windows and measures the bat's travel from the helper's
 * animation. Play advances only inside OnMouse, and IsWorkingFinished reports a win once every
 * doughnut is served and the first one's animation has ended.
 */
#include "Sources/minigames/MiniGameFoodMachine.h"

#include <algorithm>
#include <cmath>

#include "Sources/minigames/MiniGamePieces.h"
#include "gui/include/GUICursor.h"
#include "platform/input/KeyCodes.h"
#include "platform/window/window.h"
#include "source/camera/CameraManager.h"
#include "source/input/cInput.h"
#include "source/render/RenderObject.h"
#include "source/timer/cTimerManager.h"

namespace {

// The pointer is hidden only while the game is played; every way out shows it.
void ShowPointer(bool shown) { window::ShowPointer(shown); }

// Fractions of boxes the motion's tests use.
constexpr float kCoinBottomRaise = 0.3f;  // of the coin's half height
constexpr float kBatTop = 0.9f;           // the bat's top tenth takes coins
constexpr float kHoleInner = 0.35f;       // trimmed off the slot at top and bottom: its rim
// With a slot 100 units high, the drop band spans 30 to 70 while the rim's inner band spans 35 to
// 65.
constexpr float kHoleDrop = 0.3f;
constexpr float kHoleDropShift = 60.0f;   // a coin must be this far into the slot to fall in

// A box with no positive extent in x or in y counts as empty.
bool IsEmpty(const Vector3& minimum, const Vector3& maximum) { return !(minimum.x < maximum.x && minimum.y < maximum.y); }

}  // namespace

MiniGameFoodMachine::MiniGameFoodMachine(GUIWindow* parent) : MiniGame("foodmachine", parent) {
  LoadForm("minigames\\location_6\\food_machine");
  m_bat = FindPiece(*this, "bat");
  // Coin 0 is the form's own. The others are windows made here around clones of its model, so when
  // coin 0 has no model they are not made at all.
  m_coins[0] = FindPiece(*this, "coin");
  if (RenderObject* coin_model = ModelOf(m_coins[0])) {
    for (int i = 1; i < kCoins; ++i) {
      m_coin_models.push_back(RenderObject::Clone(*coin_model));
      auto* copy = new GUIWindow(this, "coin_" + std::to_string(i));
      copy->GetVisual().SetModel(m_coin_models.back().get());
      copy->MoveToFront(false);
      m_coins[i] = copy;
    }
  }
  m_doughnuts = FindNumberedPieces(*this, "donut_", kDoughnuts);
  m_edge = FindPiece(*this, "edge");
  m_hole = FindPiece(*this, "hole");
  m_helper = FindPiece(*this, "helper");
  // The machine's front is drawn over the coins that move behind its glass.
  FindPiece(*this, "food_machine_back");
  if (GUIWindow* front = FindPiece(*this, "food_machine")) front->MoveToFront(false);
  // The rule is written on the front.
  if (GUIWindow* rule = FindChild("rule")) rule->MoveToFront(false);
  RefreshLayout(*this);
  m_camera = MakeArcadeCamera(*this, FindPiece(*this, "bbox"));
  if (RenderObject* helper = ModelOf(m_helper)) {
    // The travel marker's animation spans the bat's travel: measured at its two ends.
    AnimationController& travel = helper->GetAnimation();
    // The bat's range is the helper's left edge at time zero and at frames-per-second times
    // length; the helper is then put back at time zero. If "main" cannot be selected, the range
    // stays as it was.
    if (travel.SetAnimation("main")) {
      helper->Update(false);
      m_range_start = helper->GetBoundingBox().m_world_min.x;
      travel.SetTime(travel.GetFramesPerSecond() * travel.GetLength());
      helper->Update(false);
      m_range_end = helper->GetBoundingBox().m_world_min.x;
      travel.SetTime(0.0f);
      helper->Update(false);
    }
    m_helper->Show(false);
  }
  for (GUIWindow* doughnut : m_doughnuts) SelectAnimation(doughnut, "donut", false);
  m_platform_sound = HoldSound("audio\\game\\platform");
  m_bounce_sound = HoldSound("audio\\game\\coin02");
  m_slot_sound = HoldSound("audio\\game\\coin03");
  m_doughnut_sound = HoldSound("audio\\game\\doughnut");
  ResetCoins();
}

MiniGameFoodMachine::~MiniGameFoodMachine() {
  // The pointer is shown again here so that a game destroyed in the middle of play does not leave
  // it hidden.
  ShowPointer(true);
  ReleaseArcadeCamera(*this, m_camera);
  // The copies go before the models they borrow.
  for (int i = 1; i < kCoins; ++i) delete m_coins[i];
}

void MiniGameFoodMachine::SetState(int state) {
  const int previous = GetState();
  MiniGame::SetState(state);
  // This runs on every state change, and the pointer is shown in every state except working.
  HideUnshownPieces(*this);
  if (state != kWorking) {
    ShowPointer(true);
    return;
  }
  ShowPointer(false);
  // Back from a pause the game goes on where it stood.
  if (previous == kPaused) return;
  SelectAnimation(m_bat, "bat", false);
  SelectAnimation(m_helper, "main", false);
  ResetCoins();
  // A fresh round starts: the first launch comes after kFirstLaunch, one coin is needed and no
  // doughnut is served yet.
  m_launch_time = kFirstLaunch;
  m_needed = 1;
  m_served = 0;
  // This m_running is the class's own flag, separate from the base class's private one.
  m_running = true;
}

void MiniGameFoodMachine::Start() {
  MiniGame::Start();
  // The current pointer position becomes the base of MoveBat's first delta, so the bat does not
  // jump by wherever the pointer already stood.
  window::GetMousePosition(&m_last_x, &m_last_y);
  m_served = 0;
  for (GUIWindow* piece : {m_bat, m_doughnuts[0], m_doughnuts[1], m_doughnuts[2], m_doughnuts[3], m_doughnuts[4]}) {
    if (RenderObject* model = ModelOf(piece)) {
      model->GetAnimation().SetTime(0.0f);
      model->GetAnimation().SetPlaying(false);
    }
  }
  ShowPointer(false);
}

void MiniGameFoodMachine::Finish(const std::string& word) {
  MiniGame::Finish(word);
  m_running = false;
  ShowPointer(true);
}

bool MiniGameFoodMachine::IsWorkingFinished(float dt) {
  // A box or menu over the game takes the mouse: the player needs the pointer to answer it.
  ShowPointer(!m_dispatched);
  // The flag is cleared every frame, so the pointer stays hidden only while OnMouse keeps setting
  // it.
  m_dispatched = false;
  const RenderObject* first = ModelOf(m_doughnuts[0]);
  // A missing first doughnut model does not hold the win back; otherwise the win waits until that
  // model's animation reaches its end.
  if (m_served == kDoughnuts && (first == nullptr || AnimationAtEnd(first->GetAnimation()))) {
    Finish("win");
    return false;
  }
  return MiniGame::IsWorkingFinished(dt);
}

bool MiniGameFoodMachine::OnMouse(const Vector2& point, bool button_down) {
  const cInput* poll = cInput::PeekInstance();
  // Escape closes a waiting game before the base class sees the dispatch.
  if (m_result == "wait" && poll != nullptr && poll->Keyboard().IsPressed(input::kKeyEscape)) {
    Finish("close");
    return true;
  }
  const bool answer = MiniGame::OnMouse(point, button_down);
  if (m_running && m_result == "wait" && GetState() == kWorking) {
    m_dispatched = true;
    const cTimerManager* timer = cTimerManager::PeekInstance();
    // Frames with no mouse dispatch leave the bat and the coins frozen.
    Step(timer != nullptr ? timer->GetFrameDelta() : 0.0f);
  }
  return answer;
}

void MiniGameFoodMachine::Step(float dt) {
  MoveBat();
  // dt is split into equal substeps of at most kLongestStep; for example, a dt of 2.5 times
  // kLongestStep gives ceil(2.5) = 3 substeps of dt/3. At least one substep runs even when dt is
  // zero.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kLongestStep)));
  for (int s = 0; s < steps && m_result == "wait"; ++s) {
    for (int coin = 0; coin < kMovingCoins; ++coin) {
      if (m_active[coin]) StepCoin(coin, dt / static_cast<float>(steps));
    }
  }
  // The launch timer counts the whole dt and resets even when LaunchCoin finds no free coin.
  m_launch_time -= dt;
  if (m_launch_time < 0.0f) {
    LaunchCoin();
    m_launch_time = kLaunchEvery;
  }
}

void MiniGameFoodMachine::MoveBat() {
  int x = m_last_x, y = m_last_y;
  // If the position query fails, the stored position is left as it was and the bat does not move.
  if (!window::GetMousePosition(&x, &y)) return;
  const int dx = x - m_last_x;
  m_last_x = x;
  m_last_y = y;
  if (m_bat == nullptr) return;
  // As far as the pointer went over the screen, in the machine's units at any display size.
  const float moved = GUICursor::MovementInUnits(static_cast<float>(dx), 0.0f).x;
  // m[12] is the bat's x translation. It is clamped between 0 and the measured travel width, which
  // counts as 0 when the range is reversed.
  const float bat_x = std::clamp(m_bat->GetLocal().m[12] + moved, 0.0f,
                                 std::max(0.0f, m_range_end - m_range_start));
  m_bat->SetMatrix(Matrix4::MakeTranslation(bat_x, 0.0f, 0.0f));
  RefreshLayout(*m_bat);
}

Vector2 MiniGameFoodMachine::BatBounce(float a, float b) {
  // a and b are the coin's left and right edges as fractions of the bat's width. For example, a =
  // 0.2 and b = 0.4 give f = 2(0.5 - 0.6) = -0.2, which means an x speed of 0.2 kSideSpeed and a y
  // speed of 0.6 kGravity. When f is 0, the y speed is half of kGravity.
  const float f = std::clamp(2.0f * (0.5f - (std::clamp(a, 0.0f, 1.0f) + std::clamp(b, 0.0f, 1.0f))), -1.0f, 1.0f);
  return Vector2(-kSideSpeed * f, ((std::fabs(f) * 50.0f + 50.0f) * kGravity) / 100.0f);
}

void MiniGameFoodMachine::StepCoin(int coin, float dt) {
  GUIWindow* window = m_coins[coin];
  if (window == nullptr) return;
  Vector3& v = m_velocity[coin];
  // The fall speed never exceeds kGravity.
  v.y = std::max(v.y - kGravity * dt, -kGravity);
  const Matrix4& local = window->GetLocal();
  Vector3 position(local.m[12] + dt * v.x, local.m[13] + dt * v.y, local.m[14] + dt * v.z);
  if (v.x < 0.0f && position.x < kLeftWall) v.x = kSideSpeed;
  if (position.x > kRightWall) v.x = -kSideSpeed;
  // A coin below the floor is hidden and freed for relaunch. It is still placed, and then it skips
  // the collision tests.
  if (position.y < kFloor) {
    window->Show(false);
    m_active[coin] = false;
  }
  PlaceCoin(coin, position);
  if (!m_active[coin]) return;

  const cBoundingBox coin_box = BoxOf(window);
  Vector3 c_min = coin_box.m_world_min, c_max = coin_box.m_world_max;
  c_min.y += kCoinBottomRaise * coin_box.m_half_extents.y;
  const cBoundingBox hole = BoxOf(m_hole);
  if (m_hole != nullptr && OverlapXY(c_min, c_max, hole.m_world_min, hole.m_world_max)) {
    const float height = hole.m_world_max.y - hole.m_world_min.y;
    Vector3 inner_min = hole.m_world_min, inner_max = hole.m_world_max;
    inner_min.y += kHoleInner * height;
    inner_max.y -= kHoleInner * height;
    Vector3 drop_min = hole.m_world_min, drop_max = hole.m_world_max;
    drop_min.x += kHoleDropShift;
    drop_max.x += kHoleDropShift;
    drop_min.y += kHoleDrop * height;
    drop_max.y -= kHoleDrop * height;
    // The slot rim throws a coin back left while its right or top edge is short of the trimmed
    // inner band. Only a coin past that band is tested against the drop band, which is shifted to
    // the right.
    if (IsEmpty(inner_min, inner_max) || c_max.x < inner_min.x || c_max.y < inner_min.y) {
      v.x = -kSideSpeed;  // the rim throws it back
    } else if (!IsEmpty(drop_min, drop_max) && drop_min.x <= c_max.x && drop_min.y <= c_max.y) {
      DropCoin(coin);
      return;
    }
  } else if (m_edge != nullptr && OverlapXY(c_min, c_max, BoxOf(m_edge).m_world_min, BoxOf(m_edge).m_world_max)) {
    v.y = kGravity;
    PlayIfQuiet(m_bounce_sound);
  }
  if (m_bat == nullptr) return;
  const cBoundingBox bat = BoxOf(m_bat);
  Vector3 top_min = bat.m_world_min;
  top_min.y += kBatTop * (bat.m_world_max.y - bat.m_world_min.y);
  if (!OverlapXY(c_min, c_max, top_min, bat.m_world_max)) return;
  const float width = bat.m_world_max.x - bat.m_world_min.x;
  // A zero or NaN width skips the bounce, so the fractions are never divided by it.
  if (!(width > 0.0f)) return;
  const Vector2 bounce = BatBounce((c_min.x - top_min.x) / width, (c_max.x - top_min.x) / width);
  v.x = bounce.x;
  v.y = bounce.y;
  SelectAnimation(m_bat, "bat", true);
  PlayIfQuiet(m_bounce_sound);
}

void MiniGameFoodMachine::DropCoin(int coin) {
  m_coins[coin]->Show(false);
  m_active[coin] = false;
  --m_needed;
  PlayArcadeSound(m_slot_sound);
  PlayArcadeSound(m_doughnut_sound);
  if (m_needed > 0) return;
  if (m_served < kDoughnuts) {
    SelectAnimation(m_doughnuts[m_served], "donut", true);
    ++m_served;
  }
  // Because the count resets to 1 after each serve, every drop serves the next doughnut until all
  // are served; after that, drops only play the sounds.
  m_needed = 1;
}

void MiniGameFoodMachine::LaunchCoin() {
  // The first inactive coin among the first kMovingCoins that has a window is launched from the
  // origin.
  for (int coin = 0; coin < kMovingCoins; ++coin) {
    if (m_active[coin] || m_coins[coin] == nullptr) continue;
    m_active[coin] = true;
    m_velocity[coin] = Vector3(kSideSpeed, kLaunchSpeedY, 0.0f);
    PlaceCoin(coin, Vector3());
    m_coins[coin]->Show(true);
    return;
  }
}

void MiniGameFoodMachine::ResetCoins() {
  // All kCoins slots are reset, including any slots beyond kMovingCoins.
  for (int coin = 0; coin < kCoins; ++coin) {
    m_active[coin] = false;
    m_velocity[coin] = Vector3();
    if (m_coins[coin] == nullptr) continue;
    PlaceCoin(coin, Vector3());
    m_coins[coin]->Show(false);
  }
}

void MiniGameFoodMachine::PlaceCoin(int coin, const Vector3& position) {
  // The window must exist; every caller checks its coin's window before calling.
  GUIWindow* window = m_coins[coin];
  window->SetMatrix(Matrix4::MakeTranslation(position.x, position.y, position.z));
  RefreshLayout(*window);
}
