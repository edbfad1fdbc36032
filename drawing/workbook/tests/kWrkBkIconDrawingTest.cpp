/*
 * Checks the drawing that Qry_IconDrawing builds from a workbook: a single icon layer with one
 * icon per drawing or, when the workbook is named "Pictures", with links to picture files. The
 * fixture writes a small language file and profile, loads them, and swaps the icon maker for one
 * whose icons keep their parts readable. Tests add drawings, request the icon drawing and compare
 * the layer's members by index, in the order the drawings were added. The layer belongs to the
 * returned drawing, which therefore has to stay alive while its members are read.
 */
#include "core/testing/GlobalsFixture.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/tests/TestDibs.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/CISImageEx.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace wrkbk_icon_drawing_test {
namespace {

// What the icon family makes of an icon's members: a plain shape keeping them.
class FakeIcon : public kShape {
public:
  explicit FakeIcon(std::vector<std::unique_ptr<kShape>> members) : members(std::move(members)) {}
  // Keeps the parts in the order the maker receives them; LabelOf relies on the label being the
  // second.
  std::vector<std::unique_ptr<kShape>> members;
};

constexpr WORD kSymbSetPath = 7;
// Used on both sides: the bitmap given to a drawing carries the message under this number, and the
// finished icon carries its tool tip under the same one.
constexpr WORD kToolMsg = 11;
constexpr WORD kDescription = 19;
constexpr WORD kSymbolId = 57;

class WrkBkIconDrawingTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    // The base set-up comes first because the steps below work on what it prepares. The language
    // and the profile must both be written before LoadAsCurrent reads them.
    GlobalsFixture::SetUp();
    // The maker that was installed before is kept, so that TearDown can put it back and later
    // tests don't receive FakeIcon.
    m_previousFamilies = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeIcon>(std::move(members));
    });
    // The sofa has a name and a tip, the table only a tip, which gives the label test a symbol
    // without translation. Common tips are filed under four digits, so the message "7" finds 0007.
    m_install.AddLanguage("EN",
                          "[SymbolName]\r\nsofa=Sofa~Bed\r\n"
                          "[SymbolTipCommon]\r\n0007=Drag me\\nhere\r\n"
                          "[SymbolTip]\r\nsofa=A sofa\r\ntable=A table\r\n");
    m_install.WriteProfile("[User]\r\nLanguage=EN\r\n");
    LoadAsCurrent();
  }
  void TearDown() override
  {
    InstallIconMaker(m_previousFamilies);
    GlobalsFixture::TearDown();
  }

  // A drawing with a bitmap icon (so its icon shape carries a label) of the symbol id and tool message.
  kDrawing& AddDrawing(const std::string& name, const std::string& symbolId, const std::string& toolMsg = {})
  {
    auto drawing = std::make_unique<kDrawing>(name, kDgmScale(2, 2, 20.0, 762));
    auto bitmap = std::make_unique<kBM>(SolidDib(8, 8));
    // The symbol id and the message belong to the icon, not to the drawing. They are set before
    // the move below, which leaves this pointer empty.
    bitmap->SetProperty(kSymbolId, symbolId);
    bitmap->SetProperty(kToolMsg, toolMsg);
    drawing->Exec_SetIcon(std::move(bitmap));
    return *m_workbook.Exec_AppendDrawing(std::move(drawing));
  }

  kIconLayerEx& IconLayer(kDrawing& icons)
  {
    kLayer* layer = nullptr;
    // A fatal assertion can't be used in a function that returns a value, so this one only records
    // the failure. The pointer then stays null, the cast gives null too, and the throw ends the
    // test.
    EXPECT_TRUE(icons.Qry_FirstLayer(layer));
    auto* iconLayer = dynamic_cast<kIconLayerEx*>(layer);
    if (iconLayer == nullptr)
      throw std::runtime_error("no icon layer");
    return *iconLayer;
  }

  static std::string LabelOf(const kShape& icon)
  {
    // Casting to a reference throws if the icon didn't come from the fixture's maker, and at()
    // throws if it has no second part. A missing text gives its own wording, so it can't pass for
    // an empty label.
    const auto& fake = dynamic_cast<const FakeIcon&>(icon);
    const ksText* text = fake.members.at(1)->Qry_Style().Qry_Text();
    return text != nullptr ? text->Qry_String() : "(no text)";
  }

  kWrkBk m_workbook;
  IconMaker m_previousFamilies;
};

