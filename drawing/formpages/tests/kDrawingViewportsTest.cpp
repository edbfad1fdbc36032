/*
 * Checks both directions of the link between a drawing and the viewports that show it: a drawing
 * passes a view rectangle to the viewports registered as its dependents, and it finds the first
 * viewport in the workbook that names it. Dependents are stored as pairs of drawing and item ids,
 * so passing on the rectangle needs the workbook to resolve them.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

#include <gtest/gtest.h>

namespace drawing_viewports_test {
namespace {
using workbook_test::kPropLinkScene;
using workbook_test::kPropName;
constexpr WORD kPropViewRect = 2001;

// A form whose "Form Entry" layer holds viewports of the names showing the linked drawings.
std::unique_ptr<kDrawing> FormShowing(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& views)
{
  auto form = workbook_test::Form(name);
  form->Exec_AddLayer("Form Entry");
  for (const auto& [view, linked] : views) {
    auto item = std::make_unique<fiDrView>();
    item->SetProperty(kPropName, view);
    item->SetProperty(kPropLinkScene, linked);
    form->Exec_AddShapeToLayer("Form Entry", std::move(item));
  }
  return form;
}

TEST(kDrawingViewportsTest, DependentViewportsTakeTheRectangle)
{
  kWrkBk workbook;
  kDrawing& scene = *workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene"));
  kDrawing& form = *workbook.Exec_AppendDrawing(FormShowing("Form", {{"View", "Scene"}}));
  auto text = std::make_unique<formItem>();
  text->SetProperty(kPropName, "Text");
  form.Exec_AddShapeToLayer("Form Entry", std::move(text));
  kShape* view = workbook_test::ViewItem(form, "View");
  kShape* item = form.Qry_Layer("Form Entry")->Qry_ShapeByName("Text");
  scene.Exec_AddDependency({form.Qry_Id(), view->Qry_Id()});
  // Registered just like the viewport, so only the kind of the item can keep the rectangle away
  // from it.
  scene.Exec_AddDependency({form.Qry_Id(), item->Qry_Id()});
  // Names a drawing id that is not meant to be found in the workbook; such an entry has to be
  // passed over.
  scene.Exec_AddDependency({9999, view->Qry_Id()});
  const kParentResources resources(nullptr, &workbook, nullptr, nullptr, nullptr);

  scene.Exec_SetDrViewImages(resources, SRect(1, 20, 30, -4));
  EXPECT_EQ(view->Qry_Property(kPropViewRect), "1,20,30,-4");
  EXPECT_EQ(item->Qry_Property(kPropViewRect), "") << "only viewports";
  scene.Exec_SetDrViewImages(resources, SRect());
  EXPECT_EQ(view->Qry_Property(kPropViewRect), "") << "an empty rectangle";
  // The property is already empty after the previous call, so a rectangle written without a
  // workbook would show up here.
  scene.Exec_SetDrViewImages(kParentResources(), SRect(1, 20, 30, -4));
  EXPECT_EQ(view->Qry_Property(kPropViewRect), "") << "no workbook";
}

TEST(kDrawingViewportsTest, TheFirstViewportNamingTheDrawingExactlyShowsIt)
{
  kWrkBk workbook;
  kDrawing& scene = *workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene"));
  // "scene" differs from the drawing's name only in case and must not match, nor must the longer
  // "Scene 2" on the next form.
  workbook.Exec_AppendDrawing(FormShowing("First", {{"Elsewhere", "Other"}, {"Lower", "scene"}}));
  workbook.Exec_AppendDrawing(FormShowing("Second", {{"Before", "Scene 2"}, {"Shown", "Scene"}}));
  workbook.Exec_AppendDrawing(FormShowing("Third", {{"Later", "Scene"}}));
  std::string drawingName;
  std::string itemName;
  EXPECT_EQ(scene.Qry_ShowingViewport(workbook, drawingName, itemName), 1);
  EXPECT_EQ(drawingName, "Second");
  EXPECT_EQ(itemName, "Shown");

  drawingName.clear();
  // A name that is already filled in makes the call return 0 and leave both strings alone, so a
  // caller must pass an empty one to start a search.
  itemName = "asked before";
  EXPECT_EQ(scene.Qry_ShowingViewport(workbook, drawingName, itemName), 0) << "only while the item name is empty";
  EXPECT_EQ(drawingName, "");
  std::string none;
  // No viewport links to "Third", so the result is 0 although the item name is empty.
  EXPECT_EQ(workbook.Qry_DrawingByName("Third")->Qry_ShowingViewport(workbook, drawingName, none), 0);
}
}  // namespace
}  // namespace drawing_viewports_test
