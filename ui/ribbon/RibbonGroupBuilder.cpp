#include "ui/ribbon/RibbonGroupBuilder.h"

#include "core/language/LoadResString.h"
#include "ui/ribbon/RibbonCommandText.h"
#include "ui/ribbon/RibbonIconSet.h"
#include "ui/ribbon/RibbonPopupMenu.h"

#include <memory>
#include <utility>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>

namespace {

// A clear picture for a command without icons: wx buttons need one to take their size from.
wxBitmap BlankIcon(int size)
{
  wxImage image(size, size);
  image.InitAlpha();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.SetAlpha(x, y, wxALPHA_TRANSPARENT);
  return wxBitmap(image);
}

// A button press sent on as the menu command of its id, from the block, so that it climbs to the frame
// the way a menu's command does.
void SendAsMenuCommand(wxRibbonButtonBarEvent& pressed)
{
  auto* block = pressed.GetBar();
  wxCommandEvent command(wxEVT_MENU, pressed.GetId());
  command.SetEventObject(block);
  block->ProcessWindowEvent(command);
}

using Prompts = std::map<int, wxString>;

// The frame's status bar follows the pointer over a block's buttons: the prompt of the button under
// it, and the frame's own text back once it is over none.
class PromptTracker {
public:
  PromptTracker(wxRibbonButtonBar& block, std::shared_ptr<const Prompts> prompts)
      : m_block(block), m_prompts(std::move(prompts))
  {}
  void operator()(wxMouseEvent& event)
  {
    event.Skip();
    const int hovered = event.Leaving() ? wxID_NONE : ButtonAt(event.GetPosition());
    if (hovered == m_shown)
      return;
    m_shown = hovered;
    auto* frame = wxDynamicCast(wxGetTopLevelParent(&m_block), wxFrame);
    if (!frame)
      return;
    if (hovered == wxID_NONE)
      frame->DoGiveHelp(wxEmptyString, false);
    else
      frame->DoGiveHelp(m_prompts->at(hovered), true);
  }

private:
  int ButtonAt(const wxPoint& point) const
  {
    for (const auto& [id, prompt] : *m_prompts)
      if (m_block.GetItemRect(id).Contains(point))
        return id;
    return wxID_NONE;
  }

  wxRibbonButtonBar& m_block;
  std::shared_ptr<const Prompts> m_prompts;
  int m_shown = wxID_NONE;
};

}  // namespace

RibbonGroupBuilder::RibbonGroupBuilder(wxRibbonPanel& panel, const XtpImageManager& icons, bool touchScreen)
    : m_panel(panel), m_icons(icons), m_touchScreen(touchScreen)
{
  m_panel.SetSizer(new wxBoxSizer(wxHORIZONTAL));
}

void RibbonGroupBuilder::BeginBlock()
{
  if (m_block && m_block->GetButtonCount() > 0)
    m_block = nullptr;
}

wxRibbonButtonBar& RibbonGroupBuilder::Block()
{
  if (!m_block) {
    m_block = new wxRibbonButtonBar(&m_panel);
    m_block->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &SendAsMenuCommand);
    m_prompts = std::make_shared<Prompts>();
    // One tracker for both events, so that leaving knows what moving showed.
    auto tracker = std::make_shared<PromptTracker>(*m_block, m_prompts);
    const auto track = [tracker](wxMouseEvent& event) { (*tracker)(event); };
    m_block->Bind(wxEVT_MOTION, track);
    m_block->Bind(wxEVT_LEAVE_WINDOW, track);
    m_panel.GetSizer()->Add(m_block, 0, wxEXPAND);
  }
  return *m_block;
}

wxBitmap RibbonGroupBuilder::Icon(const RibbonItem& item, XtpImageState state) const
{
  const int size = ChooseRibbonIconSet(item, m_touchScreen).size;
  const wxBitmap icon = m_icons.FindIcon(item.commandId, size, state);
  return icon.IsOk() ? icon : BlankIcon(size > 0 ? size : 16);
}

wxRibbonButtonBarButtonBase* RibbonGroupBuilder::AddButton(RibbonItem& item, wxRibbonButtonKind kind)
{
  const RibbonCommandText text = SplitRibbonCommandText(LoadResString(item.commandId));
  const std::string title = RibbonLabel(text.title);
  const wxString caption = wxString::FromUTF8(title);
  // wx shows one help text as the tooltip: the title over the prompt.
  const wxString help = wxString::FromUTF8(text.prompt == text.title ? title : title + "\n" + text.prompt);
  const wxBitmap normal = Icon(item, XtpImageState::Normal);
  const wxBitmap disabled = Icon(item, XtpImageState::Disabled);
  wxRibbonButtonBar& block = Block();
  // The large icons show above the caption; the small ones stay small however much room there is.
  wxRibbonButtonBarButtonBase* button =
      item.iconSize > 16
          ? block.AddButton(static_cast<int>(item.commandId), caption, normal, wxNullBitmap, disabled, wxNullBitmap,
                            kind, help)
          : block.AddButton(static_cast<int>(item.commandId), caption, normal, normal, disabled, disabled, kind, help);
  if (button && item.iconSize <= 16)
    block.SetButtonMaxSizeClass(static_cast<int>(item.commandId), wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
  else if (button)
    block.SetButtonMinSizeClass(static_cast<int>(item.commandId), wxRIBBON_BUTTONBAR_BUTTON_LARGE);
  if (button)
    (*m_prompts)[static_cast<int>(item.commandId)] = wxString::FromUTF8(text.prompt);
  item.control = button ? &block : nullptr;
  return button;
}

void RibbonGroupBuilder::AddPopupMenu(UINT menuNumber)
{
  // The image manager belongs to the ribbon bar, which outlives its buttons.
  const XtpImageManager* icons = &m_icons;
  const int iconSize = m_touchScreen ? 24 : 16;
  Block().Bind(
      wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED,
      [menuNumber, icons, iconSize](wxRibbonButtonBarEvent& event) {
        const std::unique_ptr<wxMenu> menu = LoadRibbonPopupMenu(menuNumber, *icons, iconSize);
        if (menu)
          event.PopupMenu(menu.get());
      },
      static_cast<int>(menuNumber));
}

void RibbonGroupBuilder::ApplyEnabled(const RibbonItem& item)
{
  if (item.control)
    item.control->EnableButton(static_cast<int>(item.commandId), item.enabled);
}
