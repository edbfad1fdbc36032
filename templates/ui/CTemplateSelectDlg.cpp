#include "templates/ui/CTemplateSelectDlg.h"

#include "casebook/templates/TemplateIcons.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/ActiveWindowParent.h"
#include "core/ui/SearchEdit.h"
#include "core/ui/SearchEditButton.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "symbols/ui/CTemplateListCtrl.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/ui/TemplateDialogParent.h"
#include "templates/ui/TemplateSelectSubDialogs.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

using namespace template_select;

// The page of the drawing's properties sheet that holds the template settings.
constexpr UINT kTemplatesPage = 1044;

wxString Text(const std::string& text)
{
  return wxString::FromUTF8(text);
}

wxString ResText(UINT number)
{
  return Text(LoadResString(number));
}

// The window the reload's end is posted to answers the dialog while it is shown.
class ReloadListenerScope {
public:
  explicit ReloadListenerScope(TargetId dialog) : m_previous(GetActiveWindowParentSource())
  {
    SetActiveWindowParentSource([dialog] { return dialog; });
  }
  ~ReloadListenerScope() { SetActiveWindowParentSource(m_previous); }
  ReloadListenerScope(const ReloadListenerScope&) = delete;
  ReloadListenerScope& operator=(const ReloadListenerScope&) = delete;

private:
  ActiveWindowParentSource m_previous;
};

}  // namespace

CTemplateSelectDlg::CTemplateSelectDlg(ITemplateSelectCatalogue& catalogue, kDrawWndContext* context, kDrawing* drawing,
                                       TemplateSelectServices services)
    : m_catalogue(catalogue),
      m_context(context),
      m_drawing(drawing),
      m_controller(catalogue, *this, std::move(services)),
      m_target(*this)
{}

CTemplateSelectDlg::~CTemplateSelectDlg()
{
  // However the dialog ends, the group it showed is the one it opens with next time.
  if (m_groups != nullptr)
    m_controller.Close();
}

bool CTemplateSelectDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_groups = dynamic_cast<wxChoice*>(FindWindow(LayoutControlId(kGroupCombo)));
  m_list = dynamic_cast<CTemplateListCtrl*>(FindWindow(LayoutControlId(kList)));
  MakeSearchBox();
  m_noMatches = dynamic_cast<wxStaticText*>(FindWindow(LayoutControlId(kNoMatchesText)));
  m_status = dynamic_cast<wxStaticText*>(FindWindow(kStatusLine));
  if (!m_groups || !m_list || !m_search || !m_noMatches || !m_status || !FindWindow(LayoutControlId(kMoreButton)))
    return false;
  // An item's tip is the description of the catalogue's template of the item's file.
  m_list->SetDescriptions([this](const std::string& path) {
    const ITemplateSelectCatalogue::TemplateInfoPtr info = m_catalogue.GetTemplateInfo(path);
    return info ? info->GetDescription() : std::string();
  });
  m_search->SetCueText(LoadResString(kStrSearch));
  m_search->SetEditFont(GetFont());
  m_search->GetButton()->LoadIcons();
  m_search->SetSearchCallback([this](const std::string& text) { m_controller.SearchTextChanged(text); });
  m_noMatches->SetLabel(ResText(kStrNoMatches));
  ResetIcons();

  Bind(wxEVT_CHOICE, &CTemplateSelectDlg::OnGroupChanged, this, LayoutControlId(kGroupCombo));
  Bind(wxEVT_BUTTON, &CTemplateSelectDlg::OnMore, this, LayoutControlId(kMoreButton));
  Bind(wxEVT_BUTTON, &CTemplateSelectDlg::OnOk, this, wxID_OK);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CTemplateSelectDlg::OnListActivated, this);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CTemplateSelectDlg::OnListClick, this);
  m_list->Bind(wxEVT_LIST_KEY_DOWN, &CTemplateSelectDlg::OnListKeyDown, this);
  m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CTemplateSelectDlg::OnListRightClick, this);
  m_list->Bind(wxEVT_KILL_FOCUS, &CTemplateSelectDlg::OnListKillFocus, this);
  Bind(EVT_POSTED_MESSAGE, &CTemplateSelectDlg::OnMessage, this);

  m_controller.Start();
  // The window never shrinks below the search box's width plus 100 pixels, nor below its first height.
  Layout();
  Fit();
  SetMinSize(wxSize(m_search->GetSize().GetWidth() + 100, GetSize().GetHeight()));
  if (parent != nullptr)
    CentreOnParent();
  return true;
}

