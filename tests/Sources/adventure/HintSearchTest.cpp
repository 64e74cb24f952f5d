// The hint search over small scripts: each row is a hall's script (and its desk close-up's), the
// inventory, and the four lists worked out by hand from the rules a hint follows.

#include "Sources/adventure/PhraseSequence.h"
#include "Sources/minigames/MiniGame.h"
#include "gui/include/GUIFont.h"
#include "gui/include/GUIFontTable.h"
#include "tests/Sources/adventure/LocationTestSupport.h"
#include "tests/gui/GuiTestFonts.h"

namespace {

// Each record is a name, a kind and a rectangle (x, y, width, height). The clicks and pointer
// positions below depend on these rectangles: (125, 125) lies in the key's 100..150 square, (750,
// 130) in the desk's 700..800 by 100..160, and (920, 120) in pcard1.
const std::vector<SceneObject> kHall = {
    {"hall_back", "b", 0, 0, 1024, 768}, {"key", "i", 100, 100, 50, 50},   {"door", "i", 300, 100, 50, 100},
    {"lamp", "i", 500, 100, 50, 50},     {"lamp_light", "b", 480, 160, 90, 60}, {"desk", "i", 700, 100, 100, 60},
    {"pcard1", "i", 900, 100, 40, 40}};
// The desk close-up's scene: a back and one item, which the desk script's onload enables.
const std::vector<SceneObject> kDesk = {{"desk_back", "b", 200, 200, 600, 400}, {"letter", "i", 300, 300, 50, 50}};

// One parameter row. A row whose hall clicks reach the desk must also supply a desk script, or the
// close-up has nothing to search.
struct HintCase {
  const char* name;
  const char* hall;  // below the hall's root, after an onload that enables its objects
  const char* desk;  // the desk close-up's script below its root (its letter is enabled), or null
  std::map<std::string, uint32_t> inventory;
  // By the rows: objects whose click gives an item, objects whose click changes the scene,
  // close-ups with something left, and unsolved games. An empty string means an empty list,
  // matching what Listed returns.
  std::array<const char*, 4> lists;  // "object/second" targets, comma-separated
  // Only the first character is tested for emptiness, so the default "" adds nothing to the
  // onload.
  const char* disabled = "";        // objects disabled again after the onload
};

// gtest prints parameters with this, so a failure names the row instead of dumping the struct's
// bytes.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

// Worked rows: "click key*3" needs three keys, so holding 2 leaves every list empty. In the card
// row, only the lamp's add_map counts; add_hint and pcard1's card do not. With two branches to the
// door, only the first, with key, is kept.
const HintCase kCases[] = {
    {"AnObjectThatGivesAnItem", "click {\n key: addinventory key {\n flashhide key\n }\n}", nullptr, {},
     {"key/", "", "", ""}},
    {"WhatGoesAwayAndGivesAnItemIsNoChangeThere", "click {\n key: hide key {\n addinventory key\n }\n}", nullptr, {},
     {"key/", "", "", ""}},
    {"WhatGoesAwayAloneIsAChangeThere", "click {\n door: disable door\n}", nullptr, {}, {"", "door/", "", ""}},
    {"AnItemToUseCountsOnlyWhileHeld", "click key {\n door: dropinventory key\n}", nullptr, {}, {"", "", "", ""}},
    {"AnItemHeldPointsAtWhereItIsUsed", "click key {\n door: dropinventory key\n}", nullptr, {{"key", 1}},
     {"", "door/key", "", ""}},
    {"AnItemHeldTooFewTimesIsNotEnough", "click key*3 {\n door: dropinventory key\n}", nullptr, {{"key", 2}},
     {"", "", "", ""}},
    {"ACardIsAChangeButNotAHintCardOrAPictureCard",
     "click {\n lamp: addcard add_map\n door: addcard add_hint\n pcard1: addcard add_map\n}", nullptr, {},
     {"", "lamp/", "", ""}},
    {"ACardUsedWithAnItemNamesTheItem", "click key {\n lamp: addcard add_map\n}", nullptr, {{"key", 1}},
     {"", "lamp/key", "", ""}},
    {"ACloseUpWithSomethingToDo", "click {\n desk: showlocation desk\n}",
     "click {\n letter: addinventory letter\n}", {}, {"", "", "desk/", ""}},
    {"ACloseUpWithNothingLeft", "click {\n desk: showlocation desk\n}", "click {\n letter: sound click\n}", {},
     {"", "", "", ""}},
    {"AnUnsolvedGameAtTheObjectThatStartsIt", "click {\n door: game safe {\n win: enable lamp\n }\n}", nullptr, {},
     {"", "", "", "door/"}},
    {"AGameNoClickStartsHasNoTarget", "isvisible door {\n true: game safe\n}", nullptr, {}, {"", "", "", ""}},
    {"ConditionsChooseTheBranchSearched",
     "click {\n lamp: isvisible lamp_light {\n true: addinventory bulb\n false: disable lamp\n }\n}", nullptr, {},
     {"lamp/", "", "", ""}},
    {"ADisabledObjectIsNoTarget", "click {\n key: addinventory key\n door: addinventory handle\n}", nullptr,
     {}, {"key/", "", "", ""}, "door"},
    {"TwoBranchesToOneObjectKeepTheFirst", "click {\n door: dropinventory key\n}\nclick {\n door: dropinventory coin\n}",
     nullptr, {}, {"", "door/key", "", ""}},
};

// The parameterized test and the two TEST_F tests below share this fixture; the TEST_F tests
// ignore the parameter.
class HintSearchTest : public LocationTest, public ::testing::WithParamInterface<HintCase> {};

// Targets are joined as object/second with a comma before every target but the first. A target
// with no second item reads "key/".
std::string Listed(const std::vector<HintTarget>& list) {
  std::string text;
  for (const HintTarget& target : list) text += (text.empty() ? "" : ",") + target.object + "/" + target.second;
  return text;
}

TEST_P(HintSearchTest, FindsTheTargetsOfTheFourLists) {
  const HintCase& c = GetParam();
  // For "door", this builds " {\n disable door\n }", a block nested under flashshow lamp_light.
  // The disable therefore runs after the enable and is not undone by it.
  const std::string off = *c.disabled != 0 ? std::string(" {\n disable ") + c.disabled + "\n }" : "";
  // Every row's script sits under the same root, after an onload that enables the five items, so a
  // row only has to state its own branches.
  AddLocation("hall", kHall,
              "hall {\n onload {\n enable key door lamp desk pcard1 {\n flashshow lamp_light" + off + "\n }\n }\n" +
                  c.hall + "\n}");
  // The desk location is added only for rows that give its script. Rows without one never click
  // into a close-up.
  if (c.desk != nullptr) AddLocation("desk", kDesk, std::string("desk {\n onload {\n enable letter\n }\n") + c.desk + "\n}");
  // The inventory is set before entering, so the first search already sees the held counts.
  services.inventory = c.inventory;
  Location& location = Enter("hall");
  Frame(location);  // the onload step
  Frame(location);  // a search that sees it
  const HintLists& found = location.GetHintLists();
  // Lists are reported 1-based in failure messages, matching the order of the row's four strings.
  for (std::size_t list = 0; list < 4; ++list) EXPECT_EQ(Listed(found.lists[list]), c.lists[list]) << "list " << list + 1;

  // A hint asked for takes the first target of the first list that has one.
  HintTarget target;
  const HintTarget* first = found.First();
  // FindHint succeeds exactly when some list has a target. Only the object is compared, not the
  // second item.
  EXPECT_EQ(location.FindHint(target), first != nullptr);
  if (first != nullptr) {
    EXPECT_EQ(target.object, first->object);
  }
}

// Each row's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, HintSearchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintSearchTest, ASolvedGameAndAGivenItemLeaveNothingToPointAt) {
  AddLocation("hall", kHall,
              "hall {\n onload {\n enable key door\n }\n click {\n key: addinventory key {\n flashhide key\n }\n"
              " door: game safe\n }\n}");
  // A no_hint_text line gives the location a service_no_hint sequence for the final check to find.
  Texts("hall").m_phrases["no_hint_text"] = Lines(1);
  Location& location = Enter("hall");
  Frame(location);
  Frame(location);
  // These check that both lists start full, so the empty result after the click and the win comes
  // from those actions.
  ASSERT_EQ(Listed(location.GetHintLists().lists[0]), "key/");
  ASSERT_EQ(Listed(location.GetHintLists().lists[3]), "door/");

