// The services' answers as files: every input ends in a location or in a failure text, and a failure
// leaves the caller's coordinates as they were.

#include "browser/geocoding/CGeoCodeBing.h"
#include "browser/geocoding/CGeoCodeMapQuest.h"
#include "browser/geocoding/GeoCodeAnswers.h"
#include "browser/geocoding/tests/GeoCodeFixture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

namespace {

using Reader = int (*)(const std::string&, std::string&, std::string&, std::string&);

// One row of the table: the reader gets a file holding `answer` and must return `result`. The two
// coordinates are compared only when `result` is 1 and `error` only when it is not, so a row
// leaves the unused ones "". `name` becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct AnswerCase {
  const char* name;
  Reader reader;
  std::string answer;
  int result;
  const char* latitude;  // on success
  const char* longitude;
  const char* error;  // on failure
};

// The nesting repeats step by step the path that ReadBingLocation enters, with both coordinates as
// children of the innermost element. Drop or rename one level and EnterPath returns false, which
// turns the answer into "no location found".
const std::string kBingPoint =
    "<Response><ResourceSets><ResourceSet><Resources><Location><Point>"
    "<Latitude>47.64</Latitude><Longitude>-122.13</Longitude>"
    "</Point></Location></Resources></ResourceSet></ResourceSets></Response>";
// The same for ReadMapQuestLocation, whose path ends at latLng. It has no info element, since the
// messages are looked at only after the coordinates were not found.
const std::string kMapQuestLatLng =
    "<response><results><result><locations><location><latLng>"
    "<lat>39.74</lat><lng>-104.99</lng>"
    "</latLng></location></locations></result></results></response>";

// Puts the items unchanged between the brackets of the array, so a row can also pass entries that
// are no candidates, such as 7 or "text". Several items need their commas from the caller, and an
// empty text gives an empty array.
std::string Candidates(const std::string& items)
{
  return R"({"spatialReference":{"wkid":4326},"candidates":[)" + items + "]}";
}

// x is the longitude and y the latitude, the reverse of the order in which the readers return
// them. std::to_string writes six decimals, so a score of 95 arrives as 95.000000 and an x of
// -117.19568 as -117.195680. Rows that need integers or very small numbers write their JSON by
// hand.
std::string Candidate(double score, double x, double y)
{
  return R"({"address":"a","location":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(},"score":)" +
         std::to_string(score) + "}";
}

class GeoCodeAnswerTest : public GeoCodeFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GeoCodeAnswerTest, EndsInALocationOrAFailureText)
{
  const AnswerCase& c = GetParam();
  const std::string file = AnswerFile(c.answer);
  // Both strings start with a text that no answer contains, so a reader that clears or half fills
  // them before it fails is noticed.
  std::string latitude = "kept latitude";
  std::string longitude = "kept longitude";
  std::string error;
  EXPECT_EQ(c.reader(file, latitude, longitude, error), c.result);
  // On success the error text is not compared, so a reader may leave it as it was.
  if (c.result == 1) {
    EXPECT_EQ(latitude, c.latitude);
    EXPECT_EQ(longitude, c.longitude);
  } else {
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(latitude, "kept latitude");
    EXPECT_EQ(longitude, "kept longitude");
  }
}

// The rows keep c_str() pointers into this string and the next one, so both must outlive the tests
// and must not change; as constants at namespace scope they do.
const std::string kNoLocation = "Server could not find a location for the entered address";
const std::string kCandidateError = "Candidate address parsing error";

