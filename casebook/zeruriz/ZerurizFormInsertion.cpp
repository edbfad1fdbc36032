// Forms of the zeruriz made for a casebook: inserted after a form page, or filled from casebook XML.

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "core/base/kResult.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/model/DrawingServices.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdlib>
#include <optional>

namespace zerurizforminsertion {

constexpr UINT kStrFormNotLoaded = 6796;
// Flags are addressed by the number of a flag set and a mask within it, so each of these pairs
// belongs together.
constexpr int kGroupHeadFlagSet = 2;
constexpr std::uint32_t kGroupHeadMask = 2;
constexpr int kInactiveFormFlagSet = 1;
constexpr std::uint32_t kInactiveFormMask = 0x4000000;

struct FormGroup {
  std::string name;
  std::string number;
};

// The group of the list, fixed by its first inserted form: a group head starts a new group under its
// group name (else its own name), any other form joins the anchor's group.
FormGroup GroupOfList(const IDrawing& first, const IDrawing& anchor, IWorkbook& workbook)
{
  if (first.Qry_Flag(kGroupHeadFlagSet, kGroupHeadMask) == 0) {
    // The round trip through a number normalises the text: "12" stays "12", while an empty or
    // non-numeric id becomes "0".
    const int number = std::atoi(anchor.Qry_Property(kPropFormGroupId).c_str());
    return {anchor.Qry_Property(kPropFormGroupName), std::to_string(number)};
  }
  std::string name = first.Qry_Property(kPropFormGroupName);
  if (name.empty())
    name = first.GetName();
  return {name, std::to_string(NextDrawingNumber(workbook))};
}

}  // namespace zerurizforminsertion

// Copies each named form from the zeruriz and inserts the copies behind one another after the
// anchor. Without names, anchor or frame nothing happens; a form that cannot be copied is reported
// and skipped.
void CCasebookDoc::InsertZerurizForms(const std::string& formNames, std::uint32_t anchorId)
{
  using namespace zerurizforminsertion;
  IWorkbook* workbook = GetWrkBk();
  IDrawing* anchor = workbook ? workbook->Lookup(anchorId) : nullptr;
  IEditorFrame* frame = GetFirstViewFrame();
  if (formNames.empty() || !anchor || !frame)
    return;
  ZerurizCache* zerurizs = CurrentZerurizList();
  std::optional<FormGroup> group;
  std::size_t start = 0;
  while (start <= formNames.size()) {
    // A last name without a comma runs to the end of the text. For "A, B" the first pass takes "A"
    // and sets start to 2; the second takes "B" and sets it to 5, past the length of 4, which ends
    // the loop. An empty name also ends it, so "A,,B" inserts only "A".
    const std::size_t comma = std::min(formNames.find(',', start), formNames.size());
    const std::string name = TextUtil::Trim(formNames.substr(start, comma - start));
    start = comma + 1;
    if (name.empty())
      break;
    std::unique_ptr<IDrawing> copy = zerurizs ? zerurizs->Qry_ZerurizFormItem(*this, name) : nullptr;
    if (!copy) {
      const kResult failed = kResult(false, kStrFormNotLoaded, kDocumentModule, __LINE__)
                                 .Arg1(name)
                                 .Arg2(GetDocProperty(kPropFsMasterFile));
      if (IsMessageDisplayOn())
        AfxMessageBox(failed.m_msgText, MB_OK);
      continue;
    }
    ConformDrawingLayers(*copy, copy->GetName(), 0);
    // Must run before the group properties are overwritten below, since it reads the copy's own
    // group name. Later forms share this result, even when they are group heads themselves.
    if (!group)
      group = GroupOfList(*copy, *anchor, *workbook);
    copy->SetFlag(kInactiveFormFlagSet, kInactiveFormMask, false);
    copy->SetProperty(kPropFormGroupName, group->name);
    copy->SetProperty(kPropFormGroupId, group->number);
    // release() gives the copy up to the receiver of the message, so a plain pointer is kept. The
    // drawing has to outlive the message, as it is notified next and then serves as anchor.
    IDrawing* inserted = copy.get();
    frame->SendMessage(Messages::kInsertForm, reinterpret_cast<WPARAM>(anchor),
                       reinterpret_cast<LPARAM>(copy.release()));
    kBroadcastResources resources;
    resources.document = this;
    resources.workbook = workbook;
    NotifyDrawing(*inserted, "PREPARE_FIRSTUSE", std::string(), resources);
    // Moving the anchor keeps the list's order: "A,B" after X gives X, A, B.
    anchor = inserted;
  }
}

// Returns a filled copy owned by the caller and not inserted anywhere, or null when there is no
// zeruriz or it lacks the form.
std::unique_ptr<IDrawing> CCasebookDoc::CreateFormFromXml(const std::string& formName, XmlCursor& xml)
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  const ZerurizCache::ZerurizPtr zeruriz = zerurizs ? zerurizs->Qry_ZerurizForDoc(*this) : nullptr;
  if (!zeruriz)
    return nullptr;
  std::unique_ptr<IDrawing> copy = zerurizs->Qry_ZerurizFormItem(*this, formName);
  IWorkbook* masterForms = zeruriz->GetWrkBk();
  if (!copy || !masterForms || !masterForms->LookupByName(formName))
    return nullptr;
  // The form reader reads the first child of the form element, the document's root.
  xml.Reset();
  if (xml.FindNext() && xml.Enter())
    xml.FindNext();
  kBroadcastResources resources;
  resources.document = this;
  // The casebook's workbook, not the zeruriz's: the latter served only to check the form's name.
  resources.workbook = GetWrkBk();
  LoadFormFromImplicitXml(*copy, xml, resources);
  return copy;
}
