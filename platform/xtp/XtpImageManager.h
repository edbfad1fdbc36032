#pragma once
// The command bars' icons: for each command id and pixel size, the picture of each state a control
// draws. The ribbon registers its commands' icons here once and its buttons take them from here, so
// the same command shows the same picture wherever it appears.

#include <map>
#include <tuple>
#include <wx/bitmap.h>

// The states a control draws an icon in. wx draws the hover state itself, so the hot icon is kept for
// controls that draw their own.
enum class XtpImageState { Normal, Hot, Disabled };

class XtpImageManager {
public:
  virtual ~XtpImageManager() = default;

  // Registers `icon` for the command at `size` by `size` pixels in `state`, replacing what was there;
  // false (nothing registered) for an icon that is not IsOk() or a size that is not positive.
  virtual bool SetIcon(const wxBitmap& icon, unsigned commandId, int size, XtpImageState state);
  // The registered icon; not IsOk() when there is none.
  wxBitmap GetIcon(unsigned commandId, int size, XtpImageState state) const;
  // The icon of the command at the largest size up to `size` that has a normal icon (a command
  // registered only at 16 pixels still shows in a 24-pixel place); not IsOk() when there is none.
  wxBitmap FindIcon(unsigned commandId, int size, XtpImageState state) const;

private:
  std::map<std::tuple<unsigned, int, XtpImageState>, wxBitmap> m_icons;
};
