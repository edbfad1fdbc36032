/*
 * Checks how a kShape steps to its neighbours in a ring of symbols, both for rings listed in an
 * ini file and for rings linked through dictionary records. The first fixture writes Rings.ini
 * into temporary globals and installs a fake casebook loader; its tests name a ring and the
 * object's place in it with two properties and ask for a member by step. The second fixture hands
 * out linked records and documents from two maps. Both install MakeSymbol, which packs the
 * drawing, its file and the scale into one label, so a single string comparison shows what was
 * built.
 */
#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/module/ScopedInstall.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "geometry/kDgmScale.h"
#include "shapes/seams/SymbolRingServices.h"
#include "shapes/shape/kShape.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr WORD kPropFile = 8;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropRing = 20;
constexpr WORD kPropSource = 32;
constexpr WORD kPropSymbolPath = 505;
const kDgmScale kRingScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 100);

// The symbol a drawing makes: its label names the drawing, its File property and the ratio it
// was built at.
std::unique_ptr<kShape> MakeSymbol(IDrawing& drawing, const kDgmScale& scale)
{
  auto symbol = std::make_unique<kShape>();
  symbol->SetProperty(kPropLabel, drawing.GetName() + "@" + drawing.Qry_Property(kPropFile) + "@" +
                                      std::to_string(static_cast<int>(scale.Qry_Ratio())));
  return symbol;
}

// "Rings.ini" in the symbols folder of fresh globals, and casebook files whose drawings are named
// in a table by file name.
class kShapeIniRing : public ::testing::Test {
protected:
  // Members are built in declaration order, so casebooks, loaded and m_globals exist before the
  // loader and the symbol service are installed, and are destroyed after them. The loader's lambda
  // keeps this, so the map and the list it touches must stay declared above m_loader.
  kShapeIniRing()
      : m_loader(InstallCasebookFileLoaderService, CasebookFileLoader{[this](const std::filesystem::path& file) {
                   loaded.push_back(file.string());
                   auto document = std::make_shared<FakeDocument>();
                   // operator[] adds an empty list for a file the table does not name, so an
                   // unknown casebook opens as a document without drawings instead of failing.
                   for (const std::string& name : casebooks[file.filename().string()])
                     document->workbook.Add(name);
                   return std::static_pointer_cast<ICasebookDocument>(document);
                 }}),
        m_symbols(SetDrawingSymbolServices, DrawingSymbolServices{MakeSymbol})
  {
    casebooks["cars.qbk"] = {"Sedan", "Coupe"};
    casebooks["trucks.qbk"] = {"Pickup"};
    const std::filesystem::path folder = std::filesystem::path(m_globals->GetPgmFldr()) / "system" / "symbols";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before a test reads it. Twice repeats a drawing name, Gap has no key 3, and Bare has an
    // entry without a backslash.
    std::ofstream(folder / "Rings.ini") << "[Cars]\r\n"
                                           "1=&SysFldr\\symbols\\cars.qbk\\Sedan\r\n"
                                           "2=C:\\Symbols\\cars.qbk\\Coupe\r\n"
                                           "3=C:\\Symbols\\trucks.qbk\\Pickup\r\n"
                                           "[Twice]\r\n"
                                           "1=C:\\a.qbk\\Sedan\r\n"
                                           "2=C:\\b.qbk\\Van\r\n"
                                           "3=C:\\c.qbk\\Sedan\r\n"
                                           "[Gap]\r\n"
                                           "1=C:\\a.qbk\\One\r\n"
                                           "2=C:\\a.qbk\\Two\r\n"
                                           "4=C:\\a.qbk\\Four\r\n"
                                           "[Bare]\r\n"
                                           "1=NoFolder\r\n";
  }

  static std::unique_ptr<kShape> Member(const char* ring, const char* source)
  {
    auto shape = std::make_unique<kShape>();
    shape->SetProperty(kPropRing, ring);
    shape->SetProperty(kPropSource, source);
    return shape;
  }

  std::map<std::string, std::vector<std::string>> casebooks;
  std::vector<std::string> loaded;

private:
  TempGlobals m_globals;
  ScopedInstall<CasebookFileLoader> m_loader;
  ScopedInstall<DrawingSymbolServices> m_symbols;
};

