#pragma once
// The street's name label: a text box beside the street, kept as a fraction along the axis and a
// signed distance from it, so that it follows the street when the street is laid out again. Its
// text and font are the text component of its style; the box is sized from the text when painted.

#include "geometry/figures/closed/cfRect.h"
#include "streets/components/kStComp.h"

#include <cstdint>
#include <string>
#include <vector>

class IDrawing;

class kSCName : public kStComp {
  DECLARE_SERIAL(kSCName)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr double kDefaultPosition = 0.3;
  static constexpr std::int32_t kFontHeight = -240;
  static constexpr BYTE kFontCharset = 1;
  // A margin value from which the box leaves room around the text.
  static constexpr std::int16_t kMarginFrom = 1;

  // Position 0.3, offset 0, an empty box.
  kSCName();
  // A new label of the street at the path: no outline, a solid white fill, the shape typeface (or the
  // font of the drawing's text style there), centred text on a transparent background; offset half
  // the street's lane width and placed beside the street. Off a street it keeps offset 0 unplaced.
  kSCName(const std::string& text, IDrawing* drawing, const std::vector<DWORD>& path);

  // Schema byte, the kShape part, the box, the position, the offset.
  void Serialize(CArchive& ar) override;
  // The box, the position, the offset.
  void SerializeContents(CArchive& ar) override;

  // Clamps the position (to the axis, or up to two box heights beyond its ends once the box has a
  // height), puts the box there and pulls it in to the clearance when its nearest corner lies
  // farther. Nothing on an axis of length 0.
  void Exec_Place(const outlineFigure& axis, double clearance);
  // Takes position and offset from the point and puts the box there.
  void Exec_PlaceAt(const outlineFigure& axis, const SPoint& point);
  // The text of the text component; empty without one.
  std::string Qry_Text() const;
  using kShape::Qry_Text;
  // Sets it when there is a text component.
  void SetText(const std::string& text);
  // The box of the text in the context (the style applied), aligned inside the label's bounds by the
  // context's alignments; empty without a text component.
  SRect Qry_TextBox(SDC& dc) const;
  // The same for a text of that extent, margin value and alignments (0 left or top, 2 right or
  // bottom, any other centred).
  SRect Qry_TextBoxFor(SIZE extent, std::int16_t margin, BYTE horzAlign, BYTE vertAlign) const;

  double Qry_RelativePosition() const { return m_relativePosition; }
  double Qry_Offset() const { return m_offset; }
  void SetRelativePosition(double position) { m_relativePosition = position; }
  void SetOffset(double offset) { m_offset = offset; }
  const cfRect& Qry_LabelBox() const { return m_labelBox; }
  void SetLabelBox(const cfRect& box) { m_labelBox = box; }

  void Exec_Scale(double factor) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  // The plain end of drag, then position and offset from the box's new place, pulled in to the
  // drag clearance of the street at the path less its last id.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;

protected:
  kFigure* Qry_OwnFigure() override { return &m_labelBox; }

private:
  // Position and offset from the point; false (both kept) on an axis of length 0.
  bool DerivePlace(const outlineFigure& axis, const SPoint& point);
  // The box's centre at the position along the axis, displaced by the offset.
  void MoveBox(const outlineFigure& axis);

  double m_relativePosition = kDefaultPosition;
  double m_offset = 0.0;
  cfRect m_labelBox;
  std::int32_t m_cachedCx = 0;
  std::int32_t m_cachedCy = 0;
};
