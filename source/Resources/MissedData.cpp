/*
 * Holds the missed-data listener in an atomic, so any thread may set it or report through it.
 */
#include "source/Resources/MissedData.h"

#include <atomic>

namespace {

std::atomic<MissedDataListener> g_listener{nullptr};

}  // namespace

void SetMissedDataListener(MissedDataListener listener) { g_listener.store(listener); }

void NoteMissedData(const char* type, const std::string& name) {
  if (MissedDataListener listener = g_listener.load()) listener(type, name);
}
