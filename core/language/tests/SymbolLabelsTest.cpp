/*
 * Checks that the label elements of a symbol library document take their texts from the language
 * source, in a section named after the library's file. The test installs a fake source, translates
 * a small document, then walks the result and compares it with the expected list.
 */
#include "core/language/SymbolLabels.h"

#include "core/language/LanguageStringSource.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {
TEST(SymbolLabels, ReplacesLabelTextsFromTheLibrarySection)
{
  std::string seenSection;
  const LanguageStringSource previous = SetLanguageStringSource(
      [&seenSection](std::string_view section, std::string_view key, std::string_view defaultValue) {
        seenSection = section;
        // std::less<> lets find take the string_view without building a std::string first.
        static const std::map<std::string, std::string, std::less<>> texts{{"car", "Auto"}, {"tree", "Baum"}};
        const auto it = texts.find(key);
        return section == "SymbolLibrary-Vehicles" && it != texts.end() ? it->second : std::string(defaultValue);
      });
  XmlCursor doc;
  // Covers the tag in three letter cases and at several depths, and the elements that must keep
  // their text: an empty key, an unknown key, no key, and the different tag "labels".
  ASSERT_TRUE(
      doc.Parse("<lib><label key=\"car\">Car</label>"
                "<group><LABEL key=\"tree\">Tree</LABEL><item><Label key=\"car\">x</Label></item></group>"
                "<label key=\"\">Keep</label><label key=\"none\">Untranslated</label><label>Plain</label>"
                "<labels key=\"car\">Other tag</labels></lib>"));
  TranslateSymbolLibraryLabels(doc, "C:\\Symbols\\Vehicles.xml");
  EXPECT_EQ(seenSection, "SymbolLibrary-Vehicles");
  // Every element's name and own text, depth first.
  std::vector<std::string> texts;
  doc.Reset();
  int depth = 0;
  // When FindNext has no further sibling, the walk climbs back to the parent. Depth counts the
  // successful Enter calls, so running out of siblings at depth 0 ends the loop.
  for (;;) {
    if (doc.FindNext()) {
      texts.push_back(doc.Name() + ":" + doc.Data());
      depth += doc.Enter() ? 1 : 0;
      continue;
    }
    if (depth-- == 0)
      break;
    doc.Leave();
  }
  const std::vector<std::string> expected{
      "lib:",       "label:Auto",         "group:",      "LABEL:Baum",       "item:", "Label:Auto",
      "label:Keep", "label:Untranslated", "label:Plain", "labels:Other tag",
  };
  EXPECT_EQ(texts, expected);
  // The fake refers to the local seenSection, so it has to be replaced before the test returns.
  SetLanguageStringSource(previous);
}
}  // namespace
