// The brightness tools over a real image page: a whole slider drag is one step of the page's undo
// history, and another row starts the next.
#include "control/windows/WindowDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/ImageShapeInstall.h"
#include "images/shape/kImage.h"
#include "images/ui/tools/ImageBrightnessTools.h"
#include "shapes/seams/ImageShapeServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace image_tools_undo_test {

// The tools work on a real page through a WindowDrawing, and the tests read the result from two
// places: the picture's own values and the number of steps in the page's history. The previous
// image services are put back at the end.
class BrightnessUndo : public ::testing::Test {
protected:
  BrightnessUndo()
  {
    m_previous = GetImageShapeServices();
    InstallImageShape();
    RegisterEditCmdKinds();
    kLayer* layer = m_page.Exec_AddLayer("Image");
    auto picture = std::make_unique<kImage>();
    picture->Exec_SetFigure(cfRect(SRect(0, 100, 200, 0)));
    // Kept before ownership moves to the layer; the pointer is good for as long as the page holds
    // the shape.
    m_picture = picture.get();
    layer->Exec_AddShape(std::move(picture), false);
    m_page.Exec_ActivateLayer("Image", m_context);
  }
  ~BrightnessUndo() override { SetImageShapeServices(m_previous); }

  kDrawing m_page;
  kImage* m_picture = nullptr;
  kDrawWndContext m_context;
  // Built on m_page, so it is declared after it and destroyed before it.
  WindowDrawing m_window{m_page};
  ImageShapeServices m_previous;
};

TEST_F(BrightnessUndo, ADragIsOneStepAndAnotherRowTheNext)
{
  ImageBrightnessTools tools(m_window, m_context);
  for (int position = 1; position <= 37; ++position)
    tools.Ntfy_Slider(0, TrackbarCode::kThumbDragged, position);
  tools.Ntfy_Slider(0, TrackbarCode::kThumbReleased, 37);
  EXPECT_EQ(m_picture->Qry_Brightness(), 35);
  // 37 drag notices and one release, 38 calls in all, leave a single step.
  EXPECT_EQ(m_page.Qry_History().Qry_Count(), 1);

  tools.Ntfy_Spin(1, SpinCode::kLineUp);
  tools.Ntfy_Spin(1, SpinCode::kLineUp);
  EXPECT_EQ(m_picture->Qry_Contrast(), 2);
  EXPECT_EQ(m_page.Qry_History().Qry_Count(), 2);
  tools.Ntfy_Spin(2, SpinCode::kLineDown);
  // Two clicks on row 1 shared step 2; the first click on row 2 opens step 3.
  EXPECT_EQ(m_page.Qry_History().Qry_Count(), 3);
}

}  // namespace image_tools_undo_test
