/*
 * Drives the round puzzle through a table of nine places that holds chip numbers. A button click
 * records the three places that button turns, glides their chips between positions over kTurnTime,
 * then rotates the chip numbers in the table to match. IsWorkingFinished steps the glide each
 * frame. One frame after a turn ends, CheckHome compares each ring chip's world position with its
 * point, lights symbols and, with all six home, arms the win delay. Shuffle uses the same prepare,
 * move and exchange steps without the glide, so the table and the chips' positions change
 * together.
 */
#include "Sources/minigames/MiniGameRoundPuzzle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Sources/minigames/MiniGamePieces.h"
#include "source/math/Matrix4.h"
#include "source/math/Rand.h"
#include "source/sound/cSoundPlayer.h"

namespace {

// Reads the translation part of the world matrix, elements 12 to 14; a null window gives the
// origin.
Vector3 WorldPosition(const GUIWindow* window) {
  if (window == nullptr) return Vector3();
  const Matrix4& world = window->GetWorld();
  return Vector3(world[12], world[13], world[14]);
}

void Play(const cResourcePtr<cSoundResource>& sound) { cSoundPlayer::GetInstance()->Play(sound, false); }

}  // namespace

MiniGameRoundPuzzle::MiniGameRoundPuzzle(GUIWindow* parent) : MiniGame("round_puzzle", parent) {
  LoadForm("minigames\\location_11\\round_puzzle\\round_puzzle");
  m_chips = FindNumberedPieces(*this, "chip_", kChips);
  m_points = FindNumberedPieces(*this, "point_", kChips);
  // The centre chip has no symbol: the symbols count from 1.
  m_symbols.push_back(nullptr);
  for (int chip = 1; chip < kChips; ++chip) m_symbols.push_back(FindPiece(*this, "symbol_" + std::to_string(chip)));
  m_buttons = FindNumberedPieces(*this, "button_turn_", kButtons);
  for (GUIWindow* window : m_points) {
    if (window != nullptr) window->Show(false);
  }
  for (GUIWindow* window : m_symbols) {
    if (window != nullptr) window->Show(false);
  }
  for (GUIWindow* button : m_buttons) {
    if (button == nullptr) continue;
    button->SetValue("click_sound", "audio\\game\\button02");
    button->SetEvent("on_click", MakeMemberDelegate(this, &MiniGameRoundPuzzle::OnTurn));
  }
  // Maps place index to chip number: centre chip 0 sits in place 0, ring chips 1 to 6 fill places
  // 2 to 6 and 8, and places 1 and 7 hold -1.
  m_places = {0, -1, 1, 2, 3, 4, 5, -1, 6};
  m_turn_sound.Assign("audio\\game\\stone_send");
  m_home_sound.Assign("audio\\game\\success2");
}

void MiniGameRoundPuzzle::Start() {
  MiniGame::Start();  // the layout is brought up to date there: the hidden points have their places
  m_solved = m_turning = m_check = false;
  m_timer = 0.0f;
  Shuffle(kShuffleTurns, true);
  CheckHome();
  RefreshLayout(*this);
}

int MiniGameRoundPuzzle::Shuffle(int turns, bool until_scattered) {
  int applied = 0;
  while (applied < turns) {
    ApplyTurnAtOnce(static_cast<int>(Rand() % kButtons));
    ++applied;
    // With until_scattered the drawing stops as soon as no ring chip is on its point, so fewer
    // than `turns` may be applied.
    if (until_scattered && CountHome() == 0) break;
  }
  // However the turns were drawn, the puzzle is not handed over solved (it would win with no
  // play): one turn more moves two ring chips off their points.
  if (CountHome() == kChips - 1) ApplyTurnAtOnce(0);
  // The extra turn of button 0 is not counted in the answer.
  return applied;
}

int MiniGameRoundPuzzle::CountHome() const {
  int home = 0;
  for (int chip = 1; chip < kChips; ++chip) home += IsChipHome(chip) ? 1 : 0;
  return home;
}

int MiniGameRoundPuzzle::ChipAt(int place) const {
  return place >= 0 && place < kPlaces ? m_places[static_cast<std::size_t>(place)] : -1;
}

DelegateArg MiniGameRoundPuzzle::OnTurn(DelegateArg sender) {
  // Clicks during a turn or after solving are ignored; a sender that is not one of the buttons
  // gives -1 and is ignored too.
  if (m_turning || m_solved) return 0;
  const int button = PieceIndex(m_buttons, reinterpret_cast<GUIWindow*>(sender));
  if (button < 0) return 0;
  m_turning = true;
  Play(m_turn_sound);
  PrepareTurn(button);
  m_timer = kTurnTime;
  return 0;
}

