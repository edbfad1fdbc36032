/*
 * Drives the presentation objects from opening a deck to saving a copy, over real files in
 * temporary folders. The path runs from the application to a presentation, its slides and their
 * shapes, tags, click actions and tables. These are handed out as references, so a test keeps the
 * application alive while it uses them. What was saved is checked by opening the copy in a second
 * application, and failures are compared as error codes through ErrorOf.
 */
#include "generators/base/OfficePresentationModel.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/tests/ErrorOf.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace office_presentation_model_test {
namespace {

using namespace generators;

TEST(OfficePresentationModel, OpensEditsAndSavesThroughTheOfficeModel)
{
  const TempFolder folder("quenda-office-model");
  const auto templateFile = office::testing::WriteFixture("two-slides", folder.Path() / "A.pptx");
  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  EXPECT_EQ(application->Version(), "16.0");
  Presentation& presentation = application->Presentations().Open(templateFile.string(), false, true, false);
  Slides& slides = presentation.Slides();
  ASSERT_EQ(slides.Count(), 2);
  // One slide of the same file goes in behind the last one, taking the count from 2 to 3.
  slides.InsertFromFile(templateFile.string(), slides.Count(), 1, 1);
  EXPECT_EQ(slides.Count(), 3);
  slides.Item(1).Name("Cover");
  // Comparing addresses shows that asking twice gives the same object, so a reference held by a
  // caller and a later lookup see the same slide.
  EXPECT_EQ(&slides.Item(1), &slides.Item(1)) << "one wrapper a slide";
  EXPECT_EQ(ErrorOf([&] { slides.Item(2).Name("Cover"); }), kAutomationFailure) << "a name another slide has";

  const auto copy = folder.Path() / "out.pptx";
  presentation.SaveCopyAs(copy.string(), 11, -2);
  presentation.Close();
  application->Quit();

  // A fresh application has nothing in memory from the first one, so the count of 3 must come from
  // the file.
  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  EXPECT_EQ(reader->Presentations().Open(copy.string(), true, true, false).Slides().Count(), 3);
}

TEST(OfficePresentationModel, ReachesShapesTagsAndClickActions)
{
  const TempFolder folder("quenda-office-model");
  const auto templateFile = office::testing::WriteFixture("two-slides", folder.Path() / "A.pptx");
  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  Presentation& presentation = application->Presentations().Open(templateFile.string(), false, true, false);
  Slide& cover = presentation.Slides().Item(1);
  EXPECT_GE(cover.SlideID(), 256);

  cover.Tags().Add("Stage", "draft");
  // The second Add replaces both the value and the spelling of the name, which is why "STAGE" and
  // "final" are read back below.
  cover.Tags().Add("STAGE", "final");
  ASSERT_EQ(cover.Tags().Count(), 1) << "one tag whatever the case of its name";
  EXPECT_EQ(cover.Tags().Name(1), "STAGE");
  EXPECT_EQ(cover.Tags().Value(1), "final");

  Shapes& shapes = cover.Shapes();
  EXPECT_EQ(&shapes.Item("Title 1"), &shapes.Item("Title 1")) << "one wrapper a shape";
  const int before = shapes.Count();
  Shape& box = shapes.AddShape(kShapeRectangle, 10, 20, 30, 40);
  EXPECT_EQ(shapes.Count(), before + 1);
  // The four numbers given to AddShape are left, top, width and height, in that order.
  EXPECT_EQ((std::vector<double>{box.Left(), box.Top(), box.Width(), box.Height()}),
            (std::vector<double>{10, 20, 30, 40}));
  box.Name("Link area");
  box.FillTransparency(1);
  box.LineTransparency(1);
  box.Tags().Add("Role", "link");
  box.ClickAction().Action(kActionHyperlink);
  box.ClickAction().SubAddress("Cover");
  EXPECT_EQ(box.ClickAction().Action(), kActionHyperlink);
  EXPECT_EQ(box.ClickAction().SubAddress(), "Cover");
  EXPECT_EQ(ErrorOf([&] { box.ClickAction().Action(3); }), kAutomationFailure) << "only hyperlinks are made";
  EXPECT_EQ(ErrorOf([&] { box.Text(); }), kAutomationFailure) << "a shape without a text body";
  Shape& body = presentation.Slides().Item(2).Shapes().Item("Box");
  EXPECT_EQ(body.Text(), "Alpha body");
  // The longer text replaces the whole of the old one; it is not appended.
  body.Text("Alpha body, 2 photographs");
  EXPECT_EQ(body.Text(), "Alpha body, 2 photographs");
  // Items are numbered from the back of the drawing order, so the shape sent to the back becomes
  // item 1.
  box.ZOrder(kSendToBack);
  EXPECT_EQ(shapes.Item(1).Name(), "Link area");

  const auto copy = folder.Path() / "out.pptx";
  // The copy is written before the box is deleted at the end, so the link area must still be found
  // in it.
  presentation.SaveCopyAs(copy.string(), 11, -2);
  const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
  Slide& reread = reader->Presentations().Open(copy.string(), true, true, false).Slides().Item(1);
  Shape& link = reread.Shapes().Item("Link area");
  EXPECT_EQ(link.Tags().Value(1), "link");
  EXPECT_EQ(link.ClickAction().Action(), kActionHyperlink);
  EXPECT_EQ(reread.Tags().Value(1), "final");

  // Deleting changes the open presentation and brings the count back to what it was before
  // AddShape.
  box.Delete();
  EXPECT_EQ(shapes.Count(), before);
}

TEST(OfficePresentationModel, LinesPastedOverACellsFirstLinesKeepTheBreakToTheRest)
{
  // Lines are counted from 1, and a carriage return separates the lines of a cell.
  struct Case {
    const char* name;
    int start, length;  // the lines pasted over
    std::string cell;
  };
  const Case cases[] = {
      {"the first line", 1, 1, "three\rtwo\rthree"},
      {"the first two lines", 1, 2, "three\rthree"},
      {"every line", 1, 3, "three"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const TempFolder folder("quenda-office-model");
    office::Application writer;
    // The deck is built and saved with a separate writer, then opened from the file, so the cell's
    // lines have gone through the package before they are edited.
    DeckBuilder deck(writer, folder.Path() / "source.pptx");
    deck.Table("Cells", 100, {{"Head"}, {"one\rtwo\rthree"}});
    deck.SaveAs(folder.Path() / "cells.pptx");
    const std::unique_ptr<Application> application = MakeOfficePresentationApp();
    Presentation& presentation =
        application->Presentations().Open((folder.Path() / "cells.pptx").string(), false, true, false);
    Table& table = presentation.Slides().Item(1).Shapes().Item("Cells").Table();
    ASSERT_EQ(table.CellLineCount(2, 1), 3);
    table.CopyCellLines(2, 1, 3, 1);
    table.PasteCellLines(2, 1, test.start, test.length);
    EXPECT_EQ(table.CellText(2, 1), test.cell);
  }
}

TEST(OfficePresentationModel, ATableGrownToItsLastRowIsCutRowByRowInTimeLinearInItsRows)
{
  const TempFolder folder("quenda-office-model");
  office::Application writer;
  DeckBuilder deck(writer, folder.Path() / "source.pptx");
  deck.Table("Cells", 100, {{"Head", "Kind"}, {"", ""}});
  deck.SaveAs(folder.Path() / "cells.pptx");
  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  Presentation& presentation =
      application->Presentations().Open((folder.Path() / "cells.pptx").string(), false, true, false);
  Table& table = presentation.Slides().Item(1).Shapes().Item("Cells").Table();

  // As the filling and the overflow's splits use a table: grown to the last row a cell record names, a
  // row inserted near the top, then cut from both ends one row at a time. Each call used to walk every
  // row, some twice: minutes for this table.
  const auto start = std::chrono::steady_clock::now();
  // The table starts with 2 rows, so this loop appends 32765.
  while (table.RowCount() < 32767)
    table.AddRow();
  // The marks in this row and in the one inserted below show later whether row numbers still point
  // at the right rows.
  table.CellText(32767, 2, "last");
  // The insertion makes 32768 rows and pushes the marked last row to that number.
  table.AddRowBefore(2);
  table.CellText(2, 1, "inserted");
  // Each pass removes two rows: the third, then the one before the last. Rows 1, 2 and the last
  // are not touched, so after 16000 passes 32768 - 32000 = 768 rows remain and the three marks are
  // still in place.
  for (int cut = 0; cut < 16000; ++cut) {
    table.DeleteRow(3);
    // The count is read again after the first deletion, because the last row has just moved up by
    // one.
    table.DeleteRow(table.RowCount() - 1);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The limit is wide enough for a slow machine but not for a walk over the whole table at each
  // call, which would grow with the square of the row count.
  EXPECT_LT(seconds, 20) << "the cuts took " << seconds << " s";
  // The rows after every insertion and deletion are the ones the table holds.
  ASSERT_EQ(table.RowCount(), 32768 - 32000);
  EXPECT_EQ(table.CellText(1, 1), "Head");
  EXPECT_EQ(table.CellText(2, 1), "inserted");
  EXPECT_EQ(table.CellText(table.RowCount(), 2), "last");
  // Writing to a row near the end and reading it through a newly fetched table shows that the edit
  // reached the presentation, not just the wrapper at hand.
  table.CellText(table.RowCount() - 1, 1, "next to last");
  EXPECT_EQ(presentation.Slides().Item(1).Shapes().Item("Cells").Table().CellText(table.RowCount() - 1, 1),
            "next to last");
}

TEST(OfficePresentationModel, FailuresOfTheModelAreTheRunsErrors)
{
  const TempFolder folder("quenda-office-model");
  const auto notAPresentation = folder.Path() / "notes.pptx";
  // The extension is right but the content is no package, so the failure comes from reading the
  // file.
  std::ofstream(notAPresentation) << "plain text";
  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  std::string description;
  EXPECT_EQ(
      ErrorOf([&] { application->Presentations().Open(notAPresentation.string(), false, true, false); }, &description),
      kAutomationFailure);
  // The message has to name the file, so that someone reading the run's error can tell which one
  // could not be opened.
  EXPECT_NE(description.find("notes.pptx"), std::string::npos) << description;

  const auto templateFile = office::testing::WriteFixture("two-slides", folder.Path() / "A.pptx");
  Presentation& presentation = application->Presentations().Open(templateFile.string(), false, true, false);
  EXPECT_EQ(ErrorOf([&] { presentation.Slides().Item(9); }), kAutomationFailure);
  // The bad file is met in the middle of an edit; the count checked next must still be 2.
  EXPECT_EQ(ErrorOf([&] { presentation.Slides().InsertFromFile(notAPresentation.string(), 0, 1, -1); }),
            kAutomationFailure);
  EXPECT_EQ(presentation.Slides().Count(), 2) << "a failed insertion changes nothing";
  EXPECT_EQ(ErrorOf([&] { presentation.SaveCopyAs((folder.Path() / "old.ppt").string(), 1, -2); }), kAutomationFailure)
      << "only the presentation package is written";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "old.ppt"));
}

TEST(OfficePresentationModel, TheGeneratorStartsTheOfficeModelOnceItIsInstalled)
{
  // An empty maker stands for a model that is not installed, and CreatePresentationApp then fails
  // with its own code. The maker is shared by the whole process, so the previous one is kept and
  // put back at the end for the tests that follow.
  const PresentationAppMaker previous = SetPresentationAppMaker({});
  EXPECT_EQ(ErrorOf([] { CreatePresentationApp(); }), kCannotCreateObject);
  UseOfficePresentationModel();
  EXPECT_EQ(CreatePresentationApp()->Version(), "16.0");
  SetPresentationAppMaker(previous);
}

}  // namespace
}  // namespace office_presentation_model_test
