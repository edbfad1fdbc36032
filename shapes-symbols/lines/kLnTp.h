#pragma once
// A measuring tape: a band along a line shape's figure with black tick marks every foot or metre (as
// the world unit setting says), longer marks every fifth and tenth unit, and numbered labels; the
// step grows with the zoom so marks never crowd. An editing aid: it shows in the editor and is left
// out of prints and exports until its print flag is set. The labels' area is cached from the last
// paint until the geometry changes.

#include "geometry/SRect.h"
#include "shapes-symbols/lines/kLnWrap.h"

#include <cstdint>
#include <functional>
#include <string>

class kLnTp : public kLnWrap {
  DECLARE_SERIAL(kLnTp)

public:
  static constexpr BYTE kSchema = 3;
  static constexpr UINT kHint = 5082;
  static constexpr UINT kTypeName = 5398;
  // The line colours of a new tape: yellow, or white with [Visual] SymbolFillWhite=1.
  static constexpr COLORREF kYellow = 0x00FFFF;
  static constexpr COLORREF kWhite = 0xFFFFFF;

  kLnTp();
  kLnTp(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre);
  explicit kLnTp(const outlineFigure& figure);
  // A tape over the other line shape's figure and options.
  explicit kLnTp(const kLnWrap& line);
  // The line, the font height and the label area; the unit comes from the current setting.
  kLnTp(const kLnTp& other);
  ~kLnTp() override;

  // Schema 3, the line's record, the unit (16-bit) and the font height byte. Schemas 1 and 2 hold
  // a print byte after the unit (0: not printed), schema 1 no font height. The unit is taken from
  // the setting and the label area forgotten on every load.
  void Serialize(CArchive& ar) override;

  BYTE Qry_FontHeightPts() const { return m_fontHeightPts; }
  std::int32_t Qry_UnitKind() const { return m_unitKind; }
  const SRect& Qry_LabelBounds() const { return m_labelBounds; }
  bool Qry_Printed() const;

  // What the layout places, in the order it places them: each minor mark of a step, then its
  // label (when placed), then its main mark.
  enum class MarkKind {
    kMinor,   // every inch or tenth, across the centre line
    kShort,   // every step: spans the band
    kMedium,  // every fifth unit: twice as long
    kLabel,   // every label interval: three times as long, labelled
  };
  struct TapeLabel {
    std::string text;
    SPoint centre;
    SRect rect;
  };
  struct TapeVisitor {
    std::function<void(MarkKind kind, const SPoint& from, const SPoint& to)> mark;
    std::function<void(const TapeLabel& label)> label;
  };
  // Lays the tape out on the context and, with `draw`, paints it; returns the world area of the
  // band, the marks and the placed labels. The style's pen width becomes the label height.
  SRect DrawTape(SDC& dc, bool draw);
  // The label height in logical units on the context, which the band's width follows; a zero text
  // factor on the editing view is reported.
  std::int32_t Qry_LabelHeight(SDC& dc) const;
  // The layout alone for that label height: the marks and placed labels handed to the visitor;
  // `area` grows to contain them.
  void Exec_LayOut(SDC& dc, std::int32_t labelHeight, const TapeVisitor& visitor, SRect& area) const;

  // --- Editing ---
  // "PRINTFLAG" sets whether the tape prints; "SETDIMENSION" as the line; other keywords go to the
  // shape base.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;

  // --- kLnWrap ---
  // The line's rebuild; the label area is stale after it.
  void Exec_Recalc() override;

  // --- kShape ---
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_ResetHandles() override;
  // Nothing outside the editing view while the tape is not printed.
  void Draw(SDC& dc) override;
  UINT Qry_ContextMenuId() const override { return kMenu; }
  UINT Qry_HintText(std::string& text) const override;
  SRect Qry_DeviceBounds(SDC& dc) const override;
  // The cached label area unless forced or not yet painted; else a layout without painting.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_TypeNameId() const override { return kTypeName; }

private:
  // The label height in twips on the context: the font's.
  std::int32_t Qry_LabelTwips(SDC& dc) const;
  // The construction defaults: not printed, unit and font height from the settings.
  void InitTape();
  // The line colour of a new tape.
  void InitColour();

  BYTE m_fontHeightPts = 7;
  std::int32_t m_unitKind = 2;
  SRect m_labelBounds;
};
