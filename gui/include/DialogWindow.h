#pragma once
// A modal state window under "user": shown, it becomes the end of the active path, so it alone
// gets the mouse; hidden, the window that was modal before it is modal again. While another
// window is modal above it, it is dimmed: its brightness falls to 0.7, and climbs back to 1 after.
// Dialogs may be hidden in any order: one hidden while another is above it leaves the chain of
// remembered windows whole.
// A dialog held above all (the game's message boxes) stays off the active path: while it is open
// it alone takes the mouse, the GUI reports the mouse taken and it is drawn over every other
// window, whatever windows take or leave the path beneath it meanwhile; nothing beneath
// remembers it, so nothing is handed back to it once it has gone.

#include <cstdint>
#include <string>

#include "gui/include/GUIStateWindow.h"

class DialogWindow : public GUIStateWindow {
 public:
  explicit DialogWindow(const std::string& name);
  ~DialogWindow() override;

  bool Update() override;
  void Show() override;
  void Hide() override;
  using GUIStateWindow::Show;

  // Gives the mouse back to the window remembered at Show, when this dialog still holds it.
  void RestorePreviousActive();

  // The window remembered at Show; the dialog itself when none is remembered.
  GUIWindow* GetPreviousActive() const { return m_previous_active; }
  bool IsDimmed() const { return m_dimmed; }
  const Vector4& GetBrightness() const { return m_brightness; }

  // A window is going: no dialog may remember it any longer.
  static void ForgetWindow(const GUIWindow* window);

  // Takes effect from the next Show.
  void SetAboveAll(bool above) { m_above_all = above; }
  bool IsAboveAll() const { return m_above_all; }
  // The open dialog held above all that was shown last, or null.
  static DialogWindow* FindAboveAll();

  static constexpr float kDimmedBrightness = 0.7f;
  static constexpr float kBrightnessRate = 2.0f;  // a second

 private:
  // Dialogs that remember this one remember what this one remembered instead.
  void LeaveChain();

  GUIWindow* m_previous_active;
  bool m_dimmed = false;
  Vector4 m_brightness{1.0f, 1.0f, 1.0f, 1.0f};
  bool m_above_all = false;
  bool m_held_above = false;  // shown above all, and not hidden since
  uint64_t m_shown_at = 0;    // order of the last Show above all
};
