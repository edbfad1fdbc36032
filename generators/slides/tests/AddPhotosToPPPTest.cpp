/*
 * Runs AddPhotosToPPP against presentation files written to the test's own folder and checks the
 * slides, links, captions and log that come out. A test usually saves a template, records
 * photographs in the collector, opens a form deck or leaves the presentation pointer null, and
 * calls Add last, since Add works from what is already on disk and in the collector. The folder,
 * collector, log and progress all sit in one deck member that the helpers share. Image work goes
 * to a fake processor whose jobs can be counted. Link targets and fill colours are read from a
 * saved copy that is opened again, the rest from the live slides.
 */
#include "generators/slides/AddPhotosToPPP.h"

#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "generators/slides/tests/SlideDescription.h"
#include "office/presentation/FillFormat.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

// PhotoFailures counts the log texts that begin with this, so it has to match the logged wording
// to the last space.
const std::string kPhotoPrefix = "FormItemInfoCls::AddPhotoToPPP - ";
// The order matters: the first link to a photo slide uses the first name, the second link the
// second, and the buttons left over are removed.
const std::vector<std::string> kButtons{"ReturnToDiagram", "ReturnBtn2", "ReturnBtn3",
                                        "ReturnBtn4",      "ReturnBtn5", "ReturnBtn6"};

// A meta entry of a photograph: item name, text, kind.
struct Meta {
  std::string name, text, kind;
};

// The test framework builds a new fixture for each test, so photographs, log records and open
// presentations of one test do not reach the next.
class AddPhotosToPPPTest : public ::testing::Test {
protected:
  // One small picture serves all photographs. The members are built before this body runs, so the
  // deck's folder is there to be written to.
  AddPhotosToPPPTest() { WritePng(deck.folder / "photo.png", 40, 30, {200, 0, 0}); }

