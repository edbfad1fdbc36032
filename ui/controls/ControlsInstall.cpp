/*
 * Connects this module's controls to two shared sets of functions, the name table refreshers and
 * the panel control makers. Installing reads each set, replaces the module's own entries and
 * writes the set back, so the other entries survive. The makers create child windows that belong
 * to the panel's window and hand back a pointer or a thin adapter. The two start-up checks fetch
 * the makers from the shared set, so they test what was really installed, in a frame that is never
 * shown.
 */
#include "ui/controls/ControlsInstall.h"

#include "core/commands/WindowMessages.h"
#include "core/language/NameTableRefresh.h"
#include "streets/ui/PanelControlMakers.h"
#include "ui/controls/CGenericWidthDlg.h"
#include "ui/controls/NamedColorTable.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kSpinner.h"
#include "wx/WxRuntime.h"

#include <utility>
#include <vector>
#include <wx/frame.h>

namespace {

// The steps a panel's spinner sends when no handler takes them.
constexpr WPARAM kStepUp = 1;
constexpr WPARAM kStepDown = 2;

// `target` gives a pointer only when the std::function holds exactly this function pointer type; a
// lambda that calls the same function would count as not installed.
template <typename Function>
bool Holds(const std::function<void()>& installed, Function* function)
{
  const auto* target = installed.target<Function*>();
  return target != nullptr && *target == function;
}

// The street panels' view of a colour picker that sits in their button's place.
class StreetPanelColourPicker : public IColourPickerControl {
public:
  explicit StreetPanelColourPicker(kColorPicker& picker) : m_picker(picker) {}
  wxWindow* Qry_Window() override { return &m_picker; }
  int Qry_Colour() const override { return static_cast<int>(m_picker.GetColor()); }
  void SetColour(int colour) override
  {
    m_picker.SetColor(static_cast<COLORREF>(colour));
    m_picker.Refresh();
  }

private:
  // Destroying this adapter leaves the picker alive, and the adapter must not be used once the
  // window is gone.
  kColorPicker& m_picker;  // owned by the panel's window
};

}  // namespace

std::optional<int> AskWidthInDialog(wxWindow* parent, const wxRect& at, const std::string& title,
                                    const std::string& current, const kDgmScale& scale)
{
  // GetBottom is the last row inside the rectangle: for y 100 and height 20 it is 119, and adding
  // 1 gives the edge, 120, that the dialog's bottom is aligned to.
  CGenericWidthDlg dialog(scale, at.GetLeft(), at.GetBottom() + 1, CGenericWidthDlg::kSmallWidth, title, parent);
  dialog.SetWidthText(current);
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  // The dialog is still alive after ShowModal, so its text can be parsed here; OK has already
  // accepted that text with the same unit.
  return dialog.GetWidthValue();
}

wxWindow* MakeStreetPanelSpinner(wxWindow& buddy, int id, std::function<void(bool up)> step)
{
  wxWindow* parent = buddy.GetParent();
  if (!parent)
    return nullptr;
  auto* spinner = new kSpinner;
  // The id serves both as the spinner's window id and as the last argument of its step message,
  // which is for steps no handler takes.
  if (!spinner->CreateForBuddy(buddy, *parent, id, Messages::kSpinnerStep, kStepUp, kStepDown, id)) {
    delete spinner;
    return nullptr;
  }
  spinner->SetStepHandler(std::move(step));
  return spinner;
}

std::unique_ptr<IColourPickerControl> MakeStreetPanelColourPicker(wxWindow& button, std::function<void()> picked)
{
  auto* picker = new kColorPicker;
  if (!picker->AttachToButton(button, 0)) {
    delete picker;
    return nullptr;
  }
  picker->SetPickedHandler(std::move(picked));
  // The caller owns only the adapter; the picker itself stays with its parent window.
  return std::make_unique<StreetPanelColourPicker>(*picker);
}

