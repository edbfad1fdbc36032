#pragma once
// The validation report of a casebook with form pages, as HTML between the header and footer files of
// the system's Formtools folder: the problems of its zeruriz (required, metadata and output forms,
// custom settings, the casebook name formula), the findings its forms' items record, and the forms of
// the print layout whose top or bottom margin is below a quarter inch.

#include <functional>
#include <string>

class CCasebookDoc;
class kWrkBk;

// Builds the casebook's print layout and shows its workbook to `visit`; false when the layout could
// not be built. Without one installed, the workbook's own output assembly
// (kWrkBk::Exec_BuildOutputWorkbook, measured on the default printer) is the layout.
using PrintLayoutWorkbookVisitor =
    std::function<bool(CCasebookDoc& casebook, const std::function<void(kWrkBk& printWorkbook)>& visit)>;
// Installs the services and returns the ones they replace.
PrintLayoutWorkbookVisitor SetPrintLayoutWorkbookVisitor(PrintLayoutWorkbookVisitor services);
// The installed services; empty while none are.
PrintLayoutWorkbookVisitor GetPrintLayoutWorkbookVisitor();

// The output assembly of the casebook's workbook shown to `visit`; false when it fails (no default
// printer, for one).
bool VisitOutputWorkbook(CCasebookDoc& casebook, const std::function<void(kWrkBk& printWorkbook)>& visit);

// The report's body: from the opening "<div class=\"content\">" to the closing "</div>", with the
// "<p><h3>This report was created on ...</h3></p>" line given. Every text taken from the documents is
// HTML-escaped.
std::string CasebookValidationHtml(CCasebookDoc& casebook, const std::string& createdLine);
