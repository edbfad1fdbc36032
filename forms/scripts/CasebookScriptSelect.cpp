// How a casebook script's selector chooses forms and items.

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/kFormIndex.h"
#include "forms/scripts/CasebookScript.h"
#include "forms/scripts/ScriptTable.h"
#include "forms/scripts/ScriptTexts.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <algorithm>

namespace {
// Flag set 2: the page's name is its GUID.
constexpr int kGuidNameFlagSet = 2;
constexpr DWORD kGuidNameBit = 0x10;

// The data of the element under "/<root>/formfilter/"; empty when missing.
std::string FormFilterData(XmlCursor& selector, const char* name)
{
  // A missing and an empty element give the same empty text, which the guid, name and scan steps
  // take as "no filter".
  return FindUnderRoot(selector, std::string("formfilter/") + name) ? selector.Data() : std::string();
}

kDrawing* PageOf(const kParentResources& form)
{
  return dynamic_cast<kDrawing*>(form.drawing);
}

// Forms without a kDrawing page are dropped whatever the test says. The order of the rest is kept,
// which the scan relies on.
template <class Keep>
void KeepForms(FormList& forms, Keep keep)
{
  std::erase_if(forms, [&](const std::shared_ptr<kParentResources>& form) {
    const kDrawing* page = PageOf(*form);
    return page == nullptr || !keep(*page);
  });
}
}  // namespace

// Compares the drawings, not the resource objects, so two resource objects for one page count as
// the same form. A form without a drawing is never current.
bool CasebookScript::IsCurrentForm(const kParentResources& form) const
{
  return m_currentForm != nullptr && form.drawing != nullptr && form.drawing == m_currentForm->drawing;
}

CasebookSelection CasebookScript::Qry_Select(const std::string& selector, std::string& error)
{
  CasebookSelection selection;
  XmlCursor xml;
  if (!xml.Parse(selector)) {
    error = "selector is not well formed: " + selector;
    return selection;
  }
  Qry_SelectXml(xml, selection, error);
  return selection;
}

void CasebookScript::Qry_SelectXml(XmlCursor& selector, CasebookSelection& selection, std::string& error)
{
  const FormList forms = Qry_SelectForms(selector);
  if (!FindUnderRoot(selector, "itemfilter")) {
    for (const auto& form : forms)
      if (kDrawing* page = PageOf(*form))
        selection.push_back(std::make_shared<CasebookItemData>(CasebookItemData{form, page}));
    return;
  }
  for (const auto& form : forms) {
    kDrawing* page = PageOf(*form);
    const std::shared_ptr<kFormIndex> index = page != nullptr ? page->Qry_FormIndex() : nullptr;
    if (index == nullptr)
      continue;
    kShape* current = IsCurrentForm(*form) && m_currentItemId != 0 ? page->Qry_FormItemById(m_currentItemId) : nullptr;
    // The cursor is shared by all forms and has been moved by the lookups before, so each form
    // reads the selector from its start.
    selector.Reset();
    index->Select(selector, current, selection, error, form);
  }
}

FormList CasebookScript::Qry_SelectForms(XmlCursor& selector)
{
  FormList forms;
  if (m_document == nullptr)
    return forms;
  const std::string context = FormFilterData(selector, "context");
  const std::string guid = FormFilterData(selector, "guid");
  const std::string name = FormFilterData(selector, "name");
  const std::string limitText = FormFilterData(selector, "limit");
  const std::string scan = FormFilterData(selector, "scan");

  // Outside a callback there is no current form, so "this" is handed to the document like other
  // context words.
  if (context == "this" && m_currentForm != nullptr)
    forms.push_back(m_currentForm);
  else
    m_document->Qry_FormResources(context, forms);

  // A GUID decides alone: name, property, scan and limit are not looked at. The filters further
  // down instead narrow the list one after another.
  if (!guid.empty()) {
    KeepForms(forms, [&](const kDrawing& page) {
      return page.Qry_Property(kPropGuid) == guid ||
             (page.Qry_Flag(kGuidNameFlagSet, kGuidNameBit) != 0 && page.GetName() == guid);
    });
    return forms;
  }
  if (!name.empty())
    KeepForms(forms,
              [&](const kDrawing& page) { return page.Qry_Property(CasebookScript::kPropNameInZeruriz) == name; });
  // Only the first child of "property" counts: its name, less leading "_", is the property number.
  if (FindUnderRoot(selector, "formfilter/property") && selector.FindChild()) {
    // An XML element name cannot begin with a digit, hence the underscore: "_17" becomes "17" and
    // selects by property 17.
    std::string number = selector.ChildName();
    number.erase(0, number.find_first_not_of('_'));
    const int property = ScriptTexts::LeadingInt(number);
    const std::string value = selector.ChildData();
    // Keeps the cast to WORD from wrapping, as 65553 would turn into 17. A number out of range
    // leaves the list unfiltered.
    if (property > 0 && property <= 0xFFFF)
      KeepForms(forms, [&](const kDrawing& page) { return page.Qry_Property(static_cast<WORD>(property)) == value; });
  }
  // A missing or negative limit becomes 0, which means no limit.
  const int limit = std::max(ScriptTexts::LeadingInt(limitText), 0);
  if (!scan.empty() || limit > 0)
    Exec_ApplyScan(forms, scan, limit);
  return forms;
}

void CasebookScript::Exec_ApplyScan(FormList& forms, const std::string& scan, int limit) const
{
  if (scan.find_first_of("<>") != std::string::npos) {
    const auto current =
        std::find_if(forms.begin(), forms.end(), [&](const auto& form) { return IsCurrentForm(*form); });
    // With forms A B C D E and C current, "<" leaves A B, "<=" leaves A B C, ">" leaves D E and
    // ">=" leaves C D E. If the current form is not in the list, nothing is cut here.
    if (current != forms.end()) {
      if (scan == "<")
        forms.erase(current, forms.end());
      else if (scan == "<=")
        forms.erase(current + 1, forms.end());
      else if (scan == ">")
        forms.erase(forms.begin(), current + 1);
      else if (scan == ">=")
        forms.erase(forms.begin(), current);
    }
  }
  // Besides skipping needless work, this keeps the iterator arithmetic below inside the list.
  if (limit <= 0 || static_cast<std::size_t>(limit) >= forms.size())
    return;
  // Continuing the example with limit 1: "<" keeps B and ">" keeps D, the neighbours of C. A scan
  // text that fits neither branch ignores the limit.
  if (scan.starts_with("<"))
    forms.erase(forms.begin(), forms.end() - limit);
  else if (scan.empty() || scan == "*" || scan.starts_with(">"))
    forms.erase(forms.begin() + limit, forms.end());
}
