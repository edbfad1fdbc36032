/*
 * Checks a layer list that stays in its packed, stored form after loading and expands into layers
 * only when an operation needs them. The tests store a list of fake layers to bytes, load those
 * bytes into a fresh list and then look at whether it is still packed, what it holds and what it
 * writes back. An untouched list must write the bytes it was read with, while any access to the
 * layers expands it first. Loading, copying and storing leave it packed, and a damaged image shows
 * up only on expansion.
 */
#include "shapes/collections/kLayerColl.h"

#include "afx/CArchive.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/SerializeByte.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/shape/kShape.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A layer as the layer list sees one: a shape with a layer name. It notes the document of each
// archive it is stored or read with.
class FakeLayer : public kShape, public ILayerName {
  DECLARE_SERIAL(FakeLayer)

public:
  FakeLayer() = default;
  explicit FakeLayer(std::string name) : m_name(std::move(name)) {}

  std::string GetLayerName() const override { return m_name; }
  void SetLayerName(std::string name) { m_name = std::move(name); }
  void Serialize(CArchive& ar) override
  {
    // The schema byte, the base part and the name must be read in the order they are written,
    // since one method serves both directions.
    SerializeByte(ar, 1);
    kShape::Serialize(ar);
    if (ar.IsStoring())
      ar.WriteCString(m_name);
    else
      m_name = ar.ReadCString();
    Documents().push_back(ar.m_pDocument);
  }
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<FakeLayer>(m_name);
    copy->SetId(Qry_Id());
    return copy;
  }
  // Static because expanding a list creates its layers inside the archive, where a test cannot
  // reach them. It is shared by all tests, so each one clears it before the step it measures.
  static std::vector<void*>& Documents()
  {
    static std::vector<void*> documents;
    return documents;
  }

private:
  std::string m_name;
};

IMPLEMENT_SERIAL(FakeLayer, kShape, 1)

