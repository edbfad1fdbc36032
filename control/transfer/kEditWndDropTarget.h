#pragma once
// The drawing edit window's drop target, without its window: it takes a symbol casebook (shape
// format) or a drag record (drag record format) at enter, shows a preview that follows the streets
// it crosses, hands the drag to the drawing on every move and on the drop, and shows the feedback
// shape the drawing returns. The wx drop target of kDrawingEditWnd forwards to it.
//
// Idle (texts empty) -> entered (texts and shapes) -> over (preview bitmap, feedback) -> idle again
// by OnDrop or OnDragLeave; a "LINKEV" drop leaves the texts until the next enter or leave.

#include "afx/WinRecords.h"
#include "control/transfer/DragData.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IDropSurface;
class kDrawingEditCore;
class kShape;

class kEditWndDropTarget {
public:
  enum class Effect {
    kNone,
    kCopy,
  };
  // A preview whose larger device extent is below this many pixels is shown larger.
  static constexpr int kLeastPreviewExtent = 30;
  // Property 13 ("AlignToWall"): a dropped payload turns by the preview angle; property 26
  // ("RotateExtra"): whole degrees added to a street's direction.
  static constexpr unsigned short kAlignToWall = 13;
  static constexpr unsigned short kRotateExtra = 26;

  kEditWndDropTarget(kDrawingEditCore& window, IDropSurface& surface, DragFormats formats);
  ~kEditWndDropTarget();
  kEditWndDropTarget(const kEditWndDropTarget&) = delete;
  kEditWndDropTarget& operator=(const kEditWndDropTarget&) = delete;

  // Points are client pixels.
  Effect OnDragEnter(const DragData& data, const POINT& client);
  Effect OnDragOver(const POINT& client);
  bool OnDrop(const POINT& client);
  void OnDragLeave();
  // Deletes the shapes and the preview bitmap, zeroes angle, width, rectangle and last point and
  // empties the texts.
  void Reset();

  const std::string& Qry_Keyword() const { return m_keyword; }
  kShape* Qry_Preview() const { return m_preview.get(); }
  kShape* Qry_Payload() const { return m_payload.get(); }
  kShape* Qry_Feedback() const { return m_feedback.get(); }
  double Qry_PreviewAngle() const { return m_angle; }
  std::int32_t Qry_CrosswalkWidth() const { return m_crosswalkWidth; }
  const SPoint& Qry_StreetAnchor() const { return m_anchor; }
  // The world rectangle the preview bitmap covers; null while none shows.
  const SRect& Qry_PreviewRect() const { return m_previewRect; }
  // The rendered preview; invalid while it must be rendered again.
  const CBitmap& Qry_PreviewBitmap() const { return m_bitmap; }
  // How many times a preview bitmap was rendered.
  int Qry_Renderings() const { return m_renderings; }

private:
  void TakeSymbol(const GlobalBlock& block);
  // False when the block is no drag record.
  bool TakeRecord(const GlobalBlock& block);
  // Scales a preview smaller than kLeastPreviewExtent pixels up about its bounds centre.
  void EnlargeSmallPreview();
  // Angle, width and anchor of the preview from the street the drag event names.
  void FollowStreet(const std::vector<DWORD>& path, const SPoint& point);
  void SetAngle(double angle);
  void SetCrosswalkWidth(std::int32_t width);
  void SetAnchor(const SPoint& anchor);
  void DrawPreview(const SPoint& point);
  void ErasePreview();
  void EraseFeedback();
  // A new preview bitmap of the clone at the point; false when none can be made.
  bool RenderPreview(const SPoint& point);
  RECT Qry_PreviewDeviceRect() const;
  std::array<std::string, 5> Qry_Texts() const;

  kDrawingEditCore& m_window;
  IDropSurface& m_surface;
  DragFormats m_formats;
  std::unique_ptr<kShape> m_preview;
  std::unique_ptr<kShape> m_payload;
  std::unique_ptr<kShape> m_feedback;
  double m_angle = 0.0;
  std::int32_t m_crosswalkWidth = 0;
  SPoint m_anchor;
  std::vector<DWORD> m_streetPath;
  SRect m_previewRect;
  SPoint m_lastPreviewPoint;
  std::optional<POINT> m_lastCursor;
  std::string m_keyword;
  std::string m_value1;
  std::string m_value2;
  std::string m_value3;
  std::string m_cursorName;
  std::string m_value4;
  std::string m_value6;
  CBitmap m_bitmap;
  // The preview shows on the surface.
  bool m_previewShown = false;
  int m_renderings = 0;
};
