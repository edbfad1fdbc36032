#include "core/transfers/MapServiceUrl.h"

#include "core/transfers/MapServiceTransfer.h"

#include <gtest/gtest.h>

namespace {

TEST(MapServiceUrl, SplitsSchemeHostPortAndObject)
{
  struct Case {
    const char* name;
    const char* url;
    bool secure;
    const char* host;
    int port;
    const char* object;
    const char* requestUrl;
  } cases[] = {
      {"http takes 80", "http://h.example/t/1.png?k=v", false, "h.example", 80, "/t/1.png?k=v",
       "http://h.example:80/t/1.png?k=v"},
      {"https takes 443", "https://h.example/t", true, "h.example", 443, "/t", "https://h.example:443/t"},
      {"scheme in capitals", "HTTPS://h.example/t", true, "h.example", 443, "/t", "https://h.example:443/t"},
      {"a written port wins", "https://h.example:80/t", true, "h.example", 80, "/t", "https://h.example:80/t"},
      {"port 8080", "http://h.example:8080/a/b", false, "h.example", 8080, "/a/b", "http://h.example:8080/a/b"},
      {"a colon without digits", "http://h.example:/a", false, "h.example", 0, "/a", "http://h.example/a"},
      {"digits up to the first other character", "http://h.example:81x/a", false, "h.example", 81, "/a",
       "http://h.example:81/a"},
      {"the last colon of the host part", "http://u:p@h.example:8081/a", false, "u:p@h.example", 8081, "/a",
       "http://u:p@h.example:8081/a"},
      {"no path: the whole URL", "http://h.example:8080", false, "h.example", 8080, "http://h.example:8080",
       "http://h.example:8080/"},
      {"a colon in the path is no port", "http://h.example/a:99", false, "h.example", 80, "/a:99",
       "http://h.example:80/a:99"},
  };
  for (const Case& c : cases) {
    MapServiceUrl parts;
    ASSERT_TRUE(SplitMapServiceUrl(c.url, parts)) << c.name;
    EXPECT_EQ(parts.secure, c.secure) << c.name;
    EXPECT_EQ(parts.host, c.host) << c.name;
    EXPECT_EQ(parts.port, c.port) << c.name;
    EXPECT_EQ(parts.object, c.object) << c.name;
    EXPECT_EQ(MapServiceRequestUrl(parts), c.requestUrl) << c.name;
  }
}

TEST(MapServiceUrl, RefusesOtherSchemesAndUrlsWithoutOne)
{
  for (const char* url : {"ftp://h/x", "h/x", "file:///etc/passwd", "httpx://h/x", "http:/h/x", ""}) {
    MapServiceUrl parts;
    parts.host = "unchanged";
    EXPECT_FALSE(SplitMapServiceUrl(url, parts)) << url;
    EXPECT_EQ(parts.host, "unchanged") << url;
  }
}

TEST(MapServiceUrl, FillsEveryTilePlaceholderAndNamesTheFirstMissing)
{
  struct Case {
    const char* name;
    const char* object;
    bool filled;
    const char* result;
  } cases[] = {
      {"all three", "/tiles/{z}/{x}/{y}.png", true, "/tiles/10/511/340.png"},
      {"twice", "/{x}/{z}/{y}/{x}-{y}.png", true, "/511/10/340/511-340.png"},
      {"in the query", "/t?x={x}&y={y}&z={z}", true, "/t?x=511&y=340&z=10"},
      {"no y", "/tiles/{z}/{x}.png", false, nullptr},
      {"no x", "/tiles/{z}/{y}.png", false, nullptr},
      {"no z", "/tiles/{x}/{y}.png", false, nullptr},
      {"capitals are no placeholders", "/tiles/{Z}/{X}/{Y}.png", false, nullptr},
  };
  for (const Case& c : cases) {
    std::string object = c.object;
    EXPECT_EQ(FillTilePlaceholders(object, 511, 340, 10), c.filled) << c.name;
    if (c.filled) {
      EXPECT_EQ(object, c.result) << c.name;
    }
  }
}

TEST(MapServiceUrl, EncodesWhatWouldBreakAQueryValue)
{
  struct Case {
    const char* name;
    const char* value;
    const char* encoded;
  } cases[] = {
      {"list and reference system stay", "roads,rivers EPSG:4326 image/png", "roads,rivers%20EPSG:4326%20image/png"},
      {"separators", "a&b=c#d+e%f", "a%26b%3Dc%23d%2Be%25f"},
      {"non-ASCII bytes",
       "Stra\xC3\x9F"
       "e",
       "Stra%C3%9Fe"},
      {"control characters", "a\tb\nc", "a%09b%0Ac"},
      {"unsafe marks", "<a>\"{|}\\^`[]", "%3Ca%3E%22%7B%7C%7D%5C%5E%60%5B%5D"},
      {"marks a query allows", "-._~!$'()*;@?", "-._~!$'()*;@?"},
      {"empty", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EncodeQueryValue(c.value), c.encoded) << c.name;
}

TEST(MapServiceUrl, RedactsSecretQueryValuesAndUserPasswordsOnly)
{
  struct Case {
    const char* name;
    const char* url;
    const char* redacted;
  } cases[] = {
      {"no query", "http://h/t/{z}/{x}/{y}.png", "http://h/t/{z}/{x}/{y}.png"},
      {"key", "/t.png?key=S3CRET", "/t.png?key=***"},
      {"api key in capitals among others", "/t.png?style=a&ApiKey=S3CRET&x=1", "/t.png?style=a&ApiKey=***&x=1"},
      {"access token", "/t.png?access_token=S3CRET", "/t.png?access_token=***"},
      {"secret, signature, password, auth", "/t?client_secret=A&Signature=B&password=C&authCode=D",
       "/t?client_secret=***&Signature=***&password=***&authCode=***"},
      {"a name without a value stays", "/t?token&x=key", "/t?token&x=key"},
      {"an empty value", "/t?key=&y=2", "/t?key=***&y=2"},
      {"fragment kept", "/t?key=S3CRET#frag=key", "/t?key=***#frag=key"},
      {"the path is not a query", "/key=S3CRET/t.png?x=1", "/key=S3CRET/t.png?x=1"},
      {"user password in a URL", "https://me:S3CRET@h:8443/t.png?key=K", "https://me:***@h:8443/t.png?key=***"},
      {"user password in a host part", "me:S3CRET@h", "me:***@h"},
      {"a password holding '@'", "http://me:S3@CRET@h/t", "http://me:***@h/t"},
      {"a user without a password stays", "http://me@h:80/t", "http://me@h:80/t"},
      {"an '@' in the path is no user part", "http://h/a:b@c", "http://h/a:b@c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RedactUrlSecrets(c.url), c.redacted) << c.name;
}

}  // namespace
