/*
 * Picks the game's language from a "-lang xx" or "-lang=xx" argument, where the last switch given
 * wins. A code with no language entry, or no text resource under that code, is logged and ignored,
 * so the game keeps its own language.
 */
#include "app/sources/LanguageSwitch.h"

#include <cstring>

#include "Sources/shell/cLanguageManager.h"
#include "gui/include/cTextResource.h"
#include "source/Resources/cResourceManager.h"
#include "source/log/cLog.h"

namespace {

constexpr const char* kSource = "sources\\main";
constexpr const char* kSwitch = "-lang";

}  // namespace

std::string LanguageOnCommandLine(int argc, char** argv) {
  std::string code;
  const std::size_t length = std::strlen(kSwitch);
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    if (std::strcmp(argv[i], kSwitch) == 0) {
      // A trailing "-lang" gives an empty code, so "-lang=fr -lang" chooses nothing. The ++i skips
      // the value so it is not read as a switch; "-lang de -lang=fr" yields "fr".
      code = i + 1 < argc && argv[i + 1] != nullptr ? argv[i + 1] : "";
      ++i;
    } else if (std::strncmp(argv[i], kSwitch, length) == 0 && argv[i][length] == '=') {
      code = argv[i] + length + 1;
    }
  }
  return code;
}

void ChooseLanguageFromCommandLine(int argc, char** argv) {
  const std::string code = LanguageOnCommandLine(argc, argv);
  if (code.empty()) return;
  cLanguageManager* languages = cLanguageManager::GetInstance();
  const Language* language = languages->Find(code);
  // A language the data has no texts for would leave every word blank.
  if (language == nullptr || !cResourceManager::GetInstance()->HasResource<cTextResource>(language->code)) {
    LogReport(kLogWarning, kSource, __LINE__, "-lang %s: the game has no such language; it plays in its own", code.c_str());
    return;
  }
  languages->SetChosen(code);
}
