/*
 * Lists the GUIDs of a zeruriz in two shapes that share one collection step. Both entry points on
 * CCasebookDoc load a separate copy of the document from disk, so they show what is saved rather
 * than what is open, and CollectGuidReportForms turns that copy into plain form and item records.
 * ReportZerurizGuids renders the records as rich text with problems coloured and opens the result;
 * WriteGuidReportFile writes them as tab-separated text beside the document. Items come from a
 * replaceable service held in one file-wide slot.
 */
#include "casebook/reports/GuidReport.h"

#include "afx/CFile.h"
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/LocalTimeText.h"
#include "casebook/reports/ReportFiles.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/GuidText.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ShapeProperties.h"
#include "richtext/RtfWriter.h"
#include "shell/OpenWithUserProgram.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {
ServiceSlot<FormGuidItemsSource> gFormGuidItems;
}  // namespace

FormGuidItemsSource SetFormGuidItemsSource(FormGuidItemsSource services)
{
  return gFormGuidItems.Exchange(std::move(services));
}

FormGuidItemsSource GetFormGuidItemsSource()
{
  return gFormGuidItems.Get();
}

namespace {

constexpr std::uint16_t kPropMasterFile = 1;
constexpr std::uint32_t kFormIgnoredFlag = 128;  // flag set 2
constexpr char kZerurizTablesForm[] = "Zeruriz Tables";
constexpr char kUnsavedMessage[] = "Zeruriz changes have not been saved. Please save and then retry the GUID Report.";
// The report's face: the system's default sans-serif at 8 points, on white.
constexpr char kReportFont[] = "Sans";
constexpr int kReportPoints = 8;
constexpr int kReportMargin = 720;
// Colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr richtext::RtfFormat kNormal{false, 0x000000};
constexpr richtext::RtfFormat kHeading{true, 0x000000};
constexpr richtext::RtfFormat kRed{false, 0x0000FF};
constexpr richtext::RtfFormat kBlue{false, 0xFF0000};
// The item table's columns and their widths in twips.
const std::vector<std::string> kColumns{"Type", "Name", "Label", "GUID", "Error Message"};
// Widths pair with kColumns by position, so a new column needs an entry in both and a cell in each
// row written. Together they take 16560 twips, 11.5 inches.
const std::vector<int> kColumnWidths{1440, 4320, 2160, 4320, 4320};

// A GUID the casebook XML can carry: the 8-4-4-4-12 hexadecimal form without braces.
bool IsReportGuid(const std::string& guid)
{
  return IsGuidText(guid) && guid.front() != '{';
}

// The problem of a GUID: empty, invalid, or the name that holds it already; "" when it is the first
// holder's, which the map then remembers by `holder`.
std::string GuidProblem(const std::string& guid, const std::string& holder, std::map<std::string, std::string>& seen)
{
  // A GUID that fails here never enters the map, so two empty GUIDs are each reported as empty and
  // not as duplicates of one another.
  if (!IsReportGuid(guid))
    return guid.empty() ? "GUID is Empty" : "Invalid GUID";
  // emplace leaves an existing entry alone, so the first holder stays. If form A and then items B
  // and C carry the same GUID, A gets "" and both B and C get "A".
  const auto [it, first] = seen.emplace(guid, holder);
  return first ? std::string() : it->second;
}

// Red with a problem, else blue when ignored, else `otherwise`.
const richtext::RtfFormat& RowFormat(const std::string& problem, bool ignored, const richtext::RtfFormat& otherwise)
{
  // The result is a reference to a constant or to `otherwise` itself, so that argument must
  // outlive the use; the callers pass file constants.
  return !problem.empty() ? kRed : ignored ? kBlue : otherwise;
}

const char* YesNo(bool flag)
{
  return flag ? "YES" : "NO";
}

// The forms of the zeruriz as saved at the document's path; nothing when no copy loads.
std::optional<std::vector<GuidReportForm>> SavedForms(const std::string& path)
{
  const std::unique_ptr<CCasebookDoc> copy = LoadDrawingDocFromFile(path, false);
  IWorkbook* workbook = copy ? copy->GetWrkBk() : nullptr;
  if (!workbook)
    return std::nullopt;
  // The records hold their own strings, so they stay valid after the loaded copy is destroyed on
  // return.
  return CollectGuidReportForms(*workbook);
}

}  // namespace

