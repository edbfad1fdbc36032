/*
 * Tests how files become attachments of a casebook document: which kind of page they get, where
 * they go in the collection, and what lands in the working file. The fixture replaces the imaging,
 * image shape and drawing services with fakes that record their calls and write short known texts
 * instead of real image data. Each test writes small files through Item, passes them to the
 * document and then looks at the collection, the recorded calls or the sub-storages. Flags of the
 * fixture switch thumbnails off or make the image write fail, and they are read when a fake is
 * called, so a test can set them at any time before.
 */
#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/storage/StorageHelpers.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/base/GuidText.h"
#include "core/display/kFileBrowseItem.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/testing/FakeImage.h"
#include "geometry/kDgmScale.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"
#include "tests/support/LogRecords.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace casebook_attachment_adding_test {
namespace {

constexpr std::uint32_t kImageFlags = 0x4000 | 0x8000 | 0x1000000;
constexpr std::uint32_t kAttachmentsChanged = 0x400000;
const std::string kJpeg = "\xFF\xD8\xFF\xE0 picture bytes";

// A thumbnail of the picture's size for a file with a picture signature; 5 for any other file.
class PictureThumbnail : public IThumbnailImage {
public:
  explicit PictureThumbnail(SIZE pixels) : m_pixels(pixels) {}
  int FromDC(CDC&, const RECT&) override { return 1; }
  int ToBitmap(CBitmap& bitmap) override { return bitmap.CreateBitmap(100, 100, 24) ? 0 : 1; }
  int LoadThumbnail(const std::string& path, SIZE& size, unsigned) override
  {
    // A failure leaves `size` untouched. The contents decide here, not the extension, which lets a
    // test give a .jpg file that does not read.
    if (!FakeLoadsAsImage(path))
      return 5;
    size = m_pixels;
    return 0;
  }

private:
  SIZE m_pixels;
};

// A document with a script manager.
class ScriptedDocument : public CCasebookDoc {
public:
  IDocScripts* GetScriptMgr() override { return &scripts; }
  FakeScripts scripts;
};

// One image shape the fake imaging made.
struct MadeImage {
  std::string path;
  SRect frame;
  bool converted = false;
};

class AttachmentAddingTest : public CasebookFixture {
protected:
  // Each Set call hands back the services that were in place, and the destructor restores them in
  // reverse order. The fakes are built before the members below are initialized; that works
  // because the lambdas only store `this` and read the members when they are called.
  AttachmentAddingTest()
      : m_imaging(ImagingFakes()),
        m_previousShapes(SetImageShapeServices(ImageShapeFakes())),
        m_previousDrawings(SetAttachmentDrawingServices(DrawingFakes()))
  {}
  ~AttachmentAddingTest() override
  {
    SetAttachmentDrawingServices(m_previousDrawings);
    SetImageShapeServices(m_previousShapes);
  }

  ImageServices ImagingFakes()
  {
    ImageServices services;
    services.makeThumbnailImage = [this]() -> std::unique_ptr<IThumbnailImage> {
      // Null stands for a platform that offers no thumbnail, which sends the document down its
      // other path.
      return m_thumbnails ? std::make_unique<PictureThumbnail>(m_pixels) : nullptr;
    };
    return services;
  }

  // Returns a shape even for a file that does not load, so `error` is the only sign of failure
  // that the document gets. The attempt is recorded first, whatever its outcome.
  std::unique_ptr<kShape> MakeImage(const std::string& path, const SRect& frame, bool converted, std::string& error)
  {
    m_made.push_back({path, frame, converted});
    if (!FakeLoadsAsImage(path))
      error = "Unable to open " + path;
    return std::make_unique<kShape>();
  }

  ImageShapeServices ImageShapeFakes()
  {
    ImageShapeServices services;
    services.fromFileInFrame = [this](const std::string& path, const SRect& frame, std::string& error) {
      return MakeImage(path, frame, false, error);
    };
    services.fromFileConverted = [this](const std::string& path, const SRect& frame, const kImageConversionSettings&,
                                        std::string& error) { return MakeImage(path, frame, true, error); };
    services.imageSize = [this](kShape&, ICasebookDocument*, int& width, int& height, std::string&) {
      width = m_pixels.cx;
      height = m_pixels.cy;
      return true;
    };
    services.placeInFrame = [this](kShape&, const SRect& frame) { m_placed.push_back(frame); };
    services.writeToStorage = [this](kShape&, storage::Storage& storage, const std::string&,
                                     const std::string& streamName) {
      // The flag makes only image pages fail. Wrapped files are stored by writeWrappedFile, so one
      // test can mix a failing and a working attachment.
      return !m_failImageWrite && WriteTextStream(storage, streamName, "image bytes", m_ignored);
    };
    services.releaseImageData = [this](kShape&) { ++m_released; };
    return services;
  }

