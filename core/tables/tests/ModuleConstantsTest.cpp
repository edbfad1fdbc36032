/*
 * Holds the module's constant texts, arrays and two small classifiers to literal expected values,
 * so a changed text or rule shows up as a failed comparison. Most tests walk a local table of
 * cases, and a failing case does not stop the ones after it. The Base64 helper ties the alphabet
 * and the compound file signature to the real encoder, which a second copy of the literals could
 * not do. The tests share no state and can run in any order.
 */
#include "core/tables/ModuleConstants.h"

#include "core/tables/BridgeScripts.h"
#include "markup/Base64.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {
// The Base64 text of the bytes without the line breaks of the stored layout.
std::string Base64(std::string_view bytes)
{
  // The encoder's text may be split by CR and LF, so both are dropped before a caller indexes or
  // compares it; a break inside the first ten characters would otherwise upset the signature
  // check.
  std::string text = markup::EncodeBase64(bytes);
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

TEST(ModuleConstants, ExactTexts)
{
  const struct {
    // A string_view compared with a C string compares characters and length, so the closing CR LF
    // of the XML declaration counts as part of the expected text.
    std::string_view actual;
    const char* expected;
  } cases[] = {
      {kXmlFileExtension, ".xml"},
      {kXmlDeclaration, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"},
      {kLocalisedTextKey, "LocText"},
      {kZerurizTextKey, "FsetText"},
      {kCustomTextKey, "CustText"},
      {kExcludeCustomKey, "ExcludeCust"},
      {kReportPlaceholders[0].key, "CASE_NUMBER"},
      {kReportPlaceholders[0].label, "Case Number:"},
      {kReportPlaceholders[1].label, "Date:"},
      {kReportPlaceholders[2].key, "LOCATION"},
      {kReportPlaceholders[3].label, "Narrative:"},
      {kReportPlaceholders[4].key, "DIAGRAM_DESCRIPTION"},
      {kReportPlaceholders[4].label, "Description:"},
      {kPrintPageNumber, "PrintPageNumber"},
      {kContinuedFromPageNumber, "ContinuedFromPageNumber"},
      {kPrintCustomerName, "PrintCustomerName"},
      {kPrintRowNumber, "PrintRowNumber"},
      {kPrintRowEntryTimestamp, "PrintRowEntryTimestamp"},
      {kPrintCasebookName, "PrintCasebookName"},
      {kPrintRowClassification, "PrintRowClassification"},
      {kSectionZerurizTables, "Zeruriz Tables"},
      {kSectionImageMetadata, "Image Metadata"},
      {kSectionAttachmentMetadata, "Attachment Metadata"},
      {kSectionDiagramPage, "Diagram Page"},
      {kSectionOtherAttachments, "Other Attachments"},
      {kScriptFileExtension, ".lua"},
      {kDictionaryExtensionNoDot, "dic"},
      {kDefaultSpellLanguageName, "English(United States)"},
      {kBaseDictionaryPattern, "*Hunspell.dic"},
      {kDictionaryExtension, ".dic"},
      {kAffixExtension, ".aff"},
      {kFormFilterPath, "/*/formfilter/"},
      {kItemFilterPath, "/*/itemfilter/"},
      {kSymbolConfigFileName, "SymbolConfig.xml"},
      {kTemplateConfigFileName, "TemplateConfig.xml"},
      {kStoreDiagramOptions,
       R"({"image": true, "margin" : 0, "width" : 800, "height" : 800, "includePrefix" : false, "format" : "image/png", "ignoreMapError" : true})"},
      {kPublishPrefix, R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.)"},
      {kPublishSuffix, ");});"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.actual, c.expected);
  // Position matters as well as spelling: the same names in another order fail the comparison.
  const std::array<std::string_view, 6> formAttributes{"context", "name", "property", "guid", "limit", "scan"};
  const std::array<std::string_view, 7> itemAttributes{"name",     "namematch", "namesearch", "alias",
                                                       "property", "type",      "id"};
  EXPECT_EQ(kFormFilterAttributes, formAttributes);
  EXPECT_EQ(kItemFilterAttributes, itemAttributes);
}

// Both agree with the encoder of the stored Base64 texts.
TEST(ModuleConstants, Base64AlphabetAndCompoundFileSignature)
{
  // Fatal on purpose, because the loop below indexes the alphabet up to 63.
  ASSERT_EQ(kBase64Alphabet.size(), 64u);
  // The first Base64 digit carries the top six bits of the first byte, so shifting by two puts the
  // value exactly there. Value 1 becomes byte 4, which encodes as BA== and yields B.
  for (unsigned value = 0; value < 64; ++value)
    EXPECT_EQ(Base64(std::string(1, static_cast<char>(value << 2))).front(), kBase64Alphabet[value]) << value;
  // Three bytes fill four digits without padding: the bits of Man split into 19, 22, 5 and 46,
  // which are T, W, F and u.
  EXPECT_EQ(Base64("Man"), "TWFu");
  // Covers the two digits that are not alphanumeric, and padding: FB FF splits into 62, 63 and 60,
  // then one equals sign fills the group.
  EXPECT_EQ(Base64("\xFB\xFF"), "+/8=");
  const std::string signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Ten digits hold 60 of the signature's 64 bits, so they are the same whatever follows in the
  // file. An eleventh digit would mix in bits of the ninth byte.
  EXPECT_EQ(Base64(signature).substr(0, 10), kCompoundFileBase64Signature);
}

TEST(ModuleConstants, LayerIconIndex)
{
  // Case is ignored but the whole name must match, so Street does not count as Streets. Zero is
  // the answer for a name without an icon, including the empty one.
  const struct {
    const char* name;
    int index;
  } cases[] = {{"Streets", 1}, {"STREETS", 1}, {"symbols", 2},     {"Map", 8},   {"Image", 7},
               {"Vehicle", 0}, {"", 0},        {"IconsLayer1", 0}, {"Street", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(LayerIconIndex(c.name), c.index) << c.name;
  // Shows that two of the names expected to give 0 above are real layer names, so being in this
  // list does not imply an icon index.
  EXPECT_EQ(kSymbolBarLayerNames[9], "Vehicle");
  EXPECT_EQ(kSymbolBarLayerNames[19], "IconsLayer1");
}

TEST(ModuleConstants, ImageExtensions)
{
  // The extension is passed without its dot and must match whole: bmpx fails although it starts
  // with bmp, and .png fails because of the dot.
  const struct {
    const char* extension;
    bool image;
  } cases[] = {{"PNG", true}, {"jpg", true},   {"Tiff", true}, {"bmpx", false},
               {"", false},   {".png", false}, {"svg", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsImageExtension(c.extension), c.image) << c.extension;
}

TEST(ModuleConstants, LegacyExtensionsAreDistinctThreeLetterOnes)
{
  for (const std::string_view family : {".zqt", ".kvd", ".bre"})
    EXPECT_NE(std::find(kLegacyDocumentExtensions.begin(), kLegacyDocumentExtensions.end(), family),
              kLegacyDocumentExtensions.end())
        << family;
  for (std::size_t i = 0; i < kLegacyDocumentExtensions.size(); ++i) {
    // Four characters are the dot and three letters.
    EXPECT_EQ(kLegacyDocumentExtensions[i].size(), 4u);
    EXPECT_EQ(kLegacyDocumentExtensions[i][0], '.');
    // Comparing only with earlier entries covers each pair once.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(kLegacyDocumentExtensions[i], kLegacyDocumentExtensions[j]);
  }
}
}  // namespace
