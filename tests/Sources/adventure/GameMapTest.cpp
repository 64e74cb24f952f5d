// The town map on small hand-made forms: its tables, the places it marks as seen, the reveal of a
// route between two places and the closing press, the choice of a hint search with its offers
// and its reward, against a stand-in for the panel's search side, and the name of the place under
// the pointer, kept on the map's picture.

#include <set>

#include "Sources/adventure/GameMap.h"
#include "gui/include/GUIFontTable.h"
#include "gui/include/GUIStatic.h"
#include "gui/include/GUIWidgetSupport.h"
#include "gui/include/TextTable.h"
#include "gui/include/cTextResource.h"
#include "source/math/Rand.h"
#include "tests/Sources/adventure/LocationTestSupport.h"
#include "tests/gui/GuiTestFonts.h"

namespace {

// Routes (place numbers) with their step counts: one, three, four and six steps.
struct Route {
  int from, to, steps;
};
// The routes join places 1 to 5 in a chain and need 1 + 3 + 4 + 6 = 14 path windows in all. The
// numbers are 1-based; the tests pass them minus one.
constexpr Route kRoutes[] = {{1, 2, 1}, {2, 3, 3}, {3, 4, 4}, {4, 5, 6}};

// Builds the backdrop, the nine place windows, one window per distinct arrow, then path_1 to
// path_14 numbered across all routes, each tagged with its from and to.
std::string BigForm() {
  std::string form = "<form><window name=\"map_back\"/>";
  for (const char* place : {"gate", "house", "lower", "bank", "shop", "police", "museum", "rar", "cave"}) {
    form += "<window name=\"" + std::string(place) + "\"/>";
  }
  std::set<std::string> arrows;
  // The set drops repeats, since locations sharing a place also share an arrow name, and each
  // window name must appear only once.
  for (int n = 0; n < GameMap::kLocations; ++n) arrows.insert(GameMap::ArrowOfLocation(n));
  for (const std::string& arrow : arrows) form += "<window name=\"" + arrow + "\"/>";
  // Numbering runs on across routes: route {2,3,3} takes path_2 to path_4, and route {3,4,4} takes
  // path_5 to path_8.
  int path = 0;
  for (const Route& route : kRoutes) {
    for (int i = 0; i < route.steps; ++i) {
      form += "<window name=\"path_" + std::to_string(++path) + "\" from=\"" + std::to_string(route.from) +
              "\" to=\"" + std::to_string(route.to) + "\"/>";
    }
  }
  // Past a gap nothing more is a route.
  return form + "<window name=\"path_" + std::to_string(path + 2) + "\" from=\"5\" to=\"6\"/></form>";
}

// A map whose picture lies in a frame, 128 to 896 across, the quay's place near its right edge.
constexpr const char* kFramedForm = "gui\\map\\framed";
// Windows sit at their matrix's last three numbers. The frame covers x 116 to 908, the picture 128
// to 896, and the quay ("house") 786 to 828, close to the picture's right edge.
std::string FramedForm() {
  return "<form><window name=\"map_frame\" shader=\"s\" size=\"792 600 1\" matrix=\"1 0 0 0 1 0 0 0 1 116 120 0\"/>"
         "<window name=\"map_back\" shader=\"s\" size=\"768 576 1\" matrix=\"1 0 0 0 1 0 0 0 1 128 132 0\"/>"
         "<window name=\"house\" shader=\"s\" size=\"42 42 1\" matrix=\"1 0 0 0 1 0 0 0 1 786 345 0\"/>"
         "<window name=\"gate\" shader=\"s\" size=\"42 42 1\" matrix=\"1 0 0 0 1 0 0 0 1 140 345 0\"/></form>";
}

std::string SmallForm() {
  std::string form = BigForm();
  // Cuts the closing "</form>" (seven characters) so the small form can append its own windows to
  // the big one.
  form.erase(form.size() - 7);
  // Names run from 1 to kLocations, so location n gets button get_hint_location_(n+1), as the
  // tests look it up.
  for (int n = 1; n <= GameMap::kLocations; ++n) {
    form += "<button name=\"get_hint_location_" + std::to_string(n) + "\"/><static name=\"get_hint_text_" +
            std::to_string(n) + "\"/>";
  }
  return form + "<static name=\"items_remained\"/><static name=\"items_remained_number\"/></form>";
}

// The panel's search side as the map sees it. The windows are tokens the map never looks into.
class FakeSearch : public MapSearchHost {
 public:
  // Each call is logged, even a refused one. A refused call returns null. Otherwise it returns a
  // distinct address inside tokens, indexed by how many scenes were asked for, and gives it a
  // count of "8".
  GetHintGame* CreateSearchWindow(const std::string& scene) override {
    scenes.push_back(scene);
    if (refuse) return nullptr;
    // The pointer is only ever used as an identity and a map key, never dereferenced.
    auto* window = reinterpret_cast<GetHintGame*>(&tokens[scenes.size()]);
    counts[window] = "8";
    return window;
  }
  void CloseSearch(GetHintGame* window) override { closed.push_back(window); }
  // std::map::at throws for a window this fake never handed out.
  std::string ItemsCountOf(GetHintGame* window) const override { return counts.at(window); }
  std::string FullCountOf(GetHintGame*) const override { return full; }
  bool IsSearchVisible(GetHintGame*) const override { return true; }
  int GetItemsToFind() const override { return to_find; }
  bool IsRewardBlinking() const override { return blinking; }
  float GetCountdown() const override { return countdown; }
  void SetSearchFinished(bool on) override { finished = on; }