  AttachmentDrawingServices DrawingFakes()
  {
    AttachmentDrawingServices services;
    // Keeps the image shape in the fixture, which lets tests look at its flags after the document
    // has let go of it. For the thumbnail only its presence is noted.
    services.makeImageDrawing = [this](const std::string& name, const kDgmScale& scale, std::unique_ptr<kShape> image,
                                       const CBitmap* thumbnail, ICasebookDocument&) -> std::unique_ptr<IDrawing> {
      m_imageScales.push_back(scale);
      m_thumbnailGiven.push_back(thumbnail != nullptr);
      m_images.push_back(std::move(image));
      auto drawing = std::make_unique<FakeDrawing>(name);
      drawing->SetProperty(82, "10");
      return drawing;
    };
    services.wrapFile = [](const std::string& name, const std::string& path, const kDgmScale&,
                           std::string& error) -> std::unique_ptr<IDrawing> {
      // The extension .bad is the agreed way for a test to ask for a file that cannot be wrapped.
      if (path.ends_with(".bad")) {
        error = "Cannot wrap " + path;
        return nullptr;
      }
      return std::make_unique<FakeDrawing>(name);
    };
    services.writeWrappedFile = [this](IDrawing&, storage::Storage& storage, const std::string&) {
      return WriteTextStream(storage, "File", "wrapped bytes", m_ignored);
    };
    return services;
  }

  // A file of the folder holding the bytes, and its item named after the file.
  std::shared_ptr<kFileBrowseItem> Item(const std::string& fileName, const std::string& bytes = kJpeg)
  {
    const std::string path = (m_folder / fileName).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return kFileBrowseItem::CreateShared(path, fileName, "", 0);
  }

  // The cast to a reference throws if the document holds another kind of collection, so a wrong
  // set-up ends the test at once.
  static FakeAttachments& Collection(CCasebookDoc& document)
  {
    return dynamic_cast<FakeAttachments&>(*document.GetAttachColl());
  }

  // The names in collection order, which makes one comparison check both the members and their
  // places.
  static std::vector<std::string> Names(CCasebookDoc& document)
  {
    std::vector<std::string> names;
    for (int i = 0; i < document.GetAttachColl()->GetCount(); ++i)
      names.push_back(document.GetAttachColl()->GetAt(i)->Qry_Property(17));
    return names;
  }

  static FakeWorkbook& At(CCasebookDoc& document, int index)
  {
    return dynamic_cast<FakeWorkbook&>(*document.GetAttachColl()->GetAt(index));
  }

