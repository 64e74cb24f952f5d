// Particle effects drawn with a window (a flight's trail, a hint's stars, a find's sparkle): their
// sprites, placed in the GUI's units, land where those units lie on the screen.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "gui/include/WindowEffectOwner.h"
#include "platform/gfx/headless/Headless.h"
#include "source/particle/ParticleEffectHandle.h"
#include "source/particle/cParticleResource.h"
#include "source/path/Paths.h"
#include "source/stream/cMemoryStream.h"
#include "source/texture/TgaImageLoader.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/source/particle/ParticleTestUtil.h"
#include "tests/source/texture/ImageTestUtil.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

// A point carried through a draw's matrices (rows are the device's: a point times the matrix),
// then divided by its w: -1..1 across the viewport.
std::array<float, 2> DeviceCoordinates(const gfx::DeviceState& state, const Vertex& v) {
  std::array<float, 4> p{v.x, v.y, v.z, 1.0f};
  for (const gfx::Matrix* m : {&state.world, &state.view, &state.projection}) {
    std::array<float, 4> out{};
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) out[c] += p[r] * m->m[r * 4 + c];
    }
    p = out;
  }
  return {p[0] / p[3], p[1] / p[3]};
}

class WindowEffectTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    cMemoryStream picture;
    TgaImageLoader().Save(Solid(8, 8, {255, 255, 255, 255}), picture);
    ParticleFileData d = PlainParticleFile(16, 1.0f);
    d.emission[0] = 3.0f;
    cMemoryStream file;
    WriteParticleFile(file, d);
    FixtureTree(m_dir.Path(), "data")
        .AddFile("particle systems/spark.tga", std::string(reinterpret_cast<const char*>(picture.GetData()), picture.GetSize()))
        .AddFile("particle systems/spark.psf", std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()));
    const std::string previous = os::GetCurrentDirectory();
    SetCurrentDir(m_dir.Path());
    cResourceManager::GetInstance()->AddDirectory("data");
    SetCurrentDir(previous);
    ASSERT_TRUE(resource.Assign("particle systems\\spark"));
  }

  cResourcePtr<cParticleResource> resource;
};

TEST_F(WindowEffectTest, AnEffectDrawnWithAWindowLandsWhereItsGuiPointIs) {
  GUIWindow window(user, "sparkle");
  window.Show(true);
  WindowEffectOwner owner(&window);
  ParticleEffectHandle effect(resource.Get(), &owner, 0.0f);
  effect.StartAt(Vector3(500.0f, 400.0f, 0.0f));
  Frame();
  gfx::headless::ClearRecords();
  RenderManager::GetInstance()->RenderFrame();
  const gfx::headless::DrawRecord* sprites = nullptr;
  for (const gfx::headless::DrawRecord& draw : gfx::headless::Draws()) {
    if (draw.index_count > 0 && draw.index_count % 6 == 0) sprites = &draw;
  }
  ASSERT_NE(sprites, nullptr) << "the effect is drawn";
  Vertex first;
  std::memcpy(&first, sprites->vertices.data(), sizeof(Vertex));
  const std::array<float, 2> at = DeviceCoordinates(sprites->state, first);
  // The first corner of a sprite of size 2 about the emitter: (498, 398) of the 1024 x 768 screen.
  EXPECT_NEAR(at[0], 498.0f / 512.0f - 1.0f, 0.01f);
  EXPECT_NEAR(at[1], 398.0f / 384.0f - 1.0f, 0.01f);
}

}  // namespace