std::string CTemplateSelectDlg::StatusText() const
{
  return m_status->GetLabel().utf8_string();
}

void CTemplateSelectDlg::SetGroups(const std::vector<std::string>& entries)
{
  m_groups->Clear();
  for (const std::string& entry : entries)
    m_groups->Append(Text(entry));
}

void CTemplateSelectDlg::SelectGroup(int index)
{
  m_groups->SetSelection(index < 0 ? wxNOT_FOUND : index);
}

int CTemplateSelectDlg::AddIcon(const TemplateIconPicture& picture)
{
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3)
    return -1;
  // wxImage takes ownership of a malloc'ed copy of the pixels.
  auto* pixels = static_cast<unsigned char*>(std::malloc(picture.rgb.size()));
  if (pixels == nullptr)
    return -1;
  std::memcpy(pixels, picture.rgb.data(), picture.rgb.size());
  wxImage image(picture.width, picture.height, pixels);
  if (picture.width != kIconSide || picture.height != kIconSide)
    image.Rescale(kIconSide, kIconSide, wxIMAGE_QUALITY_HIGH);
  return m_icons->Add(wxBitmap(image), *wxBLACK);
}

void CTemplateSelectDlg::ResetIcons()
{
  auto icons = std::make_unique<wxImageList>(kIconSide, kIconSide, true);
  m_list->SetImageList(icons.get(), wxIMAGE_LIST_NORMAL);
  m_icons = std::move(icons);
}

void CTemplateSelectDlg::ShowItems(const std::vector<TemplateListItem>& items)
{
  wxBusyCursor busy;
  m_list->Freeze();
  m_list->DeleteAllItems();
  m_keys.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const long item = m_list->InsertItem(static_cast<long>(i), Text(items[i].label), items[i].icon);
    m_keys.push_back(std::make_unique<std::string>(items[i].path));
    m_list->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(m_keys.back().get()));
  }
  m_list->Thaw();
}

void CTemplateSelectDlg::DeleteItem(int index)
{
  if (!m_list->DeleteItem(index))
    return;
  // Only after the item is gone: its data points at the key.
  if (index >= 0 && static_cast<std::size_t>(index) < m_keys.size())
    m_keys.erase(m_keys.begin() + index);
}