  // Backs the window tokens, so each returned pointer differs from the others.
  char tokens[32] = {};
  std::vector<std::string> scenes;
  std::vector<GetHintGame*> closed;
  std::map<GetHintGame*, std::string> counts;
  std::string full = "8";
  // The values up to countdown are the defaults tests return to: 13 things to find, lists of
  // eight, 300 seconds left, no blinking.
  int to_find = 13;
  bool blinking = false, refuse = false, finished = false;
  float countdown = 300.0f;
};

class GameMapTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    tree.AddResourceList("gui/map.resource",
                         {{GameMap::kBigForm, "form", BigForm()}, {GameMap::kSmallForm, "form", SmallForm()},
                          {kFramedForm, "form", FramedForm()}});
    // Gives the quay's window id "house" the display name the tooltip test measures.
    tree.AddResourceList("texts/en.resource", {{"en", "text", "<section name=\"map\"><text id=\"house\" text=\"The old quay\"/></section>"}});
    Mount();
    // Cleared after Mount, so every test starts with no place seen.
    profile.m_progress.m_map_points.clear();
  }
  std::unique_ptr<GameMap> SmallMap() {
    // The host is set before Show, so the map can reach the fake as soon as it is shown.
    auto map = std::make_unique<GameMap>(GameMap::kSmallForm, false);
    map->SetSearchHost(&search);
    map->Show();
    return map;
  }
  // A 0.02 s frame with the button down, then one with it up, make a single press and release.
  void Press() {
    GuiFrame(0.02f, true);
    GuiFrame();
  }
  FakeSearch search;
};

// Locations below 0 or at 15 and above get place 0 and no arrow, and PlaceName answers only for
// places 1 to 9. Several locations share one arrow: locations 0 and 8 both give
// arrow_location_1_9.
TEST_F(GameMapTest, TheTablesAnswerOnlyInsideTheirBounds) {
  struct Row {
    int location, place;
    const char* arrow;
  };
  const Row rows[] = {{-1, 0, nullptr}, {0, 1, "arrow_location_1_9"}, {8, 1, "arrow_location_1_9"},
                      {10, 2, "arrow_location_2_10_11"}, {12, 8, "arrow_location_13"},
                      {14, 6, "arrow_location_6_12_15"}, {15, 0, nullptr}, {1000, 0, nullptr}};
  for (const Row& row : rows) {
    EXPECT_EQ(GameMap::PlaceOfLocation(row.location), row.place) << row.location;
    EXPECT_STREQ(GameMap::ArrowOfLocation(row.location), row.arrow) << row.location;
  }
  EXPECT_EQ(GameMap::PlaceName(0), nullptr);
  EXPECT_STREQ(GameMap::PlaceName(9), "cave");
  EXPECT_EQ(GameMap::PlaceName(10), nullptr);
}

