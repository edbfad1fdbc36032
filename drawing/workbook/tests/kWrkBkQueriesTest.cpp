/*
 * Checks the questions a workbook answers by asking its drawings: evidence links, the number of
 * text matches, the identifiers of a named drawing, and the painting of one named layer. The
 * helper below builds small drawings with a text member and a link symbol, which the tests append
 * to the workbook of the fixture. Expected values are mostly taken from the drawings themselves,
 * so they do not depend on how identifiers are assigned.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/workbook/kWrkBkColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace workbook_queries_test {
namespace {
// A drawing of the name and scene type whose "Layer" holds one member with the text.
std::unique_ptr<kDrawing> Drawing(const std::string& name, int sceneType, const std::string& text = "skid")
{
  auto drawing = std::make_unique<kDrawing>();
  drawing->Exec_SetName(name);
  drawing->SetPropertyInt(82, sceneType);
  kLayer* layer = drawing->Exec_AddLayer("Layer");
  auto member = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
  LOGFONT font;
  member->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(text);
  layer->Exec_AddShape(std::move(member), false);
  layer->Exec_AddShape(std::make_unique<kLinkSymb>(), false);
  return drawing;
}

class WorkbookQueries : public testing::Test {
protected:
  TempProfile m_profile;
  kWrkBk m_workbook;
};

// Seven types are offered, and only 2 to 5 may answer. The fake service writes the number it
// receives into the link's text, and the comparison shows that this number is the drawing's
// identifier. A drawing holds two shapes but contributes one link.
TEST_F(WorkbookQueries, EvidenceLinksComeOnlyFromPersonSiteCircuitAndVehicleDrawings)
{
  LayerShapeServices services;
  services.evidLink = [](const kShape&, int drawingIndex, DWORD) {
    return std::make_unique<kEvidLink>(std::to_string(drawingIndex), kShapePath());
  };
  const LayerShapeServices previous = SetLayerShapeServices(services);
  std::vector<std::string> expected;
  for (int type : {1, 2, 3, 4, 5, 9, 10}) {
    kDrawing* drawing = m_workbook.Exec_AppendDrawing(Drawing("d" + std::to_string(type), type));
    if (type >= 2 && type <= 5)
      expected.push_back(std::to_string(drawing->Qry_Id()));
  }
  std::vector<std::unique_ptr<kEvidLink>> links;
  m_workbook.Qry_EvidLinks(links);
  // The services are shared by the whole process, so the previous ones go back before the results
  // are compared.
  SetLayerShapeServices(previous);
  std::vector<std::string> texts;
  for (const auto& link : links)
    texts.push_back(link->Qry_Text());
  EXPECT_EQ(texts, expected);
}

TEST_F(WorkbookQueries, TheFindCountSumsTheDrawingsAndTheCollectionNamesEachWorkbook)
{
  m_workbook.Exec_AppendDrawing(Drawing("One", 3));
  m_workbook.Exec_AppendDrawing(Drawing("Two", 3, "Skid marks"));
  m_workbook.Exec_AppendDrawing(Drawing("Three", 3, "tyre"));
  kSearchRequest request;
  request.searchText = "skid";
  // "Skid marks" counts too, so the search ignores case and finds parts of a text, while "tyre"
  // does not match: 1 + 1 + 0 = 2.
  EXPECT_EQ(m_workbook.Qry_FindCount(request, "Case"), 2);

  kWrkBkColl collection;
  auto workbook = std::make_unique<kWrkBk>();
  // Property 17 is the name under which the workbook appears in the result path.
  workbook->SetProperty(17, "Book");
  workbook->Exec_AppendDrawing(Drawing("One", 3));
  collection.AddTail(std::move(workbook));
  kSearchRequest found;
  found.searchText = "skid";
  EXPECT_EQ(collection.Qry_FindCount(found, "Case"), 1);
  // Stops the test here if nothing was found, since the next check reads the first result.
  ASSERT_EQ(found.results.size(), 1u);
  // Two bars already: the drawing adds no label.
  EXPECT_EQ(found.results[0], "Case|Attachments|Book|FakeMember|skid");
}

TEST_F(WorkbookQueries, ALayerIsPaintedMovedToThePositionAndOnlyWhenDrawingAndLayerExist)
{
  CallLog log;
  kDrawing* drawing = m_workbook.Exec_AppendDrawing(Drawing("Scene", 3));
  drawing->Qry_Layer("Layer")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0), &log), false);
  // Drops what the member noted while it was being added, so the log holds only the effects of the
  // painting calls.
  log.clear();
  SDC dc;
  EXPECT_EQ(m_workbook.Exec_DrawDrawingLayer(dc, "scene", "Layer", nullptr), 0) << "names are exact";
  EXPECT_EQ(m_workbook.Exec_DrawDrawingLayer(dc, "Scene", "Other", nullptr), 0);
  const SPoint position(105, 205);
  // The layer really moves: its centre is at the position after the call. The log shows one move
  // followed by one painting, so the two calls refused before it touched nothing.
  EXPECT_EQ(m_workbook.Exec_DrawDrawingLayer(dc, "Scene", "Layer", &position), 1);
  EXPECT_EQ(drawing->Qry_Layer("Layer")->Qry_Bounds().Qry_Center(), position);
  EXPECT_EQ(log, (CallLog{"offset 3", "draw 3"}));
}

// The name must match in case as well. For an unknown name the answer is false and the list stays
// empty; for a known one both the answer and the list are those of the drawing itself.
TEST_F(WorkbookQueries, IdentifiersAreCollectedByTheDrawingOfExactlyThatName)
{
  kDrawing* drawing = m_workbook.Exec_AppendDrawing(Drawing("Scene", 3));
  std::vector<DWORD> ids;
  EXPECT_FALSE(m_workbook.Qry_DrawingIdsByName("scene", ids));
  EXPECT_TRUE(ids.empty());
  std::vector<DWORD> expected;
  const bool collected = drawing->Qry_CollectIds(expected);
  EXPECT_EQ(m_workbook.Qry_DrawingIdsByName("Scene", ids), collected);
  EXPECT_EQ(ids, expected);
}
}  // namespace
}  // namespace workbook_queries_test
