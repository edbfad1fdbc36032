#pragma once
// The form entry window without its window: the base drawing window's rules, with the form's mouse
// kinds, scroll bars over the form page and its margin, the form's line, page and thumb steps, the
// wheel's bounded steps and Zoom to Width with the page top at the top of the view.

#include "control/windows/kDrawingIntCore.h"
#include "geometry/SRect.h"

class FormEntryCore : public kDrawingIntCore {
public:
  FormEntryCore(kDrawWndContext& context, SDC& dc, IDrawingHost& host)
      : kDrawingIntCore(context, dc, host, kDrawingInput::Kinds::kFormWindow)
  {}

  // The page rectangle (world units) the bars cover; empty: the bars are left as they are.
  void SetPage(const SRect& page) { m_page = page; }
  const SRect& Qry_Page() const { return m_page; }
  bool HasPage() const { return m_page.Width() > 0 || m_page.Height() > 0; }
  // The page and a margin of 360 twips round it; the vertical axis reversed.
  void UpdateScrollBars() override;
  // Lines of 10 pixels and pages of a page, never past the bar's range; the thumb's track position
  // becomes the visible start. The bars follow, except while the thumb is tracked.
  void Scroll(bool vertical, int code, int tracked) override;
  // A wheel turn: at most an eighth of the client height, never past the page's top or bottom edge;
  // false when the view did not move.
  bool Exec_Wheel(int delta);
  // Zoom to Width fits the page as Exec_FitPage does; the others as the base window does.
  bool Exec_ZoomCommand(UINT command) override;
  // The page's width fills the client with the page top at the top of the view, fitted once more
  // to what the page really paints when that differs; an empty page shows at zoom 1 round the
  // origin. Then the bars, a repaint and a view change.
  void Exec_FitPage();

private:
  SRect m_page;
};
