// Enablement rules: any bytes parsed as the zeruriz's rule element and read as a rule, which is then
// applied to a form item of a form page whose other items "Kind" and "Owner" are its possible
// sources, and registered as their dependent.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/formItem.h"
#include "forms/rules/EnableRule.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string_view(reinterpret_cast<const char*>(data), size)) || !xml.FindNext())
    return 0;
  const EnableRule rule = ReadEnableRule(xml);

  kDrawing form("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  kLayer* layer = form.Exec_AddLayer("Form Entry");
  formItem* target = nullptr;
  for (const char* name : {"Kind", "Owner", "Plate"}) {
    auto item = std::make_unique<formItem>(cfRect(SRect(0, 100, 200, 0)), name);
    item->SetProperty(formItem::kPropRowKey, name[0] == 'O' ? "1" : "");
    target = item.get();
    layer->Exec_AddShape(std::move(item), false);
  }
  kParentResources resources(nullptr, nullptr, &form, nullptr, nullptr);
  target->Exec_ApplyEnableRule(rule, resources);
  target->Exec_ApplyEnableRule(rule, resources);
  return 0;
}
