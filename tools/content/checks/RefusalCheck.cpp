#include "tools/content/checks/RefusalCheck.h"

#include <string>

namespace {

constexpr std::string_view kNeeds = "_needs_";

bool IsCondition(const std::string& type) {
  return type == "isininventory" || type == "isinjournal" || type == "isenable" || type == "isvisible";
}

// Whether the thing is had only on the "true" branch: an item in the inventory, a picture whole.
bool TestsPossession(const std::string& type) { return type == "isininventory" || type == "isinjournal"; }

// The things a condition tests, as a refusal's key names them.
std::string TestedNames(const CommandNode& condition) {
  std::string names;
  for (const CommandParam& parameter : condition.parameters) {
    if (!names.empty()) names += '_';
    names += parameter.value.substr(parameter.value.rfind('.') + 1);
  }
  return names;
}

class RefusalCheck : public ScriptCheck {
 public:
  void CheckNode(const CommandNode& node, const ScriptUnderCheck& script,
                 std::vector<ScriptFault>& faults) const override {
    if (node.type != "hint" || node.parameters.empty()) return;
    const std::string& key = node.parameters.front().value;
    const std::size_t marker = key.find(kNeeds);
    if (marker == std::string::npos) return;
    const std::string wanted = key.substr(marker + kNeeds.size());
    // The nearest condition above that tests the things, and the branch of it the phrase is on.
    const CommandNode* branch = &node;
    for (const CommandNode* above = node.parent; above != nullptr; branch = above, above = above->parent) {
      if (!IsCondition(above->type) || TestedNames(*above) != wanted) continue;
      if (TestsPossession(above->type) && branch->result != "false") {
        faults.push_back({script.LineOf(node), "refusal \"" + key + "\" is said where \"" + above->type + " " +
                                                   wanted + "\" holds: only its \"false\" branch may ask for it"});
      }
      return;
    }
    faults.push_back({script.LineOf(node), "refusal \"" + key + "\" names \"" + wanted +
                                               "\", which no condition above it tests"});
  }
};

}  // namespace

std::unique_ptr<ScriptCheck> MakeRefusalCheck() { return std::make_unique<RefusalCheck>(); }
