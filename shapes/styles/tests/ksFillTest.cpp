/*
 * Pins down the behaviour of ksFill as a value: what its setters store, what its queries answer
 * and how it is archived. A fill is a type number with a map of colours and a map of whole-number
 * parameters, and the type decides which entries the setters accept and how the queries read them.
 * The tests therefore often compare whole maps, so that an entry left over from an earlier state
 * fails as surely as a wrong one. The archive tests feed hand-made records to Serialize, including
 * older schemas whose types and units are converted during loading.
 */
#include "shapes/styles/ksFill.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/MathUtil.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "shapes/styles/kStyle.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = 0xFFFFFF;

using Colours = ksFill::ColourMap;
using Parameters = ksFill::ParameterMap;

TEST(ksFill, NewFillIsSolidBlack)
{
  const ksFill fill;
  EXPECT_EQ(fill.Qry_Type(), 1);
  EXPECT_EQ(fill.Qry_Colours(), (Colours{{0, viColor(0)}}));
  EXPECT_TRUE(fill.Qry_Parameters().empty());
  // A fill has no area of its own until SetFillRect gives it one.
  kRect placement;
  EXPECT_FALSE(fill.Qry_Placement(placement));
}

TEST(ksFill, TransparentClears)
{
  // Starts from a pattern with two colours, so that both entries have to go. The type asked for is
  // 1, but a transparent colour overrides it and leaves type 0.
  ksFill fill;
  fill.SetFill(kRed, 105, 0);
  fill.SetFillPatternColor(kBlue, 0);
  fill.SetFill(viColor::kTransparent, 1, 0);
  EXPECT_EQ(fill.Qry_Type(), 0);
  EXPECT_TRUE(fill.Qry_Colours().empty());
  viColor colour;
  // The query still succeeds on the cleared fill: with no colour stored it answers transparent
  // instead of failing.
  ASSERT_TRUE(fill.Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), viColor::kTransparent);
}

TEST(ksFill, Recolouring)
{
  // One recolouring: before prepares the fill, then SetFill is called with colour and type. The
  // expected type is separate because SetFill may settle on another one than it was given.
  struct Case {
    const char* name;
    std::function<void(ksFill&)> before;
    viColor colour;
    WORD type;
    WORD expectedType;
    Colours expected;
  };
  const auto solidWithTransparentPattern = [](ksFill& f) {
    f.SetFill(kBlue, 1, 0);
    f.SetFillPatternColor(viColor::kTransparent, 0);
  };
  // The returned function holds copies of both colours, because it runs long after this call has
  // ended.
  const auto gradient = [](COLORREF from, COLORREF to) {
    return [from, to](ksFill& f) { f.SetShadedGradient(viColor(from), viColor(to), 0.0, 5); };
  };
  const viColor transparent(viColor::kTransparent);
  // Keys 0 and 1 are the fill and pattern colours, 2 and 3 the start and end of a gradient. Asking
  // for the type a gradient already has replaces its start colour only; with both ends alike the
  // result depends on the brightness given: without one the fill turns solid, with 30 it stays a
  // gradient and both ends turn green without the 30. A different gradient type discards the old
  // entries and begins with key 0.
  const Case cases[] = {
      {"solid to red keeps a transparent pattern colour",
       solidWithTransparentPattern,
       viColor(kRed),
       1,
       1,
       {{0, viColor(kRed)}, {1, transparent}}},
      {"solid to white loses it", solidWithTransparentPattern, viColor(kWhite), 1, 1, {{0, viColor(kWhite)}}},
      {"solid to black loses it", solidWithTransparentPattern, viColor(0), 1, 1, {{0, viColor(0)}}},
      {"a pattern keeps its pattern colour",
       [](ksFill& f) {
         f.SetFill(kBlue, 110, 0);
         f.SetFillPatternColor(kGreen, 20);
       },
       viColor(kRed),
       112,
       112,
       {{0, viColor(kRed)}, {1, viColor(kGreen, 20)}}},
      {"a gradient recoloured in place",
       gradient(kRed, kBlue),
       viColor(kGreen),
       5,
       5,
       {{2, viColor(kGreen)}, {3, viColor(kBlue)}}},
      {"a gradient of one colour becomes solid", gradient(kRed, kRed), viColor(kGreen), 5, 1, {{0, viColor(kGreen)}}},
      {"a gradient of one colour keeps its brightness apart",
       gradient(kRed, kRed),
       viColor(kGreen, 30),
       5,
       5,
       {{2, viColor(kGreen)}, {3, viColor(kGreen)}}},
      {"another type starts again", gradient(kRed, kBlue), viColor(kGreen), 6, 6, {{0, viColor(kGreen)}}},
  };
  for (const Case& c : cases) {
    // A new fill for each case keeps the entries of one case from leaking into the next.
    ksFill fill;
    c.before(fill);
    fill.SetFill(c.colour, c.type);
    EXPECT_EQ(fill.Qry_Type(), c.expectedType) << c.name;
    EXPECT_EQ(fill.Qry_Colours(), c.expected) << c.name;
  }
}

