// The "Measurement Points" page's rules: stations and distances as typed, the rows read back into
// the line with their checks, the rows shown for the line's points, the help texts, the column
// widths and the raw-file import.

#include "measure/stations/StationPointsPage.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace station_points_page_test {

using Row = std::vector<std::string>;
// 100 logical units a foot, and a metre.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
const kDgmScale kMetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
// Two logical units a foot: halves show the scale's rounding.
const kDgmScale kCoarseFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 2);

// Holds one station line and, on demand, a page over it. Grid rows typed by a test reach the line
// through SaveToStationLine, points put into the line reach the grid through Load, and Points()
// reads the result. Members are built in declaration order and destroyed in reverse, so the
// profile and the strings are there before the application object, and the page goes before the
// line it was built over.
class StationPointsPageTest : public ::testing::Test {
protected:
  // The query reads m_messageDisplay at each call, so a test can switch messages off in its body.
  // That field is declared before m_previousDisplay and so has its value before the lambda is
  // installed.
  StationPointsPageTest() : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    // The two direction patterns take the letters from 8616 and 8617 in place of %c, which gives
    // the choices "Left (N)" and "Right (S)" that the rows must use. The message patterns take the
    // point's ID for %1.
    for (const auto& [number, text] :
         std::vector<std::pair<UINT, std::string>>{{5585, "Left (%c)"},
                                                   {5586, "Right (%c)"},
                                                   {5588, "ID,Description,Station,Dir,Distance"},
                                                   {5592, "Station value is too large for point %1"},
                                                   {5593, "Distance value is too large for point %1"},
                                                   {5594, "Please select a direction for point %1"},
                                                   {8616, "N"},
                                                   {8617, "S"},
                                                   {5864, "meters"},
                                                   {5875, "feet"}})
      m_strings.Set(number, text);
  }
  // The installed lambda captures this, so it must not stay in place after the fixture is gone.
  ~StationPointsPageTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // The page over the line with the rows in place of the line's points.
  StationPointsPage& PageWith(const std::vector<Row>& rows, const kDgmScale& scale = kFeet, bool metric = false)
  {
    // Each call replaces the page, so a reference from an earlier call dangles. The grid starts
    // empty because Load is not called here.
    m_page = std::make_unique<StationPointsPage>(m_line, scale, metric);
    for (const Row& row : rows)
      m_page->Grid().AddRow(row);
    return *m_page;
  }
  // Copies of station, offset, ID and description in the line's order. Being copies, they stay
  // comparable after a save has replaced the point objects. Offsets are signed: left of the line
  // is positive, right is negative.
  std::vector<std::tuple<std::int32_t, std::int32_t, std::string, std::string>> Points() const
  {
    std::vector<std::tuple<std::int32_t, std::int32_t, std::string, std::string>> points;
    for (const auto& point : m_line.Qry_StationPoints())
      points.emplace_back(point->Qry_Station(), point->Qry_Offset(), point->GetId(), point->GetDescription());
    return points;
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  int m_messageDisplay = 1;
  IntSettingQuery m_previousDisplay;
  CAppCommon m_app{ModuleHooks()};
  kStationLn m_line;
  std::unique_ptr<StationPointsPage> m_page;
};

