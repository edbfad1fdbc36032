/*
 * Checks a component that keeps its key and value items as one text, separated by semicolons or
 * line breaks. SetValue edits that text in place, Qry_Values parses it into a map, and Qry_Value
 * looks up a single key. The component can be serialized but is left out when a style is copied.
 */
#include "shapes/styles/ksAnnot.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksLn.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {
TEST(ksAnnot, SetValue)
{
  struct Case {
    const char* name;
    const char* text;
    const char* key;
    const char* value;
    const char* expected;
  };
  // Replacing an item keeps its place but writes the key as given, so COLOR becomes color.
  // Removing an item takes one separator with it, and an appended item starts after a line break
  // even if the others use semicolons.
  const Case cases[] = {
      {"an empty value removes the item", "a=1;Color=red;b=2", "Color", "", "a=1;b=2"},
      {"the key is found without regard to case", "a=1;COLOR=red;b=2", "color", "blue", "a=1;color=blue;b=2"},
      {"a new item goes on its own line", "a=1", "b", "2", "a=1\r\nb=2"},
      {"a first item", "", "b", "2", "b=2"},
      {"removing the last item leaves no separator", "a=1;b=2", "b", "", "a=1"},
      {"removing the only line", "a=1\r\nb=2", "a", "", "b=2"},
      {"an empty value for a missing key changes nothing", "a=1", "z", "", "a=1"},
  };
  for (const Case& c : cases) {
    ksAnnot annot;
    annot.SetText(c.text);
    annot.SetValue(c.key, c.value);
    std::string text;
    EXPECT_TRUE(annot.Qry_Text(text));
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(ksAnnot, Values)
{
  ksAnnot annot;
  // An item without an equals sign counts as a switch and gets the value TRUE.
  annot.SetText("x;y=2");
  std::map<std::string, std::string> values;
  annot.Qry_Values(values);
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"x", "TRUE"}, {"y", "2"}}));

  // The map trims keys and values and skips items that lack a key or a value, so b=, =3 and the
  // empty item between the semicolons all disappear.
  annot.SetText(" a = 1 \r\nb=\n=3;;c= z");
  values.clear();
  annot.Qry_Values(values);
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"a", "1"}, {"c", "z"}}));
  // The single lookup differs from the map: it keeps the leading space. It also respects case,
  // unlike SetValue, so C finds nothing.
  EXPECT_EQ(annot.Qry_Value("c"), " z");
  EXPECT_EQ(annot.Qry_Value("C"), "");
}

TEST(ksAnnot, NeverCopied)
{
  kStyle source;
  source.InsertNext(std::make_unique<ksAnnot>());
  source.Qry_Annot()->SetText("a=1");
  // The line is appended behind the annotation, so the copy has to skip one component and still go
  // on to the next.
  source.SetLineColor(RGB(1, 2, 3), 0);
  kStyle copy(source);
  EXPECT_EQ(copy.Qry_Annot(), nullptr);
  EXPECT_NE(copy.Qry_Ln(), nullptr) << "the components behind it are copied";
}

TEST(ksAnnot, Record)
{
  ksAnnot annot;
  annot.SetText("k=v");
  const Bytes stored = Store([&](CArchive& ar) { annot.Serialize(ar); });
  // The 0x03 is the length byte the archive writes before the three characters of the string.
  EXPECT_EQ(stored, Concat({{0x01, 0x03}, Text("k=v"), {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}}));
  ksAnnot loaded;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_Value("k"), "v");
}
}  // namespace
