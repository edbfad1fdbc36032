/*
 * Checks what the attachment collection makes out of its attachments: photo page, index of other
 * files, validation messages, image classification, thumbnail list and the photo frame's size. The
 * fixtures put fakes in place of the installed form builder, icon maker and image services, and
 * put the earlier ones back when they are destroyed. The form builder fake records the name and
 * XML it is given, so page tests parse that XML and do not look into the returned form. Validation
 * tests read two lists: the messages collected, and the names of the items that were asked.
 * Attachments are added through one helper that sets guid, type and order, the three values the
 * selection and sorting work on.
 */
#include "core/seams/casebook/CasebookFormBuilder.h"
#include "core/seams/model/IFormItem.h"
#include "core/seams/model/kValidationItem.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/TestDibs.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace attach_coll_pages_test {
namespace {
using Strings = std::vector<std::string>;
constexpr int kPhoto = kAttachColl::kTypePhoto;
constexpr int kOther = kAttachColl::kTypeOtherFile;
// The number of the property holding an item's rule, which validation at level 64 compares with
// 64.
constexpr WORD kValidationRule = 1114;

// A form item whose validation fails with its message while `fails` is set.
class ValidatedItem : public formItem, public IFormItem {
public:
  ValidatedItem(bool fails, std::string message, std::vector<std::string>& log)
      : fails(fails), message(std::move(message)), m_log(log)
  {}
  ICasebookDocument* GetDocument() const override { return nullptr; }
  IDrawing* GetDrawing() const override { return nullptr; }
  // This and the property getter below forward to the form item, so both views of the object give
  // the same values.
  DWORD Qry_Id() const override { return formItem::Qry_Id(); }
  std::string Qry_Property(WORD number) const override { return formItem::Qry_Property(number); }
  bool Exec_Validate(kParentResources& resources, std::string& text) override
  {
    // The name is logged before the outcome is known, so the log also shows items that pass or
    // fail without a message.
    m_log.push_back(formItem::Qry_Property(17));
    // The collection must fill in document, workbook and drawing before it asks an item, since a
    // real item may need them.
    EXPECT_NE(resources.document, nullptr);
    EXPECT_NE(resources.workbook, nullptr);
    EXPECT_NE(resources.drawing, nullptr);
    // The message is handed out even when the item passes; the caller has to go by the return
    // value.
    text = message;
    return !fails;
  }

  bool fails;
  std::string message;

private:
  // Refers to the fixture's `validated`. The items in m_collection are destroyed after that list,
  // so no destructor here may touch it.
  std::vector<std::string>& m_log;
};

// What the form builder was asked for.
struct BuiltForm {
  std::string name;
  std::string xml;
};

// Holds the collection under test and the fake form builder's record. A test steers the builder
// with `formExists` and reads its calls from `built`.
class AttachCollPagesTest : public ::testing::Test {
protected:
  AttachCollPagesTest()
  {
    // Installing returns the builder that was there before. The new one captures `this`, so it
    // must not stay installed after the fixture is gone.
    m_builder = InstallCasebookFormBuilder(
        [this](ICasebookDocument& from, const std::string& name, XmlCursor& xml) -> std::unique_ptr<IDrawing> {
          EXPECT_EQ(&from, &document);
          built.push_back({name, xml.Text()});
          // The call is recorded above even when null is returned, so a test can tell a builder
          // that failed from one that was not called.
          return formExists ? workbook_test::Form(name) : nullptr;
        });
  }
  ~AttachCollPagesTest() override { InstallCasebookFormBuilder(m_builder); }

