/*
 * Checks how a WMS capabilities document is turned into image formats, layer labels and a map of
 * layers by name, and how coordinate systems are then found from a label. Read parses the
 * documents that must succeed, and the tests look at the result; the failure table calls the
 * parser directly to see its return value and error text. The shared fixture documents cover both
 * versions, while small inline ones cover prefixes, refusals and extreme nesting.
 */
#include "attributes/wms/WmsCapabilities.h"

#include "attributes/wms/tests/WmsCapabilitiesFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A failed parse is reported with its error but does not stop the test, since a fatal assertion
// cannot be used in a function that returns a value. Callers therefore check that a layer exists
// before using it.
WmsCapabilities Read(std::string_view document)
{
  WmsCapabilities capabilities;
  std::string error;
  EXPECT_TRUE(ParseWmsCapabilities(document, capabilities, error)) << error;
  return capabilities;
}

struct LayerCase {
  const char* name;
  const char* document;
  const char* layer;
  const char* label;
  Strings systems;
};

class WmsLayerTable : public ::testing::TestWithParam<LayerCase> {};

// The systems are compared with order and repeats: roads offers EPSG:4326 and CRS:84 in its first
// layer and EPSG:4326 again in its second, which makes three entries. A layer with no accepted
// code, such as mercator, stays in the map with an empty list.
TEST_P(WmsLayerTable, ReadsTheLayersLabelAndOfferedSystems)
{
  const LayerCase& c = GetParam();
  const WmsCapabilities capabilities = Read(c.document);
  const auto layer = capabilities.layers.find(c.layer);
  ASSERT_NE(layer, capabilities.layers.end());
  EXPECT_EQ(layer->second.label, c.label);
  EXPECT_EQ(layer->second.coordinateSystems, c.systems);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, WmsLayerTable,
    ::testing::Values(
        // Lower case and a trailing blank are not the offered code; the later label of a name given twice
        // wins and both layers' systems are collected.
        LayerCase{"NameGivenTwice", kWms130Capabilities, "roads", "Streets", {"EPSG:4326", "CRS:84", "EPSG:4326"}},
        LayerCase{"OnlyWebMercator", kWms130Capabilities, "mercator", "Mercator only", {}},
        // Not inherited from the outer layers; a layer without a title shows its name.
        LayerCase{"InnerLayerWithoutTitle", kWms130Capabilities, "inner", "inner", {"CRS:84"}},
        // 1.1.1 reads SRS, not CRS; an empty title gives the name.
        LayerCase{"OldVersionReadsSrs", kWms111Capabilities, "parcels", "parcels", {"EPSG:4326"}},
        LayerCase{"OldVersionCrs84", kWms111Capabilities, "rivers", "Rivers", {"CRS:84"}}),
    [](const auto& info) { return std::string(info.param.name); });

// There are six labels but five names, because both roads layers add a label while the map holds
// one entry for them.
TEST(WmsCapabilities, ListsFormatsAndLabelsInDocumentOrderAndNamesInNameOrder)
{
  const WmsCapabilities capabilities = Read(kWms130Capabilities);
  EXPECT_EQ(capabilities.formats, (Strings{"image/png", "image/jpeg"}));
  // The unnamed outer layer adds nothing; its inner layers are walked depth first.
  EXPECT_EQ(capabilities.layerLabels, (Strings{"Roads", "Mercator only", "inner", "Streets", "Shared", "Shared"}));
  Strings names;
  for (const auto& [name, layer] : capabilities.layers)
    names.push_back(name);
  EXPECT_EQ(names, (Strings{"aerial", "inner", "mercator", "photo", "roads"}));
}

TEST(WmsCapabilities, ALabelSharedByTwoNamesOffersBothNamesSystems)
{
  const WmsCapabilities capabilities = Read(kWms130Capabilities);
  // The layers are visited in name order, so aerial gives EPSG:4326 before photo gives CRS:84.
  // "Roads" finds nothing although it is still among the labels, because the later "Streets"
  // replaced it in the map entry.
  EXPECT_EQ(CoordinateSystemsOfLabel(capabilities, "Shared"), (Strings{"EPSG:4326", "CRS:84"}));
  EXPECT_EQ(CoordinateSystemsOfLabel(capabilities, "Roads"), Strings{});
}

TEST(WmsCapabilities, ElementsAreMatchedByTheirLocalNames)
{
  const WmsCapabilities capabilities =
      Read(R"(<w:WMS_Capabilities xmlns:w="http://www.opengis.net/wms"><w:Capability><w:Request><w:GetMap>)"
           R"(<w:Format>image/png</w:Format></w:GetMap></w:Request><w:Layer><w:Name>a</w:Name><w:CRS>CRS:84</w:CRS>)"
           R"(</w:Layer></w:Capability></w:WMS_Capabilities>)");
  EXPECT_EQ(capabilities.formats, Strings{"image/png"});
  ASSERT_EQ(capabilities.layers.count("a"), 1u);
  EXPECT_EQ(capabilities.layers.at("a").coordinateSystems, Strings{"CRS:84"});
}

// The result and the error text are expected separately, since a document can be refused without
// any error text.
struct FailureCase {
  const char* name;
  const char* document;
  bool read;
  bool errorEmpty;
};

class WmsDocumentTable : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WmsDocumentTable, AcceptsOrRefusesTheDocument)
{
  const FailureCase& c = GetParam();
  WmsCapabilities capabilities;
  // Both outputs start with old contents, so the checks below show that the parser clears them
  // even when it refuses the document.
  capabilities.formats = {"left over"};
  std::string error = "left over";
  EXPECT_EQ(ParseWmsCapabilities(c.document, capabilities, error), c.read);
  EXPECT_EQ(error.empty(), c.errorEmpty) << error;
  EXPECT_TRUE(capabilities.formats.empty());
  EXPECT_TRUE(capabilities.layerLabels.empty());
}

// A known root without a Capability element is refused silently, while text that is not
// well-formed XML is refused with an error. An unknown root counts as read but yields nothing, not
// even its layer x.
INSTANTIATE_TEST_SUITE_P(Documents, WmsDocumentTable,
                         ::testing::Values(FailureCase{"NewVersionWithoutCapability",
                                                       "<WMS_Capabilities><Service/></WMS_Capabilities>", false, true},
                                           FailureCase{"OldVersionWithoutCapability", "<WMT_MS_Capabilities/>", false,
                                                       true},
                                           FailureCase{"OtherRootIsEmpty",
                                                       "<ServiceExceptionReport><Capability><Layer><Name>x</Name>"
                                                       "</Layer></Capability></ServiceExceptionReport>",
                                                       true, true},
                                           FailureCase{"NotXml", "Internal server error", false, false},
                                           FailureCase{"CutOff", "<WMS_Capabilities><Capability><Layer>", false, false},
                                           FailureCase{"Empty", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A walk that called itself for each level could exhaust the stack at 100,000 levels. Only the
// innermost layer has a name, and unnamed layers add no label, so exactly one is expected.
TEST(WmsCapabilities, DeeplyNestedLayersAreWalkedWithoutRecursion)
{
  std::string document = "<WMS_Capabilities><Capability>";
  constexpr int kDepth = 100000;
  for (int level = 0; level < kDepth; ++level)
    document += "<Layer>";
  document += "<Name>deep</Name>";
  for (int level = 0; level < kDepth; ++level)
    document += "</Layer>";
  document += "</Capability></WMS_Capabilities>";
  const WmsCapabilities capabilities = Read(document);
  EXPECT_EQ(capabilities.layerLabels, Strings{"deep"});
}

}  // namespace
