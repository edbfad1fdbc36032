/*
 * Paints an evidence link item on a bitmap, a printer context and PDF engines and checks which
 * picture it picks, at what size it asks for it and where it places it. The item's settings select
 * the source drawing; the target then decides between a cached screen copy, an image loaded at
 * device size and an image handed to the PDF engine. The fixture's lists of requested sizes and of
 * the documents rendered for grow with each load, so a test that draws twice reads the last entry
 * or clears the list first. PDF links are checked first against a recording engine and finally in
 * a written file.
 */
#include "core/settings/ProfileAccess.h"
#include "forms/pictures/tests/EvidenceFixture.h"
#include "forms/tests/PaintSurface.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "pdf/CairoPdfEngine.h"
#include "pdf/PdfEngine.h"
#include "pdf/kPdfEngine.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A COLORREF keeps red in its lowest byte, so this is full red and not blue.
constexpr COLORREF kRed = 0x0000FF;

// A PDF engine that notes what it is handed.
class RecordingPdfEngine : public PdfEngine {
public:
  struct Image {
    int width = 0;
    int height = 0;
    PdfRect rect;
  };
  bool DrawImage(const GlobalBlock& dib, const PdfRect& rect) override
  {
    // The fields read below are the width at byte 4 and the height at byte 8, four bytes each, so
    // a block shorter than 12 bytes would be read past its end.
    if (dib.Size() < 12)
      return false;
    // Puts a little-endian number together byte by byte, which needs no alignment: 3C 00 00 00
    // gives 60.
    auto read32 = [&](std::size_t at) {
      return static_cast<int>(dib.Data()[at] | dib.Data()[at + 1] << 8 | dib.Data()[at + 2] << 16 |
                              dib.Data()[at + 3] << 24);
    };
    // The height in a bitmap header is negative when the rows run from the top down, so its
    // absolute value is kept.
    images.push_back({read32(4), std::abs(read32(8)), rect});
    return true;
  }
  bool AddLink(const PdfRect& rect, const std::string& destination) override
  {
    links.emplace_back(rect, destination);
    return true;
  }
  std::vector<Image> images;
  std::vector<std::pair<PdfRect, std::string>> links;
};

// The form's item painted on a bitmap of 300 x 200 pixels that it fills.
class fiEvidLinkPaintTest : public EvidenceFixture, protected PaintSurface {
protected:
  // The device comes from the PaintSurface base and the form from the other one; both exist before
  // the member dc is built on them. Fitting the item's bounds to the bitmap makes pixel positions
  // in the tests positions within the item.
  fiEvidLinkPaintTest() : PaintSurface(300, 200)
  {
    Clear();
    dc.SetDocContext(casebook.get(), kFormId, workbook);
    dc.Exec_FitRect(RECT{0, 0, m_width, m_height}, link->Qry_Bounds(), 0);
  }

  SDC dc{&device, form->Qry_Scale(), false};
};

PdfRect Points(double left, double top, double right, double bottom)
{
  return PdfRect{left, top, right, bottom};
}

// A hundredth of a point leaves room for the floating-point conversion from page units; the name
// tells which rectangle was off.
void ExpectNear(const PdfRect& actual, const PdfRect& expected, const char* name)
{
  EXPECT_NEAR(actual.left, expected.left, 0.01) << name;
  EXPECT_NEAR(actual.top, expected.top, 0.01) << name;
  EXPECT_NEAR(actual.right, expected.right, 0.01) << name;
  EXPECT_NEAR(actual.bottom, expected.bottom, 0.01) << name;
}

TEST_F(fiEvidLinkPaintTest, TheTaggedCustomImageComesFirstThenTheLinkThenTheMasterAttachment)
{
  // The file name at the end of this path is the caption expected when the source name is to be
  // shown.
  kWrkBk& linked = Attach("G-1", 100, 100, "", kPhoto, "C:\\camera\\dsc01.jpg");
  // The stored tag has an asterisk and small letters, yet the item's tag SEAL must find it.
  kWrkBk& custom = Attach("G-2", 100, 100, "*seal", kAttachColl::kTypeCustomImage);
  const struct {
    const char* name;
    const char* tag;
    const char* master;
    bool showSource;
    kDrawing* expected;
    const char* caption;
  } cases[] = {
      {"TagFound", "SEAL", "", false, custom.Qry_DrawingAt(0), ""},
      {"TagMissingFallsBackToTheLink", "stamp", "", true, linked.Qry_DrawingAt(0), "dsc01.jpg"},
      {"LinkWithoutShowSrcName", "", "", false, linked.Qry_DrawingAt(0), ""},
      {"MasterAttachmentWithoutAZeruriz", "", "Logo", false, nullptr, ""},
  };
  // The link stays set for the whole table. In the first case the tagged image therefore wins over
  // an existing link, and in the last one a named master attachment that is not there yields no
  // drawing instead of falling back to the linked one.
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  for (const auto& c : cases) {
    link->SetProperty(fiEvidLink::kPropCustomImageTag, c.tag);
    link->SetProperty(fiEvidLink::kPropMasterAttachment, c.master);
    link->SetFlag(formItem::kFlagSet, formItem::kShowSrcName, c.showSource);
    // Starting from a text that no case expects shows that the method sets the caption itself,
    // also when it has to be empty.
    std::string caption = "stale";
    EXPECT_EQ(link->Qry_ImageDrawing(*casebook, *casebook->GetAttachments(), caption), c.expected) << c.name;
    EXPECT_EQ(caption, c.caption) << c.name;
  }
}

