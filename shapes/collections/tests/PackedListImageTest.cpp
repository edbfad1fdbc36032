/*
 * Checks how PackedListImage stores a list body, loads it and expands it later. The stored form is
 * a schema byte, the full length and the stored length in four bytes each, then the body itself
 * when the lengths are equal or a zlib stream when the stored one is smaller. An inline body is
 * read during Load, while a packed one is held as bytes until Expand runs the reader. The tests
 * cover round trips, the older form without lengths, streams and bodies that fail at Expand, and
 * lengths that Load must refuse.
 */
#include "shapes/collections/PackedListImage.h"

#include "afx/CArchive.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace packed_list_image_test {
// A list body of names and a last identifier, written as the layer list writes its own.
struct Body {
  std::vector<std::string> names;
  std::uint32_t lastId = 0;

  void Write(CArchive& ar) const
  {
    ar.WriteCount(names.size());
    for (const std::string& name : names)
      ar.WriteCString(name);
    ar << lastId;
  }
  // Names are appended without clearing the list, so each load or successful expansion needs a
  // fresh Body to compare against.
  void Read(CArchive& ar)
  {
    const ULONGLONG count = ar.ReadCount();
    for (ULONGLONG i = 0; i < count; ++i)
      names.push_back(ar.ReadCString());
    ar >> lastId;
  }
  PackedListImage::BodyIo Writer() const
  {
    // The returned function keeps a pointer to this Body, which therefore has to outlive it.
    return [this](CArchive& ar) { Write(ar); };
  }
  PackedListImage::BodyIo Reader()
  {
    return [this](CArchive& ar) { Read(ar); };
  }
};

Body Repetitive()
{
  Body body;
  for (int i = 0; i < 40; ++i)
    body.names.push_back("Layer of the same long name");
  body.lastId = 40;
  return body;
}

Bytes StoreImage(const PackedListImage& image, const Body& body)
{
  return Store([&](CArchive& ar) { image.Store(ar, body.Writer()); });
}

TEST(PackedListImage, AnEmptyListIsWrittenInline)
{
  const Bytes stored = StoreImage(PackedListImage(), Body());
  // Schema 2, full length 6, stored length 6, then the six bytes of the body: a two-byte count of
  // 0 and a four-byte last identifier of 0.
  EXPECT_EQ(stored, (Bytes{0x02, 0x06, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  PackedListImage image;
  Body read;
  // A value the stored list does not have, so that the 0 expected below shows that the body was
  // really read.
  read.lastId = 99;
  // Load gives the number of bytes left unread, so 0 means that the image took exactly what Store
  // wrote.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); }), 0u);
  EXPECT_FALSE(image.Qry_Packed());
  EXPECT_EQ(read.lastId, 0u);
}

TEST(PackedListImage, ABodyThatShrinksIsPackedAndComesBack)
{
  const Body body = Repetitive();
  const Bytes stored = StoreImage(PackedListImage(), body);
  PackedListImage image;
  Body read;
  Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); });
  ASSERT_TRUE(image.Qry_Packed());
  EXPECT_LT(image.Qry_StoredLength(), image.Qry_FullLength());
  // The 9 bytes are the schema byte and the two four-byte lengths.
  EXPECT_EQ(stored.size(), 9u + image.Qry_StoredLength());
  EXPECT_TRUE(read.names.empty());  // nothing is built before first use

  // Written again untouched: the same bytes.
  EXPECT_EQ(StoreImage(image, Body()), stored);

  EXPECT_EQ(image.Expand(read.Reader()), PackedListImage::Expansion::kExpanded);
  EXPECT_FALSE(image.Qry_Packed());
  EXPECT_EQ(read.names, body.names);
  EXPECT_EQ(read.lastId, 40u);
  // Once expanded, the image holds nothing packed, and a second call must not run the reader
  // again, which would append the names twice.
  EXPECT_EQ(image.Expand(read.Reader()), PackedListImage::Expansion::kNothing);
}

