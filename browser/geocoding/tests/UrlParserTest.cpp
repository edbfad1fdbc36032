// URL texts split into their parts, query texts decoded and encoded, paths and queries split.

#include "browser/geocoding/UrlQuery.h"
#include "browser/geocoding/kUrlParser.h"

#include <gtest/gtest.h>

namespace {

// One URL and its parts as texts. The separators belong to no part: the query comes without "?",
// the fragment without "#" and the port without ":". An empty text stands for a part that is
// absent.
struct UrlCase {
  const char* name;
  const char* url;
  const char* scheme;
  const char* host;
  const char* port;
  const char* path;
  const char* query;
  const char* fragment;
};

class UrlParts : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlParts, SplitAsWritten)
{
  const UrlCase& c = GetParam();
  const auto parser = kUrlParser::Create(c.url);
  // The URL is given back exactly as passed in, including the leading blanks that the scheme
  // skips.
  EXPECT_EQ(parser->GetUrl(), c.url);
  EXPECT_EQ(parser->GetScheme(), c.scheme);
  EXPECT_EQ(parser->GetHost(), c.host);
  EXPECT_EQ(parser->GetPort(), c.port);
  EXPECT_EQ(parser->GetPath(), c.path);
  EXPECT_EQ(parser->GetQuery(), c.query);
  EXPECT_EQ(parser->GetFragment(), c.fragment);
}

