// Registering a ribbon command's icons with the ribbon bar's image manager.

#include "core/base/Log.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "ui/ribbon/RibbonIconSet.h"
#include "ui/ribbon/RibbonSettings.h"
#include "xtp/XtpImageManager.h"

#include <array>
#include <wx/image.h>

namespace {

// White is the transparent colour of pictures drawn without an alpha channel.
wxBitmap WithWhiteTransparent(const wxBitmap& picture)
{
  if (!picture.IsOk() || picture.HasAlpha())
    return picture;
  wxImage image = picture.ConvertToImage();
  image.SetMaskColour(255, 255, 255);
  return wxBitmap(image);
}

struct StateIcon {
  XtpImageState state;
  std::size_t picture;
  const char* name;
};

}  // namespace

bool RibbonSettings::LoadRibbonIcon(const RibbonItem& item)
{
  if (!m_imageManager)
    return false;
  const RibbonIconSet set = ChooseRibbonIconSet(item, IsTouchScreenMode());
  // Loaded disabled, image, second, and each missing one reported, so that a picture missing twice is
  // reported twice.
  const std::array<UINT, 3> numbers{set.disabled, set.image, set.second};
  std::array<wxBitmap, 3> pictures;
  bool loaded = true;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    pictures[i] = WithWhiteTransparent(m_images(RibbonImageResource(numbers[i])));
    if (!pictures[i].IsOk()) {
      QLOG(kLogError) << "Failed loading .png image for ribbon - resource id: " << numbers[i];
      loaded = false;
    }
  }
  if (!loaded)
    return true;
  bool accepted = true;
  for (const StateIcon& icon : {StateIcon{XtpImageState::Normal, 1, "normal"}, StateIcon{XtpImageState::Hot, 1, "hot"},
                                StateIcon{XtpImageState::Disabled, 0, "disabled"}})
  {
    if (!m_imageManager->SetIcon(pictures[icon.picture], item.commandId, set.size, icon.state)) {
      QLOG(kLogError) << "Failed to set [" << icon.name << "] icons on ribbon bar: " << item.commandId;
      accepted = false;
    }
  }
  return accepted;
}
