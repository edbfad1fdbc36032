/*
 * Checks the line style ksLn, mostly through the setters and queries of kStyle: which of colour,
 * pattern and dash are answered after each setter, how dash lengths scale, and how the record is
 * stored and loaded. Pattern and dash depend on each other, so the order of the setter calls
 * matters.
 */
#include "shapes/styles/ksLn.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/styles/kStyle.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {
// An empty member means that the query returned false, which keeps "not set" apart from a stored
// 0.
struct LineAnswers {
  std::optional<COLORREF> colour;
  std::optional<WORD> pattern;
  std::optional<std::pair<WORD, WORD>> dash;
  friend bool operator==(const LineAnswers&, const LineAnswers&) = default;
};

LineAnswers LineAnswersOf(const kBaseStyle& style)
{
  LineAnswers answers;
  viColor colour;
  WORD pattern = 0, dash = 0, gap = 0;
  if (style.Qry_LineColor(colour))
    answers.colour = colour.Qry_RGB();
  if (style.Qry_LinePattern(pattern))
    answers.pattern = pattern;
  if (style.Qry_LineDash(dash, gap))
    answers.dash = std::pair<WORD, WORD>(dash, gap);
  return answers;
}

TEST(ksLn, SettersAnswerOnlyWhatWasSet)
{
  struct Case {
    const char* name;
    std::function<void(kStyle&)> set;
    LineAnswers expected;
  };
  // Setting a dash selects pattern 5, and the dash is answered only while that pattern holds. A
  // dash of 0 gives the solid pattern 0, whatever the gap.
  const Case cases[] = {
      {"colour only", [](kStyle& s) { s.SetLineColor(RGB(1, 2, 3), 0); }, {RGB(1, 2, 3), {}, {}}},
      {"pattern only", [](kStyle& s) { s.SetLinePattern(3); }, {{}, 3, {}}},
      {"dash of 0 leaves solid without dash", [](kStyle& s) { s.SetLineDash(0, 4); }, {{}, 0, {}}},
      {"dash 6 gap 4 gives the custom pattern", [](kStyle& s) { s.SetLineDash(6, 4); }, {{}, 5, {{6, 4}}}},
      {"a later pattern clears the dash",
       [](kStyle& s) {
         s.SetLineDash(6, 4);
         s.SetLinePattern(2);
       },
       {{}, 2, {}}},
      {"pattern 5 keeps the dash",
       [](kStyle& s) {
         s.SetLineDash(6, 4);
         s.SetLinePattern(5);
       },
       {{}, 5, {{6, 4}}}},
  };
  for (const Case& c : cases) {
    kStyle head;
    c.set(head);
    EXPECT_EQ(LineAnswersOf(head), c.expected) << c.name;
  }
}

TEST(ksLn, PatternKeepsTheStoredLengths)
{
  kStyle head;
  head.SetLineDash(6, 4);
  head.SetLinePattern(2);
  const Bytes stored = Store([&](CArchive& ar) { head.Qry_Ln()->Serialize(ar); });
  // Schema, colour record, pattern 2, dash 6, gap 4, then the base part.
  EXPECT_EQ(Bytes(stored.begin() + 9, stored.begin() + 15), (Bytes{2, 0, 6, 0, 4, 0}));
  // The base part starts at 15 with its schema byte.
  EXPECT_EQ(stored[16], ksLn::kIncludePattern) << "IncludeBits of the base part";
}

TEST(ksLn, ScalingRoundsTheLengths)
{
  struct Case {
    WORD dash, gap;
    double factor;
    WORD scaledDash, scaledGap;
  };
  // Halves round down: 5 * 1.5 = 7.5 gives 7 and 3 * 1.5 = 4.5 gives 4. In the last case 0.6
  // becomes 1 and 0.4 becomes 0.
  const Case cases[] = {{5, 3, 1.5, 7, 4}, {5, 3, 1.7, 8, 5}, {4, 2, 0.5, 2, 1}, {6, 4, 0.1, 1, 0}};
  for (const Case& c : cases) {
    kStyle head;
    head.SetLineDash(c.dash, c.gap);
    head.Exec_Scale(c.factor);
    WORD dash = 0, gap = 0;
    // A gap scaled down to 0 must not make the dash disappear.
    ASSERT_TRUE(head.Qry_LineDash(dash, gap));
    EXPECT_EQ(dash, c.scaledDash) << c.dash << " x " << c.factor;
    EXPECT_EQ(gap, c.scaledGap) << c.gap << " x " << c.factor;
  }
}

TEST(ksLn, OldRecordHasABareColour)
{
  // Schema 1: rgb, pattern 1, dash 0, gap 0, then a base part of schema 2 with IncludeBits 0x03.
  const Bytes bytes = {0x01, 0x10, 0x20, 0x30, 0x00, 0x01, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00};
  ksLn line;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { line.Serialize(ar); }), 0u);
  viColor colour;
  ASSERT_TRUE(line.Qry_LineColor(colour));
  // The old record has no brightness, so the colour must equal one made from the RGB alone.
  EXPECT_EQ(colour, viColor(RGB(0x10, 0x20, 0x30)));
  WORD pattern = 0;
  ASSERT_TRUE(line.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 1);
}
}  // namespace