TEST_F(GameMapTest, SeenPlacesAreKeptOnceAndTheCurrentPlaceIsMarked) {
  GameMap map(GameMap::kSmallForm, false);
  // -1 and 15 lie off the map and change nothing; the repeated 8 adds nothing to the seen list.
  for (int location : {8, 0, 1, 9, 10, -1, 15, 8}) map.SetCurrentLocation(location);
  EXPECT_EQ(profile.m_progress.m_map_points, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(map.GetCurrentLocation(), 8) << "a location off the map changes nothing";
  map.Show();
  EXPECT_TRUE(Found(map.FindChild("arrow_location_1_9")).IsShown());
  EXPECT_TRUE(Found(map.FindChild("gate")).IsShown());
  EXPECT_FALSE(Found(map.FindChild("lower")).IsShown()) << "unseen";
  // The first two pairs hold a location off the map; 5 to 6 has only the path past the gap, which
  // no route counts.
  for (const auto& [from, to] : {std::pair{-1, 1}, {0, 15}, {5, 6}}) EXPECT_FALSE(map.PrepareTravel(from, to));
  EXPECT_EQ(profile.m_progress.m_map_points, (std::vector<int32_t>{0, 1, 5, 6})) << "no route, the places are seen";
}

TEST_F(GameMapTest, EveryRouteIsRevealedEndsAndWaitsForAPress) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.steps);
    GameMap map(std::string(), true);
    // For route {2,3,3} this asks for 1 to 2 and expects path_2 to path_4 as its three steps.
    ASSERT_TRUE(map.PrepareTravel(route.from - 1, route.to - 1));
    ASSERT_EQ(Found(map.GetRoute()).size(), static_cast<size_t>(route.steps));
    const std::vector<GUIWindow*> steps = Found(map.GetRoute());
    map.Show();
    // The highest alpha each step reaches while the route plays, so a step that never lit up
    // fails.
    std::vector<float> brightest(route.steps, 0.0f);
    float elapsed = 0.0f;
    // Capped at five simulated seconds, so a route that never ends fails instead of looping
    // forever.
    while (map.GetState() != GameMap::kTravelDone && elapsed < 5.0f) {
      GuiFrame();
      elapsed += 0.02f;
      for (int i = 0; i < route.steps; ++i) brightest[i] = std::max(brightest[i], steps[i]->GetVisual().GetColor().w);
      // Frames add 0.02, so only elapsed 0.06 falls in this window. The press then adds 0.04, so
      // it happens exactly once per route.
      if (elapsed > 0.05f && elapsed < 0.07f) {
        Press();  // too early: nothing happens
        elapsed += 0.04f;
        // The early press must not end the route, because "please_wait" only appears once the
        // travel has been dismissed.
        EXPECT_TRUE(Found(map.GetPressKeyText()).GetValue("text_id") != "please_wait" || !map.HasRoute());
      }
    }
    // A step shows at least 0.1 s after the one before it: six steps need more than 0.5 s.
    EXPECT_GT(elapsed, 0.1f * static_cast<float>(route.steps - 1));
    EXPECT_LT(elapsed, 1.0f) << "the route ends";
    for (float alpha : brightest) EXPECT_GT(alpha, 0.9f) << "every step shows";
    EXPECT_TRUE(map.IsTravelling());
    EXPECT_TRUE(Found(map.GetPressKeyText()).IsShown());
    Press();
    EXPECT_FALSE(map.IsTravelling());
    EXPECT_EQ(Found(map.GetPressKeyText()).GetValue("text_id"), "please_wait");
    for (int i = 0; i < 3; ++i) GuiFrame();
    EXPECT_FALSE(map.IsEnabled()) << "the travel window lets the game go on";
  }
}

TEST_F(GameMapTest, SearchesAreOfferedOneAPlaceAndTwoOrThreeAtATime) {
  struct Case {
    int location;
    size_t offers;
  };
  const Case cases[] = {{0, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 3}, {14, 3}};
  // Forty seeds, each set before the request, make the random choice of offers vary but stay
  // repeatable.
  for (uint32_t seed = 0; seed < 40; ++seed) {
    for (const Case& c : cases) {
      auto map = SmallMap();
      search.scenes.clear();
      g_rand_state = seed;
      map->RequestLocationHint(c.location);
      const auto& offered = map->GetOfferedSearches();
      ASSERT_EQ(offered.size(), c.offers) << seed << " " << c.location;
      EXPECT_TRUE(map->IsSearchChoiceMode());
      EXPECT_EQ(map->GetRemainingSearchCount(), static_cast<int>(c.offers));
      std::set<int> places;
      for (const auto& [location, window] : offered) {
        // An offer is never for a location beyond the one asked from.
        EXPECT_LE(location, c.location);
        places.insert(GameMap::PlaceOfLocation(location));
        EXPECT_TRUE(Found(map->FindChild("get_hint_location_" + std::to_string(location + 1))).IsShown());
        EXPECT_TRUE(Found(map->FindChild(GameMap::PlaceName(GameMap::PlaceOfLocation(location)))).IsShown());
      }
      EXPECT_EQ(places.size(), c.offers) << "one location a place";
      for (const std::string& scene : search.scenes) {
        // "get_hint\\location_" is 18 characters, so this reads the number after it. For
        // "get_hint\\location_3\\location_3_2", n is "3", the prefix matches, and the final
        // variant digit must be 1, 2 or 3.
        const std::string n = scene.substr(18, scene.find('\\', 18) - 18);
        EXPECT_EQ(scene.rfind("get_hint\\location_" + n + "\\location_" + n + "_", 0), 0u) << scene;
        EXPECT_NE(std::string("123").find(scene.back()), std::string::npos) << scene;
      }
    }
  }
}

