// The signal board's glows, as the content tool built them beside the tests: on either field a
// red glow burns red and a blue one blue through to its middle, and a plain one white through and
// through, so that a player tells the kinds apart at a glance (a white heart made the red and blue
// ones look white or pale blue, and a warm white plain one looked orange on the red field).

#include <gtest/gtest.h>

#include <string>

#include "platform/os/os.h"
#include "source/stream/cFileStream.h"
#include "source/texture/Image.h"
#include "source/texture/TgaImageLoader.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The pixel at (x, y) of the picture, y from the top as the recipes draw.
Rgb At(const Image& image, uint32_t x, uint32_t y) {
  const uint8_t* p = image.Row(image.GetHeight() - 1 - y) + x * image.GetBytesPerPixel();
  return {p[0], p[1], p[2]};
}

bool IsRed(const Rgb& c) { return c.r > 200 && c.g < c.r / 2 && c.b < c.r / 2; }
bool IsBlue(const Rgb& c) { return c.b > 200 && c.r < c.b / 2 && c.g < c.b * 3 / 4; }
bool IsWhite(const Rgb& c) { return c.r > 220 && c.g > 220 && c.b > 220; }

TEST(SignalGlows, EachKindBurnsInItsOwnColourToItsMiddle) {
  for (const char* field : {"signal_glow_red", "signal_glow_blue"}) {
    const std::string path = os::ExecutableDirectory() + "/data/textures/minigames/" + field + ".tga";
    cFileStream file(path, os::kOpenExisting, os::kAccessRead, os::kShareRead);
    ASSERT_TRUE(file.IsOpen()) << path;
    Image image;
    ASSERT_TRUE(TgaImageLoader().Load(image, file)) << path;
    image.ConvertTo32();
    ASSERT_EQ(image.GetWidth(), 256u);
    ASSERT_EQ(image.GetHeight(), 64u);
    // Cells across: plain, red, blue; each looked at in its middle and on the lamp about it.
    struct Cell {
      uint32_t x;
      bool (*looks)(const Rgb&);
      const char* kind;
    };
    for (const Cell& cell : {Cell{32, IsWhite, "plain"}, Cell{96, IsRed, "red"}, Cell{160, IsBlue, "blue"}}) {
      for (const uint32_t dx : {0u, 9u}) {
        const Rgb c = At(image, cell.x + dx, 32);
        EXPECT_TRUE(cell.looks(c)) << field << " " << cell.kind << " at +" << dx << ": " << c.r << " " << c.g << " " << c.b;
      }
    }
  }
}

}  // namespace
