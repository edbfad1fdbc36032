/*
 * Works out what an entry item opens and hands it to the top frame as one posted message. The form
 * item's class picks the kind, and everything the frame gets to find the target by is packed into
 * a single text. Posting is a separate step that may fail, so ownership of that text changes hands
 * only after it succeeds.
 */
#include "forms/entry/OpenItemTarget.h"

#include "core/commands/WindowMessages.h"
#include "core/seams/model/IDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feItem.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"

#include <memory>

std::optional<OpenTarget> Qry_OpenTarget(const feItem& item)
{
  IFormEntryWindow* window = item.Qry_Window();
  kDrawing* form = window != nullptr ? window->Qry_Drawing() : nullptr;
  formItem* formItemShown = item.Qry_FormItem();
  if (form == nullptr || formItemShown == nullptr)
    return std::nullopt;
  if (IsOfClassNamed(*formItemShown, "fiDrView")) {
    // A missing context does not end the lookup: the linked drawing is then asked for with a null
    // document and workbook.
    kDrawWndContext* context = window->Qry_Context();
    kParentResources resources(context != nullptr ? context->Qry_Document() : nullptr,
                               context != nullptr ? context->Qry_Workbook() : nullptr, form, context, nullptr);
    IDrawing* shown = formItemShown->Qry_LinkedDrawing(resources, false);
    if (shown == nullptr)
      return std::nullopt;
    return OpenTarget{form_entry::kOpenDrawing, shown->GetName()};
  }
  // Item 12 named Notes on drawing 7 named Visit gives "12;Notes;7;Visit".
  if (IsOfClassNamed(*formItemShown, "fiRichText")) {
    // The frame splits the four parts back at ";", in this order.
    return OpenTarget{form_entry::kOpenRichText, std::to_string(formItemShown->Qry_Id()) + ";" +
                                                     formItemShown->Qry_Property(formItem::kPropName) + ";" +
                                                     std::to_string(form->Qry_Id()) + ";" + form->GetName()};
  }
  return std::nullopt;
}

bool PostOpenTarget(TargetId frame, const OpenTarget& target)
{
  // The message is handled after this function may have returned, so it carries its own copy and
  // not the caller's text. Until the post succeeds the unique_ptr owns the copy and frees it on
  // the early return.
  auto text = std::make_unique<std::string>(target.text);
  if (!PostMessage(frame, Messages::kOpenPage, target.kind, reinterpret_cast<LPARAM>(text.get())))
    return false;
  // The frame owns the text once the message is posted.
  text.release();
  return true;
}