// The counter on the map says what is left to find, and never more than the offered lists hold.
TEST_F(GameMapTest, TheCounterSaysWhatTheOfferedListsStillHold) {
  struct Case {
    int location;     // 0: one scene offered, 6: three
    int to_find;      // what the search asks for
    const char* left;  // what each offered list still holds
    const char* shown;
  };
  // The shown count is the smaller of to_find and offers × left. With three offers holding 2 each
  // it is min(13, 6) = 6; with one offer holding 8 and to_find 3 it is 3.
  const Case cases[] = {{0, 13, "8", "8"}, {0, 13, "5", "5"}, {0, 3, "8", "3"}, {6, 13, "8", "13"},
                        {6, 13, "2", "6"}, {6, 0, "8", "0"}};
  for (const Case& c : cases) {
    auto map = SmallMap();
    map->RequestLocationHint(c.location);
    for (auto& [window, count] : search.counts) count = c.left;
    search.to_find = c.to_find;
    map->RefreshHintSearch();
    EXPECT_EQ(Found(map->FindChild("items_remained_number")).GetValue("text"), c.shown)
        << c.location << " " << c.to_find << " " << c.left;
  }
  search.to_find = 13;
}

TEST_F(GameMapTest, AFinishedSearchPaysItsRewardOnceUpToFive) {
  struct Case {
    int hints;
    bool blinking;
    int expected;
  };
  // The reward is two hints while the reward blinks and one otherwise, capped at five: 0 + 2 = 2,
  // 3 + 1 = 4, and 4 + 2 is capped to 5.
  for (const Case& c : {Case{5, false, 5}, {4, true, 5}, {3, true, 5}, {3, false, 4}, {0, true, 2}}) {
    auto map = SmallMap();
    map->RequestLocationHint(6);
    profile.m_progress.m_hints = c.hints;
    search.blinking = c.blinking;
    search.to_find = 4;
    EXPECT_FALSE(map->RefreshHintSearch()) << "things left to find";
    // A search counts as started only once some offered list holds fewer than its full count. All
    // lists at "5" with full "5" is untouched; one list at "3" is started.
    EXPECT_FALSE(map->IsAnySearchStarted());
    search.full = "5";  // scenes of five things, untouched
    for (auto& [window, count] : search.counts) count = "5";
    EXPECT_FALSE(map->IsAnySearchStarted());
    search.counts[map->GetOfferedSearches().begin()->second] = "3";
    EXPECT_TRUE(map->IsAnySearchStarted());
    search.full = "8";
    search.to_find = 0;
    EXPECT_TRUE(map->RefreshHintSearch());
    // The second refresh must not pay again; the hint total is checked only after both.
    EXPECT_TRUE(map->RefreshHintSearch());
    EXPECT_EQ(profile.m_progress.m_hints, c.expected);
    EXPECT_TRUE(search.finished);
    EXPECT_EQ(map->GetRemainingSearchCount(), 0);
    for (const auto& [location, window] : map->GetOfferedSearches()) {
      EXPECT_FALSE(Found(map->FindChild("get_hint_location_" + std::to_string(location + 1))).IsShown());
    }
    search.to_find = 13;
  }
}

// An offer that cannot be made ends the search without a reward; so does a search whose time ran
// out (at location 4), also when the map is opened again.
TEST_F(GameMapTest, ASearchNeverOfferedOrOutOfTimeEndsWithoutAReward) {
  // -1 and 15 are off the map, 3 is refused by the fake, and 4 is offered but runs out of time.
  for (int location : {-1, 15, 3, 4}) {
    search.refuse = location == 3;
    search.closed.clear();
    profile.m_progress.m_hints = 2;
    auto map = SmallMap();
    map->RequestLocationHint(location);
    if (location == 4) {
      search.countdown = 0.0f;
      // One frame with the countdown at zero lets the map see that the time is over.
      GuiFrame();
    }
    EXPECT_FALSE(map->IsSearchChoiceMode()) << location;
    // A search that ends this way is closed with a null window.
    EXPECT_EQ(search.closed, std::vector<GetHintGame*>{nullptr});
    if (location != 4) {
      EXPECT_FALSE(map->IsVisible()) << location;
    }
    search.to_find = 0;
    // Reopening with nothing left to find still pays nothing, because the search already ended.
    map->Open();
    EXPECT_FALSE(map->RefreshHintSearch()) << location;
    EXPECT_EQ(profile.m_progress.m_hints, 2);
    EXPECT_FALSE(search.finished);
    search.to_find = 13;
  }
}