  // A photo template: the fixed shapes (without "PhotoImage" when asked), then `extras` as text boxes
  // holding their names; `slides` 2 puts a title slide before the photo slide.
  void Template(const std::string& file, const std::vector<std::string>& extras = {}, bool withImage = true,
                int slides = 1)
  {
    // With two slides the shapes go on slide 2, the last one, because that is the slide the
    // photograph is expected to fill.
    DeckBuilder builder = deck.Build(file, slides);
    // Without the builder's own "Box", the photo slide holds just the shapes named below, and
    // tests can tell exactly which were kept or removed.
    builder.Slide(slides).GetShapes().Item("Box").Delete();
    std::vector<std::string> names{"SkipMe", "PhotoNumber"};
    // Leaving the name out is what the test of a template without a picture place relies on.
    if (withImage)
      names.push_back("PhotoImage");
    names.insert(names.end(), kButtons.begin(), kButtons.end());
    names.insert(names.end(), extras.begin(), extras.end());
    double top = 10;
    // Each box has its own name as text, so an unfilled shape is easy to recognise. The tops run
    // 10, 32, 54 and so on.
    for (const std::string& name : names) {
      builder.Text(name, name, top, 20, slides);
      top += 22;
    }
    builder.SaveAs(deck.folder / file);
  }
  // Photograph `number` with the selector and further meta entries.
  void Photo(int number, const std::string& selector, const std::vector<Meta>& metas = {},
             const std::string& selectorName = "SlideSelector")
  {
    // The setters fill one pending photo item in the collector, and SavePhotoItem at the end
    // stores it. A value set after that call would not belong to this photograph.
    FormItemInfoCls& c = deck.collector;
    c.SetPhotoItemID("Photo" + std::to_string(number));
    c.SetPhotoItemWidth("40");
    c.SetPhotoItemHeight("30");
    c.SetPhotoItemPath((deck.folder / "photo.png").string());
    c.SetPhotoItemName("photo");
    c.SetPhotoItemDescrip("");
    // The guid ties the parts together: FormDeck's hot spots name it as their target, and the
    // finished photo slide is expected to carry it as its name.
    c.SetPhotoItemGuid("guid-" + std::to_string(number));
    c.SetPhotoItemClass("");
    c.SetPhotoClassMetaItem("");
    // The selector is always the first meta entry, with the template's file name as its text.
    // Passing another selectorName produces a photograph whose template cannot be looked up.
    std::vector<Meta> all{{selectorName, selector, ""}};
    all.insert(all.end(), metas.begin(), metas.end());
    // The count includes the selector: five further entries give 6.
    c.SetPhotoItemCount(static_cast<std::int16_t>(all.size()));
    for (std::size_t m = 0; m < all.size(); ++m) {
      // The collector numbers meta entries from 1 while the vector starts at 0, so the selector
      // lands at index 1 and metas[0] at index 2.
      const auto index = static_cast<std::int16_t>(m + 1);
      c.SetPhotoMetaItems(index, all[m].name);
      c.SetPhotoItemLabel(index, "label");
      c.SetPhotoItemText(index, all[m].text);
      c.SetPhotoItemType(index, all[m].kind);
    }
    c.SavePhotoItem();
  }
  // A form deck of one slide "Form" (tag "SlideName" "Scene 1") whose hot spots "Spot1"… link to the
  // guids, each registered as a diagram link.
  Presentation& FormDeck(const std::vector<std::string>& guids)
  {
    DeckBuilder builder = deck.Build("form");
    // The spots must exist before the builder's deck is opened, because the second loop looks them
    // up by name to set their links.
    for (std::size_t spot = 0; spot < guids.size(); ++spot)
      builder.Text("Spot" + std::to_string(spot + 1), "spot", 300 + 30.0 * static_cast<double>(spot), 20);
    Presentation& presentation = deck.Open(builder);
    Slide& form = presentation.Slides().Item(1);
    form.Name("Form");
    // The return button takes its caption from this tag, not from the slide name: "Return To Scene
    // 1".
    form.Tags().Add("SlideName", "Scene 1");
    // The record holds the number of spots, the slide name and then the spot names, each followed
    // by the delimiter. With "|" as delimiter, two guids would give "2|Form|Spot1|Spot2|".
    std::string record =
        std::to_string(guids.size()) + deck.collector.Delimiter() + "Form" + deck.collector.Delimiter();
    for (std::size_t spot = 0; spot < guids.size(); ++spot) {
      ActionSetting& click = form.Shapes().Item("Spot" + std::to_string(spot + 1)).ClickAction();
      // The link starts out with a bare guid as its address. Add has to replace it with the
      // address of the photo slide, which the test of linked slides checks.
      click.Action(kActionHyperlink);
      click.SubAddress(guids[spot]);
      record += "Spot" + std::to_string(spot + 1) + deck.collector.Delimiter();
    }
    deck.collector.DiagramLinkSlides().push_back(record);
    return presentation;
  }
  // The pointer is passed by reference, so that a null one can come back pointing to the
  // presentation made from the first template.
  bool Add(Presentation*& presentation)
  {
    return AddPhotosToPPP(deck.log, deck.collector, presentation, deck.progress, *m_application, fake.Processor());
  }
  // The records of the log as written, with their labels.
  std::vector<std::string> LabelledRecords() const
  {
    // Binary mode keeps the "\r\n" pairs as they are on disk, since the search below depends on
    // them.
    std::ifstream in(deck.folder / "run.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> records;
    // Records end at "\r\n", and the text after the first tab is taken. A line without a tab is
    // skipped: find then gives the tab of a later line or npos, and both lie beyond end. Text
    // after the last "\r\n" is ignored.
    for (std::size_t from = 0, end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2)
      if (const std::size_t tab = log.find('\t', from); tab < end)
        records.push_back(log.substr(tab + 1, end - tab - 1));
    return records;
  }
  // Goes through the shapes by index, so a missing name is a plain false. The comparison is exact,
  // upper and lower case included.
  static bool HasShape(Slide& slide, const std::string& name)
  {
    for (int index = 1; index <= slide.Shapes().Count(); ++index)
      if (slide.Shapes().Item(index).Name() == name)
        return true;
    return false;
  }
  std::size_t PhotoFailures() const
  {
    const auto lines = deck.LogTexts();
    // rfind with position 0 can only match at the very start, so a text that mentions the prefix
    // further on is not counted.
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(kPhotoPrefix, 0) == 0; }));
  }

  // Members are destroyed in reverse order, so the application goes first and the deck with its
  // folder last.
  OverflowDeck deck;
  FakeImageProcessor fake;
  std::unique_ptr<Application> m_application = MakeOfficePresentationApp();
};