// Bytes that do not compress: an empty list, then a run of random bytes in place of its last identifier.
PackedListImage::BodyIo NoiseWriter(std::size_t count)
{
  return [count](CArchive& ar) {
    // The fixed seed makes each call write the same bytes. The test below runs the writer once for
    // the plain body and once for the image, and compares the two.
    std::mt19937 random(7);
    Bytes noise(count);
    for (BYTE& byte : noise)
      byte = static_cast<BYTE>(random());
    ar.WriteCount(0);
    ar.Write(noise.data(), static_cast<UINT>(noise.size()));
  };
}

std::uint32_t Uint32At(const Bytes& bytes, std::size_t at)
{
  // Lowest byte first: 06 00 00 00 gives 6. The top byte is widened to unsigned before the shift,
  // since 0x80 or more shifted by 24 would not fit a signed int.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(PackedListImage, APackedBodyIsAZlibStreamOfTheBodyOnlyWhenShorter)
{
  const Body empty;
  const Body oneName{{"A"}, 1};
  const Body repeated = Repetitive();
  Body large;
  // 7919 shares no factor with 100000, so the 20000 names all differ: 1 gives 7919 and 13 gives
  // 102947 % 100000 = 2947. The list is long without being one name repeated.
  for (int i = 0; i < 20000; ++i)
    large.names.push_back("Layer " + std::to_string(i * 7919 % 100000));
  large.lastId = 20000;
  const struct {
    const char* name;
    PackedListImage::BodyIo writer;
    bool packed;
  } cases[] = {
      {"empty list", empty.Writer(), false},
      {"one short name", oneName.Writer(), false},
      {"repeated names", repeated.Writer(), true},
      {"random bytes", NoiseWriter(4000), false},
      {"list past the compressor's blocks", large.Writer(), true},
  };
  for (const auto& c : cases) {
    const Bytes body = Store(c.writer);
    const Bytes stored = Store([&](CArchive& ar) { PackedListImage().Store(ar, c.writer); });
    // Stops the test before the header bytes are indexed below.
    ASSERT_GE(stored.size(), 9u) << c.name;
    EXPECT_EQ(stored[0], PackedListImage::kSchema) << c.name;
    const std::uint32_t full = Uint32At(stored, 1);
    const std::uint32_t length = Uint32At(stored, 5);
    EXPECT_EQ(full, body.size()) << c.name;
    ASSERT_EQ(stored.size(), 9u + length) << c.name;
    const Bytes tail(stored.begin() + 9, stored.end());
    if (!c.packed) {
      EXPECT_EQ(length, full) << c.name;
      EXPECT_EQ(tail, body) << c.name;
      continue;
    }
    ASSERT_LT(length, full) << c.name;
    // zlib's header for its default level, and zlib's inflate gives back every byte of the body.
    EXPECT_EQ(tail[0], 0x78) << c.name;
    EXPECT_EQ(tail[1], 0x9C) << c.name;
    Bytes inflated(full);
    // uncompress takes the room in the buffer through this variable and puts the length it
    // produced back into it.
    uLongf inflatedLength = full;
    EXPECT_EQ(uncompress(inflated.data(), &inflatedLength, tail.data(), length), Z_OK) << c.name;
    EXPECT_EQ(inflatedLength, full) << c.name;
    EXPECT_EQ(inflated, body) << c.name;
  }
}

TEST(PackedListImage, AnOlderBodyWithoutLengthsReads)
{
  Body body;
  body.names = {"Base", "Notes"};
  body.lastId = 7;
  // Schema 1 has the body straight after the schema byte. It is read at once and never counts as
  // packed.
  const Bytes stored = Store([&](CArchive& ar) {
    ar << BYTE{1};
    body.Write(ar);
  });
  PackedListImage image;
  Body read;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); }), 0u);
  EXPECT_EQ(read.names, body.names);
  EXPECT_EQ(read.lastId, 7u);
  EXPECT_FALSE(image.Qry_Packed());
}

