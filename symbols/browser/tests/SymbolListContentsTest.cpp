/*
 * Checks what the symbol list shows for the group selected in the tree: the order, the items,
 * their pictures and their tool tips. FillFor fills a fake tree and one item map, puts the caret
 * on a group and lets the list take that group's symbols from the map. A symbol with a picture
 * index is listed with it. For one without, the document is read from the data file or the
 * canonical file, its icon is decoded, and the picture goes into the dictionary's list. The
 * decoder is also tested by itself on icon file images.
 */
#include "symbols/browser/SymbolListContents.h"

#include "afx/CMemFile.h"
#include "core/language/LanguageStringSource.h"
#include "symbols/browser/SymbolListOrder.h"
#include "symbols/browser/SymbolPictures.h"
#include "symbols/browser/SymbolTreePopulation.h"
#include "symbols/library/SymbolPictureList.h"
#include "symbols/tests/FakeSymbolTree.h"
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempProfile.h"

namespace symbol_list_contents_test {
namespace {

using namespace symbol_drawing_fixtures;
using Names = std::vector<std::string>;

// Ends in a backslash so that a leaf name can be appended directly.
constexpr char kCars[] = "FDX\\Coll\\Street\\Symbols\\Cars\\";
constexpr COLORREF kFrame = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The colour of a pixel of a 56 x 32 RGB picture.
COLORREF PixelOf(const std::vector<std::uint8_t>& rgb, int x, int y)
{
  // Rows follow each other from the top with three bytes a pixel: pixel (1, 1) starts at (1 * 56 +
  // 1) * 3 = 171.
  const std::size_t at = (static_cast<std::size_t>(y) * SymbolPictureList::kWidth + x) * 3;
  return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
}

// The .bmp file image a drawing holds as its icon when made from the DIB.
Bytes IconFile(const GlobalBlock& dib)
{
  // The icon goes through a drawing so that the decoder gets the bytes a drawing writes for it,
  // file header included, and not the bare DIB.
  kDrawing drawing("Icon", kDgmScale());
  drawing.Exec_SetIcon(std::make_unique<kBM>(dib));
  CMemFile file;
  EXPECT_EQ(drawing.Exec_CopyIcon(file), 1);
  // Copied out because the memory file ends with this function.
  return Bytes(file.Data(), file.Data() + file.GetLength());
}

class SymbolListContentsTest : public SymbolLibraryTest {
protected:
  // Fills the tree as the browser does and the list for the group at the node path.
  bool FillFor(const std::string& group)
  {
    FakeSymbolTree tree;
    SymbolTreePopulation population(m_symbols, tree);
    SymbolTreeItemMap map;
    SymbolViewSet all;
    all.set(1);
    SymbolViewSet favourites;
    favourites.set(3);
    // The favourites are filled first and clear the items made so far. The second call passes
    // false, so both branches end up in one map. Level 6 lies below the groups of these test
    // paths, so the favourites add no levels of their own.
    population.Populate("", 6, "Favorites\\My Favorites", favourites, map, true);
    population.Populate("", 4, "", all, map, false);
    // The caret stands for the user's selection, and Fill takes the group from it. The check after
    // it names a group that isn't in the tree, which would otherwise look like an empty list.
    tree.SetCaret(tree.Find(group));
    EXPECT_NE(tree.GetCaretItem(), kNoSymbolTreeItem) << group;
    // Tree and map end with this call, so what the tests read later is held by the list. The
    // result tells whether the label number row is to be shown.
    return m_list.Fill(tree, map);
  }
  Names Labels() const
  {
    Names labels;
    for (const auto& item : m_list.GetItems())
      labels.push_back(item.label);
    return labels;
  }

