#pragma once
// The scale of a drawing: what one page unit on paper stands for in the world (1 in = 10 ft), and
// how many integer logical units make one world unit. Converts between logical, world, page and
// twip values with fixed metres-per-unit factors, names its units and describes itself.
//
// Every double that becomes an integer goes through RoundToInt. A division by a zero resolution,
// ratio, display resolution or conversion factor shows "Divisor is 0 at SCALE <n>" (while message
// boxes are on) and the conversion answers 0.

#include "core/globals/CKVSettings.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class XmlCursor;

class kDgmScale {
public:
  enum PageUnit : std::int32_t {
    kPagePixel = 1,
    kPageInch = 2,
    kPageCentimetre = 3,
  };
  enum WorldUnit : std::int32_t {
    kPixel = 1,
    kFoot = 2,
    kMetre = 3,
    kInch = 4,
    kCentimetre = 5,
    kPoint = 6,
  };

  // Units 0 (set by the owner), ratio 10, resolution 100.
  kDgmScale() = default;
  kDgmScale(std::int32_t pageUnit, std::int32_t worldUnit, double ratio, std::int16_t resolution)
      : m_pageUnit(pageUnit), m_worldUnit(worldUnit), m_ratio(ratio), m_resolution(resolution)
  {}
  friend bool operator==(const kDgmScale&, const kDgmScale&) = default;

  std::int32_t Qry_PageUnit() const { return m_pageUnit; }
  std::int32_t Qry_WorldUnit() const { return m_worldUnit; }
  double Qry_Ratio() const { return m_ratio; }
  std::int16_t Qry_Resolution() const { return m_resolution; }
  void SetPageUnit(std::int32_t unit) { m_pageUnit = unit; }
  void SetWorldUnit(std::int32_t unit) { m_worldUnit = unit; }
  void SetRatio(double ratio) { m_ratio = ratio; }
  void SetResolution(std::int16_t resolution) { m_resolution = resolution; }

  // Metres per world unit: pixel 0.0254 / the display's vertical dpi (1 without a display), foot
  // 12 x 0.0254, metre 1, inch 0.0254, centimetre 0.01, point 0.0254 / 72; 1 for any other unit.
  static double MetersPerUnit(std::int32_t worldUnit);
  // Metres per page unit: pixel as above, inch 0.0254, centimetre 0.01; 1 for any other unit.
  static double MetersPerPageUnit(std::int32_t pageUnit);
  // m(a) / m(b); exactly 1 when a equals b.
  static double UnitRatio(std::int32_t a, std::int32_t b);
  static double PageUnitRatio(std::int32_t a, std::int32_t b);

  int WorldToLogical(double world) const;
  int UnitsToLogical(double value, std::int32_t unit) const;
  int PageToLogical(double page) const;
  int TwipsToLogical(double twips) const;
  // The line width of a classification rectangle in logical units: the first of the text's
  // comma-separated values read as twips when it is a number above 0, else `defaultTwips`.
  int Qry_ClassRectWidth(std::string_view text, double defaultTwips) const;
  double LogicalToWorld(double logical) const;
  double LogicalToUnits(double logical, std::int32_t unit) const;
  double LogicalToMetres(double logical) const;
  int LogicalToHundredthMillimetres(double logical) const;
  int LogicalToTwips(double logical) const;
  // Truncated twips of a page value: inch v x 1440, centimetre v / 2.54 x 1440, pixel v x 1440 /
  // the display's dpi; 0 for other page units.
  int PageToTwips(double page) const;

  // Sub-units per world unit: foot 12, metre 100, inch 16, centimetre 10, else 1.
  int Qry_SubUnitsPerUnit() const;
  // RoundToInt(ratio x m(world) / p(page)): 120 for 1 in = 10 ft.
  int Qry_ScaleDenominator() const;
  // One page unit stands for the same length in the world.
  bool Qry_IsActualSize() const;
  // The factor turning logical units of `from` into logical units of `to`.
  static double Qry_ConversionFactor(const kDgmScale& from, const kDgmScale& to);

  // "1 in = 10 ft" ("%.0f" when the ratio is within 0.001 above its floor, else "%.2f").
  std::string Qry_ScaleText() const;
  // "Drawing scale: 1 in = 10 ft" and a second line "Resolution: 100 logical units per ft".
  std::string Qry_Description() const;
  std::string PageUnitName() const;
  static std::string WorldUnitName(std::int32_t worldUnit);

