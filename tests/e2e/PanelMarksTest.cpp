// What the panel puts over a place, seen as a player sees it in the default full screen (the
// virtual display's 1280 x 1024, the game's 1024 x 768 stretched over it): a hint gem's mark
// standing on what it points at, an item taken in hand drawn below and right of the pointer
// whatever slot it came from, and the search's map and tips leaving its lenses and its list in
// view. Each case starts from a player velmaris-profile-seed writes.

#include "tests/e2e/PlayThrough.h"

namespace playthrough {
namespace {

// A hint's gold ring (its pale sparks too), and where its top passes over the office's key on the
// rug.
bool Gold(int r, int g, int b) { return r > 200 && g > 160 && r > b + 60; }
constexpr Area kRingTop{449, 146, 463, 149};
// The small map's lenses over the office and the quay.
constexpr Area kOfficeLensArea{630, 406, 658, 434}, kQuayLensArea{834, 352, 862, 380};
// The search's list of eight names on the panel, and a band above the panel that each tip pointing
// into the panel stands over.
constexpr Area kWholeList{204, 10, 756, 62}, kAboveThePanel{100, 110, 1000, 130};
constexpr Point kPortrait{40, 40};

constexpr Seed kOfficeSeed{"location_1", "hints=3"};
constexpr Seed kQuayItemsSeed{"location_2", "items=letter,compass,boat_key,chart"};

class PanelMarksTest : public PlayThroughTest {
 protected:
  void SetUp() override {
    PlayThroughTest::SetUp();
    if (IsSkipped()) return;
    program.WriteConfiguration({{"video_fullscreen", "true"}});
  }
};

TEST_F(PanelMarksTest, AHintGemsMarkStandsOnWhatItPointsAtForSeconds) {
  const pid_t child = StartSeeded(kOfficeSeed, [&](const WindowPixels& p) { return Count(p, kKeyOnRug, Brass) > 20; });
  ASSERT_GT(child, 0);
  ASSERT_EQ(width, 1280) << "the game fills the screen";
  Hush("office-words");
  ASSERT_FALSE(Mostly(ReadWindowPixels(window), kRingTop, Gold));
  ASSERT_TRUE(WaitForGem("gems", GemArea(0), true));
  Click(kHintIcon);
  ASSERT_TRUE(WaitForArea("mark", kRingTop, true, kTimeout, Gold)) << "the hint rings the key on the rug";
  // It stands, not a moment: every look for two seconds (of the clock on the wall, which a loaded
  // machine's game time only lags behind) still finds it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    const WindowPixels now = ReadWindowPixels(window);
    if (!Mostly(now, kRingTop, Gold)) {
      Keep("mark-gone-early", now);
      ADD_FAILURE() << "the mark went within two seconds";
      break;
    }
  }
  EXPECT_TRUE(WaitForArea("mark-over", kRingTop, false, kTimeout, Gold)) << "the mark fades once its time is up";
  EndCase(child);
}

// An item taken from its slot is drawn below and right of the pointer, shrunk, wherever the
// pointer goes: the first slot's letter and the fourth's chart alike.
TEST_F(PanelMarksTest, AnItemInHandIsDrawnBelowAndRightOfThePointer) {
  const pid_t child = StartSeeded(kQuayItemsSeed, [&](const WindowPixels& p) { return OnTheQuay(p); });
  ASSERT_GT(child, 0);
  Hush("quay-words");
  const struct {
    const char* item;
    int slot;
    Point pointer;  // over the clear evening sky
  } cases[] = {{"letter", 0, {300, 730}}, {"chart", 3, {700, 730}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Left of the item's middle, clear of a letter's seal and a chart's ribbon.
    const Area beside{c.pointer.x + 27, c.pointer.y - 43, c.pointer.x + 33, c.pointer.y - 37};
    ASSERT_FALSE(Mostly(ReadWindowPixels(window), beside, Parchment)) << "the sky is dark there";
    Click(Slot(c.slot));
    Xdotool(Move(c.pointer) + " sleep 0.5");
    EXPECT_TRUE(WaitForParchment(std::string(c.item) + "-in-hand", beside, true)) << Log();
    Click(kPortrait);  // a release over the panel puts it back
    EXPECT_TRUE(WaitForParchment(std::string(c.item) + "-put-back", beside, false)) << Log();
  }
  EndCase(child);
}

// The search opens on the map with its lenses in view beside its first words, and the tips a
// scene shows at first leave the list of things to find whole.
TEST_F(PanelMarksTest, TheSearchShowsItsLensesAndItsTipsLeaveTheListInView) {
  const pid_t child = StartSeeded(kQuaySeed, [&](const WindowPixels& p) { return OnTheQuay(p); });
  ASSERT_GT(child, 0);
  Hush("quay-words");
  Click(kSearch);
  ASSERT_TRUE(WaitForArea("search-map", kSmallMapSea, true, kTimeout, Sea)) << Log();
  EXPECT_TRUE(WaitFor("lenses-beside-the-words", kTimeout, [&](const WindowPixels& p) {
    return Mostly(p, kSearchWords, Parchment) && Count(p, kOfficeLensArea, Brass) > 20 && Count(p, kQuayLensArea, Brass) > 20;
  })) << "the words that ask for a lens leave both lenses in view";
  Click(kBeside);
  for (int tries = 0; tries < 3 && !WaitForArea("office-scene", kSmallMapSea, false, 10000, Sea); ++tries) Click(kOfficeLens);
  // The list as the scene opens, its first words spoken beside it and no tip shown yet.
  ASSERT_TRUE(WaitForArea("list", kWholeList, true, kTimeout, Parchment)) << Log();
  const WindowPixels list = frame;
  for (int page = 0; page < 4 && WaitForParchment("scene-words", kSearchWords, true, 5000); ++page) Click(kSearchWordsPage);
  int tips = 0;
  for (int round = 0; round < 6; ++round) {
    const std::string name = "tip-" + std::to_string(round);
    if (!WaitFor(name, 8000, [&](const WindowPixels& p) { return Differs(p, list, kAboveThePanel, 400); })) continue;
    ++tips;
    // While it fades in and stands, the list shows as it did alone.
    EXPECT_FALSE(WaitFor(name + "-over-the-list", 3000, [&](const WindowPixels& p) { return !Same(p, list, kWholeList); }))
        << name << " covers the list";
    Click(kPortrait);  // a tip goes at a click anywhere
  }
  EXPECT_GE(tips, 2) << "the scene's first tips, of the hint to win and of the Map button";
  EndCase(child);
}

}  // namespace
}  // namespace playthrough
