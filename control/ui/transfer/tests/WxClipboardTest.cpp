/*
 * Exercises the clipboard functions against the toolkit's real clipboard. Content set through them
 * is read back the same way, or directly from wxTheClipboard as another program would see it. The
 * clipboard outlives a single test, so each test first puts there what it relies on. A test takes
 * its own wxClipboardLocker only after its calls to the clipboard functions, or closes it before
 * them, because those open the clipboard themselves and it cannot be opened twice.
 */
#include "control/ui/transfer/WxClipboard.h"

#include "control/ui/WindowProviders.h"
#include "core/display/ClipboardFormats.h"
#include "gdi/objects/Dib.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

namespace wx_clipboard_test {

class WxClipboard : public ::testing::Test {
protected:
  // A failed ASSERT here makes the test framework skip the test body, so no test runs without the
  // toolkit.
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    InstallWindowProviders();
  }
};

// A 2 x 2 bitmap of 8 bits: red and green on the top row, blue and white below, rows bottom-up.
GlobalBlock SmallDib()
{
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biBitCount = 8;
  header.biClrUsed = 4;
  // RGBQUAD lists blue, green, red: {0, 0, 255, 0} is red, and the indices 0 to 3 are red, green,
  // blue and white.
  const std::vector<RGBQUAD> colors = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
  // Two index bytes and two of padding per row. The bottom row is stored first: 2, 3 is blue and
  // white, then 0, 1 is red and green.
  const std::vector<std::uint8_t> bits = {2, 3, 0, 0, 0, 1, 0, 0};
  const std::optional<Dib> dib = Dib::FromParts(header, colors, bits);
  return dib ? GlobalBlock(dib->Packed()) : GlobalBlock();
}

// A null block becomes an empty vector, so a missing format shows up as a failed comparison.
std::vector<BYTE> BytesOf(const GlobalBlock& block)
{
  return block ? std::vector<BYTE>(block.Data(), block.Data() + block.Size()) : std::vector<BYTE>();
}

TEST_F(WxClipboard, TextRoundTrips)
{
  // The bytes C3 84 are one letter in UTF-8, which shows that the text is converted as UTF-8 in
  // both directions.
  ASSERT_TRUE(SetClipboardText("Plan \xC3\x84 1"));
  const wxClipboardLocker open;
  ASSERT_FALSE(!open);
  wxTextDataObject text;
  ASSERT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText().utf8_string(), "Plan \xC3\x84 1");
}

TEST_F(WxClipboard, PrivateBlockRoundTripsUnderItsName)
{
  const UINT format = RegisterClipboardFormat("ZQT156_Cmd");
  // The zero in the middle would cut the block short if it were handled as a C string.
  const std::vector<BYTE> bytes = {1, 0, 2, 0xFF, 3};
  ClipboardContent content;
  content.privateFormat = format;
  content.privateBlock = GlobalBlock(bytes);
  ASSERT_TRUE(SetClipboardContent(content));

  EXPECT_EQ(BytesOf(GetClipboardBlock(format)), bytes);
  // A name that is registered but not offered reads as null, and so does the bitmap when the
  // content has none.
  EXPECT_TRUE(GetClipboardBlock(RegisterClipboardFormat("ZQT156_Shape")).IsNull());
  EXPECT_TRUE(GetClipboardBlock(kClipboardDibFormat).IsNull());
  const wxClipboardLocker open;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("ZQT156_Cmd")));
}

TEST_F(WxClipboard, DibIsOfferedAsABitmapAndReadsBack)
{
  const GlobalBlock dib = SmallDib();
  ASSERT_TRUE(dib);
  ClipboardContent content;
  content.dib = dib;
  ASSERT_TRUE(SetClipboardContent(content));

  // Equal bytes show that the BMP file was read: the toolkit's bitmap would have come back with 24
  // bits instead of 8.
  EXPECT_EQ(BytesOf(GetClipboardBlock(kClipboardDibFormat)), BytesOf(dib));
  const wxClipboardLocker open;
  ASSERT_FALSE(!open);
  ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  wxBitmapDataObject bitmap;
  ASSERT_TRUE(wxTheClipboard->GetData(bitmap));
  const wxImage image = bitmap.GetBitmap().ConvertToImage();
  ASSERT_EQ(image.GetWidth(), 2);
  ASSERT_EQ(image.GetHeight(), 2);
  // Red at the top left, although its row is stored last, shows that the rows were turned the
  // right way up.
  EXPECT_EQ(image.GetRed(0, 0), 255);
  EXPECT_EQ(image.GetGreen(1, 0), 255);
  EXPECT_EQ(image.GetBlue(0, 1), 255);
  EXPECT_EQ(image.GetRed(1, 1) + image.GetGreen(1, 1) + image.GetBlue(1, 1), 3 * 255);
}

