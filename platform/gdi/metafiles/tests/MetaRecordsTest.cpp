/*
 * Checks the bytes of exported metafiles by reading fields at fixed offsets and by walking the
 * records from one stated size to the next. A helper draws one fixed picture on a recording device
 * context; the enhanced and old-style tests each export it and compare the header's totals with
 * what the walk finds. The last test covers a recording closed without any drawing and a metafile
 * that holds no data.
 */
#include "gdi/dc/CDC.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/Dib.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Copies the bytes out because a field may sit at an offset unaligned for its type. The value
// comes in the host's byte order, and the caller must ensure that four bytes exist from `at`.
std::uint32_t U32(const std::vector<BYTE>& bytes, std::size_t at)
{
  std::uint32_t value = 0;
  std::memcpy(&value, &bytes[at], 4);
  return value;
}

std::uint16_t U16(const std::vector<BYTE>& bytes, std::size_t at)
{
  std::uint16_t value = 0;
  std::memcpy(&value, &bytes[at], 2);
  return value;
}

struct Record {
  std::uint32_t type;
  std::size_t at;  // the record's first byte
};

// Every record of an enhanced metafile, walked by the sizes they state.
std::vector<Record> EmfRecords(const std::vector<BYTE>& emf)
{
  std::vector<Record> records;
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    const std::uint32_t size = U32(emf, at + 4);
    records.push_back({U32(emf, at), at});
    // Type and size alone take eight bytes. A size of zero would keep the loop in place forever,
    // so the walk ends here with the bad record last in the list.
    if (size < 8 || size % 4 != 0)
      break;
    at += size;
  }
  return records;
}

// Every record of an old-style metafile after its 18-byte header, walked by their sizes in words.
std::vector<Record> WmfRecords(const std::vector<BYTE>& wmf)
{
  std::vector<Record> records;
  for (std::size_t at = 18; at + 6 <= wmf.size();) {
    const std::uint32_t words = U32(wmf, at);
    records.push_back({U16(wmf, at + 4), at});
    // The size takes two words and the function one, so a smaller count cannot be a whole record,
    // and zero would never advance.
    if (words < 3)
      break;
    at += 2 * words;
  }
  return records;
}

Metafile RecordPicture()
{
  CDC dc = CDC::ForRecording(400, 300);
  dc.SetMapMode(MM_ANISOTROPIC);
  // The negative height makes y grow upwards, at five logical units per pixel. With the origin set
  // below, the rectangle's corner (10, 900) lands at x = (10 + 100) * 400 / 2000 = 22 and y = (900
  // - 1400) * 300 / -1500 = 100.
  dc.SetWindowExt(2000, -1500);
  dc.SetViewportExt(400, 300);
  dc.SetWindowOrg(-100, 1400);
  dc.SelectObject(CPen(PS_SOLID, 3, RGB(255, 0, 0)));
  dc.SelectObject(CBrush(RGB(0, 0, 255)));
  dc.Rectangle(10, 900, 600, 200);
  const POINT triangle[] = {{0, 0}, {500, 0}, {250, 400}};
  dc.Polygon(triangle);
  dc.SelectObject(CPen(PS_DASH, 1, RGB(0, 128, 0)));
  dc.MoveTo(0, 0);
  dc.LineTo(700, -300);
  dc.Ellipse(100, 100, 300, -100);
  dc.SetTextColor(RGB(10, 20, 30));
  dc.TextOut(50, 50, "Plan");
  const std::vector<std::uint8_t> packed = [] {
    BITMAPINFOHEADER header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biBitCount = 24;
    // Two 3-byte pixels make 6 bytes a row, padded to 8, so two rows need 16.
    std::vector<std::uint8_t> bytes(sizeof header + 16);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
  }();
  const auto dib = Dib::FromPacked(packed);
  // A fatal ASSERT needs a function returning void, so this one only reports, and the `if` guards
  // the dereference.
  EXPECT_TRUE(dib.has_value());
  if (dib)
    dc.StretchDIBits(0, 0, 100, -100, 0, 0, 2, 2, *dib, SRCCOPY);
  return dc.CloseRecording();
}

