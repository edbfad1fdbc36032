/*
 * Checks the cell sizes computed for symbol and base drawing icons, and the extra text width that
 * is measured once and then kept in the profile. Each case writes a temporary profile, sets up a
 * screen of known resolution and calls the free functions, which take their input from that shared
 * state. UpdateSymbolIconTextExpansion stores its result under [Symbols] IconTextExpansion, and
 * the width functions called after it pick the value up from there.
 */
#include "core/display/LibraryIconMetrics.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/display/DisplayQueries.h"
#include "core/globals/CurrentGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "gdi/text/FontFace.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// A screen of `dpi` pixels per inch, no globals, and the measured resolution forgotten before and after.
class ScreenAt {
public:
  // The cached resolution is dropped after the new provider is in place, since a value measured
  // earlier would otherwise still be used. The destructor does the same after putting the old
  // provider back, so that no later test sees this screen's value.
  explicit ScreenAt(int dpi)
      : m_previous(SetDisplayMetricsProvider([dpi] {
          return DisplayMetrics{dpi, dpi, 1, 24};
        })),
        m_previousGlobals(SetCurrentGlobals(nullptr))
  {
    ResetScreenDpiCache();
  }
  ~ScreenAt()
  {
    SetDisplayMetricsProvider(m_previous);
    SetCurrentGlobals(m_previousGlobals);
    ResetScreenDpiCache();
  }
  ScreenAt(const ScreenAt&) = delete;
  ScreenAt& operator=(const ScreenAt&) = delete;

private:
  DisplayMetricsProvider m_previous;
  kGlobals* m_previousGlobals;
};

// Fixed metrics, except the widths given per text; remembers the font of the last measurement.
class FakeMeasurer : public FixedTextMeasurer {
public:
  explicit FakeMeasurer(std::map<std::string, double> widths) : m_widths(std::move(widths)) {}
  double Width(const FontSpec& font, std::string_view text) override
  {
    // Recorded before the lookup, so the font is known for texts with a listed width as well as
    // for those passed on to the base class.
    lastFont = font;
    const auto found = m_widths.find(std::string(text));
    return found != m_widths.end() ? found->second : FixedTextMeasurer::Width(font, text);
  }
  FontSpec lastFont;

private:
  std::map<std::string, double> m_widths;
};

TEST(LibraryIconMetricsTest, CellSizesFollowTheSettingsAndTheScreen)
{
  struct Case {
    const char* name;
    int dpi;
    const char* profile;
    // Name height is the font height in whole pixels times the text rows, plus 3: 10 pt at 96 dpi
    // is 13.33, so 13 * 3 + 3 = 42. Row height adds the icon height and the gutter: 60 + 42 + 2 =
    // 104. An expansion of 24 is added to both symbol widths, 62 to 86 and 58 to 82.
    int symbolCellWidth, symbolTextWidth, nameHeight, rowHeight, cellWidth;
  } cases[] = {
      // 7 pt = 140 twips = 9.33 px; 40 twips = 2.67 px.
      {"defaults", 96, "", 62, 58, 9 * 2 + 3, 75 + 21 + 5, 80},
      {"widened", 96, "[Symbols]\nIconTextExpansion=24\n", 86, 82, 21, 101, 80},
      {"configured", 96,
       "[Symbols]\nIconCellWidth=70\nIconTextWidth=64\n[Fonts]\nBaseDrawingNameHeight=10\n"
       "[BaseDrawings]\nIconTextRows=3\nIconHeight=60\nIconRowGutter=2\nIconCellWidth=90\n",
       70, 64, 13 * 3 + 3, 60 + 42 + 2, 90},
      // 7 pt = 11.67 px; 40 twips = 3.33 px.
      {"120 dpi", 120, "", 62, 58, 12 * 2 + 3, 75 + 27 + 5, 80},
  };
  for (const Case& c : cases) {
    TempProfile profile(c.profile);
    ScreenAt screen(c.dpi);
    EXPECT_EQ(GetSymbolIconCellWidth(), c.symbolCellWidth) << c.name;
    EXPECT_EQ(GetSymbolIconTextWidth(), c.symbolTextWidth) << c.name;
    EXPECT_EQ(GetBaseDrawingNameTextHeight(), c.nameHeight) << c.name;
    EXPECT_EQ(GetBaseDrawingIconRowHeight(), c.rowHeight) << c.name;
    EXPECT_EQ(GetBaseDrawingIconCellWidth(), c.cellWidth) << c.name;
    EXPECT_EQ(GetBaseDrawingIconCellSize(), (SIZE{c.cellWidth, c.nameHeight})) << c.name;
  }
}

TEST(LibraryIconMetricsTest, ExpansionWidensOnlyWhenTheReferenceTextDoesNotFit)
{
  struct Case {
    const char* name;
    const char* profile;
    // A text of 70 in a width of 50 lacks 20, and 4 more are added, giving 24. A text that just
    // fits gives 0, and that 0 replaces the stored 3, so an outdated expansion does not linger.
    int expansion, symbolCellWidth, symbolTextWidth;
  } cases[] = {
      {"no text width set: compared with 1000", "[Symbols]\nIconTextExpansion=9\n", 0, 62, 58},
      {"too narrow", "[Symbols]\nIconTextWidth=50\n", 70 - 50 + 4, 62 + 24, 50 + 24},
      {"exactly wide enough", "[Symbols]\nIconTextWidth=70\nIconTextExpansion=3\n", 0, 62, 70},
  };
  for (const Case& c : cases) {
    TempProfile profile(c.profile);
    ScreenAt screen(96);
    UpdateSymbolIconTextExpansion(std::make_shared<FakeMeasurer>(std::map<std::string, double>{{"2 Way Left_", 70}}));
    EXPECT_EQ(IniReadString("Symbols", "IconTextExpansion", "absent"), std::to_string(c.expansion)) << c.name;
    EXPECT_EQ(GetSymbolIconCellWidth(), c.symbolCellWidth) << c.name;
    EXPECT_EQ(GetSymbolIconTextWidth(), c.symbolTextWidth) << c.name;
  }
}

TEST(LibraryIconMetricsTest, ExpansionMeasuresTheConfiguredTextInTheSymbolNameFont)
{
  struct Case {
    const char* name;
    const char* profile;
    const char* face;
    double emPixels;
    // The stored value is again the shortfall plus 4: 60 - 50 + 4 = 14 for the default text and 81
    // - 50 + 4 = 35 for the configured one. The 12 pt font is 16 pixels high at 96 dpi.
    int measured;
  } cases[] = {
      {"defaults", "[Symbols]\nIconTextWidth=50\n", "Arial", 9, 60},
      {"configured",
       "[Symbols]\nIconTextWidth=50\nMaxFitText=Wide\n[Fonts]\nSymbolNameHeight=12\n"
       "SymbolNameTypeFace=Times New Roman\n",
       "Times New Roman", 16, 81},
  };
  for (const Case& c : cases) {
    TempProfile profile(c.profile);
    ScreenAt screen(96);
    // The two texts have different widths, so the stored number also tells which of them was
    // measured.
    auto measurer = std::make_shared<FakeMeasurer>(std::map<std::string, double>{{"2 Way Left_", 60}, {"Wide", 81}});
    UpdateSymbolIconTextExpansion(measurer);
    EXPECT_EQ(measurer->lastFont.emPixels, c.emPixels) << c.name;
    EXPECT_EQ(measurer->lastFont.family, ResolveFontFamily(c.face)) << c.name;
    EXPECT_EQ(IniReadInt("Symbols", "IconTextExpansion", -1), c.measured - 50 + 4) << c.name;
  }
}

}  // namespace