namespace layer_coll_test {
// Layers whose stored body zlib shrinks: the same long name again and again.
void AddLayers(kShapeColl& list, int count)
{
  for (int i = 0; i < count; ++i)
    list.AddTail(std::make_unique<FakeLayer>(i == 0 ? "Base" : "Street furniture along the curb"));
}

Bytes StoreList(kShapeColl& list, void* document = nullptr)
{
  return Store([&](CArchive& ar) {
    ar.m_pDocument = document;
    list.Serialize(ar);
  });
}

void LoadList(kShapeColl& list, const Bytes& bytes)
{
  Load(bytes, [&](CArchive& ar) { list.Serialize(ar); });
}

// Takes a list that is not const because asking for the layers expands a packed one.
std::vector<std::string> Names(kLayerColl& list)
{
  std::vector<std::string> names;
  for (const auto& layer : list.Qry_Layers())
    names.push_back(dynamic_cast<const FakeLayer&>(*layer).GetLayerName());
  return names;
}

Bytes StoredPackedList()
{
  kLayerColl list;
  AddLayers(list, 12);
  return StoreList(list);
}

TEST(kLayerColl, AnUntouchedListIsWrittenWithTheBytesItWasReadWith)
{
  const Bytes stored = StoredPackedList();
  kLayerColl list;
  LoadList(list, stored);
  ASSERT_TRUE(list.Qry_Packed());
  // Counting does not expand, so a packed list reports no members although its image holds twelve.
  EXPECT_EQ(list.Qry_Count(), 0u);
  EXPECT_EQ(StoreList(list), stored);
  EXPECT_TRUE(list.Qry_Packed());  // storing never expands
}

TEST(kLayerColl, ABodyThatCompressesIsPackedAndExpandsBack)
{
  const Bytes stored = StoredPackedList();
  // The schema byte is followed by two little-endian lengths, the expanded one in bytes 1 to 4 and
  // the stored one in bytes 5 to 8. The body therefore starts at byte 9, which is where the 9 in
  // the size check comes from.
  const std::uint32_t full = stored[1] | stored[2] << 8 | stored[3] << 16 | stored[4] << 24;
  const std::uint32_t packed = stored[5] | stored[6] << 8 | stored[7] << 16 | stored[8] << 24;
  EXPECT_LT(packed, full);
  EXPECT_EQ(stored.size(), 9u + packed);

  kLayerColl list;
  LoadList(list, stored);
  list.Exec_EnsureLoaded();
  EXPECT_FALSE(list.Qry_Packed());
  ASSERT_EQ(list.Qry_Count(), 12u);
  EXPECT_EQ(Names(list)[0], "Base");
  EXPECT_EQ(list.Qry_LastId(), 12u);
  kShape* layer = nullptr;
  ASSERT_TRUE(list.Lookup(12, layer));
  EXPECT_EQ(layer->Qry_Id(), 12u);
}

TEST(kLayerColl, AnEmptyListIsWrittenInline)
{
  kLayerColl list;
  // Schema 2, then both lengths as 6, equal because the body is not compressed. The six zero bytes
  // are a two-byte count and a four-byte last identifier.
  EXPECT_EQ(StoreList(list), (Bytes{0x02, 0x06, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(kLayerColl, ASchemaOneListReads)
{
  // A plain kShapeColl writes schema byte 1 and its members unpacked, which is the older form a
  // layer list must still accept.
  kShapeColl older;
  older.AddTail(std::make_unique<FakeLayer>("Base"));
  older.AddTail(std::make_unique<FakeLayer>("Notes"));
  const Bytes stored = StoreList(older);
  ASSERT_EQ(stored[0], 1);
  kLayerColl list;
  LoadList(list, stored);
  EXPECT_FALSE(list.Qry_Packed());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Base", "Notes"}));
  EXPECT_EQ(list.Qry_LastId(), 2u);
}

TEST(kLayerColl, LookupByNameExpandsAndMatchesCase)
{
  kLayerColl list;
  LoadList(list, StoredPackedList());
  kShape* layer = nullptr;
  // A lookup that finds nothing has still expanded the list, as the next check shows.
  EXPECT_FALSE(list.LookupByName("base", layer));
  EXPECT_FALSE(list.Qry_Packed());
  ASSERT_TRUE(list.LookupByName("Base", layer));
  EXPECT_EQ(layer->Qry_Id(), 1u);
  EXPECT_FALSE(list.LookupByName("Base ", layer));
}

TEST(kLayerColl, ACopyOfAPackedListIsPackedAndExpandsIndependently)
{
  kLayerColl original;
  LoadList(original, StoredPackedList());
  kLayerColl copy(original);
  EXPECT_TRUE(copy.Qry_Packed());
  kLayerColl assigned;
  // Gives the target a layer of its own, so the count of 0 below shows that assignment dropped it.
  AddLayers(assigned, 1);
  assigned = original;
  EXPECT_TRUE(assigned.Qry_Packed());
  EXPECT_EQ(assigned.Qry_Count(), 0u);

  // Reading the names expands both lists separately, so from here on each owns its own layers and
  // a change to one must not reach the other.
  EXPECT_EQ(Names(copy), Names(original));
  kShape* layer = nullptr;
  ASSERT_TRUE(copy.Lookup(1, layer));
  dynamic_cast<FakeLayer&>(*layer).SetLayerName("Renamed");
  EXPECT_EQ(Names(original)[0], "Base");
  EXPECT_EQ(Names(copy)[0], "Renamed");
  EXPECT_EQ(Names(assigned)[0], "Base");
  original.AddTail(std::make_unique<FakeLayer>("Extra"));
  EXPECT_EQ(copy.Qry_Count(), 12u);
}

TEST(kLayerColl, EveryLayerOperationExpandsFirst)
{
  const Bytes stored = StoredPackedList();
  kLayerColl appended;
  LoadList(appended, stored);
  // 13 follows the stored last identifier, 12. Adding without expanding first would have numbered
  // the layer from an empty list.
  EXPECT_EQ(appended.AddTail(std::make_unique<FakeLayer>("New")), 13u);
  EXPECT_EQ(appended.Qry_Count(), 13u);

  kLayerColl detached;
  LoadList(detached, stored);
  EXPECT_NE(detached.Exec_Detach(5), nullptr);
  EXPECT_EQ(detached.Qry_Count(), 11u);

  kLayerColl found;
  LoadList(found, stored);
  EXPECT_TRUE(found.Qry_HasId(3));

  kLayerColl cleared;
  LoadList(cleared, stored);
  cleared.Exec_Clear();
  // Clearing has to drop the image as well, or the old layers would come back with the next
  // expansion.
  EXPECT_FALSE(cleared.Qry_Packed());
  EXPECT_EQ(cleared.Qry_Count(), 0u);
}

TEST(kLayerColl, TheStoringBodyCarriesTheDocumentAndTheExpandingOneNone)
{
  // Only its address matters, as a pointer value the layers can be seen to receive.
  int document = 0;
  kLayerColl list;
  AddLayers(list, 12);
  FakeLayer::Documents().clear();
  const Bytes stored = StoreList(list, &document);
  EXPECT_EQ(FakeLayer::Documents(), std::vector<void*>(12, &document));

  kLayerColl read;
  Load(stored, [&](CArchive& ar) {
    ar.m_pDocument = &document;
    read.Serialize(ar);
  });
  // Drops anything noted during loading, so that only the expansion counts. It reads the layers
  // through an archive with no document, even though the list itself was read with one.
  FakeLayer::Documents().clear();
  read.Exec_EnsureLoaded();
  EXPECT_EQ(FakeLayer::Documents(), std::vector<void*>(12, nullptr));
}

TEST(kLayerColl, ACorruptImageLeavesNoLayersThrowsNothingAndIsSavedAsItWas)
{
  LogCapture log;
  MessageBoxRecorder boxes;
  Bytes stored = StoredPackedList();
  // The last four bytes of a zlib stream are its checksum, so the fifth from the end still belongs
  // to the compressed data. The lengths in front are untouched, which is why the list loads and
  // fails only when it expands.
  stored[stored.size() - 5] ^= 0x5A;  // inside the zlib stream
  kLayerColl list;
  LoadList(list, stored);
  ASSERT_TRUE(list.Qry_Packed());
  kShape* layer = nullptr;
  EXPECT_NO_THROW(EXPECT_FALSE(list.LookupByName("Base", layer)));
  EXPECT_NO_THROW(EXPECT_FALSE(list.Lookup(1, layer)));
  EXPECT_TRUE(list.Qry_Bounds().IsNull());
  // Three accesses needed the layers, yet the user is told once.
  EXPECT_EQ(boxes.shown.size(), 1u);
  // The failed expansion kept the image, so saving the drawing does not replace the damaged list
  // with an empty one.
  EXPECT_EQ(StoreList(list), stored);

  // A layer added since is the drawing now.
  list.AddTail(std::make_unique<FakeLayer>("Added"));
  kLayerColl reread;
  LoadList(reread, StoreList(list));
  EXPECT_EQ(Names(reread), std::vector<std::string>{"Added"});
}
// A drawing in a workbook's collection: a shape with a name.
class NamedShape : public kShape {
public:
  explicit NamedShape(std::string name) : m_name(std::move(name)) {}
  std::string GetName() const override { return m_name; }

private:
  std::string m_name;
};

TEST(kShapeCollLookup, ByIdentifierAndByExactName)
{
  kShapeColl drawings;
  drawings.AddTail(std::make_unique<NamedShape>("Scene"));
  drawings.AddTail(std::make_unique<NamedShape>("Scene 2"));
  drawings.AddTail(std::make_unique<NamedShape>("Scene"));
  kShape* found = nullptr;
  // Two drawings carry this name; the first in list order is returned.
  ASSERT_TRUE(drawings.LookupByName("Scene", found));
  EXPECT_EQ(found->Qry_Id(), 1u);
  EXPECT_FALSE(drawings.LookupByName("scene", found));
  ASSERT_TRUE(drawings.Lookup(2, found));
  EXPECT_EQ(found->GetName(), "Scene 2");
  EXPECT_FALSE(drawings.Lookup(4, found));
}
}  // namespace layer_coll_test
