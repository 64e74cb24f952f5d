// Sound files of the kinds editors and converters write: extensible and misstated WAV headers
// that play as the PCM they hold, formats no sound card of ours takes named in the log as they
// load, Ogg Vorbis files with lost or damaged pages that play on past the gap (and loop from their
// real end), and file names whose extensions are written in capitals.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "source/Resources/MissedData.h"
#include "source/sound/SoundCheck.h"
#include "tests/source/sound/SoundTestBase.h"

namespace {

using namespace sound_fixtures;

// The 16-bit samples of a tone in `channels` channels at 22050 Hz.
std::string TonePcm(double seconds, uint16_t channels) {
  const std::vector<uint8_t> pcm = ToPcm(Tone(seconds, 440, 0.5f, 22050, channels), PcmFormat(channels, 22050, 16));
  return std::string(pcm.begin(), pcm.end());
}

std::string DecodeAll(const std::string& bytes, bool loop = false, size_t limit = 1 << 24) {
  std::unique_ptr<cStream> stream = StreamOf(bytes);
  std::unique_ptr<cSoundStream> decoder = CreateOggStream(stream);
  if (!decoder) return {};
  decoder->SetLoop(loop);
  std::string all;
  char chunk[4096];
  while (all.size() < limit) {
    const uint32_t got = decoder->Read(chunk, sizeof chunk);
    if (got == 0) break;
    all.append(chunk, got);
  }
  return all;
}

class SoundFileKindsTest : public SoundTest {
 protected:
  // Plays the sound as an effect for a while; answers when, in the output, it began.
  double Play(const std::string& name, double seconds) {
    const double from = static_cast<double>(audio::headless::Captured().size() / 2) / audio::headless::OutputRate();
    cSoundPlayer::GetInstance()->Play(Find(name), false);
    Advance(seconds);
    return from;
  }
};

// Each sound is loaded and played as an effect: those whose headers say more than they should
// are heard; those no card takes are named with their format as they load, and make no sound.
TEST_F(SoundFileKindsTest, WhatCannotBePlayedIsNamedAsItLoadsAndTheRestIsHeard) {
  const std::string samples = std::string(4000, '\x11');
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;  // "" for a sound that plays
  };
  const Case cases[] = {
      {"extensible", Riff(Chunk("fmt ", ExtensibleBody(2, 22050, 16, 1)) + Chunk("data", TonePcm(0.3, 2))), ""},
      {"misstated", Riff(Chunk("fmt ", FmtFields(1, 1, 22050, 1000, 3, 16)) + Chunk("data", TonePcm(0.3, 1))), ""},
      {"deep", Riff(Chunk("fmt ", FmtBody(2, 44100, 24)) + Chunk("data", samples)), "24-bit PCM in 2 channels at 44100 Hz"},
      {"sox24", Riff(Chunk("fmt ", ExtensibleBody(2, 8000, 24, 1)) + Chunk("data", samples)),
       "extensible 24-bit PCM in 2 channels at 8000 Hz"},
      {"floating", Riff(Chunk("fmt ", FmtFields(3, 1, 8000, 32000, 4, 32) + Word16(0)) + Chunk("data", samples)),
       "32-bit IEEE float in 1 channel at 8000 Hz"},
      {"alaw", Riff(Chunk("fmt ", FmtFields(6, 1, 8000, 8000, 1, 8) + Word16(0)) + Chunk("data", samples)),
       "8-bit A-law in 1 channel"},
      {"ima", Riff(Chunk("fmt ", FmtFields(0x11, 1, 8000, 4055, 256, 4) + Word16(2) + Word16(505)) + Chunk("data", samples)),
       "4-bit IMA ADPCM in 1 channel"},
      {"gsm", Riff(Chunk("fmt ", FmtFields(0x31, 1, 8000, 1625, 65, 0) + Word16(2) + Word16(320)) + Chunk("data", samples)),
       "GSM 6.10 in 1 channel at 8000 Hz"},
      {"unknown", Riff(Chunk("fmt ", FmtFields(0x1234, 1, 8000, 8000, 1, 8) + Word16(0)) + Chunk("data", samples)),
       "8-bit format 0x1234"},
      {"surround", Riff(Chunk("fmt ", ExtensibleBody(6, 8000, 16, 1)) + Chunk("data", samples)),
       "16-bit PCM in 6 channels at 8000 Hz"},
      {"high", Riff(Chunk("fmt ", FmtBody(1, 192000, 16)) + Chunk("data", samples)), "16-bit PCM in 1 channel at 192000 Hz"},
      {"trio", ToneOgg(0.3, 440, 0.5f, 22050, 3), "Ogg Vorbis in 3 channels at 22050 Hz"},
  };
  for (const Case& c : cases) AddSound(std::string(c.name) + (c.bytes.compare(0, 4, "OggS") == 0 ? ".ogg" : ".wav"), c.bytes);
  Mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();  // the log is not open: its lines go there
    const double from = Play(c.name, 0.5);
    const std::string told = testing::internal::GetCapturedStderr();
    if (std::string(c.said).empty()) {
      EXPECT_EQ(told.find(": sound " + std::string(c.name) + " ("), std::string::npos) << told;
      EXPECT_GT(Level(from + 0.05, from + 0.25), 0.25) << "heard";
      continue;
    }
    EXPECT_NE(told.find(": sound " + std::string(c.name) + " ("), std::string::npos) << told;
    EXPECT_NE(told.find("its format cannot be played: "), std::string::npos) << told;
    EXPECT_NE(told.find(c.said), std::string::npos) << told;
    EXPECT_EQ(Level(from, from + 0.5), 0.0);
  }
}