// Turns a missing shape into "null", so that success and failure can both be compared as text.
std::string Label(const std::unique_ptr<kShape>& shape)
{
  return shape ? shape->Qry_Property(kPropLabel) : "null";
}

TEST_F(kShapeIniRing, StepsGoRoundTheRingFromTheObjectsPlace)
{
  // The trailing blanks must not keep the source from matching entry 2, which is index 1 of 3.
  const std::unique_ptr<kShape> shape = Member("Cars", "cars.qbk\\Coupe  ");
  // From index 1 of 3, step 1 gives 2; step 2 gives 3, which wraps to 0; -1 gives 0; and -4 gives
  // -3, which also wraps to 0. Step 0 gives the object's own entry.
  const struct {
    int step;
    const char* expected;
  } cases[] = {{1, "Pickup@trucks.qbk@20"},
               {2, "Sedan@cars.qbk@20"},
               {-1, "Sedan@cars.qbk@20"},
               {-4, "Sedan@cars.qbk@20"},
               {0, "Coupe@cars.qbk@20"}};
  for (const auto& c : cases)
    EXPECT_EQ(Label(shape->Qry_RingAt(kRingScale, c.step)), c.expected) << c.step;
  // The first call asks for Pickup, and no other casebook is opened ahead of it. The backslashes
  // of the entry have become slashes by then.
  EXPECT_EQ(loaded.front(), "C:/Symbols/trucks.qbk") << "opened as a native path";
  // Members of an ini ring carry no symbol path, unlike those of a dictionary ring.
  EXPECT_EQ(shape->Qry_RingAt(kRingScale, 1)->Qry_Property(kPropSymbolPath), "");
}

TEST_F(kShapeIniRing, MembersAreExpandedAndTheObjectIsFoundBySourceThenByFileName)
{
  std::vector<std::string> members;
  // The result is the object's index counted from 0, or -1 when it is not found, and the vector
  // receives the expanded entries.
  EXPECT_EQ(Member("Cars", "cars.qbk\\Coupe")->Qry_RingMembers(members), 1);
  ASSERT_EQ(members.size(), 3u);
  // &SysFldr becomes a folder ending in "/system", while the rest of the entry keeps its
  // backslashes, hence the mixed separators.
  EXPECT_NE(members[0].find("/system\\symbols\\cars.qbk\\Sedan"), std::string::npos) << members[0];
  EXPECT_EQ(members[0].find('&'), std::string::npos);
  EXPECT_EQ(members[2], "C:\\Symbols\\trucks.qbk\\Pickup");

  EXPECT_EQ(Member("Cars", "X:\\elsewhere\\Pickup")->Qry_RingMembers(members), 2) << "by file name";
  EXPECT_EQ(Member("Cars", "Pickup")->Qry_RingMembers(members), 2) << "by the end of the entry";
  EXPECT_EQ(Member("Cars", "X:\\elsewhere\\Bus")->Qry_RingMembers(members), -1);
  // Sedan stands at indexes 0 and 2 of this ring.
  EXPECT_EQ(Member("Twice", "Sedan")->Qry_RingMembers(members), 2) << "the later match wins";
  EXPECT_EQ(Member("Gap", "Four")->Qry_RingMembers(members), -1) << "a missing key ends the ring";
  // Reading stopped at the absent key 3, so only One and Two are left, and nothing remains of the
  // three entries the vector held before.
  EXPECT_EQ(members.size(), 2u);
  EXPECT_EQ(Member("", "Sedan")->Qry_RingMembers(members), -1);
  // An empty ring name still clears the vector, which held the two entries of Gap.
  EXPECT_TRUE(members.empty());
}

TEST_F(kShapeIniRing, AnObjectNotFoundGetsTheFirstMemberAndAnEmptyRingNothing)
{
  const std::unique_ptr<kShape> stranger = Member("Cars", "X:\\elsewhere\\Bus");
  // Without a place in the ring the step is ignored. Counting from -1 would give index 0 for step
  // 1, but 4 for step 5, which wraps to 1, the Coupe.
  for (int step : {1, 5, -2})
    EXPECT_EQ(Label(stranger->Qry_RingAt(kRingScale, step)), "Sedan@cars.qbk@20") << step;
  EXPECT_EQ(Label(Member("", "cars.qbk\\Coupe")->Qry_RingAt(kRingScale, 1)), "null");
  EXPECT_EQ(Label(Member("Unknown", "cars.qbk\\Coupe")->Qry_RingAt(kRingScale, 1)), "null");
}

