// Form-set texts from outside: the bytes are a zeruriz's form-set XML document. An object with a
// label, a format and a shape text reads its texts from it with a text map and the apply flag, adds
// its own item in create mode, and reads them again without the flag; the drawing's "Form Entry"
// layer receives the shape text.

#include "core/seams/model/IDrawing.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
class TextShape : public kShape {
public:
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override { ids.insert(ids.end(), {18, 59, 510}); }
};

class FormEntryLayer : public kShape, public ILayerName {
public:
  std::string GetLayerName() const override { return "Form Entry"; }
};

// A form page named "Page 1" with one layer, "Form Entry"; it answers nothing else.
class FormPage : public IDrawing, public IActiveLayerDrawing {
public:
  FormPage() { m_layers.AddTail(std::make_unique<FormEntryLayer>()); }
  std::string Qry_Property(std::uint16_t) const override { return {}; }
  void SetProperty(std::uint16_t, const std::string&) override {}
  std::uint32_t Qry_Flag(int, std::uint32_t) const override { return 0; }
  void SetFlag(int, std::uint32_t, bool) override {}
  std::string GetName() const override { return "Page 1"; }
  std::unique_ptr<IDrawing> CloneDrawing() const override { return nullptr; }
  IFormHelper* GetFormHelper() override { return nullptr; }
  bool Qry_FormEntryItems(std::uint32_t&, std::vector<IFormItem*>&) override { return false; }
  bool Qry_HasDynamicRows() const override { return false; }
  std::optional<std::string> Qry_FirstRichTextItemText() override { return std::nullopt; }
  std::optional<std::string> Qry_FormItemValueByName(const std::string&) override { return std::nullopt; }
  bool Qry_TextStyle(const std::vector<std::uint32_t>&, ksText&) const override { return false; }
  void Exec_RemoveAllLayers() override {}
  void Exec_AppendLayer(const std::string&) override {}
  void Exec_WriteZerurizTexts(ICasebookDocument&, XmlCursor&) override {}
  std::vector<std::pair<std::string, std::string>> Qry_FormItemValues(std::uint16_t) override { return {}; }
  int Qry_CommandCounter() const override { return 0; }
  bool Qry_HasPreview() const override { return false; }
  bool Qry_PreviewIsBitmap() const override { return false; }
  void Exec_RebuildThumbnail(ICasebookDocument&) override {}
  void SerializeThumbnail(CArchive&) override {}
  DWORD Qry_ActiveLayerId() const override { return 0; }
  kLayerColl& Qry_LayerColl() override { return m_layers; }

private:
  kLayerColl m_layers;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  XmlCursor xml;
  if (!xml.Parse(std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  // Without a document the form is found by the drawing's name in the zeruriz (empty here) and the
  // item by its saved name; the seeds name the form "".
  FormPage drawing;
  const kParentResources resources(nullptr, nullptr, &drawing, nullptr, nullptr);
  TextShape shape;
  shape.SetProperty(17, "Item1");
  shape.SetProperty(kShape::SavedCopyNumber(17), "Item1");
  shape.Exec_ReadZerurizTexts(resources, "Form Entry", xml, {{"Hello", "Bonjour"}}, true);
  shape.Exec_WriteZerurizTexts(resources, "Form Entry", xml);
  shape.Exec_ReadZerurizTexts(resources, "Form Entry", xml, {}, false);
  return 0;
}
