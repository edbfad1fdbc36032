// The rich-text box's input and search: the editor's SETTEXT and the casebook search inside the text.
#include "afx/TextUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "forms/items/ItemEditing.h"
#include "forms/items/fiRichText.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "richtext/RichTextConverter.h"
#include "shapes/dc/EventDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kRichTextKeyword = "SETTEXT";
// How much of the text a search hit shows, in characters from the hit.
constexpr std::size_t kSearchExcerpt = 80;
}  // namespace

void fiRichText::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (TextUtil::EqualsNoCase(event.Qry_Attrib(), kRichTextKeyword))
    Exec_SetTextEvent(event, machine);
  else
    formItem::Ntfy_event(event, machine);
}

void fiRichText::Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine)
{
  // The editor sends the rich text as the second value and its content count as the integer.
  const std::string text = event.Qry_Value2();
  ksText* component = Qry_Style().Qry_Text();
  if (component == nullptr || text == component->Qry_String())
    return;
  if (event.context != nullptr && Qry_EventDC(event.context) != nullptr) {
    // From a window: one undoable step.
    item_editing::InvalidateItem(*this, event.context);
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    component->SetText(text);
    SetPropertyInt(kPropContentCount, event.integer1);
    item_editing::AddMorphStep(machine, std::move(snapshot), kSetTextTitle);
  } else {
    // From outside a window: set directly, the document marked edited.
    component->SetText(text);
    SetPropertyInt(kPropContentCount, event.integer1);
    ICasebookDocument* document = event.context != nullptr ? event.context->Qry_Document()
                                  : event.parentResources  ? event.parentResources->document
                                                           : nullptr;
    if (document != nullptr)
      document->Exec_MarkEdited();
  }
  Exec_DropRendering();
  if (event.parentResources)
    Ntfy_valueChanged(*event.parentResources);
}

bool fiRichText::Qry_MatchName(kSearchRequest& request, const std::string& location)
{
  const std::string text = GetName();
  if (request.searchText.empty() || text.empty())
    return false;
  // The search has an engine of its own, so it may run beside the shared one.
  richtext::RichTextConverter engine;
  engine.Load(text);
  std::string label;
  bool labelled = false;
  int lines = 0;
  for (auto at = engine.Find(request.searchText, 0); at.has_value(); at = engine.Find(request.searchText, *at + 1)) {
    std::string excerpt = engine.TextRange(*at, kSearchExcerpt);
    // A result is one line of the list.
    std::replace_if(
        excerpt.begin(), excerpt.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    if (excerpt.empty())
      continue;
    if (!labelled) {
      label = Qry_ItemLabel();
      labelled = true;
    }
    request.results.push_back(location + "|" + label + "|" + excerpt);
    ++lines;
  }
  return lines > 0;
}
