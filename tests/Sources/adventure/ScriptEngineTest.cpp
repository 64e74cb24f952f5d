// The script engine played through: a location of a few rectangles, a script per case, a fake
// clock and a fake mouse. Each row is one rule of how a script runs, or one way it used to fail.

#include "Sources/adventure/PhraseSequence.h"
#include "Sources/minigames/MiniGame.h"
#include "Sources/shell/screens/DamagedData.h"
#include "tests/Sources/adventure/LocationTestSupport.h"

namespace {

// Where the objects of the hall are (GUI units) and a point where nothing is.
constexpr float kKey[] = {125, 125};
constexpr float kDoor[] = {325, 150};
constexpr float kLamp[] = {525, 125};
constexpr float kNothing[] = {900, 600};
constexpr float kLetter[] = {325, 325};
// These points sit inside the rectangles below. kDoor (325,150) falls in the door's 300..350 by
// 100..200, kLamp (525,125) in the lamp's 500..550 by 100..150 but above lamp_light's 160..220,
// and kLetter (325,325) in the desk's letter. kBesideDesk (50,700) lies outside the desk's
// 200..800 by 200..600, so a press there counts as beside the close-up. kNothing (900,600) meets
// no item, only the hall's background.
constexpr float kBesideDesk[] = {50, 700};

// Entries marked "b" are read as background pieces: lamp_light comes back as
// LocationCharacter::kBack in the show scenario. theend sits in a 10-by-10 corner that no click
// point reaches.
const std::vector<SceneObject> kHall = {
    {"hall_back", "b", 0, 0, 1024, 768},       {"key", "i", 100, 100, 50, 50},
    {"door", "i", 300, 100, 50, 100},          {"lamp", "i", 500, 100, 50, 50},
    {"lamp_light", "b", 480, 160, 90, 60},     {"theend", "i", 1000, 700, 10, 10},
};
// The desk's theend decides whether a click beside the close-up closes it. The scenarios whose
// desk onload enables it close on such a click, and the one whose onload enables nothing stays
// open.
const std::vector<SceneObject> kDesk = {
    {"desk_back", "b", 200, 200, 600, 400}, {"letter", "i", 300, 300, 50, 50}, {"drawer", "i", 500, 300, 80, 50},
    {"theend", "i", 750, 550, 10, 10}};

// Declared ahead because Scenario's callbacks take a ScriptEngineTest&, while ScriptEngineTest
// needs Scenario complete to derive from WithParamInterface<Scenario>.
class ScriptEngineTest;

// One row of the table. After the onload frame, play drives the hall and check asserts what came
// of it. Both get the fixture, so they can reach services, profile, input and the click helpers.
struct Scenario {
  const char* name;
  const char* hall;  // the hall's script
  // When null, Plays adds no desk location, so a script's "showlocation desk" finds none.
  const char* desk;  // its close-up's, or null
  std::function<void(ScriptEngineTest&, Location&)> play;
  std::function<void(ScriptEngineTest&, Location&)> check;
};

// The script of a hall whose objects come alive at once, with `rest` below.
std::string Hall(const std::string& rest) {
  // `rest` lands inside the hall's block after onload, as siblings of it. For example, Hall("click
  // {\n key: addinventory key\n}") gives a hall whose onload enables the objects and whose click
  // node follows it.
  return "hall {\n  onload {\n    enable key door lamp letter drawer theend\n  }\n" + rest + "\n}";
}

class ScriptEngineTest : public LocationTest, public ::testing::WithParamInterface<Scenario> {
 public:
  void SetUp() override {
    LocationTest::SetUp();
    // Without the reset, a report from an earlier scenario could satisfy or hide this one's LogHas
    // check.
    ResetDamagedDataReports();  // each scenario's reports are logged anew
    LocationTexts& texts = Texts("hall");
    // Each phrase gets one page, so a single click turns it away. The wrong_use lists feed the
    // phrase shown when an item is used where nothing takes it.
    for (const char* key : {"intro", "locked", "wrong_use1", "wrong_use2", "wrong_use3", "wrong_use4", "wrong_use5"}) {
      texts.m_phrases[key] = Lines(1);
    }
    // The desk's texts nest under the hall's, in the hall's m_locations map.
    texts.m_locations["desk"].m_phrases["intro"] = Lines(1);
  }
  void Click(Location& location, const float* at) { LocationTest::Click(location, at[0], at[1]); }
  // A click made at `press` whose pointer has gone on to `pointer` when the frame reads it.
  void ClickMovingOn(Location& location, const float* press, const float* pointer) {
    PointAt(press[0], press[1]);
    // Takes the mouse position at the press point as the recorded press, before the pointer moves
    // on.
    input->m_left_press = input->m_positions[cInput::kMouse];
    input->m_left_press_recorded = true;
    PointAt(pointer[0], pointer[1]);
    // This frame sees the press recorded at `press` while the pointer already stands at `pointer`.
    Frame(location, 0.02f, true);
    // Cleared so the next frame sees a release and no second press.
    input->m_left_press_recorded = false;
    Frame(location);
  }
};

// Throws instead of returning null, so a scenario that expects a running game fails with a message
// rather than a null dereference.
MiniGame& Game(Location& location) {
  MiniGame* game = location.GetRunningMiniGame();
  if (game == nullptr) throw std::runtime_error("no game runs");
  return *game;
}

using Flights = std::vector<std::string>;

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const Scenario kScenarios[] = {
    {"AClickRunsOnlyTheBranchOfTheObjectHit", "click {\n key: addinventory key\n door: addinventory handle\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Click(l, kKey); },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_EQ(t.services.flights, Flights{"key*1"});
       EXPECT_EQ(l.GetLastClickedObject(), "key");
       // ClickSounds counts only clicks that found nothing. A click a branch takes makes none, as
       // the next row shows with one sound for the second, empty click.
       EXPECT_EQ(t.ClickSounds(), 0);
     }},
    {"AnObjectHiddenAfterGivingItsItemCannotBeClickedAgain", "click {\n key: addinventory key {\n flashhide key\n }\n}",
     nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kKey);
       t.Click(l, kKey);
     },
     [](ScriptEngineTest& t, Location&) {
       EXPECT_EQ(t.services.flights, Flights{"key*1"});
       EXPECT_EQ(t.ClickSounds(), 1) << "the second click finds nothing";
     }},
    {"AClickOnNothingSaysSoOnceHoweverManyClickNodesSeeIt",
     "click key {\n door: addinventory a\n}\nclick {\n key: addinventory b\n}\nclick {\n door: addinventory c\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Click(l, kNothing); },
     [](ScriptEngineTest& t, Location&) {
       // Three click nodes all miss this press, yet the sound is counted once.
       EXPECT_EQ(t.ClickSounds(), 1);
       EXPECT_TRUE(t.services.flights.empty());
     }},
    {"APressALaterClickNodeTakesIsNoClickOnNothing", "click key {\n door: addinventory a\n}\nclick {\n key: addinventory b\n}",
     nullptr, [](ScriptEngineTest& t, Location& l) { t.Click(l, kKey); },
     [](ScriptEngineTest& t, Location&) {
       // "click key" needs the key in hand. With an empty hand that node passes, the plain click
       // node takes the press, and no miss is sounded.
       EXPECT_EQ(t.ClickSounds(), 0);
       EXPECT_EQ(t.services.flights, Flights{"b*1"});
     }},
    {"AClickWithAnItemNeedsThatItemInHandInTheCountAsked", "click key*2 {\n door: addinventory opened\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.services.hand = "key";
       // One key against the two asked: the first click fails and shows a wrong-use phrase. The
       // second click only turns that phrase's page, and the third, with two in hand, opens the
       // door and empties the hand.
       t.services.hand_value = 1;
       t.Click(l, kDoor);
       EXPECT_TRUE(t.services.flights.empty());
       t.Click(l, kDoor);  // the wrong-use phrase holds the mouse until its page is turned
       t.services.hand_value = 2;
       t.Click(l, kDoor);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_EQ(t.services.flights, Flights{"opened*1"});
       EXPECT_EQ(t.services.hand, "");
       EXPECT_EQ(l.GetLastClickedObject(), "door");
     }},
    {"AnItemUsedWhereNothingTakesItGetsAWrongUsePhrase", "click key {\n door: addinventory opened\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.services.hand = "key";
       t.Click(l, kLamp);
     },
     [](ScriptEngineTest& t, Location&) {
       // A phrase reports the name "wait" while it is on screen. The item stays in hand because
       // nothing took it.
       PhraseSequence* shown = &Found(HintWindow::GetInstance()->GetSequence());
       EXPECT_EQ(shown->GetName(), "wait");
       EXPECT_EQ(t.services.hand, "key");
     }},
    {"AShowWaitsForItsFadeThenRunsItsBranch", "click {\n key: show lamp_light {\n  addinventory oil\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       // Hidden first, so the show has to fade it in. After 0.6 s the show node still waits with
       // nothing given, and by 1.2 s the fade is done and the branch has run.
       Found(l.FindObject("lamp_light")).SetShown(false);
       t.Click(l, kKey);
       t.Run(l, 0.6f);
       EXPECT_EQ(Found(l.GetCurrentNode()).type, "show");
       EXPECT_EQ(l.GetPendingValue(), "wait");
       EXPECT_TRUE(t.services.flights.empty());
       t.Run(l, 0.6f);
     },
     [](ScriptEngineTest& t, Location& l) {
       // A background piece fades like any object (it used to stay at alpha 0 and wait for ever).
       EXPECT_EQ(Found(l.FindObject("lamp_light")).GetKind(), LocationCharacter::kBack);
       EXPECT_EQ(Found(l.FindObject("lamp_light")).GetAlpha(), 1.0f);
       EXPECT_EQ(t.services.flights, Flights{"oil*1"});
       // The branch done, the script stands back at its root.
       EXPECT_EQ(l.GetCurrentNode(), l.GetRoot());
     }},
    // A game of no form of its own (this data has no game's form).
    {"AGameWaitsForItsResultAndTakesThatBranch",
     "click {\n key: game chest {\n  win: addinventory prize\n  close: addinventory nothing\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kKey);
       t.Run(l, 0.3f);
       EXPECT_EQ(Game(l).GetResult(), "wait");
       // While the game runs the profile has no current location record.
       EXPECT_EQ(t.profile.FindCurrentLocationRecord(), nullptr);
       Game(l).Finish("win");
       t.Frame(l);
       // The location lacks focus in the frame the game ends. The following frame runs the "win"
       // branch.
       EXPECT_FALSE(l.HasFocus());  // the frame the game ended in
       t.Frame(l);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_EQ(t.services.flights, Flights{"prize*1"});
       EXPECT_EQ(l.GetRunningMiniGame(), nullptr);
     }},
    // The safe's form is missing from this data: it is never started, and the place goes on.
    {"AGameWhoseFormIsMissingAnswersCloseAtOnceAndIsReported",
     "click {\n key: game safe {\n  win: addinventory prize\n  close: addinventory nothing\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kKey);
       t.Run(l, 0.3f);
     },
     [](ScriptEngineTest& t, Location& l) {
       // With the form missing the game answers "close" at once, so the close branch's item
       // arrives.
       EXPECT_EQ(t.services.flights, Flights{"nothing*1"});
       EXPECT_EQ(l.GetRunningMiniGame(), nullptr);
       EXPECT_FALSE(Found(l.FindMiniGame("safe")).IsVisible());
       EXPECT_TRUE(t.LogHas("the mini-game safe: its form is missing or damaged in the game data"));
     }},
    {"AConditionWithoutChildrenLetsItsParentGoOn", "isvisible key\naddinventory coin", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Frame(l); },
     [](ScriptEngineTest& t, Location&) { EXPECT_EQ(t.services.flights, Flights{"coin*1"}); }},
    {"AConditionOnAMissingObjectSkipsIt", "isvisible ghost key {\n true: addinventory coin\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Frame(l); },
     [](ScriptEngineTest& t, Location&) {
       // The missing object is logged and skipped, and the condition still leads on to its true
       // branch.
       EXPECT_FALSE(t.services.flights.empty());
       EXPECT_TRUE(t.LogHas("item ghost not found"));
     }},
    {"OnTheFirstVisitOnloadRunsOnceAndItsItemsStartAtTheirSlot", "onload {\n addinventory map\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Run(l, 0.2f); },
     [](ScriptEngineTest& t, Location&) { EXPECT_EQ(t.services.flights, Flights{"map*1@slot"}); }},
    {"AShowOfAMissingObjectIsLoggedAndItsWaitEnds", "click {\n key: show ghost {\n  addinventory w\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kKey);
       t.Frame(l);
     },
     [](ScriptEngineTest& t, Location&) {
       EXPECT_TRUE(t.LogHas("item ghost not found"));
       // The show of an object that does not exist ends its wait at once, so its branch still
       // gives w.
       EXPECT_EQ(t.services.flights, Flights{"w*1"});
     }},
    {"MissingGamesPhrasesAndCloseUpsAreLoggedAndTheirBranchesGoOn",
     "click {\n key: hint nothing {\n  game parent.ghost {\n   showlocation parent.desk {\n    addinventory a\n   }\n  }\n }\n}",
     nullptr, [](ScriptEngineTest& t, Location& l) { t.Click(l, kKey); },
     [](ScriptEngineTest& t, Location&) {
       EXPECT_EQ(t.services.flights, Flights{"a*1"});
       EXPECT_TRUE(t.LogHas("game not found"));
       EXPECT_TRUE(t.LogHas("hint not found"));
       EXPECT_TRUE(t.LogHas("parent location not found"));
     }},
    {"AStageNameIsNoCloseUpTheLocationEndsTowardsIt", "click {\n door: showlocation _pier {\n  endlocation\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) { t.Click(l, kDoor); },
     [](ScriptEngineTest&, Location& l) {
       // A leading underscore marks a stage: the name is taken without it as the next location,
       // and the location closes instead of opening a close-up.
       EXPECT_EQ(l.GetNextLocationName(), "pier");
       EXPECT_EQ(l.GetStatus(), "");
       EXPECT_FALSE(l.IsShown());
     }},
    {"AnEndWaitsWhileAnItemFlies", "click {\n key: endlocation\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       // While an item is in flight the endlocation holds in "wait". The frame after the flight
       // ends lets it finish.
       t.services.flying = true;
       t.Click(l, kKey);
       t.Run(l, 0.2f);
       EXPECT_EQ(l.GetStatus(), "wait");
       t.services.flying = false;
       t.Frame(l);
     },
     [](ScriptEngineTest&, Location& l) { EXPECT_EQ(l.GetStatus(), ""); }},
    {"AHelpHiddenByTheScriptIsSavedWithWhatTheStepGave", "click {\n key: hidehelp {\n  addinventory key\n }\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       t.services.help_shown = true;
       // Checked at the moment of saving: the step's item is already counted when the save
       // happens.
       t.services.on_save = [&t] { EXPECT_EQ(t.services.flights.size(), 1u); };
       t.Click(l, kKey);
     },
     [](ScriptEngineTest& t, Location&) {
       EXPECT_EQ(t.services.saves, 1);
       // A "-" entry records that the help was hidden.
       EXPECT_EQ(t.services.help, std::vector<std::string>{"-"});
     }},
    {"ACloseUpWaitsOnTheGameOfItsParentItStarted",
     "click {\n door: showlocation desk\n}\nclick {\n lamp: game chest\n}",
     "desk {\n onload {\n  enable letter\n }\n click {\n  letter: game parent.chest {\n   win: addinventory compass\n  }\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       // The desk's letter starts its parent's chest game. The desk's own script stands at the
       // game node until the result comes, then takes the win branch, and the parent's chest is
       // marked solved.
       t.Click(l, kDoor);
       t.Run(l, 0.2f);
       Location& desk = Found(l.FindSubLocation("desk"));
       t.Click(l, kLetter);
       t.Run(l, 0.5f);
       EXPECT_EQ(Found(desk.GetCurrentNode()).type, "game");
       EXPECT_TRUE(t.services.flights.empty());
       Game(desk).Finish("win");
       t.Run(l, 0.1f);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_EQ(t.services.flights, Flights{"compass*1"});
       EXPECT_TRUE(Found(l.FindMiniGame("chest")).IsSolved());
     }},
    {"ACloseUpRunsItsOnloadAtLoadAndAgainWhenFirstShown", "click {\n door: showlocation desk\n}",
     "desk {\n onload {\n  flashhide letter {\n   addinventory pen\n  }\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       // The desk's onload ran at load: the letter is already hidden, yet no item has come, and
       // the addinventory there is logged. The pen arrives from its slot only once the desk is
       // first shown.
       EXPECT_EQ(Found(Found(l.FindSubLocation("desk")).FindObject("letter")).GetState(), LocationCharacter::kHidden);
       EXPECT_TRUE(t.services.flights.empty());
       EXPECT_TRUE(t.LogHas("inncorrect node type: addinventory"));
       t.Click(l, kDoor);
       t.Run(l, 0.2f);
     },
     [](ScriptEngineTest& t, Location&) { EXPECT_EQ(t.services.flights, Flights{"pen*1@slot"}); }},
    {"AClickBesideAnOpenCloseUpClosesIt", "click {\n door: showlocation desk\n}", "desk {\n onload {\n  enable theend\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kDoor);
       t.Frame(l);
       EXPECT_EQ(l.GetShownSubLocation(), l.FindSubLocation("desk"));
       // The desk's letter is not enabled, so this press finds nothing, but being inside the
       // close-up it leaves it open.
       t.Click(l, kLetter);  // inside: it stays
       EXPECT_TRUE(Found(l.FindSubLocation("desk")).IsShown());
       t.Click(l, kBesideDesk);
       t.Frame(l);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_FALSE(Found(l.FindSubLocation("desk")).IsShown());
       EXPECT_EQ(l.GetShownSubLocation(), nullptr);
       EXPECT_EQ(t.ClickSounds(), 1);
     }},
    // Inside or beside is where the press landed, not where the frame finds the pointer.
    {"AClickInsideAnOpenCloseUpWhosePointerGoesOnBesideItLeavesItOpen", "click {\n door: showlocation desk\n}",
     "desk {\n onload {\n  enable theend\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kDoor);
       t.Frame(l);
       // Pressed on the letter, released with the pointer beside the desk: it stays open.
       t.ClickMovingOn(l, kLetter, kBesideDesk);
       t.Frame(l);
     },
     [](ScriptEngineTest&, Location& l) { EXPECT_TRUE(Found(l.FindSubLocation("desk")).IsShown()); }},
    {"AClickBesideAnOpenCloseUpWhosePointerGoesOnIntoItClosesIt", "click {\n door: showlocation desk\n}",
     "desk {\n onload {\n  enable theend\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       t.Click(l, kDoor);
       t.Frame(l);
       // Pressed beside the desk, pointer moved onto the letter: it still closes.
       t.ClickMovingOn(l, kBesideDesk, kLetter);
       t.Frame(l);
     },
     [](ScriptEngineTest&, Location& l) { EXPECT_FALSE(Found(l.FindSubLocation("desk")).IsShown()); }},
    {"ClosingACloseUpKeepsTheGoalsLeavingThePlaceClearsThem", "click {\n door: showlocation desk\n key: endlocation\n}",
     "desk {\n onload {\n  enable theend\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       // A diary goal set before the close-up opens survives its closing. The endlocation on the
       // key clears the list.
       t.profile.m_progress.m_diary_names = {"aim_find_chart"};
       t.Click(l, kDoor);
       t.Frame(l);
       t.Click(l, kBesideDesk);
       t.Frame(l);
       ASSERT_FALSE(Found(l.FindSubLocation("desk")).IsShown());
       EXPECT_EQ(t.profile.m_progress.m_diary_names, std::vector<std::string>{"aim_find_chart"});
       t.Click(l, kKey);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_FALSE(l.IsShown());
       EXPECT_TRUE(t.profile.m_progress.m_diary_names.empty());
     }},
    {"AnOpenCloseUpLeavesThePlaceBesideItUnlit", "click {\n door: showlocation desk\n}",
     "desk {\n onload {\n  enable theend\n }\n}",
     [](ScriptEngineTest& t, Location& l) {
       t.PointAt(kLamp[0], kLamp[1]);
       t.Frame(l);
       // Before the desk opens, the pointer on the lamp highlights it.
       EXPECT_TRUE(Found(l.FindObject("lamp")).IsHighlighted()) << "alone, the place lights what the pointer is on";
       t.Click(l, kDoor);
       t.Frame(l);
       t.PointAt(kLamp[0], kLamp[1]);
       t.Frame(l);
     },
     [](ScriptEngineTest&, Location& l) {
       ASSERT_EQ(l.GetShownSubLocation(), l.FindSubLocation("desk"));
       // A click there would close the close-up, not take the lamp.
       EXPECT_FALSE(Found(l.FindObject("lamp")).IsHighlighted());
     }},
    {"ACloseUpWithADisabledEndStaysOpen", "click {\n door: showlocation desk\n}", "desk {\n onload\n}",
     [](ScriptEngineTest& t, Location& l) {
       // This desk's onload enables nothing, not even theend, so the click beside it is only a
       // miss: it is counted once and the close-up stays.
       t.Click(l, kDoor);
       t.Frame(l);
       t.Click(l, kBesideDesk);
     },
     [](ScriptEngineTest& t, Location& l) {
       EXPECT_TRUE(Found(l.FindSubLocation("desk")).IsShown());
       EXPECT_EQ(t.ClickSounds(), 1);
     }},
    {"PageDownInCheatModeEndsTheLocation", "click {\n key: addinventory key\n}", nullptr,
     [](ScriptEngineTest& t, Location& l) {
       // Cheat mode must be on for the key to end the location. The key is polled straight into
       // the keyboard state, and one Update reads it.
       t.profile.m_cheat_mode = 1;
       LocationTest::Poll(t.input->m_states[cInput::kKeyboard], 0xD1, true);
       l.Update(0.02f);
     },
     [](ScriptEngineTest&, Location& l) { EXPECT_FALSE(l.IsShown()); }},
};

// Each row builds its hall, and its desk if given, enters the hall and runs one frame so onload
// has run before play starts.
TEST_P(ScriptEngineTest, Plays) {
  const Scenario& scenario = GetParam();
  AddLocation("hall", kHall, Hall(scenario.hall));
  if (scenario.desk != nullptr) AddLocation("desk", kDesk, scenario.desk);
  Location& hall = Enter("hall");
  Frame(hall);  // the onload step
  scenario.play(*this, hall);
  scenario.check(*this, hall);
}

// Test names come from the scenario names, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Rules, ScriptEngineTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
