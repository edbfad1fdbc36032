// The workbook XML: a casebook's case data and every drawing of its workbook in stored form, the
// source of the transformations that turn a workbook into casebook form pages.

#include "casebook/document/CCasebookDoc.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "markup/XmlCursor.h"

#include <array>
#include <string_view>

namespace {

constexpr std::uint16_t kPropCaseData = 26;
constexpr UINT kStrDrawing = 127;
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

struct CaseDataElement {
  const char* element;
  const char* field;  // the child of the case data's root that holds the text
};
constexpr std::array<CaseDataElement, 4> kCaseDataElements = {{
    {"CaseNumber", "CASE_NUMBER"},
    {"Location", "LOCATION"},
    {"Narrative", "NARRATIVE"},
    {"Date", "DATE_FULL"},
}};

// The case data's elements after the cursor's main element; nothing when the case data is empty or
// does not parse.
void AddCaseData(XmlCursor& xml, const std::string& caseDataXml)
{
  XmlCursor caseData;
  if (caseDataXml.empty() || !caseData.Parse(caseDataXml) || !caseData.FindNext())
    return;
  for (const CaseDataElement& item : kCaseDataElements) {
    caseData.ResetChild();
    xml.AddElement(item.element, caseData.FindChild(item.field) ? caseData.ChildData() : std::string());
  }
}

// The drawing stored with its class through an archive, as Base64 text. A drawing the user named is
// stored under a new GUID name and keeps its own. Empty when the drawing cannot be stored.
std::string StoredDrawingText(IDrawing& drawing)
{
  auto* model = dynamic_cast<kDrawing*>(&drawing);
  if (model == nullptr)
    return {};
  const std::string name = model->GetName();
  const bool renamed = (model->Qry_DrawingFlags() & kDrawing::kNameIsGuid) == 0;
  if (renamed)
    model->Exec_SetName(CreateGuidString());
  std::string text;
  try {
    text = FormItemXml::DrawingStreamText(*model);
  } catch (const std::exception& exception) {
    QLOG(kLogWarning) << "The drawing " << name << " cannot be stored: " << exception.what();
  }
  if (renamed)
    model->Exec_SetName(name);
  return text;
}

// One "diagram" element after the main element, left as main.
void AddDiagram(XmlCursor& xml, IDrawing& drawing, int position, bool labelled)
{
  xml.AddElement("diagram");
  xml.Enter();
  if (labelled)
    xml.AddElement("label", LoadResString(kStrDrawing) + " " + std::to_string(position));
  xml.AddElement("description", drawing.Qry_Property(kPropDescription));
  std::string svg;
  std::string streamText;
  if (drawing.Qry_SvgDrawing(svg, streamText)) {
    xml.AddElement("diagramSvg");
    xml.Enter();
    xml.AddMarkup(svg);
    xml.Leave();
    xml.AddElement("drawingStream", streamText);
  } else if (const std::string text = StoredDrawingText(drawing); !text.empty()) {
    xml.AddElement("drawingStream", text);
  }
  xml.Leave();
}

}  // namespace

void CCasebookDoc::WorkbookStoreToXml(const std::string& path, const std::string& schemaLocation)
{
  IWorkbook* workbook = GetWrkBk();
  XmlCursor xml;
  xml.AddElement("Workbook");
  xml.SetAttribute("xmlns:xsi", kSchemaInstanceNamespace);
  if (!schemaLocation.empty())
    xml.SetAttribute("xsi:noNamespaceSchemaLocation", schemaLocation);
  xml.Enter();
  AddCaseData(xml, GetDocProperty(kPropCaseData));
  xml.AddElement("diagramList");
  xml.Enter();
  const std::vector<std::uint32_t> ids = workbook ? workbook->Qry_DrawingIds() : std::vector<std::uint32_t>();
  int position = 0;
  for (const std::uint32_t id : ids) {
    ++position;
    if (IDrawing* drawing = workbook->Lookup(id))
      AddDiagram(xml, *drawing, position, ids.size() > 1);
  }
  xml.Leave();
  xml.Leave();
  if (!xml.Save(path))
    QLOG(kLogError) << "Unable to write the workbook XML " << path;
}
