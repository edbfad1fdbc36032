/*
 * Lists the texts of each loaded zeruriz in a property grid and collects the wordings typed there.
 * Build creates m_groups, the data, and the grid rows from it, and m_rowOf leads from a grid
 * property back to its group and row. OnValueChanged uses that map to put an edit into m_groups,
 * and OnOK saves from m_groups without reading the grid. Use Defaults builds everything again
 * without the customizations.
 */
#include "attributes/ui/optionpages/CZerurizCustomizeTextPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LoadResString.h"

#include <filesystem>
#include <system_error>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

namespace zeruriz_text_page {

constexpr UINT kGridPlace = 1010;
constexpr UINT kUseDefaultsButton = 10002;
constexpr UINT kDefaultTextHeader = 5834;
constexpr UINT kGroupPrefix = 5835;

}  // namespace zeruriz_text_page

using namespace zeruriz_text_page;

CZerurizCustomizeTextPage::CZerurizCustomizeTextPage() : COptionPage(kZerurizCustomizeTextPageId) {}

void CZerurizCustomizeTextPage::OnInitDialog()
{
  wxWindow* parent = ControlParent();
  wxWindow* place = FindControl(kGridPlace);
  if (parent == nullptr)
    return;
  // The grid takes the placeholder's place in the layout; no description area.
  m_grid = new wxPropertyGridManager(parent, wxID_ANY, wxDefaultPosition,
                                     place != nullptr ? place->GetSize() : wxSize(360, 240),
                                     static_cast<long>(wxPG_SPLITTER_AUTO_CENTER) | wxBORDER_SIMPLE);
  // Build fills page 0, so the page has to be added before Build runs.
  m_grid->AddPage();
  m_grid->ShowHeader(true);
  m_grid->SetColumnTitle(0, wxString::FromUTF8(LoadResString(kDefaultTextHeader)));
  m_grid->SetColumnTitle(1, "Value");
  if (place != nullptr && place->GetContainingSizer() != nullptr)
    place->GetContainingSizer()->Replace(place, m_grid);
  m_grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) { OnValueChanged(event.GetProperty()); });
  BindClick(*this, kUseDefaultsButton, [this] { OnUseDefaults(); });
  // The groups must exist before they can be collapsed, so CollapseAll follows.
  Build(true);
  m_grid->CollapseAll();
  parent->Layout();
}

// Clears m_groups and m_rowOf together, because the map holds indexes into the groups and pointers
// to properties that the grid's Clear deletes. Edits not yet saved are lost with the old groups.
// Null documents are skipped, and the groups are built even when there is no grid.
void CZerurizCustomizeTextPage::Build(bool withCustomizations)
{
  m_groups.clear();
  m_rowOf.clear();
  const CKVProperty* sheet = GetOptionsSheet();
  if (sheet != nullptr) {
    const OptionsEnvironment& environment = sheet->Environment();
    const ZerurizTextPlaces places =
        environment.zerurizTextPlaces ? environment.zerurizTextPlaces() : ZerurizTextPlaces();
    if (environment.zerurizDocuments)
      for (const std::shared_ptr<ICasebookDocument>& zeruriz : environment.zerurizDocuments())
        if (zeruriz)
          m_groups.push_back(BuildZerurizTextGroup(*zeruriz, places, withCustomizations));
  }
  if (m_grid == nullptr)
    return;
  m_grid->GetPage(0)->Clear();
  const std::string prefix = LoadResString(kGroupPrefix);
  for (std::size_t group = 0; group < m_groups.size(); ++group) {
    // Names only keep the grid's properties apart; the labels are what the user reads.
    wxPGProperty* category = m_grid->Append(new wxPropertyCategory(wxString::FromUTF8(prefix + m_groups[group].title),
                                                                   wxString::Format("zeruriz%zu", group)));
    for (std::size_t row = 0; row < m_groups[group].rows.size(); ++row) {
      const ZerurizTextRow& text = m_groups[group].rows[row];
      wxPGProperty* property = m_grid->AppendIn(
          category, new wxStringProperty(wxString::FromUTF8(text.locText), wxString::Format("text%zu", row),
                                         wxString::FromUTF8(text.wording)));
      // The indexes count from 0: the third text of the second group is kept as {1, 2}. They hold
      // until the next Build, so m_groups must not be reordered or shortened in between.
      m_rowOf[property] = {group, row};
    }
  }
}

void CZerurizCustomizeTextPage::OnValueChanged(wxPGProperty* property)
{
  // A property that is not a text row, such as a group heading, has no entry in the map and is
  // ignored.
  const auto found = m_rowOf.find(property);
  if (found == m_rowOf.end())
    return;
  const auto [group, row] = found->second;
  SetZerurizWording(m_groups[group], m_groups[group].rows[row].locText, property->GetValueAsString().utf8_string());
}

void CZerurizCustomizeTextPage::OnUseDefaults()
{
  // Has to come first: it replaces m_groups, so flags set before it would be lost.
  Build(false);
  // A customization already written goes back to the defaults at the next OK.
  for (ZerurizTextGroup& group : m_groups) {
    std::error_code error;
    // Only a group whose customization file exists is marked as edited: with two groups and a file
    // for the first alone, only the first is marked, as the second has nothing to overwrite. The
    // error_code form keeps a failed file check from throwing; it then counts as no file.
    group.edited = !group.customizationPath.empty() &&
                   std::filesystem::exists(std::filesystem::u8path(group.customizationPath), error);
  }
  if (m_grid == nullptr)
    return;
  m_grid->ExpandAll();
  if (wxWindow* parent = ControlParent())
    parent->Layout();
}

void CZerurizCustomizeTextPage::OnOK()
{
  // Receives all groups; each one's edited flag, set by Use Defaults for existing files, goes
  // along with it.
  SaveEditedZerurizCustomizations(m_groups);
  COptionPage::OnOK();
}
