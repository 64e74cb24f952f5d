// A press made as the pointer arrives acts on what it lands on at once, however late the frame
// that reads it: the pointer rests away from the thing, then one xdotool step moves it there and
// presses with no pause between, the pointer going on at once (a tap, a quick hand), and the first
// press must act, with no second click given. A row a thing: an object of each place, an object
// of a close-up, a slot of the panel and the things of a search for hints. The frames are kept in
// "first-press-frames".

#include "tests/e2e/PlayThrough.h"

namespace playthrough {

namespace {

// The office as a new player finds it, the welcome read; the key lies on its rug.
constexpr Seed kOfficeSeed{"location_1", "tips-shown=0,2,3,4,5"};
// The quay with the lens and one hint: the search for hints may be started.
constexpr Seed kQuaySearchSeed{"location_2", "map lens hints=1 items=letter,compass,boat_key,chart,pearl pictures=0 "
                                             "pieces=1:1/3 tips-shown=0,2,3,4,5"};
// The desk in the office, and the reading glass on it in the desk's close-up.
constexpr Point kDesk{520, 293}, kMagnifier{275, 276};
constexpr Area kMagnifierArea{255, 266, 295, 286};
// The slingshot on the quay.
constexpr Point kSlingshot{525, 110};
// Where the pointer goes on to after a press: on the scene, clear of every thing a row presses.
constexpr Point kAway{700, 560};
// The whole list of things to find.
constexpr Area kWholeList{200, 8, 760, 70};
// An item held in hand is drawn below right of the pointer: here, with the pointer on kBeside.
constexpr Area kInHandBeside{532, 346, 572, 374};

class FirstPressTest;

struct FirstPress {
  const char* name;
  Seed seed;
  // Brings the row's thing in front of the pointer with ordinary clicks; false when it did not come.
  std::function<bool(FirstPressTest&)> ready;
  // Presses the thing as the pointer arrives (FirstPressTest::Press); true when the press acted.
  std::function<bool(FirstPressTest&)> press;
};

void PrintTo(const FirstPress& row, std::ostream* out) { *out << row.name; }

class FirstPressTest : public PlayThroughTest, public ::testing::WithParamInterface<FirstPress> {
 public:
  FirstPressTest() : PlayThroughTest("first-press") {}

  // The place is shown and its words are read; the pointer rests where the last line was clicked.
  bool Arrive() {
    Hush(std::string(GetParam().name) + "-words");
    return true;
  }
  // Moves the pointer to `at` and presses there in one step, the pointer going on to `then` as
  // the press is made (`released_there`: after the button came up on `at`): no frame sees the
  // pointer on `at` before the press, and a slow one finds it gone on. Answers whether the area
  // then shows something else than it did before the press.
  bool Press(Point at, Area changes, bool released_there = false, Point then = kAway) {
    const WindowPixels before = ReadWindowPixels(window);
    Keep(std::string(GetParam().name) + "-before", before);
    const std::string hand =
        released_there ? " mousedown 1 mouseup 1 " + Move(then) : " mousedown 1 " + Move(then) + " mouseup 1";
    Xdotool(Move(at) + hand);
    return WaitFor(std::string(GetParam().name) + "-pressed", 15000,
                   [&](const WindowPixels& now) { return !Same(now, before, changes); });
  }
  // Whether a thing of the search is found within a few seconds of `before` (its name fades
  // from the list).
  bool Found(const std::string& name, const WindowPixels& before) {
    const auto faded = [&](const WindowPixels& now) { return Differs(now, before, kWholeList, 60); };
    if (!WaitFor(name, 5000, faded)) return false;
    Settle(kWholeList);
    return true;
  }
  // A search for hints begun from the panel on the quay's scene, its words read, and one thing of
  // it found with ordinary clicks, which tells the scene's layout. Answers the layout (-1: none).
  int StartSearch() {
    Arrive();
    Click(kSearch);
    if (!WaitForArea("search-map", kSmallMapSea, true, kTimeout, Sea)) return -1;
    if (WaitForParchment("search-words", kSearchWords, true, 10000)) Click(kBeside);
    for (int tries = 0; tries < 3 && !WaitForArea("search-chosen", kSmallMapSea, false, 10000, Sea); ++tries) {
      Click(kQuayLens);
    }
    for (int page = 0; page < 4 && WaitForParchment("search-scene-words", kSearchWords, true, 5000); ++page) {
      Click(kSearchWordsPage);
    }
    for (int round = 0; round < 2; ++round) {  // a click a tip took is lost: a second round
      for (std::size_t l = 0; l < kQuayLayouts.size(); ++l) {
        for (std::size_t i = 0; i < 3; ++i) {
          const WindowPixels before = ReadWindowPixels(window);
          Click(kQuayLayouts[l][i]);
          if (FindOrASecond(before)) {
            Settle(kSearchList);
            m_found_first = i;
            return static_cast<int>(l);
          }
        }
      }
    }
    return -1;
  }
  // Clicks each other place of the scene's layout once as the pointer arrives, the pointer going
  // on at once; then each place that found nothing gets an ordinary click, the pointer resting
  // there first: none may find what its first press did not.
  bool FindTheRest() {
    const int layout = StartSearch();
    if (layout < 0) return false;
    const Layout& places = kQuayLayouts[static_cast<std::size_t>(layout)];
    std::vector<bool> found(places.size(), false);
    found[m_found_first] = true;
    int first_finds = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (found[i] || Mostly(ReadWindowPixels(window), kSmallMapSea, Sea)) continue;  // the scene is done
      const WindowPixels before = ReadWindowPixels(window);
      Xdotool(Move(places[i]) + " mousedown 1 mouseup 1 " + Move(kAway));
      found[i] = Found("search-first-press-" + std::to_string(i), before);
      first_finds += found[i] ? 1 : 0;
    }
    Settle(kWholeList);  // a late find's name has faded before the second clicks are looked at
    int second_finds = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (found[i] || Mostly(ReadWindowPixels(window), kSmallMapSea, Sea)) continue;
      const WindowPixels before = ReadWindowPixels(window);
      Click(places[i]);
      second_finds += Found("search-second-press-" + std::to_string(i), before) ? 1 : 0;
    }
    EXPECT_GT(first_finds, 0) << "the first presses found nothing";
    EXPECT_EQ(second_finds, 0) << "things found only by a second press";
    return first_finds > 0 && second_finds == 0;
  }
  std::size_t m_found_first = 0;
};

