/*
 * Puts the host's case data into a casebook: the text is parsed, stored as a document property,
 * written into the first form page and then into a fresh narrative page, and a recalculation is
 * broadcast. One XmlCursor travels through these steps, and each search moves its position, so a
 * step finds its own place by a full path. A separate conversion rewrites older case data, and an
 * installer hands the apply step to the casebook conversions.
 */
#include "control/controls/CaseDataXml.h"

#include "casebook/conversions/CasebookConversions.h"
#include "control/controls/CDrawControlBase.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <memory>
#include <vector>

namespace case_data {

constexpr std::uint16_t kPropCaseData = 26;
constexpr UINT kParseError = 5153;  // "An error occurred parsing %1 XML document."
constexpr const char* kNarrativeForm = "Narrative Form";
constexpr const char* kDescriptionPath = "/DOCPROP/DIAGRAM_DESCRIPTION";
constexpr const char* kNarrativePath = "/DOCPROP/NARRATIVE";

// Null when the document has no workbook or one of another type; callers then have no pages to
// fill.
kWrkBk* DrawingWorkbook(ICasebookDocument& document)
{
  return dynamic_cast<kWrkBk*>(document.GetWrkBk());
}

// A missing element and an empty one both give an empty string, so callers cannot tell them apart.
// The cursor is moved.
std::string DataAt(XmlCursor& xml, const char* path)
{
  return xml.FindPath(path) ? xml.Data() : std::string();
}

// The text at the path, the element added under the root when it is missing.
void WriteAt(XmlCursor& xml, const std::string& text)
{
  // The failed search may leave the cursor anywhere, so it starts again and enters the root before
  // adding. With any other root nothing is written.
  if (!xml.FindPath(kDescriptionPath)) {
    xml.Reset();
    if (!xml.FindPath("/DOCPROP") || !xml.Enter())
      return;
    xml.AddElement("DIAGRAM_DESCRIPTION");
  }
  xml.SetData(text);
}

// The form entry of a form page for the document: its rows laid out, its bound items filled.
void FillForm(ICasebookDocument& document, kWrkBk& workbook, kDrawing& form, XmlCursor& caseData)
{
  const kParentResources context(&document, &workbook, &form, nullptr, nullptr);
  form.Exec_UpdateFormEntry(context);
  ValidateFormItems(form, caseData);
}

}  // namespace case_data

kResult ApplyCaseData(ICasebookDocument& document, const std::string& text, CaseDataSource source)
{
  using namespace case_data;
  // Cleared before any check, so no early return below leaves the previous case data in place.
  document.SetDocProperty(kPropCaseData, "");
  if (text.empty())
    return kResult(true, 0, CDrawControlBase::kModule, __LINE__);
  XmlCursor xml;
  // With "  <DOCPROP/>" start is 2 and the text is parsed; "cases/a.xml" is loaded as a path, if
  // the source allows it. A text of blanks only gives npos, which must be tested before it is used
  // as an index.
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  bool wellFormed = false;
  if (start != std::string::npos && text[start] == '<')
    wellFormed = xml.Parse(text);
  else if (source == CaseDataSource::TextOrFile)
    wellFormed = xml.Load(std::filesystem::path(text));
  if (!wellFormed) {
    QLOG(kLogError) << "Case data refused: " << xml.Error();
    return kResult(false, kParseError, CDrawControlBase::kModule, __LINE__).Arg1("Case Data");
  }

  // The cursor's text is stored, not the argument, which may be just a path. This comes before the
  // narrative step, so a DIAGRAM_DESCRIPTION added there does not reach the property.
  document.SetDocProperty(kPropCaseData, xml.Text());
  if (const std::size_t replaced = xml.ReplacedCharacters(); replaced != 0)
    QLOG(kLogWarning) << "Case data held " << replaced << " character(s) XML cannot carry, kept as U+FFFD";
  kWrkBk* workbook = DrawingWorkbook(document);
  if (!workbook)
    return kResult(true, 0, CDrawControlBase::kModule, __LINE__);
  std::vector<kDrawing*> forms;
  workbook->Qry_Forms(forms);
  // The narrative step may delete pages, so the pointers in this list must not be used after it.
  if (!forms.empty()) {
    FillForm(document, *workbook, *forms.front(), xml);
    ApplyNarrativeForm(document, xml);
  }
  kBroadcastResources resources;
  resources.document = &document;
  workbook->Ntfy_broadcast("RECALC", "", resources);
  return kResult(true, 0, CDrawControlBase::kModule, __LINE__);
}

