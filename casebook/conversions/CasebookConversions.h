#pragma once
// What the casebook conversions share and what they need of the control: the temporary files of a
// conversion, the application of case data to a rebuilt casebook, and the start-up installation of
// the zeruriz that workbook imports use.

#include "core/base/kResult.h"

#include <functional>
#include <optional>
#include <string>

class ICasebookDocument;

// Applies case data to a document as the control's SetCaseDataOnDocument does (its forms and
// narrative page follow the data); the control installs it at start-up. Empty: the text is only
// stored as property 26.
using CaseDataApplier = std::function<kResult(ICasebookDocument& document, const std::string& xml)>;
// Installs the services and returns the ones they replace.
CaseDataApplier SetCaseDataApplier(CaseDataApplier services);
// The installed services; empty while none are.
CaseDataApplier GetCaseDataApplier();
// The installed applier's result on the document; nothing while none is installed.
std::optional<kResult> ApplyCaseData(ICasebookDocument& document, const std::string& xml);

namespace casebook_conversions {

// A new name in the work folder for a conversion's temporary file with the extension (without its
// leading dot: "in.xml", "out.xml", "zqt"); the file is not made. False with the reason in `error`.
bool MakeTempName(const std::string& extension, std::string& path, std::string& error);
// The casebook extension of the globals without its dot ("zqt" without globals).
std::string CasebookExtension();

}  // namespace casebook_conversions

// Makes the globals' zeruriz list (ZerurizCache::Qry_ZerurizForDiagramWorkbookImport) the answer of
// ZerurizForWorkbookImport: the zeruriz file and the XSL path of workbook imports.
void InstallWorkbookImportZeruriz();
