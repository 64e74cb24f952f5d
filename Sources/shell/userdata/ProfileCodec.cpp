/*
 * Writes ProfileProgress and LocationRecord to a stream and reads them back through BinaryReader,
 * field by field in the same order on both sides, so a change to one side's order makes every
 * later field misread. Lists are a 32-bit count followed by their elements, and each count is read
 * together with the fewest bytes one element can take. The reader keeps a failure state: single
 * reads go unchecked, and Ok() at the end tells whether all succeeded. Location records nest, and
 * their read depth is limited by kMaxLocationDepth. ReadProfileBody reads the current progress,
 * the start progress, the locations and then the stage.
 */
#include "Sources/shell/userdata/ProfileCodec.h"

#include <algorithm>

#include "Sources/shell/userdata/BinaryReader.h"
#include "source/stream/Encoding.h"

namespace {

// The fewest bytes each element of a list can take in a file.
constexpr uint32_t kIntBytes = 4;
constexpr uint32_t kItemBytes = 4 + 4;                     // empty name, count
constexpr uint32_t kFlyingItemBytes = 4 + 4 + 4 + 4;       // kind, item, target, count
constexpr uint32_t kValueBytes = 4 + 4;                    // key, value
constexpr uint32_t kCharacterBytes = 4 + 1 + 1 + 4 + 4;    // name, two flags, alpha, state
// This adds up to 42 bytes (8 + 12 + 4 + 16 + 2), the size of a record whose texts, maps and lists
// are all empty.
constexpr uint32_t kLocationBytes = 4 * 2 + 4 * 3 + 4 + 4 * 4 + 2;  // texts, three counts, number, texts, flags
// This adds up to 46 bytes: a 4-byte empty key followed by a 42-byte empty record.
constexpr uint32_t kSubLocationBytes = 4 + kLocationBytes;  // key and record

bool WriteU8(cStream& stream, uint8_t value) { return stream.Write(&value, 1) == 1; }

// Values are stored as their unsigned bit pattern: -1 is written as 0xFFFFFFFF, and ReadInts reads
// it back as -1 through I32.
bool WriteInts(cStream& stream, const std::vector<int32_t>& list) {
  if (!WriteUInt32(stream, static_cast<uint32_t>(list.size()))) return false;
  for (int32_t value : list) {
    if (!WriteUInt32(stream, static_cast<uint32_t>(value))) return false;
  }
  return true;
}

bool ReadInts(BinaryReader& reader, std::vector<int32_t>& list) {
  uint32_t count;
  // A refused count returns before the resize. After that, single reads are left unchecked, and
  // Ok() reports a failure among them.
  if (!reader.Count(count, kIntBytes)) return false;
  list.resize(count);
  for (int32_t& value : list) reader.I32(value);
  return reader.Ok();
}

// A damaged or hand-made file may hold numbers the game never writes: a hint count whose next
// spend or gain overflows, an item count that wraps to nothing at the next pick-up. The diary's
// page states are kept as read: the diary shows any state it does not know as an empty page.
void ClampToShown(ProfileProgress& p) {
  // A hint count read as 9 becomes 5 and one read as -3 becomes 0. An item count of 5000 becomes
  // 999.
  p.m_hints = std::clamp(p.m_hints, 0, ProfileProgress::kMostHints);
  for (ItemCount& item : p.m_items) item.m_count = std::min(item.m_count, ProfileProgress::kMostOfAnItem);
}

}  // namespace

bool WriteProgress(cStream& s, const ProfileProgress& p) {
  // The && chain stops at the first failed write, and the loops below keep testing ok, so once one
  // write fails no later field is attempted.
  bool ok = WriteU8(s, p.m_has_map) && WriteU8(s, p.m_has_lens) && WriteInts(s, p.m_diary_pictures) &&
            WriteInts(s, p.m_diary_piece_counts) && WriteInts(s, p.m_diary_piece_totals) &&
            WriteUInt32(s, static_cast<uint32_t>(p.m_items.size()));
  for (const ItemCount& item : p.m_items) ok = ok && WriteString(s, item.m_name) && WriteUInt32(s, item.m_count);
  ok = ok && WriteInts(s, p.m_comics) && WriteUInt32(s, static_cast<uint32_t>(p.m_spare_1)) &&
       WriteUInt32(s, static_cast<uint32_t>(p.m_spare_2)) && WriteUInt32(s, static_cast<uint32_t>(p.m_hints)) &&
       WriteU8(s, p.m_has_lion_amulet) && WriteU8(s, p.m_has_locket_half) && WriteU8(s, p.m_has_locket) &&
       WriteInts(s, p.m_map_points) && s.Write(p.m_tips.data(), p.m_tips.size()) == p.m_tips.size() &&
       WriteUInt32(s, static_cast<uint32_t>(p.m_flying_items.size()));
  for (const FlyingItemRecord& item : p.m_flying_items) {
    ok = ok && WriteUInt32(s, item.m_kind) && WriteString(s, item.m_item) && WriteString(s, item.m_target) &&
         WriteUInt32(s, item.m_count);
  }
  return ok && WriteString(s, p.m_pending_message) && WriteUInt32(s, static_cast<uint32_t>(p.m_petition_state)) &&
         WriteUInt32(s, static_cast<uint32_t>(p.m_scheme_state)) && WriteStringVector(p.m_diary_names, s);
}

