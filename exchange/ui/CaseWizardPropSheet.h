#pragma once
// The case wizard: a property sheet whose pages let the user start a new case from a zeruriz or open
// an existing casebook. Each page writes the user's choice into the wizard's result; the frame reads
// it after OK.

#include "core/ui/CMFCPropertySheet.h"

#include <string>

class CaseWizardPropSheet : public CMFCPropertySheet {
public:
  static constexpr unsigned kStrCaption = 6662;

  // Caption 6662 "Case Wizard"; mirrored when the program's layout runs right to left.
  CaseWizardPropSheet();
  CaseWizardPropSheet(std::string caption, bool rightToLeft);

  bool IsRightToLeft() const { return m_rightToLeft; }

protected:
  // Mirrors the sheet for a right-to-left layout, then activates the first page unless
  // [ZerurizCustomSettings] HideZerurizsSelection is set, then the server page when [User] Explorer
  // is on.
  void OnInitDialog() override;

private:
  bool m_rightToLeft;
};
