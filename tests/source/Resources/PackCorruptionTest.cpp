// Damaged packs: cut short anywhere, flipped bytes, counts and sizes far beyond the file, indices
// outside their lists, blocks outside the file. Each is refused whole with a log line, or (for
// damage inside a data block) mounts and fails only when that resource is loaded.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "source/Resources/cDataResource.h"
#include "source/Resources/cPackFile.h"
#include "source/Resources/cResourceLocation.h"
#include "tests/source/Resources/ResourceTestBase.h"
#include "tests/support/Found.h"
#include "tests/support/MemoryBytes.h"

namespace {

PackImage GoodImage() {
  PackImage image;
  image.types = {"data", "counting"};
  image.names = {"first", "second", "third"};
  image.entries = {{0, 0, 1, CompressibleText(700)}, {1, 1, 0, "plain"}, {0, 2, 1, "zz"}};
  return image;
}

// One entry of a mounted pack: its type and name, and its block unpacked (or not).
struct Held {
  std::string type, name, bytes;
  bool loaded;
  bool operator==(const Held&) const = default;
};

void PrintTo(const Held& held, std::ostream* out) {
  *out << held.type << " " << held.name << (held.loaded ? " of " + std::to_string(held.bytes.size()) + " bytes" : " unreadable");
}

// Where the parts of a pack lie: the header with its packed name table up to the entry count,
// then a 20-byte record an entry, then the blocks (read from the records).
struct PackLayout {
  std::size_t table = 0;    // the packed name table's first byte, after the fixed words
  std::size_t records = 0;
  std::vector<std::pair<std::size_t, std::size_t>> blocks;  // first byte and end

  explicit PackLayout(const std::string& bytes) {
    const auto word = [&bytes](std::size_t at) {
      return static_cast<std::size_t>(static_cast<uint8_t>(bytes[at])) | static_cast<std::size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
             static_cast<std::size_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
             static_cast<std::size_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    const std::size_t after_method = 4 + 4 + word(4);  // magic, then the table method's name
    table = after_method + 4;
    const std::size_t count_at = table + word(after_method);
    records = count_at + 4;
    for (std::size_t i = 0; i < word(count_at); ++i) {
      const std::size_t record = records + 20 * i;
      blocks.emplace_back(word(record), word(record) + word(record + 4));
    }
  }
  // The entry whose record or block holds the byte; -1 in the header.
  int EntryAt(std::size_t at) const {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if ((at >= records + 20 * i && at < records + 20 * (i + 1)) || (at >= blocks[i].first && at < blocks[i].second)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  bool InBlock(std::size_t at) const { return at >= records + 20 * blocks.size(); }
};

class Corruption : public ResourceTest {
 protected:
  // Mounts the bytes as a pack; answers whether it was taken, with the log in `log`.
  bool Mount(const std::string& bytes, std::string* log = nullptr) {
    m_location = std::make_unique<cResourceLocation>("data", Root());
    bool mounted = false;
    const std::string printed = Logged([&] { mounted = m_location->MountPack(CountedStreamOf(bytes)); });
    if (log != nullptr) *log = printed;
    if (!mounted) {
      EXPECT_EQ(m_location->GetResourceCount(), 0u);
      EXPECT_NE(printed.find("pack file data refused"), std::string::npos) << printed;
    }
    return mounted;
  }

  // What the mounted pack holds, entry by entry; `log` gets what loading its blocks said.
  std::vector<Held> Contents(std::string* log = nullptr) const {
    std::vector<Held> held;
    const std::string printed = Logged([&] {
      for (const cResource* resource : m_location->GetResources()) {
        cMemoryStream bytes;
        const bool loaded = resource->GetSource().LoadData(bytes);
        held.push_back({resource->GetTypeName(), resource->GetName(),
                        std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()), loaded});
      }
    });
    if (log != nullptr) *log = printed;
    return held;
  }

  void TearDown() override {
    m_location.reset();
    ResourceTest::TearDown();
  }

  std::unique_ptr<cResourceLocation> m_location;
};

TEST_F(Corruption, TheGoodImageMounts) {
  ASSERT_TRUE(Mount(GoodImage().Build()));
  EXPECT_EQ(m_location->GetResourceCount(), 3u);
  cCountingResource* second = cCountingResource::Find("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Text(), "plain");
  cResource::Release(second);
}

TEST_F(Corruption, CutShortAnywhereIsRefused) {
  const std::string bytes = GoodImage().Build();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(Mount(bytes.substr(0, length))) << length;
  }
}

// Flipped bits anywhere. In the header or the name table they refuse the pack with a log line
// (Mount checks it); only where nothing reads them (bits past the end of the table's stream, a
// count that leaves the last entries out) does it mount, with the good pack's entries as they
// were. In an entry's record or block they touch that entry alone, and a block
// that no longer unpacks says so when it is loaded.
TEST_F(Corruption, FlippedBytesRefuseThePackOrTouchOnlyTheirOwnEntry) {
  const std::string bytes = GoodImage().Build();
  ASSERT_TRUE(Mount(bytes));
  const std::vector<Held> good = Contents();
  ASSERT_EQ(good.size(), 3u);
  const PackLayout layout(bytes);
  ASSERT_EQ(layout.blocks.size(), good.size());
  ASSERT_EQ(layout.blocks.back().second, bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << static_cast<int>(mask));
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ mask);
      const bool mounted = Mount(damaged);
      const int entry = layout.EntryAt(at);
      EXPECT_TRUE(!mounted || at >= layout.table) << "the magic, the table's method and its size are read whole";
      if (!mounted) {
        EXPECT_FALSE(layout.InBlock(at)) << "a damaged block is found only when it is loaded";
        continue;
      }
      std::string said;
      const std::vector<Held> held = Contents(&said);
      if (entry < 0) {
        ASSERT_LE(held.size(), good.size());
        EXPECT_TRUE(std::equal(held.begin(), held.end(), good.begin()));
        continue;
      }
      ASSERT_EQ(held.size(), good.size());
      for (std::size_t i = 0; i < held.size(); ++i) {
        if (static_cast<int>(i) != entry) {
          EXPECT_EQ(held[i], good[i]) << "entry " << i;
        }
      }
      const Held& touched = held[static_cast<std::size_t>(entry)];
      if (layout.InBlock(at)) {
        EXPECT_EQ(touched.type, good[static_cast<std::size_t>(entry)].type);
        EXPECT_EQ(touched.name, good[static_cast<std::size_t>(entry)].name);
      }
      if (!touched.loaded) {
        EXPECT_NE(said.find("failed"), std::string::npos) << said;
      }
    }
  }
}

