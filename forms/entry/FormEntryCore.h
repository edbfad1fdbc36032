#pragma once
// The form entry window without its window: the base drawing window's rules, with scroll bars over
// the form page and its margin and the wheel's bounded steps.

#include "control/windows/kDrawingIntCore.h"
#include "geometry/SRect.h"

class FormEntryCore : public kDrawingIntCore {
public:
  using kDrawingIntCore::kDrawingIntCore;

  // The page rectangle (world units) the bars cover; empty: the bars are left as they are.
  void SetPage(const SRect& page) { m_page = page; }
  // The page and a margin of 360 twips round it; the vertical axis reversed.
  void UpdateScrollBars() override;
  // A wheel turn: at most an eighth of the client height, never past the page's top or bottom edge;
  // false when the view did not move.
  bool Exec_Wheel(int delta);

private:
  bool HasPage() const { return m_page.Width() > 0 || m_page.Height() > 0; }

  SRect m_page;
};
