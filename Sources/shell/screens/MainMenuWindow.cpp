/*
 * Adds blinking eyes and a hidden credits page to the main menu. Each Update counts down the blink
 * timer, then, while the menu is in front, counts laps of hovering the "start_game", "options" and
 * "exit" targets in that order; any change in the any-key modifier resets the count. After
 * kLapsForCredits laps a ComicsWindow credits page is made as a child and shown, or reported and
 * deleted when its form is incomplete; once hidden it is deleted. MainMenu::Update runs last.
 */
#include "Sources/shell/screens/MainMenuWindow.h"

#include "Sources/adventure/ComicsWindow.h"
#include "Sources/shell/screens/DamagedData.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "gui/include/GUICursor.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWindowManager.h"
#include "source/input/cInput.h"
#include "source/math/Rand.h"
#include "source/render/RenderObject.h"
#include "source/timer/cTimerManager.h"

MainMenuWindow::MainMenuWindow(cGameState* owning_state) : MainMenu(owning_state) {
  m_eyes = FindChild("eyes");
  for (const char* name : {"start_game", "options", "exit"}) {
    if (GUIWindow* target = FindChild(name)) m_targets.push_back(target);
  }
}

MainMenuWindow::~MainMenuWindow() = default;  // the credits page is a child: the tree deletes it

void MainMenuWindow::UpdateEyes(float dt) {
  m_blink_timer -= dt;
  if (m_blink_timer >= 0.0f || m_eyes == nullptr) return;
  m_eyes->Show(!m_eyes->IsShown());
  // Once shown, the eyes stay 0.3 s; once hidden, they stay 5 to 9 whole seconds (5 + Rand() % 5).
  m_blink_timer = m_eyes->IsShown() ? 0.3f : static_cast<float>(5 + Rand() % 5);
}

int MainMenuWindow::FindHoveredTarget() const {
  GUISystem* gui = GUISystem::PeekInstance();
  if (gui == nullptr || gui->GetCursor() == nullptr) return 0;
  const Vector2 mouse = gui->GetCursor()->GetMousePosition();
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    const RenderObject* model = m_targets[i]->GetVisual().GetModel();
    if (model == nullptr) continue;
    const cBoundingBox& box = model->GetBoundingBox();
    if (box.m_world_min.x <= mouse.x && mouse.x <= box.m_world_max.x && box.m_world_min.y <= mouse.y &&
        mouse.y <= box.m_world_max.y) {
      // Targets are numbered from 1 so 0 can mean none; the first target whose world box holds the
      // cursor wins.
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void MainMenuWindow::ResetLaps() { m_laps = m_step = m_last_hovered = 0; }

void MainMenuWindow::HoverTarget(int hovered) {
  if (hovered == 0 || hovered == m_last_hovered) return;
  m_last_hovered = hovered;
  const int n = static_cast<int>(m_targets.size());
  // A lap hovers targets 1..n in order, and target 1 may begin again from the start or after a
  // finished lap. With n = 3: 1, 2, 3 counts one lap and step stays 3, so 1 continues; 1 then 3
  // resets. Hovering nothing, or the same target again, changes nothing.
  if ((hovered == 1 && (m_step == n || m_step == 0)) || hovered == m_step + 1) {
    m_step = hovered;
    if (hovered == n) ++m_laps;
  } else {
    ResetLaps();
  }
}

bool MainMenuWindow::Update() {
  const cTimerManager* timers = cTimerManager::PeekInstance();
  UpdateEyes(timers != nullptr ? timers->GetFrameDelta() : 0.0f);
  const cInput* input = cInput::PeekInstance();
  if (input != nullptr && input->Modifiers().current != nullptr &&
      input->Modifiers().current[cInput::kModifierAnyKey] != input->Modifiers().previous[cInput::kModifierAnyKey]) {
    ResetLaps();
  }
  // Only while the menu itself holds the mouse (no sub-screen or box above it).
  const bool in_front =
      GetParent() != nullptr && GetParent()->GetActiveChild() == this && DialogWindow::FindAboveAll() == nullptr;
  // No laps are counted while the credits page exists.
  if (m_credits == nullptr && in_front) HoverTarget(FindHoveredTarget());
  if (m_laps >= kLapsForCredits) {
    ResetLaps();
    m_credits = new ComicsWindow(this, "gui\\credits\\credits", true, false);
    if (HasWholeForm(m_credits)) {
      m_credits->Show();
    } else {
      // A page without its form would be an empty one holding the mouse.
      ReportUnbuiltScreen("credits", false);
      GUIWindowManager::GetInstance()->DeleteWindow(m_credits);
      m_credits = nullptr;
    }
  }
  if (m_credits != nullptr && !m_credits->IsVisible()) {
    // Deleted after the frame's dispatch and update; every window that remembered it forgets it.
    GUIWindowManager::GetInstance()->DeleteWindow(m_credits);
    m_credits = nullptr;
  }
  return MainMenu::Update();
}
