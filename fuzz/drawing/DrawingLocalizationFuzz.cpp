// A drawing's zeruriz texts from outside: the bytes are a zeruriz text document. A form page whose
// "Form Entry" layer holds an item with a label reads its entry (by its zeruriz name, as a casebook
// page does) with a text map and the apply flag, appends its own entry, and reads again without the
// flag.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
class LabelledItem : public kShape {
public:
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override { ids.push_back(18); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  kDrawing page;
  page.Exec_SetName("Page 1");
  page.SetPropertyInt(82, 1);
  page.SetProperty(1003, "Page");
  page.Exec_AddLayer("Form Entry");
  auto item = std::make_unique<LabelledItem>();
  item->SetProperty(17, "Item1");
  item->SetProperty(kShape::SavedCopyNumber(17), "Item1");
  item->SetProperty(18, "Hello");
  page.Exec_AddShapeToLayer("Form Entry", std::move(item));
  page.Exec_ReadZerurizLocalization(nullptr, nullptr, xml, {{"Hello", "Bonjour"}}, true);
  page.Exec_WriteZerurizLocalization(nullptr, nullptr, xml);
  page.Exec_ReadZerurizLocalization(nullptr, nullptr, xml, {}, false);
  return 0;
}