// The ESRI rows fix the choice among candidates. The highest score wins and the first of equals is
// kept: of 80, 95 and 95 the second candidate gives the result. Latitude 90 and longitude -180 are
// already out of range. A candidate with latitude 95 spoils the answer even if a better valid one
// follows, while an entry without a location is passed over when its score is below the best so
// far. A score of 0, or one given as text, selects nothing, which reads as "no location" and not
// as a parsing error.
INSTANTIATE_TEST_SUITE_P(
    Answers, GeoCodeAnswerTest,
    ::testing::Values(
        AnswerCase{"BingPoint", &ReadBingLocation, kBingPoint, 1, "47.64", "-122.13", ""},
        AnswerCase{"BingNotXml", &ReadBingLocation, "{\"not\":\"xml\"}", 0, "", "", "Unknown Bing server error"},
        AnswerCase{"BingWithoutPoint", &ReadBingLocation,
                   "<Response><ResourceSets><ResourceSet><Resources/></ResourceSet></ResourceSets></Response>", 0, "",
                   "", kNoLocation.c_str()},
        AnswerCase{"BingPointWithoutLongitude", &ReadBingLocation,
                   "<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>1</Latitude>"
                   "</Point></Location></Resources></ResourceSet></ResourceSets></Response>",
                   0, "", "", kNoLocation.c_str()},
        AnswerCase{"BingLatitudeAtTheWrongLevel", &ReadBingLocation,
                   "<Response><Latitude>1</Latitude><Longitude>2</Longitude></Response>", 0, "", "",
                   kNoLocation.c_str()},
        AnswerCase{"MapQuestLatLng", &ReadMapQuestLocation, kMapQuestLatLng, 1, "39.74", "-104.99", ""},
        AnswerCase{"MapQuestMessage", &ReadMapQuestLocation,
                   "<response><info><statusCode>403</statusCode><messages><message>Key is invalid</message>"
                   "<message>second</message></messages></info></response>",
                   0, "", "", "Key is invalid"},
        AnswerCase{"MapQuestEmptyLat", &ReadMapQuestLocation,
                   "<response><results><result><locations><location><latLng><lat/><lng>3</lng></latLng>"
                   "</location></locations></result></results><info><messages/></info></response>",
                   0, "", "", "MapQuest could not find a location for this address"},
        AnswerCase{"MapQuestEmptyMessage", &ReadMapQuestLocation,
                   "<response><info><messages><message/></messages></info></response>", 0, "", "",
                   "MapQuest could not find a location for this address"},
        AnswerCase{"MapQuestNotXml", &ReadMapQuestLocation, "", 0, "", "", "Unknown MapQuest server error"},
        AnswerCase{
            "EsriFirstOfTheBestWins", &ReadEsriLocation,
            Candidates(Candidate(80, 1, 2) + "," + Candidate(95, -117.19568, 34.05722) + "," + Candidate(95, 5, 6)), 1,
            "34.057220000000001", "-117.19568", ""},
        AnswerCase{"EsriIntegerCoordinates", &ReadEsriLocation, Candidates(R"({"score":1,"location":{"x":3,"y":-4}})"),
                   1, "-4", "3", ""},
        AnswerCase{"EsriLatitude90", &ReadEsriLocation, Candidates(Candidate(90, 10, 90)), 0, "", "",
                   kCandidateError.c_str()},
        AnswerCase{"EsriLongitudeMinus180", &ReadEsriLocation, Candidates(Candidate(90, -180, 10)), 0, "", "",
                   kCandidateError.c_str()},
        AnswerCase{"EsriBestWithoutLocation", &ReadEsriLocation,
                   Candidates(Candidate(40, 1, 2) + R"(,{"score":50,"x":1,"y":2})"), 0, "", "",
                   kCandidateError.c_str()},
        AnswerCase{"EsriInvalidMarkStays", &ReadEsriLocation,
                   Candidates(Candidate(40, 1, 95) + "," + Candidate(90, 1, 2)), 0, "", "", kCandidateError.c_str()},
        AnswerCase{"EsriLowerScoreWithoutLocationSkipped", &ReadEsriLocation,
                   Candidates(Candidate(90, 1, 2) + R"(,{"score":50},7,"text")"), 1, "2", "1", ""},
        AnswerCase{"EsriNotJson", &ReadEsriLocation, "<html>busy</html>", 0, "", "", kCandidateError.c_str()},
        AnswerCase{"EsriCandidatesMissing", &ReadEsriLocation, R"({"error":{"code":400}})", 0, "", "",
                   kCandidateError.c_str()},
        AnswerCase{"EsriEmptyCandidates", &ReadEsriLocation, Candidates(""), 0, "", "", kNoLocation.c_str()},
        AnswerCase{"EsriCandidatesNotArray", &ReadEsriLocation, R"({"candidates":{}})", 0, "", "", kNoLocation.c_str()},
        AnswerCase{"EsriAllScoresZero", &ReadEsriLocation,
                   Candidates(Candidate(0, 1, 2) + R"(,{"score":"99","location":{"x":1,"y":2}})"), 0, "", "",
                   kNoLocation.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// Seventeen significant digits are enough to read the same double back, at the price of showing
// its rounding: 0.1 has no exact binary form and comes out as 0.10000000000000001.
TEST_F(GeoCodeFixture, TheCoordinatesHaveSeventeenSignificantDigits)
{
  std::string latitude;
  std::string longitude;
  std::string error;
  // Written by hand because Candidate would turn 1e-7 into 0.000000.
  const std::string answer = Candidates(R"({"score":10,"location":{"x":1e-7,"y":-0.1}})");
  ASSERT_EQ(ReadEsriLocation(AnswerFile(answer), latitude, longitude, error), 1) << error;
  EXPECT_EQ(longitude, "9.9999999999999995e-08");
  EXPECT_EQ(latitude, "-0.10000000000000001");
}

TEST_F(GeoCodeFixture, FailuresOfTheXmlServicesAreLogged)
{
  std::string latitude;
  std::string longitude;
  std::string error;
  const std::string bing = AnswerFile("not xml");
  EXPECT_EQ(ReadBingLocation(bing, latitude, longitude, error), 0);
  // Well-formed XML, so loading succeeds, but it has neither a location nor messages. That leads
  // to the last branch of the reader, the one that logs the file's path for whoever has to look
  // into the answer.
  const std::string mapQuest = AnswerFile("<response><info/></response>");
  EXPECT_EQ(ReadMapQuestLocation(mapQuest, latitude, longitude, error), 0);
  // The element is never closed, so this fails while loading, before any path is searched.
  const std::string broken = AnswerFile("<response>");
  EXPECT_EQ(ReadMapQuestLocation(broken, latitude, longitude, error), 0);
  const auto errors = LogMessages(m_log.Text(), "ERR ");
  // The whole list is compared, so an additional error line or another order fails too. The
  // spelling "Unknow" is that of the log texts in the readers; the messages for the user are
  // separate strings.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Unknow Bing server error", "See file: " + mapQuest + " for error description",
                                      "Unknow MapQuest server error"}));
}