// A file whose pages were lost or damaged on the way (a bad copy, a sector gone).
struct DamagedOgg {
  const char* what;
  std::string bytes;
  int64_t missing;  // samples the gaps take out
  int places;
};

std::vector<DamagedOgg> DamagedCopies(const std::string& whole) {
  const std::vector<OggPageSpan> pages = OggPages(whole);
  EXPECT_GE(pages.size(), 8u) << "pages short enough to lose one";
  if (pages.size() < 8) return {};
  auto without = [&](std::string bytes, size_t page) { return bytes.erase(pages[page].at, pages[page].length); };
  const size_t middle = pages.size() / 2;
  const size_t late = pages.size() - 3;
  std::string flipped = whole;
  flipped[pages[middle].at + pages[middle].length / 2] ^= 0x20;
  const auto span = [&](size_t page) { return pages[page].granule - pages[page - 1].granule; };
  return {
      {"a page lost", without(whole, middle), span(middle), 1},
      {"a page damaged", flipped, span(middle), 1},
      {"two pages lost", without(without(whole, late), middle), span(middle) + span(late), 2},
  };
}

TEST(OggGapTest, ALostOrDamagedPagePlaysOnToTheRealEndAndLoopsFromTheStart) {
  const std::string whole = StepsOgg({0.2f, 0.5f, 0.8f}, 1.5);
  const std::string full = DecodeAll(whole);
  ASSERT_EQ(full.size(), 3u * 33075 * 2);
  for (const DamagedOgg& copy : DamagedCopies(whole)) {
    SCOPED_TRACE(copy.what);
    const std::string once = DecodeAll(copy.bytes);
    const auto expected = static_cast<int64_t>(full.size()) - copy.missing * 2;
    EXPECT_NEAR(static_cast<double>(once.size()), static_cast<double>(expected), 2 * 2048.0) << "all but the gap";
    const size_t tail = 22050;  // the last half second comes out as it was made
    ASSERT_GT(once.size(), tail);
    EXPECT_EQ(once.substr(once.size() - tail), full.substr(full.size() - tail));

    const std::string looped = DecodeAll(copy.bytes, true, once.size() + tail);
    ASSERT_GE(looped.size(), once.size() + tail);
    EXPECT_EQ(looped.substr(0, once.size()), once);
    EXPECT_EQ(looped.substr(once.size(), tail), full.substr(0, tail)) << "the loop starts again at the start";
  }
}

TEST(OggGapTest, TheDamageIsNamedOnceWithWhereItBegins) {
  const std::string whole = StepsOgg({0.2f, 0.5f, 0.8f}, 1.5);
  const std::vector<OggPageSpan> pages = OggPages(whole);
  EXPECT_EQ(DescribeSoundDamage(*StreamOf(whole)).what, "");
  for (const DamagedOgg& copy : DamagedCopies(whole)) {
    SCOPED_TRACE(copy.what);
    const std::string said = DescribeSoundDamage(*StreamOf(copy.bytes)).what;
    const int64_t before = pages[pages.size() / 2 - 1].granule;
    char at[16];
    std::snprintf(at, sizeof at, "%.1f s", static_cast<double>(before) / 22050);
    const std::string places = copy.places == 1 ? "in 1 place: it plays on past a gap at "
                                                : "in 2 places: it plays on past each gap, the first at ";
    EXPECT_EQ(said, "its Ogg pages are damaged or missing " + places + at);
  }
  const std::string cut = whole.substr(0, pages[pages.size() / 2].at + 100);
  EXPECT_EQ(DescribeSoundDamage(*StreamOf(cut)).what,
            "it is cut short: its last Ogg page does not end the stream; it plays what is there");
}

