#pragma once
// The dialogs of a casebook's first use and of its form groups, which the window layers that build
// them install at start-up: the start-up zeruriz selection, the case wizard and the case manager.
// Until one is installed it does not show: the selection counts as not confirmed, the case start
// shows the casebook's first drawing itself, and the case manager counts as cancelled.

#include "core/seams/module/ServiceSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class IFormGroup;
class kActiveFormGroup;

// The case wizard's pages, in the order the wizard shows them.
enum class CaseWizardPage {
  kNewCase,     // a new casebook from a zeruriz
  kCaseOnFile,  // the casebooks on disk
  kExplorer,    // the casebooks on the casebook server
  kCaseSearch,  // a search for casebooks
};

struct CaseWizardSetup {
  std::string caption;
  std::vector<CaseWizardPage> pages;
  // With exactly one zeruriz loaded, its active form groups, which a new case starts from.
  std::vector<std::unique_ptr<IFormGroup>> formGroups;
};

// What the user chose in the case wizard.
struct CaseWizardResult {
  // "new…" (a new case from `paths` as the workbook builder's entries; "newdiagram" shows its first
  // diagram) or "open" (the casebook file `paths[0]`).
  std::string action;
  std::vector<std::string> paths;
  // For a casebook from the server: the server's identifier of the case, and the name of the server
  // it came from (the server page's client's server name).
  std::string serverCaseId;
  std::string serverLocation;
  // The layout number of the page that was active last: each page writes its own when it becomes
  // active, so that only that page's OK fills the choice.
  std::int32_t pageId = 0;
  // Each page clears it when it becomes active.
  std::uint16_t flag = 0;
};

struct CaseDialogs {
  // Shows the start-up zeruriz selection modally; true when the user confirmed it.
  std::function<bool()> startupZerurizSelection;
  // Runs the case wizard modally; true for OK with the result filled.
  std::function<bool(CaseWizardSetup& setup, CaseWizardResult& result)> caseWizard;
  // Shows the case manager over the casebook's active form groups; on OK (true) the list holds the
  // groups the user kept (with their instance numbers) and added (instance number 0, with their
  // zeruriz master file), in the order the user gave them.
  std::function<bool(CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups)> caseManager;
};

inline ServiceSlot<CaseDialogs> g_caseDialogs;