TEST_F(WrkBkIconDrawingTest, OneIconLayerKnowingTheWorkbookHoldsAnIconPerDrawingInOrder)
{
  AddDrawing("Kitchen", "");
  AddDrawing("Hall", "");
  ksText textStyle;
  const std::unique_ptr<kDrawing> icons = m_workbook.Qry_IconDrawing(SIZE{300, 60}, textStyle);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetName(), "*Icons*");
  // The drawings come with a scale of their own, so this also shows that the icon drawing doesn't
  // take it over.
  EXPECT_EQ(icons->Qry_Scale(), kDgmScale(1, 1, 1.0, 1));
  EXPECT_NE(icons->Qry_Style().Qry_Text(), nullptr) << "the text style is the drawing's";
  std::vector<std::string> layers;
  icons->Qry_LayerNames(layers);
  EXPECT_EQ(layers, std::vector<std::string>{"IconLayer1"});

  kIconLayerEx& layer = IconLayer(*icons);
  // Comparing addresses shows that the layer refers to this very workbook and not to a copy.
  EXPECT_EQ(layer.Qry_Workbook(), &m_workbook);
  const kStyle& look = layer.Qry_Style();
  // Starts at 1, so that the 0 checked below must have been written by the query.
  WORD profile = 1;
  EXPECT_TRUE(look.Qry_Profile(profile));
  EXPECT_EQ(profile, 0);
  EXPECT_TRUE(look.Qry_FlagBits(kStyle::kFlagNoLine));
  EXPECT_TRUE(look.Qry_FlagBits(kStyle::kFlagNoFill));

  const auto& members = layer.Qry_Shapes().Qry_Members();
  // Stops the test before the indexing below could reach past the end.
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->Qry_Property(17), "Kitchen");
  EXPECT_EQ(members[1]->Qry_Property(17), "Hall");
}

TEST_F(WrkBkIconDrawingTest, LabelsComeFromTheSymbolNameElseTheDescriptionElseTheName)
{
  // The four drawings go down the chain of sources. "sofa" is translated and "table" has no entry,
  // so the id itself is shown. Porch has no id and uses its description, and Yard has only its
  // name. In translated names and descriptions a tilde, or a backslash followed by n, becomes a
  // line break.
  AddDrawing("Lounge", "sofa");
  AddDrawing("Dining", "table");
  AddDrawing("Porch", "").SetProperty(kDescription, "Front~porch\\nsteps");
  AddDrawing("Yard", "");
  const std::unique_ptr<kDrawing> icons = m_workbook.Qry_IconDrawing(SIZE{300, 60}, ksText());
  const auto& members = IconLayer(*icons).Qry_Shapes().Qry_Members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(LabelOf(*members[0]), "Sofa\r\nBed") << "translated";
  EXPECT_EQ(LabelOf(*members[1]), "table") << "a symbol name without a translation stays";
  EXPECT_EQ(LabelOf(*members[2]), "Front\r\nporch\r\nsteps");
  EXPECT_EQ(LabelOf(*members[3]), "Yard");
}

TEST_F(WrkBkIconDrawingTest, ToolTipsComeFromTheCommonTipsElseTheSymbolsTip)
{
  struct Case {
    const char* name;
    const char* symbolId;
    const char* toolMsg;
    const char* expected;
  };
  // Message 12 has no entry 0012, so the sofa's own tip is used. A message that isn't a number is
  // never shown: it gives way to the symbol's tip or, without a symbol, to an empty text.
  const Case cases[] = {
      {"numeric message names a common tip", "sofa", "7", "Drag me\r\nhere"},
      {"numeric message without a common tip falls back", "sofa", "12", "A sofa"},
      {"other message is dropped for the symbol's tip", "table", "see here", "A table"},
      {"other message without a symbol leaves none", "", "see here", ""},
      {"no message and no symbol", "", "", ""},
  };
  for (const Case& c : cases)
    AddDrawing(c.name, c.symbolId, c.toolMsg);
  const std::unique_ptr<kDrawing> icons = m_workbook.Qry_IconDrawing(SIZE{300, 60}, ksText());
  const auto& members = IconLayer(*icons).Qry_Shapes().Qry_Members();
  // All cases share one workbook, so member i belongs to case i only while the counts agree.
  ASSERT_EQ(members.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(members[i]->Qry_Property(kToolMsg), cases[i].expected) << cases[i].name;
}

TEST_F(WrkBkIconDrawingTest, TheSymbolSetPathIsCopiedOrRemoved)
{
  // This path is set on the drawing, not on its bitmap, so finding it on the icon shows that it
  // was copied.
  AddDrawing("Set", "").SetProperty(kSymbSetPath, "sets/furniture");
  // The reference is kept because this drawing's icon is replaced once the drawing is already in
  // the workbook.
  kDrawing& without = AddDrawing("Unset", "");
  // The icon's own path goes when the drawing has none.
  auto bitmap = std::make_unique<kBM>(SolidDib(8, 8));
  bitmap->SetProperty(kSymbSetPath, "stale");
  without.Exec_SetIcon(std::move(bitmap));
  const std::unique_ptr<kDrawing> icons = m_workbook.Qry_IconDrawing(SIZE{300, 60}, ksText());
  const auto& members = IconLayer(*icons).Qry_Shapes().Qry_Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->Qry_Property(kSymbSetPath), "sets/furniture");
  EXPECT_EQ(members[1]->Qry_Property(kSymbSetPath), "");
}

