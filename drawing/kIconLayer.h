#pragma once
// The layers of icon palettes: the plain layer's model, archive and shapes under a class of their own,
// with the palette's mouse handling and selection drawing. kIconLayer's icons carry their own data (a
// file or a command); kIconLayerEx's icons may stand for the drawings of a workbook it knows, the
// icon at position i for drawing i, or for evidence links to pictures.
//
// A click selects one icon; a move with the left button down leaves drag data for the icon in the
// window context (kDrawWndContext::SetDragData) for the window to start the drag with; a double
// click on a stripe or paint icon leaves a command text for the window. None of them adds commands.
//
// Record of both: schema byte 1, then the kLayer record.

#include "drawing/kLayer.h"

#include <memory>
#include <string>
#include <vector>

class kIconToolTip;
class kWrkBk;

class kIconLayer : public kLayer {
  DECLARE_SERIAL(kIconLayer)

public:
  static constexpr BYTE kSchema = 1;
  // Layer flag: a click on empty space keeps the selection.
  static constexpr DWORD kFlagKeepSelection = 0x2;

  using kLayer::kLayer;

  void Serialize(CArchive& ar) override;
  // A kIconLayer copied with the layer's assignment.
  std::unique_ptr<kShape> Clone() const override;

  using kLayer::Ntfy_event;
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // The selected icons' handles in the layer's own style (no green tracking passes).
  void Draw_Handles(SDC& dc) override;
  // As Draw_Handles for the selected icons whose bounds, grown by 3 device pixels, meet the clip.
  void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) override;

  // The first icon in list order whose bounds contain the point gives its ToolMsg (11) and bounds;
  // true when that text is not empty. An icon without a tip hides the icons behind it.
  bool Qry_ToolTipAt(const SPoint& point, std::string& text, SRect& bounds) const;
};

class kIconLayerEx : public kLayer {
  DECLARE_SERIAL(kIconLayerEx)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr DWORD kFlagKeepSelection = kIconLayer::kFlagKeepSelection;
  // Layer flags: icons are dragged as evidence links; the selection is cleared after such a drag.
  static constexpr DWORD kFlagEvidenceLinks = 0x4;
  static constexpr DWORD kFlagClearAfterLinkDrag = 0x8;
  // Shape flag (set 1) of an icon that clicks pass over.
  static constexpr DWORD kIconNotSelectable = 0x10000;

  using kLayer::kLayer;
  kIconLayerEx(const std::string& name, kWrkBk* workbook) : kLayer(name), m_workbook(workbook) {}
  // The workbook is neither copied nor assigned: a copy knows none, an assigned layer keeps its own.
  kIconLayerEx(const kIconLayerEx& other);
  kIconLayerEx& operator=(const kIconLayerEx& other);

  void Serialize(CArchive& ar) override;
  // A kIconLayerEx copied with the layer's assignment, knowing no workbook.
  std::unique_ptr<kShape> Clone() const override;

  using kLayer::Ntfy_event;
  // As kIconLayer's; the right button selects too, and a double click also starts the paint tools.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) override;

  bool Qry_ToolTipAt(const SPoint& point, std::string& text, SRect& bounds) const;
  // Appends the tool tip of every navigation item among the icons; the caller owns them.
  void Qry_ToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips) const;

  // Not owned and not stored; null when the icons are not drawings.
  kWrkBk* Qry_Workbook() const { return m_workbook; }
  void SetWorkbook(kWrkBk* workbook) { m_workbook = workbook; }

private:
  kWrkBk* m_workbook = nullptr;
};
