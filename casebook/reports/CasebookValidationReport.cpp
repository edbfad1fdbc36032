/*
 * Builds an HTML report on what is wrong with a casebook, writes it to a report file and opens it
 * in the user's program. CasebookValidationHtml passes one HtmlReport through the zeruriz, form
 * and margin checks; each appends its findings, and an error sets a flag that decides whether the
 * report ends with "No errors found". The XML export has to run before the form check, which reads
 * the error map it fills. The margin check works on a separately built print layout, reached
 * through a visitor that can be replaced. ReportCasebookValidation wraps the result in header and
 * footer files and copies the style files beside it.
 */
#include "casebook/reports/CasebookValidationReport.h"

#include "afx/CFile.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/LocalTimeText.h"
#include "casebook/reports/OutputWorkbookContext.h"
#include "casebook/reports/ReportFiles.h"
#include "casebook/reports/ValidationIssues.h"
#include "core/base/StringHelpers.h"
#include "core/base/kResult.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IPrintContext.h"
#include "core/seams/model/IWorkbook.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/tables/DocProperties.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "markup/XmlEscaped.h"
#include "shell/OpenWithUserProgram.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {
// While this slot is empty, the margin check uses VisitOutputWorkbook.
ServiceSlot<PrintLayoutWorkbookVisitor> gPrintLayoutWorkbook;

// Names and values from the casebook pass through here before they join the markup; otherwise a
// less-than sign in a form name would be read as the start of a tag.
std::string HtmlEscaped(std::string_view text)
{
  return markup::XmlEscaped(text, markup::EscapedQuotes::Double);
}
}  // namespace

// Returns the visitor that was set before, so that a caller can put it back later.
PrintLayoutWorkbookVisitor SetPrintLayoutWorkbookVisitor(PrintLayoutWorkbookVisitor services)
{
  return gPrintLayoutWorkbook.Exchange(std::move(services));
}

PrintLayoutWorkbookVisitor GetPrintLayoutWorkbookVisitor()
{
  return gPrintLayoutWorkbook.Get();
}