namespace fs = std::filesystem;

// A small grey picture file in the format of its extension.
void WritePicture(const fs::path& file)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(12, 8, 24), 0);
  // Three bytes a pixel make rows of 36 bytes, a multiple of four, so rows need no padding and the
  // 288 bytes cover the whole picture. A failed assertion here leaves only this helper, not the
  // test that calls it.
  std::fill_n(image.GetPixels(), 12 * 8 * 3, BYTE{128});
  ASSERT_EQ(image.SaveFile(file.string(), 0), 0) << file;
}

// The two flags decide whether a variable points to a real folder. The expected folder also gives
// the name of the picture inside it.
struct PictureFolderCase {
  const char* name;
  bool picturesExist;
  bool documentsExist;
  const char* expectedFolder;
};

class PicturesWorkbookTest : public WrkBkIconDrawingTest, public ::testing::WithParamInterface<PictureFolderCase> {};

TEST_P(PicturesWorkbookTest, ShowsThePicturesOfTheUsersFolderAsEvidenceLinks)
{
  const PictureFolderCase& test = GetParam();
  TempFolder home;
  for (const char* folder : {"pics", "docs", "home"})
    fs::create_directories(home.Path() / folder);
  // All three folders get a picture in every case, each named after its folder, so the link found
  // later tells which folder was read.
  for (const char* folder : {"pics", "docs", "home"})
    WritePicture(home.Path() / folder / (std::string(folder) + ".png"));
  // Never created, so a variable set to it names a folder that doesn't exist.
  const fs::path missing = home.Path() / "missing";
  // The three variables must be in place before the icon drawing is requested, and as locals they
  // last until the end of the test.
  ScopedEnv pictures("QUENDA_PICTURES_DIR", (test.picturesExist ? home.Path() / "pics" : missing).string());
  ScopedEnv documents("QUENDA_DOCUMENTS_DIR", (test.documentsExist ? home.Path() / "docs" : missing).string());
  ScopedEnv homeDir("HOME", (home.Path() / "home").string());
  AddDrawing("Kitchen", "");
  // This name makes the workbook list picture files. The drawing added above is there to show that
  // it doesn't appear among them.
  m_workbook.SetName("Pictures");

  ksText textStyle;
  const std::unique_ptr<kDrawing> icons = m_workbook.Qry_IconDrawing(SIZE{64, 20}, textStyle);

  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetName(), "*Icons*");
  kIconLayerEx& layer = IconLayer(*icons);
  EXPECT_EQ(layer.Qry_Workbook(), &m_workbook);
  EXPECT_NE(layer.Qry_Flag(kLayer::kFlagSet, kIconLayerEx::kFlagEvidenceLinks), 0u);
  const auto& members = layer.Qry_Shapes().Qry_Members();
  ASSERT_EQ(members.size(), 1u) << "the pictures, not the workbook's drawings";
  const std::string expected =
      (home.Path() / test.expectedFolder / (std::string(test.expectedFolder) + ".png")).string();
  // Property 8 holds the full path of the linked file, for example pics/pics.png below the
  // temporary folder.
  EXPECT_EQ(members[0]->Qry_Property(8), expected);
}

// The search goes from pictures to documents to home and stops at the first folder that exists.
// The first case has all three and must still give a single link.
INSTANTIATE_TEST_SUITE_P(Folders, PicturesWorkbookTest,
                         ::testing::Values(PictureFolderCase{"Pictures", true, true, "pics"},
                                           PictureFolderCase{"DocumentsWithoutPictures", false, true, "docs"},
                                           PictureFolderCase{"HomeWithoutEither", false, false, "home"}),
                         [](const ::testing::TestParamInfo<PictureFolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wrkbk_icon_drawing_test
