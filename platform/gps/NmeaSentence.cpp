/*
 * Turns the text a receiver sends into positions. The line reader collects characters from a
 * dollar sign to a line end and hands the finished line to the parser. The parser verifies the
 * checksum, splits the body at commas, tests the validity field and converts both angles. A line
 * that fails one of these steps yields nothing, and the reader then keeps the fix it had.
 */
#include "gps/NmeaSentence.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace gps {
namespace {

constexpr int kMinuteThousandthsPerDegree = 60000;

// Empty fields are kept so that positions stay fixed: "a,,b" gives three fields. An empty body
// still gives one, so fields[0] exists. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> SplitFields(std::string_view body)
{
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t comma = body.find(','); comma != std::string_view::npos; comma = body.find(',', start)) {
    fields.push_back(body.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(body.substr(start));
  return fields;
}

int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

bool AllDigits(std::string_view text)
{
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return !text.empty();
}

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) with its hemisphere letter as signed thousandths
// of a minute; the fourth decimal of the minutes rounds the third.
std::optional<std::int32_t> ReadAngle(std::string_view value, std::string_view hemisphere, int maxDegrees,
                                      char positive, char negative)
{
  if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative))
    return std::nullopt;
  const std::size_t point = value.find('.');
  const std::string_view whole = value.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
  // At most five digits also means that the number below fits an int. Without a point the fraction
  // is empty and counts as zero.
  if (whole.size() < 3 || whole.size() > 5 || !AllDigits(whole) || (!fraction.empty() && !AllDigits(fraction)))
    return std::nullopt;
  int number = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), number);
  // The last two digits are the minutes: 4807 splits into 48 degrees and 7 minutes.
  const int degrees = number / 100;
  const int minutes = number % 100;
  if (minutes >= 60)
    return std::nullopt;
  // Three decimals of the minutes, padded with zeros, rounded by the fourth.
  std::int64_t thousandths = 0;
  for (std::size_t digit = 0; digit < 3; ++digit)
    thousandths = thousandths * 10 + (digit < fraction.size() ? fraction[digit] - '0' : 0);
  // Rounding may reach 1000, which carries over in the sum: 4859.9995 gives 2880000 + 59000 + 1000
  // = 2940000, exactly 49 degrees.
  if (fraction.size() > 3 && fraction[3] >= '5')
    ++thousandths;
  // 64-bit so that the sum of degrees, minutes and fraction cannot overflow before the range check.
  const std::int64_t total =
      std::int64_t{degrees} * kMinuteThousandthsPerDegree + std::int64_t{minutes} * 1000 + thousandths;
  // The limit itself is allowed: 9000.000 gives 5400000 and passes, while 9000.0005 rounds to
  // 5400001 and is refused.
  if (total > std::int64_t{maxDegrees} * kMinuteThousandthsPerDegree)
    return std::nullopt;
  return static_cast<std::int32_t>(hemisphere[0] == negative ? -total : total);
}

}  // namespace

std::optional<GpsFix> ParseNmeaSentence(std::string_view sentence)
{
  while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n'))
    sentence.remove_suffix(1);
  if (sentence.size() < 7 || sentence[0] != '$')
    return std::nullopt;
  std::string_view body = sentence.substr(1);
  if (const std::size_t star = body.find('*'); star != std::string_view::npos) {
    const std::string_view sum = body.substr(star + 1);
    body = body.substr(0, star);
    if (sum.size() != 2 || HexDigit(sum[0]) < 0 || HexDigit(sum[1]) < 0)
      return std::nullopt;
    // The checksum is the XOR of the characters between "$" and "*", so both marks must be cut off
    // first. "*47" stands for 4 * 16 + 7 = 71.
    unsigned computed = 0;
    for (const char c : body)
      computed ^= static_cast<unsigned char>(c);
    if (computed != static_cast<unsigned>(HexDigit(sum[0]) * 16 + HexDigit(sum[1])))
      return std::nullopt;
  }
  const std::vector<std::string_view> fields = SplitFields(body);
  // The address is the talker's two letters and the sentence type.
  const std::string_view address = fields[0];
  if (address.size() != 5)
    return std::nullopt;
  const std::string_view type = address.substr(2);
  std::size_t latitudeField = 0;
  if (type == "GGA") {
    // time, latitude, N/S, longitude, E/W, quality, ...
    if (fields.size() < 7 || !AllDigits(fields[6]) || fields[6].find_first_not_of('0') == std::string_view::npos)
      return std::nullopt;
    latitudeField = 2;
  } else if (type == "RMC") {
    // time, status, latitude, N/S, longitude, E/W, ...
    if (fields.size() < 7 || fields[2] != "A")
      return std::nullopt;
    latitudeField = 3;
  } else {
    return std::nullopt;
  }
  const std::optional<std::int32_t> latitude =
      ReadAngle(fields[latitudeField], fields[latitudeField + 1], 90, 'N', 'S');
  const std::optional<std::int32_t> longitude =
      ReadAngle(fields[latitudeField + 2], fields[latitudeField + 3], 180, 'E', 'W');
  if (!latitude || !longitude)
    return std::nullopt;
  return GpsFix{*latitude, *longitude};
}

void NmeaLineReader::Feed(std::span<const std::uint8_t> bytes)
{
  for (const std::uint8_t byte : bytes) {
    const char c = static_cast<char>(byte);
    if (c == '$') {
      // A new sentence starts whatever came before it.
      m_line.assign(1, c);
      m_inSentence = true;
      m_overlong = false;
      continue;
    }
    // With CR LF the CR completes the sentence; the LF then finds m_inSentence false and changes
    // nothing.
    if (c == '\r' || c == '\n') {
      EndLine();
      continue;
    }
    if (!m_inSentence || m_overlong)
      continue;
    // The "$" counts towards the limit, so the 129th character trips it. m_inSentence stays true,
    // and the rest is skipped until a line end or a new "$".
    if (m_line.size() >= kMaxLine) {
      m_overlong = true;
      m_line.clear();
      continue;
    }
    m_line += c;
  }
}

void NmeaLineReader::EndLine()
{
  // The result is stored only when there is one, so a void or damaged sentence does not erase an
  // earlier fix.
  if (m_inSentence && !m_overlong)
    if (std::optional<GpsFix> fix = ParseNmeaSentence(m_line))
      m_latest = fix;
  m_line.clear();
  m_inSentence = false;
  m_overlong = false;
}

}  // namespace gps
