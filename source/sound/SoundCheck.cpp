/*
 * Decides by the first bytes what a loaded sound is, then gathers what keeps it from playing
 * whole. An empty stream is refused. A "RIFF" start goes to the WAVE check only when "WAVE"
 * follows at byte 8. Anything else goes to the Ogg check, which is told whether "OggS" starts the
 * file. Each check collects its problems as phrases joined into one line, and sets `plays` from
 * whether the format can be played. Damage alone leaves `plays` true.
 */
#include "source/sound/SoundCheck.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "source/sound/OggPageWalk.h"
#include "source/sound/WaveLayout.h"
#include "source/sound/cSoundStream.h"
#include "source/stream/cSubStream.h"

namespace {

// Puts "; " between phrases only, never before the first. No problems give an empty string, which
// marks a whole sound.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += (text.empty() ? "" : "; ") + problem;
  return text;
}

std::string EncodingName(uint16_t tag) {
  static const struct {
    uint16_t tag;
    const char* name;
  } kNames[] = {{1, "PCM"},   {2, "ADPCM"},     {3, "IEEE float"}, {6, "A-law"},  {7, "mu-law"},
                {17, "IMA ADPCM"}, {49, "GSM 6.10"}, {80, "MPEG"},       {85, "MPEG layer 3"}};
  for (const auto& known : kNames) {
    if (known.tag == tag) return known.name;
  }
  // A tag missing from the table is shown in hex, e.g. 0x1234 gives "format 0x1234".
  char text[32];
  std::snprintf(text, sizeof text, "format 0x%04X", tag);
  return text;
}

std::string ChannelsAndRate(const audio::WaveFormat& format) {
  return " in " + std::to_string(format.channels) + (format.channels == 1 ? " channel" : " channels") + " at " +
         std::to_string(format.samples_per_sec) + " Hz";
}

// What a load says of a sound no sound card of ours takes; empty for one that plays.
std::string UnplayableFormat(const audio::WaveFormat& format, const std::string& encoding) {
  // The empty answer is the signal the callers test to set `plays`.
  if (audio::IsPlayableFormat(format)) return {};
  return "its format cannot be played: " + encoding + ChannelsAndRate(format) +
         " (the game plays 8- or 16-bit PCM in one or two channels at " + std::to_string(audio::kFrequencyMin) +
         " to " + std::to_string(audio::kFrequencyMax) + " Hz)";
}

std::string WaveEncoding(const WaveLayout& layout) {
  const audio::WaveFormat& format = layout.format;
  // Compressed formats may state no sample size at all.
  const std::string bits = format.bits_per_sample > 0 ? std::to_string(format.bits_per_sample) + "-bit " : "";
  // An extensible header keeps its real encoding in `sub_format`, and 0 there means it was not
  // known.
  if (format.format_tag != kWaveFormatExtensible) return bits + EncodingName(format.format_tag);
  if (layout.sub_format == 0) return "extensible WAVE of an unknown sub-format";
  return "extensible " + bits + EncodingName(layout.sub_format);
}

SoundDamage Refused(std::string what) { return SoundDamage{std::move(what), false}; }

SoundDamage WaveDamage(cStream& stream) {
  WaveLayout layout;
  if (!ReadWaveLayout(stream, 0, layout)) return Refused("its WAVE layout is damaged: no usable \"fmt \" or \"data\" chunk");
  std::vector<std::string> problems;
  const std::string refused = UnplayableFormat(layout.format, WaveEncoding(layout));
  if (!refused.empty()) problems.push_back(refused);
  // A shortfall of less than one block is let pass. For example, 1000 claimed, 998 present and a
  // block_align of 4 gives 1000 > 1002, which is false, so nothing is reported.
  if (layout.data_claimed > layout.data_length + layout.format.block_align) {
    problems.push_back("it is cut short: its samples claim " + std::to_string(layout.data_claimed) + " bytes, " +
                       std::to_string(layout.data_length) + " are there" + (refused.empty() ? "; it plays what is there" : ""));
  }
  return SoundDamage{Joined(problems), refused.empty()};
}

std::string Seconds(int64_t samples, uint32_t rate) {
  char text[32];
  // The sample count is divided by the rate and shown to one decimal, e.g. 22050 samples at 44100
  // Hz give "0.5 s".
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(samples) / rate);
  return text;
}

// `page_first`: the file starts with an Ogg page; otherwise it is a sound only when the decoder
// finds a stream past the bytes before it.
SoundDamage OggDamage(cStream& stream, bool page_first) {
  // The decoder reads through a window over the whole stream. The page walk below reads the stream
  // itself.
  std::unique_ptr<cStream> window = std::make_unique<cSubStream>(stream, 0, cStream::kWholeStream);
  const std::unique_ptr<cSoundStream> decoder = CreateOggStream(window);
  // If the file did not start with a page, a failed decoder means the bytes are no sound at all.
  if (!decoder) return Refused(!page_first ? "it is neither a WAVE nor an Ogg Vorbis file" : "its Ogg Vorbis headers are damaged or cut short");
  const audio::WaveFormat& format = *decoder->GetFormat();
  std::vector<std::string> problems;
  const std::string refused = UnplayableFormat(format, "Ogg Vorbis");
  if (!refused.empty()) problems.push_back(refused);
  const OggPageWalk walk = WalkOggPages(stream);
  if (walk.leading > 0) {
    problems.push_back(std::to_string(walk.leading) + " bytes that are no sound stand before its first Ogg page" +
                       (refused.empty() ? ": it plays whole" : ""));
  }
  if (walk.damaged > 0) {
    // `first_damage` is a granule position, counted in samples of the first stream, so the rate
    // turns it into seconds.
    const std::string at = Seconds(walk.first_damage, format.samples_per_sec);
    problems.push_back("its Ogg pages are damaged or missing in " + std::to_string(walk.damaged) +
                       (walk.damaged == 1 ? " place: it plays on past a gap at " + at
                                          : " places: it plays on past each gap, the first at " + at));
  }
  if (!walk.ended) problems.push_back("it is cut short: its last Ogg page does not end the stream; it plays what is there");
  return SoundDamage{Joined(problems), refused.empty()};
}

}  // namespace

SoundDamage DescribeSoundDamage(cStream& stream) {
  const uint32_t position = stream.Tell();
  char magic[12] = {};
  const uint32_t size = stream.GetSize();
  // At most 12 bytes are read, enough for "RIFF", its size field and "WAVE". A shorter file gives
  // a smaller `got`.
  const uint32_t got = size > 0 ? stream.ReadAt(0, magic, size < 12 ? size : 12) : 0;
  SoundDamage damage;
  if (size == 0) {
    damage = Refused("it holds no bytes");
  } else if (got >= 4 && std::memcmp(magic, "RIFF", 4) == 0) {
    // Only a full 12-byte read can show "WAVE" at byte 8.
    damage = got == 12 && std::memcmp(magic + 8, "WAVE", 4) == 0 ? WaveDamage(stream)
                                                                  : Refused("its RIFF header is cut short or not WAVE");
  } else {
    damage = OggDamage(stream, got >= 4 && std::memcmp(magic, "OggS", 4) == 0);
  }
  // Gives back the position saved on entry, as the declaration promises.
  stream.Seek(static_cast<int32_t>(position), 0);
  return damage;
}
