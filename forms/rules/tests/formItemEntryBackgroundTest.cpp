// The form entry background of an item: its validation bits and its value check pick one of the five
// [Colors] brushes, painted over its bounds on an image surface; read-only and linked items are not
// painted.

#include "core/testing/GlobalsFixture.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/tests/ValuedItem.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"

#include <gtest/gtest.h>

namespace entry_background_test {
namespace {
// Five distinct background colours, and a surface colour none of them has.
constexpr COLORREF kRequiredNo = 0x102030;
constexpr COLORREF kRequiredYes = 0x405060;
constexpr COLORREF kWarning = 0x708090;
constexpr COLORREF kError = 0xA0B0C0;
constexpr COLORREF kForSave = 0xD0E0F0;
constexpr COLORREF kSurface = 0xFFFFFF;
// As an item's line colour this counts as having no line, the condition for the normal fill. An
// item with a black line is filled only when a validation colour applies.
constexpr COLORREF kLineNone = 0xFFFFFFFF;
constexpr COLORREF kLineBlack = 0x000000;

struct BackgroundCase {
  const char* name;
  // The property's text, read as a sum of bits; an empty text counts as 0.
  const char* rule;
  const char* value;
  COLORREF line;
  bool readOnly;
  const char* linkItem;
  // False turns off the form entry flag, after which the validation colours no longer apply and
  // only the normal fill is left.
  bool onForm;
  COLORREF expected;
};

// 96 is 64 + 32: 32 alone gives the error colour, so the 64 bit brings the required-for-save
// colour and wins over it. 144 is 128 + 16: the check fails, and 16 picks a colour only for a
// passing empty value, so the normal fill is used, in the required colour as 144 is not below 32.
const BackgroundCase kCases[] = {
    {"WarningForAnEmptyPassingValue", "16", "", kLineBlack, false, "", true, kWarning},
    {"AValueIsPaintedNormally", "16", "x", kLineNone, false, "", true, kRequiredNo},
    {"AFailureRequiredForSave", "96", "", kLineBlack, false, "", true, kForSave},
    {"AFailureAsAnError", "32", "", kLineBlack, false, "", true, kError},
    {"AFailureWithoutColourBitsFallsThrough", "144", "", kLineNone, false, "", true, kRequiredYes},
    {"APassingRequiredItemWithoutLine", "32", "x", kLineNone, false, "", true, kRequiredYes},
    {"ANotRequiredItemWithoutLine", "", "x", kLineNone, false, "", true, kRequiredNo},
    {"AnItemWithALineIsNotFilled", "32", "x", kLineBlack, false, "", true, kSurface},
    {"ReadOnlyIsNotPainted", "96", "", kLineNone, true, "", true, kSurface},
    {"ALinkedItemIsNotPainted", "96", "", kLineNone, false, "Incident!Date", true, kSurface},
    {"OffTheFormOnlyTheRequiredFill", "96", "", kLineNone, false, "", false, kRequiredYes},
};

class EntryBackgroundTest : public GlobalsFixture, public testing::WithParamInterface<BackgroundCase> {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    // The colours are written as decimal numbers, 0x102030 as 1056816, and must be in the profile
    // before LoadAsCurrent reads it.
    m_install.WriteProfile("[Colors]\r\nFormItemBgRequiredNo=" + std::to_string(kRequiredNo) +
                           "\r\nFormItemBgRequiredYes=" + std::to_string(kRequiredYes) +
                           "\r\nFormItemBgIfInvalidWarning=" + std::to_string(kWarning) +
                           "\r\nFormItemBgIfInvalidError=" + std::to_string(kError) +
                           "\r\nFormItemBgRequiredForSave=" + std::to_string(kForSave) + "\r\n");
    LoadAsCurrent();
    kDrawing* added = workbook.Exec_AddDrawing(
        std::make_unique<kDrawing>("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    form = added;
    // Draw_EntryBackground finds the layer by this exact name; under another one no validation
    // colour would be chosen.
    layer = form->Exec_AddLayer("Form Entry");
    // Gives unpainted pixels a known colour, which the cases without a fill expect.
    device.FillSolidRect(RECT{0, 0, 64, 64}, kSurface);
    dc.Exec_FitRect(RECT{0, 0, 64, 64}, SRect(0, 100, 200, 0), 0);
    dc.SetDocContext(&document, form->Qry_Id(), &workbook);
    dc.SetFormEntryFlag(true);
  }

  kWrkBk workbook;
  kDrawing* form = nullptr;
  kLayer* layer = nullptr;
  FakeDocument document;
  CBitmap bitmap{64, 64, 32};
  CDC device = CDC::ForBitmap(bitmap);
  // The bitmap, device and dc are each built on the one before, so their declaration order
  // matters.
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000), false};
};

TEST_P(EntryBackgroundTest, PaintsTheBackgroundTheRulesCallFor)
{
  const BackgroundCase& c = GetParam();
  auto owned = std::make_unique<ValuedItem>("Item", c.value);
  // Taken before the pointer is moved into the layer, so the item can still be reached afterwards.
  ValuedItem& item = *owned;
  item.SetProperty(formItem::kPropValidationRule, c.rule);
  item.SetProperty(formItem::kPropLinkItem, c.linkItem);
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnly);
  item.Qry_Style().SetLineColor(viColor(c.line));
  layer->Exec_AddShape(std::move(owned), false);
  if (!c.onForm)
    dc.SetFormEntryFlag(false);

  item.Draw_EntryBackground(dc);
  const RECT bounds = dc.WorldToDevice(item.Qry_Bounds());
  // The centre pixel lies well inside the bounds, so rounding at the edges cannot affect the
  // result.
  EXPECT_EQ(device.GetPixel((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryBackgroundTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace entry_background_test
