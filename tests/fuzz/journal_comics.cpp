// The diary's comics file read from arbitrary bytes: every entry read came from the bytes, and
// the diary's number reader takes every resource name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Sources/adventure/DiaryWindow.h"
#include "source/xml/XmlDocument.h"
#include "tests/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cMemoryStream bytes = FuzzInputStream(data, size);
  XmlDocument document;
  document.Load(bytes);
  std::size_t names = 0;
  for (const auto& [number, pages] : ReadJournalComics(document.GetRoot())) {
    for (const std::string& page : pages) {
      bool plain = false;
      names += static_cast<std::size_t>(ReadDiaryNumber(page, &plain) & 1);
    }
    names += static_cast<std::size_t>(number & 1);
  }
  if (names > size) abort();  // every name read came from the bytes
  return 0;
}
