// The station line's sheet under the window toolkit: its pages in order, typing a point into the
// grid and pressing OK, a row that is refused keeping the sheet open on its cell, Esc and Tab in
// an edit cell, the import page and the export page's text.

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"
#include "measure/ui/cells/kEditCell.h"
#include "measure/ui/cells/kListCell.h"
#include "measure/ui/stations/CPgStationLineExport.h"
#include "measure/ui/stations/CPgStationLineImport.h"
#include "measure/ui/stations/CPgStationLinePoints.h"
#include "measure/ui/stations/CStationLineSheet.h"
#include "measure/ui/stations/StationLineSheetInstall.h"
#include "measure/ui/stations/kListCtrlStationLn.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/tests/ModalScript.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace station_line_sheet_test {

// The initialiser registers the environment before main runs the tests; GoogleTest takes ownership
// of it and deletes it, so nothing here may do so.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// 100 logical units a foot.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

using Step = std::function<void(CStationLineSheet&)>;
using UserScript = ModalScript<CStationLineSheet>;

// Valid only once the sheet's Create has succeeded, as the grid pointer is null before that; the
// steps run on a sheet that is already up.
kListCtrlStationLn& GridOf(CStationLineSheet& sheet)
{
  return *sheet.PointsPage().GridWindow();
}

// Each test gets a fresh line, app object and profile. Members are built in the order declared, so
// the profile and the replaced display query are in place before the app object is constructed,
// and the profile outlives it.
class StationLineSheetTest : public ::testing::Test {
protected:
  // The setter returns the query it replaces; the destructor puts that one back so the replacement
  // does not reach other tests.
  StationLineSheetTest() : m_previousDisplay(SetMessageDisplayQuery([] { return 1; })) {}
  ~StationLineSheetTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // Runs the sheet on the line with the steps; the sheet's answer.
  bool Run(std::vector<Step> steps)
  {
    // The script has to exist before the sheet runs, because the next call returns only when the
    // sheet has closed. For the same reason the steps may capture a test's local variables by
    // reference.
    UserScript script(std::move(steps));
    // The sheet works directly on m_line here, without a separate copy, so the tests can see
    // exactly what it writes.
    return RunStationLineSheet(m_line, kFeet, false);
  }

  TempProfile m_profile;
  IntSettingQuery m_previousDisplay;
  CAppCommon m_app{ModuleHooks()};
  kStationLn m_line;
};

TEST_F(StationLineSheetTest, PagesComeInOrderUnderTheSheetsCaption)
{
  std::vector<std::string> pages;
  std::string caption;
  // No step presses OK, so the script cancels the sheet and the answer is false.
  EXPECT_FALSE(Run({[&](CStationLineSheet& sheet) {
    caption = sheet.GetTitle().utf8_string();
    for (std::size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i)
      pages.push_back(sheet.GetBookCtrl()->GetPageText(i).utf8_string());
  }}));
  EXPECT_EQ(caption, "Station Line");
  EXPECT_EQ(pages, (std::vector<std::string>{"Measurement Points", "Import", "Export"}));
}

TEST_F(StationLineSheetTest, TypedPointIsOnTheLineAfterOk)
{
  const bool ok = Run({
      [](CStationLineSheet& sheet) {
        wxWindow* editor = GridOf(sheet).EditCell(0, StationPointsGrid::kStationColumn);
        // A failed ASSERT inside a step returns from that lambda alone; the later steps and the
        // checks after Run still execute.
        ASSERT_NE(dynamic_cast<kEditCell*>(editor), nullptr);
        Type(*editor, "215");
      },
      [](CStationLineSheet& sheet) {
        // The direction cell opens a list instead of a text editor, hence the cast to another type
        // than in the station column.
        auto* list = dynamic_cast<kListCell*>(GridOf(sheet).EditCell(0, StationPointsGrid::kDirColumn));
        ASSERT_NE(list, nullptr);
        list->SetSelection(0);
      },
      [](CStationLineSheet& sheet) {
        wxWindow* editor = GridOf(sheet).EditCell(0, StationPointsGrid::kDistanceColumn);
        ASSERT_NE(editor, nullptr);
        Type(*editor, "3 6");
      },
      [](CStationLineSheet& sheet) { Press(sheet, wxID_OK); },
  });
  ASSERT_TRUE(ok);
  ASSERT_EQ(m_line.Qry_StationPoints().size(), 1u);
  const kStationPt& point = *m_line.Qry_StationPoints()[0];
  // No step types an ID; the row has received "1" by itself.
  EXPECT_EQ(point.GetId(), "1");
  // 215 feet at 100 logical units a foot give 21500. The distance "3 6" is 3 feet 6 inches, or 3.5
  // feet, which gives the offset 350; its positive sign comes from the direction chosen as entry
  // 0.
  EXPECT_EQ(point.Qry_Station(), 21500);
  EXPECT_EQ(point.Qry_Offset(), 350) << "left of the line";
}