// Without a scheme, the first segment of "/seg/rest" becomes the host. After a scheme the parser
// wants two slashes: "http:/host/p" and "mailto:x" give their scheme and nothing else. A text with
// neither a colon nor a leading slash gives no parts at all.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlParts,
    ::testing::Values(UrlCase{"Whole", "http://host:8080/a/b?x=1#f", "http", "host", "8080", "/a/b", "x=1", "f"},
                      UrlCase{"NoPath", "https://host", "https", "host", "", "", "", ""},
                      UrlCase{"QueryWithoutPath", "http://host?q=1", "http", "host", "", "", "q=1", ""},
                      UrlCase{"NoScheme", "/seg/rest", "", "seg", "", "/rest", "", ""},
                      UrlCase{"LeadingBlanks", "  http://h/p", "http", "h", "", "/p", "", ""},
                      UrlCase{"SchemeOnly", "mailto:x", "mailto", "", "", "", "", ""},
                      UrlCase{"NoColon", "host/path", "", "", "", "", "", ""},
                      UrlCase{"ColonSlashAtEnd", "http:/", "http", "", "", "", "", ""},
                      UrlCase{"OneSlash", "http:/host/p", "http", "", "", "", "", ""},
                      UrlCase{"Empty", "", "", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts are std::string because decoded bytes need not be printable.
struct DecodeCase {
  const char* name;
  std::string text;
  std::string decoded;
};

class QueryDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(QueryDecoding, GivesTheBytes)
{
  EXPECT_EQ(UrlQueryDecode(GetParam().text), GetParam().decoded);
}

// A broken escape empties the whole result, not just its tail: "ab%4" gives "" and not "ab". An
// empty result therefore does not tell a bad text from an empty one.
INSTANTIATE_TEST_SUITE_P(Texts, QueryDecoding,
                         ::testing::Values(DecodeCase{"PlusAndEscape", "a+b%41", "a bA"},
                                           DecodeCase{"LowerCaseHex", "%e9%2f", "\xE9/"},
                                           DecodeCase{"OneDigitAtEnd", "ab%4", ""},
                                           DecodeCase{"PercentAtEnd", "ab%", ""}, DecodeCase{"NoHexDigit", "%G1", ""},
                                           DecodeCase{"SecondNoHexDigit", "x%4G", ""},
                                           DecodeCase{"Plain", "plain", "plain"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QueryEncoding, KeepsMarksTurnsBlanksAndEscapesTheRest)
{
  // The byte has to be treated as unsigned; where char is signed, 0xE9 is negative and could yield
  // wrong digits.
  EXPECT_EQ(UrlQueryEncode("\xE9"), "%E9");
  EXPECT_EQ(UrlQueryEncode("a b"), "a+b");
  EXPECT_EQ(UrlQueryEncode("*-._Az09"), "*-._Az09");
  // This is form encoding: a blank becomes "+", so a real "+" must be escaped, and "~" is escaped
  // although plain URL encoding leaves it alone.
  EXPECT_EQ(UrlQueryEncode("&=+%/~"), "%26%3D%2B%25%2F%7E");
  // The length is given because a string built from the literal alone would end at the zero byte.
  EXPECT_EQ(UrlQueryEncode(std::string("\0\x7F", 2)), "%00%7F");
  // Decoding undoes encoding: "&" travels as %26 and the two bytes of the accented letter as
  // %C3%A9.
  EXPECT_EQ(UrlQueryDecode(UrlQueryEncode("1 Main St & 5th, \xC3\xA9")), "1 Main St & 5th, \xC3\xA9");
}

struct PathCase {
  const char* name;
  const char* path;
  std::vector<std::string> segments;
};

class PathSplitting : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathSplitting, GivesTheSegments)
{
  EXPECT_EQ(SplitUrlPath(GetParam().path), GetParam().segments);
}

// A path must begin with a slash or it gives no segments. One trailing slash is dropped, so
// "/a/b/" ends with "b", while "/a//" still has an empty segment between its last two slashes.
INSTANTIATE_TEST_SUITE_P(Paths, PathSplitting,
                         ::testing::Values(PathCase{"EmptySegment", "/a//b", {"a", "", "b"}},
                                           PathCase{"RootOnly", "/", {}}, PathCase{"NoLeadingSlash", "a/b", {}},
                                           PathCase{"TrailingSlash", "/a/b/", {"a", "b"}},
                                           PathCase{"TwoTrailingSlashes", "/a//", {"a", ""}},
                                           PathCase{"Empty", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

using Pairs = std::vector<std::pair<std::string, std::string>>;

// With strict set, only pairs that have both a name and a value are passed on.
struct QueryCase {
  const char* name;
  const char* query;
  bool strict;
  Pairs pairs;
};

class QuerySplitting : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QuerySplitting, PassesOnThePairs)
{
  // The list starts with an entry to show that the split appends and does not clear.
  Pairs pairs = {{"earlier", "kept"}};
  const int passed = SplitUrlQuery(pairs, GetParam().query, GetParam().strict);
  // The count covers only the pairs passed on by this call, not the entry that was there before.
  EXPECT_EQ(passed, static_cast<int>(GetParam().pairs.size()));
  Pairs expected = {{"earlier", "kept"}};
  expected.insert(expected.end(), GetParam().pairs.begin(), GetParam().pairs.end());
  EXPECT_EQ(pairs, expected);
}

// A piece without "=" is a value with an empty name, so "b" gives {"", "b"}. Empty pieces and a
// lone "=" are dropped even when not strict. The first "=" divides, so "k=a=b" keeps "a=b" as its
// value. Values are not decoded: "%41" stays as written.
INSTANTIATE_TEST_SUITE_P(
    Queries, QuerySplitting,
    ::testing::Values(QueryCase{"Normal", "a=1&b&=2&c=", false, {{"a", "1"}, {"", "b"}, {"", "2"}, {"c", ""}}},
                      QueryCase{"Strict", "a=1&b&=2&c=", true, {{"a", "1"}}},
                      QueryCase{"LeadingBlanksAndEmptyPieces", "  x=%41&&=", false, {{"x", "%41"}}},
                      QueryCase{"SecondEqualsInValue", "k=a=b", true, {{"k", "a=b"}}},
                      QueryCase{"Empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuerySplittingIntoAMap, KeepsTheLaterOfTwoEqualNames)
{
  std::map<std::string, std::string> pairs;
  // The result counts the pairs passed on, 3 here, although the map ends with 2 entries because
  // the second "a" overwrites the first.
  EXPECT_EQ(SplitUrlQuery(pairs, "a=1&b=2&a=3", false), 3);
  EXPECT_EQ(pairs, (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
}

}  // namespace