// A packed image whose zlib stream is damaged, and one whose body ends early.
std::vector<std::pair<const char*, Bytes>> DamagedImages()
{
  Bytes badStream = StoreImage(PackedListImage(), Repetitive());
  // The stream starts at offset 9 with its two header bytes, so offset 12 lies in the data behind
  // them. The lengths stay valid, which lets Load accept the image and leaves the failure to
  // Expand.
  badStream[12] ^= 0xFF;
  Body truncated = Repetitive();
  Bytes shortBody = Store([&](CArchive& ar) { truncated.Write(ar); });
  // Cuts three of the four bytes of the last identifier. The stream is then made from the
  // shortened body with its own length, so it inflates without error and only reading the list
  // fails.
  shortBody.resize(shortBody.size() - 3);
  Bytes packed(shortBody.size() + 64);
  uLongf packedLength = packed.size();
  compress(packed.data(), &packedLength, shortBody.data(), shortBody.size());
  packed.resize(packedLength);
  const auto full = static_cast<std::uint32_t>(shortBody.size());
  const auto stored = static_cast<std::uint32_t>(packedLength);
  Bytes badBody = Store([&](CArchive& ar) {
    ar << BYTE{2} << full << stored;
    ar.Write(packed.data(), stored);
  });
  return {{"damaged stream", badStream}, {"short body", badBody}};
}

TEST(PackedListImage, AnImageThatDoesNotExpandKeepsItsBytesAndReportsOnce)
{
  for (const auto& [name, stored] : DamagedImages()) {
    // Both recorders are made anew for each case, so the count of one message box holds per image.
    LogCapture log;
    MessageBoxRecorder boxes;
    PackedListImage image;
    Body read;
    Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); });
    ASSERT_TRUE(image.Qry_Packed()) << name;
    EXPECT_EQ(image.Expand(read.Reader()), PackedListImage::Expansion::kFailed) << name;
    // The failed image is not tried again, which is why the message appears once; Qry_Failed goes
    // on telling that the bytes were kept unexpanded.
    EXPECT_EQ(image.Expand(read.Reader()), PackedListImage::Expansion::kNothing) << name;
    EXPECT_TRUE(image.Qry_Failed()) << name;
    EXPECT_EQ(boxes.shown.size(), 1u) << name;
    EXPECT_NE(log.Text().find("Packed layer list not expanded"), std::string::npos) << name;
    EXPECT_EQ(StoreImage(image, Body()), stored) << name;
  }
}

TEST(PackedListImage, LengthsBeyondTheBytesAreRefused)
{
  const struct {
    const char* name;
    Bytes stored;
  } cases[] = {
      {"stored length past the end", {0x02, 0x00, 0x10, 0, 0, 0x00, 0x01, 0, 0, 0x78, 0x9C}},
      {"full length no stream expands to", {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0x78, 0x9C}},
      {"stored longer than full", {0x02, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x78, 0x9C}},
  };
  for (const auto& c : cases) {
    PackedListImage image;
    Body read;
    EXPECT_THROW(Load(c.stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); }), CArchiveException) << c.name;
    EXPECT_FALSE(image.Qry_Packed()) << c.name;
  }
}

// The stored form of a body as it stands, inline or as a zlib stream.
Bytes InlineImage(const Bytes& body)
{
  const auto full = static_cast<std::uint32_t>(body.size());
  return Store([&](CArchive& ar) {
    // Equal lengths are what marks the body as inline.
    ar << BYTE{2} << full << full;
    ar.Write(body.data(), full);
  });
}

Bytes PackedImage(const Bytes& body)
{
  // compressBound gives the largest size the stream can have, so the buffer suffices for any body;
  // compress then replaces the length with the real one.
  Bytes packed(compressBound(body.size()));
  uLongf packedLength = packed.size();
  compress(packed.data(), &packedLength, body.data(), body.size());
  const auto full = static_cast<std::uint32_t>(body.size());
  const auto stored = static_cast<std::uint32_t>(packedLength);
  return Store([&](CArchive& ar) {
    ar << BYTE{2} << full << stored;
    ar.Write(packed.data(), stored);
  });
}

