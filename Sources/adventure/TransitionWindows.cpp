/*
 * Builds the windows shown between stages, a comic page or a map travel. Each window is returned
 * only when it can be shown; otherwise the builder logs, deletes it and returns null, so the
 * caller owns any non-null result.
 */
#include "Sources/adventure/TransitionWindows.h"

#include "Sources/adventure/ComicsWindow.h"
#include "Sources/adventure/GameMap.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "source/log/cLog.h"

namespace {

constexpr const char* kSource = "Sources\\adventure\\TransitionWindows";

}  // namespace

GUIStateWindow* MakeComicsWindow(const std::string& entry, bool keep, bool skip) {
  auto* window = new ComicsWindow(nullptr, entry, keep, skip);
  if (!CanShowDialog(window)) {
    LogReport(kLogError, kSource, __LINE__, "transition page %s is missing and not shown", entry.c_str());
    delete window;
    return nullptr;
  }
  return window;
}

GUIStateWindow* MakeMapTravelWindow(GameFlowController* flow, int from, int to) {
  auto* map = new GameMap(std::string(), true);
  map->SetFlowController(flow);
  // Travel also fails when the map cannot prepare a route between the two indices; both failures
  // share the one warning.
  if (!CanShowDialog(map) || !map->PrepareTravel(from, to)) {
    LogReport(kLogWarning, kSource, __LINE__, "map travel %d -> %d: the map draws no such route; passed over", from,
              to);
    delete map;
    return nullptr;
  }
  return map;
}
