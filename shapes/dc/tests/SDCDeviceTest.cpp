/*
 * Checks what a drawing context does to the device it is attached to and what it gives back. The
 * tests take a snapshot of the device, paint through the context and directly on the device, end
 * the context by destroying or detaching it, and compare snapshots. An ordinary context restores
 * everything in the snapshot, whereas a printing or output context leaves the mapping mode
 * changed. Copying settings between contexts and reading the profile at construction are covered
 * too.
 */
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace sdc_device_test {
const kDgmScale kInchFoot(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// The device state a context must give back.
struct DeviceState {
  // The state is held by value, so a snapshot stays as it was while other objects are selected
  // into the device.
  CFont font;
  CPen pen;
  CBrush brush;
  COLORREF text = 0;
  COLORREF background = 0;
  int bkMode = 0;
  int rop2 = 0;
  int mapMode = 0;
  friend bool operator==(const DeviceState&, const DeviceState&) = default;
};

DeviceState StateOf(const CDC& dc)
{
  // The values must follow the order of the fields: text and background colours share a type, as
  // do the three modes, so a swap would compile unnoticed.
  return {dc.GetCurrentFont(), dc.GetCurrentPen(), dc.GetCurrentBrush(), dc.GetTextColor(),
          dc.GetBkColor(),     dc.GetBkMode(),     dc.GetROP2(),         dc.GetMapMode()};
}

// Changes everything a paint changes, through the context and behind its back.
void Paint(SDC& sdc)
{
  CDC& dc = *sdc.Qry_OutputDC();
  sdc.SetBkColor(0x00FF00);
  LOGPEN pen;
  pen.lopnColor = 0x0000FF;
  pen.lopnWidth = {3, 0};
  sdc.SelectPenRecord(pen);
  LOGBRUSH brush;
  brush.lbColor = 0xFF0000;
  sdc.SelectBrushRecord(brush);
  CFont font;
  font.CreateFont(-30, 0, 0, 0, 700, false, false, false, "Sans");
  // From here the device is changed directly and the context is not told, so it can only undo this
  // from what it noted or saved before the paint.
  dc.SelectObject(font);
  dc.SetTextColor(0x00FFFF);
  dc.SetBkMode(TRANSPARENT);
  dc.SetROP2(R2_XORPEN);
  // This leaves the device in MM_ISOTROPIC, which the tests look for as proof that the mapping was
  // touched.
  sdc.Exec_SetMappingAt(RECT{0, 0, 40, 40}, SPoint(100, 100));
}

class SdcDevice : public testing::Test {
protected:
  // Gives the device a font, pen, brush and colours of its own, so that a context restoring mere
  // defaults would fail the comparison.
  SdcDevice()
  {
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, false, false, false, "Serif");
    m_dc.SelectObject(font);
    m_dc.SelectObject(CPen(PS_DASH, 0, 0x101010));
    m_dc.SelectObject(CBrush(0x202020));
    m_dc.SetTextColor(0x303030);
    m_dc.SetBkColor(0x404040);
  }

  TempProfile m_profile;
  CBitmap m_bitmap{40, 40, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
};

TEST_F(SdcDevice, ADestroyedContextLeavesTheDeviceAsItWas)
{
  const DeviceState before = StateOf(m_dc);
  {
    SDC sdc(&m_dc, kInchFoot, false);
    EXPECT_EQ(StateOf(m_dc), before);  // building changes nothing
    Paint(sdc);
    EXPECT_EQ(m_dc.GetMapMode(), MM_ISOTROPIC);
    EXPECT_NE(StateOf(m_dc), before);
  }
  EXPECT_EQ(StateOf(m_dc), before);
}

TEST_F(SdcDevice, PrintingAndOutputContextsRestoreOnlyObjectsAndColours)
{
  TempFolder folder;
  CDC printer = CDC::ForDocument(DeviceKind::Pdf, (folder.Path() / "page.pdf").string(), 2, 2, 96);
  ASSERT_TRUE(printer.IsValid());
  struct {
    const char* name;
    CDC* dc;
    bool output;
  } cases[] = {{"printing", &printer, false}, {"output flag", &m_dc, true}};
  for (const auto& c : cases) {
    // Both cases need a known starting mode, because the context will not put the mode back.
    c.dc->SetMapMode(MM_TEXT);
    const DeviceState before = StateOf(*c.dc);
    {
      SDC sdc(c.dc, kInchFoot, c.output);
      Paint(sdc);
    }
    DeviceState after = StateOf(*c.dc);
    EXPECT_EQ(after.mapMode, MM_ISOTROPIC) << c.name;  // no saved state to return to
    // The mode was checked on its own above; setting it equal lets one comparison cover all the
    // other fields.
    after.mapMode = before.mapMode;
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST_F(SdcDevice, AttachAndDetach)
{
  const DeviceState before = StateOf(m_dc);
  SDC sdc;
  EXPECT_EQ(sdc.Qry_OutputDC(), nullptr);
  sdc.Exec_AttachDC(&m_dc);
  EXPECT_EQ(sdc.Qry_OutputDC(), &m_dc);
  EXPECT_EQ(sdc.Qry_AttribDC(), &m_dc);
  // A context built without a device was given no scale either, so it is set here before the
  // mapping is made.
  sdc.SetScale(kInchFoot, 1.0);
  Paint(sdc);
  EXPECT_NE(sdc.Qry_CurrentPen(), nullptr);
  // The restoring happens at the detach, while the context is still alive, and its cached pen is
  // let go as well.
  EXPECT_EQ(sdc.Exec_DetachDC(), &m_dc);
  EXPECT_EQ(sdc.Qry_OutputDC(), nullptr);
  EXPECT_EQ(sdc.Qry_CurrentPen(), nullptr);
  EXPECT_EQ(StateOf(m_dc), before);
}

TEST_F(SdcDevice, CopySettingsTakesMappingColoursAndFlagsOnly)
{
  // The source draws on a second device, so the checks on m_dc below show that copying writes to
  // the target's device too.
  CBitmap otherBitmap(40, 40, 32);
  CDC otherDc = CDC::ForBitmap(otherBitmap);
  SDC source(&otherDc, kInchFoot, true);
  source.Exec_FitRect(RECT{0, 0, 40, 40}, SRect(0, 100, 100, 0), 0);
  source.SetBkColor(0x112233);
  source.SetTextColor(0x445566);
  source.SetTextBkColor(0x778899);
  // These two modes are set on the source's device, not its context, and still reach the other
  // device.
  otherDc.SetBkMode(TRANSPARENT);
  otherDc.SetROP2(R2_NOT);
  source.SetEditorFlag(true);
  RecordingDrawingWindow window;
  source.SetWindow(&window);
  source.SetMetafileFlag(true);
  source.SetFormEntryFlag(true);
  source.SetOptionWord(0, 7);
  source.SetOptionWord(1, 8);
  source.SetOptionWord(2, 9);
  source.SetTextScale(0.5);
  int record = 0;
  source.SetOutputRecord(&record);
  source.SetGrayMode(SDC::kGrayAlways);
  // Differs from the 1 that a new context has, so that the check below can tell an alignment left
  // alone from a copied one.
  source.SetHorzAlign(2);

  SDC copy(&m_dc, kDgmScale(), false);
  copy.Exec_CopySettings(source);
  EXPECT_EQ(copy.Qry_MappingCache(), source.Qry_MappingCache());
  // The device's actual mapping has to match as well as the cached one, or later conversions and
  // drawing would disagree.
  EXPECT_EQ(copy.Qry_Mapping(), source.Qry_MappingCache());
  EXPECT_EQ(copy.Qry_WorldToDeviceX(50), source.Qry_WorldToDeviceX(50));
  EXPECT_EQ(copy.Qry_Zoom(), source.Qry_Zoom());
  EXPECT_EQ(copy.Qry_BkColor(), 0x112233u);
  EXPECT_EQ(m_dc.GetBkColor(), 0x112233u);
  EXPECT_EQ(copy.Qry_TextColor(), 0x445566u);
  EXPECT_EQ(copy.Qry_TextBkColor(), 0x778899u);
  EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(m_dc.GetROP2(), R2_NOT);
  EXPECT_TRUE(copy.Qry_OutputFlag());
  EXPECT_TRUE(copy.Qry_EditorFlag());
  EXPECT_EQ(copy.Qry_Window(), &window) << "the window goes with the editor flag";
  EXPECT_TRUE(copy.Qry_MetafileFlag());
  EXPECT_TRUE(copy.Qry_FormEntryFlag());
  // Of the three option words, the first is left out of the copy: 7 was set and the target still
  // has 0.
  EXPECT_EQ(copy.Qry_OptionWord(0), 0);
  EXPECT_EQ(copy.Qry_OptionWord(1), 8);
  EXPECT_EQ(copy.Qry_OptionWord(2), 9);
  EXPECT_EQ(copy.Qry_TextScaleX(), 0.5);
  EXPECT_EQ(copy.Qry_OutputRecord(), nullptr);
  // Not copied: grey mode, alignment, the scale.
  EXPECT_EQ(copy.Qry_GrayMode(), SDC::kGrayNone);
  EXPECT_EQ(copy.Qry_HorzAlign(), 1);
  EXPECT_EQ(copy.Qry_Scale(), kDgmScale());
}

TEST_F(SdcDevice, SettingsReadAtConstruction)
{
  {
    // The cache size is out of range as well, which must not keep the context from being built.
    TempProfile off("[Visual]\r\nGrayInactiveLayers=0\r\n[GDI]\r\nCacheSize=99\r\n");
    SDC sdc(&m_dc, kInchFoot, false);
    EXPECT_FALSE(sdc.Qry_GrayInactiveLayers());
    EXPECT_EQ(sdc.Qry_ReadingOrder(), 0);
  }
  // With the inner profile gone the setting is absent, and greying is on by default.
  SDC sdc(&m_dc, kInchFoot, false);
  EXPECT_TRUE(sdc.Qry_GrayInactiveLayers());
}
}  // namespace sdc_device_test
