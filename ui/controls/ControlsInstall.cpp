#include "ui/controls/ControlsInstall.h"

#include "core/commands/WindowMessages.h"
#include "core/language/NameTableRefresh.h"
#include "streets/ui/PanelControlMakers.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kSpinner.h"

#include <utility>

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
