/*
 * Checks the frame statistics of the D3D7 render system over the headless device. Draws and
 * blended draws are counted per presented frame, and recorded layers keep their screen rectangle
 * and triangle count. Texture memory is counted while a texture is on the device. Two choices made
 * at draw time, blending for tinted draws and leaving out mip filtering, show in the state
 * recorded with the draw, while the device state stays as it was set. Each test gets a fresh
 * render system and binds quads given in clip space, then reads GetFrameStats after Present, the
 * gfx::headless records of each draw, or the device state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/render/IndexBuffer_D3D7.h"
#include "source/render/RenderSystem_D3D7.h"
#include "source/render/VertexBuffer_D3D7.h"
#include "source/texture/Image.h"
#include "source/texture/Texture2D_D3D7.h"
#include "tests/source/render/RenderTestSupport.h"

namespace {

// Each test gets a new RenderSystem_D3D7; ReadDesktopMode runs first, before it is created.
class FrameStatsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ReadDesktopMode();
    m_rs = std::make_unique<RenderSystem_D3D7>();
    ASSERT_TRUE(m_rs->IsCreated());
  }
  void TearDown() override {
    // The quad buffers are emptied before the render system is reset, so they go while their
    // device still exists.
    m_quad_vertices = VertexBufferHolder();
    m_quad_indices = IndexBufferHolder();
    m_rs.reset();
    RenderTest::TearDown();
  }
  // The device's current state, as opposed to the state recorded with a single draw.
  const gfx::DeviceState& State() { return RenderSystem_D3D7::GetDevice()->State(); }
  // Binds one quad as a strip of two triangles, its corners (x, y) top left, top right, bottom
  // left, bottom right.
  void BindQuad(const float (&corners)[4][2]) {
    // Positions are written straight into clip space with z 0.5 and all other fields zero; indices
    // 0 to 3 make the strip's two triangles.
    m_quad_vertices = VertexBufferHolder(4, 0);
    for (uint32_t i = 0; i < 4; ++i) {
      *m_quad_vertices->GetVertex(i) = Vertex{corners[i][0], corners[i][1], 0.5f, 0, 0, 0, 0, 0, 0};
    }
    m_quad_indices = IndexBufferHolder(4, 0);
    const uint16_t strip[4] = {0, 1, 2, 3};
    m_quad_indices.Upload(strip);
    m_quad_vertices->Bind();
    m_quad_indices->Bind();
  }
  std::unique_ptr<RenderSystem_D3D7> m_rs;
  VertexBufferHolder m_quad_vertices;
  IndexBufferHolder m_quad_indices;
};

// With every transform the identity, positions are the viewport's -1..1 on both axes.
TEST_F(FrameStatsTest, APresentedFrameCountsItsDrawsBlendingAndRecordedRectangles) {
  gfx::Viewport viewport;
  RenderSystem_D3D7::GetDevice()->GetViewport(viewport);
  ASSERT_GT(viewport.width, 0u);
  // x from -1 to 0 is half the width, and y from 1 to -0.5 is 1.5 of 2, three quarters of the
  // height; with an 800 by 600 viewport the rectangle is 400 by 450.
  BindQuad({{-1, 1}, {0, 1}, {-1, -0.5f}, {0, -0.5f}});  // the left half, the top three quarters

  // Recording adds one layer per draw to the frame's stats.
  m_rs->RecordLayers(true);
  m_rs->DrawTextured(kTriangleStrip, 0, 0, 4, 0, 2);
  m_rs->SetAlphaBlendEnable(true);
  // With blending on, this draw and the next are counted as blended.
  m_rs->DrawTextured(kTriangleStrip, 0, 0, 4, 0, 2);
  m_rs->DrawColored(kTriangleStrip, 0, 0, 4, 0, 1, Vector4(1, 1, 1, 1));  // one triangle of the strip
  m_rs->SetAlphaBlendEnable(false);
  EXPECT_EQ(m_rs->GetFrameStats().draws, 0u) << "nothing is reported before the frame is presented";
  m_rs->Present();
  const FrameStats& stats = m_rs->GetFrameStats();
  EXPECT_EQ(stats.draws, 3u);
  EXPECT_EQ(stats.blended_draws, 2u);
  ASSERT_EQ(stats.layers.size(), 3u);
  EXPECT_FALSE(stats.layers[0].blended);
  EXPECT_TRUE(stats.layers[1].blended);
  EXPECT_EQ(stats.layers[0].width, viewport.width / 2);
  EXPECT_EQ(stats.layers[0].height, viewport.height * 3 / 4);
  EXPECT_EQ(stats.layers[0].triangles, 2u);
  EXPECT_EQ(stats.layers[2].triangles, 1u);
  // Each layer's rectangle counts whole, even for the one-triangle draw: with an 800 by 600
  // viewport, 3 × 400 × 450 = 540000 pixels.
  EXPECT_EQ(stats.covered_pixels, 3ull * (viewport.width / 2) * (viewport.height * 3 / 4));

  // The next frame starts from nothing; without recording only the counts are kept.
  m_rs->RecordLayers(false);
  // Only the counts of this frame remain; the three draws of the last frame are gone.
  m_rs->DrawTextured(kTriangleStrip, 0, 0, 4, 0, 2);
  m_rs->Present();
  EXPECT_EQ(m_rs->GetFrameStats().draws, 1u);
  EXPECT_EQ(m_rs->GetFrameStats().blended_draws, 0u);
  EXPECT_TRUE(m_rs->GetFrameStats().layers.empty());
}

// A layer says where it lies, so that a reference drawing the same layers loads the same parts of
// the target: a quad in the lower right quarter starts at the viewport's middle.
TEST_F(FrameStatsTest, ARecordedLayerKeepsWhereItLies) {
  gfx::Viewport viewport;
  RenderSystem_D3D7::GetDevice()->GetViewport(viewport);
  ASSERT_GT(viewport.width, 0u);
  // x from 0 to 1 and y from 0 to -1 is the lower right quarter; on an 800 by 600 viewport at 0,0
  // the layer's left is 400 and its top 300.
  BindQuad({{0, 0}, {1, 0}, {0, -1}, {1, -1}});
  m_rs->RecordLayers(true);
  m_rs->DrawTextured(kTriangleStrip, 0, 0, 4, 0, 2);
  m_rs->Present();
  m_rs->RecordLayers(false);
  const FrameStats& stats = m_rs->GetFrameStats();
  ASSERT_EQ(stats.layers.size(), 1u);
  EXPECT_EQ(stats.layers[0].left, viewport.x + viewport.width / 2);
  EXPECT_EQ(stats.layers[0].top, viewport.y + viewport.height / 2);
  EXPECT_EQ(stats.layers[0].width, viewport.width / 2);
  EXPECT_EQ(stats.layers[0].height, viewport.height / 2);
}

TEST_F(FrameStatsTest, TexturesCountTheirLevelsWhileOnTheDevice) {
  Image image;
  ASSERT_TRUE(image.Allocate(64, 32, 32));
  // The counter is global, so the test checks only its change from this value.
  const int64_t before = g_texture_bytes_resident.load();
  const struct {
    bool mip_maps;
    int64_t bytes;
  } kCases[] = {{false, 64 * 32 * 4}, {true, 4 * (64 * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 * 1)}};
  for (const auto& c : kCases) {
    auto texture = std::make_unique<Texture2D_D3D7>("t", c.mip_maps);
    texture->CreateSurface(&image);
    EXPECT_EQ(g_texture_bytes_resident.load() - before, c.bytes) << c.mip_maps;
    // Invalidate takes the bytes off the counter, Restore puts them back, and destroying the
    // texture takes them off again, so nothing is counted twice or left behind.
    texture->Invalidate();  // the device went
    EXPECT_EQ(g_texture_bytes_resident.load(), before);
    texture->Restore();
    EXPECT_EQ(g_texture_bytes_resident.load() - before, c.bytes);
    texture.reset();
    EXPECT_EQ(g_texture_bytes_resident.load(), before);
  }
}

// A tinted draw is blended only where a pixel can come out translucent, and leaves blending as
// it found it.
TEST_F(FrameStatsTest, ColoredDrawsBlendOnlyWhereAPixelCanBeTranslucent) {
  VertexBufferHolder vertices(3, 0);
  IndexBufferHolder indices(3, 0);
  vertices->Bind();
  indices->Bind();
  // kNone unbinds stage 0; the two textures differ only in whether their format has an alpha
  // channel.
  enum Texture { kNone, kOpaque, kWithAlpha };
  // A draw blends when the texture has alpha, when the tint's alpha is below 1 (0.99 included), or
  // when blending was already on; an opaque or absent texture with alpha 1 and blending off is
  // drawn unblended.
  const struct {
    Texture texture;
    float alpha;
    bool blending_before;
    bool blended;
  } kCases[] = {
      {kNone, 1.0f, false, false},     {kOpaque, 1.0f, false, false}, {kWithAlpha, 1.0f, false, true},
      {kOpaque, 0.5f, false, true},    {kNone, 0.99f, false, true},   {kOpaque, 1.0f, true, true},
  };
  for (const auto& c : kCases) {
    gfx::SurfaceDesc desc;
    desc.flags = gfx::DDSD_CAPS | gfx::DDSD_WIDTH | gfx::DDSD_HEIGHT | gfx::DDSD_PIXELFORMAT;
    desc.caps = gfx::DDSCAPS_TEXTURE;
    desc.width = desc.height = 4;
    desc.format = c.texture == kWithAlpha ? gfx::FormatA8R8G8B8() : gfx::FormatX8R8G8B8();
    std::shared_ptr<gfx::Surface> texture;
    ASSERT_EQ(RenderSystem_D3D7::GetDirectDraw()->CreateSurface(desc, texture), gfx::DD_OK);
    if (c.texture == kNone) {
      m_rs->UnbindTexture(0);
    } else {
      m_rs->BindTexture(0, texture);
    }
    m_rs->SetAlphaBlendEnable(c.blending_before);
    // Clears the headless records so that the first recorded draw is this one.
    gfx::headless::ClearRecords();
    m_rs->DrawColored(kTriangleList, 0, 0, 3, 0, 1, Vector4(1, 1, 1, c.alpha));
    const std::string at = "texture " + std::to_string(c.texture) + ", alpha " + std::to_string(c.alpha);
    // The recorded draw carries the blending chosen for it, while the device state afterwards
    // holds what was set before the draw.
    EXPECT_EQ(gfx::headless::Draws().at(0).state.Render(gfx::D3DRENDERSTATE_ALPHABLENDENABLE) != 0, c.blended) << at;
    EXPECT_EQ(State().Render(gfx::D3DRENDERSTATE_ALPHABLENDENABLE) != 0, c.blending_before) << at;
  }
}

// A picture drawn at its own size or larger never reads below its first mip level: the draw is
// made without mip filtering (the same pixels, less work), and the filtering asked for is kept.
TEST_F(FrameStatsTest, MipFilteringIsLeftOutOnlyWhereNoPixelReadsBelowTheFirstLevel) {
  gfx::Viewport viewport;
  RenderSystem_D3D7::GetDevice()->GetViewport(viewport);
  // The sizes in the cases below are in pixels and are turned into clip space with these.
  const auto vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
  Image image;
  ASSERT_TRUE(image.Allocate(64, 32, 32));
  Texture2D_D3D7 texture("t", true);
  texture.CreateSurface(&image);
  m_rs->BindTexture(0, texture.GetSurface());
  // The filter is set once; after every draw the device state must still show a linear mip filter.
  m_rs->SetTextureFilter(0, 2);
  VertexBufferHolder vertices(4, 0);
  IndexBufferHolder indices(4, 0);
  const uint16_t strip[4] = {0, 1, 2, 3};
  indices.Upload(strip);
  // shear moves the top edge sideways by that many pixels; texture_scale multiplies the texture
  // coordinates, so 2 steps two texels per pixel and 0.5 half a texel.
  const struct {
    const char* name;
    float width, height, shear;  // pixels
    float texture_scale;  // by the stage's texture matrix
    bool first_level_only;
  } kCases[] = {
      {"own size", 64, 32, 0, 1, true},           {"magnified", 128, 64, 0, 1, true},
      {"halved", 32, 16, 0, 1, false},            {"sheared", 64, 32, 16, 1, false},
      {"texture matrix halving it", 64, 32, 0, 2, false}, {"texture matrix doubling it", 64, 32, 0, 0.5f, true},
  };
  for (const auto& c : kCases) {
    // With an 800 pixel wide viewport and a width of 64, right = -1 + 128/800 = -0.84, while the
    // left edge stays at -1.
    const float left = -1, top = 1, right = -1 + 2 * c.width / vw, bottom = 1 - 2 * c.height / vh;
    // A shear of 16 pixels on 800 moves the two top corners by 0.04 in clip space.
    const float shear = 2 * c.shear / vw;
    const float corners[4][4] = {{left + shear, top, 0, 0}, {right + shear, top, 1, 0}, {left, bottom, 0, 1},
                                 {right, bottom, 1, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
      *vertices->GetVertex(i) = Vertex{corners[i][0], corners[i][1], 0.5f, 0, 0, -1, 0xFFFFFFFF, corners[i][2], corners[i][3]};
    }
    vertices->Bind();
    indices->Bind();
    gfx::Matrix scale;
    // Sets the first two diagonal entries, which scale u and v; the test puts back a default
    // Matrix at the end.
    scale.m[0] = scale.m[5] = c.texture_scale;
    RenderSystem_D3D7::GetDevice()->SetTransform(gfx::D3DTRANSFORMSTATE_TEXTURE0, scale);
    gfx::headless::ClearRecords();
    m_rs->DrawTextured(kTriangleStrip, 0, 0, 4, 0, 2);
    // The strip is drawn as one recorded draw, whose state shows whether mip filtering was left
    // out.
    ASSERT_EQ(gfx::headless::Draws().size(), 1u) << c.name;
    EXPECT_EQ(gfx::headless::Draws()[0].state.Stage(0, gfx::D3DTSS_MIPFILTER) == gfx::D3DTFP_NONE, c.first_level_only)
        << c.name;
    EXPECT_EQ(State().Stage(0, gfx::D3DTSS_MIPFILTER), gfx::D3DTFP_LINEAR) << c.name;
  }
  // Restores the texture transform so later draws are not scaled.
  RenderSystem_D3D7::GetDevice()->SetTransform(gfx::D3DTRANSFORMSTATE_TEXTURE0, gfx::Matrix{});
}

}  // namespace
