// The form pages of a workbook in casebook XML: "FormGroupList" with one element per group instance.
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/GuidText.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <deque>

namespace wrkbkformxml {

// Flag set 2: the form is ignored in casebook XML.
constexpr DWORD kIgnoredForm = 0x80;

// Clones of the master's form pages of the group named by the tag, ready to be added: group name,
// instance number, master form name and a new GUID as their name.
std::deque<std::unique_ptr<kDrawing>> GroupClones(const kWrkBk& master, const std::string& tag, int number)
{
  // Keeps the master's order, on which the loader relies when it takes clones from the front.
  std::deque<std::unique_ptr<kDrawing>> clones;
  for (int index = 0; index < master.Qry_DrawingCount(); ++index) {
    const kDrawing* form = master.Qry_DrawingAt(index);
    // The tag was written through MakeXmlName, so the group name has to go through it too before
    // the two are compared.
    if (form == nullptr || !IsForm(*form) ||
        !TextUtil::EqualsNoCase(GlobalUtil::MakeXmlName(form->Qry_Property(kPropFormGroupName)), tag))
      continue;
    std::unique_ptr<kShape> copy = form->Clone();
    auto* clone = dynamic_cast<kDrawing*>(copy.get());
    if (clone == nullptr)
      continue;
    // Given up only after the cast has succeeded; until then `copy` would free a clone of another
    // type.
    copy.release();
    clones.emplace_back(clone);
    clone->SetProperty(kPropFormGroupName, form->Qry_Property(kPropFormGroupName));
    // All clones of one call share the number, which makes them one instance of the group.
    clone->SetPropertyInt(kPropFormGroupId, number);
    // Keeps the master form's name, which the GUID below replaces as the clone's own name; the
    // loader matches form tags against this property.
    clone->SetProperty(kPropZerurizName, form->GetName());
    const std::string name = CreateGuidString();
    clone->Exec_SetName(name);
    // 32 digits and 4 hyphens make 36 characters; text of another shape clears the flag.
    const bool guidName = name.size() == 36 && std::count(name.begin(), name.end(), '-') == 4;
    clone->SetFlag(kDrawing::kFlagSet, kDrawing::kNameIsGuid, guidName);
  }
  return clones;
}

}  // namespace wrkbkformxml

// A group instance is a run of neighbouring forms with the same number: 7, 7, 9 gives two
// elements, the first with two forms. The first form of a run supplies the tag, guid and ignore
// mark.
void kWrkBk::StoreFormGroupsToXmlImplicit(XmlCursor& xml, kBroadcastResources& resources)
{
  if (!xml.AddElement("FormGroupList"))
    return;
  xml.Enter();
  kBroadcastResources::WorkbookScope scope(resources, this);
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  for (std::size_t first = 0; first < forms.size();) {
    const int number = forms[first]->Qry_PropertyInt(kPropFormGroupId);
    std::size_t end = first + 1;
    while (end < forms.size() && forms[end]->Qry_PropertyInt(kPropFormGroupId) == number)
      ++end;
    const kDrawing& head = *forms[first];
    if (xml.AddElement(GlobalUtil::MakeXmlName(head.Qry_Property(kPropFormGroupName)))) {
      xml.SetAttribute("guid", head.Qry_Property(kPropFormGuid));
      xml.SetAttribute("qxIgnore", head.Qry_Flag(kDrawing::kFlagSet, wrkbkformxml::kIgnoredForm) != 0 ? "yes" : "no");
      xml.Enter();
      xml.AddElement("FormList");
      xml.Enter();
      for (std::size_t index = first; index < end; ++index)
        forms[index]->StoreFormToXmlImplicit(xml, resources);
      xml.Leave();
      xml.Leave();
    }
    // Stands outside the condition, so a group whose element could not be added is passed over and
    // the loop still advances.
    first = end;
  }
  xml.Leave();
}

void kWrkBk::LoadFormGroupsFromXmlImplicit(XmlCursor& xml, IWorkbook& master, kBroadcastResources& resources,
                                           const std::function<void()>& formRead)
{
  const auto* masterBook = dynamic_cast<const kWrkBk*>(&master);
  xml.Reset();
  if (masterBook == nullptr || !xml.FindNext() || !xml.Enter() || !xml.FindNext("FormGroupList") || !xml.Enter())
    return;
  kBroadcastResources::WorkbookScope scope(resources, this);
  while (xml.FindNext()) {
    const std::string groupTag = xml.Name();
    xml.Enter();
    // Each group element takes a number of its own, so two elements with the same tag become two
    // instances.
    std::deque<std::unique_ptr<kDrawing>> clones =
        wrkbkformxml::GroupClones(*masterBook, groupTag, Exec_NextDrawingNumber());
    // Without a form list the clones are dropped and the group adds no drawings.
    const bool hasList = xml.FindNext("FormList");
    if (hasList) {
      xml.Enter();
      while (xml.FindNext()) {
        if (formRead)
          formRead();
        const std::string formTag = xml.Name();
        xml.Enter();
        xml.FindNext();
        // Takes clones in master order up to the one that matches. Those passed over are added as
        // well, without data: with master forms A, B, C and elements A, C, the second element adds
        // B unfilled and then adds and loads C.
        while (!clones.empty()) {
          std::unique_ptr<kDrawing> clone = std::move(clones.front());
          clones.pop_front();
          // Compared before the move below, which leaves `clone` empty.
          const bool matches =
              TextUtil::EqualsNoCase(GlobalUtil::MakeXmlName(clone->Qry_Property(kPropZerurizName)), formTag);
          kDrawing* added = Exec_AddDrawing(std::move(clone), &resources);
          if (!matches || added == nullptr)
            continue;
          Exec_RecalcFormPages(resources.document);
          added->LoadFormFromXmlImplicit(xml, resources);
          break;
        }
        xml.Leave();
      }
      xml.Leave();
      // Forms that come after the last match have no data in the XML but still belong to the
      // group, so they are added as the master has them.
      for (std::unique_ptr<kDrawing>& clone : clones)
        Exec_AddDrawing(std::move(clone), &resources);
    }
    xml.Leave();
  }
  xml.Leave();
}
