#pragma once
// The Players screen and the small dialogs over it as the end-to-end tests find them: where its
// lines, scroll and buttons lie on the GUI's 1024 x 768 screen (y upward), the inks its names are
// written in, and the players list file's bytes.

#include <cstdint>
#include <string>

#include "tests/e2e/GameScreen.h"

namespace e2e {

// The six lines of the list, top first; a name stands on its line's rule from the line's start.
constexpr Area PlayersLine(int i) {
  return {176, 524.0f - 54.0f * static_cast<float>(i), 776, 552.0f - 54.0f * static_cast<float>(i)};
}
constexpr Area kPlayersList{176, 250, 776, 554};
constexpr Point kNewPlayer{248, 173}, kRenamePlayer{424, 173}, kDeletePlayer{600, 173}, kPlayersBack{776, 173};
// The scroll beside the lines: its step buttons, and its knob at either end of the groove.
constexpr Point kScrollUp{804, 542}, kScrollDown{804, 262};
constexpr Area kKnobAtTop{795, 494, 813, 522}, kKnobAtBottom{795, 282, 813, 310};
// The scroll's pieces: the groove between the knob's two ends, and the two step buttons.
constexpr Area kScrollGroove{798, 330, 810, 470}, kScrollUpButton{795, 533, 813, 551},
    kScrollDownButton{795, 253, 813, 271};
// The "Back" button's plate, lit while the pointer is over it.
constexpr Area kPlayersBackPlate{700, 154, 852, 192};
// The left edge of a small dialog's board: wood while a dialog is open (the Players screen's
// parchment lies there otherwise), and the Yes or OK button and the No or Cancel button.
constexpr Area kDialogEdge{154, 290, 168, 330};
constexpr Point kDialogOk{402, 303}, kDialogCancel{622, 303};
// The name field of the name prompt: the band its letters stand in (the blinking cursor lies lower).
constexpr Area kNameLetters{322, 359, 702, 377};

// Ink on parchment, black or red; the chosen player's name is written in red.
inline bool Ink(int r, int g, int b) { return r + g + b < 300; }
inline bool ChosenInk(int r, int g, int b) { return r > 110 && r > g + 60 && r > b + 60; }
inline bool Wood(int r, int g, int b) { return r > b + 45 && r + g + b < 300; }
// The top of a button's plate under the pointer (at rest its brass is deeper).
inline bool LitBrass(int r, int g, int b) { return r > 240 && g > 225 && b > 160; }

// The players list file ("profiles.pmf") spells its numbers as four bytes, low first, and its
// names as a count of UTF-16 units and the units.
inline std::string U32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
inline std::string Wide(const std::string& ascii) {
  std::string bytes = U32(static_cast<uint32_t>(ascii.size()));
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

}  // namespace e2e
