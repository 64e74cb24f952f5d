#pragma once
// A look at a sound when it is loaded: what keeps it from playing whole (not a sound at all, a
// damaged layout, a format no sound card of ours takes, Ogg pages lost on the way, data cut
// short), so the log names the file and the fault once. A sound that cannot be played makes no
// channel; one cut short or with gaps plays what is there, and one with bytes before its first
// Ogg page plays whole.

#include <string>

#include "source/stream/cStream.h"

struct SoundDamage {
  std::string what;     // empty for a whole sound
  bool plays = true;    // false: no channel can be made of it, the player hears nothing
};

// What is wrong with the sound in `stream` (read from its start, its position kept).
SoundDamage DescribeSoundDamage(cStream& stream);
