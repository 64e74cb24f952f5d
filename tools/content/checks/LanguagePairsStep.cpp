// Every language says everything: a text or a phrase of one language whose other language lacks
// it, or still holds a note in its place, fails the build (the player would read nothing, or the
// note). A note is a text left empty, one that begins with "TODO", "FIXME", "TBD" or "XXX", or one
// wholly in square brackets. The texts of content/texts are matched by section and id; the
// phrases of content/phrases by place (close-ups within theirs): each phrase list by name (its
// lines may be cut differently in each language), each tooltip and each item's name. A game of
// one language has nothing to match.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/os/os.h"
#include "source/xml/XmlDocument.h"
#include "source/xml/XmlNode.h"
#include "tools/content/ContentStep.h"
#include "tools/content/ContentXml.h"
#include "tools/content/RecipeXml.h"

namespace {

constexpr const char* kStep = "languages";

using Lines = std::vector<std::string>;
using Said = std::map<std::string, Lines>;  // what is said ("text \"shell\\OK\"") -> its lines

bool IsNoteLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return true;
  const std::size_t last = line.find_last_not_of(" \t\r\n");
  if (line[first] == '[' && line[last] == ']') return true;
  for (const std::string marker : {"TODO", "FIXME", "TBD", "XXX"}) {
    if (line.size() - first < marker.size()) continue;
    std::string head = line.substr(first, marker.size());
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::size_t after = first + marker.size();
    if (head == marker && (after == line.size() || !std::isalpha(static_cast<unsigned char>(line[after])))) return true;
  }
  return false;
}

bool IsNote(const Lines& lines) { return lines.empty() || std::any_of(lines.begin(), lines.end(), IsNoteLine); }

// content/texts/<language>.xml into `said`, per language.
bool ReadTexts(const ContentPaths& paths, std::map<std::string, Said>& said) {
  bool read = true;
  for (const std::string& file : RecipeFiles(paths.SourceFor("texts"), ".xml")) {
    XmlDocument document;
    if (!ReadSourceXml(kStep, file, "texts", document)) {
      read = false;
      continue;
    }
    Said& texts = said[std::filesystem::path(file).stem().string()];
    for (const XmlNode* section = document.GetRoot().GetFirstChild(); section != nullptr; section = section->GetNext()) {
      for (const XmlNode* text = section->GetFirstChild(); text != nullptr; text = text->GetNext()) {
        texts["text \"" + RecipeText(*section, "name") + "\\" + RecipeText(*text, "id") + "\""] = {RecipeText(*text, "text")};
      }
    }
  }
  return read;
}

// What a place of the locations file says, its close-ups' words within it.
void ReadPlace(const XmlNode& place, const std::string& where, Said& said) {
  for (const XmlNode* child = place.GetFirstChild(); child != nullptr; child = child->GetNext()) {
    const std::string name = RecipeText(*child, "name");
    const std::string here = where.empty() ? name : where + "\\" + name;
    if (child->GetName() == "location") {
      ReadPlace(*child, here, said);
    } else if (child->GetName() == "hint") {
      Lines& lines = said["phrase \"" + here + "\""];
      for (const XmlNode* line = child->GetFirstChild(); line != nullptr; line = line->GetNext()) {
        lines.push_back(RecipeText(*line, "text"));
      }
    } else if (child->GetName() == "tooltip" || child->GetName() == "inventory") {
      said[child->GetName() + " \"" + here + "\""] = {RecipeText(*child, "text")};
    }
  }
}

// content/phrases/<language>/locations.xml into `said`, per language.
bool ReadPhrases(const ContentPaths& paths, std::map<std::string, Said>& said) {
  std::vector<std::string> languages, files;
  if (!os::ListDirectory(paths.SourceFor("phrases"), languages, files)) return true;  // a game without speech
  bool read = true;
  for (const std::string& language : languages) {
    const std::string file = paths.SourceFor("phrases/" + language + "/locations.xml");
    if (!os::FileExists(file)) continue;
    XmlDocument document;
    if (!ReadSourceXml(kStep, file, "locations", document)) {
      read = false;
      continue;
    }
    ReadPlace(document.GetRoot(), "", said[language]);
  }
  return read;
}

// Each thing one language says, looked for in each other language.
std::vector<std::string> Unmatched(const std::map<std::string, Said>& languages) {
  std::vector<std::string> faults;
  for (const auto& [language, said] : languages) {
    for (const auto& [other, other_said] : languages) {
      if (other == language) continue;
      for (const auto& [what, unused] : said) {
        auto there = other_said.find(what);
        if (there == other_said.end()) {
          faults.push_back(what + " of \"" + language + "\" is missing in \"" + other + "\"");
        } else if (IsNote(there->second)) {
          auto note = std::find_if(there->second.begin(), there->second.end(), IsNoteLine);
          faults.push_back(what + " of \"" + language + "\" is still a note in \"" + other + "\": \"" +
                           (note != there->second.end() ? *note : std::string()) + "\"");
        }
      }
    }
  }
  return faults;
}

bool CheckLanguagePairs(const ContentPaths& paths) {
  std::map<std::string, Said> texts, phrases;
  const bool read = ReadTexts(paths, texts) && ReadPhrases(paths, phrases);
  std::vector<std::string> faults = Unmatched(texts);
  const std::vector<std::string> phrase_faults = Unmatched(phrases);
  faults.insert(faults.end(), phrase_faults.begin(), phrase_faults.end());
  for (const std::string& fault : faults) std::fprintf(stderr, "velmaris-content: %s: %s\n", kStep, fault.c_str());
  return read && faults.empty();
}

}  // namespace

VELMARIS_CONTENT_STEP("languages", 66, CheckLanguagePairs);
