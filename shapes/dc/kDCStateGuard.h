#pragma once
// Brackets one paint routine: the style chain applies itself to the drawing context through the
// guard, and Restore puts back every property the style changed. The guard is lazy: a property is
// read only when a component first sets it, written only when the wanted value differs from what
// the context had, and written back only then. Font, pen and brush compare as whole records, so a
// style painted again causes no selection at all. Guards nest; each restores what it changed.

#include "afx/WinRecords.h"
#include "gdi/objects/GdiRecords.h"
#include "geometry/kRect.h"
#include "shapes/dc/kDCStateTarget.h"
#include "shapes/dc/kPenRecord.h"

#include <cstring>
#include <memory>
#include <vector>

class kBaseStyle;
class SDC;

class kDCStateGuard {
public:
  // Applies the style (the chain from `style` on) to the context.
  kDCStateGuard(SDC& dc, const kBaseStyle& style);
  kDCStateGuard(kDCStateTarget& dc, const kBaseStyle& style);
  // Restores when Restore was not called, so that an exception leaves the context as it was.
  ~kDCStateGuard();
  kDCStateGuard(const kDCStateGuard&) = delete;
  kDCStateGuard& operator=(const kDCStateGuard&) = delete;

  // Puts the saved values back, drops a gradient the guard made and gives back one it took over.
  // Later calls do nothing.
  void Restore();

  // What style components call while applying themselves: each first saves the property (the
  // first time), then sets the wanted value.
  void SetFont(const LOGFONT& font);
  void SetPenColor(COLORREF colour);
  // Pattern 5 draws with a solid device pen; 1 to 4 are also the device pen styles.
  void SetPenPattern(std::uint16_t pattern);
  // The profile is also the pen's width.
  void SetPenProfile(std::uint16_t profile);
  void SetPenDash(std::uint16_t dash, std::uint16_t gap);
  void SetHollowBrush();
  void SetSolidBrush();
  void SetPatternBrush(std::uint32_t pattern);
  void SetBrushColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  // Low 8 bits.
  void SetBkMode(int mode);
  void SetRop2(int rop);
  // kNoColor (a transparent pattern background) masks: raster operation 9 with a white foreground.
  void SetForegroundColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  void SetTextBkColor(COLORREF colour);
  void SetHAlign(BYTE align);
  void SetVAlign(BYTE align);

  // Save-only forms: the property is read and remembered, its wanted value left as it is.
  void SaveFont();
  void SavePen();
  void SaveBrush();
  void SaveBkColor();
  void SaveBkMode();
  void SaveRop2();
  void SaveForegroundColor();
  void SaveTextColor();
  void SaveTextBkColor();
  void SaveHAlign();
  void SaveVAlign();

private:
  template <class T>
  struct Slot {
    T wanted{};
    T saved{};
    bool touched = false;
    // Whole records byte for byte.
    bool Differs() const { return std::memcmp(&wanted, &saved, sizeof(T)) != 0; }
  };

  void Apply(const kBaseStyle& style);
  void PutWanted();
  void LayGradient(const kBaseStyle& style);

  std::unique_ptr<kDCStateTarget> m_own;
  kDCStateTarget& m_dc;
  bool m_restored = false;
  Slot<LOGFONT> m_font;
  Slot<kPenRecord> m_pen;
  Slot<LOGBRUSH> m_brush;
  Slot<COLORREF> m_bkColor;
  Slot<int> m_bkMode;
  Slot<int> m_rop2;
  Slot<COLORREF> m_foreColor;
  Slot<COLORREF> m_textColor;
  Slot<COLORREF> m_textBkColor;
  Slot<BYTE> m_horzAlign;
  Slot<BYTE> m_vertAlign;
  // A gradient the context held when the guard was made, handed back at Restore.
  kRect m_gradientRect;
  std::vector<TRIVERTEX> m_gradientVertices;
  std::vector<GRADIENT_TRIANGLE> m_gradientTriangles;
  bool m_tookGradient = false;
  bool m_madeGradient = false;
};
