#pragma once
// The small caption-less panel (layout 1355) the drawing edit window lays over an empty drawing: the
// link "Start with a template", whose click has the window erase the drawing and start again from a
// template (command 33144), and the hint "or drag shapes to the drawing area". A read-only casebook
// shows "THIS CASEBOOK IS READ ONLY!" as plain text and no hint. The panel is made hidden; the window
// decides where and when it shows. It goes with its window: destroying the window deletes it.

#include "control/windows/ITemplatePanel.h"

#include <functional>
#include <wx/panel.h>

class MessageEvent;
class wxControl;
class wxEraseEvent;
class wxStaticText;

// What the panel reads of the window it lies over, asked afresh each time.
struct TemplatePanelState {
  bool readOnly = false;
  bool hasDrawing = false;
  // The drawing's SceneType; meaningful with a drawing.
  int sceneType = 0;
};
using TemplatePanelStateSource = std::function<TemplatePanelState()>;

class kDlgLinkSelectTemplate : public wxPanel, public ITemplatePanel {
public:
  static constexpr unsigned kLayout = 1355;
  static constexpr int kLinkText = 5008;
  static constexpr int kHintText = 4248;
  static constexpr int kCircuitScene = 4;
  static constexpr int kFontPoints = 10;

  explicit kDlgLinkSelectTemplate(TemplatePanelStateSource state);

  // Builds the layout as a hidden child of the parent; false when it did not load.
  bool Create(wxWindow& parent);

  bool IsShown() const override { return wxPanel::IsShown(); }
  bool Show(bool show = true) override;
  SIZE Qry_Size() const override;
  void Move(int x, int y) override;

  // The link, or the read-only notice in its place.
  wxControl& Link() const { return *m_link; }
  wxStaticText& Hint() const { return *m_hint; }
  // Whether the first text is the link (false: the read-only notice).
  bool HasLink() const { return m_hasLink; }

private:
  // The hint shows unless the drawing is a circuit diagram or the casebook is read-only; nothing
  // changes while the parent is gone or has no drawing.
  void UpdateHint();
  void OnEraseBackground(wxEraseEvent& event);
  void OnMessage(MessageEvent& event);

  TemplatePanelStateSource m_state;
  wxControl* m_link = nullptr;
  wxStaticText* m_hint = nullptr;
  bool m_hasLink = false;
};
