/*
 * Pins down the stored layout of an image shape across schemas 0 to 6. Records are written field
 * by field by a helper that does not use the image's own storing code, then loaded through the
 * image; a sentinel behind the record shows whether exactly the right number of bytes was read.
 * The store tests go the other way and compare the image's output with such a record. The final
 * tests replace the byte allocator to watch how oversized counts and refused memory are handled.
 */
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "images/shape/ImageByteBlocks.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace image_shape_test {
namespace {

const SRect kFrame(-100, 50, 300, -150);
// Reading one byte too many or too few shifts the archive, and the value found here then no longer
// matches.
constexpr DWORD kSentinel = 0xC0FFEE11;

// What a hand-made record holds after the closed-figure part.
struct Record {
  // The defaults describe a complete record of the current schema. Each adjustment has its own
  // value, so swapped fields show up.
  BYTE schema = kImage::kSchema;
  WORD type = ImageType::kPng;
  std::vector<BYTE> bytes{1, 2, 3, 4, 5};
  std::optional<DWORD> count;  // the stored count when it differs from the bytes'
  short brightness = 10;
  short contrast = -20;
  short midtones = 30;
  short visibility = 40;
  std::string link = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
};

// The record as the layout has it, then a sentinel that shows whether the rest still reads.
std::vector<BYTE> Archive(const Record& record)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << record.schema;
  kCfWrap(kFrame).Serialize(ar);
  // Schemas 2 to 4 carry a text before the type, which the reader has to step over to stay
  // aligned.
  if (record.schema >= 2 && record.schema <= 4)
    ar << std::string("C:\\Photos\\scene.jpg");
  ar << record.type << record.count.value_or(static_cast<DWORD>(record.bytes.size()));
  ar.Write(record.bytes.data(), static_cast<UINT>(record.bytes.size()));
  // Adjustments start with schema 4, the link with 5 and visibility with 6. Visibility is
  // nevertheless written before the link, so schema 6 is not simply schema 5 with a field at its
  // end.
  if (record.schema >= 4) {
    ar << record.brightness << record.contrast << record.midtones;
    if (record.schema >= 6)
      ar << record.visibility;
    if (record.schema >= 5)
      ar << record.link;
  }
  ar << kSentinel;
  // Closing flushes what the archive still buffers; detaching the block earlier could miss the
  // tail of the record.
  ar.Close();
  const GlobalBlock block = file.Detach();
  return std::vector<BYTE>(block.Data(), block.Data() + block.Size());
}

// Loads the image from the bytes and answers the sentinel that follows it.
DWORD Load(kImage& image, const std::vector<BYTE>& bytes)
{
  // The archive reads from the caller's bytes, and an exception thrown while loading passes
  // through to the test.
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  image.Serialize(ar);
  DWORD sentinel = 0;
  ar >> sentinel;
  return sentinel;
}

std::vector<BYTE> Store(kImage& image, void* document = nullptr)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // A document pointer marks the archive as belonging to a document, which decides whether a
  // linked image writes its bytes. Null stands for an archive in memory.
  ar.m_pDocument = document;
  image.Serialize(ar);
  ar << kSentinel;
  ar.Close();
  const GlobalBlock block = file.Detach();
  return std::vector<BYTE>(block.Data(), block.Data() + block.Size());
}

// The values expected after loading. They differ from the record's own wherever the schema does
// not hold the field.
struct SchemaCase {
  const char* name;
  BYTE schema;
  short brightness, contrast, midtones, visibility;
  const char* link;
};

class kImageArchiveTest : public ImageShapeFixture, public testing::WithParamInterface<SchemaCase> {};

TEST_P(kImageArchiveTest, EachSchemaReadsWhatItHolds)
{
  const SchemaCase& c = GetParam();
  Record record;
  record.schema = c.schema;
  kImage image;
  ASSERT_EQ(Load(image, Archive(record)), kSentinel);
  EXPECT_EQ(image.Qry_Bounds(), kCfWrap(kFrame).Qry_Bounds());
  EXPECT_EQ(image.Qry_TypeCode(), ImageType::kPng);
  EXPECT_EQ(image.Qry_Bytes(), record.bytes);
  EXPECT_EQ(image.Qry_Brightness(), c.brightness);
  EXPECT_EQ(image.Qry_Contrast(), c.contrast);
  EXPECT_EQ(image.Qry_Midtones(), c.midtones);
  EXPECT_EQ(image.Qry_Visibility(), c.visibility);
  EXPECT_EQ(image.Qry_AttachmentGuid(), c.link);
}

const char* const kLink = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

// Fields a schema lacks come back as defaults: 0 for the adjustments, 100 for visibility and an
// empty link. Schema 5, for instance, yields 10, -20, 30 and the link, but visibility 100 although
// the record structure says 40.
INSTANTIATE_TEST_SUITE_P(Schemas, kImageArchiveTest,
                         testing::Values(SchemaCase{"schema0", 0, 0, 0, 0, 100, ""},
                                         SchemaCase{"schema1", 1, 0, 0, 0, 100, ""},
                                         SchemaCase{"schema2SkipsItsText", 2, 0, 0, 0, 100, ""},
                                         SchemaCase{"schema3SkipsItsText", 3, 0, 0, 0, 100, ""},
                                         SchemaCase{"schema4HasAdjustmentsOnly", 4, 10, -20, 30, 100, ""},
                                         SchemaCase{"schema5AddsTheLink", 5, 10, -20, 30, 100, kLink},
                                         SchemaCase{"schema6AddsVisibility", 6, 10, -20, 30, 40, kLink}),
                         [](const testing::TestParamInfo<SchemaCase>& info) { return std::string(info.param.name); });

