#pragma once
// Start-up of the case wizard: the case start of a new, empty casebook runs it modally.

// Installs the wizard in the case dialogs, keeping the other dialogs. Where no toolkit runs, whatever
// was installed before answers.
void InstallCaseWizard();
// Whether the installed case wizard is this one.
bool IsCaseWizardInstalled();

// Runs the wizard modally over the setup's pages that exist; true for OK with the result filled.
struct CaseWizardSetup;
struct CaseWizardResult;
bool RunCaseWizard(CaseWizardSetup& setup, CaseWizardResult& result);