void ApplyNarrativeForm(ICasebookDocument& document, XmlCursor& caseData)
{
  using namespace case_data;
  kWrkBk* workbook = DrawingWorkbook(document);
  if (!workbook)
    return;
  std::vector<kDrawing*> forms;
  workbook->Qry_Forms(forms);
  // The list is a copy taken beforehand, so deleting a page does not disturb the loop. Pages go
  // before the narrative is looked up: case data without one leaves no narrative page.
  for (auto form = forms.rbegin(); form != forms.rend(); ++form)
    if (boost::algorithm::iequals((*form)->Qry_Property(kPropZerurizName), kNarrativeForm))
      workbook->Exec_DeleteDrawingById((*form)->Qry_Id());

  std::string narrative = DataAt(caseData, kDescriptionPath);
  if (narrative.empty()) {
    narrative = DataAt(caseData, kNarrativePath);
    if (narrative.empty())
      return;
    WriteAt(caseData, narrative);
  }
  kGlobals* globals = GetCurrentGlobals();
  std::unique_ptr<IDrawing> copy =
      globals ? globals->GetZerurizCache().Qry_ZerurizFormItem(document, kNarrativeForm) : nullptr;
  // The cast comes before the release: if it fails, the first pointer still owns the copy and
  // deletes it.
  auto* narrativeForm = dynamic_cast<kDrawing*>(copy.get());
  if (!narrativeForm)
    return;
  copy.release();
  std::unique_ptr<kDrawing> owned(narrativeForm);
  owned->Exec_RebuildFormRows();
  kBroadcastResources resources;
  resources.document = &document;
  resources.workbook = workbook;
  // Ownership passes to the workbook, so from here only the returned pointer may be used, and it
  // may be null.
  kDrawing* added = workbook->Exec_AddDrawing(std::move(owned), &resources);
  if (added)
    FillForm(document, *workbook, *added, caseData);
}

std::string ConvertCaseDataXml(const std::string& caseData)
{
  XmlCursor old;
  if (!old.Parse(caseData))
    return {};
  if (old.FindPath(case_data::kNarrativePath))
    return caseData;
  // Each element is looked for after the one found before it: one out of this order reads as empty.
  static constexpr std::array<const char*, 4> kOrder = {"CASE_NUMBER", "LOCATION", "DATE_FULL", "DIAGRAM_DESCRIPTION"};
  std::array<std::string, 4> values;
  // The path search above may have moved the cursor. It returns to the start and steps onto the
  // root, whose children are read next.
  old.Reset();
  old.FindNext();
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    if (old.FindChild(kOrder[i]))
      values[i] = old.ChildData();
  XmlCursor converted;
  converted.AddElement("DOCPROP");
  // The values follow the old order, so the indexes cross over: values[3], the old description,
  // becomes NARRATIVE, and values[2], the date, goes last. A child that was not found is still
  // written, empty.
  converted.AddChild("CASE_NUMBER", values[0]);
  converted.AddChild("LOCATION", values[1]);
  converted.AddChild("NARRATIVE", values[3]);
  converted.AddChild("DATE_FULL", values[2]);
  return converted.Text();
}

void InstallCaseDataApplier()
{
  SetCaseDataApplier([](ICasebookDocument& document, const std::string& xml) {
    return ApplyCaseData(document, xml, CaseDataSource::TextOnly);
  });
}
