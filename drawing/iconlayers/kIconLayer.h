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

#include "drawing/layers/kLayer.h"

#include <memory>
#include <string>
#include <vector>

class kIconToolTip;
class kWrkBk;
class ksText;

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

  // Brings the icons of a template palette in line with the folder's template files
  // (kIconLayerTemplates.cpp): icons whose file is gone, unlisted or without a time stamp go; an
  // icon whose file changed (time stamp) or whose label changed is rebuilt in place; files without an
  // icon get one, placed at their list index (before the icon there, else appended), so that a
  // palette follows the order of the list. 1 when anything was removed, rebuilt or added, else 0.
  int Exec_SyncTemplateIcons(const std::vector<std::string>& files, const SIZE& size, const ksText& labelStyle);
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

  // Replaces the icons by one per picture file of the folder, in the order the folder lists them,
  // each scaled to the icon width (kIconLayerPictures.cpp). A progress dialog shows while the work
  // lasts longer than 1.5 seconds; a file that does not load or scale is skipped.
  void Exec_LoadPictureFolder(const std::string& folder, const SIZE& size, const ksText& labelStyle);

private:
  kWrkBk* m_workbook = nullptr;
};

// The icon of a template file: its scene 0 rendered square at [BaseDrawings] IconHeight (75) pixels
// on white in a light grey frame, carrying the file (8), the scene's Description (19), the file's
// time stamp (29) and the label (18; the scene's IconLabel when empty). Null when the file does not
// load (a warning is logged and the file left alone) or has no scene 0; a casebook or zeruriz found
// among the templates (DocType 1 or 2) is renamed with ".NotTemplate" appended.
std::unique_ptr<kShape> MakeTemplateIcon(const std::string& file, const std::string& label, const SIZE& size,
                                         const ksText& labelStyle);
// The label of a template file: the language string of section "TemplateLabel_" and the name of the
// folder holding it, keyed by the file's title; empty when there is none.
std::string TemplateLabel(const std::string& file);
// The file's modification time as "%Y%m%d %H%M%S" in local time; empty when its status cannot be
// read.
std::string TemplateTimeStamp(const std::string& file);