TEST(ksFill, RecolouringKeepsEachBrightness)
{
  ksFill fill;
  fill.SetShadedGradient(viColor(kRed, -15), viColor(kBlue, 10), 0.0, 5);
  // Only the RGB of the given colour is used here: the start colour keeps its own -15 and the 40
  // is dropped.
  fill.SetFill(viColor(kGreen, 40), 5);
  EXPECT_EQ(fill.Qry_Colours(), (Colours{{2, viColor(kGreen, -15)}, {3, viColor(kBlue, 10)}}));
}

TEST(ksFill, PatternColour)
{
  struct Case {
    const char* name;
    WORD type;
    COLORREF rgb;
    bool stored;
  };
  // Which pattern colours a type accepts: pattern fills take an ordinary colour, solid fills only
  // transparent, and gradients refuse even that.
  const Case cases[] = {
      {"pattern fill takes any colour", 102, kGreen, true},
      {"solid takes transparent", 1, viColor::kTransparent, true},
      {"solid refuses a colour", 1, kGreen, false},
      {"gradient refuses", 5, viColor::kTransparent, false},
  };
  for (const Case& c : cases) {
    ksFill fill;
    fill.SetFill(kRed, c.type, 0);
    fill.SetFillPatternColor(c.rgb, 25);
    viColor colour;
    EXPECT_EQ(fill.Qry_FillPatternColor(colour), c.stored) << c.name;
    if (c.stored) {
      // The brightness of 25 is kept on a pattern fill, but a transparent pattern colour on a
      // solid fill is stored with brightness 0.
      EXPECT_EQ(colour, viColor(c.rgb, c.rgb == viColor::kTransparent && c.type == 1 ? 0 : 25)) << c.name;
    }
    // The not-set value removes the entry, and does no harm where the colour was refused and there
    // is none.
    fill.SetFillPatternColor(viColor::kNotSet, 0);
    EXPECT_FALSE(fill.Qry_FillPatternColor(colour)) << c.name;
  }
}