  // The click lands inside the key's rectangle and runs addinventory, then flashhide.
  Click(location, 125, 125);  // the key is taken and hidden
  // Found fails the test if no safe game was built from "game safe".
  Found(location.FindMiniGame("safe")).Finish("win");
  // One more frame lets the search run again over the changed scene.
  Frame(location);
  HintTarget target;
  EXPECT_FALSE(location.FindHint(target));
  EXPECT_EQ(Found(location.FindPhraseSequence("service_no_hint")).GetName(), "wait");
}

TEST_F(HintSearchTest, TheLensShowsOverACloseUpOrGameWithSomethingLeftWhileTheHandIsEmpty) {
  AddLocation("hall", kHall,
              "hall {\n onload {\n enable key desk door pcard1\n }\n click {\n desk: showlocation desk\n"
              " door: game safe\n key: addinventory key\n }\n}");
  AddLocation("desk", kDesk, "desk {\n onload {\n enable letter\n }\n click {\n letter: addinventory letter\n }\n}");
  Texts("hall").m_tooltips["key"] = u"A brass key";
  Texts("hall").m_tooltips["pcard1"] = u"A postcard of the lighthouse";  // 260 wide
  const GUIFont letters = TestFont(kLatin + u" ", 20.0f);
  FontDescription description;
  description.size = letters.GetSize();
  // The test font goes into table slot 0, so tooltip widths are measured from known glyphs; that
  // is where the 260 for pcard1's text comes from.
  Found(gui->GetFontTable()).Set(0, CountedPtr<GUIFont>(new GUIFont(letters.GetGlyphs(), description)));
  Location& location = Enter("hall");
  Frame(location);
  struct Case {
    const char* name;
    float x, y;
    const char* hand;
    const char* cursor;
    const char* tooltip;  // null: none shown (every object of the kind "i" shows its own, if empty)
    float tooltip_x;      // where the line starts: at the pointer, or left of it near the right edge
  };
  // Worked right-edge case: a line starting at 920 would run to 1180, past 1024 - 16. It starts at
  // 1024 - 16 - 260 = 748 instead. Holding a coin over the desk turns the lens back into the plain
  // cursor.
  const Case cases[] = {
      {"over the close-up", 750, 130, "", "lens", "", 750},
      {"over the game", 325, 150, "", "lens", "", 325},
      {"over an item to take", 125, 125, "", "cursor", "A brass key", 125},
      {"over an item at the right edge", 920, 120, "", "cursor", "A postcard of the lighthouse", 1024 - 16 - 260},
      {"over nothing", 600, 600, "", "cursor", nullptr, 0},
      {"an item in hand", 750, 130, "coin", "cursor", "", 750},
  };
  for (const Case& c : cases) {
    // The hand is set before the frames, so the cursor choice sees it.
    services.hand = c.hand;
    PointAt(c.x, c.y);
    Frame(location);
    Frame(location);
    EXPECT_EQ(CursorName(), c.cursor) << c.name;
    EXPECT_EQ(Found(location.GetTooltip()).IsVisible(), c.tooltip != nullptr) << c.name;
    if (c.tooltip != nullptr) {
      EXPECT_EQ(Found(location.GetTooltip()).GetValue("text"), c.tooltip) << c.name;
      // m[12] is the x translation of the tooltip's local matrix, i.e. where its line starts.
      EXPECT_NEAR(Found(location.GetTooltip()).GetLocal().m[12], c.tooltip_x, 0.5f) << c.name;
    }
  }
}

}  // namespace
