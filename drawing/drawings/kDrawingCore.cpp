// The drawing as the core asks of it (IDrawing): copies, form items and their texts, layers.

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IFormItem.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormRowHelper.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kBM.h"

#include <algorithm>

namespace {
constexpr WORD kPropPreviewStamp = 83;
constexpr char kFormItemClass[] = "formItem";
constexpr char kRichTextItemClass[] = "fiRichText";
}  // namespace

// The cast is unchecked and relies on every kDrawingCore being the base of a kDrawing. Deriving
// another class from it would make each call through Self undefined.
kDrawing& kDrawingCore::Self()
{
  return static_cast<kDrawing&>(*this);
}

const kDrawing& kDrawingCore::Self() const
{
  return static_cast<const kDrawing&>(*this);
}

std::unique_ptr<IDrawing> kDrawingCore::CloneDrawing() const
{
  std::unique_ptr<kShape> copy = Self().Clone();
  // The type is tested while the smart pointer still owns the clone, so a failed cast destroys the
  // copy instead of leaking it.
  auto* drawing = dynamic_cast<kDrawing*>(copy.get());
  if (drawing == nullptr)
    return nullptr;
  // Ownership passes from the shape pointer to the drawing pointer; without the release both would
  // delete the same object.
  copy.release();
  return std::unique_ptr<IDrawing>(drawing);
}

// On false both outputs stay untouched. On true the list is replaced and may be empty; its
// pointers are borrowed from the layer and last only as long as its members.
bool kDrawingCore::Qry_FormEntryItems(std::uint32_t& layerId, std::vector<IFormItem*>& items)
{
  DWORD id = 0;
  kLayer* layer = Self().Qry_FormEntryLayerId(id) ? Self().Qry_LayerById(id) : nullptr;
  if (layer == nullptr)
    return false;
  layerId = id;
  items.clear();
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<IFormItem*>(member.get()))
      items.push_back(item);
  return true;
}

bool kDrawingCore::Qry_HasDynamicRows() const
{
  kDrawing& drawing = const_cast<kDrawing&>(Self());
  const kLayer* rows = drawing.Qry_Layer(kFormRowHelper::kRowsLayer);
  if (rows == nullptr || rows->Qry_Bounds().IsEmpty())
    return false;
  std::vector<kShape*> shapes;
  rows->Qry_Shapes().Qry_AllShapes(shapes);
  // A single kFormLayout among the collected shapes is enough to answer false.
  return std::none_of(shapes.begin(), shapes.end(),
                      [](const kShape* shape) { return IsOfClassNamed(*shape, "kFormLayout"); });
}

std::optional<std::string> kDrawingCore::Qry_FirstRichTextItemText()
{
  // The class is looked up by its name at run time, so an unregistered class gives no value, just
  // like a drawing without such an item.
  const CRuntimeClass* richText = CRuntimeClass::FromName(kRichTextItemClass);
  if (richText == nullptr)
    return std::nullopt;
  std::vector<kShape*> items;
  Self().Qry_ShapesOfClass(richText, items);
  if (items.empty())
    return std::nullopt;
  return RichTextItemText(*items.front());
}

std::optional<std::string> kDrawingCore::Qry_FormItemValueByName(const std::string& itemName)
{
  const CRuntimeClass* formItem = CRuntimeClass::FromName(kFormItemClass);
  kShape* item = formItem != nullptr ? Self().Qry_FormItemByProperty(formItem, kPropName, itemName) : nullptr;
  // No value means that the class or the item was not found, or that FormItemValueText itself had
  // none; an empty string is a value.
  return item != nullptr ? FormItemValueText(*item) : std::nullopt;
}

bool kDrawingCore::Qry_TextStyle(const std::vector<std::uint32_t>& path, ksText& merged) const
{
  // The drawing's own query walks the path through its non-constant lookups and changes nothing.
  return const_cast<kDrawing&>(Self()).Qry_TextStyle(path, merged);
}

void kDrawingCore::Exec_AppendLayer(const std::string& name)
{
  Self().Exec_AddLayer(name);
}

void kDrawingCore::Exec_WriteZerurizTexts(ICasebookDocument& zeruriz, XmlCursor& document)
{
  // The writer finds sceneList on its own; the caller goes on from where it stood.
  static const std::string kCallerPosition = "kDrawingCore::Exec_WriteZerurizTexts";
  // Saving and restoring must use the same key, since the position is stored under that name.
  document.SavePosition(kCallerPosition);
  Self().Exec_WriteZerurizLocalization(&zeruriz, zeruriz.GetWrkBk(), document);
  document.RestorePosition(kCallerPosition);
}

// Pairs follow layer order and then member order, and equal property texts stay as separate
// entries. Only direct members of a layer are tested. An item without a value text yields an empty
// string and looks the same as one whose text is empty.
std::vector<std::pair<std::string, std::string>> kDrawingCore::Qry_FormItemValues(std::uint16_t number)
{
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& member : Self().Qry_Layers().Qry_Layers()) {
    const kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr)
      continue;
    for (const auto& shape : layer->Qry_Shapes().Qry_Members())
      if (IsFormItem(*shape))
        values.emplace_back(shape->Qry_Property(number), FormItemValueText(*shape).value_or(std::string()));
  }
  return values;
}

int kDrawingCore::Qry_CommandCounter() const
{
  return Self().Qry_History().Qry_ChangeCount();
}

bool kDrawingCore::Qry_HasPreview() const
{
  return Self().Qry_Icon() != nullptr;
}

bool kDrawingCore::Qry_PreviewIsBitmap() const
{
  // The cast of a null icon gives null, so a drawing without a preview answers false here too.
  return dynamic_cast<const kBM*>(Self().Qry_Icon()) != nullptr;
}

void kDrawingCore::Exec_RebuildThumbnail(ICasebookDocument&)
{
  // The icon is rendered before the stamp is written, so a rendering that ends in an exception
  // leaves the old stamp in place.
  Self().Exec_RenderIcon();
  // The casebook rebuilds a preview whose stamp differs from the command counter.
  Self().SetPropertyInt(kPropPreviewStamp, Qry_CommandCounter());
}

void kDrawingCore::SerializeThumbnail(CArchive& ar)
{
  // Nothing passes through the archive unless the icon is already a kBM, so a drawing that reads a
  // thumbnail needs its bitmap icon in place beforehand.
  if (auto* bitmap = dynamic_cast<kBM*>(Self().Qry_Icon()))
    bitmap->SerializeThumbnail(ar);
}
