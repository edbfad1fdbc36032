#pragma once
// NMEA 0183 position sentences as GPS receivers send them over a serial line: "$--GGA" and "$--RMC"
// of any talker. A sentence counts only when its checksum, when present ("*hh"), matches and it
// reports a valid fix (RMC status "A", GGA quality above 0). Positions come out as signed
// thousandths of an arc minute, negative south and west.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gps {

struct GpsFix {
  std::int32_t latitude = 0;   // thousandths of an arc minute, negative south
  std::int32_t longitude = 0;  // thousandths of an arc minute, negative west

  friend bool operator==(const GpsFix&, const GpsFix&) = default;
};

// One sentence, with or without its line end; nothing for another sentence type, a checksum that
// does not match, no valid fix, or a field that is missing or out of range.
std::optional<GpsFix> ParseNmeaSentence(std::string_view sentence);

// Cuts a byte stream into sentences: each starts at "$" and ends at CR or LF. A line longer than
// kMaxLine (a sentence is at most 82 characters) is dropped whole, so noise cannot grow the buffer.
class NmeaLineReader {
public:
  static constexpr std::size_t kMaxLine = 128;

  // Feeds bytes; every position sentence completed in them updates the latest fix.
  void Feed(std::span<const std::uint8_t> bytes);
  // The last valid fix read so far.
  const std::optional<GpsFix>& Qry_LatestFix() const { return m_latest; }

private:
  void EndLine();

  std::string m_line;
  bool m_inSentence = false;
  bool m_overlong = false;
  std::optional<GpsFix> m_latest;
};

}  // namespace gps