TEST(MetaRecords, EnhancedMetafileHasHeaderRecordsAndEndWhoseSizesAddUp)
{
  const Metafile picture = RecordPicture();
  // The explicit length keeps the embedded zeros: 14 units are written out and the literal's own
  // terminator is the fifteenth.
  const std::u16string description(u"Moravel\0plan\0\0", 15);
  const std::vector<BYTE> emf =
      picture.EnhancedBytes(RECT{0, 0, 10000, 7500}, description, SIZE{1920, 1080}, SIZE{508, 286});
  // Fatal, because the reads at fixed offsets below would otherwise run past a short or empty
  // vector.
  ASSERT_GT(emf.size(), 108u);
  EXPECT_EQ(U32(emf, 0), 1u);
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);
  EXPECT_EQ(U32(emf, 48), emf.size());
  EXPECT_EQ(U32(emf, 32), 10000u);  // frame right
  EXPECT_EQ(U32(emf, 60), description.size());
  EXPECT_EQ(std::memcmp(&emf[U32(emf, 64)], description.data(), description.size() * 2), 0);
  const std::vector<Record> records = EmfRecords(emf);
  // The walk starts at offset 0, so the header itself counts as a record.
  EXPECT_EQ(records.size(), U32(emf, 52));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().type, 14u);
  std::map<std::uint32_t, int> counts;
  for (const Record& r : records)
    ++counts[r.type];
  EXPECT_EQ(counts[43], 1);  // rectangle
  EXPECT_EQ(counts[3], 1);   // polygon
  EXPECT_EQ(counts[42], 1);  // ellipse
  EXPECT_EQ(counts[84], 1);  // text
  EXPECT_EQ(counts[81], 1);  // stretched DIB
  EXPECT_EQ(counts[38], 2) << "the red pen, recorded with the first figure, and the dashed one";
  for (const Record& r : records)
    if (r.type == 43) {
      // After type and size come left, top, right and bottom at 8, 12, 16 and 20, still in the
      // logical units passed to Rectangle.
      EXPECT_EQ(static_cast<std::int32_t>(U32(emf, r.at + 8)), 10);
      EXPECT_EQ(static_cast<std::int32_t>(U32(emf, r.at + 12)), 900);
      EXPECT_EQ(static_cast<std::int32_t>(U32(emf, r.at + 20)), 200);
    }
}

TEST(MetaRecords, OldStyleMetafileCountsItsWordsAndHoldsParametersInReverse)
{
  const Metafile picture = RecordPicture();
  const std::vector<BYTE> wmf = picture.WindowsBytes();
  ASSERT_GT(wmf.size(), 18u);
  EXPECT_EQ(U16(wmf, 0), 1);
  EXPECT_EQ(U16(wmf, 2), 9);
  EXPECT_EQ(U16(wmf, 4), 0x0300);
  // The old-style header states the total size in 16-bit words, hence the doubling.
  EXPECT_EQ(U32(wmf, 6) * 2, wmf.size());
  const std::vector<Record> records = WmfRecords(wmf);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().type, 0);
  std::uint32_t largest = 0;
  bool rectangle = false;
  for (const Record& r : records) {
    largest = std::max(largest, U32(wmf, r.at));
    if (r.type == 0x041B) {
      rectangle = true;
      // Parameters start after the 6 bytes of size and function: bottom at 6, right at 8, top at
      // 10, left at 12.
      EXPECT_EQ(static_cast<std::int16_t>(U16(wmf, r.at + 6)), 200);  // bottom first
      EXPECT_EQ(static_cast<std::int16_t>(U16(wmf, r.at + 12)), 10);  // left last
    }
  }
  EXPECT_TRUE(rectangle);
  EXPECT_EQ(U32(wmf, 12), largest);
  // Pen, brush and font hold a slot each, and a replacement needs a fourth while the old object
  // still exists.
  EXPECT_LE(U16(wmf, 10), 4) << "each selection deletes the object it replaces";
}

TEST(MetaRecords, OtherDevicesRecordNothing)
{
  CDC dc = CDC::ForRecording(10, 10);
  const Metafile empty = dc.CloseRecording();
  // The two records are the header and the end record.
  EXPECT_EQ(EmfRecords(empty.EnhancedBytes(RECT{}, u"", SIZE{1, 1}, SIZE{1, 1})).size(), 2u);
  EXPECT_TRUE(Metafile().WindowsBytes().empty());
}

}  // namespace