  SymbolBrowserCaptions m_captions;
  SymbolListContents m_list{m_symbols};
};

TEST_F(SymbolListContentsTest, TheGroupLabelChoosesTheOrder)
{
  // Four symbols told apart by one key each: use count, leaf name, last use, search rank, weight.
  const auto a = std::make_shared<CSymbolInfo>(std::make_shared<CSymbol>(), std::string(kCars) + "Delta");
  const auto b = std::make_shared<CSymbolInfo>(std::make_shared<CSymbol>(), std::string(kCars) + "Alpha");
  const auto c = std::make_shared<CSymbolInfo>(std::make_shared<CSymbol>(), std::string(kCars) + "Charlie");
  const auto d = std::make_shared<CSymbolInfo>(std::make_shared<CSymbol>(), std::string(kCars) + "Bravo");
  {
    // The clock is fixed for each block, so last uses are exact: Delta (three uses) and Alpha
    // (one) at 1000, Charlie (two) at 2000. Bravo is never used.
    FixedUtcClock early(1000);
    a->MarkUsed();
    a->MarkUsed();
    a->MarkUsed();
    b->MarkUsed();
  }
  {
    FixedUtcClock late(2000);
    c->MarkUsed();
    c->MarkUsed();
  }
  a->SetSearchRank(9);
  b->SetSearchRank(9);
  c->SetSearchRank(3);
  d->SetSearchRank(9);
  a->SetSortWeight(1);
  b->SetSortWeight(2);
  c->SetSortWeight(2);
  d->SetSortWeight(2);
  // Use counts of 3, 2, 1 and 0 give the first order, and favourites go by name. Recently used
  // puts 2000 before 1000 and the unused symbol last; Delta precedes Alpha at equal times, so the
  // name doesn't break that tie. In a search the lowest rank leads, then the others stand as in a
  // plain group: lowest weight first, then by name. The count in "Search Results (4)" must not
  // keep the label from being recognised.
  const struct {
    const char* label;
    Names order;
  } cases[] = {
      {"Frequently Used", {"Delta", "Charlie", "Alpha", "Bravo"}},
      {"My Favorites", {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"Recently Used", {"Charlie", "Delta", "Alpha", "Bravo"}},
      {"Search Results (4)", {"Charlie", "Delta", "Alpha", "Bravo"}},
      {"Cars", {"Delta", "Alpha", "Bravo", "Charlie"}},
  };
  for (const auto& test : cases) {
    // Each case starts again from the same unsorted list, so the order left by the case before has
    // no influence.
    std::vector<std::shared_ptr<CSymbolInfo>> symbols{a, b, c, d};
    OrderSymbolsForGroup(test.label, symbols);
    Names order;
    for (const auto& symbol : symbols)
      order.push_back(symbol->GetLeafName());
    EXPECT_EQ(order, test.order) << test.label;
  }
}

TEST_F(SymbolListContentsTest, FillListsTheGroupsSymbolsWithoutPlaceholdersOrEmptyNames)
{
  // Giving the symbols a picture index beforehand keeps Fill from looking for their documents,
  // which this test doesn't write.
  Add(std::string(kCars) + "Sedan", "Sedan.zqt")->GetSymbol()->SetImageIndex(3);
  Add(std::string(kCars) + "Van", "Van.zqt")->GetSymbol()->SetImageIndex(4);
  // A path that ends in a backslash has an empty leaf name. This symbol is in the group but must
  // not be listed, so two items remain and index 2 gives null.
  Add(std::string(kCars) + "Odd\\", "Odd.zqt")->GetSymbol()->SetImageIndex(5);
  EXPECT_FALSE(FillFor("Cars"));
  EXPECT_EQ(Labels(), (Names{"Sedan", "Van"}));
  EXPECT_EQ(m_list.GetItems()[1].image, 4);
  EXPECT_EQ(m_list.GetSymbolAt(1)->GetLeafName(), "Van");
  EXPECT_EQ(m_list.GetSymbolAt(2), nullptr);

  // The favourites group holds only its placeholder.
  FillFor("Favorites\\My Favorites");
  EXPECT_TRUE(m_list.GetItems().empty());
}

TEST_F(SymbolListContentsTest, WithoutReadOptionsEveryUncachedSymbolIsListedWithoutPicture)
{
  Add(std::string(kCars) + "Sedan", "Sedan.zqt");
  Add(std::string(kCars) + "Van", "Van.zqt")->GetSymbol()->SetImageIndex(2);
  LogCapture log;
  FillFor("Cars");
  // -1 means no picture. The symbol is listed nevertheless, so a missing file doesn't hide it.
  EXPECT_EQ(m_list.GetItems()[0].image, -1);
  EXPECT_EQ(m_list.GetItems()[1].image, 2);
  const Names errors = LogMessages(log.Text(), "ERR ");
  EXPECT_EQ(
      std::count(errors.begin(), errors.end(), std::string("Unable to load bitmap for symbol: ") + kCars + "Sedan"), 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), std::string("Error obtaining image for: ") + kCars + "Sedan"), 1);
  // The two messages counted above both belong to Sedan. A total of two shows that Van, which
  // already has an index, caused no loading.
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(SymbolListContentsTest, AnIncrementSymbolShowsTheLabelNumberRow)
{
  Add(std::string(kCars) + "Sedan", "Sedan.zqt")->GetSymbol()->SetImageIndex(1);
  EXPECT_FALSE(FillFor("Cars"));
  Add(std::string(kCars) + "Marker", "Marker.zqt")->GetSymbol()->SetType("increment");
  // One symbol of type "increment" in the group is enough for the row; the fill before it, with
  // Sedan alone, answered false.
  EXPECT_TRUE(FillFor("Cars"));
}

TEST_F(SymbolListContentsTest, PicturesAreDecodedOnceFromTheDataFile)
{
  const std::shared_ptr<CSymbolInfo> sedan = Add(std::string(kCars) + "Sedan", "Sedan.zqt");
  const GlobalBlock icon = MarkedDib(56, 32);
  WriteDataFile({{"Sedan", SymbolDocument({"Top"}, &icon)}});
  // Reads symbol documents from the data file, the one place where this test has put the picture.
  SetReads(true, false);
  FillFor("Cars");
  ASSERT_EQ(m_list.GetItems().size(), 1u);
  const int index = m_list.GetItems()[0].image;
  // The first decoded picture gets index 1, and the count checked below is 2, so position 0 of the
  // list is already taken.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(sedan->GetImageIndex(), 1u);
  const auto& picture = m_symbols.GetDictionary().GetPictures().Get(1);
  // The list keeps RGBA: the frame is grey, the red quarter on the left.
  EXPECT_EQ((std::vector<std::uint8_t>(picture.begin(), picture.begin() + 4)),
            (std::vector<std::uint8_t>{0x80, 0x80, 0x80, 0xFF}));
  // Four bytes a pixel here, against three in the decoder's output. Pixel (1, 1) is the first one
  // inside the frame and starts at (56 + 1) * 4 = 228.
  const std::size_t inside = (1 * SymbolPictureList::kWidth + 1) * 4;
  EXPECT_EQ((std::vector<std::uint8_t>(picture.begin() + inside, picture.begin() + inside + 3)),
            (std::vector<std::uint8_t>{0xFF, 0, 0}));

  // A second fill decodes nothing: the data file may even be gone.
  std::filesystem::remove(m_symbols.GetContext()->GetSymbolDataFilePath());
  // With the file removed, another attempt to load would leave an error in this log. An empty log
  // and an unchanged count show that the symbol's stored index was used.
  LogCapture log;
  FillFor("Cars");
  EXPECT_EQ(m_list.GetItems()[0].image, 1);
  EXPECT_EQ(m_symbols.GetDictionary().GetPictures().GetCount(), 2u);
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), Names{});
}

