#include "exchange/ui/kCaseManageDlg.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/language/MessageTexts.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/ui/CaseFormListWindows.h"
#include "exchange/ui/CaseManagerInstall.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr UINT kStrActiveZeruriz = 5828;

// The case manager behind the frame's command, modal over the application's top window.
struct OpenCaseManager {
  bool operator()(CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const
  {
    kCaseManageDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, document, groups);
    return dialog.ShowModal() == wxID_OK;
  }
};

}  // namespace

kCaseManageDlg::kCaseManageDlg(wxWindow* parent, CCasebookDoc& document,
                               std::vector<std::unique_ptr<kActiveFormGroup>>& groups)
    : wxDialog(parent, wxID_ANY, "Case Manager"), m_groups(groups)
{
  // The zeruriz's groups; none when the casebook's zeruriz is not loaded.
  std::vector<kFormGroup*> offered;
  ZerurizCache* zerurizs = CurrentZerurizList();
  const ZerurizCache::ZerurizPtr zeruriz = zerurizs != nullptr ? zerurizs->Qry_ZerurizForDoc(document) : nullptr;
  if (auto* zerurizDoc = dynamic_cast<CCasebookDoc*>(zeruriz.get())) {
    zerurizDoc->GetActiveFormGroups(m_zerurizGroups);
    for (const auto& group : m_zerurizGroups) {
      if (auto* formGroup = dynamic_cast<kFormGroup*>(group.get()))
        offered.push_back(formGroup);
    }
  }
  m_model.Fill(offered, groups);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* zerurizText = new wxStaticText(this, kZeruriz, "");
  if (zeruriz != nullptr)
    zerurizText->SetLabel(wxString::FromUTF8(
        FormatNumberedMessage(kStrActiveZeruriz, {zeruriz->GetDocProperty(CCasebookDoc::kPropFsDescription),
                                                  zeruriz->GetDocProperty(CCasebookDoc::kPropFsVersion)})));
  sizer->Add(zerurizText, 0, wxALL, 5);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  m_forms = new wxListCtrl(this, kForms, wxDefaultPosition, wxSize(250, 250), wxLC_REPORT | wxLC_SINGLE_SEL);
  case_forms::PrepareFormsList(*m_forms);
  lists->Add(m_forms, 1, wxEXPAND | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (const auto& [id, text] : {std::pair<int, const char*>{kAdd, "&Add  >>"},
                                 {kMoveUp, "Move &Up"},
                                 {kMoveDown, "Move &Down"},
                                 {kDelete, "Delete"}})
    buttons->Add(new wxButton(this, id, text), 0, wxALL, 3);
  lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
  m_contents = new wxListBox(this, kContents, wxDefaultPosition, wxSize(250, 250));
  lists->Add(m_contents, 1, wxEXPAND | wxALL, 5);
  sizer->Add(lists, 1, wxEXPAND);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(sizer);

  m_forms->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    m_model.lists.formsSelection = static_cast<int>(event.GetIndex());
    UpdateButtons();
  });
  m_forms->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (m_model.Buttons().add && m_model.Add() >= 0)
      ShowLists();
  });
  m_contents->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    m_model.lists.contentsSelection = event.GetSelection();
    UpdateButtons();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_model.Buttons().add && m_model.Add() >= 0)
          ShowLists();
      },
      kAdd);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_model.Move(-1))
          ShowLists();
      },
      kMoveUp);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_model.Move(1))
          ShowLists();
      },
      kMoveDown);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (m_model.Delete())
          ShowLists();
      },
      kDelete);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
  ShowLists();
}

kCaseManageDlg::~kCaseManageDlg() = default;

void kCaseManageDlg::ShowLists()
{
  case_forms::ShowFormsList(*m_forms, m_model.lists);
  m_contents->Clear();
  for (const std::string& text : m_model.contentTexts)
    m_contents->Append(wxString::FromUTF8(text.substr(0, text.find('\t'))));
  if (m_model.lists.contentsSelection >= 0)
    m_contents->SetSelection(m_model.lists.contentsSelection);
  UpdateButtons();
}

void kCaseManageDlg::UpdateButtons()
{
  const case_forms::FormButtons buttons = m_model.Buttons();
  FindWindow(kAdd)->Enable(buttons.add);
  FindWindow(kMoveUp)->Enable(buttons.moveUp);
  FindWindow(kMoveDown)->Enable(buttons.moveDown);
  FindWindow(kDelete)->Enable(buttons.remove);
  FindWindow(wxID_OK)->Enable(m_model.OkEnabled());
}

void kCaseManageDlg::Accept()
{
  m_model.Apply(m_groups);
  EndModal(wxID_OK);
}

void InstallCaseManager()
{
  CaseDialogs dialogs = g_caseDialogs.Get();
  dialogs.caseManager = OpenCaseManager{};
  g_caseDialogs.Set(std::move(dialogs));
}

bool IsCaseManagerInstalled()
{
  return g_caseDialogs.Get().caseManager.target<OpenCaseManager>() != nullptr;
}