  // Adds an attachment and returns a reference to it. The collection takes over the owning pointer
  // while the workbook stays at its address, so a test can go on changing it.
  kWrkBk& Attach(const std::string& guid, int type, const std::string& order = {})
  {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kPropGuid, guid);
    workbook->SetPropertyInt(kPropSceneType, type);
    workbook->SetProperty(kAttachColl::kPropOrder, order);
    kWrkBk& attachment = *workbook;
    m_collection.AddTail(std::move(workbook));
    return attachment;
  }
  // The attachment's metadata form of that name with an empty "Form Entry" layer.
  static kLayer& MetadataForm(kWrkBk& attachment, const std::string& name)
  {
    kDrawing* form = attachment.Exec_AppendDrawing(workbook_test::Form(name));
    return *form->Exec_AddLayer("Form Entry");
  }
  // Places a validation item on a form layer. An empty `rule` leaves the item without a rule
  // number, and an empty `message` makes it fail without text.
  ValidatedItem& Item(kLayer& entry, const std::string& name, bool fails, const std::string& rule = {},
                      const std::string& message = "bad")
  {
    // The message carries the item's name, as in "Caption is bad", so the order of the messages
    // shows the order of the items. An empty message must stay empty and gets no name.
    auto item = std::make_unique<ValidatedItem>(fails, message.empty() ? message : name + " is " + message, validated);
    item->SetProperty(17, name);
    item->SetProperty(kValidationRule, rule);
    ValidatedItem& placed = *item;
    entry.Exec_AddShape(std::move(item), false);
    return placed;
  }
  // Collects the validation items at a level and reduces them to their messages, in the order the
  // collection gave them.
  std::vector<std::string> Validate(int level)
  {
    std::vector<std::unique_ptr<kValidationItem>> items;
    m_collection.Exec_CollectValidationItems(level, document, items);
    Strings messages;
    for (const auto& item : items)
      messages.push_back(item->message);
    return messages;
  }

  FakeDocument document;
  kAttachColl m_collection;
  std::vector<BuiltForm> built;
  bool formExists = true;
  std::vector<std::string> validated;

private:
  CasebookFormBuilder m_builder;
};

TEST_F(AttachCollPagesTest, NoPhotographsMakeNoPhotoPage)
{
  // Neither attachment counts: the first has the wrong type, and the second is a photograph
  // without a guid, which a page could not link to.
  Attach("o1", kOther);
  Attach("", kPhoto);
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_collection.Exec_BuildPhotoPage(document, pages);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(built.empty()) << "no form is asked for";
}

TEST_F(AttachCollPagesTest, ThePhotoPageShowsThePhotographsInDisplayOrderAndIsMarked)
{
  // Photographs numbered 2, 3 and 1 must come out as g3, g1, g2. The other file shares number 1
  // but must not appear among them.
  Attach("g1", kPhoto, "2");
  Attach("g2", kPhoto, "3");
  Attach("o1", kOther, "1");
  Attach("g3", kPhoto, "1");
  std::vector<std::unique_ptr<kDrawing>> pages;
  // A page already in the list must stay in front; the photo page is added behind it, at index 1.
  pages.push_back(workbook_test::Form("earlier"));
  m_collection.Exec_BuildPhotoPage(document, pages);

  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].name, "Photo Page");
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(built[0].xml));
  ASSERT_TRUE(xml.FindPath("/PhotoPage/AllForm/ImageBody")) << "the page's XML as a stored form's content";
  Strings guids;
  // Each round goes down into one Image and comes back up with Leave. Without that, the next
  // FindNext would search inside the Image and miss its neighbour.
  for (xml.Enter(); xml.FindNext();) {
    EXPECT_EQ(xml.Name(), "Image");
    xml.Enter();
    ASSERT_TRUE(xml.FindNext("Viewport"));
    EXPECT_EQ(xml.Attribute("datatype"), "fiEvidLink");
    ASSERT_TRUE(xml.FindChild("imageGuid"));
    guids.push_back(xml.ChildData());
    xml.Leave();
  }
  EXPECT_EQ(guids, (Strings{"g3", "g1", "g2"}));

  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1]->GetName(), "Photo Page");
  // The edit state marks the page as the photo page; the attachment index, built the same way,
  // keeps 0.
  EXPECT_EQ(pages[1]->Qry_EditState(), kAttachColl::kPhotoPageState);
}

TEST_F(AttachCollPagesTest, WithoutTheZerurizFormThereIsNoPhotoPage)
{
  Attach("g1", kPhoto);
  formExists = false;
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_collection.Exec_BuildPhotoPage(document, pages);
  // The builder was asked once and returned null, and the null must not end up in the list of
  // pages.
  EXPECT_EQ(built.size(), 1u);
  EXPECT_TRUE(pages.empty());
}

TEST_F(AttachCollPagesTest, WithoutAFormBuilderThereIsNoPhotoPage)
{
  Attach("g1", kPhoto);
  // An empty builder must be noticed before it is called, since calling an empty std::function
  // throws. The fixture's destructor restores the one it saved at the start.
  InstallCasebookFormBuilder({});
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_collection.Exec_BuildPhotoPage(document, pages);
  EXPECT_TRUE(pages.empty());
}

