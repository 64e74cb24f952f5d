// The edit box: every editing key, the length limit, characters the font cannot draw, the view
// that scrolls five characters at a time, right-to-left display, and its events and sound.

#include <gtest/gtest.h>

#include "gui/include/GUIEditBox.h"
#include "gui/include/GUIStatic.h"
#include "platform/window/VirtualKeys.h"
#include "source/xml/XmlDocument.h"
#include "tests/gui/WidgetTestSupport.h"
#include "tests/support/Found.h"
#include "tests/support/MemoryBytes.h"

namespace {

using EditBoxTest = WidgetTest;
using namespace window;

// Keys and characters in one string: characters as they are, keys as listed here.
constexpr char16_t kHome = 0xE000, kEnd = 0xE001, kLeft = 0xE002, kRight = 0xE003, kBack = 0xE004, kDel = 0xE005,
                   kIns = 0xE006;

// Each case builds a fresh box, so no caret, mode or text carries over between cases.
TEST_F(EditBoxTest, EveryKeyEditsTheTextAtTheCaret) {
  struct Case {
    const char* what;
    int length;  // "text_length"
    std::u16string input;
    std::u16string text;
    int32_t caret;
  };
  // One-character strings stand for keys so they can be joined with typed text into one input.
  const std::u16string home = {kHome}, end = {kEnd}, left = {kLeft}, right = {kRight}, back = {kBack},
                       del = {kDel}, ins = {kIns};
  // With a limit of 4, "abcdef" keeps "abcd" with the caret on the 'd' (3), not past it. A limit
  // of 0 or below behaves as a limit of one character.
  const Case cases[] = {
      {"typing", 255, u"abc", u"abc", 3},
      {"Home, then typing inserts at the front", 255, u"abc" + home + u"x", u"xabc", 1},
      {"Left, Right", 255, u"abcd" + left + left + right, u"abcd", 3},
      {"Left at the front stays", 255, u"ab" + home + left, u"ab", 0},
      {"Delete at the caret", 255, u"abcd" + home + del, u"bcd", 0},
      {"Delete at the end does nothing", 255, u"abcd" + del, u"abcd", 4},
      {"Backspace in the middle", 255, u"abcd" + left + left + back, u"acd", 1},
      {"Backspace on the last character takes the one before", 255, u"abcd" + left + back, u"abd", 2},
      {"Backspace at the front does nothing", 255, u"ab" + home + back, u"ab", 0},
      {"a full box rests on its last character", 4, u"abcdef", u"abcd", 3},
      {"Backspace there takes the last character", 4, u"abcd" + back, u"abc", 3},
      {"End in a full box", 4, u"abcd" + home + end, u"abcd", 3},
      {"overwrite replaces", 255, u"abcd" + home + right + ins + u"x", u"axcd", 2},
      {"overwrite at the end appends", 255, u"ab" + ins + u"cd", u"abcd", 4},
      {"a character without a glyph is dropped, a space kept", 255, u"a#\u4E00 b", u"a b", 3},
      {"a length of 0 holds one character", 0, u"abc", u"a", 0},
      {"a negative length too", -5, u"xy" + back, u"x", 0},
  };
  for (const Case& c : cases) {
    GUIEditBox box(user, "name");
    // The limit is set before any input, because typing is checked against it.
    box.SetValue("text_length", std::to_string(c.length));
    for (char16_t input : c.input) {
      switch (input) {
        case kHome: Press(box, kVkHome); break;
        case kEnd: Press(box, kVkEnd); break;
        case kLeft: Press(box, kVkLeft); break;
        case kRight: Press(box, kVkRight); break;
        case kBack: Press(box, kVkBack); break;
        case kDel: Press(box, kVkDelete); break;
        case kIns: Press(box, kVkInsert); break;
        // Any character that is not a listed key is typed alone, as one character.
        default: Type(box, std::u16string(1, input)); break;
      }
    }
    EXPECT_EQ(box.GetText(), c.text) << c.what;
    EXPECT_EQ(box.GetCaret(), c.caret) << c.what;
  }
}

TEST_F(EditBoxTest, ChangesFireAndSoundOnlyWhenTheTextChanges) {
  // Makes the text sound loadable, so each accepted edit is counted by SoundsStarted.
  MountSounds({"audio\\game\\text"});
  GUIEditBox box(user, "name");
  box.SetValue("text_length", "3");
  int& changes = Count(box, "on_change");
  struct Step {
    bool is_character;
    char16_t code;
    int changes;
    std::size_t sounds;
  };
  // Trace: 'a' changes the text (1,1). Tab and both Inserts change nothing. 'b' and 'c' bring it
  // to 3, and 'd' is refused because the box holds 3. Home moves only the caret. Delete removes
  // 'a' (4). F1 does nothing.
  const Step steps[] = {
      {true, u'a', 1, 1},   {true, 9, 1, 1},  // a control character never reaches the text
      {false, kVkInsert, 1, 1}, {false, kVkInsert, 1, 1},
      {true, u'b', 2, 2},   {true, u'c', 3, 3}, {true, u'd', 3, 3},  // full: nothing happens
      {false, kVkHome, 3, 3}, {false, kVkDelete, 4, 4}, {false, kVkF1, 4, 4},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Key(steps[i].is_character, steps[i].code);
    // The queued key is handled during HandleMouse, which answers true while the box is enabled.
    EXPECT_TRUE(box.HandleMouse(Vector2(-1, -1), false)) << i;
    EXPECT_EQ(changes, steps[i].changes) << i;
    EXPECT_EQ(SoundsStarted(), steps[i].sounds) << i;
  }
  // Text set directly fires on_change as well, which makes 5.
  box.SetValue("text", "xy");
  EXPECT_EQ(changes, 5) << "setting the text fires too";
  // A disabled box answers false and keeps its text.
  box.SetEnabled(false);
  Key(true, u'z');
  EXPECT_FALSE(box.HandleMouse(Vector2(-1, -1), false));
  EXPECT_EQ(box.GetText(), u"xy");
}

TEST_F(EditBoxTest, TheViewScrollsFiveCharactersAtATimeAndShowsOnlyWhatFits) {
  // Letters are 5 wide and the cursor ("_", which the font lacks) 10: a 40-wide box shows six
  // letters before the cursor.
  GUIEditBox box(user, "name");
  box.SetValue("text_width", "40");
  Type(box, u"abcdefgh");
  // Eight letters with the caret at the end: the view ending at the text's end shows six letters
  // (30 units) and the cursor (10), which starts it at 2.
  EXPECT_EQ(box.GetFirst(), 2) << "the end view, not five past the start";
  EXPECT_EQ(Found(box.GetStatic()).GetText(), u"cdefgh");
  Press(box, kVkHome);
  EXPECT_EQ(box.GetFirst(), 0);
  // At Home the view starts at 0, and eight letters of 5 fill exactly 40.
  EXPECT_EQ(Found(box.GetStatic()).GetText(), u"abcdefgh") << "eight letters end at 40";
  Type(box, u"xy");
  EXPECT_EQ(box.GetText(), u"xyabcdefgh");
  // After "xy" at the front the caret is at 2, and six Rights bring it to 8.
  for (int i = 0; i < 6; ++i) Press(box, kVkRight);
  EXPECT_EQ(box.GetCaret(), 8);
  // The view ending at the text's end starts at 10 − 6 = 4, which is fewer than five on from 0, so
  // it starts at 4.
  EXPECT_EQ(box.GetFirst(), 4) << "past the view's edge: the end view, at most five on";
  for (int i = 0; i < 4; ++i) Press(box, kVkLeft);
  // Four Lefts put the caret at 4, the view's start. Five back from 4 would pass 0, so the view
  // stops at 0.
  EXPECT_EQ(box.GetFirst(), 0) << "back at the view's start: five back, at most to 0";
  box.SetValue("text", "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(box.GetCaret(), 26);
  // Twenty-six letters: the view starts at 20 to fit six letters and the cursor.
  EXPECT_EQ(box.GetFirst(), 20) << "the caret and the cursor in view";
  EXPECT_EQ(Found(box.GetStatic()).GetText(), u"uvwxyz");
  Press(box, kVkHome);
  EXPECT_EQ(Found(box.GetStatic()).GetText(), u"abcdefgh") << "nothing that would end past the width";
  // A box narrower than its cursor still takes text and shows the caret.
  GUIEditBox narrow(user, "narrow");
  // With the cursor wider than the box, the view starts at the caret and shows nothing before it.
  narrow.SetValue("text_width", "4");  // the cursor alone is 10 wide
  Type(narrow, u"abc");
  EXPECT_EQ(narrow.GetText(), u"abc");
  EXPECT_EQ(narrow.GetFirst(), 3) << "the view starts at the caret";
  Press(narrow, kVkHome);
  Press(narrow, kVkEnd);
  // Home then End returns the view to the caret at 3.
  EXPECT_EQ(narrow.GetFirst(), 3);
}

TEST_F(EditBoxTest, ATextLongerThanTheBoxTakesIsEditedFromItsEnd) {
  // A name saved when names could be longer: 27 letters in a box that takes 24 and shows six
  // letters and the cursor (letters 5 wide, the cursor 10, 40 units).
  const std::u16string name = u"Maximiliana Alexandrovna Ko";
  const std::u16string back = {kBack}, home = {kHome}, end = {kEnd};
  struct Case {
    const char* what;
    std::u16string input;  // keys (as above) and characters, after the name was given
    std::u16string text;
    int32_t caret;
    std::u16string shown;  // what the box shows
  };
  // Name of 27 with a limit of 24. The first Back removes the last letter, and the caret stays at
  // 26, now the end. The second Back removes 'K' before the caret. Four Backs leave 23 letters,
  // and 'y' makes 24, a full box, so the caret rests on its last letter (23).
  const Case cases[] = {
      {"given: the caret on the last letter, the name's end in view", u"", name, 26, u"ovna Ko"},
      {"Backspace takes the last letter", back, u"Maximiliana Alexandrovna K", 26, u"ovna K"},
      {"and then the one before the caret", back + back, u"Maximiliana Alexandrovna ", 25, u"ovna "},
      {"typing is refused while the name is too long", back + u"x", u"Maximiliana Alexandrovna K", 26, u"ovna K"},
      {"below the limit typing goes in at the end", back + back + back + back + u"y",
       u"Maximiliana Alexandrovny", 23, u"ovny"},
      {"Right reaches the end from the front", home + std::u16string(30, kRight), name, 26, u"ovna Ko"},
      {"End too", home + end, name, 26, u"ovna Ko"},
  };
  for (const Case& c : cases) {
    GUIEditBox box(user, "name");
    // The limit and width are set before the name, so SetText gives a text longer than the limit.
    box.SetValue("text_length", "24");
    box.SetValue("text_width", "40");
    // SetText keeps all 27 letters even though the limit is 24.
    box.SetText(name);
    for (char16_t input : c.input) {
      switch (input) {
        case kHome: Press(box, kVkHome); break;
        case kEnd: Press(box, kVkEnd); break;
        case kRight: Press(box, kVkRight); break;
        case kBack: Press(box, kVkBack); break;
        default: Type(box, std::u16string(1, input)); break;
      }
    }
    EXPECT_EQ(box.GetText(), c.text) << c.what;
    EXPECT_EQ(box.GetCaret(), c.caret) << c.what;
    EXPECT_EQ(Found(box.GetStatic()).GetText(), c.shown) << c.what;
  }
}

TEST_F(EditBoxTest, HebrewIsShownRightToLeftWhileTheCaretCountsStoredOrder) {
  GUIEditBox box(user, "name");
  Type(box, u"ab \u05D0\u05D1\u05D2");
  // The caret counts stored characters: two letters, a space and three Hebrew letters make 6.
  EXPECT_EQ(box.GetCaret(), 6);
  // The Hebrew run is shown reversed, while the Latin part and the space keep their order.
  EXPECT_EQ(Found(box.GetStatic()).GetText(), u"ab \u05D2\u05D1\u05D0");
  Press(box, kVkBack);
  // Backspace removes the last stored character (U+05D2), which is the leftmost Hebrew letter
  // shown.
  EXPECT_EQ(box.GetText(), u"ab \u05D0\u05D1");
}

TEST_F(EditBoxTest, AFormGivesTheSameBoxWhateverTheOrderOfItsAttributes) {
  // Twelve letters in a box of five characters and 20 units (four letters, or two and the cursor).
  const char* orders[] = {
      R"(<w><editbox name="e" text="abcdefghijkl" text_length="5" text_width="20"/></w>)",
      R"(<w><editbox name="e" text_length="5" text="abcdefghijkl" text_width="20"/></w>)",
      R"(<w><editbox name="e" text_width="20" text_length="5" text="abcdefghijkl"/></w>)",
  };
  for (const char* text : orders) {
    // Each order puts the text before, between or after the limit and width attributes.
    cMemoryStream bytes = StreamOf(text);
    XmlDocument document;
    ASSERT_TRUE(document.Load(bytes));
    GUIWindow form(user, "form");
    // The box is built from its attributes in the order they appear in the form.
    form.LoadChildren(document.GetRoot());
    auto* box = dynamic_cast<GUIEditBox*>(form.FindChild("e"));
    ASSERT_NE(box, nullptr);
    // The result is the same whether the text is given before or after the limit that it exceeds.
    EXPECT_EQ(box->GetCaret(), 11) << text << ": the caret rests on the last character";
    EXPECT_EQ(box->GetFirst(), 9) << text;
    EXPECT_EQ(Found(box->GetStatic()).GetText(), u"jkl") << text;
    EXPECT_EQ(box->GetText(), u"abcdefghijkl") << text << ": a given text is kept whole";
  }
}

}  // namespace
