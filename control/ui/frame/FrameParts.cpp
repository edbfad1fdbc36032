#include "control/ui/frame/FrameParts.h"

#include <wx/panel.h>

namespace {

// A symbol bar without a layer tab, whose tab query therefore reports the error answer.
class LeastSymbolBar : public IFrameSymbolBar {
public:
  explicit LeastSymbolBar(wxWindow* frame) : m_window(new wxPanel(frame, wxID_ANY)) {}
  wxWindow* Window() const override { return m_window; }
  int ActiveLayerTab() const override { return -1; }
  void SetOwnedByEditor(bool) override {}
  void ShowSideWindows(bool show) override { m_window->Show(show); }

private:
  wxWindow* m_window;
};

class LeastPropertiesBar : public IFramePropertiesBar {
public:
  // Only the height is fixed, at 28 pixels; -1 leaves the width to the toolkit.
  explicit LeastPropertiesBar(wxWindow* frame)
      : m_window(new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, 28)))
  {}
  wxWindow* Window() const override { return m_window; }
  void SetTarget(CCasebookDoc*, DWORD) override {}
  void SetAttachmentTarget(CCasebookDoc*, const std::string&) override {}
  void ClearTarget() override {}
  // It shows nothing that could change.
  void Refresh() override {}
  bool OfferCommand(wxCommandEvent&) override { return false; }

private:
  wxWindow* m_window;
};

class WindowlessNavigatorBar : public IFrameNavigatorBar {
public:
  wxWindow* Window() const override { return nullptr; }
  void Rebuild() override {}
  void Refresh(bool) override {}
};

class NoRibbonSettings : public IRibbonSettings {
public:
  void Initialize(XtpRibbonBar&) override {}
  // Adding no tabs still counts as success.
  bool BuildTabs(XtpRibbonBar&) override { return true; }
  void ShowContext(int, DWORD, DWORD) override {}
};

class LeastBackstagePage : public IBackstagePage {
public:
  bool Create(wxWindow* frame, XtpBackstageView&) override
  {
    m_window = new wxPanel(frame, wxID_ANY);
    return true;
  }
  wxWindow* Window() const override { return m_window; }

private:
  // Null until Create runs, so Window() answers null before that.
  wxWindow* m_window = nullptr;
};

class LeastView : public IFrameView {
public:
  LeastView(wxWindow* frame, const wxRect& rect)
      : m_window(new wxWindow(frame, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
  {
    // A wx child window starts out shown; hiding it here keeps it out of sight until it is shown
    // explicitly.
    m_window->Hide();
  }
  wxWindow* Window() const override { return m_window; }

private:
  wxWindow* m_window;
};

}  // namespace

FrameParts DefaultFrameParts()
{
  FrameParts parts;
  parts.symbolBar = [](wxWindow* frame) { return std::make_unique<LeastSymbolBar>(frame); };
  parts.propertiesBar = [](wxWindow* frame) { return std::make_unique<LeastPropertiesBar>(frame); };
  parts.navigatorBar = [](wxWindow*) { return std::make_unique<WindowlessNavigatorBar>(); };
  parts.ribbonSettings = [] { return std::make_unique<NoRibbonSettings>(); };
  parts.backstagePage = [](BackstageTab) { return std::make_unique<LeastBackstagePage>(); };
  // The view kind, document and editor are ignored: whichever view is asked for, the result is an
  // empty window over the rectangle.
  parts.view = [](FrameView, wxWindow* frame, const wxRect& rect, CCasebookDoc*, CEditorInstance*) {
    return std::make_unique<LeastView>(frame, rect);
  };
  return parts;
}

ServiceSlot<FrameParts>& FramePartsSlot()
{
  static ServiceSlot<FrameParts> slot;
  // A local static is initialised once, so the defaults go in on the first call only and a later
  // call cannot overwrite parts installed since. The comma expression discards what Set returns
  // and yields true.
  static const bool filled = (slot.Set(DefaultFrameParts()), true);
  (void)filled;
  return slot;
}
