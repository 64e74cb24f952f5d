#pragma once
// A look at a sound when it is loaded: what keeps it from playing whole (not a sound at all, a
// damaged layout, a format no sound card of ours takes, Ogg pages lost on the way, data cut
// short), so the log names the file and the fault once. A sound refused here makes no channel;
// one cut short or with gaps plays what is there.

#include <string>

#include "source/stream/cStream.h"

// What is wrong with the sound in `stream` (read from its start, its position kept), or empty.
std::string DescribeSoundDamage(cStream& stream);