TEST_F(Corruption, WrongMagicIsRefusedWithALogLine) {
  PackImage image = GoodImage();
  image.magic = "RDFX";
  std::string log;
  EXPECT_FALSE(Mount(image.Build(), &log));
  EXPECT_NE(log.find("not a pack file"), std::string::npos) << log;
}

// Each row changes one field of the good image: counts and sizes far beyond the file (refused
// before anything is allocated), lists in the table that claim more strings or longer ones than
// it holds, indices outside their lists, blocks outside the file; and what is fine.
TEST_F(Corruption, ImpossibleCountsIndicesAndBlocksAreRefusedBeforeAllocating) {
  const int64_t size = static_cast<int64_t>(GoodImage().Build().size());
  const struct {
    const char* what;
    std::function<void(PackImage&)> change;
    bool mounts;
  } cases[] = {
      {"four billion entries", [](PackImage& p) { p.stated_entry_count = 0xFFFFFFFF; }, false},
      {"one entry more than there are", [](PackImage& p) { p.stated_entry_count = 4; }, false},
      {"a table of four gigabytes", [](PackImage& p) { p.stated_table_size = 0xFFFFFFF0; }, false},
      {"a list of two billion", [](PackImage& p) { p.raw_table = std::string("\xFF\xFF\xFF\x7F", 4); }, false},
      {"a string of four gigabytes",
       [](PackImage& p) { p.raw_table = std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 8); }, false},
      {"the second list missing", [](PackImage& p) { p.raw_table = std::string(8, '\0').replace(0, 1, 1, '\x02'); },
       false},
      {"a type outside the list", [](PackImage& p) { p.entries[1].type = 2; }, false},
      {"a name outside the list", [](PackImage& p) { p.entries[2].name = 3; }, false},
      {"a method outside the list", [](PackImage& p) { p.entries[0].method = 2; }, false},
      {"the largest name index", [](PackImage& p) { p.entries[0].name = 0xFFFFFFFF; }, false},
      {"the last block stored one byte past the end",
       [](PackImage& p) {
         p.entries[2].method = 0;
         p.entries[2].size = 3;
       },
       false},
      {"a block that wraps around 32 bits",
       [](PackImage& p) {
         p.entries[0].offset = 0xFFFFFFFF;
         p.entries[0].size = 2;
       },
       false},
      {"a block inside the header", [](PackImage& p) { p.entries[1].offset = 8; }, false},
      {"an empty block at the very end",
       [size](PackImage& p) {
         p.entries[1].offset = size;
         p.entries[1].size = 0;
       },
       true},
      {"a stored table", [](PackImage& p) { p.table_method = ""; }, true},
  };
  for (const auto& c : cases) {
    PackImage image = GoodImage();
    c.change(image);
    EXPECT_EQ(Mount(image.Build()), c.mounts) << c.what;
  }
  // A method name that claims four gigabytes.
  std::string bytes = GoodImage().Build();
  bytes.replace(4, 4, std::string(4, '\xFF'));
  EXPECT_FALSE(Mount(bytes));
  // A zlib table whose size word claims far more than its stream can give.
  std::string table = GoodImage().Build();
  table.replace(4 + 4 + 4 + 4, 4, std::string("\x00\x00\x00\x40", 4));  // magic, method length, "Zlib", size
  EXPECT_FALSE(Mount(table));
}

