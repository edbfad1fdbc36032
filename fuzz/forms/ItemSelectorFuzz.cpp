// Selector documents from scripts: any bytes parsed as a selector, whose item filter is evaluated on a
// form page of named items in rows and outside them, without and with a current item of a row.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kFormIndex.h"
#include "forms/items/formItem.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool installed = (InstallFormServices(), true);
  (void)installed;
  XmlCursor selector;
  if (!selector.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;

  kDrawing form("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  kLayer* layer = form.Exec_AddLayer("Form Entry");
  for (const char* name : {"Plate", "Vehicle[0]:Plate", "Vehicle[1]:Plate", "Vehicle[1]:Make", "Total"}) {
    auto item = std::make_unique<formItem>(cfRect(SRect(0, 100, 200, 0)), name);
    item->SetProperty(formItem::kPropRowKey, std::string_view(name).starts_with("Vehicle") ? "1.1" : "");
    item->SetProperty(formItem::kPropFormula, "=sum(A,B)");
    item->SetProperty(34481, "Make");
    layer->Exec_AddShape(std::move(item), false);
  }
  auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 200, 0)));
  row->SetProperty(formItem::kPropName, "Vehicle[1]");
  row->SetProperty(formItem::kPropRowKey, "1.1");
  layer->Exec_AddShape(std::move(row), false);

  const auto context = std::make_shared<kParentResources>();
  CasebookSelection selection;
  std::string error;
  form.Qry_FormIndex()->Select(selector, nullptr, selection, error, context);
  // "Vehicle[1]:Make" as the current item.
  form.Qry_FormIndex()->Select(selector, layer->Qry_Shapes().Qry_Members()[3].get(), selection, error, context);
  return 0;
}
