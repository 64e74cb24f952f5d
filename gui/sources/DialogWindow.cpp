/*
 * Every live dialog sits in one list so each can mend the others' remembered windows. Show stores
 * the parent's active child in m_previous_active and makes the dialog active. Hide hands the mouse
 * back, or, when another dialog is above, passes its memory to the dialog that remembered it. A
 * dialog that remembers itself has nothing remembered. Dialogs held above all bypass the active
 * path and are ranked by a show counter.
 */
#include "gui/include/DialogWindow.h"

#include <algorithm>
#include <vector>

#include "source/math/MathUtil.h"
#include "source/timer/cTimerManager.h"

namespace {

std::vector<DialogWindow*>& LiveDialogs() {
  // Never freed, so dialogs destroyed during static destruction still find the list.
  static auto* dialogs = new std::vector<DialogWindow*>();  // outlives every window
  return *dialogs;
}

}  // namespace

DialogWindow::DialogWindow(const std::string& name) : GUIStateWindow(name, nullptr), m_previous_active(this) {
  LiveDialogs().push_back(this);
}

DialogWindow::~DialogWindow() {
  std::vector<DialogWindow*>& dialogs = LiveDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
  // An open dialog that goes hands the mouse back as its Hide would.
  if (m_open) RestorePreviousActive();
  LeaveChain();
}

void DialogWindow::ForgetWindow(const GUIWindow* window) {
  for (DialogWindow* dialog : LiveDialogs()) {
    // A dialog's self-reference is kept, since it means nothing is remembered.
    if (dialog->m_previous_active == window && window != dialog) dialog->m_previous_active = nullptr;
  }
}

void DialogWindow::LeaveChain() {
  GUIWindow* remembered = m_previous_active == this ? nullptr : m_previous_active;
  for (DialogWindow* dialog : LiveDialogs()) {
    if (dialog != this && dialog->m_previous_active == this) dialog->m_previous_active = remembered;
  }
}

DialogWindow* DialogWindow::FindAboveAll() {
  DialogWindow* found = nullptr;
  for (DialogWindow* dialog : LiveDialogs()) {
    // The latest show wins: of open above-all dialogs shown third and fifth, the one with
    // m_shown_at 5 is found.
    if (!dialog->m_held_above || !dialog->m_open || !dialog->IsVisible()) continue;
    if (found == nullptr || dialog->m_shown_at > found->m_shown_at) found = dialog;
  }
  return found;
}

void DialogWindow::Show() {
  GUIStateWindow::Show();
  m_dimmed = false;
  if (m_above_all) {
    static uint64_t shows = 0;
    m_held_above = true;
    m_shown_at = ++shows;
    SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    return;
  }
  GUIWindow* parent = GetParent();
  GUIWindow* active = parent != nullptr ? parent->GetActiveChild() : nullptr;
  // Shown again while it holds the mouse, it keeps what it remembered.
  if (active != this) m_previous_active = active;
  SetActiveChild(this, this);
  SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}

void DialogWindow::Hide() {
  GUIStateWindow::Hide();
  m_held_above = false;
  if (m_previous_active == this) return;  // never shown: the active path is not touched
  GUIWindow* parent = GetParent();
  if (parent != nullptr && parent->GetActiveChild() == this) {
    RestorePreviousActive();
  } else {
    // Another dialog holds the mouse above this one, so the dialog that remembered this one takes
    // over its memory.
    LeaveChain();
  }
  m_previous_active = this;
}

void DialogWindow::RestorePreviousActive() {
  if (m_previous_active == this) return;
  GUIWindow* parent = GetParent();
  if (parent == nullptr || parent->GetActiveChild() != this) return;
  SetActiveChild(parent, m_previous_active);
}

bool DialogWindow::Update() {
  GUIWindow* parent = GetParent();
  // With no above-all dialog and no active child, the dimmed flag keeps its last value.
  const DialogWindow* above = FindAboveAll();
  if (above != nullptr) {
    m_dimmed = above != this;
  } else if (parent != nullptr && parent->GetActiveChild() != nullptr) {
    m_dimmed = parent->GetActiveChild() != this;
  }
  const cTimerManager* timers = cTimerManager::PeekInstance();
  // At rate 2 and a 0.05 s frame the step is 0.1, so dimming from 1 to 0.7 takes three frames;
  // without a timer manager the brightness stays put.
  const float step = kBrightnessRate * (timers != nullptr ? timers->GetFrameDelta() : 0.0f);
  for (float* channel : {&m_brightness.x, &m_brightness.y, &m_brightness.z}) {
    *channel = Clamp(*channel + (m_dimmed ? -step : step), kDimmedBrightness, 1.0f);
  }
  return GUIStateWindow::Update();
}