TEST_F(WxClipboard, BitmapOfAnotherProgramReadsAsA24BitDib)
{
  wxImage image(3, 1);
  image.SetRGB(0, 0, 10, 20, 30);
  image.SetRGB(2, 0, 200, 100, 50);
  {
    // The inner scope closes the clipboard again before GetClipboardBlock opens it.
    const wxClipboardLocker open;
    ASSERT_FALSE(!open);
    ASSERT_TRUE(wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image))));
  }
  // No "image/bmp" is offered here, so the block is built from the toolkit's bitmap.
  const GlobalBlock block = GetClipboardBlock(kClipboardDibFormat);
  const std::optional<Dib> dib = Dib::FromPacked(std::span<const BYTE>(block.Data(), block.Size()));
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->BitCount(), 24);
  EXPECT_EQ(dib->Width(), 3);
  // Three different channel values reveal any swap of red and blue.
  EXPECT_EQ(dib->Pixel(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(dib->Pixel(2, 0), RGB(200, 100, 50));
}

TEST_F(WxClipboard, EnhancedMetafileIsOfferedAsImageEmf)
{
  const std::vector<BYTE> emf = {1, 0, 0, 0, 0x6C, 0, 0, 0, 0x20, 0x45, 0x4D, 0x46};
  const UINT privateFormat = RegisterClipboardFormat("ZQT156_Cmd");
  ClipboardContent content;
  content.privateFormat = privateFormat;
  content.privateBlock = GlobalBlock(std::vector<BYTE>{7});
  content.enhancedMetafile = GlobalBlock(emf);
  ASSERT_TRUE(SetClipboardContent(content));

  EXPECT_EQ(BytesOf(GetClipboardBlock(RegisterClipboardFormat("image/emf"))), emf);
  EXPECT_EQ(BytesOf(GetClipboardBlock(privateFormat)), std::vector<BYTE>{7});
  const wxClipboardLocker open;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/emf")));
  // An enhanced metafile alone does not bring a bitmap with it; that takes content.dib.
  EXPECT_FALSE(wxTheClipboard->IsSupported(wxDF_BITMAP));
}

TEST_F(WxClipboard, TextAndRegisteredFormsAreOfferedTogether)
{
  const UINT sylk = RegisterClipboardFormat("application/x-sylk");
  const UINT rtf = RegisterClipboardFormat("text/rtf");
  const std::vector<BYTE> sheet = {'I', 'D', ';', 'P'};
  const std::vector<BYTE> document = {'{', '\\', 'r', 't', 'f', '1', '}'};
  ClipboardContent content;
  content.text = "A\tB \xC3\x84";
  // The number rtf + 1000 is expected to have no registered name: its form is dropped while the
  // others are still offered.
  content.registered = {{sylk, GlobalBlock(sheet)}, {rtf, GlobalBlock(document)}, {rtf + 1000, GlobalBlock(sheet)}};
  ASSERT_TRUE(SetClipboardContent(content));

  EXPECT_EQ(BytesOf(GetClipboardBlock(sylk)), sheet);
  EXPECT_EQ(BytesOf(GetClipboardBlock(rtf)), document);
  const wxClipboardLocker open;
  ASSERT_FALSE(!open);
  wxTextDataObject text;
  ASSERT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText().utf8_string(), "A\tB \xC3\x84");
}

TEST_F(WxClipboard, UnnamedRegisteredFormatAloneOffersNothing)
{
  ASSERT_TRUE(SetClipboardText("kept"));
  ClipboardContent content;
  content.registered = {{RegisterClipboardFormat("text/rtf") + 1000, GlobalBlock(std::vector<BYTE>{1})}};
  // With its only form dropped, the content offers nothing, and the call fails before it touches
  // the clipboard.
  EXPECT_FALSE(SetClipboardContent(content));
  const wxClipboardLocker open;
  wxTextDataObject text;
  ASSERT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText(), "kept");
}

TEST_F(WxClipboard, NothingToOfferLeavesTheClipboard)
{
  ASSERT_TRUE(SetClipboardText("kept"));
  ClipboardContent content;
  // Three bytes are too short for a bitmap header, so neither the BMP file nor the toolkit's
  // bitmap is made.
  content.dib = GlobalBlock(std::vector<BYTE>{1, 2, 3});
  EXPECT_FALSE(SetClipboardContent(content)) << "a bitmap that does not check is not offered";
  const wxClipboardLocker open;
  wxTextDataObject text;
  ASSERT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText(), "kept");
}

}  // namespace wx_clipboard_test
