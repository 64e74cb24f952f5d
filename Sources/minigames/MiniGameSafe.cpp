/*
 * Runs the safe keypad. Each digit key appends its index to m_number, clear sets it back to zero,
 * and enter compares it with kCombination and finishes with "win" on a match. After every change
 * the display is redrawn from m_number, right-aligned across the numbered cells.
 */
#include "Sources/minigames/MiniGameSafe.h"

#include <string>

#include "Sources/minigames/MiniGamePieces.h"

MiniGameSafe::MiniGameSafe(GUIWindow* parent) : MiniGame("safe", parent) {
  LoadForm("minigames\\location_4\\safe");
  m_digits = FindNumberedPieces(*this, "safe_", 10);
  for (GUIWindow* key : m_digits) {
    if (key == nullptr) continue;
    // Digit keys are given an empty click sound.
    key->SetValue("click_sound", "");
    key->SetEvent("on_click", MakeMemberDelegate(this, &MiniGameSafe::OnDigit));
  }
  if (GUIWindow* enter = FindPiece(*this, "safe_enter")) {
    enter->SetEvent("on_click", MakeMemberDelegate(this, &MiniGameSafe::OnEnter));
  }
  if (GUIWindow* clear = FindPiece(*this, "safe_c")) {
    clear->SetEvent("on_click", MakeMemberDelegate(this, &MiniGameSafe::OnClear));
  }
  m_display = FindNumberedPieces(*this, "safe_display_", kDisplayCells);
}

void MiniGameSafe::Start() {
  // The number is cleared and shown before the base start runs.
  m_number = 0;
  RefreshDisplay();
  MiniGame::Start();
  ReleasePanel();
}

DelegateArg MiniGameSafe::OnDigit(DelegateArg sender) {
  const int digit = PieceIndex(m_digits, reinterpret_cast<GUIWindow*>(sender));
  // Six digits fill the display; more are refused, not shifted in.
  if (digit >= 0 && std::to_string(m_number).size() < kDisplayCells) m_number = m_number * 10 + digit;
  RefreshDisplay();
  return 0;
}

DelegateArg MiniGameSafe::OnEnter(DelegateArg) {
  // A wrong number changes nothing: it stays typed until clear.
  if (m_number == kCombination) Finish("win");
  return 0;
}

DelegateArg MiniGameSafe::OnClear(DelegateArg) {
  m_number = 0;
  RefreshDisplay();
  return 0;
}

void MiniGameSafe::RefreshDisplay() {
  const std::string text = std::to_string(m_number);
  for (int cell = 0; cell < kDisplayCells; ++cell) {
    // Cells count from the right: for 8164, cell 0 shows 4 and cell 3 shows 8, while cells 4 and 5
    // are emptied.
    const int at = static_cast<int>(text.size()) - 1 - cell;
    if (m_display[cell] != nullptr) m_display[cell]->SetValue("text", at >= 0 ? text.substr(at, 1) : std::string());
  }
}
