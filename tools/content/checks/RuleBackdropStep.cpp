// Rules over a calm backdrop: a mini-game writes its rule into a box near the screen's edge
// (a model named "..._rule" in content/models, in GUI units, y up) over the place it is played in,
// whose backdrop shows around the game's pieces. A speck of a place's backdrop (a circle or an
// ellipse of a "b" object no wider than kSpeck across: a star, a spark) under a rule's box reads as
// a stray mark among its letters, so every backdrop's specks must lie outside every rule's box.
// Close-ups (under="") are drawn over their place, and the games show over them too: they count.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "source/xml/XmlNode.h"
#include "tools/content/ContentStep.h"
#include "tools/content/RecipeXml.h"

namespace {

constexpr float kScreenHeight = 768.0f;
constexpr float kSpeck = 10.0f;  // across

struct RuleBox {
  std::string name;
  float x0, y0, x1, y1;  // GUI units, y up
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<RuleBox> ReadRuleBoxes(const ContentPaths& paths, bool& read) {
  std::vector<RuleBox> boxes;
  read = ForEachRecipe(paths.SourceFor("models"), "model", [&boxes](const XmlNode& model) {
    const std::string name = RecipeText(model, "name");
    if (!EndsWith(name, "_rule")) return;
    const float x = RecipeNumber(model, "x", 0.0f), y = RecipeNumber(model, "y", 0.0f);
    boxes.push_back({name, x, y, x + RecipeNumber(model, "width", 0.0f), y + RecipeNumber(model, "height", 0.0f)});
  });
  return boxes;
}

bool CheckRuleBackdrops(const ContentPaths& paths) {
  bool read = true;
  const std::vector<RuleBox> rules = ReadRuleBoxes(paths, read);
  std::vector<std::string> faults;
  if (!rules.empty()) {
    read = ForEachRecipe(paths.SourceFor("levels"), "location", [&](const XmlNode& location) {
      const std::string scene = RecipeText(location, "folder") + "\\" + RecipeText(location, "name");
      for (const XmlNode* object = location.GetFirstChild(); object != nullptr; object = object->GetNext()) {
        if (object->GetName() != "object" || RecipeText(*object, "kind", "i") != "b") continue;
        const float left = RecipeNumber(*object, "x", 0.0f), top = RecipeNumber(*object, "y", 0.0f);
        for (const XmlNode* shape = object->GetFirstChild(); shape != nullptr; shape = shape->GetNext()) {
          const bool circle = shape->GetName() == "circle";
          if (!circle && shape->GetName() != "ellipse") continue;
          const float rx = circle ? RecipeNumber(*shape, "radius", 0.0f) : RecipeNumber(*shape, "rx", 0.0f);
          const float ry = circle ? rx : RecipeNumber(*shape, "ry", 0.0f);
          if (2.0f * std::max(rx, ry) > kSpeck) continue;
          // Pictures are painted y down from the object's top; the screen counts y up.
          const float x = left + RecipeNumber(*shape, "x", 0.0f);
          const float y = kScreenHeight - (top + RecipeNumber(*shape, "y", 0.0f));
          for (const RuleBox& rule : rules) {
            if (x + rx < rule.x0 || x - rx > rule.x1 || y + ry < rule.y0 || y - ry > rule.y1) continue;
            faults.push_back(scene + ": a speck of \"" + RecipeText(*object, "name") + "\" at (" +
                             std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) +
                             ") lies under the rule \"" + rule.name + "\"");
          }
        }
      }
    }) && read;
  }
  for (const std::string& fault : faults) std::fprintf(stderr, "velmaris-content: rules: %s\n", fault.c_str());
  return read && faults.empty();
}

}  // namespace

VELMARIS_CONTENT_STEP("rule backdrops", 70, CheckRuleBackdrops);