namespace casebook_validation_report {
namespace {

constexpr std::uint16_t kPropMasterFile = 1;
constexpr std::uint16_t kPropImageDefaultUp = 10;
constexpr std::uint16_t kPropImageMetadata = 16;
// Flag set 1: a form left out of printing.
constexpr DWORD kHiddenForm = 8192;
constexpr unsigned kFormtoolsFolder = 4;
// In inches, like the form height below; a quarter inch is 360 twips.
constexpr double kLeastMargin = 0.25;
// Stands in for a form whose height property reads as zero.
constexpr double kDefaultFormHeight = 11.0;
constexpr double kTwipsPerInch = 1440.0;

// What the report has written so far and whether any of it is an error.
class HtmlReport {
public:
  void Add(const std::string& markup) { m_html += markup; }
  // The flag is only ever set, so one error anywhere keeps the closing "No errors found" out of
  // the report.
  void AddError(const std::string& markup)
  {
    m_html += markup;
    m_hasErrors = true;
  }
  bool HasErrors() const { return m_hasErrors; }
  const std::string& Html() const { return m_html; }

private:
  std::string m_html;
  bool m_hasErrors = false;
};

// The zeruriz's own problems: required, metadata and output forms, custom settings, then the casebook
// name its format makes.
void WriteZerurizChecks(CCasebookDoc& casebook, ICasebookDocument& zeruriz, HtmlReport& report)
{
  // Without a workbook the casebook name format is not checked either, since the function ends
  // here.
  IWorkbook* workbook = zeruriz.GetWrkBk();
  if (workbook == nullptr)
    return;
  const auto missing = [workbook](const std::string& name) { return workbook->LookupByName(name) == nullptr; };
  bool wrote = false;
  // Besides reporting, this notes that the section wrote something, so that the separating rule
  // appears only below actual findings.
  const auto error = [&](const std::string& markup) {
    report.AddError(markup);
    wrote = true;
  };
  for (const std::string& name : MissingRequiredForms(*workbook))
    error("<p><b>Error:</b> Required form " + HtmlEscaped(name) + " is not present in this zeruriz</p>");
  if (const std::string name = zeruriz.GetDocProperty(kPropImageMetadata); missing(name))
    error("<p><b>Error:</b> image metadata form " + HtmlEscaped(name) + " is not present in this zeruriz</p>");
  if (const std::string name = zeruriz.GetDocProperty(kDocPropFsAttachMetadata); missing(name))
    error("<p><b>Error:</b> attachment metadata form " + HtmlEscaped(name) + " is not present in this zeruriz</p>");
  // Having no custom settings is allowed; only text that is present must parse.
  if (const std::string settings = zeruriz.GetDocProperty(kDocPropFsCustSettings); !settings.empty()) {
    XmlCursor xml;
    if (!xml.Parse(settings))
      error("<p><b>Error:</b> Zeruriz Custom Settings XML is invalid</p>");
  }
  // Takes two steps: the value of one property selects which other property holds the name of the
  // output form, and that name is then looked up.
  const std::uint16_t imageOutput = ImageOutputFormProperty(zeruriz.GetDocProperty(kPropImageDefaultUp));
  if (const std::string name = zeruriz.GetDocProperty(imageOutput); missing(name))
    error("<p>Error: image output form " + HtmlEscaped(name) + " is not present in this zeruriz</p>");
  if (wrote)
    report.Add("<br><hr>");

  // The format comes from the zeruriz but is applied to the casebook. An empty format means there
  // is no name to build.
  const std::string format = zeruriz.GetDocProperty(CCasebookDoc::kPropFsCaseNameFormat);
  if (format.empty())
    return;
  std::string name;
  std::string referenceErrors;
  std::string constructionErrors;
  casebook.MakeCasebookName(format, name, referenceErrors, constructionErrors);
  // Only construction errors are reported. The finished name and the reference errors are outputs
  // of the call that the report does not use.
  if (!constructionErrors.empty())
    report.AddError("<p><b>Error:</b> casebook name formula construction error: " + HtmlEscaped(constructionErrors) +
                    "</p>");
}

// What the forms' items record about themselves, form by form.
void WriteFormFindings(CCasebookDoc& casebook, kWrkBk& workbook, std::map<std::string, std::string>& errorMap,
                       HtmlReport& report)
{
  std::vector<kDrawing*> forms;
  workbook.Qry_Forms(forms);
  for (kDrawing* form : forms) {
    const ValidationFormIssues issues = CollectFormIssues(*form, casebook, workbook, errorMap);
    // A form without findings gets no heading.
    if (issues.formIssues.empty() && issues.itemIssues.empty())
      continue;
    report.Add("<h3>Form: " + HtmlEscaped(form->Qry_Property(kPropZerurizName)) + "</h3>");
    // A finding about the form is an error too: the report must not end in "No errors found" below it.
    for (const std::string& issue : issues.formIssues)
      report.AddError("<p>   " + HtmlEscaped(issue) + "</p>\n");
    if (issues.itemIssues.empty())
      continue;
    // Opening the table through AddError marks the report as faulty once for all its rows,
    // whatever their severity says. The rows can then use plain Add.
    report.AddError(
        "<table border=\"1\">\n<tr>\n<th>Severity</th>\n<th>Qualified Name</th>\n<th>Short Name</th>\n"
        "<th>Item Type</th>\n<th>Property/Flag</th>\n<th>Value</th>\n<th>Indication</th>\n</tr>\n");
    for (const ValidationItemIssue& issue : issues.itemIssues) {
      report.Add("<tr>\n");
      // The cells must stay in the order of the seven column headings above.
      for (const std::string* cell : {&issue.severity, &issue.qualifiedName, &issue.shortName, &issue.itemType,
                                      &issue.propertyOrFlag, &issue.value, &issue.indication})
        report.Add("<td>\n" + HtmlEscaped(*cell) + "</td>\n");
      report.Add("</tr>\n");
    }
    report.Add("</table>\n");
  }
}

// The forms of the print layout that print too close to the top or bottom of the page.
void WriteMarginChecks(CCasebookDoc& casebook, HtmlReport& report)
{
  // An empty visitor must not be called, so the standard one takes its place.
  PrintLayoutWorkbookVisitor layout = gPrintLayoutWorkbook.Get();
  if (!layout)
    layout = VisitOutputWorkbook;
  layout(casebook, [&report](kWrkBk& printWorkbook) {
    std::vector<kDrawing*> forms;
    printWorkbook.Qry_Forms(forms);
    for (kDrawing* form : forms) {
      // A hidden form is not printed, so its position on the page does not matter.
      if (form->Qry_Flag(1, kHiddenForm) != 0)
        continue;
      const SRect bounds = form->Qry_Bounds();
      const kDgmScale& scale = form->Qry_Scale();
      // Logical y grows upwards from the page's top edge: inches below the top are negated twips.
      const double top = scale.LogicalToTwips(bounds.top) / -kTwipsPerInch;
      // With a result of -15480 twips the bottom lies 10.75 inches below the top edge. On an 11
      // inch page that leaves exactly 0.25 inch, which passes; at -15552 twips it is 10.8 inches,
      // and the remaining 0.2 is an error.
      const double bottom = scale.LogicalToTwips(bounds.bottom) / -kTwipsPerInch;
      const std::string name = HtmlEscaped(form->Qry_Property(kPropZerurizName));
      // The limit itself is accepted: a top at 0.25 inch passes, one at 0.2 is reported.
      if (top < kLeastMargin)
        report.AddError("<p><b>Error:</b> margin at top of form " + name + " should be 1/4 inch or greater</p>");
      // A form with rows grows onto further pages: only a fixed form has a bottom to check.
      if (form->Qry_HasFormRows())
        continue;
      double height = AtofClassic(form->Qry_Property(kPropFormHeight));
      // A zero height would make the remaining margin negative for a form lying on the page and
      // report it wrongly.
      if (height == 0)
        height = kDefaultFormHeight;
      if (height - bottom < kLeastMargin)
        report.AddError("<p><b>Error:</b> margin at bottom of form " + name + " should be 1/4 inch or greater</p>");
    }
  });
}

// The Formtools file of the system folder, found whatever the case of its name.
std::string FormtoolsFile(const std::string& name)
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals there is no system folder to look in, and the empty path stands for no file.
  if (globals == nullptr)
    return {};
  return FileUtil::ResolvePathIgnoringCase(
      (std::filesystem::path(globals->GetSysFldr(kFormtoolsFolder)) / name).string());
}

// The report's pictures, style sheets and pages beside it, so that its links resolve.
void CopyStyleFiles(const std::string& reportPath)
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::path(reportPath).parent_path();
  // Errors go into the error code: a folder that cannot be opened gives no entries, and a failed
  // copy does not stop the files after it.
  for (const auto& entry : std::filesystem::directory_iterator(globals->GetSysFldr(kFormtoolsFolder), error)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file(error) ||
        !(TextUtil::EqualsNoCase(extension, ".jpg") || TextUtil::EqualsNoCase(extension, ".css") ||
          TextUtil::EqualsNoCase(extension, ".htm")))
      continue;
    // Overwriting lets a later report in the same folder replace copies left by an earlier one.
    std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing, error);
  }
}

}  // namespace
}  // namespace casebook_validation_report

