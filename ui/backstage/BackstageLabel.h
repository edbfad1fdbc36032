#pragma once
// The backstage pages' self-sizing labels: the page title (large, grey-black "Segoe UI Light") and
// the sub-title naming the chosen target (blue "Segoe UI"). A label's window is exactly as large as
// its text on one line plus one pixel across and sixteen down, so that the page can place things
// against its rectangle.

#include "afx/WinTypes.h"
#include "gdi/objects/CFont.h"

#include <memory>
#include <string>
#include <wx/control.h>

class CDC;
class TextMeasurer;

class BackstageLabelBase : public wxControl {
public:
  enum class Kind { kTitle = 0, kSubTitle = 1 };
  struct Style {
    const char* face;
    int height;
    COLORREF colour;
  };
  static Style StyleOf(Kind kind);

  // The measurer the label's measuring and painting use (tests give fixed metrics); null for the
  // system's. Set it before CreateLabel.
  void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { m_measurer = std::move(measurer); }

  // Creates the label's font and its window at (x, y), sized to the text; `id` 0xFFFF (a static
  // without a number of its own) becomes an id chosen by the toolkit. False when the font or the
  // window cannot be made.
  bool CreateLabel(wxWindow* parent, const std::string& text, int x, int y, int id);
  // Resizes the window to the new text, keeping its position, and shows the text.
  void SetText(const std::string& text);
  // The window size the text needs: its one-line extent plus (1, 16); (0, 0) without a font.
  SIZE MeasureText(const std::string& text) const;
  // Paints the label as its window shows it, over a white client rectangle at the origin.
  void Draw(CDC& dc) const;

  Kind GetKind() const { return m_kind; }
  const CFont& GetLabelFont() const { return m_font; }

protected:
  explicit BackstageLabelBase(Kind kind);

private:
  bool CreateLabelFont();
  // Measures the text on one line with the label's font and, when `draw`, draws it there.
  SIZE DrawOrMeasure(CDC& dc, const std::string& text, bool draw) const;
  void OnPaint(wxPaintEvent& event);
  wxSize DoGetBestClientSize() const override;
  bool AcceptsFocus() const override { return false; }

  Kind m_kind;
  CFont m_font;
  std::shared_ptr<TextMeasurer> m_measurer;
};

class BackstageTitleLabel : public BackstageLabelBase {
public:
  BackstageTitleLabel() : BackstageLabelBase(Kind::kTitle) {}
};

class BackstageSubTitleLabel : public BackstageLabelBase {
public:
  BackstageSubTitleLabel() : BackstageLabelBase(Kind::kSubTitle) {}
};

// The thin grey line between a page's target list and its sub-dialog: one pixel column in the middle
// of its window.
class BackstageVerticalLine : public wxControl {
public:
  BackstageVerticalLine() = default;
  // A visible child one pixel wide and no height at the origin; the page sizes it.
  bool CreateLine(wxWindow* parent);
  // Paints the line over a white rectangle of `size` at the origin.
  static void Draw(CDC& dc, const SIZE& size);

private:
  void OnPaint(wxPaintEvent& event);
  bool AcceptsFocus() const override { return false; }
};