std::vector<GuidReportForm> CollectGuidReportForms(IWorkbook& workbook)
{
  const FormGuidItemsSource items = gFormGuidItems.Get();
  std::vector<GuidReportForm> forms;
  for (const std::uint32_t id : workbook.Qry_FormIds()) {
    IDrawing* drawing = workbook.Lookup(id);
    if (!drawing || TextUtil::EqualsNoCase(drawing->GetName(), kZerurizTablesForm))
      continue;
    GuidReportForm form{
        drawing->GetName(), drawing->Qry_Property(kPropFormGuid), drawing->Qry_Flag(2, kFormIgnoredFlag) != 0, {}};
    // Calling an empty std::function throws, hence the test; the form is still listed, with no
    // items.
    if (items)
      form.items = items(*drawing);
    forms.push_back(std::move(form));
  }
  return forms;
}

std::string GuidReportFileName(const std::string& documentPath)
{
  // Without a "." rfind gives npos and substr keeps the whole path: "master" becomes
  // "master_GUID_Report.txt".
  return documentPath.substr(0, documentPath.rfind('.')) + "_GUID_Report.txt";
}

std::string GuidReportCreatedLine()
{
  return "This report was created on " + FormatLocalTime("%x") + " at " + FormatLocalTime("%X") + "\r\n\r\n";
}

std::string GuidReportText(const std::vector<GuidReportForm>& forms, const std::string& createdLine)
{
  // Unlike the rich text, this listing checks nothing: GUIDs go out as stored and the last column
  // is the ignore flag.
  std::string text = createdLine + "Type\tName\tLabel\tGUID\tIgnore\n";
  for (const GuidReportForm& form : forms) {
    // A form has no label; the single space holds that column so that the GUID stays in the
    // fourth.
    text += "Form\t" + form.name + "\t \t" + form.guid + "\t" + YesNo(form.ignored) + "\n";
    for (const GuidReportItem& item : form.items)
      text += item.type + "\t" + item.name + "\t" + item.label + "\t" + item.guid + "\t" + YesNo(item.ignored) + "\n";
  }
  return text;
}

std::string GuidReportRtf(const std::vector<GuidReportForm>& forms, const std::string& zerurizName,
                          const std::string& createdLine)
{
  richtext::RtfWriter writer(kReportFont, kReportPoints);
  writer.SetMargins(kReportMargin, kReportMargin, kReportMargin, kReportMargin);
  writer.Write("GUID report for zeruriz " + zerurizName + "\r\n\r\n", kHeading);
  writer.Write(createdLine, kNormal);
  // One map for the whole report: an item repeating a form's GUID names the form.
  std::map<std::string, std::string> seen;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const GuidReportForm& form = forms[i];
    if (i > 0)
      writer.PageBreak();
    // The form is checked before its items, and forms in their given order, which decides who
    // counts as the first holder of a shared GUID.
    const std::string formProblem = GuidProblem(form.guid, form.name, seen);
    writer.Write("Form name: " + form.name + "\tGUID: " + form.guid + "\t" + formProblem + "\r\n\r\n",
                 RowFormat(formProblem, form.ignored, kHeading));
    writer.WriteRow(kColumnWidths, kColumns, kHeading);
    for (const GuidReportItem& item : form.items) {
      const std::string problem = GuidProblem(item.guid, item.name, seen);
      writer.WriteRow(kColumnWidths, {item.type, item.name, item.label, item.guid, problem},
                      RowFormat(problem, item.ignored, kNormal));
    }
  }
  return writer.Document();
}

void CCasebookDoc::ReportZerurizGuids()
{
  // The report reads the saved file, so unsaved edits would be missing from it. With messages off
  // it ends here silently.
  if (IsModified()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(kUnsavedMessage, MB_OK);
    return;
  }
  const auto forms = SavedForms(GetPathName());
  if (!forms)
    return;
  const std::string rtf = GuidReportRtf(*forms, GetDocProperty(kPropMasterFile), GuidReportCreatedLine());
  std::string path;
  if (!WriteReportFile("rtf", rtf, path))
    return;
  // The user's program may be missing: the report is then simply not shown.
  OpenWithUserProgram(path);
}

void CCasebookDoc::WriteGuidReportFile(const std::string& path)
{
  if (GetDocType() != kDocTypeZeruriz)
    return;
  // Reads the file at `path`, not the open document, so the save to that path must be finished
  // before this call. Loading also comes before the report is opened, because modeCreate empties
  // an existing one: a failed load leaves the old report as it was.
  const auto forms = SavedForms(path);
  if (!forms)
    return;
  CFile file;
  if (!file.Open(GuidReportFileName(path), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
    return;
  const std::string text = GuidReportText(*forms, GuidReportCreatedLine());
  // The method returns nothing and shows no message, so a caller cannot tell from it whether the
  // report was written.
  try {
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
  } catch (const std::exception&) {
  }
}
