/*
 * Switches touch screen mode as soon as the check box is clicked, without waiting for OK. The box
 * starts from the current mode, and OnEnableClicked passes its new state on and then shows the
 * restart message.
 */
#include "attributes/ui/optionpages/CTouchscreenPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LoadResString.h"
#include "geometry/figures/input/TouchScreenMode.h"

namespace touchscreen_page {

constexpr UINT kEnableBox = 40792;
constexpr UINT kRestartMessage = 40840;

}  // namespace touchscreen_page

using namespace touchscreen_page;

CTouchscreenPage::CTouchscreenPage() : COptionPage(kTouchscreenPageId) {}

void CTouchscreenPage::OnInitDialog()
{
  SetControlChecked(*this, kEnableBox, IsTouchScreenMode());
  BindClick(*this, kEnableBox, [this] { OnEnableClicked(); });
}

void CTouchscreenPage::OnEnableClicked()
{
  // The box has already changed when the click arrives, so this is the new state.
  const bool on = IsControlChecked(*this, kEnableBox);
  // Writes [TouchScreen] OverrideTouchScreen "1" or "0" as well.
  SetTouchScreenMode(on);
  SetTouchScreenOverride(on ? 1 : 0);
  ShowMessage(LoadResString(kRestartMessage), MB_OK);
}

void CTouchscreenPage::OnOK()
{
  SaveSheet();
}
