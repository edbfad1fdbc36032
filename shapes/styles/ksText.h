#pragma once
// The text component of a style chain: a shape's text with its font, colours, alignments, inner
// margin and line-break mode, and the cached last layout. Settings count as made only with their
// IncludeBits bit; a component made from a font and alignments alone has none set.

#include "afx/WinRecords.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/ksTextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XmlCursor;
class SDC;

class ksText : public kBaseStyle {
  DECLARE_SERIAL(ksText)

public:
  static constexpr BYTE kSchema = 4;
  static constexpr BYTE kIncludeTextColour = 0x01;
  static constexpr BYTE kIncludeBkColour = 0x02;
  static constexpr BYTE kIncludeHorzAlign = 0x04;
  static constexpr BYTE kIncludeVertAlign = 0x08;
  static constexpr BYTE kIncludeFont = 0x10;

  // Empty text, the default font, black on transparent, top left, margin 3, break mode 2.
  ksText();
  // The defaults with these values, all five IncludeBits set.
  ksText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign, const viColor& textColour, const viColor& bkColour,
         std::int16_t margin);
  // The defaults with this font and these alignments; nothing set.
  ksText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign);
  // The defaults, then what CopyInto gives (the string list is not copied).
  explicit ksText(const ksText& other);
  ksText& operator=(const ksText&) = delete;
  ~ksText() override;

  using kBaseStyle::Qry_Text;
  const ksText* Qry_Text() const override { return this; }
  // A positive (logical) font height is scaled and rounded; point heights stay. Drops the layout.
  void Exec_Scale(double factor) override;
  // Drops the layout too.
  void Exec_DropHandleCache() override;
  void Exec_ApplyToDC(kDCStateGuard& guard) const override;
  // Into the target's text component (made from this font and these alignments when it has none)
  // through CopyInto, then forwards.
  void Exec_CopyTo(kBaseStyle& target) const override;

  // Drops the layout only when the text changes.
  void SetText(std::string text);
  void SetTextColor(const viColor& colour);
  // The text background; named apart from the chain's SetBkColor, which the draw mode answers.
  void SetTextBkColor(const viColor& colour);
  void SetHorzAlign(BYTE align);
  void SetVertAlign(BYTE align);
  void SetFont(const LOGFONT& font);
  // Stores the font with its IncludeBits bit cleared.
  void SetDefaultFont(const LOGFONT& font);
  void SetBreakMode(BYTE mode) { m_breakMode = mode; }
  void SetMargin(std::int16_t margin) { m_margin = margin; }
  // Each answers only when its setting was made.
  bool Qry_TextColor(viColor& colour) const;
  bool Qry_BkColor(viColor& colour) const;
  bool Qry_HorzAlign(BYTE& align) const;
  bool Qry_VertAlign(BYTE& align) const;
  bool Qry_Font(LOGFONT& font) const;
  const std::string& Qry_String() const { return m_text; }
  const LOGFONT& Qry_LogFont() const { return m_font; }
  BYTE Qry_BreakMode() const { return m_breakMode; }
  std::int16_t Qry_Margin() const { return m_margin; }
  int Qry_StringCount() const { return static_cast<int>(m_strings.size()); }
  // False for an index out of range.
  bool Qry_StringAt(int index, std::string& text) const;
  void SetStrings(std::vector<std::string> strings) { m_strings = std::move(strings); }

  // Every setting not made here takes the other's value; the IncludeBits stay. Drops the layout.
  void InheritFrom(const ksText& other);
  // The target's setters for each setting made here, then its break mode, text and margin.
  void CopyInto(ksText& target) const;
  // Point heights h become -max(round(|h| x f), 80); logical heights round(h x f), at least 1 and,
  // when growing, at least h + 1.
  void Exec_ScaleFontHeight(double factor);
  // Gives the font the height without marking the font as set here; drops the layout.
  void SetFontHeight(std::int32_t height);

  // The box shrunk by the inner margin for the height H of "A" on the context: a positive margin
  // takes H / 5 from left and right and H / 10 from top and bottom, a negative one |margin| x H / 100
  // from every side (integer divisions); 0 takes nothing.
  SRect Qry_InsetBox(const SDC& dc, const SRect& box) const;
  // The bounding rectangle of the text laid into the inset box at the angle, measured with the
  // style applied (and restored); the box itself for an empty text, the zero rectangle when no
  // line results.
  SRect Qry_TextBox(SDC& dc, const kBaseStyle& style, const SRect& box, double angle) const;
  // Draws the text into the inset box at the angle with the context's current font. The cached
  // lines are drawn again while break mode, the extent of the sample string and the box width
  // (before the inset) are unchanged; otherwise the text is broken anew and cached. Either way the
  // cache keeps the drawn corners. A text of blanks draws nothing.
  void Exec_Draw(SDC& dc, double angle, const SRect& box);
  // Shrinks the font until the text, broken at blanks and balanced, fits the box (no inset), in at
  // most six tries, and draws it at the last size with `textBkColour` behind it; the context's font
  // and text background come back afterwards. The starting height is the box height per line in
  // twips over the text scale; with `keepSize` a smaller font of the context is kept. A text scale
  // of 0 is reported and the text drawn once at the current size.
  void Exec_FitText(SDC& dc, double angle, bool keepSize, COLORREF textBkColour, const SRect& box);
  // Moves the cached corners with a shape that moves by an offset; the layout stays valid.
  void Exec_OffsetLayout(const SPoint& delta);

  // The sample string whose extent tells whether a cached layout still fits the context.
  static constexpr const char* kSampleText = "AEIOUW12345aeiouwl ";

  const ksTextLayout* Qry_Layout() const { return m_layout.get(); }
  void SetLayout(std::unique_ptr<ksTextLayout> layout) { m_layout = std::move(layout); }
  void DropLayout() { m_layout.reset(); }

  // Schema byte 4, the font record, the text, the string list (32-bit count), text and background
  // colour records, horizontal and vertical alignment, margin, break mode, then the base part.
  // Below 4 there is no string list, below 3 the colours are bare rgb values, below 2 there is no
  // break mode (2). Loading drops the layout.
  void Serialize(CArchive& ar) override;
  // The drawing XML component element (kBaseStyle::XmlWrite says how).
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // The "Font" child of the cursor's parent: "Version" 2 and the logical font's fields.
  void XmlWriteFont(XmlCursor& xml, bool storing);

private:
  // Draws the lines into the box and caches them with what they were made for.
  void DrawAndCache(SDC& dc, std::vector<std::string> lines, const SRect& box, std::int32_t boxWidth, double angle,
                    int breakMode, std::int32_t totalWidth, const SIZE& sample);

  std::string m_text;
  std::vector<std::string> m_strings;
  LOGFONT m_font;
  viColor m_textColour{0};
  viColor m_bkColour{viColor::kTransparent};
  BYTE m_horzAlign = 0;
  BYTE m_vertAlign = 0;
  std::int16_t m_margin = 3;
  BYTE m_breakMode = 2;
  std::unique_ptr<ksTextLayout> m_layout;
};