using kImageStoreTest = ImageShapeFixture;

TEST_F(kImageStoreTest, StoringWritesSchemaSixByteForByteAndReadsBackEqual)
{
  const std::vector<BYTE> handMade = Archive(Record{});
  kImage image;
  ASSERT_EQ(Load(image, handMade), kSentinel);
  // An image read from an older schema is stored as schema 6.
  kImage older;
  Record schema4;
  schema4.schema = 4;
  ASSERT_EQ(Load(older, Archive(schema4)), kSentinel);

  // Equality of the whole byte sequence covers field order and widths as well as the values, which
  // a round trip alone could not show.
  EXPECT_EQ(Store(image), handMade);
  // The schema is the first byte of the record, ahead of the figure part.
  EXPECT_EQ(Store(older).front(), kImage::kSchema);
  kImage again;
  ASSERT_EQ(Load(again, Store(older)), kSentinel);
  EXPECT_EQ(again.Qry_Bytes(), older.Qry_Bytes());
  EXPECT_EQ(again.Qry_Brightness(), 10);
  EXPECT_EQ(again.Qry_Visibility(), 100);
  EXPECT_EQ(again.Qry_AttachmentGuid(), "");
}

TEST_F(kImageStoreTest, ALinkedImageLeavesItsBytesOutOfADocumentsArchiveOnly)
{
  kImage image;
  ASSERT_EQ(Load(image, Archive(Record{})), kSentinel);
  // Only the address is used, as a pointer that is not null.
  int document = 0;

  kImage fromDocument;
  ASSERT_EQ(Load(fromDocument, Store(image, &document)), kSentinel);
  kImage fromMemory;
  ASSERT_EQ(Load(fromMemory, Store(image)), kSentinel);

  // The document's archive holds a count of zero along with the link, so the picture can still be
  // found by its guid.
  EXPECT_EQ(fromDocument.Qry_ByteCount(), 0u);
  EXPECT_EQ(fromDocument.Qry_AttachmentGuid(), kLink);
  EXPECT_EQ(fromMemory.Qry_Bytes(), image.Qry_Bytes());
  // A self-contained image keeps its bytes in a document's archive.
  Record selfContained;
  selfContained.link.clear();
  kImage own;
  ASSERT_EQ(Load(own, Archive(selfContained)), kSentinel);
  kImage ownFromDocument;
  ASSERT_EQ(Load(ownFromDocument, Store(own, &document)), kSentinel);
  EXPECT_EQ(ownFromDocument.Qry_Bytes(), selfContained.bytes);
}

// Installs an allocator for one test that counts its calls and may refuse.
class AllocatorScope {
public:
  // The allocator captures this object's address to count calls. Copying is therefore ruled out,
  // and the object has to outlive the installation, which its destructor ends.
  explicit AllocatorScope(bool refuse)
      : m_previous(InstallImageByteAllocator([this, refuse](std::size_t size) {
          ++calls;
          return refuse ? GlobalBlock() : GlobalBlock(size);
        }))
  {}
  ~AllocatorScope() { InstallImageByteAllocator(m_previous); }
  AllocatorScope(const AllocatorScope&) = delete;
  AllocatorScope& operator=(const AllocatorScope&) = delete;

  int calls = 0;

private:
  ImageByteAllocator m_previous;
};

TEST_F(kImageStoreTest, ACountBeyondTheArchiveIsRefusedBeforeAnyAllocation)
{
  AllocatorScope allocator(false);
  Record record;
  // The record claims about two billion bytes but holds five. The count has to be compared with
  // what the archive has left before memory is requested, hence zero allocator calls.
  record.count = 0x7FFFFFF0;
  record.schema = 6;
  kImage image;
  EXPECT_THROW(Load(image, Archive(record)), CArchiveException);
  EXPECT_EQ(allocator.calls, 0);
}

TEST_F(kImageStoreTest, BytesWithoutABlockAreSkippedAndTheRestStillReads)
{
  AllocatorScope allocator(true);
  kImage image;
  // The refused block costs the image its bytes, but the reader must still move past those five
  // bytes, or type, visibility and link would be read from the wrong place.
  ASSERT_EQ(Load(image, Archive(Record{})), kSentinel);
  EXPECT_EQ(allocator.calls, 1);
  EXPECT_EQ(image.Qry_ByteCount(), 0u);
  EXPECT_EQ(image.Qry_TypeCode(), ImageType::kPng);
  EXPECT_EQ(image.Qry_Visibility(), 40);
  EXPECT_EQ(image.Qry_AttachmentGuid(), kLink);
}

}  // namespace
}  // namespace image_shape_test
