// Surfaces: locking, blits and presenting, flipping, attachments, and loss and restoring.

#include "platform/gfx/Surface.h"

#include <atomic>
#include <cstring>

#include "platform/gfx/Backend.h"
#include "platform/gfx/DirectDraw.h"
#include "platform/gfx/PixelStore.h"

namespace gfx {
namespace {

// Atomic, so surfaces created concurrently still get distinct ids; 0 is never handed out.
std::atomic<uint64_t> g_next_surface_id{1};

// Kinds whose pixels live with the backend: locks read them back through ReadOutput, and blits
// between them do not copy.
bool IsOutput(Surface::Kind kind) {
  return kind == Surface::Kind::kPrimary || kind == Surface::Kind::kBackBuffer ||
         kind == Surface::Kind::kRenderTarget;
}

// Right and bottom are exclusive, and empty or inverted rectangles fail. {0,0,640,480} fits
// 640x480, but {0,0,641,480} does not. The casts follow the sign checks, so right and bottom are
// positive.
bool RectInside(const Rect& r, uint32_t width, uint32_t height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         static_cast<uint32_t>(r.right) <= width && static_cast<uint32_t>(r.bottom) <= height;
}

Rect Whole(const SurfaceDesc& desc) {
  return Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
}

}  // namespace

// m_restored_at starts at the current loss count, so a new surface counts as lost only after a
// later loss. Only the primary marks the output open, and its destructor closes it.
Surface::Surface(std::shared_ptr<DirectDraw> owner, Kind kind, const SurfaceDesc& desc,
                 std::shared_ptr<detail::PixelStore> store, uint32_t level)
    : m_owner(std::move(owner)),
      m_kind(kind),
      m_desc(desc),
      m_store(std::move(store)),
      m_level(level),
      m_id(g_next_surface_id++),
      m_restored_at(m_owner->Backend()->LossCount()),
      m_output_open(kind == Kind::kPrimary) {
  m_owner->Register(this);
}

Surface::~Surface() {
  m_owner->Unregister(this);
  // Closing here ties the visible output's lifetime to the primary surface.
  if (m_output_open) m_owner->Backend()->CloseOutput();
}

// System-memory surfaces, managed textures and plain surfaces are never lost. Others are lost
// while the cooperative status fails, or when a loss happened after their last restore: restored
// at 2 with LossCount 3, they stay lost until Restore records 3.
bool Surface::Lost() const {
  // Memory the program owns survives a lost device; so do textures the driver manages.
  if (m_desc.caps & DDSCAPS_SYSTEMMEMORY) return false;
  if (m_kind == Kind::kTexture && (m_desc.caps2 & DDSCAPS2_TEXTUREMANAGE)) return false;
  if (m_kind == Kind::kPlain) return false;
  const auto& backend = m_owner->Backend();
  if (Failed(backend->CooperativeStatus(m_owner->IsExclusive()))) return true;
  return m_restored_at < backend->LossCount();
}

void Surface::MarkRestored() { m_restored_at = m_owner->Backend()->LossCount(); }

Result Surface::GetSurfaceDesc(SurfaceDesc& desc) {
  if (const Result r = m_owner->Backend()->Admit(Call::kGetSurfaceDesc, 0); Failed(r)) return r;
  desc = m_desc;
  // Outside a lock the description carries no pixel pointer.
  desc.memory = nullptr;
  return DD_OK;
}

// Checks run in order: backend admission, busy, lost, rectangle, depth. The first failure is
// returned and the surface stays unlocked.
Result Surface::Lock(const Rect* rect, SurfaceDesc& desc, uint32_t flags) {
  if (const Result r = m_owner->Backend()->Admit(Call::kLock, flags); Failed(r)) return r;
  if (m_locked) return DDERR_SURFACEBUSY;
  if (Lost()) return DDERR_SURFACELOST;
  const Rect area = rect ? *rect : Whole(m_desc);
  if (!RectInside(area, m_desc.width, m_desc.height)) return DDERR_INVALIDRECT;
  if (m_kind == Kind::kDepth) return DDERR_CANTLOCKSURFACE;
  if (IsOutput(m_kind)) {
    if (const Result r = LockOutput(area, desc); Failed(r)) return r;
  } else {
    // The backend may have let the store's pixels go after an upload; they are brought back before
    // being handed out for writing.
    m_store->TakePixelsBack();
    detail::PixelLevel& level = m_store->levels[m_level];
    if (level.pixels.empty()) return DDERR_OUTOFMEMORY;
    desc = m_desc;
    desc.pitch = level.pitch;
    // Points at the rectangle's top-left: top 10, left 5, pitch 2560 and 4 bytes a pixel give
    // offset 25620.
    desc.memory = level.pixels.data() + static_cast<size_t>(area.top) * level.pitch +
                  static_cast<size_t>(area.left) * m_store->bytes_per_pixel;
  }
  desc.flags |= DDSD_LPSURFACE | DDSD_PITCH;
  m_locked = true;
  return DD_OK;
}

// The store is made lazily as one X8R8G8B8 level, which is why the offset below uses 4 bytes a
// pixel. The primary reads the front buffer and other output kinds read the back.
Result Surface::LockOutput(const Rect& rect, SurfaceDesc& desc) {
  // The output's pixels live with the backend: a lock reads a copy of them.
  if (!m_store) {
    m_store = std::make_shared<detail::PixelStore>(nullptr, FormatX8R8G8B8(), m_desc.width,
                                                   m_desc.height, 1);
  }
  detail::PixelLevel& level = m_store->levels[0];
  if (level.pixels.empty()) return DDERR_OUTOFMEMORY;
  const Result r = m_owner->Backend()->ReadOutput(m_kind == Kind::kPrimary, level.width,
                                                  level.height, level.pixels.data(), level.pitch);
  if (Failed(r)) return r;
  desc = m_desc;
  desc.format = FormatX8R8G8B8();
  desc.pitch = level.pitch;
  desc.memory = level.pixels.data() + static_cast<size_t>(rect.top) * level.pitch +
                static_cast<size_t>(rect.left) * 4;
  return DD_OK;
}

Result Surface::Unlock(const Rect*) {
  if (const Result r = m_owner->Backend()->Admit(Call::kUnlock, 0); Failed(r)) return r;
  if (!m_locked) return DDERR_NOTLOCKED;
  m_locked = false;
  // Marking the level dirty tells the backend the pixels changed since it last took them.
  if (m_kind == Kind::kTexture || m_kind == Kind::kPlain) m_store->levels[m_level].dirty = true;
  // A lock of the output read a copy of its pixels: the next lock reads them afresh, so the copy
  // (a whole screen) is not kept between locks.
  if (IsOutput(m_kind)) m_store.reset();
  return DD_OK;
}

Result Surface::LoadPixels(const uint8_t* rows, size_t row_bytes, uint32_t bytes_per_pixel) {
  if (const Result r = m_owner->Backend()->Admit(Call::kLoadPixels, 0); Failed(r)) return r;
  if (m_locked) return DDERR_SURFACEBUSY;
  if (Lost()) return DDERR_SURFACELOST;
  if (rows == nullptr || (bytes_per_pixel != 3 && bytes_per_pixel != 4) ||
      row_bytes < size_t{m_desc.width} * bytes_per_pixel) {
    return DDERR_INVALIDPARAMS;
  }
  // Only single-level textures take direct loads. When the backend declines, the store is left as
  // it was and the call reports DDERR_UNSUPPORTED.
  if (m_kind != Kind::kTexture || m_store->levels.size() != 1) return DDERR_UNSUPPORTED;
  return m_owner->Backend()->LoadPixels(*m_store, rows, row_bytes, bytes_per_pixel) ? DD_OK : DDERR_UNSUPPORTED;
}

Result Surface::Blt(const Rect* dest_rect, Surface* source, const Rect* source_rect,
                    uint32_t flags) {
  if (const Result r = m_owner->Backend()->Admit(Call::kBlt, flags); Failed(r)) return r;
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  if (m_locked || source->m_locked) return DDERR_SURFACEBUSY;
  if (Lost() || source->Lost()) return DDERR_SURFACELOST;
  const Rect to = dest_rect ? *dest_rect : Whole(m_desc);
  const Rect from = source_rect ? *source_rect : Whole(source->m_desc);
  // The source rectangle is checked even for presenting, but the destination rectangle only for
  // copies.
  if (!RectInside(from, source->m_desc.width, source->m_desc.height)) return DDERR_INVALIDRECT;
  // A back buffer or render target blitted onto the primary presents the frame instead of copying,
  // consuming any pending vertical-blank wait.
  if (m_kind == Kind::kPrimary && IsOutput(source->m_kind) && source->m_kind != Kind::kPrimary) {
    // The back buffer onto the window: the frame is shown (the window is the clip area).
    return m_owner->Backend()->Present(m_owner->TakeVerticalBlankWait());
  }
  if (!RectInside(to, m_desc.width, m_desc.height)) return DDERR_INVALIDRECT;
  // Pixel copies happen only between non-output surfaces that hold stores; everything else is
  // unsupported.
  if (m_store && source->m_store && !IsOutput(m_kind) && !IsOutput(source->m_kind)) {
    return CopyFrom(to, *source, from);
  }
  return DDERR_UNSUPPORTED;
}

Result Surface::CopyFrom(const Rect& to, Surface& source, const Rect& from) {
  // No conversion is done: both stores must share one pixel format.
  if (!(source.m_store->format == m_store->format)) return DDERR_INVALIDPIXELFORMAT;
  m_store->TakePixelsBack();
  source.m_store->TakePixelsBack();
  const uint32_t bpp = m_store->bytes_per_pixel;
  detail::PixelLevel& dst = m_store->levels[m_level];
  const detail::PixelLevel& src = source.m_store->levels[source.m_level];
  if (dst.pixels.empty() || src.pixels.empty()) return DDERR_OUTOFMEMORY;
  const uint32_t dw = to.right - to.left, dh = to.bottom - to.top;
  const uint32_t sw = from.right - from.left, sh = from.bottom - from.top;
  for (uint32_t y = 0; y < dh; ++y) {
    // Nearest-neighbour scaling. For sh=100 and dh=50, row y=1 reads source row from.top+2. The
    // 64-bit product keeps y*sh from overflowing.
    const uint32_t sy = from.top + static_cast<uint32_t>(uint64_t{y} * sh / dh);
    uint8_t* out = dst.pixels.data() + static_cast<size_t>(to.top + y) * dst.pitch +
                   static_cast<size_t>(to.left) * bpp;
    const uint8_t* in = src.pixels.data() + static_cast<size_t>(sy) * src.pitch;
    // Same width means no horizontal scaling, so the whole row is copied at once.
    if (sw == dw) {
      std::memcpy(out, in + static_cast<size_t>(from.left) * bpp, static_cast<size_t>(dw) * bpp);
      continue;
    }
    for (uint32_t x = 0; x < dw; ++x) {
      const uint32_t sx = from.left + static_cast<uint32_t>(uint64_t{x} * sw / dw);
      std::memcpy(out + static_cast<size_t>(x) * bpp, in + static_cast<size_t>(sx) * bpp, bpp);
    }
  }
  dst.dirty = true;
  return DD_OK;
}

Result Surface::Flip(Surface*, uint32_t flags) {
  if (const Result r = m_owner->Backend()->Admit(Call::kFlip, flags); Failed(r)) return r;
  // Only a primary with an attached back buffer flips; the target argument is ignored.
  if (m_kind != Kind::kPrimary || !m_next) return DDERR_NOTFLIPPABLE;
  if (Lost()) return DDERR_SURFACELOST;
  if (m_locked || m_next->m_locked) return DDERR_SURFACEBUSY;
  const bool wait = m_owner->TakeVerticalBlankWait();
  // Vsync is used unless DDFLIP_NOVSYNC is given and no wait was pending.
  return m_owner->Backend()->Present(wait || (flags & DDFLIP_NOVSYNC) == 0);
}

Result Surface::GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& out) {
  out.reset();
  if (const Result r = m_owner->Backend()->Admit(Call::kGetAttachedSurface, caps); Failed(r)) {
    return r;
  }
  // Tests run in order, so caps naming several kinds get the first match: depth, then back buffer,
  // then next mip level.
  if ((caps & DDSCAPS_ZBUFFER) && m_depth) {
    out = m_depth;
  } else if ((caps & DDSCAPS_BACKBUFFER) && m_kind == Kind::kPrimary && m_next) {
    out = m_next;
  } else if ((caps & DDSCAPS_MIPMAP) && m_kind == Kind::kTexture && m_next) {
    out = m_next;
  } else {
    return DDERR_NOTFOUND;
  }
  return DD_OK;
}

