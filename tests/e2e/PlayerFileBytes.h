#pragma once
// Player files made by hand, byte for byte as the game writes them: the players' list and a
// player's saved game, for tests that lay them in a user folder before the program starts.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

inline std::string U32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
inline std::string Text(const std::string& text) { return U32(static_cast<uint32_t>(text.size())) + text; }

inline std::string Wide(const std::u16string& text) {
  std::string bytes = U32(static_cast<uint32_t>(text.size()));
  for (char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
  return bytes;
}

// "profiles.pmf" naming the players (in code-unit order) and the current one.
inline std::string ListBytes(const std::vector<std::u16string>& names, const std::u16string& current) {
  std::string bytes = "FLPMF" + U32(112) + U32(static_cast<uint32_t>(names.size()));
  for (const auto& name : names) bytes += Wide(name);
  return bytes + Wide(current);
}

// The digits of a player's file name ("Ann" gives "65110110").
inline std::string Digits(const std::u16string& name) {
  std::string digits;
  for (char16_t unit : name) digits += std::to_string(static_cast<unsigned>(unit));
  return digits;
}

// A player's ".prf" with no visited places, `hints` charges and the stage in play.
inline std::string PlayerFileBytes(uint32_t hints, const std::string& stage = "") {
  const std::string progress = std::string(2, '\0') + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) +
                               U32(hints) + std::string(3, '\0') + U32(0) + std::string(6, '\1') + U32(0) + U32(0) +
                               U32(0) + U32(0) + U32(0);
  return "FLPRF" + U32(102) + progress + progress + U32(0) + Text(stage);
}

}  // namespace e2e
