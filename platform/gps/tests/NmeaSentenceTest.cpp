/*
 * Checks the sentence parser with a table of texts and expected fixes, and the line reader with
 * bytes fed in pieces. The table holds accepted forms as well as refusals, for which the expected
 * fix is empty. The reader tests feed one reader several times, because its state between calls is
 * what they check.
 */
#include "gps/NmeaSentence.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using gps::GpsFix;

struct SentenceCase {
  const char* name;
  std::string sentence;
  std::optional<GpsFix> fix;
};

// 48°07.038' N 11°31.000' E as 48·60000 + 7038 and 11·60000 + 31000 thousandths of a minute.
constexpr GpsFix kMunich{2887038, 691000};

// The expected numbers follow from the text: 4808.1505 is 48 * 60000 + 8150, plus 1 for the fourth
// decimal 5, so 2888151. In 01135.4304 the 4 rounds down, leaving 11 * 60000 + 35430 = 695430.
// 4808.1 is padded to 8100, and 01135 without a point has no thousandths. Most refused rows spoil
// one thing in an otherwise good sentence.
const SentenceCase kSentences[] = {
    {"GGA with checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", kMunich},
    {"RMC with checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", kMunich},
    {"other talker", "$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", kMunich},
    {"no checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", kMunich},
    {"south and west", "$GPGGA,1,4808.150,S,01135.430,W,2,08,0.9,545.4,M,46.9,M,,", GpsFix{-2888150, -695430}},
    {"fourth decimal rounds", "$GPGGA,1,4808.1505,N,01135.4304,E,1,08", GpsFix{2888151, 695430}},
    {"short fraction", "$GPGGA,1,4808.1,N,01135,E,1,08", GpsFix{2888100, 695000}},
    {"bad checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", std::nullopt},
    {"checksum not hex", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4G", std::nullopt},
    {"RMC void", "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", std::nullopt},
    {"GGA quality 0", "$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,", std::nullopt},
    {"GGA quality empty", "$GPGGA,123519,4807.038,N,01131.000,E,,08", std::nullopt},
    {"truncated", "$GPGGA,123519,4807.038,N,011", std::nullopt},
    {"empty position", "$GPRMC,123519,A,,,,,022.4", std::nullopt},
    {"minutes past 59", "$GPGGA,1,4860.000,N,01131.000,E,1,08", std::nullopt},
    {"latitude past 90", "$GPGGA,1,9100.000,N,01131.000,E,1,08", std::nullopt},
    {"bad hemisphere", "$GPGGA,1,4807.038,E,01131.000,E,1,08", std::nullopt},
    {"other sentence", "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74", std::nullopt},
    {"no dollar", "GPGGA,123519,4807.038,N,01131.000,E,1,08", std::nullopt},
    {"empty", "", std::nullopt},
};

TEST(NmeaSentenceTest, ReadsOnlyValidFixesOfPositionSentences)
{
  // EXPECT_EQ lets the loop go on after a mismatch, and the row name tells which sentence failed.
  for (const SentenceCase& row : kSentences)
    EXPECT_EQ(gps::ParseNmeaSentence(row.sentence), row.fix) << row.name;
}

// The span borrows the string's memory. A temporary passed here lives until the end of the full
// expression, which covers a Feed call.
std::span<const std::uint8_t> Bytes(const std::string& text)
{
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(NmeaSentenceTest, LineReaderJoinsSentencesAcrossFeedsAndSkipsNoise)
{
  gps::NmeaLineReader reader;
  // The cut falls inside the longitude, "0113" and "5.430", so the fix appears only if the reader
  // keeps the partial line between calls. The characters before "$" must be ignored.
  const std::string first = "\x01garbage$GPGGA,1,4808.150,N,0113";
  const std::string rest = "5.430,W,1,08\r\n$GPRMC,1,V,0000.000,N,00000.000,E\r\n";
  reader.Feed(Bytes(first));
  EXPECT_FALSE(reader.Qry_LatestFix());
  reader.Feed(Bytes(rest));
  // The void RMC after it changes nothing.
  EXPECT_EQ(reader.Qry_LatestFix(), (GpsFix{2888150, -695430}));
}

TEST(NmeaSentenceTest, LineReaderDropsAnOverlongLineWhole)
{
  gps::NmeaLineReader reader;
  // The line has 37 characters before the 200 zeros, well past the limit of 128. Its position
  // fields are good and the zeros only lengthen a field the parser does not read, so only the
  // length rule can refuse it.
  const std::string sentence = "$GPGGA,1,4808.150,N,01135.430,W,1,08," + std::string(200, '0') + "\n";
  reader.Feed(Bytes(sentence));
  EXPECT_FALSE(reader.Qry_LatestFix());
  // The line end before this cleared the overlong state, so a normal sentence is read again.
  reader.Feed(Bytes("$GPGGA,1,4808.150,N,01135.430,W,1,08\n"));
  EXPECT_TRUE(reader.Qry_LatestFix());
}

}  // namespace
