#include "ui/controls/ControlsInstall.h"

#include "core/commands/WindowMessages.h"
#include "core/language/NameTableRefresh.h"
#include "streets/ui/PanelControlMakers.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kSpinner.h"
#include "wx/WxRuntime.h"

#include <utility>
#include <vector>
#include <wx/frame.h>

namespace {

// The steps a panel's spinner sends when no handler takes them.
constexpr WPARAM kStepUp = 1;
constexpr WPARAM kStepDown = 2;

template <typename Function>
bool Holds(const std::function<void()>& installed, Function* function)
{
  const auto* target = installed.target<Function*>();
  return target != nullptr && *target == function;
}

}  // namespace

wxWindow* MakeStreetPanelSpinner(wxWindow& buddy, int id, std::function<void(bool up)> step)
{
  wxWindow* parent = buddy.GetParent();
  if (!parent)
    return nullptr;
  auto* spinner = new kSpinner;
  if (!spinner->CreateForBuddy(buddy, *parent, id, Messages::kSpinnerStep, kStepUp, kStepDown, id)) {
    delete spinner;
    return nullptr;
  }
  spinner->SetStepHandler(std::move(step));
  return spinner;
}

void InstallControls()
{
  NameTableRefreshers refreshers = GetNameTableRefreshers();
  refreshers.localizeFillPatternNames = &LocalizeFillPatternNames;
  refreshers.localizeLinePatternNames = &LocalizeLinePatternNames;
  SetNameTableRefreshers(std::move(refreshers));

  PanelControlMakers makers = GetPanelControlMakers();
  makers.spinner = &MakeStreetPanelSpinner;
  SetPanelControlMakers(std::move(makers));
}

bool AreControlsInstalled()
{
  const NameTableRefreshers refreshers = GetNameTableRefreshers();
  const PanelControlMakers makers = GetPanelControlMakers();
  const auto* spinner = makers.spinner.target<decltype(&MakeStreetPanelSpinner)>();
  return Holds(refreshers.localizeFillPatternNames, &LocalizeFillPatternNames) &&
         Holds(refreshers.localizeLinePatternNames, &LocalizeLinePatternNames) && spinner != nullptr &&
         *spinner == &MakeStreetPanelSpinner;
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
  if (spinner) {
    spinner->PressArrow(true);
    spinner->ReleaseArrow();
  }
  const bool stepped = spinner != nullptr && spinner->GetParent() == frame && steps == std::vector<bool>{true};
  frame->Destroy();
  DispatchPendingEvents();
  return stepped;
}
