#pragma once
// The blast crater: an elliptical rim with two dimension lines across it in freely chosen directions
// and a depth line from the centre, each with an optional label. Every angle is a parameter angle on
// the rim (cfEllip::Qry_PointAtParameter). The three lines derive from rim, angles and depth; the
// label boxes and handle points derive from a drawing context and live until the next handle reset.

#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ksText;

class kCrater : public kShape {
  DECLARE_SERIAL(kCrater)

public:
  static constexpr BYTE kVersion = 1;
  static constexpr double kDefaultAngle1 = 2.8797932657906435;    // 165 degrees
  static constexpr double kDefaultAngle2 = 1.3089969389957472;    // 75 degrees
  static constexpr double kDefaultDepthAngle = 4.71238898038469;  // 270 degrees
  // What a custom text is cut to without a setting.
  static constexpr int kDefaultTextLimit = 10;
  // A colour that draws no line.
  static constexpr std::int32_t kNoColor = -1;
  static constexpr UINT kMenu = 2640;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5097;
  static constexpr int kRotateCursor = 4476;
  static constexpr int kDepthCursor = 32646;
  // The flag-word bit that asks the attribute panel to take the keyboard focus.
  static constexpr DWORD kFocusPanelFlag = 0x10000;
  // Drag modes of the crater's own handles.
  static constexpr std::int32_t kRotateDrag = 14;
  static constexpr std::int32_t kLineDrag = 17;
  // Handle ids, the drag index of a line drag.
  enum HandleId { kRimHandle = 0, kRotationHandle = 1, kDimension1Handle = 2, kDimension2Handle = 3, kDepthHandle = 4 };

  // Rim at (0, 0) of size 0, depth 0, empty texts; then the settings.
  kCrater();
  // The rim centred on the rectangle, right - left wide and top - bottom high; the given depth.
  kCrater(const SRect& rect, double depth);
  kCrater(const kCrater& other);
  kCrater& operator=(const kCrater&) = delete;
  ~kCrater() override;

  // Version byte, kShape part, the body, the two colours and the three texts; loading rebuilds.
  void Serialize(CArchive& ar) override;
  // The rim, the three angles and the depth; loading rebuilds.
  void SerializeContents(CArchive& ar) override;

  // Colours from [Colors], the default angles, the text limit on first use; then rebuilds.
  void InitSettings();
  // The lines anew from rim, angles and depth; none while the rim has no size.
  void Exec_Rebuild();
  // Handle points for the context: rotation handle and the two dimension handles.
  void Exec_CalcHandlePoints(SDC& dc);
  // The box of label 0, 1 or 2 for the context; false without a text component.
  bool Qry_LabelBox(SDC& dc, int index, SRect& box) const;

  // The process-wide custom text limit (worked out by the first crater made).
  static int Qry_TextLimit();

  // --- State ---
  const cfEllip& Qry_Rim() const { return m_rim; }
  cfEllip& Qry_Rim() { return m_rim; }
  double Qry_Angle(int index) const { return m_angles.at(static_cast<std::size_t>(index)); }
  void SetAngle(int index, double angle) { m_angles.at(static_cast<std::size_t>(index)) = angle; }
  double Qry_Depth() const { return m_depth; }
  void SetDepth(double depth) { m_depth = depth; }
  const std::string& Qry_CustomText(int index) const { return m_texts.at(static_cast<std::size_t>(index)); }
  // The label text as it stands, neither cut nor recorded (the attribute keyword does both).
  void SetCustomText(int index, std::string text) { m_texts.at(static_cast<std::size_t>(index)) = std::move(text); }
  std::int32_t Qry_DimColor() const { return m_dimColor; }
  std::int32_t Qry_DepthColor() const { return m_depthColor; }
  // Dimension line 1 (0), 2 (1), the depth line (2); null while absent.
  const olLn* Qry_Line(int index) const { return m_lines.at(static_cast<std::size_t>(index)).get(); }
  const std::optional<SRect>& Qry_StoredLabelBox(int index) const
  {
    return m_labelBoxes.at(static_cast<std::size_t>(index));
  }
  const std::optional<SPoint>& Qry_HandlePoint(int index) const
  {
    return m_handlePoints.at(static_cast<std::size_t>(index));
  }
  // The style's profile, 0 while the style draws no line.
  std::int32_t Qry_LineWidth() const;

  // --- Editing ---
  // SETCUSTOMTEXT, CUSTOMCOLORSET and LINEWIDTH in any case, each one undoable kCmdMorphShape; other
  // keywords go to the common handling.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // A double click edits the nearest line's label in place; the right button's release offers menu 2640.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // A printable character on a crater without label 0 starts that label.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // One mouse event of drawing the rim; at its end the depth becomes three quarters of the height.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_ResetHandles() override;
  void Draw_Tracking(SDC& dc) override;
  UINT Qry_ContextMenuId() const override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  SRect Qry_DeviceBounds(SDC& dc) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  std::string Qry_Text(int line) const override;
  COLORREF Qry_TextColor(int line) const override;
  bool Qry_CanArrange() const override;

private:
  // The rim point at the parameter angle.
  SPoint Qry_RimPoint(double t) const;
  // The label of a double click at the point: the nearest line's.
  int Qry_LabelAt(const SPoint& point) const;
  // Label boxes of the dimension lines (0, 1) and of the depth line (2).
  bool Qry_DimensionLabelBox(SDC& dc, int index, const std::string& text, SRect& box) const;
  bool Qry_DepthLabelBox(SDC& dc, const std::string& text, SRect& box) const;
  // Draws one label into its box and keeps the box.
  void Draw_LabelText(SDC& dc, ksText& textStyle, int index);
  void Exec_SetCustomText(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_SetCustomColor(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_SetLineWidth(event_shapeAttrib& event, ICmdMachine& machine);

  cfEllip m_rim;
  std::array<double, 3> m_angles{kDefaultAngle1, kDefaultAngle2, kDefaultDepthAngle};
  double m_depth = 0.0;
  std::array<std::string, 3> m_texts;
  std::int32_t m_dimColor = 0xFFFF;
  std::int32_t m_depthColor = 0xFFFF;
  std::array<std::unique_ptr<olLn>, 3> m_lines;
  mutable std::array<std::optional<SRect>, 3> m_labelBoxes;
  std::array<std::optional<SPoint>, 3> m_handlePoints;
  int m_createResult = 2;
};

// The cursor of a bar handle in the direction: 4701 to 4712 by 15-degree steps over a half turn.
int CraterBarCursor(double direction);
// The custom text limit of a shape properties XML text: the first non-zero "maxlength" of an "item"
// of the first "class" whose first "label" is "kcrater" in any case; 10 otherwise.
int CraterTextLimitOf(std::string_view xml);
// The limit of the file that [PropBar] ToolXml names (folder macros expanded); 10 without a name or
// when the file does not load.
int CraterTextLimitFromSettings();
