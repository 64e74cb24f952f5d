// The OpenGL backend's texture stages: textures uploaded and bound per unit, their sampling, and
// the stage combiners as texture-environment combiners. Only the units a draw uses are set up; the
// others are switched off once and then left alone.

#include <GL/gl.h>

#include <algorithm>

#include "platform/gfx/PixelStore.h"
#include "platform/gfx/gl/GlBackend.h"
#include "platform/gfx/gl/GlConvert.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
// Defined only where the GL headers lack it; BindTexture sends this parameter only when
// m_max_anisotropy is above 1.
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace gfx::gl {
namespace {

// What glTexImage2D, glTexSubImage2D and glGetTexImage are given for a store's format: the
// internal format GL keeps, then the format and type of the bytes in memory.
struct UploadFormat {
  GLint internal_format;
  GLenum format;
  GLenum type;
};

// False for any other format: Upload and ReadStorePixels then do nothing, and LoadPixels declines.
bool UploadFormatOf(const PixelFormat& f, UploadFormat& out) {
  // Memory order of a 32-bit A8R8G8B8 pixel is B, G, R, A: GL's BGRA bytes.
  if (f == FormatA8R8G8B8()) out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
  else if (f == FormatX8R8G8B8()) out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
  else if (f == FormatR5G6B5()) out = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
  else if (f == FormatA1R5G5B5()) out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
  else if (f == FormatA4R4G4B4()) out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
  else return false;
  return true;
}

// True when the store has no name in the current context (never named, or named under an older
// generation) or any of its levels is dirty.
bool NeedsUpload(const detail::PixelStore& store, uint64_t generation) {
  if (store.handle == 0 || store.handle_generation != generation) return true;
  return std::any_of(store.levels.begin(), store.levels.end(),
                     [](const detail::PixelLevel& level) { return level.dirty; });
}

}  // namespace

// glActiveTexture is sent only when the cache holds a different unit.
void OpenGLBackend::SelectUnit(int unit) {
  if (m_sent.active_unit.Change(static_cast<uint32_t>(unit))) glActiveTexture(GL_TEXTURE0 + unit);
}

// When the cache shows `name` already bound on `unit`, nothing is sent and the active unit is left
// as it is.
void OpenGLBackend::BindName(int unit, uint32_t name) {
  if (!m_sent.units[unit].texture.Change(name)) return;
  SelectUnit(unit);
  glBindTexture(GL_TEXTURE_2D, name);
}

bool OpenGLBackend::BindFreshOrKnown(detail::PixelStore& store, int unit) {
  // A name from an earlier context generation counts as none, so a new one is made.
  const bool fresh = store.handle == 0 || store.handle_generation != m_generation;
  if (fresh) {
    glGenTextures(1, &store.handle);
    store.handle_generation = m_generation;
    // A built key never sets bits above 51, so this value matches none and the sampler parameters
    // are sent at the next BindTexture.
    store.sampler_key = ~uint64_t{0};
    // The new name has no storage yet: every level must be sent again.
    for (detail::PixelLevel& level : store.levels) level.dirty = true;
  }
  BindName(unit, store.handle);
  // BindName selects the unit only when it binds; the texture parameters here and in the callers
  // go to the active unit, so it is selected either way.
  SelectUnit(unit);
  if (fresh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The level range ends at the last stored level: a store with one level gets 0, so GL counts
    // it complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(store.levels.size()) - 1);
  }
  return fresh;
}

void OpenGLBackend::Upload(detail::PixelStore& store, int unit) {
  UploadFormat format;
  // A store of any other format is left as it is, its pixels kept and its levels still dirty.
  if (!UploadFormatOf(store.format, format)) return;
  const bool fresh = BindFreshOrKnown(store, unit);
  for (size_t i = 0; i < store.levels.size(); ++i) {
    detail::PixelLevel& level = store.levels[i];
    if (!level.dirty) continue;
    // The row length in pixels lets GL step over a pitch wider than the row: a pitch of 512 bytes
    // at 4 bytes a pixel reads rows 128 pixels apart.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, level.pitch / static_cast<int32_t>(store.bytes_per_pixel));
    // A fresh name has no storage, so each level is defined with glTexImage2D; a known one is
    // overwritten in place.
    if (fresh) {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), format.internal_format, level.width,
                   level.height, 0, format.format, format.type, level.pixels.data());
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, level.width, level.height,
                      format.format, format.type, level.pixels.data());
    }
    level.dirty = false;
  }
  // Reset so that later unpacks read tightly packed rows again.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  LetPixelsGo(store);
}

// False when there is no context, it cannot be made current, or nothing needs sending.
bool OpenGLBackend::PreLoad(detail::PixelStore& store) {
  if (!ContextReady() || !MakeContextCurrent() || !NeedsUpload(store, m_generation)) return false;
  Upload(store, 0);  // bound where a draw binds it: the state cache follows
  return true;
}