// One table covers both parsers, each result brought to logical units so that rounding shows as
// well.
TEST_F(StationPointsPageTest, ParsesStationsAndDistancesAsTyped)
{
  struct Case {
    const char* name;
    const kDgmScale& scale;
    // The unit the text is typed in, which need not be the unit of the scale: 3 metres at the feet
    // scale are 9.8425 feet, so 984 logical units.
    bool metric;
    // True goes through ParseStation, false through ParseDistance, where the case names the cell
    // the text would stand in.
    bool station;
    std::string text;
    int logical;
  };
  // With an increment of 100, "2+15" is 2 * 100 + 15 = 215 feet, so 21500. The sign covers the
  // whole station: "-2+15" is -215 feet, not -185. A second number after a blank is inches, so "17
  // 6" is 17.5 feet. At two units a foot, 1.3 feet are 2.6 units and become 3, while 1.25 feet are
  // exactly 2.5 and become 2; negative values mirror this.
  const Case cases[] = {
      {"segment form", kFeet, false, true, "2+15", 21500},
      {"segment form behind the zero point", kFeet, false, true, "-2+15", -21500},
      {"a leading plus only", kFeet, false, true, "+215", 21500},
      {"feet and inches", kFeet, false, true, "17 6", 1750},
      {"feet and inches after blanks", kFeet, false, false, " 17   6 ", 1750},
      {"segment with feet and inches", kFeet, false, true, "0+14 6", 1450},
      {"empty", kFeet, false, true, "", 0},
      {"blanks only", kFeet, false, false, "   ", 0},
      {"metric ignores what follows the number", kMetres, true, true, "12.5abc", 1250},
      {"metric segment", kMetres, true, true, "2+4", 20400},
      {"metres typed at a feet scale", kFeet, true, false, "3", 984},
      {"beyond a half rounds away from zero", kCoarseFeet, false, true, "1.3", 3},
      {"beyond a negative half rounds away from zero", kCoarseFeet, false, true, "-1.3", -3},
      {"an exact half stays truncated as the scale rounds", kCoarseFeet, false, true, "1.25", 2},
      {"an exact negative half stays truncated", kCoarseFeet, false, true, "-1.25", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationPointsPage page(m_line, c.scale, c.metric);
    // Set on the page, so the segment cases do not depend on the increment m_line happens to have.
    page.SetIncrement(100);
    // ParseStation already answers in logical units, whereas ParseDistance answers in the unit it
    // is handed and still has to go through the scale.
    const int value = c.station ? page.ParseStation(c.text)
                                : c.scale.WorldToLogical(page.ParseDistance(c.text, c.scale.Qry_WorldUnit()));
    EXPECT_EQ(value, c.logical);
  }
}

// The page takes the line's increment when it is built, then uses its own: "2+15" is first 2 * 50
// + 15 = 115 feet, and 215 feet once the page's increment is 100.
TEST_F(StationPointsPageTest, StationsUseThePagesCurrentIncrement)
{
  m_line.SetIncrement(50);
  StationPointsPage page(m_line, kFeet, false);
  EXPECT_EQ(page.ParseStation("2+15"), 11500);
  page.SetIncrement(100);
  EXPECT_EQ(page.ParseStation("2+15"), 21500);
}

// Each case has one faulty row. In the first two a good row comes before it, so a save that wrote
// rows as it checked them would already have changed the line.
TEST_F(StationPointsPageTest, SavingChecksEachRowAndLeavesTheLineAloneOnAFault)
{
  struct Case {
    const char* name;
    std::vector<Row> rows;
    // Row and column of the cell to open for correction, both counted from 0: column 2 is the
    // station, 3 the direction and 4 the distance.
    std::optional<GridCell> open;
    std::string message;
  };
  // A row that passes the checks, in the column order ID, description, station, direction,
  // distance.
  const Row good = {"A", "kerb", "10", "Left (N)", "2"};
  // 120000 feet are 12,000,000 logical units, which is refused for stations and distances alike.
  // The limit also holds behind the zero point: with the page's increment of 25, "-1+114300" is
  // -114325 feet. A direction is demanded even at distance 0, where it would make no difference to
  // the offset.
  const Case cases[] = {
      {"a station too large",
       {good, {"B", "", "120000", "Left (N)", "1"}},
       GridCell{1, 2},
       "Station value is too large for point B"},
      {"a distance too large",
       {good, {"C", "", "1", "Right (S)", "120000"}},
       GridCell{1, 4},
       "Distance value is too large for point C"},
      {"a point on the line without direction",
       {{"D", "", "5", "", "0"}, good},
       GridCell{0, 3},
       "Please select a direction for point D"},
      {"a station behind the line too large",
       {{"E", "", "-1+114300", "Left (N)", "1"}},
       GridCell{0, 2},
       "Station value is too large for point E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_line.DeleteAllPoints();
    // A recognisable point that must still be there after the refused save.
    m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(7, 8, "old", ""));
    m_line.SetIncrement(100);
    StationPointsPage& page = PageWith(c.rows);
    // Differs from the line's 100, so the last check in the loop shows that a refused save does
    // not pass on the increment either.
    page.SetIncrement(25);
    MessageBoxRecorder boxes;
    std::optional<GridCell> open;
    EXPECT_FALSE(page.SaveToStationLine(open));
    EXPECT_EQ(open, c.open);
    // Exactly one message, with the ID of the faulty row filled in.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Points().size(), 1u);
    EXPECT_EQ(std::get<2>(Points().at(0)), "old");
    EXPECT_EQ(m_line.Qry_Increment(), 100);
  }
}

// The old point disappears and the rows become the points in grid order. A row with station 0 and
// distance 0 is dropped even when its ID, description and direction are filled in.
TEST_F(StationPointsPageTest, SavingReplacesThePointsInRowOrder)
{
  m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(7, 8, "old", ""));
  StationPointsPage& page = PageWith({{"B", "skid", "1+5", "Right (S)", "2 6"},
                                      {"gone", "though described", "0", "Left (N)", "0"},
                                      {"A", "", "-3", "Left (N)", "0.5"}});
  // Set after the rows are typed but still decisive, because the texts are parsed on saving: "1+5"
  // is 1 * 10 + 5 = 15 feet.
  page.SetIncrement(10);
  std::optional<GridCell> open;
  ASSERT_TRUE(page.SaveToStationLine(open));
  EXPECT_EQ(open, std::nullopt);
  using Point = std::tuple<std::int32_t, std::int32_t, std::string, std::string>;
  // "2 6" on the right is 2.5 feet and is stored as -250; 0.5 feet on the left stay positive as
  // 50. The station -3 keeps its own sign whatever the direction.
  EXPECT_EQ(Points(), (std::vector<Point>{{1500, -250, "B", "skid"}, {-300, 50, "A", ""}}));
  EXPECT_EQ(m_line.Qry_Increment(), 10);
}

