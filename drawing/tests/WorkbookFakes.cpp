/*
 * Builds small drawings for workbook tests and wraps the workbook's listing calls so that they
 * return their lists by value. Property 82 holds the scene type, 3 for a diagram and 1 for a form.
 */
#include "drawing/tests/WorkbookFakes.h"

#include "core/tables/SerialClassTable.h"
#include "drawing/layers/kLayer.h"

// The class names matter, because the workbook recognises these items by them; the schema number
// is looked up under the same name.
IMPLEMENT_SERIAL(fiDrView, formItem, SerialSchemaOf("fiDrView"))
IMPLEMENT_SERIAL(fiRichText, formItem, SerialSchemaOf("fiRichText"))
IMPLEMENT_SERIAL(kImage, kCfWrap, SerialSchemaOf("kImage"))

namespace workbook_test {
std::unique_ptr<kDrawing> Diagram(const std::string& name)
{
  auto drawing = std::make_unique<kDrawing>();
  drawing->Exec_SetName(name);
  drawing->SetPropertyInt(82, 3);
  return drawing;
}

std::unique_ptr<kDrawing> Form(const std::string& name, const std::string& priority)
{
  auto drawing = std::make_unique<kDrawing>();
  drawing->Exec_SetName(name);
  drawing->SetPropertyInt(82, 1);
  drawing->SetProperty(1014, priority);
  return drawing;
}

std::unique_ptr<kDrawing> FormWithView(const std::string& name, const std::string& viewName)
{
  auto form = Form(name);
  // The layer has to exist first, since the item is added to it by name.
  form->Exec_AddLayer("Form Entry");
  auto item = std::make_unique<fiDrView>();
  item->SetProperty(kPropName, viewName);
  form->Exec_AddShapeToLayer("Form Entry", std::move(item));
  return form;
}

kShape* ViewItem(kDrawing& form, const std::string& viewName)
{
  // Both class and name must match, so another kind of item with that name is not returned.
  return form.Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, viewName);
}

std::vector<std::string> Names(const kWrkBk& workbook)
{
  std::vector<std::string> names;
  workbook.Qry_DrawingNames(names);
  return names;
}

std::vector<DWORD> Ids(const kWrkBk& workbook)
{
  std::vector<DWORD> ids;
  workbook.Qry_DrawingIds(ids);
  return ids;
}
}  // namespace workbook_test
