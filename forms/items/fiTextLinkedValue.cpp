// What a linked text shows when it is painted: an attachment's linked value, a print placeholder
// (page numbers, the row's classification and number, the credit line, the casebook's name) or the
// value of another item, looked up again only when that item's drawing has changed.
#include "core/display/kResourcePath.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/DocProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "geometry/figures/input/kParentResources.h"
#include "platform/afx/TextUtil.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace fi_text_linked_value {
// The document property of the document's type, and the type of a casebook.
constexpr int kCasebookDocType = 7;

// The page text of the drawing in its workbook with the shift; nullopt without either.
std::optional<std::string> PageText(kParentResources& resources, const std::string& format, int shift)
{
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  const auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  if (workbook == nullptr || drawing == nullptr)
    return std::nullopt;
  return workbook->Qry_FormPageLabel(format, drawing->Qry_Id(), shift);
}

// The casebook's file title: nullopt when the document is no casebook; empty for a path that
// cannot be split.
std::optional<std::string> CasebookTitle(ICasebookDocument* document)
{
  if (document == nullptr || std::atoi(document->GetDocProperty(kDocPropDocType).c_str()) != kCasebookDocType)
    return std::nullopt;
  const auto* file = dynamic_cast<const ITemplateDocument*>(document);
  kResourcePath path;
  if (file == nullptr || !path.SetPath(file->GetPathName()))
    return std::string();
  return path.GetTitle();
}
}  // namespace fi_text_linked_value

void fiText::Draw_LinkedValue(SDC& dc, kParentResources& resources)
{
  ksText* component = Qry_Style().Qry_Text();
  if (component == nullptr)
    return;
  const auto show = [&](const std::string& text) {
    if (component->Qry_String() != text)
      Exec_SetTextValue(text);
  };
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  const std::string name = Qry_Property(kPropLinkItem);
  const auto is = [&](const char* placeholder) { return TextUtil::EqualsNoCase(name, placeholder); };

  if (!TextUtil::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    kAttachColl* attachments = resources.document != nullptr ? resources.document->GetAttachments() : nullptr;
    if (drawing != nullptr && attachments != nullptr)
      show(Qry_LinkedPrintValue(*drawing, *attachments));
  } else if (is("PrintPageNumber")) {
    if (const std::optional<std::string> text = fi_text_linked_value::PageText(resources, Qry_Property(kPropFormat), 0))
      show(*text);
  } else if (is("PrintRowClassification")) {
    show(Qry_Property(kPropClassification));
  } else if (is("ContinuedFromPageNumber")) {
    const std::string format = Qry_Property(kPropFormat);
    if (dc.Qry_FormEntryFlag())
      show("");
    else if (!format.empty() && format.find('#') == std::string::npos)
      show(format);
    else if (const std::optional<std::string> text = fi_text_linked_value::PageText(resources, format, -1))
      show(*text);
  } else if (is("PrintCustomerName")) {
    if (const kGlobals* globals = GetCurrentGlobals())
      show(globals->Qry_CreditLine());
  } else if (is("PrintRowNumber")) {
    if (const kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr)
      show(Qry_RowNumberText(*layer));
  } else if (is("PrintCasebookName")) {
    if (const std::optional<std::string> title = fi_text_linked_value::CasebookTitle(resources.document))
      show(*title);
  } else {
    kDrawing* linked = Qry_LinkedDrawing(resources);
    if (linked == nullptr) {
      show("");
      return;
    }
    const LinkedLookup lookup = Qry_LinkedLookup(
        *linked, [&] { return dynamic_cast<formItem*>(linked->Qry_FormItemValue(name, resources, true)); });
    if (!lookup.changed)
      return;
    std::int32_t id = Qry_LinkedSourceId();
    if (lookup.item != nullptr) {
      if (kLayer* layer = linked->Qry_Layer("Form Entry"))
        show(lookup.item->Qry_ValueInLayer(*layer));
      id = static_cast<std::int32_t>(lookup.item->Qry_Id());
    }
    // The count is kept in any case: a missing item is not looked for again until the drawing changes.
    SetLinkedSource(id, lookup.counter);
  }
}