TEST_F(kShapeIniRing, EntriesThatDoNotLoadGiveNull)
{
  // The object is found at index 0, yet its entry cannot be divided into a casebook and a drawing
  // name.
  EXPECT_EQ(Label(Member("Bare", "NoFolder")->Qry_RingAt(kRingScale, 0)), "null") << "no '\\' in the entry";
  // The casebook still opens, but its workbook is now empty, so it is the lookup of Pickup that
  // fails.
  casebooks["trucks.qbk"] = {};
  EXPECT_EQ(Label(Member("Cars", "cars.qbk\\Coupe")->Qry_RingAt(kRingScale, 1)), "null") << "no such drawing";
}

// A dictionary record of a ring member.
class FakeSymbolInfo : public ISymbolRingInfo {
public:
  FakeSymbolInfo(std::string name, int order) : name(std::move(name)), order(order) {}
  int Qry_RingOrder() const override { return order; }
  std::shared_ptr<ISymbolRingInfo> Qry_NextInRing() const override { return next; }
  std::shared_ptr<ISymbolRingInfo> Qry_PrevInRing() const override { return previous; }
  bool Qry_IsUsable() const override { return usable; }
  std::string GetSymbolName() const override { return name; }
  std::string Qry_SymbolPath() const override { return "Vehicles\\" + name; }
  std::string Qry_IdText() const override { return "[" + name + "]"; }

  std::string name;
  int order;
  bool usable = true;
  std::shared_ptr<ISymbolRingInfo> next;
  std::shared_ptr<ISymbolRingInfo> previous;
};

// A document whose workbook cannot be had.
class NoWorkbookDocument : public FakeDocument {
public:
  IWorkbook* GetWrkBk() override { return nullptr; }
};

class kShapeDictionaryRing : public ::testing::Test {
protected:
  kShapeDictionaryRing()
      : m_dictionary(SetSymbolDictionaryServices,
                     SymbolDictionaryServices{[this](const std::string& path) -> std::shared_ptr<ISymbolRingInfo> {
                                                const auto it = records.find(path);
                                                return it == records.end() ? nullptr : it->second;
                                              },
                                              [this](const ISymbolRingInfo& symbol,
                                                     std::string& message) -> std::shared_ptr<ICasebookDocument> {
                                                // Documents are looked up by symbol name, not by
                                                // path, and a miss also fills the message that ends
                                                // up in the log.
                                                const auto it = documents.find(symbol.GetSymbolName());
                                                if (it == documents.end()) {
                                                  message = "no file";
                                                  return nullptr;
                                                }
                                                return it->second;
                                              }}),
        m_symbols(SetDrawingSymbolServices, DrawingSymbolServices{MakeSymbol})
  {
    // The links run from Car only. A link back from Van would tie the shared pointers into a cycle
    // that outlives the fixture. Van and Bus need no entry in records, since they are reached
    // through Car.
    car->next = van;
    car->previous = bus;
    records["Vehicles\\Car"] = car;
    // Tree has order 0 and no neighbours, so it has a record without being in a ring.
    records["Vehicles\\Tree"] = tree;
    auto vanFile = std::make_shared<FakeDocument>();
    vanFile->workbook.Add("Van drawing");
    documents["Van"] = vanFile;
  }

  static std::unique_ptr<kShape> Symbol(const char* path)
  {
    auto shape = std::make_unique<kShape>();
    shape->SetProperty(kPropSymbolPath, path);
    return shape;
  }

