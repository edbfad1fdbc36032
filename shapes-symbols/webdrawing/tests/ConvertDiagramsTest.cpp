/*
 * Checks that ConvertWorkbookDiagramsToSvg turns the diagram pages of a workbook into kSvgDrawing
 * objects at the same positions and leaves a form page as it is. The fixture installs the new-case
 * drawing services for the test and puts the former ones back afterwards. Since a converted page
 * is a different object, the test records the scene's layers, id, flags and scale beforehand and
 * compares them with the drawing found at its position.
 */
#include "core/seams/model/DrawingServices.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/NewCaseDrawingServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// In this test the page with the value "1" stays a plain drawing, and those with "3" and "5" are
// converted.
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropFormGroupId = 77;

std::unique_ptr<kDrawing> Page(const std::string& name, const char* sceneType)
{
  // The resolution is a fixed number here, not read from the current globals as it is for a new
  // kSvgDrawing.
  auto drawing = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762));
  drawing->SetProperty(kPropSceneType, sceneType);
  return drawing;
}

// The stored bytes of every layer of the drawing, in order.
std::vector<std::string> StoredLayers(kDrawing& drawing)
{
  std::vector<std::string> names;
  drawing.Qry_LayerNames(names);
  std::vector<std::string> stored;
  for (const std::string& name : names) {
    // Looked up by name, so the pages below give each of their layers a name of its own.
    const GlobalBlock block = SaveObjectToGlobalMem(*drawing.Qry_Layer(name));
    // The size is passed along because stored bytes can contain zeros, which would end a plain C
    // string early.
    stored.emplace_back(reinterpret_cast<const char*>(block.Data()), block.Size());
  }
  return stored;
}

class ConvertDiagramsTest : public ::testing::Test {
protected:
  // The former services are copied in the initializer, before the body replaces them.
  ConvertDiagramsTest() : m_saved(GetDrawingServices()) { InstallNewCaseDrawingServices(); }
  ~ConvertDiagramsTest() override { SetDrawingServices(m_saved); }

private:
  DrawingServices m_saved;
};

TEST_F(ConvertDiagramsTest, EveryDiagramBecomesAWebEditorDrawingWithItsWholeContentInItsPlace)
{
  kWrkBk workbook;
  workbook.Exec_AppendDrawing(Page("Incident", "1"));
  kDrawing& scene = *workbook.Exec_AppendDrawing(Page("Scene 1", "3"));
  scene.Exec_AddLayer("Sketch")->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(0, 400, 900, -100)), false);
  scene.Exec_AddLayer("Notes")->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(5, 5, 50, -50)), false);
  scene.SetProperty(kPropFormGroupId, "group 7");
  scene.SetFlag(kDrawing::kFlagSet, 8, true);
  kDrawing& vehicle = *workbook.Exec_AppendDrawing(Page("Vehicle", "5"));
  vehicle.Exec_AddLayer("Milveh");
  // Taken now, because the reference to the scene must not be used once the conversion has
  // replaced the drawing.
  const std::vector<std::string> sceneLayers = StoredLayers(scene);
  const DWORD sceneId = scene.Qry_Id();
  const DWORD sceneFlags = scene.Qry_DrawingFlags();
  const kDgmScale sceneScale = scene.Qry_Scale();

  ConvertWorkbookDiagramsToSvg(workbook);

  std::vector<std::string> names;
  workbook.Qry_DrawingNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Incident", "Scene 1", "Vehicle"})) << "each keeps its place";
  const kDrawing* form = workbook.Qry_DrawingAt(0);
  ASSERT_NE(form, nullptr);
  // The exact type is compared: a kSvgDrawing is also a kDrawing, so a cast to the base would
  // succeed for a converted page too.
  EXPECT_EQ(typeid(*form), typeid(kDrawing)) << "a form stays";
  auto* converted = dynamic_cast<kSvgDrawing*>(workbook.Qry_DrawingAt(1));
  ASSERT_NE(converted, nullptr);
  EXPECT_NE(dynamic_cast<kSvgDrawing*>(workbook.Qry_DrawingAt(2)), nullptr);
  EXPECT_EQ(converted->Qry_Id(), sceneId);
  EXPECT_EQ(StoredLayers(*converted), sceneLayers) << "the same layers with the same stored shapes";
  EXPECT_EQ(converted->Qry_Property(kPropFormGroupId), "group 7");
  EXPECT_EQ(converted->Qry_Property(kPropSceneType), "3");
  EXPECT_EQ(converted->Qry_DrawingFlags(), sceneFlags);
  EXPECT_EQ(converted->Qry_Scale(), sceneScale);
  // The content is carried over as layers alone, so neither editor text is filled.
  EXPECT_EQ(converted->Qry_DocumentText(), "");
  EXPECT_EQ(converted->Qry_PictureText(), "");
}

}  // namespace
