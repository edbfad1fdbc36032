/*
 * Follows the bitmap shape from pictures made in memory to painted pixels, archive bytes and the
 * check box images held by the globals. Dib makes a packed bitmap in plain red, the shape puts a
 * file header before it, and the tests read the result back through the shape's queries, a white
 * canvas or a store and load round trip. Thumbnails take another path: the picture goes to a
 * storage stream and the archive keeps just the stream's path. The loader fixture installs the
 * bitmap loader for the length of one test.
 */
#include "shapes/kinds/kBM.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "afx/WinRecords.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/CheckBoxBitmaps.h"
#include "core/testing/GlobalsFixture.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/kStyle.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace kbm_test {
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds red in its low byte, so 0x0000FF is red and not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;

// Copies the value out with memcpy because header fields such as the DWORD at offset 2 are not
// aligned for a direct read. The caller keeps offset + sizeof(T) within the bytes; nothing here
// checks it.
template <typename T>
T At(std::span<const BYTE> bytes, std::size_t offset)
{
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// A packed bitmap of that size and depth, every colour entry and pixel red.
GlobalBlock Dib(LONG width, LONG height, WORD bits)
{
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = bits;
  // Depths up to 8 bits carry a full colour table, 256 entries for 8 bits; 24 bits has none.
  const std::size_t colours = bits <= 8 ? (std::size_t{1} << bits) : 0;
  // Bitmap rows are padded to a multiple of 4 bytes: 6 pixels of 24 bits are 18 bytes, stored as
  // 20.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  std::vector<BYTE> packed(sizeof(header) + colours * 4 + stride * static_cast<std::size_t>(height), 0);
  std::memcpy(packed.data(), &header, sizeof(header));
  // A colour entry is blue, green, red, reserved, so offset 2 is red. The pixel indices stay 0,
  // which picks a red entry like the others.
  for (std::size_t c = 0; c < colours; ++c)
    packed[sizeof(header) + c * 4 + 2] = 0xFF;
  if (bits == 24)
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
      for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
        packed[sizeof(header) + row * stride + x * 3 + 2] = 0xFF;
  return GlobalBlock(std::move(packed));
}

// Stores the shape and returns the bytes written. The length is read after Close, which flushes
// the archive, and before Detach takes the block from the file; the copy goes by that length, not
// by the size of the block.
std::vector<BYTE> StoreLength(kBM& shape, std::size_t& length)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  shape.Serialize(ar);
  ar.Close();
  length = static_cast<std::size_t>(file.GetLength());
  const GlobalBlock block = file.Detach();
  return {block.Data(), block.Data() + length};
}

std::vector<BYTE> Store(kBM& shape)
{
  std::size_t length = 0;
  return StoreLength(shape, length);
}

// Loads the bytes into an existing shape. An archive exception passes through to the caller, which
// the test of the inflated picture count relies on.
void Load(kBM& shape, const std::vector<BYTE>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  shape.Serialize(ar);
}

// Registers the figure kinds once per suite rather than per test. kBMPaint inherits the function,
// so its suite registers them too.
class kBMTest : public testing::Test {
protected:
  static void SetUpTestSuite() { RegisterClosedFigureKinds(); }
};

// The pixel offset is 14 bytes of file header, 40 of info header and the colour table: 14 + 40 +
// 256 * 4 = 1078 for 8 bits and 54 for 24 bits. The old bounds are 200 by 200 about (200, 200);
// the new figure has the picture's 40 by 20 size about the same centre.
TEST_F(kBMTest, SetDibWritesTheFileHeaderAndCentresThePixelSizeOnTheOldBounds)
{
  struct Case {
    const char* name;
    WORD bits;
    DWORD offBits;
  };
  for (const Case& c : {Case{"8 bits, 256 colours", 8, 1078}, Case{"24 bits, no table", 24, 54}}) {
    SCOPED_TRACE(c.name);
    kBM shape(SRect(100, 300, 300, 100), GlobalBlock());
    const GlobalBlock dib = Dib(40, 20, c.bits);
    shape.SetDIB(dib);
    const std::span<const BYTE> picture = shape.Qry_Picture();
    ASSERT_EQ(picture.size(), dib.Size() + 14);
    // The letters "BM" read as a little-endian word, the signature of a bitmap file.
    EXPECT_EQ(At<WORD>(picture, 0), 0x4D42);
    EXPECT_EQ(At<DWORD>(picture, 2), dib.Size() + 14);
    EXPECT_EQ(At<DWORD>(picture, 6), 0u);
    EXPECT_EQ(At<DWORD>(picture, 10), c.offBits);
    EXPECT_EQ(std::memcmp(picture.data() + 14, dib.Data(), dib.Size()), 0);
    const SRect r = shape.Qry_Figure()->Qry_BoundingRect();
    EXPECT_EQ(r.right - r.left, 40);
    // The absolute value keeps the check independent of whether top or bottom is the larger
    // coordinate.
    EXPECT_EQ(std::abs(r.top - r.bottom), 20);
    EXPECT_EQ((r.left + r.right) / 2, 200);
    EXPECT_EQ((r.top + r.bottom) / 2, 200);
    EXPECT_EQ(shape.Qry_Measurements(""), "_height_=20;_width_=40");
  }
}