TEST_F(GameMapTest, APressAwayFromTheMapClosesItOnlyAfterASearchWasChosen) {
  auto map = SmallMap();
  map->RequestLocationHint(9);
  for (int i = 0; i < 10; ++i) GuiFrame();
  // A point well off the map picture, so the press lands away from it.
  PointAt(1000, 20);
  Press();
  EXPECT_TRUE(map->IsVisible()) << "no search chosen yet";
  // The backdrop is not a search button, so this click closes no search.
  map->OnHintLocationClick(reinterpret_cast<DelegateArg>(map->FindChild("map_back")));
  EXPECT_TRUE(search.closed.empty()) << "not a search button";
  const auto& [location, window] = *map->GetOfferedSearches().begin();
  GUIWindow* button = map->FindChild("get_hint_location_" + std::to_string(location + 1));
  // Choosing an offer hands exactly that offer's window to CloseSearch and puts the map away.
  map->OnHintLocationClick(reinterpret_cast<DelegateArg>(button));
  EXPECT_EQ(search.closed, std::vector<GetHintGame*>{window});
  EXPECT_FALSE(map->IsVisible());
  EXPECT_EQ(user->GetActiveChild(), nullptr) << "a map put away lets go of the mouse";
  map->Open();
  EXPECT_TRUE(map->IsVisible());
  // Once a search is chosen, a press away from the map hides it while the choice mode stays on.
  Press();
  EXPECT_FALSE(map->IsVisible());
  EXPECT_TRUE(map->IsSearchChoiceMode()) << "the search goes on";
  // Hide ends the choice mode and closes the search with a null window.
  map->Hide();
  EXPECT_FALSE(map->IsSearchChoiceMode());
  EXPECT_EQ(search.closed.back(), nullptr);
}

}  // namespace

namespace {

// The name of the place under the pointer is drawn from the pointer rightward; near the picture's
// edge it starts further left, so it ends a margin short of the map's frame.
TEST_F(GameMapTest, ThePlacesNameStaysOnThePictureInsideTheFrame) {
  cResourcePtr<cTextResource> texts;
  ASSERT_TRUE(texts.Assign("en"));
  *gui->GetTextTable() = texts;
  const GUIFont letters = TestFont(kLatin + u" ", 20.0f);
  const float width = letters.GetTextWidth(u"The old quay");
  FontDescription description;
  description.size = letters.GetSize();
  // Slot 13 gets a font from the same glyphs and size used to measure the name, so the measured
  // width matches the drawn one.
  Found(gui->GetFontTable()).Set(13, CountedPtr<GUIFont>(new GUIFont(letters.GetGlyphs(), description)));
  GameMap map(kFramedForm, false);
  map.SetCurrentLocation(1);  // the quay
  map.Show();
  ASSERT_TRUE(Found(map.FindChild("house")).IsShown());
  // As the frame's pass places the GUI's windows before they are drawn and picked.
  map.UpdateWorldMatrix();
  map.ApplyTransform();
  ASSERT_LT(width, 200.0f) << "the name fits the screen from the place: only the frame can hold it back";
  struct Case {
    const char* name;
    float x, y;
    float starts;  // where the line starts
  };
  // The picture ends at 896. Pointing at x 790, the line starts there, unless 896 −
  // kLineEdgeMargin − width is smaller. Pointing at 826, that limit always applies.
  const Case cases[] = {
      {"at the place's left", 790, 360, std::min(790.0f, 896.0f - kLineEdgeMargin - width)},
      {"at the place's right", 826, 380, 896.0f - kLineEdgeMargin - width},
  };
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    // Two frames let the tooltip follow the pointer before it is read.
    GuiFrame();
    GuiFrame();
    GUIWindow& tooltip = Found(map.FindChild("tooltip"));
    ASSERT_TRUE(tooltip.IsVisible()) << c.name;
    EXPECT_EQ(tooltip.GetValue("text_id"), "house") << c.name;
    // m[12] is where the line starts in x, and it must match the expected start within half a
    // unit.
    EXPECT_NEAR(tooltip.GetLocal().m[12], c.starts, 0.5f) << c.name;
    // The line's right end must stay a margin short of the picture's edge, with half a unit of
    // slack.
    EXPECT_LE(tooltip.GetLocal().m[12] + width, 896.5f - kLineEdgeMargin) << c.name;
  }
}

}  // namespace