int CTemplateSelectDlg::GetSelectedItem() const
{
  return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CTemplateSelectDlg::SelectItem(int index)
{
  if (index < 0) {
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      m_list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    return;
  }
  m_list->SetFocus();
  m_list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_list->EnsureVisible(index);
}

void CTemplateSelectDlg::ShowNoMatches(bool show)
{
  if (m_noMatches->IsShown() == show)
    return;
  m_noMatches->Show(show);
  Layout();
}

void CTemplateSelectDlg::SetStatus(const std::string& text)
{
  m_status->SetLabel(Text(text));
}

bool CTemplateSelectDlg::AskRotation(const CTemplateInfo& info, std::int16_t& degrees)
{
  return RunTemplateRotateDialog(this, info, degrees);
}

bool CTemplateSelectDlg::EditTemplate(const CTemplateInfo& info, TemplateEditOutcome& outcome)
{
  return RunTemplateEditDialog(this, info, outcome);
}

void CTemplateSelectDlg::OpenTemplateSettings()
{
  // The sheet's owner is the drawing window this dialog stands over.
  if (m_drawing != nullptr)
    m_drawing->Exec_PropertiesDialog(m_context ? m_context->Qry_Window() : nullptr, m_context, kTemplatesPage);
}

wxMenu* CTemplateSelectDlg::PopupOf(wxMenu& loaded)
{
  wxMenuItem* first = loaded.GetMenuItemCount() > 0 ? loaded.FindItemByPosition(0) : nullptr;
  return first != nullptr ? first->GetSubMenu() : nullptr;
}

std::unique_ptr<wxMenu> CTemplateSelectDlg::MakeMenu(bool fromMore)
{
  const TemplateMenuPlan plan = m_controller.PlanMenu(fromMore);
  std::unique_ptr<wxMenu> loaded(LoadMenu(plan.menu));
  wxMenu* popup = loaded ? PopupOf(*loaded) : nullptr;
  if (popup == nullptr)
    return nullptr;
  const auto enable = [popup](int command, bool on) {
    if (popup->FindItem(command) != nullptr)
      popup->Enable(command, on);
  };
  enable(Commands::kTemplateRotate, plan.canRotate && CanRotateTemplates());
  enable(Commands::kTemplateDelete, plan.canModify);
  enable(Commands::kEditTemplateProperties, plan.canModify && CanEditTemplates());
  if (plan.removePersonAndCircuit) {
    for (const int command : {static_cast<int>(Commands::kEmptyPerson), static_cast<int>(Commands::kEmptyCircuit)}) {
      wxMenu* owner = nullptr;
      if (wxMenuItem* item = popup->FindItem(command, &owner); item != nullptr && owner != nullptr)
        owner->Destroy(item);
    }
  }
  if (!plan.updateListText.empty() && popup->FindItem(Commands::kUpdateTemplateList) != nullptr)
    popup->SetLabel(Commands::kUpdateTemplateList, Text(plan.updateListText));
  if (!plan.rotateText.empty() && popup->FindItem(Commands::kTemplateRotate) != nullptr)
    popup->SetLabel(Commands::kTemplateRotate, Text(plan.rotateText));
  return loaded;
}

void CTemplateSelectDlg::ShowMenu(bool fromMore)
{
  const std::unique_ptr<wxMenu> menu = MakeMenu(fromMore);
  if (!menu)
    return;
  const int command = GetPopupMenuSelectionFromUser(*PopupOf(*menu));
  if (command != wxID_NONE)
    RunCommand(static_cast<unsigned>(command));
}

void CTemplateSelectDlg::RunCommand(unsigned command)
{
  if (m_controller.RunCommand(command))
    EndWithOk();
}

void CTemplateSelectDlg::EndWithOk()
{
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void CTemplateSelectDlg::OnGroupChanged(wxCommandEvent& /*event*/)
{
  m_controller.GroupChanged(m_groups->GetSelection());
}

void CTemplateSelectDlg::OnMore(wxCommandEvent& /*event*/)
{
  ShowMenu(true);
}

void CTemplateSelectDlg::OnOk(wxCommandEvent& /*event*/)
{
  {
    wxBusyCursor busy;
    m_controller.Accept();
  }
  EndWithOk();
}

void CTemplateSelectDlg::OnListActivated(wxListEvent& /*event*/)
{
  if (m_controller.ItemActivated()) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxPostEvent(this, ok);
  }
}

void CTemplateSelectDlg::OnListClick(wxListEvent& event)
{
  m_controller.ItemClicked();
  event.Skip();
}

void CTemplateSelectDlg::OnListKeyDown(wxListEvent& event)
{
  // The selection moves after the key: look once it has.
  CallAfter([this] { m_controller.ItemClicked(); });
  event.Skip();
}

void CTemplateSelectDlg::OnListRightClick(wxListEvent& /*event*/)
{
  ShowMenu(false);
}

void CTemplateSelectDlg::OnListKillFocus(wxFocusEvent& event)
{
  m_controller.UpdateStatusText();
  event.Skip();
}

void CTemplateSelectDlg::MakeSearchBox()
{
  // The layout holds the box's place; the box fills it.
  wxWindow* place = FindWindow(LayoutControlId(kSearchBox));
  if (place == nullptr)
    return;
  auto search = std::make_unique<Ribbon::SearchEdit>();
  if (!search->Create(place, wxRect(place->GetClientSize())))
    return;
  m_search = search.release();
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_search, 1, wxEXPAND);
  place->SetSizer(sizer);
}

void CTemplateSelectDlg::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kTemplateReloadDone || !IsShown())
    return;
  Freeze();
  m_controller.TemplatesChanged();
  Thaw();
  Refresh();
  Update();
}

bool RunTemplateSelectDialog(CTemplateDictionary& dictionary, kDrawWndContext& context, kDrawing& drawing,
                             TemplateChoice& choice)
{
  DictionarySelectCatalogue catalogue(dictionary);
  CTemplateSelectDlg dialog(catalogue, &context, &drawing);
  wxWindow* parent = TemplateDialogParent();
  if (!dialog.Create(parent))
    return false;
  const ReloadListenerScope listening(dialog.MessageTargetId());
  const int answer = dialog.ShowModal();
  if (answer != wxID_OK)
    return false;
  const TemplateSelectResult& result = dialog.GetResult();
  choice.path = result.path;
  choice.sceneType = result.sceneType;
  choice.conform = result.rotation;
  return true;
}
