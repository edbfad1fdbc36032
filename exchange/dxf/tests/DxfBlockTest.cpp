/*
 * Builds small DXF drawings as text and checks how their blocks and the INSERTs that place them
 * turn into shapes. The string helpers wrap group code and value pairs into a BLOCKS section, a
 * block or an INSERT; a test joins them ahead of the entities, imports the result and looks at the
 * members of the symbol that comes back. Covered are placement, name lookup, colour inheritance
 * and the limit on the number of shapes made. The two limit tests write the drawing to disk
 * themselves and call the importer directly, as they need its limit or its running cost.
 */
#include "exchange/dxf/DxfBlocks.h"
#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/styles/ksLn.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace dxf_test;

namespace {

std::string Blocks(const std::string& blocks)
{
  return Groups({"0", "SECTION", "2", "BLOCKS"}) + blocks + Groups({"0", "ENDSEC"});
}

// The base point is fixed at (1, 0). Groups belong to the last 0 group before them, so extra has
// to precede the entities: an 8 or 62 in it then applies to the block and not to its last entity.
std::string Block(const char* name, const std::string& entities, const std::string& extra = {})
{
  return Groups({"0", "BLOCK", "2", name, "10", "1", "20", "0"}) + extra + entities + Groups({"0", "ENDBLK"});
}

// Inserts at (5, 5). Nothing closes the entity, so groups in extra still count as the INSERT's
// own.
std::string Insert(const char* name, const std::string& extra = {})
{
  return Groups({"0", "INSERT", "2", name, "10", "5", "20", "5"}) + extra;
}

const std::string kCircle = Groups({"0", "CIRCLE", "10", "1", "20", "1", "40", "1"});
// Starts on the base point that Block writes, so its start lands exactly on the insertion point
// whatever the scale or turn.
const std::string kLine = Line("1", "0", "2", "0");

TEST_F(DxfImportTest, AnInsertPlacesTheBlockByItsBasePoint)
{
  const kShape* shape =
      OnlyMember(Blocks(Block("B", kLine)) + EntitiesFile(Insert("B", Groups({"41", "2", "50", "90"}))));
  // At 100 units a foot the insertion point (5, 5) is (500, 500). The line's end lies 1 foot east
  // of the base point; scaled by 2 and turned by 90 degrees it lies 200 units north, at (500,
  // 700).
  const olLn* line = OutlineOf<olLn>(shape);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_Start(), SPoint(500, 500));
  EXPECT_EQ(line->Qry_End(), SPoint(500, 700));
  EXPECT_EQ(shape->Qry_Property(kDxfBaseXProperty), "");
  EXPECT_EQ(shape->Qry_Property(kDxfBaseYProperty), "");

  const olLn* unscaled = OutlineOf<olLn>(OnlyMember(Blocks(Block("B", kLine)) + EntitiesFile(Insert("B"))));
  ASSERT_NE(unscaled, nullptr);
  EXPECT_EQ(unscaled->Qry_Start(), SPoint(500, 500)) << "no 41 is scale 1, no 50 no turn";
  EXPECT_EQ(unscaled->Qry_End(), SPoint(600, 500));
}

struct LookupCase {
  const char* name;
  std::string blocks;
  std::string entities;
  // What the file imports as: "none", "line", "circle" or a symbol of two members, "symbol".
  const char* result;
};

