#include "ui/printing/CCasebookPrintPreviewBar.h"

#include "core/base/Log.h"
#include "core/commands/StandardCommands.h"
#include "core/language/LoadResString.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/printing/CasebookPrintPreview.h"
#include "wx/WxResources.h"

#include <cerrno>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace {
// The captions of the page count button: the view it switches to.
constexpr UINT kOnePageText = 61921;
constexpr UINT kTwoPageText = 61922;

// The bar's buttons in layout order, from the preview's Close onwards.
constexpr UINT kFirstCommand = Commands::kPreviewClose;
// The layout names its buttons by these names: the toolkit creates windows only with identifiers below
// 0x7FFF, and the preview's commands lie above. Each button takes its command as identifier once made.
constexpr const char* kButtonNames[] = {"preview-close", "preview-numpage", "preview-next",   "preview-prev",
                                        "preview-print", "preview-zoomin",  "preview-zoomout"};

// Puts a flat owner-drawn button where the layout's button is, with the command as its identifier and
// the layout button's caption and size, and destroys the layout's.
OwnerDrawnButton* MakeFlat(wxWindow& bar, wxButton& placeholder, UINT command)
{
  auto* flat =
      new OwnerDrawnButton(&bar, wxID_ANY, placeholder.GetLabel(), placeholder.GetPosition(), placeholder.GetSize());
  flat->SetId(static_cast<wxWindowID>(command));
  flat->SetLook(OwnerDrawnButton::Look::kFlat);
  flat->SetMinSize(placeholder.GetMinSize());
  if (wxSizer* sizer = placeholder.GetContainingSizer())
    sizer->Replace(&placeholder, flat, true);
  placeholder.Destroy();
  return flat;
}
}  // namespace

bool CCasebookPrintPreviewBar::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  SetId(kBarId);
  // White under the flat buttons, as the preview around it.
  SetBackgroundColour(*wxWHITE);
  bool bound = true;
  for (UINT index = 0; index < m_buttons.size(); ++index) {
    auto* placeholder = dynamic_cast<wxButton*>(FindWindow(wxXmlResource::GetXRCID(kButtonNames[index])));
    if (!placeholder) {
      bound = false;
      continue;
    }
    m_buttons[index] = MakeFlat(*this, *placeholder, kFirstCommand + index);
  }
  if (!bound)
    QLOG(kLogWarning) << "UpdateData failed during CDialogBar init! Error: " << errno;
  // The preview neither closes nor prints from its own bar: the page around it does both.
  for (const UINT hidden : {Commands::kPreviewClose, Commands::kPreviewPrint})
    if (OwnerDrawnButton* button = Button(hidden))
      button->Hide();
  Layout();
  Fit();
  return true;
}

OwnerDrawnButton* CCasebookPrintPreviewBar::Button(UINT command) const
{
  if (command < kFirstCommand || command >= kFirstCommand + m_buttons.size())
    return nullptr;
  return m_buttons[command - kFirstCommand];
}

void CCasebookPrintPreviewBar::ShowState(const CasebookPrintPreview& preview)
{
  const auto enable = [this](UINT command, bool enabled) {
    if (OwnerDrawnButton* button = Button(command))
      button->Enable(enabled);
  };
  enable(Commands::kPreviewNext, preview.CanGoNext());
  enable(Commands::kPreviewPrev, preview.CanGoPrevious());
  enable(Commands::kPreviewZoomIn, preview.CanZoomIn());
  enable(Commands::kPreviewZoomOut, preview.CanZoomOut());
  // Two pages need a second page to show.
  enable(Commands::kPreviewNumPage, preview.IsTwoPages() || preview.GetMaxPage() > preview.GetMinPage());
  if (OwnerDrawnButton* pages = Button(Commands::kPreviewNumPage)) {
    const std::string caption = LoadResString(preview.IsTwoPages() ? kOnePageText : kTwoPageText);
    if (!caption.empty())
      pages->SetLabel(wxString::FromUTF8(caption));
  }
}