bool MiniGameRoundPuzzle::IsWorkingFinished(float dt) {
  // The home test runs on the frame after a turn ends, when m_check is set below, not in the frame
  // of the exchange itself.
  if (m_check) {
    CheckHome();
    m_check = false;
  }
  if (m_turning && !m_solved) {
    m_timer -= dt;
    // Progress grows from 0 as the timer runs down from kTurnTime: 0.4 seconds into a 0.8 second
    // turn gives 0.5. Once the timer drops below zero, the clamp puts each chip exactly on its
    // target before the table is updated.
    MoveTurn(std::clamp((kTurnTime - m_timer) / kTurnTime, 0.0f, 1.0f));
    if (m_timer < 0.0f) {
      ExchangeTurnedPlaces();
      m_turning = false;
      m_check = true;
    }
  } else if (m_solved && !m_turning) {
    // Here the timer counts down the kWinDelay armed by CheckHome; Finish fires only while the
    // result is still "wait".
    m_timer -= dt;
    if (m_timer < 0.0f && m_result == "wait") Finish("win");
  }
  return GUIStateWindow::IsWorkingFinished(dt);
}

void MiniGameRoundPuzzle::PrepareTurn(int button) {
  // Each record starts at the world position of its place's chip and targets the start of the next
  // record, so the three chips rotate one place along the button's list.
  for (int i = 0; i < 3; ++i) {
    m_turn[i].place = kTurns[button][i];
    m_turn[i].start = PositionOfPlace(m_turn[i].place);
  }
  for (int i = 0; i < 3; ++i) m_turn[i].target = m_turn[(i + 1) % 3].start;
}

void MiniGameRoundPuzzle::MoveTurn(float progress) {
  for (const TurnRecord& record : m_turn) {
    const int chip = m_places[static_cast<std::size_t>(record.place)];
    if (chip < 0) continue;
    PlaceChip(m_chips[static_cast<std::size_t>(chip)], record.start + (record.target - record.start) * progress);
  }
}

void MiniGameRoundPuzzle::ExchangeTurnedPlaces() {
  // The chip of place 1 went to place 2, that of 2 to 3 and that of 3 to 1.
  auto& places = m_places;
  const std::size_t a = static_cast<std::size_t>(m_turn[0].place), b = static_cast<std::size_t>(m_turn[1].place),
                    c = static_cast<std::size_t>(m_turn[2].place);
  // With A, B, C in places a, b, c, the first swap gives B, A, C and the second C, A, B: A is now
  // at b, B at c and C at a, as the glide moved them.
  std::swap(places[a], places[b]);
  std::swap(places[a], places[c]);
}

void MiniGameRoundPuzzle::ApplyTurnAtOnce(int button) {
  PrepareTurn(button);
  MoveTurn(1.0f);
  ExchangeTurnedPlaces();
}

void MiniGameRoundPuzzle::CheckHome() {
  int home = 0;
  for (int chip = 1; chip < kChips; ++chip) {
    GUIWindow* symbol = m_symbols[static_cast<std::size_t>(chip)];
    if (!IsChipHome(chip)) {
      if (symbol != nullptr) symbol->Show(false);
      continue;
    }
    // The chime plays only when a symbol goes from hidden to shown, so a chip that stays home is
    // not chimed again on the next check.
    if (symbol != nullptr && !symbol->IsVisible()) Play(m_home_sound);
    if (symbol != nullptr) symbol->Show(true);
    ++home;
  }
  // Six ring chips home solve the puzzle; m_timer is reused here as the win delay.
  if (home == kChips - 1) {
    m_solved = true;
    m_timer = kWinDelay;
  }
}

bool MiniGameRoundPuzzle::IsChipHome(int chip) const {
  const GUIWindow* piece = m_chips[static_cast<std::size_t>(chip)];
  const GUIWindow* point = m_points[static_cast<std::size_t>(chip)];
  if (piece == nullptr || point == nullptr) return false;
  // Measured in the board's plane: how far the chip lies from its point, its depth aside.
  const Vector3 a = WorldPosition(piece), b = WorldPosition(point);
  // Home means closer than kHomeDistance in x and y. For example, offsets 0.3 and 0.4 give exactly
  // 0.5, which is not less than the limit, so that chip is not home.
  return std::hypot(a.x - b.x, a.y - b.y) < kHomeDistance;
}

Vector3 MiniGameRoundPuzzle::PositionOfPlace(int place) const {
  const int chip = m_places[static_cast<std::size_t>(place)];
  return chip >= 0 ? WorldPosition(m_chips[static_cast<std::size_t>(chip)]) : Vector3();
}

void MiniGameRoundPuzzle::PlaceChip(GUIWindow* chip, const Vector3& position) {
  if (chip == nullptr) return;
  // The chip's world position is `position`: its local matrix is the translation that gives it
  // under its parent.
  const Vector3 parent = WorldPosition(chip->GetParent());
  chip->SetMatrix(Matrix4::MakeTranslation(position.x - parent.x, position.y - parent.y, position.z - parent.z));
}
