/*
 * Checks, across every script source below a folder, that the diary's pictures get all their
 * pieces. CheckPicturePieces gathers the sources recursively, parses them in sorted path order,
 * and hands each parse tree to Gather. Gather adds every "addcard" parameter of the form
 * picture_<number>_<total> to one Picture record per number. Each record is then checked for a
 * single total, for a piece count equal to it, and against that number's diary box when one is
 * given.
 */
#include "tools/content/scripts/PicturePieces.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "tools/content/scripts/ScriptCompiler.h"
#include "tools/content/scripts/ScriptSource.h"

namespace fs = std::filesystem;

namespace {

// Built up over all sources; first_place is set only once, so each report line points at the first
// piece given.
struct Picture {
  std::string first_place;  // "path:line" of the first piece given
  std::set<int> totals;
  int given = 0;
};

// "picture_<number>_<total>", both decimal; false for any other word.
bool ReadPictureWord(const std::string& word, int& number, int& total) {
  static constexpr std::string_view kHead = "picture_";
  if (word.compare(0, kHead.size(), kHead) != 0) return false;
  const char* at = word.data() + kHead.size();
  const char* end = word.data() + word.size();
  auto [middle, error] = std::from_chars(at, end, number);
  // The number needs at least one digit and a '_' straight after it: "picture_3" fails here
  // because middle reaches end.
  if (error != std::errc() || middle == at || middle == end || *middle != '_') return false;
  auto [last, error_total] = std::from_chars(middle + 1, end, total);
  // For "picture_3_4" this yields number 3 and total 4; trailing text such as "picture_3_4x" is
  // refused because last stops short of end.
  return error_total == std::errc() && last == end && last != middle + 1;
}

void Gather(CommandNode& root, const ParsedScript& parsed, const std::string& path, std::map<int, Picture>& pictures) {
  ForEachCommandNode(root, [&](CommandNode& node, uint32_t) {
    if (node.type != "addcard") return;
    for (const CommandParam& parameter : node.parameters) {
      int number = 0, total = 0;
      if (!ReadPictureWord(parameter.value, number, total)) continue;
      Picture& picture = pictures[number];
      if (picture.first_place.empty()) {
        const int line = node.id < parsed.lines.size() ? parsed.lines[node.id] : 0;
        picture.first_place = path + ":" + std::to_string(line);
      }
      picture.totals.insert(total);
      // A nonzero kind counts as that many pieces, so kind 2 adds 2; kind 0 adds 1.
      picture.given += parameter.kind == 0 ? 1 : static_cast<int>(parameter.kind);
    }
  });
}

}  // namespace

bool CheckPicturePieces(const std::string& source_folder, const std::map<int, PictureBox>& boxes, std::string& report) {
  std::map<int, Picture> pictures;
  std::error_code error;
  std::vector<fs::path> sources;
  if (fs::is_directory(source_folder, error)) {
    // The error_code forms never throw; the walk stops at its first error.
    for (fs::recursive_directory_iterator it(source_folder, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file(error) && it->path().extension() == kScriptSourceExtension) sources.push_back(it->path());
    }
  }
  // Sorting keeps the file order, and so each first_place, the same on every run.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& path : sources) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ParsedScript parsed;
    std::vector<ScriptFault> faults;
    // A source that does not parse adds nothing to the report here.
    if (!ParseScriptSource(text, parsed, faults) || !parsed.root) continue;
    Gather(*parsed.root, parsed, path.string(), pictures);
  }
  bool whole = true;
  for (const auto& [number, picture] : pictures) {
    const std::string name = "picture " + std::to_string(number);
    // With two totals there is none to compare, so the remaining checks for this picture are
    // skipped.
    if (picture.totals.size() > 1) {
      std::string totals;
      for (int total : picture.totals) totals += (totals.empty() ? "" : " and ") + std::to_string(total);
      report += picture.first_place + ": " + name + " is given with the totals " + totals + "\n";
      whole = false;
      continue;
    }
    // Not empty: a record exists only once a total has been inserted.
    const int total = *picture.totals.begin();
    if (picture.given != total) {
      report += picture.first_place + ": " + name + " has " + std::to_string(total) + " pieces, but the scripts give " +
                std::to_string(picture.given) + "\n";
      whole = false;
    }
    auto box = boxes.find(number);
    // A picture with no box is checked only for its totals and its pieces.
    if (box == boxes.end()) continue;
    if (box->second.cells != total) {
      report += picture.first_place + ": " + name + " has " + std::to_string(total) +
                " pieces, but its box in the diary draws " + std::to_string(box->second.cells) + " cells\n";
      whole = false;
    }
    // A count alone ("1/3") does not say which picture is waiting for its pieces.
    if (!box->second.named) {
      report += picture.first_place + ": " + name + "'s box in the diary does not name the picture\n";
      whole = false;
    }
  }
  return whole;
}
