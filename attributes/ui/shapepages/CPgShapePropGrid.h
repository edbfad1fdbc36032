#pragma once
// The settings page of the shape property sheet (page 1025, "Settings"): the form of every attribute
// and flag of the edited object in the form entry window, built the first time the page is shown and
// written back into the object when the sheet closes with OK. A page never shown writes nothing.

#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "attributes/ui/shapepages/ShapeSettingsForm.h"
#include "core/ui/CMFCPropertyPage.h"

class kWndFormEntry;

class CPgShapePropGrid : public CMFCPropertyPage {
public:
  static constexpr int kFormWindowId = 4117;

  // The context text is kept for the caller; the page does not read it.
  CPgShapePropGrid(std::string context, kDrawing* drawing, std::vector<DWORD> path,
                   ShapeSettingsForm::EditTableLookup lookup = {});
  ~CPgShapePropGrid() override;

  void OnOK() override;

  ShapeSettingsForm& Form() { return m_form; }
  kWndFormEntry* Qry_FormWindow() const { return m_window; }

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  std::string m_context;
  ShapePageTarget m_target;
  ShapeSettingsForm m_form;
  kWndFormEntry* m_window = nullptr;
};