// Photograph 2 has no entry called "SlideSelector". It is logged and passed over, yet it keeps its
// place in the count, so the captions still run to 3, photograph 3 is handled, and the result
// stays true.
TEST_F(AddPhotosToPPPTest, CaptionsAndLabelsFollowThePhotographs)
{
  Template("Photo.pptx");
  Photo(1, "Photo.pptx");
  Photo(2, "Photo.pptx", {}, "Selector");
  Photo(3, "Photo.pptx");
  Presentation* presentation = nullptr;
  EXPECT_TRUE(Add(presentation));
  EXPECT_EQ(deck.progress.captions,
            (std::vector<std::string>{"Loading Photos 1 - 3", "Loading Photos 2 - 3", "Loading Photos 3 - 3"}));
  const auto records = LabelledRecords();
  EXPECT_NE(std::find(records.begin(), records.end(), "[Photo2] MetaItem \"SlideSelector\" is missing in photo item."),
            records.end());
  EXPECT_EQ(deck.log.CurrentTemplate(), "Photo.pptx Photo #3");
}

// The opened template becomes the presentation itself, so two photographs give two slides with no
// blank one in front. The second selector differs only in case and still finds the file.
TEST_F(AddPhotosToPPPTest, WithoutAPresentationTheFirstTemplateIsOpenedAndTheOthersAppended)
{
  Template("Photo.pptx");
  Photo(1, "Photo.pptx");
  Photo(2, "photo.PPTX");
  Presentation* presentation = nullptr;
  EXPECT_TRUE(Add(presentation));
  ASSERT_NE(presentation, nullptr);
  ASSERT_EQ(presentation->Slides().Count(), 2);
  EXPECT_EQ(presentation->Slides().Item(1).Name(), "guid-1");
  EXPECT_EQ(presentation->Slides().Item(2).Name(), "guid-2");
}

// The form slide plus two template slides make 3. "PhotoNumber" is gone from slide 3 because
// filling renames it, and the single image job shows that the title slide was not treated as a
// photograph.
TEST_F(AddPhotosToPPPTest, EverySlideOfTheTemplateIsAppendedAndOnlyTheLastFilled)
{
  Template("Pair.pptx", {}, true, 2);
  Photo(1, "Pair.pptx");
  Presentation* presentation = &FormDeck({});
  EXPECT_TRUE(Add(presentation));
  ASSERT_EQ(presentation->Slides().Count(), 3);
  EXPECT_EQ(presentation->Slides().Item(3).Name(), "guid-1");
  EXPECT_FALSE(HasShape(presentation->Slides().Item(3), "PhotoNumber"));
  EXPECT_EQ(fake.Jobs().size(), 1u);
}

// Two hot spots lead to guid-1 and none to guid-2. The first photo slide therefore keeps two
// buttons, one for each link, and the second keeps none.
TEST_F(AddPhotosToPPPTest, LinkedPhotoSlidesJumpBothWaysAndKeepTheButtonsTheyUse)
{
  Template("Photo.pptx");
  Photo(1, "Photo.pptx");
  Photo(2, "Photo.pptx");
  Presentation* presentation = &FormDeck({"guid-1", "guid-1"});
  EXPECT_TRUE(Add(presentation));
  ASSERT_EQ(presentation->Slides().Count(), 3);
  Slide& linked = presentation->Slides().Item(2);
  Slide& alone = presentation->Slides().Item(3);
  for (const std::string& button : kButtons) {
    EXPECT_EQ(HasShape(linked, button), button == "ReturnToDiagram" || button == "ReturnBtn2") << button;
    EXPECT_FALSE(HasShape(alone, button)) << button;
  }
  EXPECT_EQ(linked.Shapes().Item("ReturnToDiagram").Text(), "Return To Scene 1");

  // Saved and opened again: the hot spots jump to the photo slide, its button back to the form slide.
  const std::string saved = (deck.folder / "saved.pptx").string();
  presentation->SaveCopyAs(saved, 11, -2);
  Presentation& reopened = m_application->Presentations().Open(saved, true, false, false);
  // A slide link's address begins with the slide's id and a comma. Comparing with the comma
  // included keeps an id such as 25 from matching 256.
  const std::string photoId = std::to_string(reopened.Slides().Item(2).SlideID());
  const std::string formId = std::to_string(reopened.Slides().Item(1).SlideID());
  for (const char* spot : {"Spot1", "Spot2"})
    EXPECT_EQ(reopened.Slides().Item(1).Shapes().Item(spot).ClickAction().SubAddress().rfind(photoId + ",", 0), 0u)
        << spot;
  EXPECT_EQ(
      reopened.Slides().Item(2).Shapes().Item("ReturnToDiagram").ClickAction().SubAddress().rfind(formId + ",", 0), 0u);
}

