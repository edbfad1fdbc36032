/*
 * Follows an image's bytes through copying, moving into a stream or file, reading back from a
 * document, releasing memory and resetting. Moving the bytes out turns an image into a linked one:
 * it keeps a guid and a stream name and no bytes, and needs a document that has that stream to
 * become whole again. The fixture offers a storage in memory, and its images carry a display cache
 * marked by hand, so that a dropped cache shows.
 */
#include "afx/CMemFile.h"
#include "core/testing/ZerurizFakes.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "imaging/tests/ExifJpegs.h"
#include "shapes/events/kBroadcastResources.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace image_shape_test {
namespace {

const std::string kGuid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

// An image whose display cache a test can mark as built.
class CachedImage : public kImage {
public:
  // Marks the cache as built without building it; a later kNone then proves that something dropped
  // it.
  void MarkDisplayBuilt() { m_displayCache = DisplayCache::kCropped; }
};

class kImageHousekeepingTest : public ImageShapeFixture {
protected:
  kImageHousekeepingTest()
  {
    // Each test gets a fresh storage in memory, so streams written by one are not seen by another.
    storage::OpenOptions options;
    options.access = storage::Access::ReadWrite;
    EXPECT_EQ(storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, m_storage),
              storage::Status::Ok);
  }

  // A decoded image of the test picture with a display image marked as built.
  void Load(CachedImage& image)
  {
    std::string error;
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(image.LoadFromPath(m_path, error)) << error;
    image.MarkDisplayBuilt();
  }

  // A stream that cannot be opened and an empty stream both come back as no bytes.
  std::vector<BYTE> StreamBytes(const std::string& name)
  {
    std::unique_ptr<storage::Stream> stream;
    if (m_storage->OpenStream(name, storage::Access::Read, stream) != storage::Status::Ok)
      return {};
    std::vector<std::uint8_t> bytes;
    stream->ReadToEnd(bytes);
    return bytes;
  }

  const std::string m_path = Picture("corners.png");
  std::unique_ptr<storage::Storage> m_storage;
};

TEST_F(kImageHousekeepingTest, AssignCopiesThePictureButNotTheLink)
{
  CachedImage source;
  Load(source);
  source.SetEffects(5, -6, 7);
  source.SetVisibility(60);
  // The target file is a temporary that ends with this statement, so the image has to get its
  // bytes back from the document set up below.
  ASSERT_TRUE(source.MoveBytesToFile(*std::make_unique<CMemFile>(), kGuid, ""));
  std::string error;
  FakeDocument document;
  const std::vector<BYTE> bytes = FileBytes(m_path);
  // The document is asked by guid and stream name. The empty name given to the move stands for
  // "Contents".
  document.linkedStreams[kGuid + "/Contents"] = std::string(bytes.begin(), bytes.end());
  // Afterwards the source has both its bytes and its link, which lets the copy show that it takes
  // the one and not the other.
  ASSERT_TRUE(source.LoadFromDocument(&document, error)) << error;

  kImage copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Qry_Bytes(), FileBytes(m_path));
  EXPECT_EQ(copy.Qry_TypeCode(), ImageType::kPng);
  EXPECT_EQ(copy.Qry_Brightness(), 5);
  EXPECT_EQ(copy.Qry_Contrast(), -6);
  EXPECT_EQ(copy.Qry_Midtones(), 7);
  EXPECT_EQ(copy.Qry_Visibility(), 60);
  // The copy owns its bytes, so it must not point to the attachment too.
  EXPECT_EQ(copy.Qry_AttachmentGuid(), "");
  EXPECT_EQ(copy.Qry_Bounds(), source.Qry_Bounds());
  const std::unique_ptr<kShape> clone = source.Clone();
  EXPECT_EQ(dynamic_cast<kImage&>(*clone).Qry_Bytes(), FileBytes(m_path));

  // Assigning an image to itself must change nothing. Clearing the link, as for another target,
  // would lose the guid here.
  source.Assign(source);
  EXPECT_EQ(source.Qry_AttachmentGuid(), kGuid);
  EXPECT_EQ(source.Qry_Bytes(), FileBytes(m_path));
  EXPECT_EQ(source.Qry_Brightness(), 5);
}

