/*
 * Registers the resource kind for tga and jpg names, decodes a texture's bytes into an image it
 * keeps, and makes a TextureHandle over that image on first request. Load logs a picture that
 * cannot be read or that reports damage, and notes it as missed; Unload drops both handle and
 * image.
 */
#include "source/texture/TextureResource.h"

#include "source/Resources/MissedData.h"
#include "source/log/cLog.h"
#include "source/render/RenderSettings.h"
#include "source/stream/cMemoryStream.h"
#include "source/texture/ImageDamage.h"
#include "source/texture/TextureManager.h"

namespace {
constexpr const char* kSource = "source\\texture\\TextureResource";
}

void TextureResource::RegisterType() {
  cResourceManager* manager = cResourceManager::GetInstance();
  manager->RegisterResourceType<TextureResource>();
  manager->RegisterResourceExtension("tga", kTypeName);
  manager->RegisterResourceExtension("jpg", kTypeName);
}

bool TextureResource::Load() {
  cMemoryStream data;
  LoadData(data);
  // The old handle is dropped first, so the next GetHandle makes one over the new image.
  m_handle.reset();
  m_image.Reset(new Image);
  if (s_decode_observer != nullptr) s_decode_observer(GetName());
  TakeImageDamage();  // a note left by another caller's picture is not this one's
  bool missed = false;
  if (!TextureManager::GetInstance()->LoadImage(*m_image, data)) {
    LogReport(kLogWarning, kSource, __LINE__, "texture %s: no picture could be read from its %u bytes", GetName().c_str(),
              data.GetSize());
    missed = true;
  }
  // Damage is reported even when decoding succeeded; a failed read with damage still notes the
  // name missed only once, below.
  if (const std::string damage = TakeImageDamage(); !damage.empty()) {
    const std::string& path = GetSource().GetPath();
    LogReport(kLogWarning, kSource, __LINE__, "texture %s (%s): %s", GetName().c_str(),
              path.empty() ? "no file" : path.c_str(), damage.c_str());
    missed = true;
  }
  if (missed) NoteMissedData(kTypeName, GetName());
  return false;
}

TextureHandle* TextureResource::GetHandle() const {
  // Made on first ask and kept until Load or Unload resets it; null while there is no image.
  if (!m_handle && m_image) m_handle = std::make_unique<TextureHandle>(GetName(), m_image, g_render_settings.show_mip_maps);
  return m_handle.get();
}

bool TextureResource::Unload() {
  m_handle.reset();
  m_image.Reset();
  return true;
}