TEST_F(GeoCodeFixture, AnEsriAnswerThatCannotBeReadIsAnInvalidResponse)
{
  std::string latitude = "kept";
  std::string longitude = "kept";
  std::string error;
  // The folder exists but nothing creates this file, so the reader fails on opening it and not on
  // its content.
  const std::string missing = (m_answers.Path() / "missing.tmp").string();
  EXPECT_EQ(ReadEsriLocation(missing, latitude, longitude, error), 0);
  EXPECT_EQ(error, "Invalid ESRI Geolocation service response.");
  const auto errors = LogMessages(m_log.Text(), "ERR ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Invalid Geocode Service Response Path:" + missing);

  // The content is a good answer with a valid candidate, so only the missing right to read it can
  // cause the failure.
  const std::string file = AnswerFile(Candidates(Candidate(90, 1, 2)));
  // Permission bits do not hold back root, under which tests often run in containers, so the check
  // has to run without those rights.
  RunUnprivileged({m_answers.Path()}, [&] {
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // A fresh string, because `error` still holds the same text from the first call and would hide
    // a second call that sets nothing.
    std::string unreadError;
    EXPECT_EQ(ReadEsriLocation(file, latitude, longitude, unreadError), 0);
    EXPECT_EQ(unreadError, "Invalid ESRI Geolocation service response.");
    EXPECT_EQ(latitude, "kept");
  });
}

// The whole way for both services: the slot found by the provider's name, the download, then the
// reading of the stored answer.
TEST_F(GeoCodeFixture, TheXmlServicesReadTheirDownloadedAnswer)
{
  m_server.SetReply("/bing", {200, kBingPoint, "application/xml"});
  m_server.SetReply("/mapquest", {200, kMapQuestLatLng, "application/xml"});
  SetSlot(0, "Bing", m_server.Origin(), "/bing?q={ADDRESS}");
  SetSlot(1, "MapQuest", m_server.Origin(), "/mapquest?q={ADDRESS}");
  std::string latitude;
  std::string longitude;
  std::string error;
  CGeoCodeBing bing;
  // PrepareRequest has to come first, as it fetches the answer that GetLocation then reads. ASSERT
  // ends the test here, since without a download the next check would say nothing.
  ASSERT_EQ(bing.PrepareRequest("a", "Bing", error), 1) << error;
  EXPECT_EQ(bing.GetLocation(latitude, longitude, error), 1) << error;
  EXPECT_EQ(latitude + "," + longitude, "47.64,-122.13");
  CGeoCodeMapQuest mapQuest;
  ASSERT_EQ(mapQuest.PrepareRequest("a", "MapQuest", error), 1) << error;
  EXPECT_EQ(mapQuest.GetLocation(latitude, longitude, error), 1) << error;
  // The strings still held Bing's position before this call, so equality shows that both were
  // overwritten.
  EXPECT_EQ(latitude + "," + longitude, "39.74,-104.99");
}

}  // namespace