bool ReadProgress(BinaryReader& r, ProfileProgress& p) {
  uint32_t count = 0;
  r.U8(p.m_has_map);
  r.U8(p.m_has_lens);
  ReadInts(r, p.m_diary_pictures);
  ReadInts(r, p.m_diary_piece_counts);
  ReadInts(r, p.m_diary_piece_totals);
  // Items are read only when the count is accepted. Otherwise the list keeps what it held, and the
  // result comes from Ok() at the end.
  if (r.Count(count, kItemBytes)) {
    p.m_items.resize(count);
    for (ItemCount& item : p.m_items) {
      r.Text(item.m_name);
      r.U32(item.m_count);
    }
  }
  ReadInts(r, p.m_comics);
  r.I32(p.m_spare_1);
  r.I32(p.m_spare_2);
  r.I32(p.m_hints);
  r.U8(p.m_has_lion_amulet);
  r.U8(p.m_has_locket_half);
  r.U8(p.m_has_locket);
  ReadInts(r, p.m_map_points);
  // The tips are six raw bytes with no count before them, the same as WriteProgress writes.
  r.Bytes(p.m_tips.data(), static_cast<uint32_t>(p.m_tips.size()));
  if (r.Count(count, kFlyingItemBytes)) {
    p.m_flying_items.resize(count);
    for (FlyingItemRecord& item : p.m_flying_items) {
      r.U32(item.m_kind);
      r.Text(item.m_item);
      r.Text(item.m_target);
      r.U32(item.m_count);
    }
  }
  r.Text(p.m_pending_message);
  r.I32(p.m_petition_state);
  r.I32(p.m_scheme_state);
  if (r.Count(count, kIntBytes)) {
    p.m_diary_names.resize(count);
    for (std::string& name : p.m_diary_names) r.Text(name);
  }
  // Clamping runs only after a read that succeeded as a whole.
  if (r.Ok()) ClampToShown(p);
  return r.Ok();
}

bool WriteLocationRecord(cStream& s, const LocationRecord& record) {
  bool ok = WriteString(s, record.m_name) && WriteString(s, record.m_key) && WriteStringMap(record.m_values, s) &&
            WriteUInt32(s, static_cast<uint32_t>(record.m_sub_locations.size()));
  for (const auto& [key, sub] : record.m_sub_locations) ok = ok && WriteString(s, key) && WriteLocationRecord(s, sub);
  ok = ok && WriteUInt32(s, static_cast<uint32_t>(record.m_characters.size()));
  for (const CharacterRecord& c : record.m_characters) {
    ok = ok && WriteString(s, c.m_name) && WriteU8(s, c.m_enabled) && WriteU8(s, c.m_visible) &&
         WriteFloat(s, c.m_alpha) && WriteUInt32(s, c.m_state);
  }
  return ok && WriteUInt32(s, record.m_number) && WriteString(s, record.m_text_1) &&
         WriteString(s, record.m_sequence) && WriteString(s, record.m_game) && WriteString(s, record.m_text_2) &&
         WriteU8(s, record.m_flag_1) && WriteU8(s, record.m_flag_2);
}

bool ReadLocationRecord(BinaryReader& r, LocationRecord& record, int depth) {
  uint32_t count = 0;
  r.Text(record.m_name);
  r.Text(record.m_key);
  if (r.Count(count, kValueBytes)) {
    // The loop also stops once the reader fails. A key read twice keeps the value read last.
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
      std::string key;
      std::string value;
      if (r.Text(key) && r.Text(value)) record.m_values[std::move(key)] = std::move(value);
    }
  }
  if (r.Count(count, kSubLocationBytes)) {
    // A record at the depth limit that has sub-locations is refused rather than recursed into,
    // which bounds how deep a damaged file can nest. A record at the limit with no sub-locations
    // is still accepted.
    if (count > 0 && depth >= kMaxLocationDepth) return r.Refuse();
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
      std::string key;
      LocationRecord sub;
      // A sub-location whose read fails is not stored.
      if (r.Text(key) && ReadLocationRecord(r, sub, depth + 1)) record.m_sub_locations[std::move(key)] = std::move(sub);
    }
  }
  if (r.Count(count, kCharacterBytes)) {
    record.m_characters.resize(count);
    for (CharacterRecord& c : record.m_characters) {
      r.Text(c.m_name);
      r.U8(c.m_enabled);
      r.U8(c.m_visible);
      r.Float(c.m_alpha);
      r.U32(c.m_state);
    }
  }
  r.U32(record.m_number);
  r.Text(record.m_text_1);
  r.Text(record.m_sequence);
  r.Text(record.m_game);
  r.Text(record.m_text_2);
  r.U8(record.m_flag_1);
  r.U8(record.m_flag_2);
  return r.Ok();
}

bool ReadProfileBody(BinaryReader& r, ProfileBody& body) {
  uint32_t count = 0;
  // Either progress failing ends the read at once, before any location is touched.
  if (!ReadProgress(r, body.progress) || !ReadProgress(r, body.start_progress)) return false;
  if (r.Count(count, kLocationBytes)) {
    body.locations.resize(count);
    for (LocationRecord& record : body.locations) {
      // A failed record stops the read. The records read before it stay in body.locations, and the
      // rest of the resized list keeps default records.
      if (!ReadLocationRecord(r, record)) return false;
    }
  }
  r.Text(body.stage);
  return r.Ok();
}
