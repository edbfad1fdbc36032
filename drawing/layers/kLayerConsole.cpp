// The layer command console: typed maintenance commands on one layer, for those who keep drawings,
// zerurizs and the symbol collection. Replies are message boxes (none while messages are off).

#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/base/ProductIdentity.h"
#include "core/display/ClipboardFormats.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/ConsoleReplies.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/SymbolSortWeights.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/rows/FormFieldsSylk.h"
#include "drawing/rows/FormRowServices.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layer_console {

constexpr const char* kFormDataCopied = "Form data has been copied to the clipboard";
constexpr const char* kSymbolFilesUpdated = " symbol xml files have been updated";
constexpr const char* kMetadataFolder = "Metadata";
constexpr char kLogSource[] = "drawing";
constexpr char kCopySignature[] = "void kLayer::Exec_CopyFormFields(kDrawWndContext&) const";

// A console keyword and the number it stands for.
struct Keyword {
  std::string_view text;
  int value;
};
// Vertical text alignments: top, centre, bottom.
constexpr Keyword kAlignments[] = {{"textvtop", 0}, {"textvcenter", 1}, {"textvbottom", 2}};
// Street surfaces.
constexpr Keyword kSurfaces[] = {{"paved", 10}, {"gravel", 20}, {"dirt", 30}};

const Keyword* FindKeyword(std::span<const Keyword> keywords, const std::string& text)
{
  for (const Keyword& keyword : keywords)
    if (TextUtil::EqualsNoCase(text, keyword.text))
      return &keyword;
  return nullptr;
}

kDrawing* ContextDrawing(kDrawWndContext& context)
{
  return dynamic_cast<kDrawing*>(context.Qry_Drawing());
}

// The scale lengths are shown in: the window's, else the drawing's, else the default one.
kDgmScale DisplayScale(kDrawWndContext& context)
{
  if (context.HasDC())
    return context.Qry_DC().Qry_Scale();
  const kDrawing* drawing = ContextDrawing(context);
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}

// The item's class name without its leading "fi".
std::string ItemType(const kShape& item)
{
  std::string_view name = item.GetRuntimeClass()->m_lpszClassName;
  if (name.starts_with("fi"))
    name.remove_prefix(2);
  return std::string(name);
}
}  // namespace layer_console

std::string kLayer::SymbolMetadataFolder()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr || globals->GetFolders().symbols.empty())
    return {};
  return (std::filesystem::path(globals->GetFolders().symbols) / layer_console::kMetadataFolder).string();
}

void kLayer::Exec_LayerCommand(kDrawWndContext& context, const std::string& text)
{
  using namespace layer_console;
  if (text.find('=') != std::string::npos) {
    Exec_AssignFormItemFlag(context, text);
    return;
  }
  if (TextUtil::EqualsNoCase(text, "?name")) {
    ShowConsoleReply(GetLayerName());
    return;
  }
  if (TextUtil::EqualsNoCase(text, "copy fields")) {
    Exec_CopyFormFields(context);
    return;
  }
  if (const Keyword* alignment = FindKeyword(kAlignments, text)) {
    Exec_SetTextVertAlign(static_cast<BYTE>(alignment->value));
    MarkContextDocumentEdited(context);
    return;
  }
  if (TextUtil::EqualsNoCase(text, "colordeep")) {
    // The members repaint in the inherited colour; the change is the document's to save.
    if (Exec_PassSymbolColour()) {
      context.InvalidateWorldRect(Qry_Bounds());
      MarkContextDocumentEdited(context);
    }
    return;
  }
  if (TextUtil::EqualsNoCase(text, "symbolsort")) {
    Exec_SortSymbolFiles();
    return;
  }
  if (const Keyword* surface = FindKeyword(kSurfaces, text)) {
    Exec_SetStreetSurface(context, surface->value);
    return;
  }
  // The samples are made outside the undo history, but the document holds new objects to save.
  if (SRect added; Exec_AddSample(text, added)) {
    context.InvalidateWorldRect(added);
    MarkContextDocumentEdited(context);
  }
}