// A block is known to the INSERTs that follow its end, so one inserting itself or a later block
// keeps just its own line. A block of one shape arrives as that shape, while two or more arrive as
// a nested symbol.
TEST_F(DxfImportTest, InsertsFindOnlyTheBlocksBeforeThem)
{
  const std::vector<LookupCase> cases = {
      {"an unknown block adds nothing", Block("A", kCircle), Insert("X"), "none"},
      {"a block of several shapes is a symbol", Block("A", kCircle + kLine), Insert("A"), "symbol"},
      {"a block inserting an earlier one", Block("A", kCircle) + Block("B", kLine + Insert("A")), Insert("B"),
       "symbol"},
      {"a block inserting a later one", Block("B", kLine + Insert("A")) + Block("A", kCircle), Insert("B"), "line"},
      {"a block inserting itself", Block("A", kLine + Insert("A")), Insert("A"), "line"},
      {"a block without shapes is not stored", Block("A", Groups({"0", "MTEXT", "1", "x"})), Insert("A"), "none"},
      {"a block without a name is not stored", Block("", kCircle), Insert(""), "none"},
      {"a later block of the name replaces the first", Block("A", kCircle) + Block("A", kLine), Insert("A"), "line"},
      {"a block's entities are no drawing entities", Block("A", kCircle), "", "none"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading line gives the drawing a member of its own, so an INSERT that adds nothing
    // leaves a count of 1 and a successful one puts its result at members[1].
    const std::unique_ptr<kRSymb> symbol =
        Import(Blocks(c.blocks) + EntitiesFile(Line("0", "0", "1", "1") + c.entities));
    ASSERT_NE(symbol, nullptr) << "the import succeeds: " << error;
    const std::vector<const kShape*> members = Members(*symbol);
    const std::string result = c.result;
    ASSERT_EQ(members.size(), result == "none" ? 1u : 2u);
    if (result == "none")
      continue;
    const kShape* inserted = members[1];
    if (result == "line")
      EXPECT_NE(OutlineOf<olLn>(inserted), nullptr);
    else if (result == "circle")
      EXPECT_NE(ClosedOf<cfCirc>(inserted), nullptr);
    else {
      const auto* nested = dynamic_cast<const kRSymb*>(inserted);
      ASSERT_NE(nested, nullptr);
      EXPECT_EQ(nested->Qry_Members().Qry_Count(), 2);
    }
  }
}

bool HasLineComponent(const kShape& shape)
{
  // The walk begins behind the head of the style chain, so the head itself is never tested.
  for (const kBaseStyle* component = shape.Qry_Style().Qry_Next(); component; component = component->Qry_Next()) {
    if (dynamic_cast<const ksLn*>(component))
      return true;
  }
  return false;
}

struct BlockColourCase {
  const char* name;
  std::string blocks;
  // Appended to the INSERT: an 8 here is its layer, a 62 its own colour.
  std::string insertGroups;
  bool lineComponent;
  // Stored with red in the low byte, so 0x0000FF is red and 0xFF0000 blue; nullopt expects no line
  // colour at all.
  std::optional<COLORREF> colour;
};

// A member with its own 62 loses its line component if the block's layer is in the layer table.
// The INSERT's layer colours a copy left without a line colour, but its own 62 wins even over one
// that has kept its colour: a red line in a block without a layer stays red under an INSERT on
// Green and turns blue under one with 62 5.
TEST_F(DxfImportTest, BlockMembersColouredByThemselvesTakeTheInsertsColour)
{
  // Makes Green the one known layer; the case on "Nowhere" relies on that name being absent here.
  const std::string tables =
      Groups({"0", "SECTION", "2", "TABLES", "0", "LAYER", "2", "Green", "62", "3", "0", "ENDSEC"});
  const std::string onGreen = Groups({"8", "Green"});
  const std::string red = Groups({"62", "1"});
  const std::string redLine = Line("1", "0", "2", "0", red);
  const std::string redCircle = kCircle + red;
  // Taken from a freshly made line, so the expectation follows the default style instead of
  // repeating its value.
  const std::optional<COLORREF> lineDefault = LineColour(kLnWrap(SPoint(0, 0), SPoint(1, 1), false, SPoint(0, 0)));
  const std::vector<BlockColourCase> cases = {
      {"an own-coloured line on a known layer loses its line", Block("A", redLine, onGreen), "", false, std::nullopt},
      {"the INSERT's layer then colours it", Block("A", redLine, onGreen), onGreen, true, 0x00FF00},
      {"the INSERT's own colour too", Block("A", redLine, onGreen), Groups({"62", "5"}), true, 0xFF0000},
      {"a circle's line further down the chain goes too", Block("A", redCircle, onGreen), "", false, std::nullopt},
      {"a member coloured by its layer keeps its line", Block("A", Line("1", "0", "2", "0", onGreen), onGreen), "",
       true, 0x00FF00},
      {"an uncoloured member keeps its default", Block("A", kLine, onGreen), "", false, lineDefault},
      {"on a missing layer the own colour stays", Block("A", redLine, Groups({"8", "Nowhere"})), "", true, 0x0000FF},
      {"without a block layer the own colour stays", Block("A", redLine), "", true, 0x0000FF},
      {"a block colour is the item's line colour", Block("A", kLine, Groups({"62", "5"})), "", true, 0xFF0000},
      {"a copy with a line colour skips the INSERT's layer", Block("A", redLine), onGreen, true, 0x0000FF},
      {"and takes the INSERT's own colour", Block("A", redLine), Groups({"8", "Green", "62", "5"}), true, 0xFF0000},
  };
  for (const BlockColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol =
        Import(tables + Blocks(c.blocks) + EntitiesFile(Insert("A", c.insertGroups)));
    ASSERT_NE(symbol, nullptr) << error;
    const std::vector<const kShape*> members = Members(*symbol);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(HasLineComponent(*members[0]), c.lineComponent);
    EXPECT_EQ(LineColour(*members[0]), c.colour);
  }
}

TEST_F(DxfImportTest, BlocksMultiplyingPastTheShapeLimitRefuseTheFile)
{
  // Each block inserts the one before twice: block n holds 2^n lines, the file's INSERT copies 64.
  std::string blocks = Block("B0", kLine);
  const std::vector<std::string> names = {"B0", "B1", "B2", "B3", "B4", "B5", "B6"};
  // The blocks must be written in ascending order, as an INSERT does not find a block that comes
  // later.
  for (std::size_t level = 1; level < names.size(); ++level)
    blocks += Block(names[level].c_str(), Insert(names[level - 1].c_str()) + Insert(names[level - 1].c_str()));
  const std::string file = WriteFile(folder, "doubling.dxf", Blocks(blocks) + EntitiesFile(Insert("B6")));
  struct LimitCase {
    const char* name;
    std::uint64_t limit;
    bool imports;
  };
  // Made: 127 in the blocks (1 + 2 + 4 + ... + 64 counted as each block's copies), then 64 more.
  for (const LimitCase& c : {LimitCase{"within the limit", 191, true}, LimitCase{"one past it", 190, false}}) {
    SCOPED_TRACE(c.name);
    CDxfImporter importer(c.limit);
    const std::unique_ptr<kRSymb> symbol = importer.Import(file, kFeetScale, 0, error);
    EXPECT_EQ(symbol != nullptr, c.imports);
    // The text spells out 190, the limit of the failing case, and has to change with it.
    EXPECT_EQ(error, c.imports ? "" : "The DXF drawing is too large to import: it makes more than 190 shapes.");
  }
}

// The peak resident size of the process so far, in bytes.
std::uint64_t PeakResidentBytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes.
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

TEST_F(DxfImportTest, NestedBlocksAskingForBillionsOfShapesAreRefusedBeforeAnyIsMade)
{
  // A few kilobytes: B0 holds one line, each further block ten inserts of the one before, and the
  // drawing one insert of B9, a billion lines.
  std::string blocks = Block("B0", kLine);
  for (int level = 1; level <= 9; ++level) {
    const std::string previous = "B" + std::to_string(level - 1);
    std::string inserts;
    for (int copy = 0; copy < 10; ++copy)
      inserts += Insert(previous.c_str());
    blocks += Block(("B" + std::to_string(level)).c_str(), inserts);
  }
  const std::string file = WriteFile(folder, "nested.dxf", Blocks(blocks) + EntitiesFile(Insert("B9")));
  // Shows that the refusal comes from the number of shapes asked for and not from the size of the
  // file.
  ASSERT_LT(std::filesystem::file_size(file), 8192u);
  const std::uint64_t peakBefore = PeakResidentBytes();
  // Started after the file is written, so that the time covers the import alone.
  const auto start = std::chrono::steady_clock::now();
  CDxfImporter importer;
  const std::unique_ptr<kRSymb> symbol = importer.Import(file, kFeetScale, 0, error);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(symbol, nullptr);
  EXPECT_EQ(error, "The DXF drawing is too large to import: it makes more than " +
                       std::to_string(CDxfImporter::kMaxShapes) + " shapes.");
  EXPECT_LT(elapsed, std::chrono::seconds(1));
  // The peak never falls during a process, so the difference cannot wrap below zero; it is the
  // amount by which the import raised the peak.
  EXPECT_LT(PeakResidentBytes() - peakBefore, 100u * 1024 * 1024);
}

}  // namespace