// The return value and the cell to open must not depend on whether a message is shown, or the user
// could not find the faulty row.
TEST_F(StationPointsPageTest, MessagesStaySilentWithMessageDisplayOffButTheCellStillOpens)
{
  m_messageDisplay = 0;
  StationPointsPage& page = PageWith({{"D", "", "5", "", "0"}});
  MessageBoxRecorder boxes;
  std::optional<GridCell> open;
  EXPECT_FALSE(page.SaveToStationLine(open));
  EXPECT_EQ(open, (GridCell{0, 3}));
  EXPECT_TRUE(boxes.shown.empty());
}

// Covers a left offset, a right offset and an offset of 0. The sign of the offset becomes the
// direction text and the distance shows only the size, so saving has to join the two again without
// loss.
TEST_F(StationPointsPageTest, LoadShowsThePointsAndReadsBackTheSame)
{
  m_line.SetIncrement(100);
  m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(21550, 300, "1", "tyre"));
  // Offset 0 is displayed with a direction, so reading the row back does not run into the
  // missing-direction check. The station of -12 feet keeps it from being dropped as an all-zero
  // row.
  m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(-1200, 0, "2", ""));
  m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(800, -475, "3", "glass"));
  StationPointsPage& page = PageWith({});
  page.Load();
  const StationPointsGrid& grid = page.Grid();
  ASSERT_EQ(grid.Qry_RowCount(), 3);
  EXPECT_EQ(grid.Qry_Choices(), (std::vector<std::string>{"Left (N)", "Right (S)"}));
  EXPECT_EQ((Row{grid.Qry_Text(0, 0), grid.Qry_Text(0, 1), grid.Qry_Text(0, 3)}), (Row{"1", "tyre", "Left (N)"}));
  EXPECT_EQ(grid.Qry_Text(1, 3), "Right (S)") << "an offset of 0 shows the right side";
  EXPECT_EQ(grid.Qry_Text(2, 3), "Right (S)");
  EXPECT_EQ(grid.Qry_Text(2, 4).find('-'), std::string::npos) << "the distance is never negative";
  // Taken before saving, which replaces the points in the line.
  const auto before = Points();
  std::optional<GridCell> open;
  ASSERT_TRUE(page.SaveToStationLine(open));
  EXPECT_EQ(Points(), before);
}

// The new row already carries the ID "1" and zeros, but no direction: that is left for the user to
// choose.
TEST_F(StationPointsPageTest, AnEmptyLineGetsOneNewRow)
{
  StationPointsPage& page = PageWith({});
  page.Load();
  ASSERT_EQ(page.Grid().Qry_RowCount(), 1);
  EXPECT_EQ((Row{page.Grid().Qry_Text(0, 0), page.Grid().Qry_Text(0, 1), page.Grid().Qry_Text(0, 2),
                 page.Grid().Qry_Text(0, 3), page.Grid().Qry_Text(0, 4)}),
            (Row{"1", "", "0", "", "0"}));
}

TEST_F(StationPointsPageTest, IncrementIsAWholeNumberUpTo1000)
{
  StationPointsPage& page = PageWith({});
  MessageBoxRecorder boxes;
  // Empty, above the range, below the range, a fraction and a word: each is refused with a message
  // of its own.
  for (const char* bad : {"", "1001", "-1", "12.5", "ten"}) {
    EXPECT_FALSE(page.ExchangeIncrement(bad)) << bad;
  }
  EXPECT_EQ(boxes.shown.size(), 5u);
  // Blanks around the number are accepted, and both ends of the range, 0 and 1000, are valid.
  EXPECT_TRUE(page.ExchangeIncrement(" 1000 "));
  EXPECT_EQ(page.Qry_Increment(), 1000);
  EXPECT_TRUE(page.ExchangeIncrement("0"));
  EXPECT_EQ(page.Qry_Increment(), 0);
}

