/*
 * Turns form items, and the drawings they show, into XML and text and back. Drawings travel as
 * Base64 of an archive in two forms that can't be mixed: a stream written as an object, and a bare
 * record that is read into a drawing made beforehand. Each writer therefore has its own reader. A
 * drawing that has been read can be handed to AddViewedDrawing, which puts it into the workbook
 * and links it with its item by name.
 */
#include "drawing/rows/FormItemXml.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/CRuntimeClass.h"
#include "core/base/GuidText.h"
#include "core/tables/ShapeProperties.h"
#include "core/xml/XmlExchange.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"

#include <array>
#include <stdexcept>
#include <string>

namespace FormItemXml {

namespace itemxml {}  // namespace itemxml

// Returns false before any attribute is set when the item has no XML name or the element can't be
// added.
bool AddItemElement(XmlCursor& xml, const kShape& item)
{
  const std::string name = FormRowXml::ItemXmlName(item);
  if (name.empty() || !xml.AddElement(name))
    return false;
  xml.SetAttribute("datatype", item.GetRuntimeClass()->m_lpszClassName);
  xml.SetAttribute("guid", item.Qry_Property(FormRowXml::kPropItemGuid));
  xml.SetAttribute("qxIgnore", item.Qry_Flag(1, FormRowXml::kIgnoredFlag) != 0 ? "yes" : "no");
  return true;
}

std::string LoadedLineBreaks(std::string text)
{
  // A single CR LF is enough for the text to be returned as it is, so a text mixing both kinds
  // keeps its lone LFs.
  if (text.find("\r\n") != std::string::npos)
    return text;
  // After the insertion the CR is at "at" and the LF at "at + 1". Going on from "at + 2" steps
  // past the pair; any earlier start would find the same LF again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.insert(at, 1, '\r');
  return text;
}

std::string DrawingStreamText(const kDrawing& drawing)
{
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  storing.WriteObject(&drawing);
  // Closing flushes what the archive still buffers, so it has to come before the file's memory is
  // detached.
  storing.Close();
  const GlobalBlock block = file.Detach();
  return markup::EncodeBase64(std::string_view(reinterpret_cast<const char*>(block.Data()), block.Size()));
}

// Gives null for text that is no Base64, for empty content and for a stream whose reading throws a
// runtime_error; other exceptions reach the caller.
std::unique_ptr<kDrawing> DrawingFromStreamText(std::string_view text)
{
  const std::optional<std::string> bytes = markup::DecodeBase64(text);
  if (!bytes || bytes->empty())
    return nullptr;
  CMemFile file(bytes->data(), bytes->size());
  CArchive loading(&file, CArchive::load);
  try {
    std::unique_ptr<kDrawing> drawing = ReadOwned<kDrawing>(loading);
    loading.Close();
    return drawing;
  } catch (const std::runtime_error&) {
    // Abort closes the archive without throwing, so the failure ends here as a null result.
    loading.Abort();
    return nullptr;
  }
}

std::string DrawingRecordText(kDrawing& drawing)
{
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  drawing.Serialize(storing);
  storing.Close();
  const GlobalBlock block = file.Detach();
  return markup::EncodeBase64(std::string_view(reinterpret_cast<const char*>(block.Data()), block.Size()));
}

std::unique_ptr<kDrawing> DrawingFromRecordText(std::string_view text, const std::string& name, const kDgmScale& scale)
{
  const std::optional<std::string> bytes = markup::DecodeBase64(text);
  if (!bytes || bytes->empty())
    return nullptr;
  // The record is read by Serialize, a member call, so the drawing has to exist first. If reading
  // fails, the half-filled drawing is destroyed on return.
  auto drawing = std::make_unique<kDrawing>(name, scale);
  CMemFile file(bytes->data(), bytes->size());
  CArchive loading(&file, CArchive::load);
  try {
    drawing->Serialize(loading);
    loading.Close();
  } catch (const std::runtime_error&) {
    loading.Abort();
    return nullptr;
  }
  // Set again after loading, so the caller's name stands whatever the record held.
  drawing->Exec_SetName(name);
  return drawing;
}

// Takes over the drawing and returns the workbook's pointer to it. A null drawing gives null and
// leaves the item unchanged.
kDrawing* AddViewedDrawing(std::unique_ptr<kDrawing> drawing, kShape& item, const kDrawing& form, kWrkBk& workbook)
{
  if (drawing == nullptr)
    return nullptr;
  drawing->SetProperty(kPropSourceForm, form.GetName());
  drawing->SetProperty(kPropSourceItem, item.Qry_Property(FormRowXml::kPropName));
  // A name already taken is replaced by a new GUID. This must come before the item's link is set,
  // or the item would point to the other drawing.
  if (workbook.Qry_DrawingByName(drawing->GetName()) != nullptr)
    drawing->Exec_SetName(CreateGuidString());
  item.SetProperty(kPropLinkScene, drawing->GetName());
  drawing->SetProperty(kPropFormGroupName, form.Qry_Property(kPropFormGroupName));
  drawing->SetProperty(kPropFormGroupId, form.Qry_Property(kPropFormGroupId));
  // The local pointer is empty after the move, so the steps below go through "added".
  kDrawing* added = workbook.Exec_AppendDrawing(std::move(drawing));
  const SRect bounds = added->Qry_Bounds();
  // Written as left, top, right, bottom, for example "0,10,10,0"; empty bounds give an empty text.
  item.SetProperty(kPropViewedBounds, bounds.IsEmpty()
                                          ? std::string()
                                          : std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," +
                                                std::to_string(bounds.right) + "," + std::to_string(bounds.bottom));
  return added;
}

namespace itemcore {
struct KindCore {
  const char* kind;
  std::uint32_t version;
};

constexpr std::array<KindCore, 7> kKindCores{{{"fiText", 2},
                                              {"fiRichText", 1},
                                              {"fiCombo", 3},
                                              {"fiCBox", 2},
                                              {"fiDrView", 3},
                                              {"fiEvidLink", 1},
                                              {"fiBtn", 1}}};

// The kind core of the class or its nearest base that has one; null when none does.
const KindCore* KindCoreOf(const CRuntimeClass* cls)
{
  // The class is the outer loop, so a class with its own entry wins over its bases whatever the
  // order of the table.
  for (; cls; cls = cls->m_pBaseClass)
    for (const KindCore& core : kKindCores)
      if (std::string_view(cls->m_lpszClassName) == core.kind)
        return &core;
  return nullptr;
}
}  // namespace itemcore

// Storing and loading share this one path, so the order of elements and values is the same in both
// directions. If the first element can't be entered, the kind's own block is left out too.
void XmlExchangeItemCore(XmlCursor& xml, bool storing, const kShape& item, std::uint32_t& formFlags)
{
  if (!XmlEnterElement(xml, storing, "formItemCore"))
    return;
  std::uint32_t version = 5;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeUInt32(xml, storing, "Flags", formFlags);
  // Leaves the first element so that the kind's block becomes its sibling and not its child.
  xml.Leave();
  const itemcore::KindCore* core = itemcore::KindCoreOf(item.GetRuntimeClass());
  if (!core)
    return;
  // An item of class fiText, or of a class derived from it without an entry of its own, gets
  // "fiTextCore" with version 2.
  const std::string name = std::string(core->kind) + "Core";
  if (!XmlEnterElement(xml, storing, name))
    return;
  version = core->version;
  XmlExchangeUInt32(xml, storing, "Version", version);
  xml.Leave();
}

}  // namespace FormItemXml
