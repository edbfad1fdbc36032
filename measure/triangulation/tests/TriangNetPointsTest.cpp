// The "Measurement Points" dialog's rules: the rows read back into the net with their checks, the
// rows shown for the net's marker points, each cell's editor, list and help, the Pt columns skipped
// with two reference points, distances shown in the length format once typed, the highlight of the
// row's reference pair, the dialog's place away from the net and its controls following its size.

#include "measure/triangulation/TriangNetPoints.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace triang_net_points_test {

using triang_net_fixture::kCentimetres;
using Row = std::vector<std::string>;
using Column = TriangNetPointsGrid::Column;
// 100 logical units a foot.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Builds the dialog's rules without a window: PointsWith fills the grid with rows as if typed, the
// tests drive the grid or SaveToNet, and Markers reads the result back from either net in a form
// that compares directly.
class TriangNetPointsTest : public triang_net_fixture::TriangNetTest {
protected:
  // Installing the query returns the one it replaces, which the destructor puts back. The lambda
  // captures this, so it must not stay installed once the fixture is gone.
  TriangNetPointsTest() : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    // Short texts stand for the long help strings; those with %1 to %5 keep their placeholders so
    // the tests can check what is filled in. String 5842 holds the seven column titles in column
    // order.
    for (const auto& [number, text] : std::vector<std::pair<UINT, std::string>>{
             {5842, "ID,Description,Pt 1,Distance 1,Pt 2,Distance 2,Direction"},
             {5843, "Unshaded"},
             {5844, "Shaded"},
             {5845, "id help"},
             {5846, "description help"},
             {5847, "Enter the distance from reference point %1 to the evidence."},
             {5848, "first pt help"},
             {5849, "second pt help"},
             {5850, "Note: First select the reference point's identifier in the PT %1 column."},
             {5851, "Select Shaded or Unshaded relative to reference points %1 and %2."},
             {5852, "feet units"},
             {5853, "metric units"},
             {5854, "To remove a measurement point, enter 0 (zero) in both Distance cells."},
             {5855, "Please enter an ID number or letter for measurement point %1."},
             {5856, "Distance value (from point %1) is too large for point %2"},
             {5857, "Please select a region (shaded/unshaded) for point %1"},
             {5858, "Incorrect for %1: circles at %2 and %3 with radius values %4 and %5."},
             {5859, "Select the letter corresponding to the reference point from which the measurement was made."},
             {5860, "no pt help"}})
      m_strings.Set(number, text);
  }
  ~TriangNetPointsTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // The dialog's rules over a working copy of the net with the rows in place of its markers.
  TriangNetPoints& PointsWith(const std::vector<Row>& rows, const kDgmScale& scale = kCentimetres, bool metric = true)
  {
    // The copy is taken here, so markers and reference points a test needs in it must be added to
    // m_net before the call. Each call replaces both objects, and a reference returned by an
    // earlier call is dead after the next.
    m_copy = std::make_unique<kTriangNet>(*m_net);
    m_points = std::make_unique<TriangNetPoints>(*m_net, *m_copy, &m_window.context, scale, metric);
    for (const Row& row : rows)
      m_points->Grid().AddRow(row);
    // Wide enough to be entered, as the window lays them out.
    for (int column = 0; column < Column::kColumnCount; ++column)
      m_points->Grid().SetColumnWidth(column, 60);
    return *m_points;
  }
  // A third reference point C, 8 m up from A.
  DWORD AddC()
  {
    m_net->AddRefPoint(std::make_unique<kRefPt>(SPoint(0, 800)));
    std::vector<DWORD> ids;
    m_net->Qry_RefPtIds(ids);
    // Relies on Qry_RefPtIds listing points in the order they were added, as the base fixture does
    // when it takes the first two for A and B.
    return ids.back();
  }
  // Each tuple holds name, first reference, first distance, second reference, second distance and
  // shaded, so std::get<2> and std::get<4> are the distances and std::get<5> the side.
  static std::vector<std::tuple<std::string, DWORD, double, DWORD, double, bool>> Markers(const kTriangNet& net)
  {
    std::vector<kMarkerTrPt*> markers;
    net.Qry_Markers(markers);
    std::vector<std::tuple<std::string, DWORD, double, DWORD, double, bool>> out;
    for (const kMarkerTrPt* marker : markers)
      out.emplace_back(marker->GetName(), marker->Qry_FirstRef(), marker->Qry_FirstDistance(), marker->Qry_SecondRef(),
                       marker->Qry_SecondDistance(), marker->Qry_Shaded());
    return out;
  }

  // Read by the installed query each time it is asked, so a test can switch messages off after
  // construction. It is declared ahead of m_previousDisplay, whose initialiser installs that
  // query.
  int m_messageDisplay = 1;
  IntSettingQuery m_previousDisplay;
  CAppCommon m_app{ModuleHooks()};
  triang_net_fixture::RecordingWindowContext m_window;
  // Declared before m_points, which is built over this copy, so that m_points is destroyed first.
  std::unique_ptr<kTriangNet> m_copy;
  std::unique_ptr<TriangNetPoints> m_points;
};

