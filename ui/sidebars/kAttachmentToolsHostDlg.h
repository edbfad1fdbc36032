#pragma once
// The narrow panel beside a picture that holds its tools: the pages of a tool set, listed in a column
// of buttons at its top, one page shown below them at a time. A camera page comes and goes with the
// cameras, those that only hold pictures included, counted as the panel opens and at each arrival or removal; the
// idle update reaches the page shown.

#include "afx/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <wx/panel.h>

class kButtonListEx;
class MessageEvent;
class WindowMessageTarget;

class kAttachmentToolsHostDlg : public wxPanel {
public:
  static constexpr std::uint32_t kLayout = 1339;
  static constexpr int kTabStripId = 4647;
  // The tool set of the picture tools; every other set has no pages.
  static constexpr int kPictureToolSet = 10;

  // Makes the panel as a child of `parent` with the pages of `toolSet`; the image and the save target
  // are not owned. The name is kept for the owner. The creator positions and shows the panel.
  kAttachmentToolsHostDlg(wxWindow* parent, wxWindow* saveTarget, int toolSet, wxWindow* image, std::string name);
  ~kAttachmentToolsHostDlg() override;

  // Whether the panel's layout could be built; a panel without it holds nothing.
  bool IsMade() const { return m_strip != nullptr; }
  kButtonListEx* TabStrip() const { return m_strip; }
  wxWindow* PageShown() const { return m_pageShown; }
  bool HasCameraPage() const { return m_cameraPage; }
  const std::string& Name() const { return m_name; }

  // Lays the strip and the page out in a client area of `size`, unless the frame is minimised or
  // the size is empty.
  void OnSizeChange(const wxSize& size, bool minimised);
  // Shows the page of the selected tab.
  void OnSelChange();
  // A device arrived or its removal is complete: the camera page follows the count.
  void OnDeviceChange(WPARAM what);

private:
  void MakePages();
  // Appends a tab for the page when its window exists; false when it does not.
  bool AppendPage(wxWindow* page);
  // Adds the camera page when a camera is connected and there is none, removes it when none is.
  void FollowCameraCount();
  // Lays the page shown out in a client area of `client`.
  void LayOutPage(const wxSize& client);
  void OnMessage(MessageEvent& event);

  int m_toolSet;
  kButtonListEx* m_strip = nullptr;
  wxWindow* m_image;
  wxWindow* m_pageShown = nullptr;
  wxWindow* m_saveTarget;
  bool m_cameraPage = false;
  std::string m_name;
  // Where the device notices are posted; it goes first as the panel goes.
  std::unique_ptr<WindowMessageTarget> m_target;
};
