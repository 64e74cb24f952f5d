#pragma once
// A walk over the pages of an Ogg file, as a load looks at a sound: the places where pages are
// missing or damaged (the decoder plays on past them, leaving a gap in the sound), and whether
// the file ends with the page that closes its stream.

#include <cstdint>

#include "source/stream/cStream.h"

struct OggPageWalk {
  uint32_t pages = 0;    // whole pages found
  uint32_t damaged = 0;  // places where pages are missing or damaged
  // The sample at which the first damage leaves the first stream (-1 when there is none): the
  // granule position of its last whole page before the damage.
  int64_t first_damage = -1;
  bool ended = false;  // the last whole page closes its stream
  // Bytes that are no page before the first page (a header a tool put before the stream): the
  // decoder skips them, so they are no gap.
  uint32_t leading = 0;
};

// Reads the whole stream from its start, in small pieces and with positioned reads only.
OggPageWalk WalkOggPages(cStream& stream);