TEST_F(kBMTest, FixedAnswers)
{
  kBM shape(Dib(10, 10, 24));
  EXPECT_EQ(shape.Qry_ContextMenuId(), 2516u);
  EXPECT_EQ(shape.Qry_TypeNameId(), 5021u);
  EXPECT_FALSE(shape.Qry_RotateEnabled());
  EXPECT_FALSE(shape.Qry_HasRotateHandle());
  const SRect before = shape.Qry_Figure()->Qry_BoundingRect();
  // Both ways of turning are called directly, since a shape that reports rotation as disabled must
  // also ignore the calls themselves.
  shape.Exec_RotateAround(1.0, SPoint(50, 50));
  shape.Exec_Rotate(1.0);
  EXPECT_EQ(shape.Qry_Figure()->Qry_BoundingRect(), before);
  EXPECT_TRUE(shape.Qry_IsNear(SPoint(0, 0), 0.0));
  EXPECT_FALSE(shape.Qry_IsNear(SPoint(8, 0), 100.0)) << "containment only, no tolerance";
}

// Paints on a canvas that starts out white, so a pixel of another colour counts as painted. A test
// that draws several shapes must fill the canvas again between them.
class kBMPaint : public kBMTest {
protected:
  kBMPaint() { m_dc.FillSolidRect(0, 0, 120, 120, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
  int PaintedPixels() const
  {
    int painted = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        painted += Pixel(x, y) != kWhite ? 1 : 0;
    return painted;
  }
  // A shape over (20, 20)-(80, 80) holding the picture bytes as given.
  static kBM WithPicture(const std::vector<BYTE>& picture)
  {
    CMemFile file(picture.data(), picture.size());
    return kBM(SRect(20, 20, 80, 80), file);
  }
  // A 4 by 4 picture with its file header: 14 + 40 + 4 rows of 12 bytes, 102 in all. The bytes are
  // copied out because the source shape ends with the function.
  static std::vector<BYTE> GoodPicture()
  {
    kBM source(Dib(4, 4, 24));
    return {source.Qry_Picture().begin(), source.Qry_Picture().end()};
  }

  TempProfile m_profile;
  // The order matters: the device context is made from the bitmap and the shape context keeps a
  // pointer to the device context, so each must be constructed after the one it uses.
  CBitmap m_bitmap{120, 120, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(kBMPaint, ASoundPictureIsStretchedOverTheRectangle)
{
  kBM shape = WithPicture(GoodPicture());
  shape.Draw(m_sdc);
  EXPECT_EQ(Pixel(50, 50), kRed);
  EXPECT_EQ(Pixel(25, 25), kRed);
  EXPECT_EQ(Pixel(90, 50), kWhite);
}

// Damages a good picture in one place per case and expects no packed bitmap and no painted pixel.
// With the border flag set, the same shape must still paint its border while the middle stays
// white.
TEST_F(kBMPaint, NoOrUnsoundPicturePaintsNothingAndABorderOnlyWhenAsked)
{
  std::vector<BYTE> inflated = GoodPicture();
  // biHeight 4000 rows in a picture of four.
  const LONG tall = 4000;
  // The height is the third field of the info header, 8 bytes in, and the info header follows the
  // 14-byte file header.
  std::memcpy(inflated.data() + 14 + 8, &tall, sizeof(tall));
  std::vector<BYTE> pastTheEnd = GoodPicture();
  const DWORD offBits = static_cast<DWORD>(pastTheEnd.size());
  // The field at offset 10 says where the rows start; set to the picture's size, it leaves no byte
  // for them.
  std::memcpy(pastTheEnd.data() + 10, &offBits, sizeof(offBits));
  std::vector<BYTE> core = GoodPicture();
  const DWORD coreSize = 12;
  std::memcpy(core.data() + 14, &coreSize, sizeof(coreSize));
  const std::vector<BYTE> good = GoodPicture();
  struct Case {
    const char* name;
    std::vector<BYTE> picture;
  };
  const Case cases[] = {
      {"empty", {}},
      {"file header only", std::vector<BYTE>(good.begin(), good.begin() + 14)},
      {"truncated rows", std::vector<BYTE>(good.begin(), good.end() - 5)},
      {"inflated height", inflated},
      {"rows pointed past the end", pastTheEnd},
      {"header size not 40", core},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_dc.FillSolidRect(0, 0, 120, 120, kWhite);
    kBM shape = WithPicture(c.picture);
    EXPECT_TRUE(shape.Qry_PackedDib().IsNull());
    shape.Draw(m_sdc);
    EXPECT_EQ(PaintedPixels(), 0);
    shape.SetFlag(1, ShapeFlag::kIconBorderDraw, true);
    shape.Draw(m_sdc);
    EXPECT_GT(PaintedPixels(), 0);
    EXPECT_EQ(Pixel(50, 50), kWhite) << "the border alone";
  }
}

TEST_F(kBMPaint, TheBorderIsEtchedAroundThePicture)
{
  kBM shape = WithPicture(GoodPicture());
  shape.SetFlag(1, ShapeFlag::kIconBorderDraw, true);
  shape.Draw(m_sdc);
  EXPECT_EQ(Pixel(50, 50), kRed);
  bool grey = false;
  // Searches the rows of both horizontal edges, a little beyond the corners, because the test asks
  // for grey somewhere on the border and not at an exact pixel.
  for (int x = 15; x < 85; ++x)
    grey = grey || Pixel(x, 20) == kGrey || Pixel(x, 80) == kGrey;
  EXPECT_TRUE(grey);
}

TEST_F(kBMTest, ArchiveHoldsThePictureAndTheStreamPath)
{
  kBM shape(Dib(6, 3, 24));
  std::size_t length = 0;
  const std::vector<BYTE> bytes = StoreLength(shape, length);
  EXPECT_EQ(bytes[0], 2);
  kBM loaded;
  Load(loaded, bytes);
  // The form of std::equal with both ends compares the lengths too, so a shortened picture fails.
  EXPECT_TRUE(std::equal(loaded.Qry_Picture().begin(), loaded.Qry_Picture().end(), shape.Qry_Picture().begin(),
                         shape.Qry_Picture().end()));
  EXPECT_EQ(loaded.Qry_Figure()->Qry_BoundingRect(), shape.Qry_Figure()->Qry_BoundingRect());
  // The picture count, the picture and an empty text end the record.
  const std::size_t countAt = length - 1 - shape.Qry_Picture().size() - 4;
  EXPECT_EQ(At<DWORD>(bytes, countAt), shape.Qry_Picture().size());
  EXPECT_EQ(bytes.back(), 0);

  // Schema 1 ends with the picture, so dropping the text's byte and setting the schema byte to 1
  // gives an old record.
  std::vector<BYTE> schemaOne(bytes.begin(), bytes.end() - 1);
  schemaOne[0] = 1;
  kBM old;
  Load(old, schemaOne);
  EXPECT_EQ(old.Qry_Picture().size(), shape.Qry_Picture().size());

  std::vector<BYTE> inflated = bytes;
  // A count far beyond the bytes present must end in an archive exception, not in a shape with
  // part of a picture.
  const DWORD huge = 0x7FFFFFF0;
  std::memcpy(inflated.data() + countAt, &huge, sizeof(huge));
  kBM refused;
  EXPECT_THROW(Load(refused, inflated), CArchiveException);
}

TEST_F(kBMTest, AThumbnailLeavesTheArchiveAndComesBackFromItsStream)
{
  std::unique_ptr<storage::Storage> storage;
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  ASSERT_EQ(storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, storage), storage::Status::Ok);
  kBM shape(Dib(6, 3, 24));
  // A copy of its own, so that the last comparison does not depend on what saving does to the
  // shape's picture.
  const std::vector<BYTE> picture(shape.Qry_Picture().begin(), shape.Qry_Picture().end());
  // An empty element name falls back to "Thumbnail", as the stream name property shows.
  EXPECT_EQ(shape.SaveThumbnail(*storage, "12/3", ""), 0);
  EXPECT_EQ(shape.Qry_StreamPath(), "12/3");
  EXPECT_EQ(shape.Qry_Property(kBM::kStreamNameProperty), "Thumbnail");

  kBM loaded;
  Load(loaded, Store(shape));
  EXPECT_TRUE(loaded.Qry_Picture().empty());
  EXPECT_EQ(loaded.Qry_StreamPath(), "12/3");
  loaded.LoadThumbnail(*storage);
  EXPECT_TRUE(std::equal(loaded.Qry_Picture().begin(), loaded.Qry_Picture().end(), picture.begin(), picture.end()));

  kBM badName(Dib(2, 2, 24));
  // The result is 0 here as well as after a good save, so the stream path is what tells the two
  // apart.
  EXPECT_EQ(badName.SaveThumbnail(*storage, "1", "../../etc/passwd"), 0);
  EXPECT_TRUE(badName.Qry_StreamPath().empty()) << "an invalid element name writes nothing";
}

TEST_F(kBMTest, ACopyTakesThePictureButNotTheStreamPath)
{
  std::unique_ptr<storage::Storage> storage;
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  ASSERT_EQ(storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, storage), storage::Status::Ok);
  kBM shape(Dib(6, 3, 24));
  shape.SaveThumbnail(*storage, "7", "Icon");
  const std::unique_ptr<kShape> copy = shape.Clone();
  const auto* bitmap = dynamic_cast<const kBM*>(copy.get());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Qry_Picture().size(), shape.Qry_Picture().size());
  EXPECT_TRUE(bitmap->Qry_StreamPath().empty());
}

TEST_F(kBMTest, AStyledCloneIsABitmapShapeWithThePicture)
{
  kBM shape(Dib(6, 4, 24));
  SMatrix matrix;
  // Scaling by 2 turns the 6 by 4 picture's rectangle into 12 by 8; the picture bytes keep their
  // size.
  matrix.SetScaling(2.0, 2.0, SPoint(0, 0));
  const std::unique_ptr<kShape> clone = shape.Qry_CloneStyled(kStyle(), matrix);
  const auto* bitmap = dynamic_cast<const kBM*>(clone.get());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Qry_Picture().size(), shape.Qry_Picture().size());
  EXPECT_EQ(bitmap->Qry_Measurements(""), "_height_=8;_width_=12");
}