TEST_F(fiEvidLinkPaintTest, TheEntryWindowPromptsForADropWhileNoPictureIsShown)
{
  strings.Set(8421, "drop image here");
  dc.SetFormEntryFlag(true);
  link->Draw(dc);
  EXPECT_GT(Painted(), 0) << "the prompt";

  // An item that takes no drops and has no prompt of its own shows nothing; its own prompt shows.
  Clear();
  link->SetFlag(formItem::kFlagSet, formItem::kMouseResponsive, false);
  link->Draw(dc);
  EXPECT_EQ(Painted(), 0);
  link->SetProperty(formItem::kPropPromptText, "Front view");
  // The surface was just found unpainted, so what is counted after this draw is the item's own
  // prompt.
  link->Draw(dc);
  EXPECT_GT(Painted(), 0);

  // Outside the entry window an item without a picture paints nothing; so does one whose master
  // attachment is missing.
  Clear();
  dc.SetFormEntryFlag(false);
  link->Draw(dc);
  link->SetProperty(fiEvidLink::kPropMasterAttachment, "Logo");
  // Both draws share one count, since neither may paint. The prompt text set above is still there,
  // which shows that it appears in the entry window only.
  link->Draw(dc);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(fiEvidLinkPaintTest, TheScreenCopyIsRebuiltOnlyWhenTheSourceChanges)
{
  kWrkBk& photo = Attach("G-1", 300, 200);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  link->Draw(dc);
  const kDrawing* first = link->Qry_CachedImage();
  ASSERT_NE(first, nullptr);
  EXPECT_GT(Painted(), 0);
  // The copy is fitted into the item and centred on it.
  const SRect copied = first->Qry_Bounds();
  EXPECT_NEAR(copied.Qry_Center().x, link->Qry_Bounds().Qry_Center().x, 30);
  EXPECT_NEAR(copied.Qry_Center().y, link->Qry_Bounds().Qry_Center().y, 30);
  EXPECT_LE(copied.Width(), link->Qry_Bounds().Width() + 30);

  // The cached version is the change count the source had when the copy was made; moving that
  // count on by 5 makes the copy outdated.
  const int builtAt = link->Qry_CachedVersion();
  link->Draw(dc);
  EXPECT_EQ(link->Qry_CachedImage(), first) << "nothing changed";
  photo.Qry_DrawingAt(0)->Qry_History().SetChangeCount(builtAt + 5);
  link->Draw(dc);
  // The version shows the rebuild more reliably than the pointer, because a new copy may be
  // allocated at the address of the old one.
  EXPECT_EQ(link->Qry_CachedVersion(), builtAt + 5) << "the source moved on";
  ASSERT_NE(link->Qry_CachedImage(), nullptr);

  kBroadcastResources record;
  // The broadcast drops the copy although the source has not changed since the last draw.
  link->Ntfy_broadcast("UNCACHE_IMAGE", "", record);
  EXPECT_EQ(link->Qry_CachedImage(), nullptr);
}

TEST_F(fiEvidLinkPaintTest, PageOutputLoadsTheImageAtTheDeviceSizeFittedAndCentred)
{
  Attach("G-1", 1000, 1000);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  dc.SetPageTargetFlag(true);
  link->Draw(dc);
  ASSERT_EQ(limits.size(), 1u);
  // The size asked for is that of the whole area, 300 x 200, although the square picture will fill
  // just 200 x 200 of it.
  EXPECT_EQ(limits.front(), std::make_pair(300, 200));
  EXPECT_EQ(renderedFor, std::vector<ICasebookDocument*>{casebook.get()})
      << "a photograph linked to its attachment reads its bytes from the casebook";
  // A square picture in a 3:2 area: the middle 200 x 200 pixels are red, the sides white.
  for (const int x : {55, 150, 245})
    EXPECT_EQ(bitmap.GetPixel(x, 100) & 0xFFFFFF, kRed) << x;
  // The centred square covers x from 50 to 250, so these two columns lie 10 pixels outside it on
  // either side.
  for (const int x : {40, 260})
    EXPECT_EQ(bitmap.GetPixel(x, 100) & 0xFFFFFF, kSurface) << x;
  // The tolerance equals the outline of the square, 800 pixels, so each edge may be off by about
  // one pixel.
  EXPECT_NEAR(Count(kRed), 200 * 200, 2 * 200 + 2 * 200);
  EXPECT_EQ(link->Qry_CachedImage(), nullptr) << "page output leaves the screen copy alone";
}

TEST_F(fiEvidLinkPaintTest, PrintingOutsidePageOutputIsCappedAtPrtResizeMax)
{
  // The picture is square, while the sizes checked below have the 3:2 shape of the area: the limit
  // follows the area and not the picture.
  Attach("G-1", 4000, 4000);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  TempFolder folder;
  CDC printer = CDC::ForDocument(DeviceKind::Pdf, (folder / "print.pdf").string(), 8.5, 11, 600);
  SDC printing{&printer, form->Qry_Scale(), true};
  printing.SetDocContext(casebook.get(), kFormId, workbook);
  printing.Exec_FitRect(RECT{0, 0, 1800, 1200}, link->Qry_Bounds(), 0);
  // Under a large cap the device size of the 3:2 area is asked for; a small cap shrinks it.
  IniWriteInt("Image", "PrtResizeMax", 100000);
  link->Draw(printing);
  ASSERT_EQ(limits.size(), 1u);
  const auto [width, height] = limits.front();
  // More than 600 is needed here, or the cap of 600 further down would have nothing to shrink.
  EXPECT_GT(width, 600);
  EXPECT_NEAR(double(width) / height, 1.5, 0.01);
  IniWriteInt("Image", "PrtResizeMax", 600);
  link->Draw(printing);
  ASSERT_EQ(limits.size(), 2u);
  // The longer side is brought to the cap and the other follows in proportion: 1200 / 1800 * 600 =
  // 400. The new value takes effect on the next draw of the same item.
  EXPECT_EQ(limits.back(), std::make_pair(600, 400));
}

TEST_F(fiEvidLinkPaintTest, PdfGetsTheAnnotatedImageWithALinkOnlyOnASuppressPrintPage)
{
  kWrkBk& photo = Attach("G-1", 1024, 600);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  // A HIMETRIC page: the item lies 2000 to 4000 units below the top; the form's scale makes it 0.3 x
  // 0.2 inches.
  link->Exec_Offset(SPoint(0, -4000));
  SDC::Mapping mapping = dc.Qry_Mapping();
  mapping.mode = MM_HIMETRIC;
  dc.Exec_SetMapping(mapping);
  RecordingPdfEngine engine;
  dc.SetPdfEngine(&engine);
  const SRect bounds = link->Qry_Bounds();
  // HIMETRIC counts 2540 units to the inch and PDF 72 points.
  const double factor = 72 / 2540.0;
  // Page y grows upwards from the top edge and is negative on the page, while the PDF rectangle
  // counts down, hence the changed signs: 2000 units below the top become 2000 * 72 / 2540 = 56.7
  // points.
  const PdfRect area =
      Points(bounds.left * factor, -bounds.top * factor, bounds.right * factor, -bounds.bottom * factor);

  link->Draw(dc);
  // At 200 pixels per inch of the area: 0.3 x 0.2 inches become 60 x 40 pixels at most, 60 x 35 for
  // the picture's aspect.
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_EQ(limits.front(), std::make_pair(60, 40));
  EXPECT_EQ(renderedFor, std::vector<ICasebookDocument*>{casebook.get()})
      << "a photograph linked to its attachment reads its bytes from the casebook";
  ASSERT_EQ(engine.images.size(), 1u);
  EXPECT_EQ(engine.images[0].width, 60);
  // 60 * 600 / 1024 is 35.16, rounded to 35.
  EXPECT_EQ(engine.images[0].height, 35);
  // Fitted by width and centred vertically.
  const double height = area.Width() * 35 / 60;
  ExpectNear(
      engine.images[0].rect,
      Points(area.left, area.top + (area.Height() - height) / 2, area.right, area.top + (area.Height() + height) / 2),
      "image");
  EXPECT_TRUE(engine.links.empty());
  EXPECT_EQ(std::count(ImageOf(photo)->heard.begin(), ImageOf(photo)->heard.end(), "FRIMGMEM"), 2)
      << "after loading and after the output";

  form->SetFlag(1, formItem::kSuppressPrint, true);
  IniWriteInt("ImageConversion_Pdf", "ResolutionDpi", 100);
  // Without clearing, front would still give the size of the first draw.
  limits.clear();
  link->Draw(dc);
  // At 100 pixels per inch 0.3 x 0.2 inches make 30 x 20, half the size asked for before.
  EXPECT_EQ(limits.front(), std::make_pair(30, 20));
  ASSERT_EQ(engine.links.size(), 1u);
  ExpectNear(engine.links[0].first, area, "link");
  EXPECT_EQ(engine.links[0].second, "G-1");
}

TEST_F(fiEvidLinkPaintTest, PdfFallsBackToTheRenderedDrawingAndAlwaysLinksIt)
{
  kWrkBk& photo = Attach("G-1", 1024, 600);
  // Not an image drawing: the drawing is rendered instead.
  photo.Qry_DrawingAt(0)->SetPropertyInt(kDrawing::kPropSceneType, 0);
  const std::string longGuid(300, 'g');
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  photo.SetProperty(kPropGuid, "G-1");
  RecordingPdfEngine engine;
  dc.SetPdfEngine(&engine);
  link->Draw(dc);
  EXPECT_TRUE(limits.empty());
  ASSERT_EQ(engine.images.size(), 1u);
  const SRect bounds = link->Qry_Bounds();
  // The mapping is not HIMETRIC in this test, so the bounds reach the engine without conversion or
  // change of sign.
  ExpectNear(engine.images[0].rect, Points(bounds.left, bounds.top, bounds.right, bounds.bottom), "unchanged area");
  ASSERT_EQ(engine.links.size(), 1u);
  EXPECT_EQ(engine.links[0].second, "G-1");

  // A target longer than 259 characters is cut.
  photo.SetProperty(kPropGuid, longGuid);
  // The GUID is changed on the attachment and on the item alike, so that the link still finds its
  // picture.
  link->SetProperty(formItem::kPropLinkEvidGuid, longGuid);
  link->Draw(dc);
  ASSERT_EQ(engine.links.size(), 2u);
  EXPECT_EQ(engine.links[1].second, longGuid.substr(0, 259));
}

// The PDF output gives a photo page a destination under each photograph its links show; whichever
// way the picture is placed, its link must land on that destination within the file.
TEST_F(fiEvidLinkPaintTest, InAnExportTheLinkOfEitherPlacementLandsOnItsPhotographsDestination)
{
  kWrkBk& photo = Attach("G-1", 1024, 600);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  link->Exec_Offset(SPoint(0, -4000));
  const TempFolder folder;
  // The image case has to come first: the drawing case sets the scene type to 0 and does not
  // restore it. In the first pass the suppress-print flag brings the link, in the second the
  // rendered drawing brings it without the flag.
  for (const bool annotatedImage : {true, false}) {
    if (annotatedImage) {
      form->SetFlag(1, formItem::kSuppressPrint, true);
    } else {
      form->SetFlag(1, formItem::kSuppressPrint, false);
      photo.Qry_DrawingAt(0)->SetPropertyInt(kDrawing::kPropSceneType, 0);
    }
    const auto path = folder / (annotatedImage ? "image.pdf" : "drawing.pdf");
    {
      kPdfEngine engine;
      ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
      ASSERT_TRUE(engine.StartPageEx(8.5, 11));
      // The destination belongs to the page that is open, so it is added after StartPageEx and
      // before EndPage.
      ASSERT_TRUE(engine.AddDestination("G-1"));
      CDC& page = *engine.DC();
      page.SetMapMode(MM_HIMETRIC);
      CairoPdfEngine pictures(page);
      SDC output(&page, form->Qry_Scale(), true);
      output.SetDocContext(casebook.get(), kFormId, workbook);
      output.SetPdfEngine(&pictures);
      link->Draw(output);
      ASSERT_TRUE(engine.EndPage());
      ASSERT_TRUE(engine.EndDoc());
    }
    // The file is read after the block has ended the document and destroyed the engine, so its
    // content is complete.
    const std::string pdf = ReadWholeFile(path);
    EXPECT_NE(pdf.find("/Subtype /Link"), std::string::npos) << path;
    // The link names the photograph; the file's destinations list that name with its page.
    EXPECT_NE(pdf.find("/Dest (G-1)"), std::string::npos) << path;
    EXPECT_NE(pdf.find("(G-1) ["), std::string::npos) << path;
  }
}

}  // namespace