void InstallControls()
{
  // Starting from the current set matters: a fresh one would drop the refreshers and, below, the
  // makers that others have installed.
  NameTableRefreshers refreshers = GetNameTableRefreshers();
  refreshers.localizeColorNames = &LocalizeColorNames;
  refreshers.localizeFillPatternNames = &LocalizeFillPatternNames;
  refreshers.localizeLinePatternNames = &LocalizeLinePatternNames;
  SetNameTableRefreshers(std::move(refreshers));

  PanelControlMakers makers = GetPanelControlMakers();
  makers.spinner = &MakeStreetPanelSpinner;
  makers.colourPicker = &MakeStreetPanelColourPicker;
  makers.widthDialog = &AskWidthInDialog;
  SetPanelControlMakers(std::move(makers));
}

bool AreControlsInstalled()
{
  const NameTableRefreshers refreshers = GetNameTableRefreshers();
  const PanelControlMakers makers = GetPanelControlMakers();
  // The type asked for has to be the exact pointer type stored by InstallControls, hence decltype
  // of the same function.
  const auto* spinner = makers.spinner.target<decltype(&MakeStreetPanelSpinner)>();
  const auto* picker = makers.colourPicker.target<decltype(&MakeStreetPanelColourPicker)>();
  const auto* width = makers.widthDialog.target<decltype(&AskWidthInDialog)>();
  return Holds(refreshers.localizeColorNames, &LocalizeColorNames) &&
         Holds(refreshers.localizeFillPatternNames, &LocalizeFillPatternNames) &&
         Holds(refreshers.localizeLinePatternNames, &LocalizeLinePatternNames) && spinner != nullptr &&
         *spinner == &MakeStreetPanelSpinner && picker != nullptr && *picker == &MakeStreetPanelColourPicker &&
         width != nullptr && *width == &AskWidthInDialog;
}

bool StreetPanelSpinnerSteps()
{
  const PanelControlMakers makers = GetPanelControlMakers();
  if (!makers.spinner || !EnsureWxRuntime())
    return false;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "spinner");
  wxWindow* buddy = new wxWindow(frame, wxID_ANY, wxPoint(10, 10), wxSize(60, 20));
  std::vector<bool> steps;
  auto* spinner =
      dynamic_cast<kSpinner*>(makers.spinner(*buddy, buddy->GetId(), [&steps](bool up) { steps.push_back(up); }));
  // One press and release must give exactly one step up: a second step, a step down or none makes
  // the comparison with {true} fail.
  if (spinner) {
    spinner->PressArrow(true);
    spinner->ReleaseArrow();
  }
  const bool stepped = spinner != nullptr && spinner->GetParent() == frame && steps == std::vector<bool>{true};
  frame->Destroy();
  // Destroy can put off deleting a frame until events are handled, so they are dispatched before
  // `steps`, which the handler refers to, goes out of scope.
  DispatchPendingEvents();
  return stepped;
}

bool StreetPanelColourPickerHolds()
{
  const PanelControlMakers makers = GetPanelControlMakers();
  if (!makers.colourPicker || !EnsureWxRuntime())
    return false;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "colour");
  wxWindow* button = new wxWindow(frame, wxID_ANY, wxPoint(10, 10), wxSize(60, 20));
  std::unique_ptr<IColourPickerControl> picker = makers.colourPicker(*button, [] {});
  bool holds = false;
  if (picker) {
    // 0x1000000 lies just above the 24 colour bits and stands for no colour, which must read back
    // as 0; the ordinary colour after it must come back unchanged.
    picker->SetColour(0x1000000);
    const bool noneIsBlack = picker->Qry_Colour() == 0;
    picker->SetColour(0x00FF8040);
    holds = noneIsBlack && picker->Qry_Colour() == 0x00FF8040 && dynamic_cast<kColorPicker*>(picker->Qry_Window()) &&
            picker->Qry_Window()->GetParent() == frame && !button->IsShown();
  }
  // The adapter refers to a picker inside the frame, so it is released first.
  picker.reset();
  frame->Destroy();
  DispatchPendingEvents();
  return holds;
}
