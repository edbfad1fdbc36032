// Form item values at XML paths: any bytes parsed as casebook XML, from which items of a form page
// read their values at paths with and without instance selectors, and into which the same items then
// write theirs as a second export meeting the elements already there.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/items/formItem.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {
// A form item whose value is the text of the element it reads.
class ReadingItem : public formItem {
public:
  ReadingItem(const std::string& name, const std::string& path) : formItem(cfRect(SRect(0, 100, 200, 0)), name)
  {
    SetProperty(kPropXmlPath, path);
  }
  void Exec_LoadXmlValue(XmlCursor& xml, int) override { value = xml.Data(); }
  std::string Qry_Value() const override { return value; }

  std::string value;
};

constexpr const char* kPaths[] = {"/Case/Veh[0]/Make",       "/Case/Veh[1]/Make",  "/Case/Veh[0]/Model", "/Case/Date",
                                  "Case/Veh[2]/Occ[1]/Name", "/Case/Veh[-1]/Make", "/Case/a/b/c/d"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  kDrawing form("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  kLayer* layer = form.Exec_AddLayer("Form Entry");
  kParentResources resources(nullptr, nullptr, &form, nullptr, nullptr);
  XmlPathWriteState state;
  int count = 0;
  for (const char* path : kPaths) {
    auto item = std::make_unique<ReadingItem>("item" + std::to_string(++count), path);
    ReadingItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    added.Exec_GetXmlPath(xml, resources, "Case");
    added.Exec_SetXmlPath(xml, nullptr, form, "Case", state);
  }
  return 0;
}
