/*
 * Calls Exec_ConformLayers on small drawings and checks which layers come out, in which order, and
 * whether a coarse scale resolution is raised. The layers change in drawings that have a "Streets"
 * layer, and a profile setting decides about "Field Measurements". The TempProfile has to exist
 * before the call, since the setting is read from it.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
using Strings = std::vector<std::string>;

Strings LayerNames(kDrawing& drawing)
{
  Strings names;
  drawing.Qry_LayerNames(names);
  return names;
}

// A site drawing with streets, an empty or a filled "Field Measurements" layer and an old map layer.
std::unique_ptr<kDrawing> StreetDrawing(bool withField, bool fieldHoldsShapes)
{
  auto drawing = std::make_unique<kDrawing>("site", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762));
  drawing->Exec_AddLayer("Streets");
  // In a drawing with streets this layer comes out of the conforming as "Map", in the same place.
  drawing->Exec_AddLayer("Sat Image");
  if (withField) {
    drawing->Exec_AddLayer("Field Measurements");
    if (fieldHoldsShapes)
      drawing->Exec_AddShapeToLayer("Field Measurements", std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  }
  return drawing;
}

// Switched on, or not set at all, the setting adds the layer at the end if it is missing. Switched
// off, it removes the layer only when that is empty, so shapes already drawn there are kept.
TEST(DrawingConformTest, TheFieldMeasurementsLayerFollowsTheSetting)
{
  struct Case {
    const char* name;
    const char* profile;
    bool withField;
    bool fieldHoldsShapes;
    Strings layers;
  };
  const Case cases[] = {
      {"off, empty layer goes", "[DrawingLayers]\nUseFieldMeasurements=0\n", true, false, {"Streets", "Map"}},
      {"off, filled layer stays",
       "[DrawingLayers]\nUseFieldMeasurements=0\n",
       true,
       true,
       {"Streets", "Map", "Field Measurements"}},
      {"on, missing layer comes",
       "[DrawingLayers]\nUseFieldMeasurements=1\n",
       false,
       false,
       {"Streets", "Map", "Field Measurements"}},
      {"on by default", "", false, false, {"Streets", "Map", "Field Measurements"}},
      {"on, empty layer stays",
       "[DrawingLayers]\nUseFieldMeasurements=1\n",
       true,
       false,
       {"Streets", "Map", "Field Measurements"}},
  };
  for (const Case& c : cases) {
    // Lives for one row, so each row reads its own setting.
    TempProfile profile(c.profile);
    auto drawing = StreetDrawing(c.withField, c.fieldHoldsShapes);
    drawing->Exec_ConformLayers();
    EXPECT_EQ(LayerNames(*drawing), c.layers) << c.name;
  }
}

TEST(DrawingConformTest, ANewFieldMeasurementsLayerIsBlueOverWhiteWithBlueText)
{
  TempProfile profile("[DrawingLayers]\nUseFieldMeasurements=1\n");
  auto drawing = StreetDrawing(false, false);
  drawing->Exec_ConformLayers();
  kLayer* field = drawing->Qry_Layer("Field Measurements");
  ASSERT_NE(field, nullptr);
  viColor line;
  ASSERT_TRUE(field->Qry_Style().Qry_LineColor(line));
  // Colour values have red in the lowest byte and blue in the third, so 0xFF0000 is pure blue and
  // not red.
  EXPECT_EQ(line.Qry_RGB(), 0xFF0000u);
  const ksText* text = field->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  viColor textColour;
  ASSERT_TRUE(text->Qry_TextColor(textColour));
  EXPECT_EQ(textColour.Qry_RGB(), 0xFF0000u);
}

// The setting is off and the field layer is empty, which would remove it from a street drawing.
// Without "Streets" it stays, and "Sat Image" keeps its name too.
TEST(DrawingConformTest, WithoutStreetsTheLayersStay)
{
  TempProfile profile("[DrawingLayers]\nUseFieldMeasurements=0\n");
  kDrawing drawing("plain", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762));
  drawing.Exec_AddLayer("Sat Image");
  drawing.Exec_AddLayer("Field Measurements");
  drawing.Exec_ConformLayers();
  EXPECT_EQ(LayerNames(drawing), (Strings{"Sat Image", "Field Measurements"}));
}

// Inch/foot scales go up to a resolution of 762 and also get the ratio 20, while centimetre/metre
// scales go up to 2500 and keep their ratio. From 120 to 762 is a factor of 6.35, which is why the
// size of the content matters: an edge at 1000 leaves room for it, one at 8000000 does not.
TEST(DrawingConformTest, ACoarseResolutionIsRaisedWhenTheContentFits)
{
  struct Case {
    const char* name;
    kDgmScale scale;
    std::int32_t contentEdge;  // the content reaches from 0 to this coordinate
    kDgmScale expected;
  };
  using S = kDgmScale;
  const Case cases[] = {
      {"inch/foot raised to ratio 20", S(S::kPageInch, S::kFoot, 10.0, 120), 1000,
       S(S::kPageInch, S::kFoot, 20.0, 762)},
      {"inch/foot too large stays", S(S::kPageInch, S::kFoot, 10.0, 120), 8000000,
       S(S::kPageInch, S::kFoot, 10.0, 120)},
      {"inch/foot fine stays", S(S::kPageInch, S::kFoot, 10.0, 762), 1000, S(S::kPageInch, S::kFoot, 10.0, 762)},
      {"cm/metre keeps its ratio", S(S::kPageCentimetre, S::kMetre, 50.0, 400), 1000,
       S(S::kPageCentimetre, S::kMetre, 50.0, 2500)},
      {"inch/metre stays", S(S::kPageInch, S::kMetre, 10.0, 120), 1000, S(S::kPageInch, S::kMetre, 10.0, 120)},
  };
  for (const Case& c : cases) {
    TempProfile profile;
    kDrawing drawing("scene", c.scale);
    // With no "Streets" layer the rules for layers stay out of play and the scale is tested alone.
    drawing.Exec_AddLayer("Notes");
    // The rectangle is given as left, top, right, bottom with y pointing up, so this is a square
    // standing on the origin.
    drawing.Exec_AddShapeToLayer("Notes", std::make_unique<FakeMember>(SRect(0, c.contentEdge, c.contentEdge, 0)));
    drawing.Exec_ConformLayers();
    EXPECT_EQ(drawing.Qry_Scale(), c.expected) << c.name;
  }
}
}  // namespace