// A sound that plays, if with a gap, cut short or past bytes before its first page, is not missed
// (the player hears it: no box asks to reinstall the game); one that cannot play is, and is silent.
TEST_F(SoundFileKindsTest, OnlyASoundThatCannotPlayIsNotedAsMissed) {
  static std::vector<std::string> noted;
  noted.clear();
  SetMissedDataListener([](const char* type, const std::string& name) { noted.push_back(std::string(type) + " " + name); });
  const std::string whole = StepsOgg({0.5f, 0.5f, 0.5f}, 1.5);
  const std::vector<OggPageSpan> pages = OggPages(whole);
  ASSERT_GT(pages.size(), 4u);
  const OggPageSpan& lost = pages[pages.size() / 2];
  struct Case {
    const char* name;
    std::string bytes;
    bool plays;
  };
  const Case cases[] = {
      {"deep", Riff(Chunk("fmt ", FmtBody(1, 22050, 24)) + Chunk("data", std::string(30000, '\x11'))), false},
      {"empty", "", false},
      {"gap", std::string(whole).erase(lost.at, lost.length), true},
      {"cut", whole.substr(0, lost.at + 100), true},
      {"junk", std::string(512, '\x3C') + whole, true},
      {"short", ToneWav(0.5, 440, 0.5f).substr(0, 10000), true},
  };
  for (const Case& c : cases) AddSound(std::string(c.name) + (c.bytes.compare(0, 4, "RIFF") == 0 ? ".wav" : ".ogg"), c.bytes);
  Mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    noted.clear();
    testing::internal::CaptureStderr();  // the log is not open: its lines go there
    const double from = Play(c.name, 0.5);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(": sound " + std::string(c.name) + " ("), std::string::npos) << "named once it loads";
    if (c.plays) {
      EXPECT_TRUE(noted.empty()) << told;
      EXPECT_GT(Level(from + 0.05, from + 0.25), 0.2) << "heard";
      Advance(5.0);  // played out: the next case starts in silence
    } else {
      EXPECT_EQ(noted, std::vector<std::string>{"sound " + std::string(c.name)}) << told;
      EXPECT_EQ(Level(from, from + 0.5), 0.0);
    }
  }
  SetMissedDataListener(nullptr);
}

// Music with a page lost a second in: the player hears the tune to its loudest, last step and then
// its quiet start again, not its first second over and over.
TEST_F(SoundFileKindsTest, MusicWithALostPagePlaysToItsEndAndLoopsFromItsStart) {
  const std::string whole = StepsOgg({0.2f, 0.5f, 0.8f}, 2.0);
  const std::vector<OggPageSpan> pages = OggPages(whole);
  size_t lost = 1;
  while (lost + 1 < pages.size() && pages[lost].granule < 22050) ++lost;  // the page after 1 s
  ASSERT_LT(pages[lost].granule, 2 * 22050) << "the gap lies in the first step";
  const double gap = static_cast<double>(pages[lost].granule - pages[lost - 1].granule) / 22050;
  AddSound("tune.ogg", std::string(whole).erase(pages[lost].at, pages[lost].length));
  Mount();
  m_manager->PlayMusic(Find("tune"));
  Advance(12.0);
  const double end = 6.0 - gap;  // where the first pass ends
  const double step_level = 0.8 * std::sqrt(0.8 * 0.8 / 2 + 0.2 * 0.2 / 3);
  EXPECT_NEAR(Level(end - 1.2, end - 0.2), step_level, 0.05) << "the last step is heard";
  EXPECT_NEAR(Level(end + 0.2, end + 0.8), step_level / 4, 0.02) << "then the first step again";
  // Past the gap again, which takes as long on every pass.
  EXPECT_NEAR(Level(end + 2.2 - gap, end + 3.8 - gap) * 0.8 / 0.5, step_level, 0.05) << "and the second";
}

// Extensions written in capitals on a file system that ignores case: the sounds are found and
// heard, from the folder and from a pack written from it.
TEST_F(SoundFileKindsTest, ExtensionsInCapitalsAreSoundsInFoldersAndPacks) {
  AddSound("click.WAV", ToneWav(0.3, 440, 0.5f));
  AddSound("theme.Ogg", ToneOgg(0.3, 440, 0.5f));
  FixtureTree source(m_dir.Path(), "source");
  source.AddFile("gui/chime.WAV", ToneWav(0.3, 440, 0.5f)).AddFile("music/waves.OGG", ToneOgg(0.3, 440, 0.5f));
  ASSERT_TRUE(source.WritePack(m_dir.Path() + "/localization"));
  Mount();
  cResourceManager::GetInstance()->AddDirectory("localization");
  for (const char* name : {"click", "theme", "gui\\chime", "music\\waves"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Find(name));
    const double from = Play(name, 0.5);
    EXPECT_GT(Level(from + 0.05, from + 0.25), 0.25);
  }
}

}  // namespace
