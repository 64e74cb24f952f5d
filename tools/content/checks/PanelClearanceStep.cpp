// Objects above the panel: the game panel lies over the foot of the screen in every place and
// close-up, so an object the player can point at (kind "i") must lie wholly above the panel's top
// edge, or the panel hides it and takes its clicks. The edge is read from the panel's form
// ("gui\game_panel\game_panel" in content/gui): the highest top of the form's windows, in GUI
// units (y up from the foot of the 768-pixel screen). Scenes that are no location (under="") are
// not checked: the inventory's items are drawn in the panel itself.
// The caps: while a mini-game runs, the panel lays "timer_cap" and "game_panel_cap" over its
// buttons, gems and slots, and the game's exit button on them. A window the mini-game leaves shown
// must lie wholly under a cap it meets, or a sliver of it shows at the cap's edge.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "source/xml/XmlNode.h"
#include "tools/content/ContentStep.h"
#include "tools/content/RecipeXml.h"

namespace {

constexpr const char* kPanelForm = "gui\\game_panel\\game_panel";
constexpr int kScreenHeight = 768;

// The windows the mini-game's exit mode does not show (GamePanel::SetButtonMode): the search's own,
// and the buttons and owned things it hides; the caps and the exit button itself; and the panel's
// body, which the caps lie on.
const std::set<std::string> kNotShownWithCaps = {
    "game_panel", "timer_cap", "game_panel_cap", "exit_from_get_hint", "exit_from_get_hint_text", "get_hint_panel_true",
    "map_true", "left_true", "center_true", "right_true", "get_hint_exit_true", "get_hint_exit_true_text",
    "map", "journal", "amulet", "medalion_half", "medalion_full"};
constexpr const char* kCaps[] = {"timer_cap", "game_panel_cap"};

struct PanelWindow {
  std::string name;
  float x0, y0, x1, y1;
};

std::string Describe(const PanelWindow& w) {
  const auto whole = [](float v) { return std::to_string(static_cast<int>(v + (v < 0 ? -0.5f : 0.5f))); };
  return "\"" + w.name + "\" (" + whole(w.x0) + ".." + whole(w.x1) + ", " + whole(w.y0) + ".." + whole(w.y1) + ")";
}

// The sized windows at the form's top level, but the search's list, which only the search shows.
std::vector<PanelWindow> TopWindows(const XmlNode& form) {
  std::vector<PanelWindow> windows;
  for (const XmlNode* window = form.GetFirstChild(); window != nullptr; window = window->GetNext()) {
    const std::vector<float> size = RecipeNumbers(*window, "size");
    const std::vector<float> matrix = RecipeNumbers(*window, "matrix");
    if (size.size() < 2 || size[0] <= 0.0f || size[1] <= 0.0f) continue;
    const std::string name = RecipeText(*window, "name");
    if (name.rfind("get_hint_cell_", 0) == 0) continue;
    const float x = matrix.size() >= 12 ? matrix[9] : 0.0f;
    const float y = matrix.size() >= 12 ? matrix[10] : 0.0f;
    windows.push_back({name, x, y, x + size[0], y + size[1]});
  }
  return windows;
}

void CheckCaps(const XmlNode& form, std::vector<std::string>& faults) {
  const std::vector<PanelWindow> windows = TopWindows(form);
  for (const char* cap_name : kCaps) {
    auto cap = std::find_if(windows.begin(), windows.end(), [&](const PanelWindow& w) { return w.name == cap_name; });
    if (cap == windows.end()) continue;
    for (const PanelWindow& w : windows) {
      if (kNotShownWithCaps.count(w.name) != 0) continue;
      const bool meets = w.x0 < cap->x1 && w.x1 > cap->x0 && w.y0 < cap->y1 && w.y1 > cap->y0;
      const bool under = w.x0 >= cap->x0 - 0.5f && w.x1 <= cap->x1 + 0.5f && w.y0 >= cap->y0 - 0.5f &&
                         w.y1 <= cap->y1 + 0.5f;
      if (meets && !under) {
        faults.push_back(std::string(kPanelForm) + ": " + Describe(w) + " shows at the edge of the mini-game's cap " +
                         Describe(*cap));
      }
    }
  }
}

// The top of the form's highest window in GUI units, or -1 when the form has no sized window.
int FormTop(const XmlNode& form) {
  int top = -1;
  for (const XmlNode* window = form.GetFirstChild(); window != nullptr; window = window->GetNext()) {
    const std::vector<float> size = RecipeNumbers(*window, "size");
    const std::vector<float> matrix = RecipeNumbers(*window, "matrix");
    if (size.size() < 2) continue;
    const float y = matrix.size() >= 12 ? matrix[10] : 0.0f;
    top = std::max(top, static_cast<int>(y + size[1] + 0.5f));
  }
  return top;
}

// The panel's top edge on the screen (pixels down from the top), or -1 without a panel form; the
// faults of its caps join `faults`.
int PanelEdge(const ContentPaths& paths, std::vector<std::string>& faults) {
  int edge = -1;
  ForEachRecipe(paths.SourceFor("gui"), "resources", [&edge, &faults](const XmlNode& list) {
    for (const XmlNode* resource = list.GetFirstChild(); resource != nullptr; resource = resource->GetNext()) {
      if (RecipeText(*resource, "name") != kPanelForm) continue;
      for (const XmlNode* form = resource->GetFirstChild(); form != nullptr; form = form->GetNext()) {
        if (form->GetName() != "form") continue;
        const int top = FormTop(*form);
        if (top >= 0) edge = kScreenHeight - top;
        CheckCaps(*form, faults);
      }
    }
  });
  return edge;
}

bool CheckPanelClearance(const ContentPaths& paths) {
  std::vector<std::string> faults;
  const int edge = PanelEdge(paths, faults);
  const bool read = edge < 0 || ForEachRecipe(paths.SourceFor("levels"), "location", [&](const XmlNode& location) {
    if (location.FindAttribute("under") != nullptr) return;
    const std::string scene = RecipeText(location, "folder") + "\\" + RecipeText(location, "name");
    for (const XmlNode* object = location.GetFirstChild(); object != nullptr; object = object->GetNext()) {
      if (RecipeText(*object, "kind", "i") != "i") continue;
      const int foot = RecipeInteger(*object, "y", 0) + RecipeInteger(*object, "height", 0);
      if (foot <= edge) continue;
      faults.push_back(scene + ": object \"" + RecipeText(*object, "name") + "\" reaches down to y = " +
                       std::to_string(foot) + ", under the panel, which covers the screen from y = " +
                       std::to_string(edge));
    }
  });
  for (const std::string& fault : faults) std::fprintf(stderr, "velmaris-content: panel: %s\n", fault.c_str());
  return read && faults.empty();
}

}  // namespace

VELMARIS_CONTENT_STEP("panel clearance", 70, CheckPanelClearance);