TEST_F(kImageHousekeepingTest, MovingTheBytesIntoAStreamLeavesTheLink)
{
  CachedImage image;
  Load(image);
  // The empty name falls back to "Contents", and the bytes leave memory once they are in the
  // stream.
  ASSERT_TRUE(image.MoveBytesToStream(*m_storage, kGuid, ""));
  EXPECT_EQ(StreamBytes("Contents"), FileBytes(m_path));
  EXPECT_EQ(image.Qry_Property(kImage::kStreamNameProperty), "Contents");
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
  EXPECT_EQ(image.Qry_AttachmentGuid(), kGuid);

  // A second move replaces the stream; an image without bytes still names its stream.
  CachedImage other;
  Load(other);
  // "Contents" already exists from the first move, so this succeeds only when an existing stream
  // is accepted.
  ASSERT_TRUE(other.MoveBytesToStream(*m_storage, "{other}", "Contents"));
  kImage empty;
  ASSERT_TRUE(empty.MoveBytesToStream(*m_storage, "{empty}", "Original"));
  EXPECT_EQ(empty.Qry_Property(kImage::kStreamNameProperty), "Original");
  EXPECT_EQ(empty.Qry_AttachmentGuid(), "{empty}");
  EXPECT_EQ(StreamBytes("Original"), std::vector<BYTE>());
}

TEST_F(kImageHousekeepingTest, MovingTheBytesIntoAFileWritesThemAll)
{
  CachedImage image;
  Load(image);
  CMemFile target;
  ASSERT_TRUE(image.MoveBytesToFile(target, kGuid, "Original"));
  const GlobalBlock written = target.Detach();
  EXPECT_EQ(std::vector<BYTE>(written.Data(), written.Data() + written.Size()), FileBytes(m_path));
  EXPECT_EQ(image.Qry_Property(kImage::kStreamNameProperty), "Original");
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
  EXPECT_EQ(image.Qry_AttachmentGuid(), kGuid);
}

TEST_F(kImageHousekeepingTest, ALinkedImageReadsItsNamedStreamBackAndDecodes)
{
  CachedImage image;
  Load(image);
  ASSERT_TRUE(image.MoveBytesToStream(*m_storage, kGuid, "Original"));
  image.ReleaseImageData();
  FakeDocument document;
  const std::vector<BYTE> bytes = StreamBytes("Original");
  // The document is filled from the stream just written, not from the file, so the comparison at
  // the end covers the whole way there and back.
  document.linkedStreams[kGuid + "/Original"] = std::string(bytes.begin(), bytes.end());

  SIZE size{};
  std::string error;
  // The image has no bytes and no pixels at this point, so asking for its size must read the
  // stream and decode it. The result is the 4 x 2 pixels, not the frame.
  ASSERT_TRUE(image.GetImageSize(&document, size, error)) << error;
  EXPECT_EQ(size.cx, 4);
  EXPECT_EQ(size.cy, 2);
  EXPECT_EQ(image.Qry_Bytes(), FileBytes(m_path));
}

TEST_F(kImageHousekeepingTest, AMissingStreamNamesTheAttachment)
{
  CachedImage image;
  Load(image);
  ASSERT_TRUE(image.MoveBytesToStream(*m_storage, kGuid, ""));
  // This document has no linked streams, so the lookup fails and the message must name the guid.
  FakeDocument document;
  std::string error;
  EXPECT_FALSE(image.LoadFromDocument(&document, error));
  EXPECT_EQ(error, "Unable to open linked attachment stream for " + kGuid);
}

TEST_F(kImageHousekeepingTest, TheMemoryReleaseKeepsOnlyBytesThatCannotBeReadAgain)
{
  // Both spellings must work, so the key is compared without regard to case.
  for (const char* key : {"FRIMGMEM", "frImgMem"}) {
    CachedImage own;
    Load(own);
    CachedImage linked;
    Load(linked);
    CMemFile elsewhere;
    linked.MoveBytesToFile(elsewhere, kGuid, "");
    const std::vector<BYTE> before = FileBytes(m_path);
    ASSERT_TRUE(own.Qry_Decoded().HasPixels());
    kBroadcastResources resources;
    own.Ntfy_broadcast(key, {}, resources);
    linked.Ntfy_broadcast(key, {}, resources);

    EXPECT_FALSE(own.Qry_Decoded().HasPixels()) << key;
    EXPECT_EQ(own.Qry_DisplayCache(), kImage::DisplayCache::kNone) << key;
    // An image without a link has no other place to read its bytes from, so the release gives up
    // pixels and display image but keeps these.
    EXPECT_EQ(own.Qry_Bytes(), before) << key;
    EXPECT_EQ(linked.Qry_ByteCount(), 0u) << key;
  }
}