// Adds attachments with real wrapped files and a reader that turns the index XML back into rows of
// text.
class AttachmentIndexTest : public AttachCollPagesTest {
protected:
  // Another attachment whose file of that name is wrapped in its first drawing, or in its second
  // after a plain one; the file's type and size read "<name> type" and "1 KB".
  kWrkBk& Attached(const std::string& guid, const std::string& fileName, const std::string& order,
                   bool plainFirst = false)
  {
    kWrkBk& attachment = Attach(guid, kOther, order);
    // A plain drawing in front makes the collection search past the first drawing for the wrapped
    // file.
    if (plainFirst)
      attachment.Exec_AppendDrawing(workbook_test::Diagram("notes"));
    const std::filesystem::path path = folder.Path() / fileName;
    WriteWholeFile(path, "content");
    kResult result(true, 0, 0, 0);
    auto wrapped = std::make_unique<kStrmWrapDrawing>("Attached", path.string(), kDgmScale(), result);
    // Type and size are set by hand, so the expected rows don't depend on how the system describes
    // a file. The size reads "1 KB" although the file holds 7 bytes.
    wrapped->SetProperty(kStrmWrapDrawing::kPropFileType, fileName + " type");
    wrapped->SetProperty(kStrmWrapDrawing::kPropFileSize, "1 KB");
    attachment.Exec_AppendDrawing(std::move(wrapped));
    return attachment;
  }
  // Each Item of the index handed to the form builder: its three texts, and "fiText" for each
  // element of that datatype.
  std::vector<Strings> Items() const
  {
    std::vector<Strings> items;
    XmlCursor xml;
    // Anything but one readable index gives an empty list, so the comparison in the test fails and
    // no missing entry is accessed.
    if (built.size() != 1 || !xml.Parse(built[0].xml) || !xml.FindPath("/OtherAttachments/AllForm/AttachmentIndex"))
      return items;
    xml.Enter();
    while (xml.FindNext("Item")) {
      Strings texts;
      xml.Enter();
      for (const char* element : {"FileName", "FileType", "FileSize"}) {
        // The search goes back to the start for each name, so the order of the elements in an Item
        // does not matter. A missing element shortens the row and so fails the comparison.
        xml.ResetMain();
        if (xml.FindNext(element) && xml.FindChild("value"))
          texts.push_back(xml.ChildData() + (xml.Attribute("datatype") == "fiText" ? "" : " (no fiText)"));
      }
      xml.Leave();
      items.push_back(texts);
    }
    return items;
  }

  TempGlobals globals;
  TempFolder folder;
};

TEST_F(AttachmentIndexTest, FilesAreListedByNameWithoutRegardToCaseFromTheirWrappedFileDrawing)
{
  // The order numbers would give b, m, A, a, so the expected A, a, b, m can only come from the
  // names. A comparison by case would tell the same story for A and a, but the two stay apart as
  // separate rows.
  Attached("o1", "b.txt", "1");
  Attached("o2", "A.txt", "3");
  Attached("o3", "a.txt", "4");
  Attached("o4", "m.pdf", "2", true);
  // An attachment whose drawings include no wrapped file is left out of the index.
  Attach("o5", kOther, "5").Exec_AppendDrawing(workbook_test::Diagram("no file"));
  Attach("p1", kPhoto);
  // This one has a wrapped file but is then turned into a photograph, so the type alone keeps it
  // out.
  Attached("o6", "B.txt", "0").SetPropertyInt(kPropSceneType, kPhoto);
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_collection.Exec_BuildAttachmentIndex(document, pages);

  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].name, "Other Attachments");
  EXPECT_EQ(Items(), (std::vector<Strings>{{"A.txt", "A.txt type", "1 KB"},
                                           {"a.txt", "a.txt type", "1 KB"},
                                           {"b.txt", "b.txt type", "1 KB"},
                                           {"m.pdf", "m.pdf type", "1 KB"}}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->GetName(), "Other Attachments");
  EXPECT_EQ(pages[0]->Qry_EditState(), 0u) << "no photo page";
}