TEST_F(StationLineSheetTest, RefusedRowKeepsTheSheetOpenOnItsCell)
{
  // The recorder catches the refusal's message, so its text can be checked below.
  MessageBoxRecorder boxes;
  bool listOpen = false;
  GridCell cell;
  const bool ok = Run({
      [](CStationLineSheet& sheet) {
        // The station goes straight into the grid's data without an editor, leaving the row with
        // no direction. OK then makes the points page read the rows, refuse this one and open its
        // direction cell.
        GridOf(sheet).Grid().EndEdit({0, StationPointsGrid::kStationColumn}, std::string("12"));
        Press(sheet, wxID_OK);
      },
      [&](CStationLineSheet& sheet) {
        // The refused OK has left an editor open, and this step looks at which kind it is and over
        // which cell.
        auto* list = dynamic_cast<kListCell*>(GridOf(sheet).Qry_Editor());
        listOpen = list != nullptr;
        if (list != nullptr)
          cell = list->Qry_Cell();
      },
  });
  EXPECT_FALSE(ok) << "cancelled by the script, never ended by OK";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select a direction for point 1"});
  EXPECT_TRUE(listOpen);
  EXPECT_EQ(cell, (GridCell{0, StationPointsGrid::kDirColumn}));
  // The station "12" was valid in itself, but a refused row must leave no partial point on the
  // line.
  EXPECT_TRUE(m_line.Qry_StationPoints().empty());
}

TEST_F(StationLineSheetTest, EscKeepsTheCellAndTabMovesOn)
{
  std::string kept;
  std::string id;
  // Stays empty if no edit cell is open after Tab, so the comparison at the end then fails instead
  // of matching a default cell.
  std::optional<GridCell> next;
  Run({
      [](CStationLineSheet& sheet) {
        wxWindow* editor = GridOf(sheet).EditCell(0, StationPointsGrid::kDescriptionColumn);
        ASSERT_NE(editor, nullptr);
        Type(*editor, "skid");
        // The condition describes the result of the key: Esc has worked once the grid has no
        // editor left.
        Key(WXK_ESCAPE, [&] { return GridOf(sheet).Qry_Editor() == nullptr; });
      },
      [&](CStationLineSheet& sheet) {
        kept = GridOf(sheet).Grid().Qry_Text(0, StationPointsGrid::kDescriptionColumn);
        wxWindow* editor = GridOf(sheet).EditCell(0, StationPointsGrid::kIdColumn);
        ASSERT_NE(editor, nullptr);
        Type(*editor, "a7");
        // An open editor alone would not prove the move, since the ID cell's own editor is open
        // when Tab is pressed; the condition therefore asks for a different one.
        Key(WXK_TAB, [&] {
          auto* opened = dynamic_cast<kEditCell*>(GridOf(sheet).Qry_Editor());
          return opened != nullptr && opened != editor;
        });
      },
      [&](CStationLineSheet& sheet) {
        id = GridOf(sheet).Grid().Qry_Text(0, StationPointsGrid::kIdColumn);
        if (auto* editor = dynamic_cast<kEditCell*>(GridOf(sheet).Qry_Editor()))
          next = editor->Qry_Cell();
      },
  });
  EXPECT_EQ(kept, "") << "Esc leaves the cell as it was";
  EXPECT_EQ(id, "a7");
  EXPECT_EQ(next, (GridCell{0, StationPointsGrid::kDescriptionColumn})) << "Tab moves to the next column";
}

TEST_F(StationLineSheetTest, ImportShowsTheNewPointsAndSaysSo)
{
  const TempFolder folder("station-sheet");
  const std::string raw = (folder.Path() / "shot.raw").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the import reads it.
  std::ofstream(raw) << "PT=P7,X=2.0,Y=15.0,DESC=\"pole\"\r\n";
  MessageBoxRecorder boxes;
  int rows = 0;
  std::string id;
  Run({[&](CStationLineSheet& sheet) {
    // ImportFrom is called directly, which passes by the chooser and its modal file dialog.
    sheet.ImportPage().ImportFrom(raw);
    rows = GridOf(sheet).GetItemCount();
    id = GridOf(sheet).GetItemText(0, 0).utf8_string();
  }});
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(id, "P7");
  // Exactly one box means that the completion message came without an error message beside it.
  ASSERT_EQ(boxes.shown.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this tests for a prefix and
  // allows more text after it.
  EXPECT_EQ(boxes.shown[0].first.rfind("Import Complete", 0), 0u);
  EXPECT_EQ(WxFileFilter("LTI Raw Files (*.raw)|*.raw|All files (*.*)|*.*||"),
            "LTI Raw Files (*.raw)|*.raw|All files (*.*)|*.*");
}

TEST_F(StationLineSheetTest, ExportTextNamesTheProduct)
{
  std::string text;
  Run({[&](CStationLineSheet& sheet) {
    // FindWindow searches the sheet's descendants, so the text is found although the export page
    // is not the one shown.
    if (auto* label = dynamic_cast<wxStaticText*>(sheet.FindWindow(CPgStationLineExport::kDocumentText)))
      text = label->GetLabel().utf8_string();
  }});
  EXPECT_NE(text.find("Moravel"), std::string::npos) << text;
  // No percent sign may remain, which shows that the whole placeholder was replaced and not just
  // part of it.
  EXPECT_EQ(text.find('%'), std::string::npos) << text;
}

// Covers the round trip through the stored services, including the exact callable type that the
// query asks for.
TEST_F(StationLineSheetTest, InstalledSheetIsTheStationLinesEditor)
{
  InstallStationLineSheet();
  EXPECT_TRUE(IsStationLineSheetInstalled());
}

}  // namespace station_line_sheet_test