// Returns true only after visit has run, exactly once. False means that visit was not called:
// there was no suitable workbook, or the output workbook could not be built.
bool VisitOutputWorkbook(CCasebookDoc& casebook, const std::function<void(kWrkBk& printWorkbook)>& visit)
{
  // The cast also gives null for a null workbook, so one test covers both cases.
  auto* workbook = dynamic_cast<kWrkBk*>(casebook.GetWrkBk());
  if (workbook == nullptr)
    return false;
  // The context holds the output workbook and ends with this function, so visit must not keep the
  // reference it is given.
  OutputWorkbookContext context(casebook);
  if (!workbook->Exec_BuildOutputWorkbook(context).m_ok)
    return false;
  auto* output = dynamic_cast<kWrkBk*>(context.output.get());
  if (output == nullptr)
    return false;
  visit(*output);
  return true;
}

// Returns a single div rather than a whole page. createdLine is inserted as it stands, so it must
// already be valid markup.
std::string CasebookValidationHtml(CCasebookDoc& casebook, const std::string& createdLine)
{
  using namespace casebook_validation_report;
  HtmlReport report;
  report.Add("<div class=\"content\">\n<hr>\n");
  report.Add("<p><h3>Validation report for a casebook based on zeruriz " +
             HtmlEscaped(casebook.GetDocProperty(kPropMasterFile)) + "</h3></p>");
  report.Add(createdLine);
  // The items read their XML problems from the export's error map.
  std::string xml;
  std::map<std::string, std::string> errorMap;
  // The call is made for the error map; the exported text itself is not used. It has to come
  // before WriteFormFindings.
  casebook.SaveAsXml(xml, errorMap, {});
  kGlobals* globals = GetCurrentGlobals();
  // Without globals or a zeruriz for this casebook, only the zeruriz checks are left out. The
  // pointer lives through the call that uses the zeruriz.
  if (const ZerurizCache::ZerurizPtr zeruriz =
          globals ? globals->GetZerurizCache().Qry_ZerurizForDoc(casebook) : nullptr)
    WriteZerurizChecks(casebook, *zeruriz, report);
  if (auto* workbook = dynamic_cast<kWrkBk*>(casebook.GetWrkBk()))
    WriteFormFindings(casebook, *workbook, errorMap, report);
  report.Add("<hr>\n");
  WriteMarginChecks(casebook, report);
  // This has to follow the last check, because each of them can still add an error.
  if (!report.HasErrors())
    report.Add("<p>No errors found.<hr>\n");
  report.Add("</div>\n");
  return report.Html();
}

void CCasebookDoc::ReportCasebookValidation()
{
  using namespace casebook_validation_report;
  CFile file;
  std::string path;
  // If no report file can be created, the command ends before any check runs.
  if (!CreateReportFile("html", file, path))
    return;
  const std::string body = CasebookValidationHtml(*this, "<p><h3>This report was created on " + FormatLocalTime("%x") +
                                                             " at " + FormatLocalTime("%X") + "</h3></p>");
  // A header or footer that cannot be read is left out; the report stands without it.
  std::string error;
  // The order of the writes is the order of the page: header, body, footer. If writing or closing
  // throws, the command ends without copying style files or opening the report.
  try {
    AppendTextFile(file, FormtoolsFile("report_header.htm"), error);
    file.Write(body.data(), static_cast<UINT>(body.size()));
    AppendTextFile(file, FormtoolsFile("report_footer.htm"), error);
    // The file is closed before another program is asked to open it.
    file.Close();
  } catch (const std::exception&) {
    return;
  }
  // The copies must be in place before the page is opened, or it could load without its pictures
  // and styles.
  CopyStyleFiles(path);
  // The user's program may be missing: the report is then simply not shown.
  OpenWithUserProgram(path);
}
