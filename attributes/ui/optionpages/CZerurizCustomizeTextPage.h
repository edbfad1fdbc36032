#pragma once
// "Labels & Text": every item label and text of the installed zerurizs with its wording in a
// property grid, one group per zeruriz. The user types a preferred wording into the right column;
// OK writes the wordings of each zeruriz that was edited to its customization file.

#include "attributes/ui/optionpages/ZerurizTextGroups.h"
#include "attributes/ui/options/COptionPage.h"

#include <map>
#include <utility>
#include <vector>

class wxPGProperty;
class wxPropertyGridManager;

class CZerurizCustomizeTextPage : public COptionPage {
public:
  CZerurizCustomizeTextPage();

  void OnOK() override;
  // "Use Defaults": the default wordings again, every group expanded; typed values are dropped and
  // the next OK writes the defaults over a customization.
  void OnUseDefaults();
  const std::vector<ZerurizTextGroup>& Groups() const { return m_groups; }
  wxPropertyGridManager* Grid() const { return m_grid; }
  // A typed wording, as the grid reports it.
  void OnValueChanged(wxPGProperty* property);

protected:
  void OnInitDialog() override;

private:
  // Empties the grid and fills it from the loaded zerurizs.
  void Build(bool withCustomizations);

  std::vector<ZerurizTextGroup> m_groups;
  wxPropertyGridManager* m_grid = nullptr;
  // Each text row of the grid: its group and its row.
  std::map<wxPGProperty*, std::pair<std::size_t, std::size_t>> m_rowOf;
};