// Bodies that read without an error yet are not the list that was stored: a member count lowered
// under the members that follow it, and a whole body followed by bytes of no member.
std::vector<std::pair<const char*, Bytes>> InexactBodies()
{
  const Bytes whole = Store([](CArchive& ar) { Repetitive().Write(ar); });
  Bytes countLess1 = whole;
  // The first byte is the low byte of the count, 40 in the whole body. With 39 the reader takes
  // its last identifier from the start of the fortieth name and stops there without an error,
  // leaving the rest unread.
  countLess1[0] = 39;
  Bytes countLess2 = whole;
  countLess2[0] = 38;
  Bytes countZero = whole;
  countZero[0] = 0;
  Bytes trailing = whole;
  trailing.insert(trailing.end(), {0x01, 0x02, 0x03});
  return {{"count - 1", countLess1}, {"count - 2", countLess2}, {"count 0", countZero}, {"trailing bytes", trailing}};
}

TEST(PackedListImage, APackedBodyMustTakeExactlyItsFullLength)
{
  for (const auto& [name, body] : InexactBodies()) {
    LogCapture log;
    MessageBoxRecorder boxes;
    const Bytes stored = PackedImage(body);
    PackedListImage image;
    Body read;
    Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); });
    ASSERT_TRUE(image.Qry_Packed()) << name;
    // The stream is sound and the reader meets no error, so the failure can only come from
    // comparing what was read with the full length.
    EXPECT_EQ(image.Expand(read.Reader()), PackedListImage::Expansion::kFailed) << name;
    EXPECT_TRUE(image.Qry_Failed()) << name;
    EXPECT_NE(log.Text().find("Packed layer list not expanded"), std::string::npos) << name;
    EXPECT_EQ(StoreImage(image, Body()), stored) << name;
  }
}

TEST(PackedListImage, AnInlineBodyThatReadsPastItsFullLengthIsRefused)
{
  const Body three{{"Station line", "Room", "Cars"}, 3};
  const Bytes whole = Store([&](CArchive& ar) { three.Write(ar); });
  Bytes countPlus1 = whole;
  // Three names are stored, so a count of 4 makes the reader run through the last identifier and
  // on into the name that follows the body.
  countPlus1[0] = 4;
  const struct {
    const char* name;
    Bytes body;
    std::uint32_t full;
  } cases[] = {
      {"count + 1, taking what follows for a member", countPlus1, static_cast<std::uint32_t>(whole.size())},
      {"a full length short of the body", whole, static_cast<std::uint32_t>(whole.size() - 3)},
  };
  for (const auto& c : cases) {
    // What follows the list in the archive: a name the raised count reads as a member.
    const Bytes stored = Store([&](CArchive& ar) {
      ar << BYTE{2} << c.full << c.full;
      ar.Write(c.body.data(), static_cast<UINT>(c.body.size()));
      ar.WriteCString("Next");
    });
    PackedListImage image;
    Body read;
    // The archive still has bytes after the body, so running out of data is not what stops the
    // load; the generic cause stands for the breach of the stated length.
    EXPECT_EQ(CauseOf([&] { Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); }); }),
              CArchiveException::genericException)
        << c.name;
  }
  // The exact body reads, and leaves what follows it.
  const Bytes stored = Concat({InlineImage(whole), Bytes{0xAA}});
  PackedListImage image;
  Body read;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { image.Load(ar, read.Reader()); }), 1u);
  EXPECT_EQ(read.names, three.names);
}

TEST(PackedListImage, AFullLengthWithNothingStoredIsRefused)
{
  PackedListImage image;
  Body read;
  EXPECT_EQ(CauseOf([&] {
              // Full length 6 with stored length 0 is neither inline, where the two would be
              // equal, nor a stream, which cannot be empty.
              Load(Bytes{0x02, 0x06, 0, 0, 0, 0, 0, 0, 0}, [&](CArchive& ar) { image.Load(ar, read.Reader()); });
            }),
            CArchiveException::genericException);
}
}  // namespace packed_list_image_test
