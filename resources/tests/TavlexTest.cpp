/*
 * Checks the built English resource library against known texts, images, menus, accelerators and
 * the version record, and checks how opening and lookup fail. The fixture opens the staged library
 * once and its tests share that one const object, so no test depends on another having run; the
 * two tests outside the fixture open libraries themselves. Menus and dialogs are read as XRC text
 * and searched for fragments, images are recognised by their PNG signature, and the version record
 * goes through WalkVersionRecord. The build and source folders come from two environment variables
 * that must be set before the run.
 */
#include "reslib/ResourceLibrary.h"
#include "resources/compiler/ResourceSources.h"
#include "resources/tests/VersionRecordWalk.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::filesystem::path BuildDir()
{
  // The variable has to be set: getenv gives null for an unset one, and a path cannot be made from
  // a null pointer.
  return std::getenv("QUENDA_BUILD_DIR");
}
std::filesystem::path SourceDir()
{
  return std::getenv("QUENDA_SOURCE_DIR");
}

// The English library where the build stages it, beside the program as an install lays it out.
std::filesystem::path StagedLibrary()
{
  return BuildDir() / "Lang" / "EN" / "libTavlex.so";
}

bool IsPng(std::span<const std::uint8_t> bytes)
{
  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test comes first so that std::equal never reads past the span. It is strict, so the
  // eight signature bytes alone do not pass; at least nine are needed.
  return bytes.size() > sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

class Tavlex : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_library = ResourceLibrary::Open(StagedLibrary()); }
  // Drops the suite's reference after the last test instead of leaving it to the destruction of
  // statics at exit.
  static void TearDownTestSuite() { s_library.reset(); }
  static std::shared_ptr<const ResourceLibrary> s_library;
};
// Null until SetUpTestSuite has run, so it may be used only inside the fixture's tests.
std::shared_ptr<const ResourceLibrary> Tavlex::s_library;