TEST_F(SymbolListContentsTest, CanonicalFilesAreTriedAsTheOptionsSay)
{
  const GlobalBlock icon = MarkedDib(56, 32);
  // An image of 1 means that the picture was found and -1 that it was not. In the fourth case the
  // canonical option is off and the canonical file still serves, because the data file lacks the
  // symbol: the option chooses which place comes first.
  const struct {
    const char* name;
    bool composite;
    bool canonical;
    bool inDataFile;
    bool canonicalFile;
    int image;
  } cases[] = {
      {"canonical first", true, true, false, true, 1},
      {"canonical, else the data file", true, true, true, false, 1},
      // The data file is read only when the options let symbol documents come from it.
      {"canonical alone", false, true, true, false, -1},
      {"data file, else canonical", true, false, false, true, 1},
      {"neither", true, true, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing drops the symbols and pictures of the case before, so a found picture gets index 1
    // again.
    m_symbols.GetDictionary().Clear();
    Add(std::string(kCars) + "Sedan", "Sedan.zqt");
    // The data file is written in each case, if need be without entries, so that an icon from the
    // case before can't be found. The canonical file is removed for the same reason, and removing
    // one that isn't there is no error.
    WriteDataFile(c.inDataFile ? std::map<std::string, Bytes>{{"Sedan", SymbolDocument({"Top"}, &icon)}}
                               : std::map<std::string, Bytes>{});
    std::filesystem::remove(CanonicalPath("Sedan.zqt"));
    if (c.canonicalFile)
      WriteCanonical("Sedan.zqt", SymbolDocument({"Top"}, &icon));
    SetReads(c.composite, c.canonical);
    FillFor("Cars");
    ASSERT_EQ(m_list.GetItems().size(), 1u);
    EXPECT_EQ(m_list.GetItems()[0].image, c.image);
  }
}

TEST_F(SymbolListContentsTest, IconsDecodeIntoFramedPicturesMirroredRightToLeft)
{
  const Bytes bmp = IconFile(MarkedDib(56, 32));
  const std::vector<std::uint8_t> leftToRight = DecodeSymbolIcon(bmp, false);
  const std::vector<std::uint8_t> rightToLeft = DecodeSymbolIcon(bmp, true);
  ASSERT_EQ(leftToRight.size(), 56u * 32 * 3);
  ASSERT_EQ(rightToLeft.size(), leftToRight.size());
  // Mirroring turns x into 55 - x, so 1 and 54 change places, as do 13 and 42. The frame pixels
  // are the same both ways.
  const struct {
    int x;
    int y;
    COLORREF ltr;
    COLORREF rtl;
  } pixels[] = {
      {0, 0, kFrame, kFrame}, {55, 31, kFrame, kFrame}, {0, 16, kFrame, kFrame}, {30, 0, kFrame, kFrame},
      {1, 1, kRed, kWhite},   {54, 1, kWhite, kRed},    {13, 16, kRed, kWhite},  {42, 16, kWhite, kRed},
  };
  for (const auto& p : pixels) {
    EXPECT_EQ(PixelOf(leftToRight, p.x, p.y), p.ltr) << p.x << "," << p.y;
    EXPECT_EQ(PixelOf(rightToLeft, p.x, p.y), p.rtl) << p.x << "," << p.y;
  }

  // A wide icon is fitted keeping its aspect: 28 x 8 becomes 56 x 16, centred, black around it.
  const std::vector<std::uint8_t> wide = DecodeSymbolIcon(IconFile(MarkedDib(28, 8)), false);
  // The 16 rows of the scaled picture leave (32 - 16) / 2 = 8 rows above and below, so it covers
  // rows 8 to 23. Row 4 is therefore black, while rows 12 and 20 show the icon. The last check, at
  // the left edge, shows the frame drawn over the picture.
  ASSERT_EQ(wide.size(), 56u * 32 * 3);
  EXPECT_EQ(PixelOf(wide, 10, 4), kBlack);
  EXPECT_EQ(PixelOf(wide, 10, 12), kRed);
  EXPECT_EQ(PixelOf(wide, 40, 20), kWhite);
  EXPECT_EQ(PixelOf(wide, 0, 12), kFrame);

  // No picture: nothing, and a cut file gives nothing either.
  EXPECT_TRUE(DecodeSymbolIcon({}, false).empty());
  // 60 bytes reach just past the file header of 14 bytes and the info header of 40, so the headers
  // can be read but the rows are missing.
  EXPECT_TRUE(DecodeSymbolIcon(std::span<const BYTE>(bmp.data(), 60), false).empty());
}

TEST_F(SymbolListContentsTest, IconsThatAreNotSmallWholeBitmapsAreRefusedBeforeDecoding)
{
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"56\" "
      "height=\"32\"><rect width=\"56\" height=\"32\" fill=\"red\"/></svg>";
  Bytes taller = IconFile(MarkedDib(56, 32));
  // The info header's height (at 14 + 8) claims rows the file does not hold.
  taller[22] = 0x40;
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Filled up with zeros to 72 bytes, more than the 54 of the two bitmap headers, so the signature
  // and not the length is the reason for the refusal.
  png.resize(72);
  const struct {
    const char* name;
    Bytes icon;
  } cases[] = {
      {"an SVG", Bytes(svg.begin(), svg.end())},
      {"a PNG signature", png},
      {"rows the file does not hold", taller},
      {"wider than an icon can be", IconFile(MarkedDib(1025, 1))},
      {"taller than an icon can be", IconFile(MarkedDib(1, 1025))},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(DecodeSymbolIcon(c.icon, false).empty()) << c.name;
  // The accepted side of the limit: 1024 pixels decode, while 1025 in either direction was refused
  // above.
  EXPECT_FALSE(DecodeSymbolIcon(IconFile(MarkedDib(1024, 1)), false).empty());
}

TEST_F(SymbolListContentsTest, ToolTipsNameCutLabelsAndExplainTheSymbol)
{
  // Supplies a single common tip, "0012", and hands back the default for the others. The
  // description "12" is thus looked up as a number padded to four digits, and "7" finds no text.
  // In the tip the written-out \n and the "~" each become a line break.
  const LanguageStringSource previous = SetLanguageStringSource([](std::string_view section, std::string_view key,
                                                                   std::string_view defaultValue) -> std::string {
    return section == "SymbolTipCommon" && key == "0012" ? "Drag onto\\nthe drawing~now" : std::string(defaultValue);
  });
  const auto symbol = Add(std::string(kCars) + "Sedan", "Sedan.zqt");
  symbol->GetSymbol()->SetImageIndex(1);
  FillFor("Cars");
  // These stand in for measuring the label on the screen: the tip names the symbol just when its
  // label is cut.
  const auto cut = [](const std::string&) { return true; };
  const auto whole = [](const std::string&) { return false; };
  const struct {
    const char* name;
    const char* description;
    bool labelCut;
    bool developer;
    std::string tip;  // in developer mode followed by the record's text
  } cases[] = {
      {"cut label and description", "A car", true, false, "Sedan: A car"},
      {"whole label", "A car", false, false, "A car"},
      {"cut label, no description", "", true, false, "Sedan"},
      {"common tip", "12", false, false, "Drag onto\r\nthe drawing\r\nnow"},
      {"common tip that is missing", "7", false, false, ""},
      {"developer mode", "A car", false, true, "A car\n\n"},
      {"developer mode without tip", "", false, true, ""},
  };
  for (const auto& c : cases) {
    symbol->GetSymbol()->SetDescription(c.description);
    Config().SetDeveloperMode(c.developer);
    // In developer mode the record's text follows the tip after two line breaks. Without a tip it
    // stands alone, with no breaks before it.
    EXPECT_EQ(m_list.GetToolTipText(0, c.labelCut ? cut : whole), c.tip + (c.developer ? symbol->ToString() : ""))
        << c.name;
  }
  Config().SetDeveloperMode(false);
  // The list has one item, so index 1 lies past its end and gives an empty tip even with a cut
  // label.
  EXPECT_EQ(m_list.GetToolTipText(1, cut), "");

  symbol->GetSymbol()->SetDescription(std::string(3000, 'x'));
  {
    TempProfile tipsOn("[Symbols]\nTooltips=1\n");
    // The tip of 3000 characters is cut to 2048 for showing. With the setting at 0 the same symbol
    // gives an empty text, so GetShownToolTip is where the setting counts.
    EXPECT_EQ(m_list.GetShownToolTip(0, whole), std::string(2048, 'x'));
  }
  {
    TempProfile tipsOff("[Symbols]\nTooltips=0\n");
    EXPECT_EQ(m_list.GetShownToolTip(0, whole), "");
  }
  // Puts the earlier source back, so that later tests don't get this test's texts.
  SetLanguageStringSource(previous);
}

}  // namespace
}  // namespace symbol_list_contents_test