TEST(ksFill, Angles)
{
  struct Case {
    const char* name;
    WORD type;
    double set;
    // Sixtieths of a degree, so pi is 180 * 60 = 10800; empty when no angle may be stored.
    std::optional<std::int16_t> stored;
    double answer;  // degrees
  };
  // Centre types hold the angle between 15 and 120 degrees: pi is cut to 120 and stored as 7200,
  // while 0.01 radians, about 0.6 degrees, is raised to 15 and stored as 900. An angle of exactly
  // 0 removes the entry, but a full turn keeps one with the value 0.
  const Case cases[] = {
      {"linear at pi", 5, kPi, 10800, 180.0},
      {"centre clamped to 120 degrees", 21, kPi, 7200, 120.0},
      {"centre clamped to 15 degrees", 22, 0.01, 900, 15.0},
      {"a full turn is 0", 6, 2 * kPi, 0, 0.0},
      {"0 removes it; centre answers 15 degrees", 21, 0.0, {}, 15.0},
      {"0 removes it; linear answers 0", 7, 0.0, {}, 0.0},
      {"solid ignores it", 1, 1.0, {}, 0.0},
  };
  for (const Case& c : cases) {
    ksFill fill;
    fill.SetFill(kRed, c.type, 0);
    // Stores an angle first, so that the cases with 0 have an entry to remove. The solid fill must
    // ignore both calls.
    fill.SetFillAngle(0.5);
    fill.SetFillAngle(c.set);
    const auto found = fill.Qry_Parameters().find(ksFill::kAngle);
    EXPECT_EQ(found != fill.Qry_Parameters().end() ? std::optional<std::int16_t>(found->second) : std::nullopt,
              c.stored)
        << c.name;
    EXPECT_NEAR(fill.Qry_FillAngle(), c.answer * kPi / 180.0, 1e-9) << c.name;
  }
}

TEST(ksFill, FillColourAnswers)
{
  viColor colour;
  ksFill gradient;
  // Stores a start colour but no fill colour, so the query has to fall back on the start colour.
  gradient.BeginGradient(viColor(kBlue, 5), 7);
  ASSERT_TRUE(gradient.Qry_FillColor(colour));
  EXPECT_EQ(colour, viColor(kBlue, 5)) << "the start colour without a fill colour";

  ksFill solid;
  solid.SetFill(kRed, 1, 0);
  // The transparent pattern colour must not be mistaken for the colour of the fill.
  solid.SetFillPatternColor(viColor::kTransparent, 0);
  ASSERT_TRUE(solid.Qry_FillColor(colour));
  EXPECT_EQ(colour, viColor(kRed));

  ksFill empty;
  empty.BeginGradient(viColor(kRed), 7);
  empty.SetFill(kGreen, 102, 0);
  empty.SetFillPatternColor(kBlue, 0);
  empty.SetShadedGradient(viColor(kRed), viColor(kBlue), 0.5, 9);  // no such kind: nothing changes
  EXPECT_EQ(empty.Qry_Type(), 102);
  // A gradient record with no colour entries. Loading it must also discard the red and blue the
  // fill holds at this point, or the last query would still find a colour.
  const Bytes noColours = {0x03, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Load(noColours, [&](CArchive& ar) { empty.Serialize(ar); }), 0u);
  EXPECT_FALSE(empty.Qry_FillColor(colour)) << "a gradient without colours answers nothing";
}

