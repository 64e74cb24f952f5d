// The diary's bookmarks clicked on the real program, as a player turns to each page: the story,
// the pictures, the petition and the keeper's scheme each show what only their page shows, and
// none of the others'; the goals have no bookmark, and a click where it would be turns no page.

#include "tests/e2e/PlayThrough.h"

namespace playthrough {
namespace {

// A player on the quay with a diary to leaf through: a signature on the petition, the first
// scheme, the ship picture whole and the lighthouse one half found.
constexpr Seed kDiarySeed{"location_2", "lens hints=1 pictures=2 diary tips-shown=0,1,2,3,4,5"};

// The bookmarks down the book's right edge, and the place where the goals' would be.
constexpr Point kStoryTab{966, 633}, kPicturesTab{966, 573}, kPetitionTab{966, 513}, kSchemeTab{966, 453},
    kGoalsPlace{966, 393};

// What each page alone shows on the right page: the story's heading in ink; the ship picture's sky;
// the first signature, dark strokes on its light slip; the blue of the scheme's drawing.
constexpr Area kSignature{575, 545, 765, 585}, kShipSky{636, 520, 744, 556}, kSchemeBlue{545, 200, 610, 300};
constexpr Area kGoalsBookmark{925, 380, 975, 405};
// The top of the half-found lighthouse's pencilled box, above its count: the picture's name.
constexpr Area kLighthouseName{90, 537, 186, 551};
bool Ink(int r, int g, int b) { return r + g + b < 300; }
bool Sky(int r, int g, int b) { return r > 140 && b > 200 && b > r + 20; }
bool Blueprint(int r, int g, int b) { return r < 100 && b > r + 60; }

enum class Page { kStory, kPictures, kPetition, kScheme };

class DiaryTabsTest : public PlayThroughTest {
 protected:
  // Whether the frame shows `page`'s mark: `shown` asks for that one mark and none of the others.
  bool Shows(const WindowPixels& p, Page page) const {
    const bool marks[] = {
        Count(p, kStoryHeading, Ink) * 10 > Size(kStoryHeading),
        Count(p, kShipSky, Sky) * 10 > Size(kShipSky) * 7,
        Count(p, kSignature, Ink) * 10 > Size(kSignature) && Count(p, kSignature, Parchment) * 2 > Size(kSignature),
        Mostly(p, kSchemeBlue, Blueprint),
    };
    for (int i = 0; i < 4; ++i) {
      if (marks[i] != (i == static_cast<int>(page))) return false;
    }
    return true;
  }
};

TEST_F(DiaryTabsTest, EachBookmarkOpensItsOwnPage) {
  const pid_t child = StartSeeded(kDiarySeed, [&](const WindowPixels& p) { return OnTheQuay(p); });
  ASSERT_GT(child, 0);
  Hush("quay-words");
  for (int tries = 0; tries < 3; ++tries) {  // a click lost on a loaded machine is pressed again
    Click(kJournal);
    if (WaitForParchment("diary", kDiaryPage, true, 15000)) break;
  }
  ASSERT_TRUE(WaitFor("opens-on-the-story", kTimeout, [&](const WindowPixels& p) { return Shows(p, Page::kStory); }))
      << Log();
  const struct {
    const char* name;
    Point tab;
    Page page;
  } turns[] = {{"pictures", kPicturesTab, Page::kPictures},
               {"petition", kPetitionTab, Page::kPetition},
               {"scheme", kSchemeTab, Page::kScheme},
               {"story", kStoryTab, Page::kStory}};
  for (const auto& turn : turns) {
    const auto shown = [&](const WindowPixels& p) { return Shows(p, turn.page); };
    for (int tries = 0; tries < 3; ++tries) {  // the same bookmark again turns to the same page
      Click(turn.tab);
      if (WaitFor(turn.name, 10000, shown)) break;
    }
    EXPECT_TRUE(Shows(frame, turn.page)) << "the " << turn.name << " bookmark opens its own page";
    if (turn.page == Page::kPictures) {
      // A count alone does not say which picture waits for its pieces.
      EXPECT_GT(Count(frame, kLighthouseName, Ink) * 20, Size(kLighthouseName)) << "the unfinished picture is named";
    }
    if (turn.page != Page::kScheme) continue;
    // The goals have no bookmark of their own: the leather shows where it would be, and a click
    // there opens no page (the story's bookmark, clicked next, is the next page to come).
    EXPECT_EQ(Count(frame, kGoalsBookmark, Parchment), 0) << "no goals bookmark";
    Click(kGoalsPlace);
  }
  const std::vector<std::string> fronts = FrontScreens(Log());
  EXPECT_EQ(std::find(fronts.begin(), fronts.end(), "diary/goals"), fronts.end());
  ExpectScreensNamed({"diary/comics", "diary/picture", "diary/petition", "diary/scheme", "diary/comics"});
  Click(kBesideTheBook);
  EXPECT_TRUE(WaitForParchment("closed", kDiaryPage, false, kTimeout)) << Log();
  EndCase(child);
}

}  // namespace
}  // namespace playthrough
