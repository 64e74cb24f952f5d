// The WAV and Ogg Vorbis decoders: hand-made RIFF layouts, round trips through the writers,
// looping, and damaged or cut files that are refused or end instead of hanging.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/sound/SoundCheck.h"
#include "source/sound/WaveLayout.h"
#include "source/sound/cSoundStream.h"
#include "tests/source/sound/SoundFixtures.h"
#include "tests/support/Found.h"

namespace {

using namespace sound_fixtures;

const std::string kFmt = Chunk("fmt ", FmtBody(1, 22050, 16));
const std::string kCanonical = Riff(kFmt + Chunk("data", Counting(100)));

// Reads until the decoder gives nothing, at most `limit` bytes.
std::string ReadAll(cSoundStream& decoder, size_t limit = 1 << 24) {
  std::string all;
  char chunk[4096];
  while (all.size() < limit) {
    const uint32_t got = decoder.Read(chunk, sizeof chunk);
    if (got == 0) break;
    all.append(chunk, got);
  }
  return all;
}

TEST(WaveLayoutTest, ChunksAreWalkedByTheirSizes) {
  struct Case {
    const char* what;
    std::string file;
    bool accepted;
    uint32_t start, length;
  };
  const Case cases[] = {
      {"canonical 44-byte header", kCanonical, true, 48, 96},
      {"18-byte fmt chunk", Riff(Chunk("fmt ", FmtBody(1, 22050, 16, Word16(0))) + Chunk("data", Counting(100))), true,
       50, 96},
      {"a list before the data", Riff(kFmt + Chunk("LIST", "INFOabcd") + Chunk("data", Counting(100))), true, 64, 96},
      {"an odd chunk and its pad", Riff(kFmt + Chunk("junk", "abc") + Chunk("data", Counting(100))), true, 60, 96},
      {"data before fmt", Riff(Chunk("data", Counting(100)) + kFmt), true, 24, 96},
      {"a chunk after the data", Riff(kFmt + Chunk("data", Counting(100)) + Chunk("LIST", Counting(40))), true, 48, 96},
      {"data claiming more than the file", Riff(kFmt) + "data" + Word32(1000) + Counting(100), true, 48, 96},
      {"data shorter than the skipped bytes", Riff(kFmt + Chunk("data", "ab")), true, 46, 0},
      {"half a block at the end", Riff(kFmt + Chunk("data", Counting(101))), true, 48, 96},
      {"no data chunk", Riff(kFmt + Chunk("LIST", Counting(40))), false, 0, 0},
      {"no fmt chunk", Riff(Chunk("data", Counting(100))), false, 0, 0},
      {"a 14-byte fmt chunk", Riff(Chunk("fmt ", FmtBody(1, 22050, 16).substr(0, 14)) + Chunk("data", "abcd")), false,
       0, 0},
      {"no channels", Riff(Chunk("fmt ", FmtBody(0, 22050, 16)) + Chunk("data", Counting(8))), false, 0, 0},
      {"big-endian RIFX", "RIFX" + kCanonical.substr(4), false, 0, 0},
      {"not WAVE", kCanonical.substr(0, 8) + "AVI " + kCanonical.substr(12), false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<cStream> stream = StreamOf(c.file);
    WaveLayout layout;
    ASSERT_EQ(ReadWaveLayout(*stream, 0, layout), c.accepted) << c.what;
    if (!c.accepted) continue;
    EXPECT_EQ(layout.data_start, c.start) << c.what;
    EXPECT_EQ(layout.data_length, c.length) << c.what;
  }
}

// The data chunk holds 100 bytes and a 40-byte LIST chunk follows it. Only 96 of those bytes are
// played, because the layout table expects 4 bytes skipped at the start of the data. In mono
// 16-bit that is 48 frames, so the total time is 48/22050 s.
TEST(WavStreamTest, ReadsStopAtTheDataAndLoopingFillsEveryRead) {
  std::unique_ptr<cStream> stream =
      StreamOf(Riff(kFmt + Chunk("data", Counting(100)) + Chunk("LIST", std::string(40, 'x'))));
  std::unique_ptr<cSoundStream> once = CreateWavStream(stream);
  ASSERT_TRUE(once);
  EXPECT_EQ(once->GetSize(), 96u);
  EXPECT_EQ(ReadAll(*once), Counting(96, 4)) << "the trailing chunk is not played";
  EXPECT_TRUE(once->IsFinished());
  EXPECT_NEAR(once->GetTotalTime(), 48.0 / 22050, 1e-6);

  once->Rewind();
  once->SetLoop(true);
  // The 250-byte buffer gets one whole pass of 96 bytes, a second pass of 96 and then 58 bytes of
  // a third. The slice from byte 96 must therefore match the first pass exactly.
  std::string filled(250, '\0');
  EXPECT_EQ(once->Read(filled.data(), 250), 250u);
  EXPECT_EQ(filled.substr(96, 96), Counting(96, 4));
  // A looping stream never reports itself finished while it still yields bytes.
  EXPECT_FALSE(once->IsFinished());
}

// Each prefix of the 144-byte canonical file is tried, from empty to whole. Prefixes shorter than
// the 44-byte header are refused.
TEST(WavStreamTest, EveryCutOfAFileIsRefusedOrPlaysWhatIsThere) {
  for (size_t cut = 0; cut <= kCanonical.size(); ++cut) {
    std::unique_ptr<cStream> stream = StreamOf(kCanonical.substr(0, cut));
    std::unique_ptr<cSoundStream> decoder = CreateWavStream(stream);
    ASSERT_EQ(static_cast<bool>(decoder), cut >= 44) << cut;
    if (!decoder) continue;
    // Samples start at byte 48 and only whole 2-byte frames are played. For example, a cut at 53
    // leaves 5 bytes, and 5/2*2 gives 4 bytes.
    const size_t expected = cut > 48 ? (cut - 48) / 2 * 2 : 0;
    EXPECT_EQ(ReadAll(*decoder).size(), expected) << cut;
    decoder->Rewind();
    decoder->SetLoop(true);
    // The 1000-byte limit bounds the read even if the loop kept going. The check below then asks
    // the decoder to say it is finished when it has nothing to play.
    ReadAll(*decoder, 1000);  // a loop over nothing ends
    EXPECT_EQ(decoder->IsFinished(), expected == 0) << cut;
  }
}

TEST(WavStreamTest, RoundTripThroughTheWriter) {
  // Eight-bit and 16-bit stereo files at 11025 Hz give a block_align of 2 and 4 bytes.
  for (uint16_t bits : {8, 16}) {
    const std::string file = ToneWav(0.1, 440, 0.5f, 11025, 2, bits);
    std::unique_ptr<cStream> stream = StreamOf(file);
    std::unique_ptr<cSoundStream> decoder = CreateWavStream(stream);
    ASSERT_TRUE(decoder) << bits;
    const audio::WaveFormat& f = Found(decoder->GetFormat());
    EXPECT_EQ(f.bits_per_sample, bits);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.block_align, 2 * bits / 8);
    // The decoded bytes equal the written file past its first 48 bytes. That is the same start the
    // layout table expects after a 44-byte header.
    EXPECT_EQ(ReadAll(*decoder), file.substr(48)) << bits;
  }
}

// Whatever its rate and channels, a Vorbis stream is reported as 16-bit PCM. For 22050 Hz stereo
// that means 88200 bytes per second and 4 bytes per frame.
TEST(OggStreamTest, ReportsTheFormatOfTheVorbisStream) {
  const struct {
    uint32_t rate;
    uint16_t channels;
  } table[] = {{44100, 1}, {22050, 2}};
  for (const auto& row : table) {
    std::unique_ptr<cStream> stream = StreamOf(ToneOgg(0.5, 440, 0.5f, row.rate, row.channels));
    std::unique_ptr<cSoundStream> decoder = CreateOggStream(stream);
    ASSERT_TRUE(decoder);
    const audio::WaveFormat& f = Found(decoder->GetFormat());
    EXPECT_EQ(f.format_tag, 1);
    EXPECT_EQ(f.channels, row.channels);
    EXPECT_EQ(f.samples_per_sec, row.rate);
    EXPECT_EQ(f.avg_bytes_per_sec, row.rate * 2 * row.channels);
    EXPECT_EQ(f.block_align, 2 * row.channels);
    EXPECT_EQ(f.bits_per_sample, 16);
    EXPECT_EQ(f.extra_size, 0);
    // Half a second of frames times the frame size gives the size. At 44100 Hz mono that is 22050
    // × 2 bytes, and at 22050 Hz stereo 11025 × 4 bytes; both come to 44100 bytes.
    EXPECT_EQ(decoder->GetSize(), static_cast<uint32_t>(row.rate / 2) * f.block_align);
    EXPECT_NEAR(decoder->GetTotalTime(), 0.5, 1e-3);
  }
}

TEST(OggStreamTest, AFinishedSoundReadsNothingAndALoopReadsOn) {
  std::unique_ptr<cStream> stream = StreamOf(ToneOgg(0.25, 440, 0.5f));
  std::unique_ptr<cSoundStream> decoder = CreateOggStream(stream);
  ASSERT_TRUE(decoder);
  const std::string first = ReadAll(*decoder);
  EXPECT_EQ(first.size(), decoder->GetSize());
  EXPECT_TRUE(decoder->IsFinished());
  char byte[16];
  // Once finished, a read gives 0 at once rather than trying to decode further.
  EXPECT_EQ(decoder->Read(byte, sizeof byte), 0u) << "a finished sound gives nothing, at once";

  decoder->Rewind();
  decoder->SetLoop(true);
  // The buffer is three whole passes plus 2 bytes, so one read must cross the loop point three
  // times.
  std::string looped(first.size() * 3 + 2, '\0');
  EXPECT_EQ(decoder->Read(looped.data(), static_cast<uint32_t>(looped.size())), first.size() * 3 + 2);
  EXPECT_EQ(looped.substr(first.size(), first.size()), first);
  EXPECT_FALSE(decoder->IsFinished());
  // The decoder is not finished, yet a 1-byte buffer cannot hold a whole frame, so nothing is
  // returned.
  EXPECT_EQ(decoder->Read(byte, 1), 0u) << "less than a sample frame";
}

// A zero-second tone has no audio. Looping over it must end the read with 0 and mark the stream
// finished, rather than spin.
TEST(OggStreamTest, ALoopOverNoAudioEnds) {
  std::unique_ptr<cStream> stream = StreamOf(ToneOgg(0, 440, 0.5f));
  std::unique_ptr<cSoundStream> decoder = CreateOggStream(stream);
  ASSERT_TRUE(decoder);
  decoder->SetLoop(true);
  char buffer[4096];
  EXPECT_EQ(decoder->Read(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(decoder->IsFinished());
}

TEST(OggStreamTest, CutAndDamagedFilesAreRefusedOrEnd) {
  const std::string file = ToneOgg(0.3, 660, 0.5f);
  std::vector<std::string> damaged;
  // These are prefixes at evenly spaced lengths, starting with the empty file, in steps of a 23rd
  // of the file size.
  for (size_t cut = 0; cut < file.size(); cut += file.size() / 23) damaged.push_back(file.substr(0, cut));
  for (size_t step : {7u, 51u, 313u}) {
    std::string flipped = file;
    // Every step-th byte is inverted, damaging headers and audio pages alike. The smallest step,
    // 7, hits the most bytes.
    for (size_t i = step; i < flipped.size(); i += step) flipped[i] = static_cast<char>(~flipped[i]);
    damaged.push_back(flipped);
  }
  for (const std::string& bytes : damaged) {
    std::unique_ptr<cStream> stream = StreamOf(bytes);
    std::unique_ptr<cSoundStream> decoder = CreateOggStream(stream);
    // Damage may be refused outright. Only decoders that were created are read.
    if (!decoder) continue;
    // However damaged the file, the decoder stops within a fixed bound and never runs on.
    EXPECT_LE(ReadAll(*decoder).size(), 4 * 44100u) << bytes.size();
    decoder->Rewind();
    decoder->SetLoop(true);
    // The limit stops a loop that keeps yielding full reads. The test passes as long as this call
    // returns at all.
    ReadAll(*decoder, 1 << 20);  // returns: full reads, or nothing once the loop gives nothing
  }
}

// The inputs are text, nothing, a RIFF file with no data chunk, and an "OggS" tag followed by
// zeros. Each is placed after two bytes, and the stream is read from position 2.
TEST(SoundProbeTest, AStreamNeitherTakesStaysWhereItWas) {
  for (const std::string& bytes : {std::string("plain text, not a sound at all"), std::string(),
                                   Riff(kFmt), std::string("OggS") + std::string(100, '\0')}) {
    std::unique_ptr<cStream> stream = StreamOf("xx" + bytes);
    stream->Seek(2, 0);
    EXPECT_FALSE(CreateOggStream(stream));
    // A refused create leaves the pointer it was handed non-null, so the same stream can be given
    // to the next probe.
    ASSERT_TRUE(stream);
    // Probing must put the stream back at 2, or the WAV probe would start where the Ogg probe
    // stopped.
    EXPECT_EQ(stream->Tell(), 2u);
    EXPECT_FALSE(CreateWavStream(stream));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Tell(), 2u);
  }
}

// Every kind of damage a look at the headers can tell, named; whole sounds pass unremarked. A
// sound with a gap, cut short, or with bytes before its first page plays (what is there).
TEST(SoundCheckTest, DamagedSoundsAreNamedWholeOnesPass) {
  const std::string ogg = ToneOgg(0.5, 440, 0.5f);
  const std::string long_ogg = ToneOgg(4.0, 440, 0.5f);  // its headers fill far less than half
  std::string scrambled_ogg = ogg;
  // Every 7th byte in the first 200 is inverted, which lands in the Vorbis headers.
  for (size_t i = 7; i < 200; i += 7) scrambled_ogg[i] = static_cast<char>(~scrambled_ogg[i]);
  std::string scrambled_wav = kCanonical;
  // XOR-ing bytes 12 to 43 garbles the fmt chunk and the data chunk header while leaving
  // "RIFF….WAVE" intact.
  for (size_t i = 12; i < 44; ++i) scrambled_wav[i] = static_cast<char>(scrambled_wav[i] ^ 0x5A);
  const std::string steps = StepsOgg({0.2f, 0.5f, 0.8f}, 1.5);
  const std::vector<OggPageSpan> pages = OggPages(steps);
  ASSERT_GT(pages.size(), 4u);
  // The middle page is the one removed for the gap case.
  const OggPageSpan& lost = pages[pages.size() / 2];
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;  // "" for a whole sound
    bool plays;
  };
  // For "a WAV cut in half", 100 bytes minus the 48-byte start leaves 52 of the 96 claimed, which
  // is why the message names 52.
  const Case cases[] = {
      {"a whole WAV", kCanonical, "", true},
      {"a whole Ogg", ogg, "", true},
      {"a written WAV", ToneWav(0.2, 440, 0.5f), "", true},
      {"nothing", "", "it holds no bytes", false},
      {"text", "plain text, not a sound", "neither a WAVE nor an Ogg Vorbis file", false},
      {"a WAV cut in half", kCanonical.substr(0, 100), "cut short: its samples claim 96 bytes, 52 are there; it plays what is there", true},
      {"a WAV cut in its header", kCanonical.substr(0, 30), "WAVE layout is damaged", false},
      {"a WAV cut in its RIFF header", kCanonical.substr(0, 8), "RIFF header is cut short", false},
      {"a WAV with scrambled chunks", scrambled_wav, "WAVE layout is damaged", false},
      {"a 24-bit WAV", Riff(Chunk("fmt ", FmtBody(1, 22050, 24)) + Chunk("data", std::string(3000, '\x11'))),
       "its format cannot be played: 24-bit PCM", false},
      {"an Ogg cut in half", long_ogg.substr(0, long_ogg.size() / 2),
       "cut short: its last Ogg page does not end the stream; it plays what is there", true},
      {"an Ogg with a page lost", std::string(steps).erase(lost.at, lost.length), "1 place: it plays on past a gap at ", true},
      {"an Ogg with junk before it", std::string(300, '\x5A') + long_ogg,
       "300 bytes that are no sound stand before its first Ogg page: it plays whole", true},
      {"an Ogg cut in its headers", ogg.substr(0, 60), "Ogg Vorbis headers are damaged or cut short", false},
      {"an Ogg with scrambled headers", scrambled_ogg, "Ogg Vorbis headers are damaged or cut short", false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<cStream> stream = StreamOf(c.bytes);
    // Starting at offset 3 checks that the report reads the whole file regardless of the current
    // position and then restores it. An empty stream stays at 0.
    if (!c.bytes.empty()) stream->Seek(3, 0);
    const SoundDamage said = DescribeSoundDamage(*stream);
    // A whole sound must give an empty text. For damaged ones only a substring is matched, since
    // messages such as the gap one go on with a position.
    if (std::string(c.said).empty()) {
      EXPECT_EQ(said.what, "") << c.what;
    } else {
      EXPECT_NE(said.what.find(c.said), std::string::npos) << c.what << ": " << said.what;
    }
    EXPECT_EQ(said.plays, c.plays) << c.what << ": " << said.what;
    EXPECT_EQ(stream->Tell(), c.bytes.empty() ? 0u : 3u) << c.what << ": the position is kept";
  }
}

}  // namespace

