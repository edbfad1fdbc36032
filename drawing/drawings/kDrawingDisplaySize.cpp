// The size a drawing is shown at, kept in its properties for the editor.

#include "afx/CRuntimeClass.h"
#include "core/base/StringHelpers.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

namespace drawing_display_size {
constexpr WORD kPropDisplayWidth = 1008;
constexpr WORD kPropDisplayHeight = 1009;
// An image page not on the photo page: its default frame in inches.
constexpr double kDefaultImageWidth = 5.0;
constexpr double kDefaultImageHeight = 4.0;
}  // namespace drawing_display_size

void kDrawing::Exec_StoreDisplaySize(ICasebookDocument& document, kWrkBk& workbook)
{
  using namespace drawing_display_size;
  double width = 0;
  double height = 0;
  std::string formName;
  std::string viewName;
  if (Qry_ShowingViewport(workbook, formName, viewName) == 1) {
    kDrawing* form = workbook.Qry_DrawingByName(formName);
    kShape* view =
        form ? form->Qry_FormItemByProperty(CRuntimeClass::FromName("fiDrView"), kPropName, viewName) : nullptr;
    if (view == nullptr)
      return;
    const SRect bounds = view->Qry_Bounds();
    const kDgmScale& scale = form->Qry_Scale();
    // Logical units of the form page in inches; world y grows upwards, so the height is top less bottom.
    width = scale.LogicalToUnits(static_cast<double>(std::int64_t{bounds.right} - bounds.left), kDgmScale::kInch);
    height = scale.LogicalToUnits(static_cast<double>(std::int64_t{bounds.top} - bounds.bottom), kDgmScale::kInch);
  } else if (Qry_SceneType() == kSceneImage) {
    width = kDefaultImageWidth;
    height = kDefaultImageHeight;
    kAttachColl::Qry_PhotoPageImageSize(document, width, height);
  } else {
    return;
  }
  SetProperty(kPropDisplayWidth, FormatFixed(width, 2));
  SetProperty(kPropDisplayHeight, FormatFixed(height, 2));
}