TEST_F(Tavlex, HoldsTheSystemsOwnTexts)
{
  const std::pair<std::uint32_t, std::string_view> cases[] = {
      {5673, "This operation is not supported when the editor is open"},
      {6786, "Error %1 - "},
      {400, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
      {5693, " x "},
      {6642, "IN|INCH|\""},
      {5195, "File open error: %1, %2"},
      {8504,
       "%1 is unable to open additional documents due to resource limitations. Please close one or more "
       "documents.\nSelect the Window menu to view the open document list."},
  };
  for (const auto& [number, text] : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(s_library->GetString(number), text);
    // The byte after the expected text must be NUL, so that data() can serve as a C string. For "
    // x " that is the byte at index 3.
    EXPECT_EQ(s_library->GetString(number).data()[text.size()], '\0');
  }
}

TEST_F(Tavlex, FindsEveryStringOfItsSourceUnchanged)
{
  const std::filesystem::path source = SourceDir() / "resources" / "strings.txt";
  std::ifstream in(source, std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is read; a file that did
  // not open gives an empty text.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const auto strings = ParseStringTable(text, source.string());
  // Guards the loop below, which would pass without checking anything if the table came out empty.
  // At least 101 strings are required.
  ASSERT_GT(strings.size(), 100u);
  // Comparing optionals turns a missing number into an ordinary mismatch, so the loop reports it
  // and goes on to the next string.
  for (const auto& [number, expected] : strings)
    EXPECT_EQ(s_library->FindString(number), std::optional<std::string_view>(expected)) << number;
}

TEST_F(Tavlex, HoldsImagesLayoutsAndTables)
{
  EXPECT_TRUE(IsPng(s_library->Get(ResourceKind::Icon, 145)));
  EXPECT_TRUE(IsPng(s_library->Get(ResourceKind::Icon, 2407)));
  // The form entry's command button icons.
  for (std::uint32_t icon : {3000u, 3048u, 3049u, 3055u, 3057u, 3058u})
    EXPECT_TRUE(IsPng(s_library->Get(ResourceKind::Icon, icon))) << icon;
  EXPECT_TRUE(IsPng(s_library->Get(ResourceKind::Bitmap, 2005)));

  // The cursor that ArticHandle names as kCursor. A changed hot spot would shift the point at
  // which its handles are grabbed.
  const CursorResource rotate = s_library->GetCursor(4476);
  EXPECT_EQ(rotate.hotSpotX, 15);
  EXPECT_EQ(rotate.hotSpotY, 15);
  EXPECT_TRUE(IsPng(rotate.png));

  const std::span<const std::uint8_t> dialog = s_library->Get(ResourceKind::Dialog, 1141);
  // The resource is bytes without a promised terminator, so the string is built from the span's
  // two ends.
  const std::string xrc(dialog.begin(), dialog.end());
  EXPECT_THAT(xrc, HasSubstr(R"(<object class="wxDialog" name="1141">)"));
  EXPECT_THAT(xrc, HasSubstr("<title>Point Position</title>"));
  EXPECT_THAT(xrc, HasSubstr(R"(name="4857")"));

  // Vector equality checks the order and the number of entries too, so an added or moved
  // accelerator fails here.
  EXPECT_EQ(s_library->GetAccelerators(154),
            (std::vector<AcceleratorEntry>{
                {"Ctrl+Shift+L", 40022}, {"Ctrl+Shift+D", 40021}, {"F1", 57670}, {"Shift+F1", 57669}, {"F9", 40150}}));
}

TEST_F(Tavlex, HoldsTheFormItemKindsMenus)
{
  // Every form item menu (and the form layout tag's) has Properties..., Arrange, Copy and Paste; the kinds differ in
  // the rest. The light sequence's alignment menus hold only their layout's alignments and Remove.
  const std::vector<std::uint32_t> common = {33350, 33280, 33281, 57634, 57637};
  const std::vector<std::uint32_t> guid = {32789, 32790, 32792, 32832};
  const std::vector<std::uint32_t> shapes = {33246, 33247, 33242, 33241};
  // A row passes when every command of every group in `present` occurs and none in `absent` does.
  // Row 2577, for example, needs the five of `common` and 57635, and must hold none of the four in
  // `guid`.
  const struct {
    std::uint32_t menu;
    std::vector<std::vector<std::uint32_t>> present;
    std::vector<std::uint32_t> absent;
  } cases[] = {
      {2569, {common, guid, {40023, 40057, 57635}}, {40156}},
      {2591, {common, guid}, {57635}},
      {2572, {common, guid, {40156}}, {57635, 40023}},
      {2570, {common, guid, shapes}, {40097, 57635}},
      {2574, {common, guid}, {57635}},
      {2577, {common, {57635}}, guid},
      {2592, {common, guid}, {57635}},
      {2573, {common, guid}, {57635}},
      {2641, {common, shapes, {40097, 57635}}, guid},
      {2588, {common, {57635}}, guid},
      {2642, {common, {32820, 32822, 32823, 32833, 57635}}, guid},
      {2578, {{36002, 36006, 36003, 36001}}, {36004, 36005, 33350}},
      {2579, {{36004, 36006, 36005, 36001}}, {36002, 36003, 33350}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    // Get throws for a missing menu, which fails the test; an empty text would instead satisfy all
    // the `absent` checks.
    const std::span<const std::uint8_t> menu = s_library->Get(ResourceKind::Menu, c.menu);
    const std::string xrc(menu.begin(), menu.end());
    // The quotes are part of the search, so a number matches only as a whole name: 3335 would not
    // be found in name="33350".
    for (const auto& commands : c.present)
      for (const std::uint32_t command : commands)
        EXPECT_THAT(xrc, HasSubstr("name=\"" + std::to_string(command) + "\"")) << command;
    for (const std::uint32_t command : c.absent)
      EXPECT_THAT(xrc, Not(HasSubstr("name=\"" + std::to_string(command) + "\""))) << command;
  }
  EXPECT_EQ(s_library->GetString(5108), "Row Container");
  // The light sequence's undo titles.
  EXPECT_EQ(s_library->GetString(5520), "Set Signal Type.");
  EXPECT_EQ(s_library->GetString(5521), "Set Signal Light Type.");
  EXPECT_EQ(s_library->GetString(5545), "Center.");
}

TEST_F(Tavlex, HoldsTheImageMenuAndTheShapePagesToolbar)
{
  const std::span<const std::uint8_t> menu = s_library->Get(ResourceKind::Menu, 2531);
  const std::string xrc(menu.begin(), menu.end());
  for (const std::uint32_t command : {33280u, 33281u, 57635u, 57634u, 57637u, 33153u, 33156u, 33150u})
    EXPECT_THAT(xrc, HasSubstr("name=\"" + std::to_string(command) + "\"")) << command;
  EXPECT_TRUE(IsPng(s_library->Get(ResourceKind::Bitmap, 2559)));
  EXPECT_EQ(s_library->GetString(5189), "Image has been placed on the clipboard");
}

TEST_F(Tavlex, CarriesTheVersionRecord)
{
  const auto record = WalkVersionRecord(s_library->Get(ResourceKind::Version, kVersionResourceNumber));
  // Stops the test here, since the lines below dereference the record.
  ASSERT_TRUE(record);
  // at() throws for a name that is not in the record, so a missing string fails the test as a
  // wrong one does.
  EXPECT_EQ(record->strings.at("CompanyName"), "Hembrix");
  EXPECT_EQ(record->strings.at("ProductName"), "Moravel");
  EXPECT_EQ(record->strings.at("FileVersion"), "6.0.0.0");
  // Must hold before fixed[2] is read.
  ASSERT_EQ(record->fixed.size(), 13u);
  EXPECT_EQ(record->fixed[2], 6u << 16);
}

TEST_F(Tavlex, MissingNumbersAreReportedAsNotFound)
{
  // The cases cover unused numbers, numbers that exist only under another kind (1141 is a dialog,
  // 145 an icon), number 0, and a kind outside the enumeration paired with a valid string number.
  const std::pair<ResourceKind, std::uint32_t> cases[] = {
      {ResourceKind::String, 9999}, {ResourceKind::Dialog, 9999}, {ResourceKind::Icon, 1141},
      {ResourceKind::Cursor, 145},  {ResourceKind::Menu, 0},      {static_cast<ResourceKind>(77), 5673},
  };
  for (const auto& [kind, number] : cases) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(s_library->Find(kind, number));
    try {
      s_library->Get(kind, number);
      // Reached only when Get returned instead of throwing.
      ADD_FAILURE() << "found";
    } catch (const ResourceNotFound& error) {
      EXPECT_EQ(error.Kind(), kind);
      EXPECT_EQ(error.Number(), number);
      EXPECT_THAT(error.what(), HasSubstr("Resource not found: "));
      EXPECT_THAT(error.what(), HasSubstr(" " + std::to_string(number) + " in " + StagedLibrary().string()));
    }
  }
  EXPECT_FALSE(s_library->FindString(9999));
  EXPECT_FALSE(s_library->FindCursor(9999));
  EXPECT_FALSE(s_library->FindAccelerators(9999));
  EXPECT_THROW(s_library->GetString(9999), ResourceNotFound);
  try {
    // The loop above has already shown that this call throws; what is checked here is the kind's
    // name in the message.
    s_library->Get(ResourceKind::Dialog, 9999);
  } catch (const ResourceNotFound& error) {
    EXPECT_THAT(error.what(), HasSubstr("Resource not found: dialog 9999 in "));
  }
}

TEST(ResourceLibraryOpen, ReportsFilesThatDoNotLoadWithTheirPath)
{
  const TempFolder folder("quenda-reslib");
  const std::filesystem::path notElf = folder / "libTavlex.so";
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before Open reads it.
  std::ofstream(notElf) << "not a library";

  // One path has no file and the other has a file that is no shared library; both must give the
  // same message prefix with the path in it.
  for (const std::filesystem::path& path : {folder / "missing.so", notElf}) {
    SCOPED_TRACE(path);
    try {
      ResourceLibrary::Open(path);
      ADD_FAILURE() << "loaded";
    } catch (const ResourceLibraryError& error) {
      EXPECT_THAT(error.what(), HasSubstr("Cannot load resource library '" + path.string() + "': "));
    }
  }
  EXPECT_THROW(ResourceLibrary::Open(""), ResourceLibraryError);
}

TEST(ResourceLibraryOpen, OpensARelativePathFromTheWorkingFolderAndNeverSearches)
{
  const std::filesystem::path relative = std::filesystem::relative(StagedLibrary());
  ASSERT_TRUE(relative.is_relative());
  const auto library = ResourceLibrary::Open(relative);
  EXPECT_TRUE(library->Path().is_absolute());
  // Both sides are made canonical so that links or dot segments in either spelling do not matter.
  EXPECT_EQ(std::filesystem::canonical(library->Path()), std::filesystem::canonical(StagedLibrary()));

  // A bare name means the file in the working folder, not one found on the loader's search path.
  EXPECT_THROW(ResourceLibrary::Open("libc.so.6"), ResourceLibraryError);
}

}  // namespace