TEST_F(AttachmentIndexTest, NoListedFileMakesNoIndex)
{
  // Two ways of having nothing to list: a drawing that wraps no file, and an attachment without
  // drawings. Neither may lead to a call of the form builder.
  Attach("o1", kOther).Exec_AppendDrawing(workbook_test::Diagram("no file"));
  Attach("o2", kOther);
  std::vector<std::unique_ptr<kDrawing>> pages;
  m_collection.Exec_BuildAttachmentIndex(document, pages);
  EXPECT_TRUE(built.empty());
  EXPECT_TRUE(pages.empty());
}

TEST_F(AttachCollPagesTest, ValidationAtLevel64SkipsItemsWhoseRuleIsBelow64)
{
  kWrkBk& photo = Attach("p1", kPhoto);
  kLayer& imageForm = MetadataForm(photo, "Image Metadata");
  // Rules 63, 64 and none stand around the limit: 63 is skipped, 64 is checked, and an item
  // without a rule counts as below 64.
  Item(imageForm, "Caption", true, "63");
  Item(imageForm, "Taken", true, "64");
  Item(imageForm, "Lens", true);
  kWrkBk& file = Attach("o1", kOther);
  kLayer& fileForm = MetadataForm(file, "Attachment Metadata");
  Item(fileForm, "Author", true, "100");

  EXPECT_EQ(Validate(64), (Strings{"Taken is bad", "Author is bad"}));
  // Skipped items are not asked at all, so Caption and Lens are missing from this log as well as
  // from the messages.
  EXPECT_EQ(validated, (Strings{"Taken", "Author"}));
}

TEST_F(AttachCollPagesTest, ValidationAtAnotherLevelChecksEveryItemPhotographsFirst)
{
  // The other file is attached first and p2 before p1, so the expected order shows that
  // photographs go first and follow their order numbers, not the list.
  kWrkBk& file = Attach("o1", kOther);
  Item(MetadataForm(file, "Attachment Metadata"), "Author", true, "1");
  kWrkBk& second = Attach("p2", kPhoto, "2");
  Item(MetadataForm(second, "Image Metadata"), "Second", true, "1");
  kWrkBk& first = Attach("p1", kPhoto, "1");
  kLayer& entry = MetadataForm(first, "Image Metadata");
  Item(entry, "Caption", true, "63");
  Item(entry, "Passes", false, "63");
  Item(entry, "Silent", true, "63", "");
  Item(entry, "Lens", true);

  EXPECT_EQ(Validate(32), (Strings{"Caption is bad", "Lens is bad", "Second is bad", "Author is bad"}));
  // Six items are asked but four messages come back: Passes succeeds, and Silent fails with an
  // empty text, which gives no validation item.
  EXPECT_EQ(validated, (Strings{"Caption", "Passes", "Silent", "Lens", "Second", "Author"}));
}

TEST_F(AttachCollPagesTest, ValidationLooksOnlyAtTheMetadataFormOfTheAttachmentsKind)
{
  kWrkBk& photo = Attach("p1", kPhoto);
  // Each failing item sits on a form that does not fit: the other kind's form, or the right name
  // in the wrong case. Form names must match exactly, so nothing is collected.
  Item(MetadataForm(photo, "Attachment Metadata"), "Wrong form", true);
  Item(MetadataForm(photo, "image metadata"), "Wrong case", true);
  kWrkBk& file = Attach("o1", kOther);
  Item(MetadataForm(file, "Image Metadata"), "Wrong kind", true);
  EXPECT_EQ(Validate(32), Strings{});
}