Result Surface::AddAttachedSurface(const std::shared_ptr<Surface>& surface) {
  if (const Result r = m_owner->Backend()->Admit(Call::kAddAttachedSurface, 0); Failed(r)) {
    return r;
  }
  if (!surface) return DDERR_INVALIDPARAMS;
  // Only a depth surface, only onto a 3D-device surface, only one, and only of the same size.
  if (surface->m_kind != Kind::kDepth || (m_desc.caps & DDSCAPS_3DDEVICE) == 0) {
    return DDERR_CANNOTATTACHSURFACE;
  }
  if (m_depth) return DDERR_SURFACEALREADYATTACHED;
  if (surface->m_desc.width != m_desc.width || surface->m_desc.height != m_desc.height) {
    return DDERR_CANNOTATTACHSURFACE;
  }
  m_depth = surface;
  return DD_OK;
}

Result Surface::SetClipper(const std::shared_ptr<Clipper>& clipper) {
  if (const Result r = m_owner->Backend()->Admit(Call::kSetClipper, 0); Failed(r)) return r;
  m_clipper = clipper;
  return DD_OK;
}

Result Surface::IsLost() {
  if (const Result r = m_owner->Backend()->Admit(Call::kIsLost, 0); Failed(r)) return r;
  return Lost() ? DDERR_SURFACELOST : DD_OK;
}

Result Surface::Restore() {
  if (const Result r = m_owner->Backend()->Admit(Call::kRestore, 0); Failed(r)) return r;
  // Restoring fails while the device cannot draw, leaving the surface lost.
  const Result status = m_owner->Backend()->CooperativeStatus(m_owner->IsExclusive());
  if (Failed(status)) return status;
  MarkRestored();
  // The attached back buffer or next mip level is marked restored with this surface.
  if (m_next) m_next->MarkRestored();
  return DD_OK;
}

}  // namespace gfx