// Every case has one faulty row. Saving must return false, name the cell to open, show exactly one
// message and leave the copy's markers alone, even when a good row comes before the faulty one.
TEST_F(TriangNetPointsTest, SavingChecksEachRowAndKeepsTheMarkersOnAFault)
{
  struct Case {
    const char* name;
    std::vector<Row> rows;
    GridCell open;
    std::string message;
  };
  const Row good = {"P1", "kerb", "A", "6", "B", "8", "Shaded"};
  const std::string apart = "Incorrect for Q: circles at A and B with radius values ";
  // The first case's ID is two spaces, which counts as no ID, so the message falls back on the row
  // number: index 1 is shown as 2. Radii 2 and 3 cannot meet across 10 m, since 2 + 3 < 10. Text
  // that does not parse and negative distances get the same message with the typed text quoted,
  // and the second distance is opened only when the first one reads well.
  const Case cases[] = {
      {"a distance without an ID names the row number",
       {good, {"  ", "glass", "A", "6", "B", "8", "Shaded"}},
       {1, Column::kIdColumn},
       "Please enter an ID number or letter for measurement point 2."},
      {"Pt 1 names no reference point",
       {{"Q", "", "C", "6", "B", "8", "Shaded"}},
       {0, Column::kFirstPtColumn},
       "Select the letter corresponding to the reference point from which the measurement was made."},
      {"distance 1 too large",
       {{"Q", "", "A", "200000", "B", "8", "Shaded"}},
       {0, Column::kFirstDistanceColumn},
       "Distance value (from point A) is too large for point Q"},
      {"Pt 2 empty",
       {{"Q", "", "A", "6", "", "8", "Shaded"}},
       {0, Column::kSecondPtColumn},
       "Select the letter corresponding to the reference point from which the measurement was made."},
      {"distance 2 too large",
       {{"Q", "", "A", "6", "B", "200000", "Shaded"}},
       {0, Column::kSecondDistanceColumn},
       "Distance value (from point B) is too large for point Q"},
      {"no direction",
       {{"Q", "", "A", "6", "B", "8", ""}},
       {0, Column::kDirectionColumn},
       "Please select a region (shaded/unshaded) for point Q"},
      {"circles that do not meet",
       {good, {"Q", "", "A", "2", "B", "3", "Shaded"}},
       {1, Column::kFirstDistanceColumn},
       apart + "2 and 3."},
      {"two distances that do not parse",
       {{"Q", "", "A", "abc", "B", "x y", "Shaded"}},
       {0, Column::kFirstDistanceColumn},
       apart + "abc and x y."},
      {"two negative distances",
       {{"Q", "", "A", "-5", "B", "-3", "Shaded"}},
       {0, Column::kFirstDistanceColumn},
       apart + "-5 and -3."},
      {"a second distance that does not parse",
       {{"Q", "", "A", "6", "B", "far", "Shaded"}},
       {0, Column::kSecondDistanceColumn},
       apart + "6 and far."},
  };
  // Stands in the net before each copy is made; finding it alone afterwards shows that no row was
  // saved before the fault was found.
  AddMarker(6, 8, false, "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangNetPoints& points = PointsWith(c.rows);
    // Made anew for each case, so the one expected text cannot be left over from the case before.
    MessageBoxRecorder boxes;
    std::optional<GridCell> open;
    EXPECT_FALSE(points.SaveToNet(open));
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    // Stops here if the list is empty, because the next line takes its first element.
    ASSERT_EQ(Markers(*m_copy).size(), 1u);
    EXPECT_EQ(std::get<0>(Markers(*m_copy)[0]), "old");
  }
}