bool OpenGLBackend::LoadPixels(detail::PixelStore& store, const uint8_t* rows, size_t row_bytes,
                               uint32_t source_bytes) {
  UploadFormat format;
  // The 32-bit formats alone: GL widens the bytes as the store's packing does (a missing alpha
  // reads 1, an X8 byte is not kept).
  if (store.keep_pixels || store.levels.size() != 1 || !UploadFormatOf(store.format, format) ||
      store.bytes_per_pixel != 4 || (source_bytes != 3 && source_bytes != 4) || row_bytes % source_bytes != 0 ||
      !ContextReady() || !MakeContextCurrent()) {
    return false;
  }
  detail::PixelLevel& level = store.levels[0];
  // Whether fresh or known, glTexImage2D below defines level 0 anew, so the answer is not needed.
  BindFreshOrKnown(store, 0);
  // Rows may be any whole number of pixels apart (3-byte pixels at an odd width), so no padding to
  // 4 bytes is assumed; 4, GL's default, is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(row_bytes / source_bytes));
  glTexImage2D(GL_TEXTURE_2D, 0, format.internal_format, level.width, level.height, 0,
               source_bytes == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, rows);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The store's own memory never held these pixels; LetPixelsGo frees it, leaving the context's
  // copy as the only one.
  level.dirty = false;
  LetPixelsGo(store);
  return true;
}

// Nothing changes for a store that keeps its pixels or has already given them up; otherwise every
// level's memory is freed and the store is recorded so TakeAllPixelsBack finds it.
void OpenGLBackend::LetPixelsGo(detail::PixelStore& store) {
  if (store.keep_pixels || store.pixels_with_backend) return;
  for (detail::PixelLevel& level : store.levels) level.pixels.Free();
  store.pixels_with_backend = true;
  m_holding.insert(&store);
}

void OpenGLBackend::ReadStorePixels(detail::PixelStore& store) {
  // The store leaves the set first, even when nothing can be read below.
  m_holding.erase(&store);
  UploadFormat format;
  // With no name, or one from an older context, the texture these pixels were in is gone and
  // nothing is read.
  if (!UploadFormatOf(store.format, format) || store.handle == 0 || store.handle_generation != m_generation ||
      !MakeContextCurrent()) {
    return;
  }
  BindName(0, store.handle);
  SelectUnit(0);
  for (size_t i = 0; i < store.levels.size(); ++i) {
    detail::PixelLevel& level = store.levels[i];
    // Only levels that have memory to read into are filled.
    if (level.pixels.empty()) continue;
    // Rows are written at the level's pitch, in pixels, as Upload read them.
    glPixelStorei(GL_PACK_ROW_LENGTH, level.pitch / static_cast<int32_t>(store.bytes_per_pixel));
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i), format.format, format.type, level.pixels.data());
  }
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void OpenGLBackend::TakeAllPixelsBack() {
  // Copied first: each store leaves the set as it is read.
  const std::vector<detail::PixelStore*> holding(m_holding.begin(), m_holding.end());
  for (detail::PixelStore* store : holding) store->TakePixelsBack();
  m_holding.clear();
}

void OpenGLBackend::BindTexture(detail::PixelStore& store, const DeviceState& s, int unit) {
  // Upload may name the texture, so store.handle is read only after it.
  if (NeedsUpload(store, m_generation)) Upload(store, unit);
  BindName(unit, store.handle);
  // GL keeps filters and addressing with the texture, Direct3D with the stage: they are set on the
  // texture when it is bound, and only when they differ from what it was given last.
  const auto stage = static_cast<uint32_t>(unit);
  const uint32_t u = s.Stage(stage, D3DTSS_ADDRESSU), v = s.Stage(stage, D3DTSS_ADDRESSV);
  const uint32_t mag = s.Stage(stage, D3DTSS_MAGFILTER), min = s.Stage(stage, D3DTSS_MINFILTER);
  const uint32_t mip = s.Stage(stage, D3DTSS_MIPFILTER);
  // Kept in 1..16 so it is never 0 and fits its six bits of the key.
  const uint32_t aniso = std::clamp<uint32_t>(s.Stage(stage, D3DTSS_MAXANISOTROPY), 1, 16);
  // One number for the sampler states: low bits of U, V, magnify and minify (3 each), mip filter
  // (2), anisotropy from bit 14 and the border colour from bit 20; U and V both 1 give 9 in the
  // lowest fields.
  const uint64_t key = (uint64_t{u & 7}) | (uint64_t{v & 7} << 3) | (uint64_t{mag & 7} << 6) |
                       (uint64_t{min & 7} << 9) | (uint64_t{mip & 3} << 12) |
                       (uint64_t{aniso} << 14) |
                       (uint64_t{s.Stage(stage, D3DTSS_BORDERCOLOR)} << 20);
  // The texture already holds these parameters from an earlier bind, on whatever unit.
  if (key == store.sampler_key) return;
  store.sampler_key = key;
  SelectUnit(unit);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, AddressMode(u));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, AddressMode(v));
  float border[4];
  ArgbToFloats(s.Stage(stage, D3DTSS_BORDERCOLOR), border);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MagnifyFilter(mag));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  MinifyFilter(min, mip, store.levels.size() > 1));
  if (m_max_anisotropy > 1.0f) {
    // A non-anisotropic filter sends 1, so a texture bound earlier with anisotropy loses it.
    const float amount = IsAnisotropic(mag, min) ? std::min<float>(aniso, m_max_anisotropy) : 1.0f;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
  }
}