TEST(ksFill, GradientStops)
{
  // Flattens the stops into tuples of source key, position and RGB, which compare and print
  // easily. The list is also empty when the query refuses, so an empty result stands for both.
  const auto stopsOf = [](const ksFill& fill) {
    std::vector<GradientTransition> stops;
    std::vector<std::tuple<int, double, COLORREF>> out;
    if (!fill.Qry_GradientStops(stops))
      return out;
    for (const GradientTransition& s : stops)
      out.emplace_back(s.Qry_Source(), s.Qry_Position(), s.Qry_Colour().Qry_RGB());
    return out;
  };
  using Stops = std::vector<std::tuple<int, double, COLORREF>>;

  ksFill two;
  two.BeginGradient(viColor(kRed), 5);
  EXPECT_EQ(stopsOf(two), Stops{}) << "type 5 needs its end colour";
  // Type 5 has just two ends: the added colour becomes the end colour at 1.0 and the 0.3 is not
  // used.
  two.AddGradientStop(viColor(kBlue), 0.3);
  EXPECT_EQ(stopsOf(two), (Stops{{2, 0.0, kRed}, {3, 1.0, kBlue}}));

  ksFill mirrored;
  // A mirrored gradient stores two colours but answers three stops, because the start colour
  // (source 2) is used again at 1.0. The middle position 0.25 is stored as 2500 under key 4.
  mirrored.SetShadedGradient(viColor(kRed), viColor(kGreen), 0.25, 6);
  EXPECT_EQ(mirrored.Qry_Parameters(), (Parameters{{4, 2500}}));
  EXPECT_EQ(stopsOf(mirrored), (Stops{{2, 0.0, kRed}, {4, 0.25, kGreen}, {2, 1.0, kRed}}));
  // Moves the middle stop by its key; both outer stops stay at 0.0 and 1.0.
  mirrored.SetStopPosition(4, 0.6);
  EXPECT_EQ(stopsOf(mirrored), (Stops{{2, 0.0, kRed}, {4, 0.6, kGreen}, {2, 1.0, kRed}}));

  ksFill stops;
  // Type 7 numbers its inner stops from 101 in the order they are added. The colour added at 1.0
  // goes to the end key 3 instead of getting a number.
  stops.BeginGradient(viColor(kRed), 7);
  stops.AddGradientStop(viColor(kGreen), 0.2);
  stops.AddGradientStop(viColor(kWhite), 0.7);
  stops.AddGradientStop(viColor(kBlue), 1.0);
  EXPECT_EQ(stopsOf(stops), (Stops{{2, 0.0, kRed}, {101, 0.2, kGreen}, {102, 0.7, kWhite}, {3, 1.0, kBlue}}));

  // A stop 102 with a colour but no position ends the stops after 101; the end colour follows.
  const Bytes record = Concat({{0x03, 0x07, 0x00, 0x04, 0x00},
                               {0x02, 0x00, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
                               {0x03, 0x00, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
                               {0x65, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00},
                               {0x66, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                               {0x01, 0x00, 0x65, 0x00, 0xD0, 0x07},
                               {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}});
  ksFill loaded;
  EXPECT_EQ(Load(record, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(stopsOf(loaded), (Stops{{2, 0.0, kBlue}, {101, 0.2, kGreen}, {3, 1.0, kBlue}}));
}

TEST(ksFill, LinearAndCentreGradients)
{
  ksFill fill;
  viColor a, b;
  double x = 0, y = 0;
  WORD type = 0;
  // The fill is still solid, so there is no gradient to answer.
  EXPECT_FALSE(fill.Qry_LinearGradient(a, b, x, type));
  fill.SetShadedGradient(viColor(kRed, -15), viColor(kBlue, 10), 0.0, 5);
  ASSERT_TRUE(fill.Qry_LinearGradient(a, b, x, type));
  EXPECT_EQ(a, viColor(kRed, -15));
  EXPECT_EQ(b, viColor(kBlue, 10));
  // Type 5 has no middle stop, so the position comes back as 100.0, far outside the fractions from
  // 0 to 1 that type 6 answers. Callers must look at the type before they use it.
  EXPECT_EQ(x, 100.0);
  EXPECT_EQ(type, 5);
  fill.SetShadedGradient(viColor(kRed), viColor(kBlue), 0.4, 6);
  ASSERT_TRUE(fill.Qry_LinearGradient(a, b, x, type));
  EXPECT_DOUBLE_EQ(x, 0.4);
  EXPECT_EQ(type, 6);

  // Type 6 has two colours but no centre, so the centre query refuses it.
  EXPECT_FALSE(fill.Qry_GradientColors(a, b, x, y));
  // The centre is stored in ten-thousandths with its sign, so -0.5 becomes -5000. The angle pi is
  // cut to 120 degrees, which is 7200.
  fill.SetCentreGradient(0.25, -0.5, kPi, viColor(kRed), viColor(kWhite));
  EXPECT_EQ(fill.Qry_Type(), 21);
  EXPECT_EQ(fill.Qry_Parameters(), (Parameters{{4, 2500}, {5, -5000}, {6, 7200}}));
  ASSERT_TRUE(fill.Qry_GradientColors(a, b, x, y));
  EXPECT_EQ(a, viColor(kRed));
  EXPECT_EQ(b, viColor(kWhite));
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, -0.5);
  fill.SetGradientCentre(0.5, 0.5);
  EXPECT_EQ(fill.Qry_Parameters().at(4), 5000);
  // Turning solid has to drop the position and angle of the gradient, and the call after it must
  // not bring a centre back.
  fill.SetFill(kRed, 1, 0);
  fill.SetGradientCentre(0.1, 0.1);  // solid fills have no centre
  EXPECT_TRUE(fill.Qry_Parameters().empty());

  // An area without height does not count as a placement.
  fill.SetFillRect(kRect(SPoint(0, 0), 100, 0, 0.0));
  kRect placement;
  EXPECT_FALSE(fill.Qry_Placement(placement));
  const kRect rotated(SPoint(10, 20), 40, 10, 0.5);
  fill.SetFillRect(rotated);
  ASSERT_TRUE(fill.Qry_Placement(placement));
  EXPECT_EQ(placement, rotated);
}

TEST(ksFill, ShadedGradientsAreTypesFiveToSeven)
{
  // Types 4 and 8 sit just outside the shaded range. Qry_IsGradient is narrower than it sounds: it
  // holds for the centre types 21 and 22 but is false for the linear types 5 to 7.
  const struct {
    WORD type;
    bool shaded;
    bool centred;
  } cases[] = {{4, false, false}, {5, true, false},  {6, true, false}, {7, true, false},
               {8, false, false}, {21, false, true}, {22, false, true}};
  ksFill fill;
  for (const auto& c : cases) {
    fill.SetFill(kRed, c.type, 0);
    EXPECT_EQ(fill.Qry_IsShadedGradient(), c.shaded) << c.type;
    EXPECT_EQ(fill.Qry_IsGradient(), c.centred) << c.type;
  }
}

TEST(ksFill, InheritedColours)
{
  ksFill fill;
  viColor marked(kRed, 20);
  // Marks the start colour only, so the unmarked blue shows that other entries are passed over.
  marked.SetInheritedRGB(kRed);
  fill.SetShadedGradient(marked, viColor(kBlue), 0.0, 5);
  fill.ApplyInheritedColour(viColor(kGreen, -50));
  // The marked entry takes the green RGB but keeps its own brightness 20; the -50 of the inherited
  // colour is ignored, and the mark stays for the next change.
  viColor expected(kGreen, 20);
  expected.SetFlags(viColor::kFlagInherited);
  EXPECT_EQ(fill.Qry_Colours(), (Colours{{2, expected}, {3, viColor(kBlue)}}));
}

TEST(ksFill, ArchiveRecord)
{
  ksFill fill;
  fill.SetShadedGradient(viColor(kRed), viColor(kBlue, 10), 0.5, 6);
  fill.SetFillAngle(kPi / 2);
  // Belongs to the base part, which is stored after the two maps.
  fill.SetFlagBits(0x40);
  const Bytes stored = Store([&](CArchive& ar) { fill.Serialize(ar); });
  const Bytes head = {0x03, 0x06, 0x00};
  const Bytes two = {0x02, 0x00};
  const Bytes start = {0x02, 0x00, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  const Bytes middle = {0x04, 0x00, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x0A, 0x00, 0x00};
  const Bytes position = {0x04, 0x00, 0x88, 0x13};
  const Bytes angle = {0x06, 0x00, 0x18, 0x15};
  const Bytes base = {0x02, 0x00, 0x40, 0x00, 0x00, 0x00};
  // The order of the record: schema and type, the colour count with its entries, the parameter
  // count with its entries, then the base part. The entries are written in key order, so equal
  // fills give equal bytes. The position 0.5 is stored as 5000 and the angle pi / 2 as 90 * 60 =
  // 5400.
  const Bytes expected = Concat({head, two, start, middle, two, position, angle, base});
  EXPECT_EQ(stored, expected);

  // Entries in another order load the same.
  const Bytes reordered = Concat({head, two, middle, start, two, angle, position, base});
  ksFill loaded;
  // Set before loading, so that the last check can tell a reset placement from one that was never
  // there.
  loaded.SetFillRect(kRect(SPoint(5, 5), 100, 50, 0.0));
  EXPECT_EQ(Load(reordered, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  // Storing the loaded fill again must restore key order and so give the same bytes as before.
  EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), expected);
  kRect placement;
  EXPECT_FALSE(loaded.Qry_Placement(placement)) << "loading resets the placement";
}

TEST(ksFill, OlderRecords)
{
  struct Case {
    const char* name;
    Bytes record;  // without the base part
    WORD type;
    Colours colours;
    Parameters parameters;
  };
  // Builds a record of the oldest schema, which has no maps: one colour, the type and a second
  // colour that is always written, even when the type has no use for it.
  const auto schema1 = [](COLORREF rgb, WORD type, COLORREF second) {
    return Store([&](CArchive& ar) {
      ar << BYTE{1} << static_cast<std::int32_t>(rgb) << type << static_cast<std::int32_t>(second);
    });
  };
  // Old codes turn into current types while loading: 2001 becomes solid and loses its second
  // colour, 2013 becomes pattern 119 and keeps it. A solid fill keeps only a transparent second
  // colour, the same rule the pattern colour setter follows. The schema 2 values are converted to
  // current units, so the angle of 45 degrees must end up as 2700.
  const Case cases[] = {
      {"2001 is solid", schema1(kRed, 2001, kBlue), 1, {{0, viColor(kRed)}}, {}},
      {"2013 is pattern 119 with the second colour",
       schema1(kRed, 2013, kBlue),
       119,
       {{0, viColor(kRed)}, {1, viColor(kBlue)}},
       {}},
      {"2000 is pattern 112", schema1(kRed, 2000, kGreen), 112, {{0, viColor(kRed)}, {1, viColor(kGreen)}}, {}},
      {"solid with a transparent second colour",
       schema1(kRed, 1, viColor::kTransparent),
       1,
       {{0, viColor(kRed)}, {1, viColor(viColor::kTransparent)}},
       {}},
      {"a transparent colour clears", schema1(viColor::kTransparent, 1, kRed), 0, {}, {}},
      {"schema 2 parameters in older units",
       Concat({{0x02, 0x15, 0x00},
               {0x01, 0x00},
               {0x02, 0x00, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
               {0x04, 0x00},
               {0x04, 0x00, 0x19, 0x00},
               {0x05, 0x00, 0xCE, 0xFF},
               {0x06, 0x00, 0x2D, 0x00},
               {0x65, 0x00, 0x0A, 0x00}}),
       21,
       {{2, viColor(kRed)}},
       {{4, 2500}, {5, -5000}, {6, 2700}, {101, 1000}}},
  };
  for (const Case& c : cases) {
    ksFill fill;
    // Starts with another type and colour, so that anything loading fails to replace shows up in
    // the comparisons.
    fill.SetFill(kGreen, 7, 0);
    EXPECT_EQ(Load(Concat({c.record, {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}}), [&](CArchive& ar) { fill.Serialize(ar); }),
              0u)
        << c.name;
    EXPECT_EQ(fill.Qry_Type(), c.type) << c.name;
    EXPECT_EQ(fill.Qry_Colours(), c.colours) << c.name;
    EXPECT_EQ(fill.Qry_Parameters(), c.parameters) << c.name;
  }
}

TEST(ksFill, ShortMapIsRejected)
{
  // A colour count far beyond the bytes that follow.
  const Bytes record = {0x03, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  ksFill fill;
  // The read must end with the archive's end-of-file exception, which has to come out of Serialize
  // unhandled for CauseOf to see it.
  EXPECT_EQ(CauseOf([&] { Load(record, [&](CArchive& ar) { fill.Serialize(ar); }); }), CArchiveException::endOfFile);
}
}  // namespace
