#pragma once
// The ribbon bar of the command bars: the system (file) button that opens the backstage view, then the
// ribbon's pages over wxRibbonBar. The look (theme, font height, large controls, tooltips) is kept here
// so that the frame sets it in one place.

#include "xtp/XtpImageManager.h"

#include <string>
#include <wx/panel.h>

class wxButton;
class wxRibbonBar;
class wxRibbonPage;
class wxRibbonPanel;
class XtpBackstageView;

struct XtpToolTipSettings {
  int style = 0;
  bool showTitleAndDescription = false;
  bool showImage = false;
  int margin = 0;
  int maxWidth = 0;
  int initialDelayMs = 0;
};

class XtpRibbonBar : public wxPanel {
public:
  XtpRibbonBar(wxWindow* parent, const std::string& title, int theme);

  wxRibbonBar* GetRibbon() const { return m_ribbon; }
  // The icons of the ribbon's commands by command id and size.
  XtpImageManager& GetImageManager() { return m_images; }
  // A new tab at the end of the ribbon with that identifier (its name, in decimal) and caption, and a new group at the
  // end of a tab; null when the bar refuses it.
  virtual wxRibbonPage* AddTab(int id, const wxString& caption);
  virtual wxRibbonPanel* AddGroup(wxRibbonPage& tab, const wxString& caption);
  const std::string& GetTitle() const { return m_title; }
  // The system button's command id and style; a click opens (or closes) the backstage view.
  void SetSystemButton(int commandId, int style);
  int GetSystemButtonId() const { return m_systemId; }
  int GetSystemButtonStyle() const { return m_systemStyle; }
  wxButton* GetSystemButton() const { return m_system; }
  // The backstage view the system button opens; the frame owns its window.
  // The view the system button opens; closing it from inside hides it through ShowBackstage.
  void SetBackstage(XtpBackstageView* backstage);
  XtpBackstageView* GetBackstage() const { return m_backstage; }
  // Shows or hides the backstage over the frame's client area.
  void ShowBackstage(bool show);
  bool IsBackstageShown() const;

  // Text height, in pixels, of the ribbon's tabs, groups and buttons (and of the system button).
  void SetFontHeight(int pixels);
  int GetFontHeight() const { return m_fontHeight; }
  void SetLargeControls(bool on) { m_largeControls = on; }
  bool IsLargeControls() const { return m_largeControls; }
  void SetToolTips(const XtpToolTipSettings& settings);
  const XtpToolTipSettings& GetToolTips() const { return m_toolTips; }
  // The frame's caption drawn in the ribbon's theme.
  void SetFrameTheme(bool on) { m_frameTheme = on; }
  bool IsFrameTheme() const { return m_frameTheme; }
  // False for a ribbon bar: it stays at the top of its frame.
  bool IsDockable() const { return false; }

private:
  std::string m_title;
  wxButton* m_system;
  wxRibbonBar* m_ribbon;
  XtpBackstageView* m_backstage = nullptr;
  XtpImageManager m_images;
  int m_systemId = wxID_ANY;
  int m_systemStyle = 0;
  int m_fontHeight = 0;
  bool m_largeControls = false;
  bool m_frameTheme = false;
  XtpToolTipSettings m_toolTips;
};