void kLayer::Exec_AssignFormItemFlag(kDrawWndContext& context, const std::string& text)
{
  // "Caption=V": the value is the one character after the first "=", true for T, t or 1.
  const std::size_t equals = text.find('=');
  const std::string caption = text.substr(0, equals);
  const char value = equals + 1 < text.size() ? text[equals + 1] : '\0';
  const bool on = value == 'T' || value == 't' || value == '1';
  int flagSet = 0;
  std::uint32_t bit = 0;
  int modified = 0;
  SRect changed;
  if (FindPropertyGroupLabel(caption, flagSet, bit) != 0) {
    std::vector<DWORD> ids;
    m_shapes.Qry_SelectedIds(ids);
    for (const DWORD id : ids) {
      kShape* shape = nullptr;
      if (!m_shapes.Qry_FindById(id, shape) || shape == nullptr || !IsFormItem(*shape))
        continue;
      shape->SetFlag(flagSet, bit, on);
      changed = modified == 0 ? shape->Qry_Bounds() : UnionWorldRect(changed, shape->Qry_Bounds());
      ++modified;
    }
  }
  // The flags change what the items show and what the document saves.
  if (modified != 0) {
    context.InvalidateWorldRect(changed);
    MarkContextDocumentEdited(context);
  }
  ShowConsoleReply(std::to_string(modified) + " form items modified. Value of \"" + caption + "\" is now " +
                   (on ? "True" : "False"));
}

void kLayer::Exec_CopyFormFields(kDrawWndContext& context) const
{
  using namespace layer_console;
  const kDgmScale scale = DisplayScale(context);
  std::vector<FormFieldRow> rows;
  for (const auto& member : m_shapes.Qry_Members()) {
    if (!IsFormItem(*member))
      continue;
    const SRect bounds = member->Qry_Bounds();
    FormFieldRow row;
    row.name = member->Qry_Property(kPropName);
    row.label = member->Qry_Property(kPropLabel);
    row.xmlPath = member->Qry_Property(kPropXmlPath);
    row.value = FormItemValueText(*member).value_or(std::string());
    row.itemType = ItemType(*member);
    row.left = scale.FormatLogical(bounds.left, false);
    // Down the page is up the sheet: the top edge with its sign turned.
    row.top = scale.FormatLogical(-static_cast<double>(bounds.top), false);
    rows.push_back(std::move(row));
  }
  if (rows.empty())
    return;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string sheet = FormFieldsSylk(globals ? globals->GetShortProductName() : kShortProductName, rows);
  // The block holds the text and its terminating zero.
  ClipboardContent content;
  content.privateFormat = RegisterClipboardFormat(kSylkClipboardFormat);
  content.privateBlock = GlobalBlock(sheet.c_str(), sheet.size() + 1);
  if (!SetClipboardContent(content)) {
    LogStatement(kLogWarning, kCopySignature, kLogSource, __LINE__).Stream()
        << "The clipboard did not take the form fields of layer " << m_name;
    return;
  }
  ShowConsoleReply(kFormDataCopied);
}

bool kLayer::Exec_SetTextVertAlign(BYTE align)
{
  std::vector<const CRuntimeClass*> classes;
  for (const char* name : {"fiText", "fiCombo"})
    if (const CRuntimeClass* cls = CRuntimeClass::FromName(name))
      classes.push_back(cls);
  std::vector<kShape*> fields;
  Qry_ShapesOfClasses(classes, fields);
  bool changed = false;
  for (kShape* field : fields) {
    // Only a text component the field already has; none is added.
    if (ksText* text = field->Qry_Style().Qry_Text()) {
      text->SetVertAlign(align);
      changed = true;
    }
  }
  return changed;
}

bool kLayer::Exec_PassSymbolColour()
{
  std::string colour;
  if (!Qry_SymbolInheritColour(colour))
    return false;
  kBroadcastResources resources;
  m_shapes.Ntfy_broadcastAll("SYMB_COLOR_INHERIT", colour, resources);
  return true;
}

void kLayer::Exec_SortSymbolFiles() const
{
  std::vector<std::string> names;
  for (const auto& member : m_shapes.Qry_Members())
    if (std::string name = member->Qry_Property(kPropFileName); !name.empty())
      names.push_back(std::move(name));
  const std::string folder = SymbolMetadataFolder();
  const int written = folder.empty() ? 0 : RewriteSymbolSortWeights(folder, names);
  ShowConsoleReply(std::to_string(written) + layer_console::kSymbolFilesUpdated);
}

void kLayer::Exec_SetStreetSurface(kDrawWndContext& context, int surface)
{
  const kDrawing* drawing = layer_console::ContextDrawing(context);
  const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
  std::vector<DWORD> curbReturns;
  for (const auto& member : m_shapes.Qry_Members()) {
    if (IsOfClassNamed(*member, "kStrt"))
      SetStreetSurface(*member, surface, scale);
    else if (IsOfClassNamed(*member, "kCrbRet"))
      curbReturns.push_back(member->Qry_Id());
  }
  // The curb returns go; a street layer builds them anew below.
  for (const DWORD id : curbReturns)
    m_shapes.Exec_Detach(id);
  context.InvalidateWorldRect(Qry_Bounds());
  if (IsOfClassNamed(*this, "kStrtLayer"))
    RecalcStreetIntersections(*this, scale, {{"legacyIsect", "true"}});
  MarkContextDocumentEdited(context);
}