TEST_F(TriangNetPointsTest, SavingReplacesTheMarkersInRowOrder)
{
  AddMarker(6, 8, false, "old");
  // Four rows give two markers. The spaces around P1 are dropped and the direction matches in any
  // case. Rows with zero in both distances are left out before their other cells are checked, so
  // the third passes with no ID and no direction, and its "0 m" counts as zero too. P2 names B
  // first, and that order is kept.
  TriangNetPoints& points = PointsWith({{" P1 ", "kerb", "A", "6", "B", "8", "sHaDeD"},
                                        {"gone", "", "A", "0", "B", "0", "Shaded"},
                                        {"", "", "A", "0 m", "B", "0", ""},
                                        {"P2", "", "B", "8", "A", "6", "Unshaded"}});
  MessageBoxRecorder boxes;
  std::optional<GridCell> open;
  ASSERT_TRUE(points.SaveToNet(open));
  EXPECT_FALSE(open);
  EXPECT_TRUE(boxes.Texts().empty());
  using Marker = std::tuple<std::string, DWORD, double, DWORD, double, bool>;
  EXPECT_EQ(Markers(*m_copy),
            (std::vector<Marker>{{"P1", m_a, 6.0, m_b, 8.0, true}, {"P2", m_b, 8.0, m_a, 6.0, false}}));
  EXPECT_EQ(Markers(*m_net).size(), 1u) << "the shown net keeps its markers";
}

TEST_F(TriangNetPointsTest, MessagesStaySilentWithMessageDisplayOffButTheCellStillOpens)
{
  m_messageDisplay = 0;
  // The direction is missing, which would normally bring up a message; with the setting at 0 only
  // the cell to open reports the fault.
  TriangNetPoints& points = PointsWith({{"Q", "", "A", "6", "B", "8", ""}});
  MessageBoxRecorder boxes;
  std::optional<GridCell> open;
  EXPECT_FALSE(points.SaveToNet(open));
  EXPECT_EQ(open, (GridCell{0, Column::kDirectionColumn}));
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TriangNetPointsTest, LoadShowsTheMarkersAndReadsBackTheSame)
{
  for (const bool metric : {true, false}) {
    SCOPED_TRACE(metric ? "metres" : "feet");
    // The same m_net serves both passes, so the first pass's markers must go before the two are
    // added again.
    m_net->RemoveAllMarkers();
    AddMarker(6, 8, true, "P1");
    AddMarkerTo(*m_net, m_b, 8.0, m_a, 6.0, false, "P2", "glass");
    // The net keeps its scale of 100 units a metre while the dialog's scale changes, so the second
    // pass takes metre distances through feet text and back.
    TriangNetPoints& points = PointsWith({}, metric ? kCentimetres : kFeet, metric);
    points.Load();
    const TriangNetPointsGrid& grid = points.Grid();
    ASSERT_EQ(grid.Qry_RowCount(), 2);
    EXPECT_EQ(grid.Qry_Text(0, Column::kFirstPtColumn), "A");
    EXPECT_EQ(grid.Qry_Text(0, Column::kDirectionColumn), "Shaded");
    EXPECT_EQ(grid.Qry_Text(1, Column::kDescriptionColumn), "glass");
    EXPECT_EQ(grid.Qry_Text(1, Column::kFirstPtColumn), "B");
    EXPECT_EQ(grid.Qry_Text(1, Column::kDirectionColumn), "Unshaded");
    std::optional<GridCell> open;
    ASSERT_TRUE(points.SaveToNet(open));
    // Compares the net the rows were loaded from with the copy they were saved to, marker by
    // marker in row order.
    const auto before = Markers(*m_net);
    const auto after = Markers(*m_copy);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(std::get<0>(after[i]), std::get<0>(before[i]));
      // The distances have been through text in the length format, which may round them, so they
      // need only agree to within 0.01.
      EXPECT_NEAR(std::get<2>(after[i]), std::get<2>(before[i]), 0.01);
      EXPECT_NEAR(std::get<4>(after[i]), std::get<4>(before[i]), 0.01);
      EXPECT_EQ(std::get<5>(after[i]), std::get<5>(before[i]));
    }
  }
}