// Once filled, the shape no longer answers to "PhotoNumber", so the later search for it fails and
// is logged. Expecting exactly one failure also catches any further record with the same prefix.
TEST_F(AddPhotosToPPPTest, ThePhotoNumberIsFilledRenamedAndItsLaterLookupLogged)
{
  Template("Photo.pptx");
  Photo(1, "Photo.pptx");
  Presentation* presentation = &FormDeck({"guid-1"});
  EXPECT_TRUE(Add(presentation));
  const std::vector<std::string> shapes = Described(presentation->Slides().Item(2));
  EXPECT_NE(std::find(shapes.begin(), shapes.end(), "#:Photo"), shapes.end());
  EXPECT_EQ(PhotoFailures(), 1u);
}

// A filled check box entry keeps the shape and its text, while an empty one removes the shape. An
// unknown kind leaves the text alone. Where a form item and a meta entry share a name, the form
// item's text wins. Shapes without an entry go, except "SkipMe".
TEST_F(AddPhotosToPPPTest, MetaEntriesFillByTheirKind)
{
  Template("Photo.pptx", {"Colour", "Check", "Empty", "Odd", "Stranger", "ReturnBtn7", "logo", "Item"});
  Photo(1, "Photo.pptx",
        {{"colour", "Red car", "fiCombo"},
         {"Check", "Yes", "fiCBox"},
         {"Empty", "", "fiCBox"},
         {"Odd", "shown?", "fiUnknown"},
         {"Item", "from meta", "fiText"}});
  AddItem(deck.collector, "1", "Item", "from the form item");
  Presentation* presentation = &FormDeck({"guid-1"});
  // Colour tag on the template's shape, read with the meta text as suffix.
  {
    // The tag has to be in the file before Add opens the template, so the changed copy is saved
    // over it. The tag's suffix "Red" matches because the text "Red car" begins with it.
    office::Application writer;
    office::Presentation& photo = writer.GetPresentations().Open(deck.folder / "Photo.pptx");
    photo.GetSlides().Item(1).GetShapes().Item("Colour").GetTags().Add("FillColorRed", "0,0,255");
    photo.SaveCopyAs(deck.folder / "Photo.pptx");
  }
  EXPECT_TRUE(Add(presentation));
  Slide& slide = presentation->Slides().Item(2);
  const std::vector<std::string> shapes = Described(slide);
  for (const std::string expected : {"#:Red car", "#:Check", "#:Odd", "#:from the form item", "SkipMe:SkipMe"})
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), expected), shapes.end()) << expected;
  for (const std::string gone : {"Empty", "Stranger", "ReturnBtn7", "logo"})
    EXPECT_FALSE(HasShape(slide, gone)) << gone;

  // The fill colour of the tag whose suffix the meta text begins, read back from a saved copy.
  std::string colourName;
  // Filling has changed the shape's name, so it is found by its text and the new name is kept for
  // the lookup in the saved copy.
  for (int index = 1; index <= slide.Shapes().Count(); ++index)
    if (Shape& shape = slide.Shapes().Item(index); shape.HasTextFrame() && shape.Text() == "Red car")
      colourName = shape.Name();
  presentation->SaveCopyAs((deck.folder / "saved.pptx").string(), 11, -2);
  office::Application reader;
  office::Presentation& saved = reader.GetPresentations().Open(deck.folder / "saved.pptx");
  // Red is in the low byte and blue in the high one, so the tag's 0,0,255 reads back as 0xFF0000.
  EXPECT_EQ(saved.GetSlides().Item(2).GetShapes().Item(colourName).Fill().ForeColor(), 0xFF0000u);
}