TEST_F(kImageHousekeepingTest, ReplacedGuidsRenameOnlyALinkFoundInTheMap)
{
  std::map<std::string, std::string> replacements{{kGuid, "{NEW}"}, {"{unrelated}", "{other}"}};
  kBroadcastResources resources;
  resources.replacementMap = &replacements;
  CMemFile elsewhere;
  kImage found;
  found.MoveBytesToFile(elsewhere, kGuid, "");
  kImage otherCase;
  // The same guid in lower case. The map is searched with exact case, so this link stays as it is,
  // unlike the broadcast key above.
  otherCase.MoveBytesToFile(elsewhere, "{6f9619ff-8b86-d011-b42d-00c04fc964ff}", "");
  kImage own;

  found.Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  otherCase.Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  own.Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  EXPECT_EQ(found.Qry_AttachmentGuid(), "{NEW}");
  EXPECT_EQ(otherCase.Qry_AttachmentGuid(), "{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
  EXPECT_EQ(own.Qry_AttachmentGuid(), "");
}

TEST_F(kImageHousekeepingTest, OnlyChangedAdjustmentsDropTheDisplayImage)
{
  struct Case {
    const char* name;
    void (*change)(kImage&);
    kImage::DisplayCache after;
  };
  // A freshly loaded image has effects of 0 and a visibility of 100, so the first two rows set
  // what is already there and the mark from Load must survive. The other rows change one value by
  // a single step, which is enough to drop the cache.
  const Case cases[] = {
      {"same effects", [](kImage& image) { image.SetEffects(0, 0, 0); }, kImage::DisplayCache::kCropped},
      {"same visibility", [](kImage& image) { image.SetVisibility(100); }, kImage::DisplayCache::kCropped},
      {"brightness", [](kImage& image) { image.SetEffects(1, 0, 0); }, kImage::DisplayCache::kNone},
      {"midtones", [](kImage& image) { image.SetEffects(0, 0, -1); }, kImage::DisplayCache::kNone},
      {"visibility", [](kImage& image) { image.SetVisibility(99); }, kImage::DisplayCache::kNone},
  };
  for (const Case& c : cases) {
    CachedImage image;
    Load(image);
    c.change(image);
    EXPECT_EQ(image.Qry_DisplayCache(), c.after) << c.name;
  }
}

TEST_F(kImageHousekeepingTest, ResetEmptiesEverything)
{
  CachedImage image;
  Load(image);
  image.SetEffects(3, 4, 5);
  image.SetVisibility(20);
  CMemFile elsewhere;
  CachedImage linked;
  Load(linked);
  linked.MoveBytesToFile(elsewhere, kGuid, "");
  // An image with its own bytes and a linked one must end in the same state.
  for (CachedImage* each : {&image, &linked}) {
    each->Reset();
    EXPECT_EQ(each->Qry_Brightness(), 0);
    EXPECT_EQ(each->Qry_Contrast(), 0);
    EXPECT_EQ(each->Qry_Midtones(), 0);
    // The neutral visibility is 100, not 0; at 0 the picture blends to white.
    EXPECT_EQ(each->Qry_Visibility(), 100);
    EXPECT_EQ(each->Qry_TypeCode(), 0);
    EXPECT_EQ(each->Qry_ByteCount(), 0u);
    EXPECT_EQ(each->Qry_AttachmentGuid(), "");
    EXPECT_FALSE(each->Qry_Decoded().HasPixels());
    EXPECT_EQ(each->Qry_DisplayCache(), kImage::DisplayCache::kNone);
  }
}

TEST_F(kImageHousekeepingTest, TheExifLocationComesFromTheBytes)
{
  using namespace exif_fixtures;
  m_strings.Set(5722, "\xC2\xB0");
  m_strings.Set(5863, "m");
  // Each pair is a numerator and a denominator: 47/1 degrees, 30/1 minutes and 0/1 seconds are
  // read back as N 47 degrees 30.000.
  const std::string jpeg =
      WithSegments(PlainJpeg(8, 8), ExifSegment(ExifContent{{}, GpsTags("N", {{47, 1}, {30, 1}, {0, 1}}), {}}));
  CMemFile file(jpeg.data(), jpeg.size());
  kImage image;
  std::string error;
  ASSERT_TRUE(image.LoadFromFile(file, ImageType::kJpeg, SRect(0, 8, 8, 0), error)) << error;

  // The direction starts with a value, so that the empty string expected below shows it was
  // overwritten.
  std::string latitude, longitude, altitude, direction = "x";
  EXPECT_TRUE(image.ReadExifLocation(latitude, longitude, altitude, direction));
  EXPECT_EQ(latitude, "N 47\xC2\xB0 30.000");
  EXPECT_EQ(longitude, "E 8\xC2\xB0 15.000");
  EXPECT_EQ(direction, "");
  // An image without bytes has nothing to read and must return false.
  EXPECT_FALSE(kImage().ReadExifLocation(latitude, longitude, altitude, direction));
}

}  // namespace
}  // namespace image_shape_test
