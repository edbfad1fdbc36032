/*
 * Checks how selected shapes travel through the clipboard, from the byte layout of the private
 * block to the pasted result. The fixture holds a manager, a fake clipboard and separate drawing
 * contexts for copying and pasting. A test fills and selects through the manager, copies, then
 * inspects what was offered or pastes it back at a chosen scale. Scale, key state and image
 * services steer the paste. Key state and image services are installed globally, so the fixture
 * has to put them back after a test.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/tests/FakeClipboard.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace shape_clipboard_test {
const kDgmScale kInchToTenFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Copies the bytes out instead of casting the pointer, so an offset need not be aligned for T.
// There is no bounds check: the block must hold at least offset + sizeof(T) bytes.
template <typename T>
T At(const GlobalBlock& block, std::size_t offset)
{
  T value{};
  std::memcpy(&value, block.Data() + offset, sizeof(T));
  return value;
}

// Tests copy with m_copy, whose scale is fixed, and paste through Paste(), which builds a context
// for the scale asked. The clipboard contents persist between the two steps, so one copy can serve
// several pastes within a test.
class ShapeClipboard : public GlobalsFixture {
protected:
  void SetUp() override
  {
    // The base fixture has to run first because m_globals is used on the next line, and the
    // clipboard format is read after the globals have loaded.
    GlobalsFixture::SetUp();
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
    m_format = m_globals->GetCmdClipFormat();
    m_window.clientRect = RECT{0, 0, 200, 100};
  }
  void TearDown() override
  {
    // Both settings outlive the fixture object. A lambda installed by one test would otherwise
    // still be called in the next, after the locals it captured are gone.
    SetKeyStateProvider(m_oldKeys);
    SetImageShapeServices({});
    GlobalsFixture::TearDown();
  }
  // Adds a closed-figure rectangle of that centre and size with the identifier, selected.
  kShape& Add(DWORD id, const SPoint& centre, std::int32_t width, std::int32_t height)
  {
    auto shape = std::make_unique<kCfWrap>(centre, width, height);
    shape->SetId(id);
    // The reference is taken before ownership moves. It stays valid because the move hands over
    // the pointer and leaves the shape where it is.
    kShape& added = *shape;
    std::unique_ptr<kShape> member = std::move(shape);
    m_manager.MoveToPosition(member, 0);
    // Selecting adds to the selection, so two calls to Add leave both shapes selected for the next
    // copy.
    m_manager.Exec_SelectById(id);
    return added;
  }
  // Reads the clipboard into a window of that scale.
  int Paste(const kDgmScale& scale, std::vector<std::unique_ptr<kShape>>& shapes, const SPoint* target = nullptr)
  {
    // Replacing m_paste destroys the context of the previous paste, so the window must be given
    // the new one before anything draws or converts through m_context.
    m_paste = std::make_unique<SDC>(&m_dc, scale, false);
    m_context.SetWindow(&m_window, m_paste.get());
    return kShapeManager::Qry_ClipboardShapes(shapes, &m_context, target);
  }
  // Converts the client rectangle to world units with the context of the latest paste. Paste()
  // must have run before, since m_paste is null until then.
  SRect VisibleArea() const
  {
    SRect visible(0, 0, 200, 100);
    m_paste->DeviceToWorld(visible);
    return visible;
  }
  // Starts from the first shape's bounds, so the list must not be empty. The tests assert the
  // pasted count before calling it.
  static SRect Union(const std::vector<std::unique_ptr<kShape>>& shapes)
  {
    SRect all = shapes.front()->Qry_Bounds();
    for (const auto& shape : shapes)
      all.Union(shape->Qry_Bounds());
    return all;
  }

  UINT m_format = 0;
  FakeClipboard m_clipboard;
  kShapeManager m_manager;
  // The order of these declarations matters: m_dc is made from m_bitmap and m_copy points at m_dc,
  // so each must be built before, and destroyed after, the one that uses it.
  CBitmap m_bitmap{200, 100, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_copy{&m_dc, kInchToTenFeet, false};
  RecordingDrawingWindow m_window;
  std::unique_ptr<SDC> m_paste;
  kDrawWndContext m_context;
  // Initialising this member installs an empty key provider and keeps the one it replaced for
  // TearDown, so keys really held down cannot change a result.
  KeyStateProvider m_oldKeys = SetKeyStateProvider({});
};

TEST(ShapeClipBlock, HoldsTheScaleInMemoryLayoutThenTheShapes)
{
  const kCfWrap shape(SPoint(5, 5), 40, 20);
  const GlobalBlock block = WriteShapeClipBlock(kDgmScale(2, 3, 48.5, 250), {&shape});
  EXPECT_EQ(At<std::int32_t>(block, 0), 2);
  EXPECT_EQ(At<std::int32_t>(block, 4), 3);
  EXPECT_EQ(At<double>(block, 8), 48.5);
  EXPECT_EQ(At<std::int16_t>(block, 16), 250);
  // The 16-bit resolution ends at byte 18, but the double in the scale aligns the structure to 8
  // bytes, which pads it to 24. The count therefore starts at 24.
  EXPECT_EQ(At<WORD>(block, 24), 1) << "the array's count";
  kDgmScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  ASSERT_TRUE(ReadShapeClipBlock(block, scale, shapes));
  EXPECT_EQ(scale, kDgmScale(2, 3, 48.5, 250));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->Qry_Bounds(), shape.Qry_Bounds());
}

// Each case damages one thing in a block that would otherwise read. A read that fails halfway must
// not hand over the shapes it had already made.
TEST(ShapeClipBlock, AnyFaultReadsNothing)
{
  const kCfWrap shape(SPoint(5, 5), 40, 20);
  const GlobalBlock good = WriteShapeClipBlock(kDgmScale(2, 3, 10.0, 100), {&shape, &shape});
  GlobalBlock noResolution = good.Clone();
  std::memset(noResolution.Data() + 16, 0, 2);
  GlobalBlock hugeCount = good.Clone();
  // An archive writes a small count as one WORD. The value 0xFFFF announces that the real count
  // follows as a DWORD.
  const WORD escape = 0xFFFF;
  const DWORD huge = 0x7FFFFFFF;
  std::vector<BYTE> counted(hugeCount.Data(), hugeCount.Data() + 24);
  counted.insert(counted.end(), reinterpret_cast<const BYTE*>(&escape), reinterpret_cast<const BYTE*>(&escape) + 2);
  counted.insert(counted.end(), reinterpret_cast<const BYTE*>(&huge), reinterpret_cast<const BYTE*>(&huge) + 4);
  // Copying resumes at 26, past the 24 scale bytes and the original 2-byte count, so the shapes
  // themselves are intact and the count is the sole fault.
  counted.insert(counted.end(), good.Data() + 26, good.Data() + good.Size());
  const cfRect figure(SRect(0, 10, 10, 0));
  const GlobalBlock notAShape = StoreToGlobalBlock([&](CArchive& ar) {
    // The list gives fewer than 24 values; the language sets the rest to zero, which fills the
    // padding after the resolution.
    const BYTE scale[24] = {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x24, 0x40, 100};
    ar.Write(scale, sizeof(scale));
    ar.WriteCount(2);
    ar.WriteObject(&shape);
    // A valid object of the wrong class, placed second so that one good shape has been read before
    // the fault is met.
    ar.WriteObject(&figure);
  });
  struct Case {
    const char* name;
    GlobalBlock block;
  };
  const Case cases[] = {
      {"resolution 0", noResolution},
      {"count beyond the bytes", GlobalBlock(std::move(counted))},
      {"a figure among the shapes", notAShape},
      {"cut short in the second shape", GlobalBlock(good.Data(), good.Size() - 3)},
      {"shorter than the scale", GlobalBlock(good.Data(), 20)},
      {"null", GlobalBlock()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDgmScale scale;
    std::vector<std::unique_ptr<kShape>> shapes;
    EXPECT_FALSE(ReadShapeClipBlock(c.block, scale, shapes));
    EXPECT_TRUE(shapes.empty());
  }
}

// The height is 1000 units, one inch, so it gives 120 + 2 * 3 = 126 pixels. A width of 50 units
// gives 6 pixels, raised to 10, then 16 with the margins. A pair of overrides replaces the result,
// margins included.
TEST(ClipBitmapSize, OneHundredTwentyPixelsPerInchAtLeastTenThenTheMargins)
{
  struct Case {
    const char* name;
    std::int32_t width;
    int xOverride;
    int yOverride;
    SIZE expected;
  };
  // At 1 in = 10 ft and 100 units per foot, 1000 units are an inch of page.
  const Case cases[] = {
      {"0.05 inch: 6 pixels, raised to 10, plus 3 on each side", 50, 0, 0, {16, 126}},
      {"one inch", 1000, 0, 0, {126, 126}},
      {"one override alone is ignored", 50, 800, 0, {16, 126}},
      {"both overrides give the size exactly", 50, 800, 600, {800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClipBitmapSize(kInchToTenFeet, SRect(0, 1000, c.width, 0), 3, c.xOverride, c.yOverride), c.expected);
  }
}

TEST_F(ShapeClipboard, CopyOffersThePrivateBlockAndABitmapOfTheSettingsSize)
{
  Add(1, SPoint(0, 0), 400, 200);
  Add(2, SPoint(1000, 0), 400, 200);
  IniWriteInt("Clipboard", "xBitmapDimOverride", 80);
  IniWriteInt("Clipboard", "yBitmapDimOverride", 60);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  // Counted before it is indexed, because operator[] on the map would add an empty entry for a
  // format that was not offered.
  ASSERT_EQ(m_clipboard.offered.count(m_format), 1u);
  kDgmScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  ASSERT_TRUE(ReadShapeClipBlock(m_clipboard.offered[m_format], scale, shapes));
  EXPECT_EQ(scale, kInchToTenFeet);
  EXPECT_EQ(shapes.size(), 2u);
  const GlobalBlock& dib = m_clipboard.offered[kClipboardDibFormat];
  ASSERT_FALSE(dib.IsNull());
  // Offsets 4, 8 and 14 are the width, height and bit count of a BITMAPINFOHEADER. The height may
  // be negative for rows stored top down, hence the absolute value.
  EXPECT_EQ(At<LONG>(dib, 4), 80);
  EXPECT_EQ(std::abs(At<LONG>(dib, 8)), 60);
  EXPECT_EQ(At<WORD>(dib, 14), 24);
}

TEST_F(ShapeClipboard, ABitmapTooLargeToMakeLeavesThePrivateBlockAlone)
{
  Add(1, SPoint(0, 0), 400, 200);
  // At 24 bits a pixel this would take 40000 * 40000 * 3 = 4.8 billion bytes, more than 32 bits
  // can count. The copy must still go through with the shapes alone.
  IniWriteInt("Clipboard", "xBitmapDimOverride", 40000);
  IniWriteInt("Clipboard", "yBitmapDimOverride", 40000);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  EXPECT_EQ(m_clipboard.puts, 1);
  EXPECT_EQ(m_clipboard.offered.count(m_format), 1u);
  EXPECT_EQ(m_clipboard.offered.count(kClipboardDibFormat), 0u);
}

TEST_F(ShapeClipboard, StreetPartsTravelOnlyAsTheBitmapAndNothingFoundLeavesTheClipboard)
{
  std::unique_ptr<kShape> street = std::make_unique<FakeStreetPart>();
  street->SetId(7);
  m_manager.MoveToPosition(street, 0);
  m_manager.Exec_CopyShapesToClipboard(m_copy, nullptr, "Streets", {7});
  EXPECT_EQ(m_clipboard.puts, 1);
  EXPECT_EQ(m_clipboard.offered.count(m_format), 0u);
  EXPECT_EQ(m_clipboard.offered.count(kClipboardDibFormat), 1u);
  // No member has identifier 99. The put count staying at 1 shows that the earlier contents were
  // not replaced by an empty offer.
  m_manager.Exec_CopyShapesToClipboard(m_copy, nullptr, "Streets", {99});
  EXPECT_EQ(m_clipboard.puts, 1);
}

TEST_F(ShapeClipboard, ASingleBitmapShapeCopiesItselfWithItsPicture)
{
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biBitCount = 24;
  // Two pixels of 3 bytes make 6, padded to 8 for each row, so two rows need 16 bytes after the
  // header.
  std::vector<BYTE> packed(sizeof(header) + 16, 0x7F);
  std::memcpy(packed.data(), &header, sizeof(header));
  std::unique_ptr<kShape> bitmap = std::make_unique<kBM>(GlobalBlock(packed));
  bitmap->SetId(3);
  m_manager.MoveToPosition(bitmap, 0);
  m_manager.Exec_SelectById(3);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  const GlobalBlock& dib = m_clipboard.offered[kClipboardDibFormat];
  // The sizes must agree before memcmp may read that many bytes. Equal bytes show that the shape's
  // own picture was offered, not a drawing of it.
  ASSERT_EQ(dib.Size(), packed.size());
  EXPECT_EQ(std::memcmp(dib.Data(), packed.data(), packed.size()), 0);
  kDgmScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  ASSERT_TRUE(ReadShapeClipBlock(m_clipboard.offered[m_format], scale, shapes));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NE(dynamic_cast<kBM*>(shapes[0].get()), nullptr);
}

TEST_F(ShapeClipboard, PastedShapesTakeTheWindowsScaleAndIdentifierZero)
{
  Add(4, SPoint(0, 0), 400, 200);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  const std::int32_t copiedWidth = m_manager.Qry_BoundsOfIds({4}).Width();
  std::vector<std::unique_ptr<kShape>> same;
  ASSERT_EQ(Paste(kInchToTenFeet, same), 1);
  EXPECT_EQ(same[0]->Qry_Id(), 0u);
  EXPECT_EQ(same[0]->Qry_Bounds().Width(), copiedWidth);
  std::vector<std::unique_ptr<kShape>> finer;
  const kDgmScale twiceTheUnits(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 200);
  ASSERT_EQ(Paste(twiceTheUnits, finer), 1);
  // The page size is kept, not the number: 400 units at 100 a foot are 4 feet, which take 800 at
  // 200 a foot. The tolerance of 4 leaves room for rounding.
  EXPECT_NEAR(finer[0]->Qry_Bounds().Width(), 2 * copiedWidth, 4);
}

TEST_F(ShapeClipboard, PlacementKeepsAVisiblePlaceOrCentresOnTheViewOrTheTarget)
{
  std::vector<std::unique_ptr<kShape>> probe;
  // Run for its side effect of creating m_paste, which VisibleArea() needs. Nothing has been
  // copied yet, so the result is not checked.
  Paste(kInchToTenFeet, probe);
  const SRect visible = VisibleArea();
  Add(5, visible.Qry_Center(), 40, 20);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  const SRect copied = m_manager.Qry_BoundsOfIds({5});
  std::vector<std::unique_ptr<kShape>> stays;
  ASSERT_EQ(Paste(kInchToTenFeet, stays), 1);
  EXPECT_EQ(stays[0]->Qry_Bounds(), copied);

  // Detaching 5 also drops it from the selection. Left in, it would be copied along with 6 and
  // change the bounds that are centred.
  m_manager.Exec_Detach(5);
  Add(6, SPoint(visible.right + 100000, visible.top + 100000), 40, 20);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  std::vector<std::unique_ptr<kShape>> centred;
  ASSERT_EQ(Paste(kInchToTenFeet, centred), 1);
  EXPECT_EQ(Union(centred).Qry_Center(), visible.Qry_Center());

  // The clipboard still holds the shape that lies out of view, so this shows that a given target
  // takes precedence over the centre of the view.
  const SPoint target(-5000, 7000);
  std::vector<std::unique_ptr<kShape>> targeted;
  ASSERT_EQ(Paste(kInchToTenFeet, targeted, &target), 1);
  EXPECT_EQ(Union(targeted).Qry_Center(), target);
}

TEST_F(ShapeClipboard, CtrlAltPastesTheBitmapAsAnImage)
{
  Add(8, SPoint(0, 0), 40, 20);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  int made = 0;
  ImageShapeServices images;
  images.fromDib = [&made](const GlobalBlock&, kDrawWndContext*, std::string&) -> std::unique_ptr<kShape> {
    ++made;
    return std::make_unique<FakeBoxShape>(SRect(0, 10, 10, 0));
  };
  SetImageShapeServices(images);
  std::vector<std::unique_ptr<kShape>> shapes;
  ASSERT_EQ(Paste(kInchToTenFeet, shapes), 1);
  EXPECT_EQ(made, 0);
  SetKeyStateProvider([] { return KeyState{.ctrl = true, .alt = true}; });
  // The vector still holds the shape of the first paste. A size of 1 afterwards shows that a paste
  // replaces the contents and does not append.
  ASSERT_EQ(Paste(kInchToTenFeet, shapes), 1);
  EXPECT_EQ(made, 1);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NE(dynamic_cast<FakeBoxShape*>(shapes[0].get()), nullptr);
}

TEST_F(ShapeClipboard, ABlockThatDoesNotReadPastesNothingAndSays5910)
{
  Add(9, SPoint(0, 0), 40, 20);
  m_manager.Exec_CopyToClipboard(m_copy, nullptr, "Layer");
  GlobalBlock& block = m_clipboard.offered[m_format];
  // The scale and count stay whole and the last shape lacks its final two bytes, so the fault
  // appears while the shapes are being read.
  block = GlobalBlock(block.Data(), block.Size() - 2);
  MessageBoxRecorder boxes;
  std::vector<std::unique_ptr<kShape>> shapes;
  EXPECT_EQ(Paste(kInchToTenFeet, shapes), 0);
  EXPECT_TRUE(shapes.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Archive exception copying data from the clipboard"});
}

TEST_F(ShapeClipboard, PasteReplacePutsTheClipboardImageInTheBitmapsPlace)
{
  ImageShapeServices images;
  images.fromDib = [](const GlobalBlock&, kDrawWndContext*, std::string&) -> std::unique_ptr<kShape> {
    return std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10);
  };
  SetImageShapeServices(images);
  // The shape belongs to no manager: it receives the event directly, and the fake machine collects
  // the commands it issues without carrying them out.
  kBM bitmap(SRect(100, 300, 500, 100), GlobalBlock());
  FakeCmdMachine machine;
  event_cmd paste(Commands::kPasteReplace, nullptr);
  bitmap.Ntfy_event(paste, machine);
  EXPECT_TRUE(machine.commands.empty()) << "no bitmap on the clipboard";

  // The contents do not matter, since the image service above ignores its block. The format merely
  // has to be present.
  m_clipboard.offered[kClipboardDibFormat] = GlobalBlock(std::vector<BYTE>(48, 1));
  bitmap.Ntfy_event(paste, machine);
  ASSERT_EQ(machine.commands.size(), 2u);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDelete 7100", "kCmdAddShape 5559"}));
  EXPECT_EQ(machine.commands[0].shape, &bitmap);
  const auto* image = dynamic_cast<const kCfWrap*>(machine.commands[1].made.get());
  ASSERT_NE(image, nullptr);
  // The service made a 10 by 10 figure, so matching bounds of 400 by 200 show that the image was
  // stretched to the bitmap's rectangle.
  EXPECT_EQ(image->Qry_Figure()->Qry_BoundingRect(), bitmap.Qry_Bounds());
  EXPECT_EQ(machine.commands[1].select, 1);
}
}  // namespace shape_clipboard_test
