#pragma once
// Pictures and sounds the game goes on without when the data lacks them or holds them damaged:
// the lookups and loaders say so here, and the game, which listens, tells the player. Without a
// listener nothing happens beyond the log line the caller writes. The listener may be called on
// any thread and must return at once.

#include <string>

// `type` is the resource's type word ("texture", "sound", ...), `name` the resource's name.
using MissedDataListener = void (*)(const char* type, const std::string& name);

void SetMissedDataListener(MissedDataListener listener);
void NoteMissedData(const char* type, const std::string& name);
