/*
 * Runs value items through a CArchive and checks what comes back, for the current record layout
 * and for an older one. Archived collects the bytes that a lambda writes, and Load hands such
 * bytes to the shape's own Serialize. A record begins with its schema byte. For an older record
 * the tests write that byte themselves, call the formItem part directly and append the fields of
 * that layout, so that loading has to take the upgrade path. One test loads into an item already
 * in use, because its line cache lies outside the record.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/tests/ArchiveBytes.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace value_item_archive_test {
using Bytes = ArchiveBytes;

const cfRect kBox(SRect(0, 100, 200, 0));

void Load(const Bytes& bytes, kShape& shape)
{
  LoadArchived(bytes, [&](CArchive& ar) { shape.Serialize(ar); });
}

// A text box with a text component whose font, alignments, margin and fill are not the defaults.
fiText StyledText()
{
  fiText text(kBox, "Notes");
  text.Exec_SetTextValue("first line");
  LOGFONT font{};
  InitDefaultLogFont(font);
  font.lfHeight = 320;
  font.lfWeight = 700;
  ksText& component = *text.Qry_Style().Qry_Text();
  component.SetFont(font);
  // Both alignments and the margin must be nonzero here: SchemaOneTextIsUpgraded expects 0 for all
  // three after loading and would otherwise pass without any upgrade.
  component.SetHorzAlign(2);
  component.SetVertAlign(1);
  component.SetMargin(40);
  text.Qry_Style().SetFill(viColor(0x00FF00), 1);
  text.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical, true);
  text.SetFlag(formItem::kFlagSet, formItem::kTextMultiline, true);
  return text;
}

TEST(ValueItemArchive, TextRecordsStartWithSchemaTwoAndReadBackWhole)
{
  fiText text = StyledText();
  const Bytes bytes = Archived([&](CArchive& ar) { text.Serialize(ar); });
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.front(), 2);
  fiText loaded;
  Load(bytes, loaded);
  EXPECT_EQ(loaded.GetName(), "first line");
  EXPECT_NE(loaded.Qry_Flag(formItem::kFlagSet, formItem::kTextMultiline), 0u) << "a current record is not upgraded";
  EXPECT_NE(loaded.Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical), 0u);
}

TEST(ValueItemArchive, SchemaOneTextIsUpgraded)
{
  fiText text = StyledText();
  const Bytes bytes = Archived([&](CArchive& ar) {
    // The cast selects the one-byte insertion; a plain 1 is an int and would put extra bytes in
    // front of the base part.
    ar << static_cast<BYTE>(1);
    // The qualified call bypasses fiText's own Serialize, which would write schema byte 2.
    text.formItem::Serialize(ar);
  });
  fiText loaded;
  Load(bytes, loaded);
  EXPECT_NE(loaded.Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect), 0u);
  EXPECT_NE(loaded.Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextConstrain), 0u);
  EXPECT_EQ(loaded.Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical), 0u);
  EXPECT_EQ(loaded.Qry_Flag(formItem::kFlagSet, formItem::kTextMultiline), 0u);
  const ksText* component = loaded.Qry_Style().Qry_Text();
  ASSERT_NE(component, nullptr);
  LOGFONT defaults{};
  InitDefaultLogFont(defaults);
  EXPECT_STREQ(component->Qry_LogFont().lfFaceName, defaults.lfFaceName);
  EXPECT_EQ(component->Qry_LogFont().lfHeight, -200);
  EXPECT_EQ(component->Qry_LogFont().lfWeight, 400);
  // Starts at a value no check expects, so a 0 must come from the query.
  BYTE align = 9;
  ASSERT_TRUE(component->Qry_HorzAlign(align));
  EXPECT_EQ(align, 0);
  ASSERT_TRUE(component->Qry_VertAlign(align));
  EXPECT_EQ(align, 0);
  EXPECT_EQ(component->Qry_Margin(), 0);
  // Starts nonzero because the result of Qry_FillType is not checked: if the query wrote nothing,
  // the 1 would remain and the check would fail.
  WORD fillType = 1;
  loaded.Qry_Style().Qry_FillType(fillType);
  EXPECT_EQ(fillType, 0) << "the fill is cleared";
  EXPECT_EQ(loaded.GetName(), "first line");
}

TEST(ValueItemArchive, LoadingATextEmptiesItsLineCache)
{
  fiText text(kBox, "Notes");
  text.Exec_SetTextValue("kept");
  const Bytes bytes = Archived([&](CArchive& ar) { text.Serialize(ar); });
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc(&device, kDgmScale(), false);
  std::string rest;
  text.Exec_LayoutLines(dc, rest);
  ASSERT_FALSE(text.Qry_LineCache().empty());
  // Loads into the same item, since a fresh one would have no cached lines to lose.
  Load(bytes, text);
  EXPECT_TRUE(text.Qry_LineCache().empty());
}

TEST(ValueItemArchive, ComboRecordsOfBothSchemasGiveThePair)
{
  fiCombo combo(kBox, "Make");
  combo.SetProperty(fiCombo::kPropComboOutVisual, "2");
  combo.Exec_SetPair("FO", "Ford");
  const Bytes current = Archived([&](CArchive& ar) { combo.Serialize(ar); });
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.front(), 3);
  fiCombo loaded;
  Load(current, loaded);
  EXPECT_EQ(loaded.Qry_Code(), "FO");
  EXPECT_EQ(loaded.Qry_ComboText(), "Ford");

  fiCombo older(kBox, "Make");
  const Bytes schema2 = Archived([&](CArchive& ar) {
    ar << static_cast<BYTE>(2);
    older.formItem::Serialize(ar);
    // After the base part, schema 2 holds the code and then the text; swapping them would swap the
    // loaded pair.
    ar << std::string("CH") << std::string("Chevrolet");
  });
  fiCombo upgraded;
  Load(schema2, upgraded);
  EXPECT_EQ(upgraded.Qry_Code(), "CH");
  EXPECT_EQ(upgraded.Qry_ComboText(), "Chevrolet");
}

TEST(ValueItemArchive, CheckBoxRecordsOfBothSchemasGiveTheState)
{
  const struct {
    const char* name;
    BYTE state;
    bool checked;
  } cases[] = {{"a set state byte checks", 1, true}, {"a zero state byte unchecks", 0, false}};
  for (const auto& c : cases) {
    fiCBox box(kBox, "Damaged", "");
    // The box is put in the opposite state first, so the separate state byte has to win over
    // whatever the base part recorded.
    box.SetChecked(!c.checked);
    const Bytes schema1 = Archived([&](CArchive& ar) {
      ar << static_cast<BYTE>(1);
      box.formItem::Serialize(ar);
      ar << c.state << std::string("no longer used");
    });
    fiCBox loaded;
    Load(schema1, loaded);
    EXPECT_EQ(loaded.Qry_Checked(), c.checked) << c.name;
    EXPECT_EQ(loaded.GetName(), c.checked ? "1" : "0") << c.name;
  }
  // No SetChecked is needed: the constructor with a group leaves the box checked.
  fiCBox box(kBox, "Damaged", "Damage");
  const Bytes current = Archived([&](CArchive& ar) { box.Serialize(ar); });
  EXPECT_EQ(current.front(), 2);
  fiCBox loaded;
  Load(current, loaded);
  EXPECT_TRUE(loaded.Qry_Checked());
  EXPECT_EQ(loaded.Qry_Group(), "Damage");
}

TEST(ValueItemArchive, TheGroupConstructorSquaresChecksAndGroups)
{
  // 300 wide and 100 high, so equal sides can only come from the constructor.
  fiCBox grouped(cfRect(SRect(0, 100, 300, 0)), "A", "Colour");
  EXPECT_EQ(grouped.Qry_Bounds().Width(), grouped.Qry_Bounds().Height());
  EXPECT_TRUE(grouped.Qry_Checked());
  EXPECT_EQ(grouped.Qry_Group(), "Colour");
  fiCBox alone(cfRect(SRect(0, 100, 300, 0)), "B", "");
  EXPECT_EQ(alone.Qry_Property(formItem::kPropGroup), "");
}

}  // namespace value_item_archive_test