TEST_F(AttachCollPagesTest, TheClassificationComesFromTheFirstComboWithATargetRow)
{
  kWrkBk& photo = Attach("p1", kPhoto);
  kLayer& entry = MetadataForm(photo, "Image Metadata");
  // Builds a combo whose property 1120 names the target row; 63, 68 and 69 hold the table, the
  // code and the shown text that the query returns.
  const auto combo = [&entry](const std::string& target, const std::string& table, const std::string& code) {
    auto item = std::make_unique<fiCombo>();
    item->SetProperty(1120, target);
    item->SetProperty(63, table);
    item->SetProperty(68, code);
    item->SetProperty(69, code + " text");
    entry.Exec_AddShape(std::move(item), false);
  };
  // A text item with a target row comes first and must be passed over, because only a combo can
  // give the classification.
  auto text = std::make_unique<fiText>();
  text->SetProperty(1120, "Row");
  entry.Exec_AddShape(std::move(text), false);
  // The search has to skip this combo for its empty target, take Row 1 and stop before Row 2.
  combo("", "Unset", "U");
  combo("Row 1", "Kinds", "K2");
  combo("Row 2", "Later", "L");

  std::string table = "stale";
  std::string code = "stale";
  std::string shown = "stale";
  EXPECT_EQ(m_collection.Qry_ImageClassification("p1", table, code, shown), 1);
  EXPECT_EQ(table, "Kinds");
  EXPECT_EQ(code, "K2");
  EXPECT_EQ(shown, "K2 text");

  kWrkBk& bare = Attach("p2", kPhoto);
  MetadataForm(bare, "Image Metadata");
  // When no classification is found the result is 0 and the caller's strings keep their values,
  // both for a form without combos and for an unknown guid.
  table = code = shown = "kept";
  EXPECT_EQ(m_collection.Qry_ImageClassification("p2", table, code, shown), 0);
  EXPECT_EQ(m_collection.Qry_ImageClassification("unknown", table, code, shown), 0);
  EXPECT_EQ(table + code + shown, "keptkeptkept");
}

// An icon symbol holding the shapes it was made of.
class ThumbIcon : public kShape {
public:
  explicit ThumbIcon(std::vector<std::unique_ptr<kShape>> members) : members(std::move(members)) {}
  // Public, so that tests can examine the parts the collection handed to the icon maker.
  std::vector<std::unique_ptr<kShape>> members;
};

// Adds fakes for making icons and bitmaps, and photographs whose first drawing is an image page.
// `refreshes` counts how often an icon had to be made anew.
class ThumbListTest : public AttachCollPagesTest {
protected:
  ThumbListTest()
  {
    // The fake keeps the members it receives in a ThumbIcon, which lets the label box be inspected
    // later.
    m_families = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      return std::make_unique<ThumbIcon>(std::move(members));
    });
    ImageShapeServices images;
    images.isImage = [](const kShape& shape) { return IsOfClassNamed(shape, "kImage"); };
    // Each call stands for one icon made from its image, so the count separates icons that were
    // kept from those that were remade.
    images.makeBitmap = [this](kShape&, ICasebookDocument&) -> std::unique_ptr<kShape> {
      ++refreshes;
      return std::make_unique<kBM>(SolidDib(4, 3));
    };
    m_images = SetImageShapeServices(images);
  }
  // Runs before the base destructor, which then restores the form builder. The services captured
  // `this` and must be gone before the members are.
  ~ThumbListTest() override
  {
    SetImageShapeServices(m_images);
    InstallIconMaker(m_families);
  }
  // A photograph whose first drawing, named `name`, is an image page holding an image.
  kDrawing& Photograph(const std::string& guid, const std::string& name, const std::string& order = {})
  {
    kWrkBk& attachment = Attach(guid, kPhoto, order);
    attachment.SetProperty(kPropFile, "/photos/" + name + ".jpg");
    auto page = workbook_test::Diagram(name);
    // The scene type marks the drawing as an image page, and the layer added next gives the
    // isImage fake something to recognise.
    page->SetPropertyInt(82, kDrawing::kSceneImage);
    page->Exec_AddLayer("Image")->Exec_AddShape(std::make_unique<kImage>(SRect(0, 300, 400, 0)), false);
    return *attachment.Exec_AppendDrawing(std::move(page));
  }
  static std::vector<kShape*> Icons(kDrawing& thumbs)
  {
    std::vector<kShape*> icons;
    // The layer is used without a null check, so this may be called only with a thumbnail drawing
    // that has an "IconLayer1".
    for (const auto& member : thumbs.Qry_Layer("IconLayer1")->Qry_Shapes().Qry_Members())
      icons.push_back(member.get());
    return icons;
  }
  // The text style of the icon's label box.
  static const ksText* LabelStyle(kShape& icon)
  {
    auto* made = dynamic_cast<ThumbIcon*>(&icon);
    // An icon is expected to have exactly two members with the label second; any other shape of
    // icon gives null, which the test asserts against.
    return made && made->members.size() == 2 ? made->members[1]->Qry_Style().Qry_Text() : nullptr;
  }

  // Two keys differ by one letter and do different jobs: SymbolNameHeight sets the font,
  // SymbolsNameHeight the height of the label box. Different values, 9 and 12, reveal a mix-up.
  // The profile is declared ahead of the globals and so exists before them.
  TempProfile profile{"[Fonts]\nSymbolNameHeight=9\nSymbolsNameHeight=12\nSymbolNameTypeFace=Label Face\n"};
  TempGlobals globals;
  int refreshes = 0;

