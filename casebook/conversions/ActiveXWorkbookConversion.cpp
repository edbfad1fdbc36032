// A control's diagram workbook rebuilt as a casebook of the diagram-workbook zeruriz: the new case's
// first diagram takes over the old first diagram, and the case data is applied to the new forms.

#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/NewCaseRequest.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"

#include <filesystem>

namespace activex_conversion {

constexpr char kBasicDiagramZeruriz[] = "Basic Diagram.brfs";
constexpr std::uint16_t kPropCaseData = 26;
constexpr char kConversionFailed[] = "failed to convert ActiveX workbook to casebook";

kDrawing* FirstDiagram(CObject* workbook)
{
  auto* drawings = dynamic_cast<kWrkBk*>(workbook);
  return drawings ? drawings->Qry_Diagram(0) : nullptr;
}

// The element named so among main's children, made as their last when there is none; the cursor
// is left inside main with the element as main.
bool EnterOrAdd(XmlCursor& xml, const char* name)
{
  if (!xml.Enter())
    return false;
  if (xml.FindNext(name))
    return true;
  // Without a main, a new element goes after the last child.
  xml.ResetMain();
  return xml.AddElement(name);
}

// The case data with "/DOCPROP/Diagram/Description" set to the description, when it has a narrative
// and the description is not empty; else the text as it is.
std::string WithDiagramDescription(XmlCursor& xml, const std::string& caseData, const std::string& description)
{
  if (description.empty() || !xml.FindPath("/DOCPROP/NARRATIVE"))
    return caseData;
  xml.Reset();
  if (!xml.FindPath("/DOCPROP") || !EnterOrAdd(xml, "Diagram") || !EnterOrAdd(xml, "Description") ||
      !xml.SetData(description))
    return caseData;
  return xml.Text();
}

}  // namespace activex_conversion

int CCasebookDoc::Exec_ConvertActiveXWorkbookToCasebook(std::string& error)
{
  using namespace activex_conversion;
  QLOG(kLogInfo) << "BEGIN";
  // What the new case replaces, given back whenever the conversion does not complete: the drawings
  // of a control must never be lost to a zeruriz that is missing or broken.
  std::unique_ptr<CObject> oldWorkbook = std::move(m_workbook);
  std::unique_ptr<IAttachColl> oldAttachments = std::move(m_attachments);
  m_attachments = MakeAttachmentColl();
  const std::map<std::uint16_t, std::string> oldProperties = m_properties;

  NewCaseRequest request;
  request.command = "NewEmptyDiagram";
  request.entries.push_back((std::filesystem::path(CurrentFormsFolder()) /
                             IniReadString("WorkbookZerurizs", "workbook", kBasicDiagramZeruriz))
                                .string());
  const bool created = NewCaseFromRequest(request);
  kDrawing* oldDiagram = FirstDiagram(oldWorkbook.get());
  kDrawing* newDiagram = created ? FirstDiagram(m_workbook.get()) : nullptr;
  if (oldDiagram == nullptr || newDiagram == nullptr) {
    m_workbook = std::move(oldWorkbook);
    m_attachments = std::move(oldAttachments);
    m_properties = oldProperties;
    error = kConversionFailed;
    QLOG(kLogError) << error;
    return 0;
  }

  // The content travels as the drawing's record; the style is copied onto a cleared chain so that
  // nothing of the new diagram's own style survives.
  {
    const GlobalBlock content = oldDiagram->SaveToGlobalMem();
    newDiagram->LoadFromGlobalMem(content);
  }
  newDiagram->Qry_Style().ResetFrom(oldDiagram->Qry_Style());

  const std::string description = oldDiagram->Qry_Property(kPropDescription);
  const std::string caseData = GetDocProperty(kPropCaseData);
  XmlCursor xml;
  if (!caseData.empty() && xml.Parse(caseData)) {
    const std::string applied = WithDiagramDescription(xml, caseData, description);
    if (const std::optional<kResult> result = ApplyCaseData(*this, applied)) {
      if (!result->m_ok)
        QLOG(kLogError) << result->m_msgText;
    } else
      SetDocProperty(kPropCaseData, applied);
  }
  if (oldAttachments)
    oldAttachments->RemoveAll();
  return 1;
}