std::string Text(const std::string& text) {
  return Word(static_cast<uint32_t>(text.size())) + text;
}

TEST_F(Corruption, ListsLongerThanTheFileHasEntriesForAreRefused) {
  // A small file whose zlib table inflates to a million empty names: each name would cost a
  // string object, far beyond what the file's bytes justify.
  PackImage image = GoodImage();
  const std::string lists = Word(2) + Text("") + Text("Zlib") + Word(2) + Text("data") +
                            Text("counting");
  const std::string three = Text("first") + Text("second") + Text("third");
  image.raw_table = lists + Word(1000000) + three + std::string(4 * (1000000 - 3), '\0');
  const std::string bytes = image.Build();
  ASSERT_LT(bytes.size(), 20000u);
  EXPECT_FALSE(Mount(bytes));

  // The same lists at their honest length are fine.
  image.raw_table = lists + Word(3) + three;
  EXPECT_TRUE(Mount(image.Build()));
}

TEST_F(Corruption, UnknownMethodsAreRefused) {
  PackImage image = GoodImage();
  image.table_method = "Lzma";
  std::string log;
  EXPECT_FALSE(Mount(image.Build(), &log));
  EXPECT_NE(log.find("unknown table method"), std::string::npos) << log;
  EXPECT_NE(log.find("archiver method not found "), std::string::npos) << log;

  image = GoodImage();
  image.methods = {"", "Zlib", "Lzma"};
  image.entries[1].method = 2;
  EXPECT_FALSE(Mount(image.Build(), &log));
  // Listed but unused is no harm.
  image.entries[1].method = 0;
  EXPECT_TRUE(Mount(image.Build()));
}

TEST_F(Corruption, ADamagedBlockFailsOnlyItsOwnLoad) {
  PackImage image = GoodImage();
  std::string bytes = image.Build();
  bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x55);  // inside "zz"'s block
  ASSERT_TRUE(Mount(bytes));
  cDataResource* third = nullptr;
  Logged([&] { third = cDataResource::Find("third"); });
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetData().GetSize(), 0u);
  cMemoryStream out;
  Logged([&] { EXPECT_FALSE(third->GetSource().LoadData(out)); });
  cResource::Release(third);
  cDataResource* first = cDataResource::Find("first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetData().GetSize(), 700u);
  cResource::Release(first);
}

TEST_F(Corruption, ADamagedPackFileNamedAsTheGroupMountsNothing) {
  WriteWholeFile(Root() + "/data", "RDFZ but nothing else");
  const std::string log = Logged([&] { m_manager->AddDirectory("data"); });
  EXPECT_NE(log.find("pack file data refused"), std::string::npos) << log;
  EXPECT_EQ(Found(m_manager->GetLocation("data")).GetResourceCount(), 0u);
  EXPECT_FALSE(Found(m_manager->GetLocation("data")).IsPack());
}

}  // namespace