private:
  IconMaker m_families;
  ImageShapeServices m_images;
};

TEST_F(ThumbListTest, ThumbnailsOfThePhotographsInDisplayOrderCarryFileAndGuid)
{
  Photograph("g1", "North", "2");
  Photograph("g2", "South", "1");
  Attach("o1", kOther);
  std::unique_ptr<kDrawing> thumbs = m_collection.Qry_ThumbList(document, 80);
  ASSERT_NE(thumbs, nullptr);
  EXPECT_EQ(thumbs->GetName(), "*Icons*");
  EXPECT_EQ(thumbs->Qry_Scale(), kDgmScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1));
  Strings layers;
  thumbs->Qry_LayerNames(layers);
  EXPECT_EQ(layers, Strings{"IconLayer1"});
  kLayer* layer = thumbs->Qry_Layer("IconLayer1");
  EXPECT_NE(dynamic_cast<kIconLayerEx*>(layer), nullptr);
  // 6 means that bits 2 and 4 are set and the other six bits in the mask are clear.
  EXPECT_EQ(layer->Qry_Flag(kLayer::kFlagSet, 0xFF), 6u) << "keeps the selection, drags evidence links";

  const std::vector<kShape*> icons = Icons(*thumbs);
  ASSERT_EQ(icons.size(), 2u);
  // South has order number 1 and so comes before North, although it was attached later.
  EXPECT_EQ(icons[0]->Qry_Property(kPropGuid), "g2");
  EXPECT_EQ(icons[0]->Qry_Property(kPropFile), "/photos/South.jpg");
  EXPECT_EQ(icons[1]->Qry_Property(kPropGuid), "g1");
  EXPECT_EQ(refreshes, 2) << "icons made from the images";
  EXPECT_TRUE(m_collection.Qry_TransientWorkbook().Qry_DrawingCount() == 0) << "the caller owns it";
}

TEST_F(ThumbListTest, TheLabelFontAndTheLabelHeightComeFromTwoSettings)
{
  Photograph("g1", "North");
  std::unique_ptr<kDrawing> thumbs = m_collection.Qry_ThumbList(document, 80);
  ASSERT_NE(thumbs, nullptr);
  const std::vector<kShape*> icons = Icons(*thumbs);
  ASSERT_EQ(icons.size(), 1u);
  const ksText* label = LabelStyle(*icons[0]);
  ASSERT_NE(label, nullptr);
  // A point is 20 twips, so 9 points are 180; the sign is negative because a LOGFONT gives
  // character height that way.
  EXPECT_EQ(label->Qry_LogFont().lfHeight, -180) << "SymbolNameHeight 9 points in twips, as a character height";
  EXPECT_STREQ(label->Qry_LogFont().lfFaceName, "Label Face");
  EXPECT_EQ(label->Qry_LogFont().lfCharSet, 1);
  BYTE align = 0;
  ASSERT_TRUE(label->Qry_HorzAlign(align));
  EXPECT_EQ(align, 1);
  // `align` still holds the 1 from the horizontal query, so reading 0 shows that this call wrote a
  // value.
  ASSERT_TRUE(label->Qry_VertAlign(align));
  EXPECT_EQ(align, 0);
  const SRect box = dynamic_cast<ThumbIcon&>(*icons[0]).members[1]->Qry_Bounds();
  const kDgmScale pixels(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1);
  // 12 points are 240 twips, converted by the list's pixel scale. The 80 passed to the list is the
  // label's width too. Sizes are compared, not positions, because the label does not lie at the
  // origin of this sample box.
  const SRect expected = kCfWrap(SPoint(0, 0), 80, pixels.TwipsToLogical(240)).Qry_Bounds();
  EXPECT_EQ(box.right - box.left, expected.right - expected.left);
  EXPECT_EQ(box.top - box.bottom, expected.top - expected.bottom) << "SymbolsNameHeight 12 points";
}