TEST_P(FirstPressTest, ActsOnThePressThatArrivesWithThePointer) {
  const FirstPress& row = GetParam();
  const pid_t child = StartSeeded(row.seed, [&](const WindowPixels& p) {
    if (std::string(row.seed.stage) == "location_3") return InTheLampRoom(p);
    if (std::string(row.seed.stage) == "location_2") return OnTheQuay(p);
    return LogCount("levels\\location_1\\location_1") > 0 && Mostly(p, kSpeech, Parchment);
  });
  ASSERT_GT(child, 0);
  ASSERT_TRUE(row.ready(*this)) << Log();
  EXPECT_TRUE(row.press(*this)) << row.name << ": the first press did nothing\n" << Log();
  CloseGame(child);
}

const std::vector<FirstPress>& Rows() {
  const auto arrive = [](FirstPressTest& t) { return t.Arrive(); };
  static const std::vector<FirstPress> rows{
      {"office-key", kOfficeSeed, arrive, [](FirstPressTest& t) { return t.Press(kKey, kKeyOnRug); }},
      {"quay-slingshot", kQuayGamesSeed, arrive, [](FirstPressTest& t) { return t.Press(kSlingshot, kMiddle); }},
      {"lamp-room-oil-can", kLampRoomSeed, arrive, [](FirstPressTest& t) { return t.Press(kOilCan, kSecondSlotSpot); }},
      {"desk-reading-glass", kOfficeSeed,
       [](FirstPressTest& t) {
         t.Arrive();
         const WindowPixels office = ReadWindowPixels(t.window);
         t.Click(kDesk);
         return t.WaitFor("desk-shown", kTimeout,
                          [&](const WindowPixels& p) { return !t.Same(p, office, kMagnifierArea); });
       },
       [](FirstPressTest& t) { return t.Press(kMagnifier, kMagnifierArea); }},
      // The item taken follows the pointer, which goes on beside the slots.
      {"panel-slot", kQuayGamesSeed, arrive,
       [](FirstPressTest& t) { return t.Press(Slot(0), kInHandBeside, true, kBeside); }},
      {"search-finds", kQuaySearchSeed, [](FirstPressTest&) { return true; },
       [](FirstPressTest& t) { return t.FindTheRest(); }},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Things, FirstPressTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<FirstPress>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace playthrough