// The two records differ only in slide id and value. The photo slide comes second, after the form
// slide, so it must show the value stored under "2". The table name matches although its case
// differs.
TEST_F(AddPhotosToPPPTest, ATableMetaEntryTakesTheCellsOfThePhotoSlidesPosition)
{
  DeckBuilder builder = deck.Build("Table.pptx");
  builder.Slide().GetShapes().Item("Box").Delete();
  builder.Text("PhotoImage", "", 10, 100);
  builder.Table("Cells", 150, {{"Head"}, {""}});
  builder.SaveAs(deck.folder / "Table.pptx");
  Photo(1, "Table.pptx", {{"Cells", "", "fiText"}});
  for (const char* slideId : {"1", "2"}) {
    deck.collector.SetTableSlideID(slideId);
    deck.collector.SetTableName("cells");
    deck.collector.SetTableRow("1");
    deck.collector.SetTableCol("1");
    deck.collector.SetTableValue(std::string("on slide ") + slideId);
    deck.collector.SaveTableItem();
  }
  Presentation* presentation = &FormDeck({});
  EXPECT_TRUE(Add(presentation));
  EXPECT_EQ(Described(presentation->Slides().Item(2)), (std::vector<std::string>{"[picture]", "#:[table on slide 2]"}));
}

// Only photograph 1 joins the form slide, hence 2 slides. Photograph 3 has a usable template but
// is not reached, because a template that cannot be found stops the run and makes the result
// false.
TEST_F(AddPhotosToPPPTest, AMissingTemplateEndsThePhotographs)
{
  Template("Photo.pptx");
  Photo(1, "Photo.pptx");
  Photo(2, "Missing.pptx");
  Photo(3, "Photo.pptx");
  Presentation* presentation = &FormDeck({});
  EXPECT_FALSE(Add(presentation));
  EXPECT_EQ(presentation->Slides().Count(), 2);
  const auto lines = deck.LogTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "0 (" + deck.collector.ProgramName() + ") Could not find template (" +
                          deck.folder.Path().string() + "/Missing.pptx) to add to presentation."),
            lines.end());
}

// The folder does hold a Photo.pptx, so a lookup that dropped the "../" would find it and add a
// slide. The count of 1 shows that this does not happen.
TEST_F(AddPhotosToPPPTest, ASelectorOutsideTheTemplateFolderIsAMissingTemplate)
{
  Template("Photo.pptx");
  Photo(1, "../Photo.pptx");
  Presentation* presentation = &FormDeck({});
  EXPECT_FALSE(Add(presentation));
  EXPECT_EQ(presentation->Slides().Count(), 1);
}

// A missing picture place is only logged: the slide is still added, its other shapes are filled,
// and the image processor gets no job.
TEST_F(AddPhotosToPPPTest, ATemplateWithoutThePhotoImageSaysSoAndFillsTheRest)
{
  Template("Plain.pptx", {"Item"}, false);
  Photo(1, "Plain.pptx");
  AddItem(deck.collector, "1", "Item", "filled");
  Presentation* presentation = &FormDeck({});
  EXPECT_TRUE(Add(presentation));
  const auto lines = deck.LogTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Template, Plain.pptx, does not have the \"PhotoImage\" shape."),
            lines.end());
  const std::vector<std::string> shapes = Described(presentation->Slides().Item(2));
  EXPECT_NE(std::find(shapes.begin(), shapes.end(), "#:filled"), shapes.end());
  EXPECT_TRUE(fake.Jobs().empty());
}

TEST_F(AddPhotosToPPPTest, AFailureBeforeTheFirstPhotoSlideReachesTheCaller)
{
  // The item is built by hand because Photo always adds a selector, and this case needs a count of
  // 0. The error leaves Add as an exception, with nothing logged and no false result.
  deck.collector.SetPhotoItemID("Short");
  deck.collector.SetPhotoItemCount(0);
  deck.collector.SavePhotoItem();
  Presentation* presentation = &FormDeck({});
  EXPECT_THROW(Add(presentation), GeneratorError);
  EXPECT_TRUE(deck.LogTexts().empty());
}

}  // namespace
}  // namespace generators