TEST_F(ThumbListTest, AnIconStampedWithTheCurrentChangeCountIsKept)
{
  kDrawing& fresh = Photograph("g1", "Fresh");
  // The order matters: this count is set before the icon, so the icon carries the current 4. The
  // stale drawing below gets its icon first and then moves on to 5, which leaves the icon behind.
  fresh.Qry_History().SetChangeCount(4);
  fresh.Exec_SetIcon(std::make_unique<kBM>(SolidDib(4, 3)));
  kDrawing& stale = Photograph("g2", "Stale");
  stale.Exec_SetIcon(std::make_unique<kBM>(SolidDib(4, 3)));
  stale.Qry_History().SetChangeCount(5);
  ASSERT_NE(m_collection.Qry_ThumbList(document, 80), nullptr);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ThumbListTest, TheKeptListReplacesTheOneBeforeInTheTransientWorkbook)
{
  Photograph("g1", "North");
  kWrkBk& transient = m_collection.Qry_TransientWorkbook();
  // An unrelated drawing in the same workbook must survive when the thumbnail list is replaced.
  transient.Exec_AppendDrawing(workbook_test::Diagram("other"));
  kDrawing* first = m_collection.Exec_BuildThumbList(document, 80);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), kAttachColl::kThumbListName);
  Photograph("g2", "South");
  // This call takes the first list out of the workbook, so `first` must not be used from here on.
  kDrawing* second = m_collection.Exec_BuildThumbList(document, 80);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(workbook_test::Names(transient), (Strings{"other", "thumblist"}));
  EXPECT_EQ(Icons(*second).size(), 2u);
  // Emptying the collection clears the transient workbook too, including the drawing that is not a
  // thumbnail list.
  m_collection.RemoveAll();
  EXPECT_EQ(transient.Qry_DrawingCount(), 0);
}

class ZerurizFormsTest : public ::testing::Test {
protected:
  // The document shares ownership of the fake, so forms a test adds afterwards are visible through
  // `casebook`.
  ZerurizFormsTest() { casebook.embedded = zeruriz; }
  // A form of the zeruriz with evidence-link items over the rectangles, the first `placed` of them
  // placed (95).
  kDrawing& PhotoPage(const std::vector<SRect>& links, const kDgmScale& scale)
  {
    auto form = std::make_unique<kDrawing>("Photo Page", scale);
    form->SetPropertyInt(82, 1);
    kLayer* entry = form->Exec_AddLayer("Form Entry");
    for (const SRect& rect : links)
      entry->Exec_AddShape(std::make_unique<fiEvidLink>(rect), false);
    return *zeruriz->forms.Exec_AppendDrawing(std::move(form));
  }

  TempGlobals globals;
  std::shared_ptr<workbook_test::FormsZeruriz> zeruriz = std::make_shared<workbook_test::FormsZeruriz>();
  FakeDocument casebook{"Forms.brfs", 7};
};

TEST_F(ZerurizFormsTest, ThePhotoFrameIsTheFirstUnplacedEvidenceLinkInInches)
{
  double width = -1;
  double height = -1;
  EXPECT_EQ(kAttachColl::Qry_PhotoPageImageSize(casebook, width, height), 0) << "no Photo Page";
  // The first rectangle gets marked as placed and must be passed over. The second measures 1000 by
  // 600 units at 100 units to the inch, which gives 10 by 6 inches.
  kDrawing& page = PhotoPage({SRect(0, 900, 100, 0), SRect(0, 600, 1000, 0)},
                             kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100));
  page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members().front()->SetProperty(95, "placed");
  EXPECT_EQ(kAttachColl::Qry_PhotoPageImageSize(casebook, width, height), 1);
  EXPECT_DOUBLE_EQ(width, 10.0);
  EXPECT_DOUBLE_EQ(height, 6.0);
}

TEST_F(ZerurizFormsTest, APhotoPageWithoutEvidenceLinksGivesNoFrame)
{
  PhotoPage({}, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100));
  double width = -1;
  double height = -1;
  EXPECT_EQ(kAttachColl::Qry_PhotoPageImageSize(casebook, width, height), 0);
  // Without a frame the sizes passed in are left alone, so a caller can set defaults beforehand
  // and must check the result.
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

}  // namespace
}  // namespace attach_coll_pages_test