TEST_F(TriangNetPointsTest, AnEmptyNetGetsOneNewRowWithItsTwoLettersPreset)
{
  TriangNetPoints& points = PointsWith({});
  points.Load();
  ASSERT_EQ(points.Grid().Qry_RowCount(), 1);
  EXPECT_EQ(points.Grid().Qry_Text(0, 0), "1");
  // Starts at 1 because the ID was checked above and the list's first entry only keeps the indexes
  // in step. With two reference points the letters can only be A and B, so they are preset along
  // with zero distances.
  for (int column = 1; column < Column::kColumnCount; ++column)
    EXPECT_EQ(points.Grid().Qry_Text(0, column), (std::vector<std::string>{"", "", "A", "0", "B", "0", ""}[column]));
  AddC();
  // A new call is needed for the third point to reach the working copy; the earlier points
  // reference must not be used after it.
  TriangNetPoints& three = PointsWith({});
  three.Load();
  EXPECT_EQ(three.Grid().Qry_Text(0, Column::kFirstPtColumn), "") << "no preset with three points";
  EXPECT_EQ(three.Grid().Qry_Letters(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(TriangNetPointsTest, EachCellGetsItsEditorListAndHelp)
{
  // With a third point the Pt columns offer a real choice, so the lists below can show that the
  // letter in one Pt column is left out of the other.
  AddC();
  struct Case {
    const char* name;
    Row row;
    int column;
    CellEditorSpec spec;
    std::vector<std::string> choices;
    std::string help;
  };
  // Limits 4 and 32 hold under the fixture's empty profile. In "Pt 1 beside C" the list is A and B
  // because C is taken, and it drops at once because the cell is empty; "Pt 2 beside A" already
  // holds B, so it stays closed. A direction means nothing until both letters are known, so with a
  // Pt empty the cell gets a plain editor with blank text even though it holds "Shaded".
  const Case cases[] = {
      {"ID", {"1", "", "A", "6", "", "0", ""}, 0, {CellEditorKind::kEdit, 0, 4}, {}, "id help"},
      {"Description", {"1", "", "A", "6", "", "0", ""}, 1, {CellEditorKind::kEdit, 0, 32}, {}, "description help"},
      {"Pt 1 beside C",
       {"1", "", "", "6", "C", "0", ""},
       2,
       {CellEditorKind::kCombo, 0, 0, true},
       {"A", "B"},
       "first pt help"},
      {"Pt 2 beside A",
       {"1", "", "A", "6", "B", "0", ""},
       4,
       {CellEditorKind::kCombo, 0, 0, false},
       {"B", "C"},
       "second pt help"},
      {"Distance 1 with its letter",
       {"1", "", "A", "6", "", "0", ""},
       3,
       {CellEditorKind::kEdit},
       {},
       "Enter the distance from reference point A to the evidence.\r\n\r\nmetric units"},
      {"Distance 2 without its letter",
       {"1", "", "A", "6", "", "0", ""},
       5,
       {CellEditorKind::kEdit},
       {},
       "Note: First select the reference point's identifier in the PT 2 column."},
      {"Direction with both letters",
       {"1", "", "A", "6", "C", "0", "Shaded"},
       6,
       {CellEditorKind::kCombo, 0, 0, false},
       {"Unshaded", "Shaded"},
       "Select Shaded or Unshaded relative to reference points A and C."},
      {"Direction empty",
       {"1", "", "A", "6", "C", "0", ""},
       6,
       {CellEditorKind::kCombo, 0, 0, true},
       {"Unshaded", "Shaded"},
       "Select Shaded or Unshaded relative to reference points A and C."},
      {"Direction with a Pt empty",
       {"1", "", "A", "6", "", "0", "Shaded"},
       6,
       {CellEditorKind::kEdit, 0, 0, false, true},
       {"Unshaded", "Shaded"},
       "no pt help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangNetPoints& points = PointsWith({c.row});
    TriangNetPointsGrid& grid = points.Grid();
    // Must come before the queries: Qry_Choices takes no cell, so it can only answer for the one
    // opened here.
    ASSERT_TRUE(grid.EditCell(0, c.column));
    const CellEditorSpec spec = grid.Qry_EditorSpec({0, c.column});
    EXPECT_EQ(spec.editor, c.spec.editor);
    EXPECT_EQ(spec.textLimit, c.spec.textLimit);
    EXPECT_EQ(spec.dropAtOnce, c.spec.dropAtOnce);
    EXPECT_EQ(spec.blankText, c.spec.blankText);
    // An empty list in a case means that its list is not checked, not that it must be empty.
    if (!c.choices.empty()) {
      EXPECT_EQ(grid.Qry_Choices(), c.choices);
    }
    EXPECT_EQ(grid.Qry_CellHelp({0, c.column}), c.help);
    const bool distance = c.column == Column::kFirstDistanceColumn || c.column == Column::kSecondDistanceColumn;
    // The two distance columns have a note and the other five have none.
    EXPECT_EQ(grid.Qry_NoteText({0, c.column}).has_value(), distance);
  }
}

TEST_F(TriangNetPointsTest, TextLimitsAreReadWhenTheCellOpensAndFeetHelpTellsOfInches)
{
  TriangNetPoints& points = PointsWith({{"1", "", "A", "6", "B", "0", ""}}, kFeet, false);
  TriangNetPointsGrid& grid = points.Grid();
  // Created after the grid on purpose: limits of 7 and 12 appear only if the profile is read when
  // the editor is asked for, not when the dialog's rules are built.
  const TempProfile profile("[FM]\nRefPtIdMaxChars=7\nDescripMaxChars=12\n");
  EXPECT_EQ(grid.Qry_EditorSpec({0, 0}).textLimit, 7);
  EXPECT_EQ(grid.Qry_EditorSpec({0, 1}).textLimit, 12);
  // Column 5 is the second distance, so %1 becomes the letter in Pt 2, and the non-metric flag
  // picks string 5852 instead of 5853.
  EXPECT_EQ(grid.Qry_CellHelp({0, 5}), "Enter the distance from reference point B to the evidence.\r\n\r\nfeet units");
  EXPECT_EQ(*grid.Qry_NoteText({0, 3}), "To remove a measurement point, enter 0 (zero) in both Distance cells.");
}

TEST_F(TriangNetPointsTest, AnEmptyDirectionTakesTheOneAboveAndDropsDown)
{
  TriangNetPoints& points = PointsWith({{"1", "", "A", "6", "B", "8", "Shaded"}, {"2", "", "A", "6", "B", "8", ""}});
  TriangNetPointsGrid& grid = points.Grid();
  // Opening the cell fills it from the row above, yet the list must still drop: that follows from
  // the cell having been empty on opening, not from the text it holds now.
  ASSERT_TRUE(grid.EditCell(1, Column::kDirectionColumn));
  EXPECT_EQ(grid.Qry_Text(1, Column::kDirectionColumn), "Shaded");
  EXPECT_TRUE(grid.Qry_EditorSpec({1, Column::kDirectionColumn}).dropAtOnce);
  // The second opening finds the text left by the first, so the list stays closed.
  ASSERT_TRUE(grid.EditCell(1, Column::kDirectionColumn));
  EXPECT_FALSE(grid.Qry_EditorSpec({1, Column::kDirectionColumn}).dropAtOnce) << "no longer empty";
}

TEST_F(TriangNetPointsTest, TabNeverStopsInThePtColumnsWithTwoReferencePoints)
{
  struct Case {
    UINT message;
    int from;
    int to;
  };
  // Columns 2 and 4 hold the letters, which are fixed with two points. Next from 1 would land on 2
  // and goes on to 3; previous from 5 would land on 4 and goes back to 3. Opening 2 or 4 directly
  // moves forward to the distance beside it, while 5 and 6 are neighbours and need no skip.
  const Case twoPoints[] = {{UWM_NEXT_CELL, 1, 3}, {UWM_NEXT_CELL, 3, 5}, {UWM_PREV_CELL, 3, 1}, {UWM_PREV_CELL, 5, 3},
                            {UWM_EDIT_CELL, 2, 3}, {UWM_EDIT_CELL, 4, 5}, {UWM_NEXT_CELL, 5, 6}, {UWM_PREV_CELL, 6, 5}};
  TriangNetPoints& points = PointsWith({{"1", "", "A", "6", "B", "8", ""}});
  for (const Case& c : twoPoints) {
    SCOPED_TRACE(std::to_string(c.message) + " from " + std::to_string(c.from));
    const std::optional<GridCell> cell = points.Grid().Dispatch(c.message, {0, c.from});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->column, c.to);
  }
  // The grid above works on a copy with two points, so the third takes effect only through a new
  // PointsWith call.
  AddC();
  TriangNetPoints& three = PointsWith({{"1", "", "A", "6", "B", "8", ""}});
  EXPECT_EQ(three.Grid().Dispatch(UWM_NEXT_CELL, {0, 1})->column, 2) << "three points stop in Pt 1";
  EXPECT_EQ(three.Grid().Dispatch(UWM_PREV_CELL, {0, 5})->column, 4);
}

TEST_F(TriangNetPointsTest, TypedDistancesAreShownInTheLengthFormat)
{
  TriangNetPoints& points = PointsWith({{"1", "", "A", "0", "B", "0", ""}}, kFeet, false);
  TriangNetPointsGrid& grid = points.Grid();
  int logical = 0;
  double metres = 0.0;
  // 10 ft 6 in is 10.5 ft: at 100 units a foot that is 1050 logical units, and 10.5 x 0.3048 gives
  // 3.2004 metres.
  ASSERT_TRUE(points.ParseDistance("10 ft 6 in", logical, metres));
  EXPECT_EQ(logical, 1050);
  EXPECT_NEAR(metres, 3.2004, 1e-9);
  grid.EndEdit({0, Column::kFirstDistanceColumn}, std::string("10 ft 6 in"));
  EXPECT_EQ(grid.Qry_Text(0, Column::kFirstDistanceColumn), kFeet.FormatLength(1050));
  // Makes sure the format differs from the typed text; otherwise the check above would also pass
  // if nothing had been reformatted.
  EXPECT_NE(grid.Qry_Text(0, Column::kFirstDistanceColumn), "10 ft 6 in");
  // Text that does not parse stays as typed, so the user can correct it and saving can quote it in
  // its message.
  grid.EndEdit({0, Column::kSecondDistanceColumn}, std::string("far"));
  EXPECT_EQ(grid.Qry_Text(0, Column::kSecondDistanceColumn), "far");
  // This would parse as a length, but only the distance columns are reformatted.
  grid.EndEdit({0, Column::kDescriptionColumn}, std::string("10 ft"));
  EXPECT_EQ(grid.Qry_Text(0, Column::kDescriptionColumn), "10 ft");
  grid.EndEdit({0, Column::kSecondDistanceColumn}, std::nullopt);
  EXPECT_EQ(grid.Qry_Text(0, Column::kSecondDistanceColumn), "far") << "a cancelled edit keeps the cell";
  ASSERT_TRUE(points.ParseDistance("7", logical, metres));
  EXPECT_EQ(logical, 700) << "a number without a unit word is in feet";
  EXPECT_FALSE(points.ParseDistance("far", logical, metres));
  // logical still held 700 from the call before, so 0 shows that a failed parse resets it.
  EXPECT_EQ(logical, 0);
}

TEST_F(TriangNetPointsTest, RowsWhoseDistancesReadAsTheIntegerZeroCountAsEmpty)
{
  // 0.5 m is 50 logical units, not zero, but its text begins with the integer 0. Moving on looks
  // only at that integer and treats the row as unused, whereas saving parses the full distance and
  // keeps the row.
  TriangNetPoints& points = PointsWith({{"1", "", "A", "0.5 m", "B", "0", ""}});
  // Asks for the row after the last one, which would add a row if this one counted as filled; the
  // answer is a cell in row 0 instead.
  const std::optional<GridCell> cell = points.Grid().EditCell(1, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 0) << "moving past it adds no row";
  EXPECT_EQ(points.Grid().Qry_RowCount(), 1);
  MessageBoxRecorder boxes;
  std::optional<GridCell> open;
  EXPECT_FALSE(points.SaveToNet(open)) << "saving keeps the row: it has no direction";
  EXPECT_EQ(open, (GridCell{0, Column::kDirectionColumn}));
}

TEST_F(TriangNetPointsTest, OpeningACellHighlightsTheRowsReferencePair)
{
  const DWORD c = AddC();
  // The first row pairs B with C and the second has A with no second letter, so moving between
  // them changes one highlight and empties the other.
  TriangNetPoints& points = PointsWith({{"1", "", "B", "6", "C", "8", ""}, {"2", "", "A", "6", "", "8", ""}});
  ASSERT_TRUE(points.Grid().EditCell(0, 0));
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightFirst), std::to_string(m_b));
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightSecond), std::to_string(c));
  EXPECT_EQ(m_window.Refreshes(), 2) << "before and after";
  // Another column of the same row leaves the pair as it was, so the refresh count must stay at 2.
  ASSERT_TRUE(points.Grid().EditCell(0, 3));
  EXPECT_EQ(m_window.Refreshes(), 2) << "the same pair repaints nothing";
  ASSERT_TRUE(points.Grid().EditCell(1, 3));
  // The properties hold the reference points' identifiers as decimal text, not their letters; an
  // empty Pt cell gives an empty string.
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightFirst), std::to_string(m_a));
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightSecond), "");
  EXPECT_TRUE(m_copy->Qry_Property(kTriangNet::kPropHighlightFirst).empty()) << "only the shown net";
}