  // The working file's attachment sub-storages as "<name> <guid>", sorted.
  static std::vector<std::string> WorkingSubStorages(CCasebookDoc& document)
  {
    std::string error;
    std::unique_ptr<storage::Storage> attachments =
        OpenSubStorage(*document.GetTempStorage(), kAttachmentsStorageName, error, storage::Access::Read);
    std::vector<std::string> names;
    EnumSubStorageNames(*attachments, names);
    for (std::string& name : names) {
      std::string guid;
      EXPECT_TRUE(GetAttachmentGuid(*attachments, name, guid));
      name += " " + guid;
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A missing storage or stream gives an empty text, so a comparison with the expected bytes fails
  // instead of crashing.
  static std::string WorkingStream(CCasebookDoc& document, const std::string& subStorage, const std::string& stream)
  {
    std::string error;
    std::string text;
    std::unique_ptr<storage::Storage> attachments =
        OpenSubStorage(*document.GetTempStorage(), kAttachmentsStorageName, error, storage::Access::Read);
    std::unique_ptr<storage::Storage> sub =
        attachments ? OpenSubStorage(*attachments, subStorage, error, storage::Access::Read) : nullptr;
    if (sub)
      ReadTextStream(*sub, stream, text, error);
    return text;
  }

  static std::string Lower(std::string text)
  {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. The helper exists because items hold upper-case GUIDs while GetAttachmentGuid
    // gives lower case.
    for (char& c : text)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  ScopedImageServices m_imaging;
  ImageShapeServices m_previousShapes;
  AttachmentDrawingServices m_previousDrawings;
  SIZE m_pixels{4000, 3000};
  bool m_thumbnails = true;
  bool m_failImageWrite = false;
  std::vector<MadeImage> m_made;
  std::vector<SRect> m_placed;
  std::vector<std::unique_ptr<kShape>> m_images;
  std::vector<kDgmScale> m_imageScales;
  std::vector<bool> m_thumbnailGiven;
  int m_released = 0;
  std::string m_ignored;
};

TEST_F(AttachmentAddingTest, AJpgBecomesAnImagePageOneInchFromTheTopLeftAndSixAndAHalfInchesWide)
{
  CCasebookDoc document;
  auto item = Item("IMG_0001.JPG");
  ASSERT_TRUE(document.Attachments_AddFiles({item}, false, true, true, -1));

  ASSERT_EQ(document.GetAttachColl()->GetCount(), 1);
  FakeWorkbook& workbook = At(document, 0);
  EXPECT_EQ(workbook.Qry_Property(8), item->path);
  EXPECT_EQ(workbook.Qry_Property(17), "IMG_0001.JPG");
  EXPECT_EQ(workbook.Qry_Property(82), "10");
  EXPECT_TRUE(IsGuidText(item->guid));
  EXPECT_EQ(workbook.Qry_Property(60), item->guid);
  // The GUID must equal its own upper-case form, so a lower-case letter in it fails the test.
  EXPECT_EQ(item->guid, [&] {
    std::string upper = item->guid;
    for (char& c : upper)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }());
  ASSERT_EQ(workbook.drawings.size(), 1u);
  EXPECT_EQ(workbook.drawings[0]->GetName(), "IMG_0001.JPG");

  // One inch is 100 units at scale 1; 650 / (4000 / 3000) = 487.5 is cut to 487.
  ASSERT_EQ(m_made.size(), 1u);
  // The y axis points up, so the frame runs down into negative values: the right edge is 100 + 650
  // = 750 and the bottom is -100 - 487 = -587. No conversion settings are written in this test,
  // and the picture stays unconverted although the caller allows conversion.
  EXPECT_EQ(m_made[0].frame, SRect(100, -100, 750, -587));
  EXPECT_FALSE(m_made[0].converted);
  ASSERT_EQ(m_images.size(), 1u);
  EXPECT_EQ(m_images[0]->Qry_Flag(1, kImageFlags), kImageFlags);
  EXPECT_EQ(m_imageScales[0].Qry_PageUnit(), kDgmScale::kPageInch);
  EXPECT_EQ(m_imageScales[0].Qry_WorldUnit(), kDgmScale::kInch);
  EXPECT_EQ(m_imageScales[0].Qry_Ratio(), 1.0);
  EXPECT_TRUE(m_thumbnailGiven[0]);
  EXPECT_EQ(m_released, 1);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(AttachmentAddingTest, TheFileDecidesBetweenImagePageAndWrappedFile)
{
  struct Case {
    const char* name;
    const char* fileName;
    std::string bytes;
    const char* type;
  };
  // The cases separate extension and contents. The emf and wmf files hold bytes that load as a
  // picture and are still wrapped, while broken.jpg has a picture's extension and is wrapped
  // because its bytes do not load.
  const Case cases[] = {
      {"upper-case png picture", "plan.PNG", "\x89PNG\r\n\x1a\n rest", "10"},
      {"emf is a file", "drawing.emf", kJpeg, "11"},
      {"wmf is a file", "drawing.wmf", kJpeg, "11"},
      {"unknown extension", "notes.txt", "text", "11"},
      {"picture extension that does not read", "broken.jpg", "not a picture", "11"},
  };
  for (const Case& c : cases) {
    CCasebookDoc document;
    ASSERT_TRUE(document.Attachments_AddFiles({Item(c.fileName, c.bytes)}, false, true, true, -1)) << c.name;
    ASSERT_EQ(document.GetAttachColl()->GetCount(), 1) << c.name;
    EXPECT_EQ(At(document, 0).Qry_Property(82), c.type) << c.name;
  }
  // The picture that did not read was tried in the square at the origin too before it became a file.
  EXPECT_EQ(m_made.back().frame, SRect(0, 0, 650, -650));
  // The fixture lives through all the cases, so this counts image pages over the whole loop: only
  // the png became one.
  EXPECT_EQ(m_images.size(), 1u);
}

TEST_F(AttachmentAddingTest, AnEmptyListAddsNothingButMarksTheDocumentModified)
{
  CCasebookDoc document;
  // False says that nothing was added. The modified mark is set all the same, so the two must not
  // be taken for one another.
  EXPECT_FALSE(document.Attachments_AddFiles({}, false, true, true, -1));
  EXPECT_TRUE(document.IsModified());
}

TEST_F(AttachmentAddingTest, AFileThatCannotBeWrappedIsSkippedAndTheOthersGoOn)
{
  CCasebookDoc document;
  // One attachment that succeeds is enough for true; the failed one leaves no trace in the
  // collection.
  EXPECT_TRUE(document.Attachments_AddFiles({Item("a.bad", "x"), Item("b.txt", "y")}, true, true, true, -1));
  EXPECT_EQ(Names(document), std::vector<std::string>{"b.txt"});
}

TEST_F(AttachmentAddingTest, ItemsGoToTheTailTheHeadOrFromThePosition)
{
  struct Case {
    const char* name;
    bool append;
    int position;
    std::vector<std::string> names;
    int counterRaise;
  };
  // In front of the head each item goes before the last one, so x and y end up as y, x. From
  // position 1 they take the places 1 and 2 and keep their order. The change counter rises by one
  // for each item at the tail or head, and not at all for insertion at a position.
  const Case cases[] = {
      {"tail", true, -1, {"old1", "old2", "x.txt", "y.txt"}, 2},
      {"head, each in front", false, -1, {"y.txt", "x.txt", "old1", "old2"}, 2},
      {"position keeps their order", false, 1, {"old1", "x.txt", "y.txt", "old2"}, 0},
  };
  for (const Case& c : cases) {
    CCasebookDoc document;
    Collection(document).Attach("old1", "0A1B2C3D-0000-4000-8000-000000000001");
    Collection(document).Attach("old2", "0A1B2C3D-0000-4000-8000-000000000002");
    // Read after the two old attachments are in place, so that only the added files count.
    const int counter = document.GetAttachColl()->GetChangeCounter();
    ASSERT_TRUE(
        document.Attachments_AddFiles({Item("x.txt", "x"), Item("y.txt", "y")}, false, true, c.append, c.position))
        << c.name;
    EXPECT_EQ(Names(document), c.names) << c.name;
    EXPECT_EQ(document.GetAttachColl()->GetChangeCounter() - counter, c.counterRaise) << c.name;
  }
}

TEST_F(AttachmentAddingTest, ACasebookGivesEachAttachmentItsMetadataForm)
{
  // Property 22 holds the document type. Type "7" gives the new workbook one metadata form and
  // type "1" gives it none.
  for (const auto& [docType, forms] : {std::pair{"7", 1}, {"1", 0}}) {
    CCasebookDoc document;
    document.SetDocProperty(22, docType);
    ASSERT_TRUE(document.Attachments_AddFiles({Item("a.jpg")}, false, true, true, -1));
    EXPECT_EQ(At(document, 0).metadataForms, forms) << docType;
  }
}

TEST_F(AttachmentAddingTest, WithAScriptManagerTheScriptsHearOfTheNewAttachments)
{
  // Three documents show that the flag needs both conditions: a script manager and at least one
  // attachment really added. Taking away either one leaves the flag clear.
  ScriptedDocument scripted;
  ASSERT_TRUE(scripted.Attachments_AddFiles({Item("a.jpg")}, false, true, true, -1));
  EXPECT_EQ(scripted.GetDocFlags() & kAttachmentsChanged, kAttachmentsChanged);

  ScriptedDocument nothingAdded;
  EXPECT_FALSE(nothingAdded.Attachments_AddFiles({Item("a.bad")}, false, true, true, -1));
  EXPECT_EQ(nothingAdded.GetDocFlags() & kAttachmentsChanged, 0u);

  CCasebookDoc plain;
  ASSERT_TRUE(plain.Attachments_AddFiles({Item("a.jpg")}, false, true, true, -1));
  EXPECT_EQ(plain.GetDocFlags() & kAttachmentsChanged, 0u);
}

TEST_F(AttachmentAddingTest, ConversionFollowsTheAttachSettingsAndTheCallerOnlyWithAThumbnail)
{
  // The settings have to be in the profile, or no case would convert and the caller's choice could
  // not be seen.
  std::ofstream(m_profile.File(), std::ios::binary) << "[ImageConversion_OnAttach]\nResolutionPixels=800\n";
  struct Case {
    const char* name;
    bool thumbnails;
    bool convert;
    bool converted;
  };
  const Case cases[] = {
      {"thumbnail, caller converts", true, true, true},
      {"thumbnail, caller does not convert", true, false, false},
      {"no thumbnail converts whatever the caller says", false, false, true},
  };
  for (const Case& c : cases) {
    m_thumbnails = c.thumbnails;
    // The records of the case before must go, as the fixture is shared by the whole loop.
    m_made.clear();
    CCasebookDoc document;
    ASSERT_TRUE(document.Attachments_AddFiles({Item("a.jpg")}, false, c.convert, true, -1)) << c.name;
    ASSERT_EQ(m_made.size(), 1u) << c.name;
    EXPECT_EQ(m_made[0].converted, c.converted) << c.name;
  }
}

TEST_F(AttachmentAddingTest, WithoutAThumbnailThePictureIsPlacedByItsDecodedSize)
{
  m_thumbnails = false;
  CCasebookDoc document;
  ASSERT_TRUE(document.Attachments_AddFiles({Item("a.jpg")}, false, false, true, -1));
  ASSERT_EQ(m_made.size(), 1u);
  // With no thumbnail the size is unknown at first, so the shape is made in a square at the
  // origin. Once the decoded size is known it is moved to the same frame that a thumbnail of 4000
  // by 3000 would have given.
  EXPECT_EQ(m_made[0].frame, SRect(0, 0, 650, -650));
  EXPECT_FALSE(m_made[0].converted);
  EXPECT_EQ(m_placed, std::vector<SRect>{SRect(100, -100, 750, -587)});
  EXPECT_FALSE(m_thumbnailGiven[0]);
}

TEST_F(AttachmentAddingTest, WithAWorkingFileTheBytesGoIntoASubStorageNamedByTheFileWithTheGuidAsClass)
{
  CCasebookDoc document;
  // Without this call the document has no working file, and the attachments would live in the
  // collection only.
  ASSERT_TRUE(document.CreateTempStorage());
  auto picture = Item("IMG_0001.jpeg");
  auto file = Item("drawing.emf");
  ASSERT_TRUE(document.Attachments_AddFiles({picture, file}, false, true, true, -1));
  EXPECT_EQ(WorkingSubStorages(document),
            (std::vector<std::string>{"IMG_0001.jpeg " + Lower(picture->guid), "drawing.emf " + Lower(file->guid)}));
  // Image pages and wrapped files keep their bytes in streams of different names, and each comes
  // from its own fake.
  EXPECT_EQ(WorkingStream(document, "IMG_0001.jpeg", "Contents"), "image bytes");
  EXPECT_EQ(WorkingStream(document, "drawing.emf", "File"), "wrapped bytes");

  // The same title again is numbered.
  auto again = Item("IMG_0001.jpeg");
  ASSERT_TRUE(document.Attachments_AddFiles({again}, false, true, true, -1));
  EXPECT_EQ(WorkingSubStorages(document),
            (std::vector<std::string>{"IMG_0001.jpeg " + Lower(picture->guid),
                                      "IMG_0001_0000.jpeg " + Lower(again->guid), "drawing.emf " + Lower(file->guid)}));
}

TEST_F(AttachmentAddingTest, AnAttachmentWhoseBytesCannotBeStoredIsNotAttached)
{
  m_failImageWrite = true;
  CCasebookDoc document;
  ASSERT_TRUE(document.CreateTempStorage());
  auto picture = Item("a.jpg");
  auto file = Item("b.txt", "text");
  EXPECT_TRUE(document.Attachments_AddFiles({picture, file}, true, true, true, -1));
  EXPECT_EQ(Names(document), std::vector<std::string>{"b.txt"});
  // The failed picture must leave nothing behind: no GUID in its item, no workbook in the
  // collection and no sub-storage in the working file. The second file shows that the rest of the
  // list goes on.
  EXPECT_TRUE(picture->guid.empty());
  EXPECT_EQ(WorkingSubStorages(document), std::vector<std::string>{"b.txt " + Lower(file->guid)});
  EXPECT_EQ(LogMessages(m_log.Text(), "ERR "),
            std::vector<std::string>{"Unable to store the attachment " + picture->path + " in the working file"});

  // With its only file failing, the call as a whole gives false and the collection stays empty.
  CCasebookDoc alone;
  ASSERT_TRUE(alone.CreateTempStorage());
  EXPECT_FALSE(alone.Attachments_AddFiles({Item("c.jpg")}, false, true, true, -1));
  EXPECT_TRUE(alone.GetAttachColl()->IsEmpty());
}

TEST_F(AttachmentAddingTest, AddImageAttachesOneFileOrLogsWhyNot)
{
  CCasebookDoc document;
  Collection(document).Attach("old", "0A1B2C3D-0000-4000-8000-000000000001");
  std::string guid;
  // Two failures with messages of their own: text that is no usable path, and a real file that
  // cannot be attached. Both return 0 and leave the collection as it was.
  EXPECT_EQ(document.Attachments_AddImage("not a path", guid, -1), 0);
  EXPECT_EQ(document.Attachments_AddImage(Item("a.bad")->path, guid, -1), 0);
  EXPECT_EQ(LogMessages(m_log.Text(), "ERR "),
            (std::vector<std::string>{"Invalid image specified: not a path",
                                      "Unable to add image to casebook: " + (m_folder / "a.bad").string()}));

  // Position -1 puts the image behind "old", at index 1. Position 0 then puts the next one in
  // front of everything, which gives first, old, tail.
  EXPECT_EQ(document.Attachments_AddImage(Item("tail.jpg")->path, guid, -1), 1);
  EXPECT_EQ(At(document, 1).Qry_Property(60), guid);
  EXPECT_EQ(document.Attachments_AddImage(Item("first.jpg")->path, guid, 0), 1);
  EXPECT_EQ(Names(document), (std::vector<std::string>{"first.jpg", "old", "tail.jpg"}));
}

TEST_F(AttachmentAddingTest, ACustomImageGoesToTheHeadAsTypeTwelve)
{
  // Conversion settings are present on purpose: the picture staying unconverted is then the doing
  // of the call and not of missing settings.
  std::ofstream(m_profile.File(), std::ios::binary) << "[ImageConversion_OnAttach]\nResolutionPixels=800\n";
  CCasebookDoc document;
  Collection(document).Attach("old", "0A1B2C3D-0000-4000-8000-000000000001");
  std::string guid;
  ASSERT_TRUE(document.Attachments_AddCustomImage(Item("stamp.png", "\x89PNG\r\n\x1a\n")->path, false, guid));
  EXPECT_EQ(Names(document), (std::vector<std::string>{"stamp.png", "old"}));
  EXPECT_EQ(At(document, 0).Qry_Property(60), guid);
  EXPECT_EQ(At(document, 0).Qry_Property(82), "12");
  EXPECT_FALSE(m_made.back().converted);

  EXPECT_FALSE(document.Attachments_AddCustomImage("not a path", false, guid));
}

TEST_F(AttachmentAddingTest, TheLogoReplacesTheFirstAttachmentUnderItsName)
{
  CCasebookDoc zeruriz;
  Collection(zeruriz).Attach("Brand", "0A1B2C3D-0000-4000-8000-000000000001");
  Collection(zeruriz).Attach("Other", "0A1B2C3D-0000-4000-8000-000000000002");
  // The new picture takes over the name "Brand" but not the place: the old first attachment is
  // gone, "Other" moves up, and the logo stands at the tail.
  ASSERT_TRUE(zeruriz.Attachments_SetLogo(Item("new.png", "\x89PNG\r\n\x1a\n")->path));
  EXPECT_EQ(Names(zeruriz), (std::vector<std::string>{"Other", "Brand"}));
  EXPECT_EQ(At(zeruriz, 1).Qry_Property(82), "10");

  CCasebookDoc empty;
  ASSERT_TRUE(empty.Attachments_SetLogo(Item("logo.jpg")->path));
  EXPECT_EQ(Names(empty), std::vector<std::string>{"logo"});
  // A path that cannot be used must not cost the document the logo it has, so the names are
  // compared again afterwards.
  EXPECT_FALSE(empty.Attachments_SetLogo("not a path"));
  EXPECT_EQ(Names(empty), std::vector<std::string>{"logo"});
}

}  // namespace
}  // namespace casebook_attachment_adding_test