class kBMLoader : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    RegisterBitmapShapeLoader();
  }
  void TearDown() override
  {
    // Clears the loader before the globals are torn down, so that it does not outlast the test
    // that registered it.
    SetBitmapShapeLoader({});
    GlobalsFixture::TearDown();
  }
  void WriteBitmap(const std::string& name, const GlobalBlock& dib)
  {
    const std::filesystem::path folder = m_install.Program() / "Img";
    std::filesystem::create_directories(folder);
    kBM source(dib);
    // The shape's picture already starts with the file header, so its bytes written unchanged form
    // a complete bitmap file.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(source.Qry_Picture().data()),
               static_cast<std::streamsize>(source.Qry_Picture().size()));
  }
};

// The two files differ in size, so the measurements show which one became the checked image: 14 by
// 12 is chk2sm.bmp.
TEST_F(kBMLoader, TheGlobalsLoadBothCheckBoxesThroughTheBitmapShape)
{
  RegisterClosedFigureKinds();
  WriteBitmap("chk1sm.bmp", Dib(13, 13, 24));
  WriteBitmap("chk2sm.bmp", Dib(14, 12, 8));
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  ASSERT_NE(m_globals->GetCheckBoxBitmap(false), nullptr);
  ASSERT_NE(m_globals->GetCheckBoxBitmap(true), nullptr);
  EXPECT_EQ(m_globals->GetCheckBoxBitmap(true)->Qry_Measurements(""), "_height_=12;_width_=14");
  EXPECT_EQ(m_globals->GetCheckBoxBitmap(false)->Qry_Flag(1, ShapeFlag::kIconBorderDraw), 0u);
}

TEST_F(kBMLoader, AMissingFileGivesNull)
{
  WriteBitmap("chk1sm.bmp", Dib(13, 13, 24));
  // Loading the globals still reports 1 when an image is absent; just that check box stays null.
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  EXPECT_NE(m_globals->GetCheckBoxBitmap(false), nullptr);
  EXPECT_EQ(m_globals->GetCheckBoxBitmap(true), nullptr);
}
}  // namespace kbm_test