  // Fifteen bytes: schema byte 1 (ignored when read), page and world unit as 16-bit, the ratio as a
  // double and the resolution as 16-bit.
  // The drawing XML "Scale" element: "Version" 1, the page and world unit names of the table
  // Centimeter 3/5, Meter 0/3, Inch 2/4, Foot 0/2 (writing keeps the last row whose code matches, so
  // page unit 0 is "Foot"; no row writes empty text; reading takes the row of the name without
  // regard to case and leaves the unit unchanged for any other name), the ratio and the resolution.
  void XmlWrite(XmlCursor& xml, bool storing);
  void Serialize(CArchive& ar);

  // --- Length texts ---------------------------------------------------------------------------

  // The central formatter of lengths in world units: metric, decimal feet or feet and inches as
  // `metric` and [WorldSettings] UnitType say; precision 1 to 3.
  std::string FormatWorldValue(double world, bool metric, bool withUnits, int precision) const;
  std::string FormatLogical(double logical, bool metric) const;
  // FormatLogical, metric when UnitType is 1.
  std::string FormatLength(double logical) const;
  // At actual size in points; otherwise metres or feet above one unit and centimetres or inches
  // below.
  std::string FormatLengthAuto(double logical) const;
  // A value in unit 2, 3, 4 or 5 formatted in that unit's family; "" for other units.
  std::string FormatValueInUnit(double value, std::int32_t unit, bool withUnits) const;
  std::string FormatInFeet(double feet, bool withUnits) const;
  std::string FormatInMetres(double metres, bool withUnits) const;
  static std::string FormatInInches(double inches, bool withUnits);
  static std::string FormatInCentimetres(double centimetres, bool withUnits);
  static std::string FormatPoints(double points, bool withUnits);

  // Unit words in search order and the words for typographic points.
  struct UnitWords {
    const CKVSettings::WorldUnitTable& table;
    const std::vector<std::string>& pointWords;
  };
  // The words of text the user types (the language's words, once the globals register them) and
  // the fixed words of settings and stored texts.
  static UnitWords TypedUnitWords();
  static UnitWords FixedUnitWords();
  // Registers the language's unit words; the table must live as long as the process uses it.
  static void SetTypedUnitWords(const CKVSettings* settings);

  struct ParsedLength {
    std::string displayText;  // with unit words
    std::string plainText;    // without
    int logical = 0;
    std::int32_t unit = 0;  // the typed unit, else the default
  };
  // Understands a typed length ("10' 6\"", "2 M 50 CM", "10 6" in feet); step 1..6 steps it as a
  // spin button would. False when no length was understood (the outputs then stay cleared).
  bool ParseLength(int step, std::string_view text, std::int32_t defaultUnit, ParsedLength& out, bool clampAtZero,
                   const UnitWords& words) const;
  // Typed text in feet by default, with the language's words.
  bool ParseLengthText(std::string_view text, int& logical, bool clampAtZero) const;
  // The same with the fixed words (stored command arguments).
  bool ParseLengthTextInvariant(std::string_view text, int& logical, bool clampAtZero) const;
  // A length setting read through the profile with a default text; a text without a unit word or
  // that does not parse gives the default logical value.
  int GetLengthSetting(std::string_view section, std::string_view key, std::string_view defaultText,
                       int defaultLogical) const;
  // Up to five comma-separated lengths (inches by default) that move left, top, right and bottom
  // inward and replace the width; then half the width moves all edges inward. Returns the width.
  std::uint16_t ParseMarginList(std::string_view text, SRect& rect, std::uint16_t width) const;
  // The unit of the table word found first in the upper-cased text (an earlier row wins ties); 6
  // when only a point word occurs; 0 when none does.
  static std::int32_t FindUnitKeyword(std::string_view text, const UnitWords& words);
  // Steps a point size text ("12 Pts") by mode 1..4, clamped to 4..largest. False when the text
  // holds no point word.
  bool StepPointSizeText(int step, std::string_view text, std::string& displayText, std::string& plainText, int largest,
                         const std::vector<std::string>& pointWords) const;

private:
  double PointsPerLogical() const;

  std::int32_t m_pageUnit = 0;
  std::int32_t m_worldUnit = 0;
  double m_ratio = 10.0;
  std::int16_t m_resolution = 100;
};