// The first column gets its argument plus 10. What is left after that and the third argument is
// cut into five shares, two for the description and one for each other column. For 400: 400 - 31 -
// 17 = 352, a share is 70 and 2 units stay unused; for 300 the 255 left divide evenly into 51.
TEST_F(StationPointsPageTest, ColumnWidthsShareTheGrid)
{
  EXPECT_EQ(StationPointsColumnWidths(21, 400, 17), (std::vector<int>{31, 140, 70, 70, 70}));
  EXPECT_EQ(StationPointsColumnWidths(20, 300, 15), (std::vector<int>{30, 102, 51, 51, 51}));
}

// Each text is replaced by its own number in brackets, so the expected strings show which parts
// are joined and in which order.
TEST_F(StationPointsPageTest, HelpTextsAreComposedPerFieldAndUnit)
{
  for (UINT number : {5569u, 5570u, 5572u, 5573u, 5574u, 5575u, 5578u, 5579u, 5581u, 5582u, 5583u})
    m_strings.Set(number, "<" + std::to_string(number) + ">");
  // The two texts with %1 receive the unit name, "feet" or "meters", from the fixture's strings.
  m_strings.Set(5571, "<5571 %1>");
  m_strings.Set(5580, "<5580 %1>");
  const std::string blank = "\r\n\r\n";
  struct Case {
    const char* name;
    bool metric;
    std::string increment;
    int column;
    std::string help;
  };
  // Feet add text 5578, which metres do not have. For stations the increment field chooses between
  // segments and the plain zero point: "0", also with a blank before it, counts as no segments,
  // while an empty field is treated like a segment increment.
  const Case cases[] = {
      {"ID", false, "100", 0, "<5579>"},
      {"Description", true, "100", 1, "<5569>"},
      {"Dir", false, "100", 3, "<5570>"},
      {"Distance in feet", false, "100", 4, "<5571 feet>" + blank + "<5578>" + blank + "<5583>"},
      {"Distance in metres", true, "100", 4, "<5571 meters>" + blank + "<5583>"},
      {"Station in feet by segments", false, "100", 2,
       "<5581>" + blank + "<5578>" + blank + "<5573>" + blank + "<5583>"},
      {"Station in feet from the zero point", false, "0", 2,
       "<5582>" + blank + "<5578>" + blank + "<5572>" + blank + "<5583>"},
      {"Station in metres by segments", true, "25", 2, "<5581>" + blank + "<5574>" + blank + "<5583>"},
      {"Station in metres from the zero point", true, " 0", 2, "<5582>" + blank + "<5575>" + blank + "<5583>"},
      {"Station with an empty increment field", true, "", 2, "<5581>" + blank + "<5574>" + blank + "<5583>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationPointsGrid grid(c.metric);
    // The grid asks for the increment through this function instead of holding a copy. The
    // captured case outlives the grid, which ends with the loop pass.
    grid.SetIncrementSource([&c] { return c.increment; });
    EXPECT_EQ(grid.Qry_HelpText(c.column), c.help);
  }
  EXPECT_EQ(IncrementFieldHelp(false), "<5580 feet>");
  EXPECT_EQ(IncrementFieldHelp(true), "<5580 meters>");
}

// Runs a missing file, a readable file without points and a good file in turn over the same page.
// Only the last may change the line.
TEST_F(StationPointsPageTest, ImportReplacesThePointsOrKeepsThemOnFailure)
{
  m_strings.Set(5584, "Error opening LTI file ");
  m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(7, 8, "old", ""));
  StationPointsPage& page = PageWith({});
  page.Load();
  const TempFolder folder("station-import");
  const std::string dir = folder.Path().string();
  std::string error;
  EXPECT_FALSE(page.ImportRawFile(dir + "/missing.raw", error));
  // The path is appended directly to the string, which is why text 5584 ends in a blank.
  EXPECT_EQ(error, "Error opening LTI file " + dir + "/missing.raw");
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_EQ(std::get<2>(Points()[0]), "old");

  const std::string empty = dir + "/empty.raw";
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the import opens the file.
  std::ofstream(empty) << "HDR nothing\r\n";
  EXPECT_FALSE(page.ImportRawFile(empty, error)) << "a file without points";
  EXPECT_EQ(std::get<2>(Points().at(0)), "old");

  const std::string raw = dir + "/shot.raw";
  std::ofstream(raw) << "PT=P7,X=2.0,Y=15.0,DESC=\"pole\"\r\n";
  // Drops the text left by the refused imports, so that a message printed by the next check
  // belongs to this import.
  error.clear();
  ASSERT_TRUE(page.ImportRawFile(raw, error)) << error;
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_EQ(page.Grid().Qry_RowCount(), 1);
  // The import renews both the line and the grid: the single row shows the ID of the new point.
  EXPECT_EQ(page.Grid().Qry_Text(0, 0), std::get<2>(Points()[0]));
}

}  // namespace station_points_page_test
