#pragma once
// The program's icon, the window's picture in the desktop's task bar and switcher: a lighthouse
// with its beams over a night sea, drawn by code into RGBA pixels (rows top first), as the
// cursors are, so that it comes with the program and needs no data.

#include <cstdint>
#include <vector>

namespace window {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4
};

inline constexpr int kProgramIconSize = 64;

IconImage DrawProgramIcon();

}  // namespace window