void OpenGLBackend::ApplyCombiner(const DeviceState& s, int unit) {
  UnitCache& c = m_sent.units[unit];
  const auto stage = static_cast<uint32_t>(unit);
  // Every texture-environment value goes to the active unit: it is chosen at the first one sent.
  auto env = [&](Sent<uint32_t>& sent, GLenum name, uint32_t value) {
    if (!sent.Change(value)) return;
    SelectUnit(unit);
    glTexEnvi(GL_TEXTURE_ENV, name, static_cast<GLint>(value));
  };
  auto env_float = [&](Sent<float>& sent, GLenum name, float value) {
    if (!sent.Change(value)) return;
    SelectUnit(unit);
    glTexEnvf(GL_TEXTURE_ENV, name, value);
  };
  // GL_COMBINE is set first so that the combiner values below are the ones in effect.
  env(c.env_mode, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  const Combiner rgb = StageCombiner(s.Stage(stage, D3DTSS_COLOROP), s.Stage(stage, D3DTSS_COLORARG1),
                                     s.Stage(stage, D3DTSS_COLORARG2), false);
  const Combiner alpha = StageCombiner(s.Stage(stage, D3DTSS_ALPHAOP), s.Stage(stage, D3DTSS_ALPHAARG1),
                                       s.Stage(stage, D3DTSS_ALPHAARG2), true);
  env(c.combine_rgb, GL_COMBINE_RGB, rgb.mode);
  env(c.combine_alpha, GL_COMBINE_ALPHA, alpha.mode);
  static const GLenum kRgbSource[3] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB};
  static const GLenum kRgbOperand[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
  static const GLenum kAlphaSource[3] = {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA};
  static const GLenum kAlphaOperand[3] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};
  for (int i = 0; i < 3; ++i) {
    env(c.source_rgb[i], kRgbSource[i], rgb.source[i].source);
    env(c.operand_rgb[i], kRgbOperand[i], rgb.source[i].operand);
    env(c.source_alpha[i], kAlphaSource[i], alpha.source[i].source);
    env(c.operand_alpha[i], kAlphaOperand[i], alpha.source[i].operand);
  }
  env_float(c.rgb_scale, GL_RGB_SCALE, rgb.scale);
  env_float(c.alpha_scale, GL_ALPHA_SCALE, alpha.scale);
  Floats4 factor;
  ArgbToFloats(s.Render(D3DRENDERSTATE_TEXTUREFACTOR), factor.data());
  // The texture factor is shared by all stages but sent to each unit in use, only when it differs
  // from what that unit holds.
  if (c.env_color.Change(factor)) {
    SelectUnit(unit);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor.data());
  }
  Floats16 matrix;
  TextureMatrixForGl(s.texture[stage], s.Stage(stage, D3DTSS_TEXTURETRANSFORMFLAGS), matrix.data());
  // The GL_TEXTURE matrix belongs to the active unit, so the unit is selected before LoadMatrix,
  // and only when the matrix is unknown or differs.
  if (c.matrix.Known() && c.matrix.Value() == matrix) return;
  SelectUnit(unit);
  LoadMatrix(GL_TEXTURE, c.matrix, matrix);
}

int OpenGLBackend::ApplyStages(const DeviceState& s, const detail::StageTextures& textures) {
  // A disabled stage ends the cascade; a stage above 0 without a texture is off; stage 0 without
  // one samples white.
  int in_use = 0;
  // With 4 units, stage 0 enabled, stage 1 textured and stage 2 without a texture, the count ends
  // at 2; stage 0 counts even without a texture.
  while (in_use < m_texture_units) {
    const auto stage = static_cast<uint32_t>(in_use);
    if (s.Stage(stage, D3DTSS_COLOROP) == D3DTOP_DISABLE) break;
    if (in_use > 0 && textures.store[stage] == nullptr) break;
    ++in_use;
  }
  for (int unit = 0; unit < m_texture_units; ++unit) {
    const bool on = unit < in_use;
    // glEnable or glDisable is sent only when a unit's on or off differs from the cache.
    if (m_sent.units[unit].enabled.Change(on)) {
      SelectUnit(unit);
      if (on) {
        glEnable(GL_TEXTURE_2D);
      } else {
        glDisable(GL_TEXTURE_2D);
      }
    }
    if (!on) continue;
    // The texture every draw (its pixels may have changed since), the combiner when stage states
    // changed or the unit was off.
    detail::PixelStore* store = textures.store[unit];
    // A store with 0 bytes a pixel is drawn like a missing texture, with the white one.
    if (store != nullptr && store->bytes_per_pixel != 0) {
      BindTexture(*store, s, unit);
    } else {
      BindName(unit, m_white_texture);
    }
    if ((s.dirty & kDirtyStages) != 0 || !m_sent.units[unit].env_mode.Known()) ApplyCombiner(s, unit);
  }
  return in_use;
}

}  // namespace gfx::gl