  std::shared_ptr<FakeSymbolInfo> car = std::make_shared<FakeSymbolInfo>("Car", 2);
  std::shared_ptr<FakeSymbolInfo> van = std::make_shared<FakeSymbolInfo>("Van", 3);
  std::shared_ptr<FakeSymbolInfo> bus = std::make_shared<FakeSymbolInfo>("Bus", 1);
  std::shared_ptr<FakeSymbolInfo> tree = std::make_shared<FakeSymbolInfo>("Tree", 0);
  std::map<std::string, std::shared_ptr<ISymbolRingInfo>> records;
  std::map<std::string, std::shared_ptr<ICasebookDocument>> documents;
  LogCapture log;

private:
  // Declared after the maps that its lambdas read, so it is destroyed before them.
  ScopedInstall<SymbolDictionaryServices> m_dictionary;
  ScopedInstall<DrawingSymbolServices> m_symbols;
};

TEST_F(kShapeDictionaryRing, TheNextMemberIsBuiltFromItsFirstDrawingWithItsSymbolPath)
{
  const std::unique_ptr<kShape> shape = Symbol("Vehicles\\Car");
  EXPECT_TRUE(shape->Qry_IsRingMember());
  const std::unique_ptr<kShape> next = shape->Qry_RingNext(kRingScale);
  ASSERT_NE(next, nullptr);
  // The middle part is the File property, here the symbol's name, where an ini ring gives the
  // casebook's file name.
  EXPECT_EQ(next->Qry_Property(kPropLabel), "Van drawing@Van@20");
  EXPECT_EQ(next->Qry_Property(kPropSymbolPath), "Vehicles\\Van");
  EXPECT_EQ(log.Text().find("ERR"), std::string::npos);
}

TEST_F(kShapeDictionaryRing, ASymbolOutsideAnyRingGivesNullAndLogsNothing)
{
  // A record outside a ring, a path with no record, and no path at all: none of them counts as an
  // error.
  for (const char* path : {"Vehicles\\Tree", "Vehicles\\Unknown", ""}) {
    const std::unique_ptr<kShape> shape = Symbol(path);
    EXPECT_FALSE(shape->Qry_IsRingMember()) << path;
    EXPECT_EQ(shape->Qry_RingNext(kRingScale), nullptr) << path;
    EXPECT_EQ(shape->Qry_RingPrev(kRingScale), nullptr) << path;
  }
  EXPECT_EQ(log.Text().find("ERR"), std::string::npos);
}

TEST_F(kShapeDictionaryRing, EachFailingStepLogsItsErrorFromTheShapeBase)
{
  const std::unique_ptr<kShape> shape = Symbol("Vehicles\\Car");
  // The cases build on each other and must run in this order: each arrange changes the shared
  // records, and the third has to make Van usable again before its missing document can cause the
  // failure. The first two messages name Car, the symbol that was asked, while the third names
  // Van, whose file was wanted.
  const struct {
    const char* name;
    std::function<void()> arrange;
    bool next;
    const char* message;
  } cases[] = {
      {"no previous member", [this] { car->previous = nullptr; }, false,
       "Unable to load symbol previous file in ring: [Car]"},
      {"an unusable member", [this] { van->usable = false; }, true, "Unable to load symbol next file in ring: [Car]"},
      {"a file that does not open",
       [this] {
         van->usable = true;
         documents.erase("Van");
       },
       true, "Unable to load symbol file: Van - Message: no file"},
      {"no workbook", [this] { documents["Van"] = std::make_shared<NoWorkbookDocument>(); }, true,
       "Unable to get Workbook from Drawing"},
      {"no drawing", [this] { documents["Van"] = std::make_shared<FakeDocument>(); }, true,
       "Unable to get Drawing from Workbook"},
  };
  for (const auto& c : cases) {
    c.arrange();
    EXPECT_EQ(c.next ? shape->Qry_RingNext(kRingScale) : shape->Qry_RingPrev(kRingScale), nullptr) << c.name;
    const std::string text = log.Text();
    // The messages all differ, so the find cannot land on a line left by an earlier case.
    const std::size_t at = text.find(c.message);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << text;
    // Cuts out the line around the message, closing newline included. When no newline comes before
    // it, rfind gives npos and npos + 1 wraps to 0, the start of the text.
    const std::string line = text.substr(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at));
    EXPECT_NE(line.find("ERR"), std::string::npos) << line;
    EXPECT_NE(line.find("shapeBase"), std::string::npos) << line;
  }
}
}  // namespace
