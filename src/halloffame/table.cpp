// The table of the ten best results and its 250 bytes.
#include "halloffame/table.h"

namespace {

constexpr std::int16_t kDefaultSeconds = 999;
// A record is one length byte, 20 character bytes and two 16-bit integers: percent starts at 21,
// seconds at 23, and the record ends at 25, which is kRecordBytes.
constexpr int kPercentOffset = 1 + kMaxNameLength;
constexpr int kSecondsOffset = kPercentOffset + 2;

// Splits the value as unsigned, so a negative one keeps its bit pattern; 999 is 0x03E7 and is
// stored as E7 03.
void PutInt16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}

// Joins the bytes as unsigned first, then the cast brings the sign back: FF FF gives -1.
std::int16_t GetInt16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

HallOfFame DefaultHallOfFame() {
  HallOfFame table;
  for (ScoreEntry& entry : table.entries) {
    entry.playerName = {};
    entry.playerName.Append(Cp("ismeretlen"));
    entry.successPercent = 0;
    entry.elapsedSeconds = kDefaultSeconds;
  }
  return table;
}

void EncodeHallOfFame(const HallOfFame& table, std::uint8_t (&bytes)[kFileBytes]) {
  for (int place = 0; place < kPlaces; ++place) {
    const ScoreEntry& entry = table.entries[place];
    std::uint8_t* record = bytes + place * kRecordBytes;
    record[0] = entry.playerName.length;
    // All 20 character bytes are written whatever the length says, so what stands behind a short
    // name survives saving and loading.
    for (int i = 0; i < kMaxNameLength; ++i) record[1 + i] = entry.playerName.chars[i];
    PutInt16(record + kPercentOffset, entry.successPercent);
    PutInt16(record + kSecondsOffset, entry.elapsedSeconds);
  }
}

void DecodeHallOfFame(const std::uint8_t (&bytes)[kFileBytes], HallOfFame& table) {
  for (int place = 0; place < kPlaces; ++place) {
    ScoreEntry& entry = table.entries[place];
    const std::uint8_t* record = bytes + place * kRecordBytes;
    // No screen may draw more of a name than its field holds.
    entry.playerName.length =
        record[0] > kMaxNameLength ? static_cast<std::uint8_t>(kMaxNameLength) : record[0];
    for (int i = 0; i < kMaxNameLength; ++i) entry.playerName.chars[i] = record[1 + i];
    entry.successPercent = GetInt16(record + kPercentOffset);
    entry.elapsedSeconds = GetInt16(record + kSecondsOffset);
  }
}
