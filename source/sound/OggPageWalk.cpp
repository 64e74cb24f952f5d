#include "source/sound/OggPageWalk.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <map>

namespace {

constexpr uint32_t kPieceBytes = 64 * 1024;
// Page numbers are followed for this many streams at most (a game sound has one).
constexpr std::size_t kMaxStreams = 64;

class SyncState {
 public:
  SyncState() { ogg_sync_init(&m_sync); }
  ~SyncState() { ogg_sync_clear(&m_sync); }
  SyncState(const SyncState&) = delete;
  SyncState& operator=(const SyncState&) = delete;
  ogg_sync_state* get() { return &m_sync; }

 private:
  ogg_sync_state m_sync;
};

}  // namespace

OggPageWalk WalkOggPages(cStream& stream) {
  OggPageWalk walk;
  SyncState sync;
  std::map<uint32_t, uint32_t> next_page;  // by stream serial number
  uint32_t first_serial = 0;
  int64_t granule = 0;
  bool skipped = false;  // bytes that are no whole page since the last page
  const uint32_t size = stream.GetSize();
  uint32_t at = 0;
  for (;;) {
    ogg_page page;
    const long found = ogg_sync_pageseek(sync.get(), &page);
    if (found < 0) {  // bytes that are no page, or a page whose checksum fails
      if (walk.pages == 0) {
        walk.leading += static_cast<uint32_t>(-found);
      } else {
        skipped = true;
      }
      continue;
    }
    if (found == 0) {
      if (at >= size) break;  // what is left is the start of a page cut off by the file's end
      const uint32_t piece = std::min(kPieceBytes, size - at);
      char* buffer = ogg_sync_buffer(sync.get(), static_cast<long>(piece));
      const uint32_t read = buffer != nullptr ? stream.ReadAt(at, buffer, piece) : 0;
      if (read == 0) break;
      ogg_sync_wrote(sync.get(), static_cast<long>(read));
      at += read;
      continue;
    }
    const auto serial = static_cast<uint32_t>(ogg_page_serialno(&page));
    const auto number = static_cast<uint32_t>(ogg_page_pageno(&page));
    if (walk.pages++ == 0) first_serial = serial;
    const auto known = next_page.find(serial);
    // A stream's pages are numbered one after another from its first: a page that comes out of
    // turn, or a stream whose first page is missing, has lost pages before it.
    const bool lost = !ogg_page_bos(&page) && (known == next_page.end() || known->second != number);
    if ((skipped || lost) && walk.damaged++ == 0) walk.first_damage = granule;
    skipped = false;
    if (known != next_page.end() || next_page.size() < kMaxStreams) next_page[serial] = number + 1;
    if (serial == first_serial && ogg_page_granulepos(&page) >= 0) granule = ogg_page_granulepos(&page);
    walk.ended = ogg_page_eos(&page) != 0;
  }
  return walk;
}
