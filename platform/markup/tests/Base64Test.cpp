/*
 * Tests the Base64 encoders and decoders against fixed texts and generated bytes. The wrapped form
 * starts with a line break unless it is empty and has lines of 64 characters, the one-line form
 * has no breaks, and both must decode to what went in. DecodeBase64 refuses a broken text as a
 * whole, while DecodeBase64Prefix returns the bytes up to the first character it cannot use.
 */
#include "markup/Base64.h"

#include <gtest/gtest.h>

namespace {

// A repeatable pattern, 11, 48, 85 and so on; as 37 is odd, 256 bytes in a row hold each byte
// value once.
std::string Bytes(std::size_t count)
{
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i)
    bytes += static_cast<char>((i * 37 + 11) & 0xFF);
  return bytes;
}

TEST(Base64, LinesFollowTheStoredLayout)
{
  // A closing break follows when the last line is full or padded: 48 bytes fill 64 characters and
  // 49 leave a padded group, but 51 end in four plain characters and get none.
  struct Case {
    std::size_t bytes;
    std::vector<std::size_t> lines;  // characters per line after the leading CR LF
    bool finalBreak;
  } cases[] = {
      {3, {4}, false},      {4, {8}, true},   {48, {64}, true},     {49, {64, 4}, true},
      {51, {64, 4}, false}, {46, {64}, true}, {96, {64, 64}, true}, {1, {4}, true},
  };
  for (const auto& c : cases) {
    std::string text = markup::EncodeBase64(Bytes(c.bytes));
    ASSERT_EQ(text.substr(0, 2), "\r\n") << c.bytes;
    std::string body = text.substr(2);
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      std::size_t end = body.find("\r\n", at);
      std::string line = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
      EXPECT_EQ(line.size(), c.lines[i]) << c.bytes << " line " << i;
      at = end == std::string::npos ? body.size() : end + 2;
    }
    EXPECT_EQ(at, body.size()) << c.bytes;
    EXPECT_EQ(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n", c.finalBreak) << c.bytes;
  }
}

TEST(Base64, KnownTexts)
{
  EXPECT_EQ(markup::EncodeBase64(""), "");
  EXPECT_EQ(markup::EncodeBase64("Man"), "\r\nTWFu");
  EXPECT_EQ(markup::EncodeBase64("Many"), "\r\nTWFueQ==\r\n");
}

TEST(Base64, OneLineFormHasNoLineBreaks)
{
  EXPECT_EQ(markup::EncodeBase64Line(""), "");
  EXPECT_EQ(markup::EncodeBase64Line("Many"), "TWFueQ==");
  const std::string bytes = Bytes(300);
  const std::string line = markup::EncodeBase64Line(bytes);
  EXPECT_EQ(line.size(), 400u);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(markup::DecodeBase64(line), bytes);
}

TEST(Base64, RoundTripsEveryLength)
{
  for (std::size_t n = 0; n < 200; ++n) {
    std::string bytes = Bytes(n);
    EXPECT_EQ(markup::DecodeBase64(markup::EncodeBase64(bytes)), bytes) << n;
  }
}

TEST(Base64, RefusesBrokenText)
{
  // In turn: an incomplete group, a letter after padding, a character outside the alphabet,
  // padding in front, one padding sign too many, and a byte above 127.
  const char* bad[] = {"TWF",
                       "TW=u",
                       "TWFu!A==",
                       "=AAA",
                       "TWFueQ===",
                       ("T\x80"
                        "Fu")};
  for (const char* text : bad)
    EXPECT_EQ(markup::DecodeBase64(text), std::nullopt) << text;
  EXPECT_EQ(markup::DecodeBase64(" TW\tFu\r\neQ=="), "Many");
}

}  // namespace

TEST(Base64, PrefixDecodingTakesWhatItCan)
{
  // Four characters carry three bytes, so two leftover characters still give one byte and three
  // give two, while a single one holds only 6 bits and is dropped.
  struct Case {
    const char* name;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"padded", "YWI=", "ab"},
      {"unpadded", "YWI", "ab"},
      {"one byte unpadded", "YQ", "a"},
      {"lone trailing character", "YWJjZ", "abc"},
      {"third character padding", "YQ=xyzw", "a"},
      {"empty", "", ""},
      {"starts with padding", "=YWJj", ""},
      {"starts outside the alphabet", "*YWJj", ""},
      {"stops at a stranger", "YWJj*ZGVm", "abc"},
      {"line break inside", "YWJj\nZGVm", "abcdef"},
      {"blanks and tabs inside", " YW\tJj\r\nZG Vm ", "abcdef"},
      {"high byte stops", "YWJj\x80ZGVm", "abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(markup::DecodeBase64Prefix(c.text), c.bytes) << c.name;
  EXPECT_EQ(markup::EncodeBase64Line(""), "");
  EXPECT_EQ(markup::EncodeBase64Line("a"), "YQ==");
}

TEST(Base64, PrefixDecodingReadsTextWrappedEvery76Characters)
{
  const std::string bytes = Bytes(1000);
  const std::string line = markup::EncodeBase64Line(bytes);
  std::string wrapped;
  for (std::size_t at = 0; at < line.size(); at += 76)
    wrapped += line.substr(at, 76) + "\r\n";
  EXPECT_EQ(markup::DecodeBase64Prefix(wrapped), bytes);
  // 1000 bytes leave one over after 333 groups, so the line ends in two padding signs and loses
  // one here.
  EXPECT_EQ(markup::DecodeBase64Prefix(line.substr(0, line.size() - 1)), bytes) << "padding optional";
}
