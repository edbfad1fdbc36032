/*
 * Checks that a symbol ring lookup, once installed, answers from the catalogue of whichever
 * manager its callback returns at the moment of the call. The test writes a two-symbol catalogue,
 * initializes a manager, installs the lookup and queries it first without and then with that
 * manager. The dictionary services are shared beyond the test, so a guard object saves them first
 * and puts them back at the end.
 */
#include "shapes/seams/SymbolRingServices.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/manager/SymbolLibraryInstall.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr char kRingSedan[] = "FDX\\Coll\\Street\\Layer\\Cars\\Sedan";
constexpr char kRingVan[] = "FDX\\Coll\\Street\\Layer\\Cars\\Van";

// The symbol rings' dictionary services as they were before the test.
class RingLookupSlot {
public:
  RingLookupSlot() : m_previous(GetSymbolDictionaryServices()) {}
  ~RingLookupSlot() { SetSymbolDictionaryServices(m_previous); }
  // A second copy would restore the saved services again, possibly over ones installed in between.
  RingLookupSlot(const RingLookupSlot&) = delete;
  RingLookupSlot& operator=(const RingLookupSlot&) = delete;

private:
  SymbolDictionaryServices m_previous;
};

TEST(SymbolRingInfo, TheInstalledLookupFindsRingsInTheManagersCatalogue)
{
  const SymbolLibraryFolders folders;
  const fs::path composite = folders.Symbols() / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml";
  fs::create_directories(composite.parent_path());
  // Two symbols form a closed ring: each names the other as both previous and next, with orders 1
  // and 2.
  WriteWholeFile(composite,
                 "<SymbolCollection><SymbolList>"
                 "<Symbol><Filename>Sedan.zqt</Filename><RingOrder>1</RingOrder>"
                 "<RingFilenamePrev>Van.zqt</RingFilenamePrev><RingFilenameNext>Van.zqt</RingFilenameNext>"
                 "<SymbolPathList><SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath>"
                 "</SymbolPathList></Symbol>"
                 "<Symbol><Filename>Van.zqt</Filename><RingOrder>2</RingOrder>"
                 "<RingFilenamePrev>Sedan.zqt</RingFilenamePrev><RingFilenameNext>Sedan.zqt"
                 "</RingFilenameNext><SymbolPathList><SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Van"
                 "</SymbolPath></SymbolPathList></Symbol>"
                 "</SymbolList></SymbolCollection>");
  CSymbolMgr manager;
  ASSERT_EQ(manager.Initialize("EN", folders.Program().string(), "", folders.User().string()), 0);

  // Must come before the install, or it would save the test's own lookup. Its destructor also runs
  // when a failed ASSERT leaves the test early.
  const RingLookupSlot slot;
  CSymbolMgr* installed = nullptr;
  // Captured by reference, so the later assignment to the pointer reaches the lookup without a
  // second install.
  InstallSymbolDictionaryLookup([&installed] { return installed; });
  const auto lookup = GetSymbolDictionaryServices().lookup;
  ASSERT_TRUE(lookup);
  EXPECT_EQ(lookup(kRingSedan), nullptr) << "no manager yet";

  installed = &manager;
  const auto sedan = lookup(kRingSedan);
  ASSERT_TRUE(sedan);
  EXPECT_EQ(sedan->Qry_RingOrder(), 1);
  EXPECT_TRUE(sedan->Qry_IsUsable());
  EXPECT_EQ(sedan->GetSymbolName(), "Sedan.zqt");
  EXPECT_EQ(sedan->Qry_SymbolPath(), kRingSedan);
  EXPECT_EQ(sedan->Qry_IdText(), kRingSedan);
  const auto next = sedan->Qry_NextInRing();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Qry_SymbolPath(), kRingVan);
  EXPECT_EQ(next->Qry_RingOrder(), 2);
  ASSERT_TRUE(next->Qry_PrevInRing());
  EXPECT_EQ(next->Qry_PrevInRing()->Qry_SymbolPath(), kRingSedan);
  // A path missing from the catalogue gives null even with a manager present.
  EXPECT_EQ(lookup("FDX\\Coll\\Street\\Layer\\Cars\\Bus"), nullptr);
}

}  // namespace
