#include "tools/content/checks/RefusalCheck.h"

#include <string>

namespace {

constexpr std::string_view kNeeds = "_needs_";

bool IsCondition(const std::string& type) {
  return type == "isininventory" || type == "isinjournal" || type == "isenable" || type == "isvisible";
}

// Whether the thing is had only on the "true" branch: an item in the inventory, a picture whole.
bool TestsPossession(const std::string& type) { return type == "isininventory" || type == "isinjournal"; }

// The things a condition tests, as a refusal's key names them (joined by "_"), or as the script
// writes them (joined by " ").
std::string TestedNames(const CommandNode& condition, char separator = '_') {
  std::string names;
  for (const CommandParam& parameter : condition.parameters) {
    if (!names.empty()) names += separator;
    names += separator == '_' ? parameter.value.substr(parameter.value.rfind('.') + 1) : parameter.value;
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
    if (marker == std::string::npos) {
      // Said where an item or a picture is missing, it is a refusal, and must say of what.
      if (node.result == "false" && node.parent != nullptr && TestsPossession(node.parent->type)) {
        faults.push_back({script.LineOf(node), "phrase \"" + key + "\" refuses where \"" + node.parent->type + " " +
                                                   TestedNames(*node.parent, ' ') + "\" fails, but its key names nothing: "
                                                   "call it \"..." + std::string(kNeeds) + TestedNames(*node.parent) + "\""});
      }
      return;
    }
    const std::string wanted = key.substr(marker + kNeeds.size());
    // The nearest condition above that tests the things, and the branch of it the phrase is on.
    const CommandNode* branch = &node;
    for (const CommandNode* above = node.parent; above != nullptr; branch = above, above = above->parent) {
      if (!IsCondition(above->type) || TestedNames(*above) != wanted) continue;
      if (TestsPossession(above->type) && branch->result != "false") {
        faults.push_back({script.LineOf(node), "refusal \"" + key + "\" is said where \"" + above->type + " " +
                                                   TestedNames(*above, ' ') + "\" holds: only its \"false\" branch may ask for it"});
      }
      return;
    }
    faults.push_back({script.LineOf(node), "refusal \"" + key + "\" names \"" + wanted +
                                               "\", which no condition above it tests"});
  }
};

}  // namespace

std::unique_ptr<ScriptCheck> MakeRefusalCheck() { return std::make_unique<RefusalCheck>(); }