TEST(TriangNetPointsPlacement, TheDialogGoesToTheQuadrantOppositeTheNet)
{
  struct Case {
    const char* name;
    POINT net;
    POINT topLeft;
  };
  // A 1000 x 800 area less 8 pixels each side; a 300 x 200 dialog.
  const RECT area{0, 0, 1000, 800};
  // With 8 pixels kept free, the rightmost left edge is 1000 - 8 - 300 = 692 and the lowest top
  // edge is 800 - 8 - 200 = 592. A net at (900, 700) lies right of and below the middle (500,
  // 400), so the dialog goes to (8, 8).
  const Case cases[] = {
      {"net lower right", {900, 700}, {8, 8}},
      {"net upper left", {100, 100}, {692, 592}},
      {"net upper right", {900, 100}, {8, 592}},
      {"net lower left", {100, 700}, {692, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceAwayFromNet(area, c.net, {300, 200}, 16), c.topLeft);
  }
  // The area starts at x = 1920, so its middle is (2880, 540) and not half its right edge. The net
  // at (3000, 900) is right of and below that, which puts the dialog at 1920 + 8 and 0 + 8.
  EXPECT_EQ(PlaceAwayFromNet({1920, 0, 3840, 1080}, {3000, 900}, {300, 200}, 16), (POINT{1928, 8}))
      << "a second monitor's area";
}

TEST(TriangNetPointsLayoutTest, ControlsFollowTheDialogsSize)
{
  // The rectangles are the grid, the help box, the note, then three buttons of 100 x 24, the first
  // of them OK and the last Help.
  const TriangNetPointsLayout start{{7, 7, 567, 167},     {7, 172, 447, 242},   {7, 248, 447, 264},
                                    {460, 172, 560, 196}, {460, 200, 560, 224}, {460, 228, 560, 252}};
  // Growing by 40 and 30 stretches the grid downwards only and the help box both ways. The note
  // moves down by 30 and widens by 40, while the buttons move by both amounts and keep their size:
  // OK goes from (460, 172) to (500, 202).
  const TriangNetPointsLayout grown = ResizedLayout(start, 40, 30);
  EXPECT_EQ(grown.grid, (RECT{7, 7, 567, 197})) << "taller only";
  EXPECT_EQ(grown.helpBox, (RECT{7, 172, 487, 272}));
  EXPECT_EQ(grown.note, (RECT{7, 278, 487, 294}));
  EXPECT_EQ(grown.ok, (RECT{500, 202, 600, 226}));
  EXPECT_EQ(grown.help, (RECT{500, 258, 600, 282}));
  // More than the dialog has to give, so every limit applies. The grid's bottom would be 167 - 300
  // = -133 and stops at its top, 7. OK would start at (-140, -128) and stops at (0, 0) with its
  // size kept. The note's right edge stops at its left, 7, and its top at 0 with its height of 16
  // kept.
  const TriangNetPointsLayout shrunk = ResizedLayout(start, -600, -300);
  EXPECT_EQ(shrunk.grid, (RECT{7, 7, 567, 7})) << "no height below 0";
  EXPECT_EQ(shrunk.ok, (RECT{0, 0, 100, 24})) << "no left or top below 0";
  EXPECT_EQ(shrunk.note, (RECT{7, 0, 7, 16}));
}

TEST(TriangNetPointsWidths, ColumnsShareTheGridsWidth)
{
  // The description column takes what the others leave: 700 - 30 - 46 - 46 - 70 - 70 - 86 - 16 =
  // 336. The columns then add up to 684, leaving the 16 passed last free. The widths 46 and 86 are
  // not arguments, so changing them in the function means changing them here.
  EXPECT_EQ(TriangNetPointsColumnWidths(30, 70, 700, 16),
            (std::vector<int>{30, 700 - 30 - 46 - 46 - 70 - 70 - 86 - 16, 46, 70, 46, 70, 86}));
}

}  // namespace triang_net_points_test
