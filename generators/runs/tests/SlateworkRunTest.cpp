// The presentation generator's run against the recording model and slide builder: its command line,
// log, early ends, the collection of the data file, the assembly of the slides and the save.

#include "generators/runs/SlateworkCommandLine.h"
#include "generators/runs/tests/SlateworkRunFixture.h"

#include <optional>

namespace slatework_test {
namespace {

using generators::MainModule::kRunFailed;
using generators::MainModule::kRunShown;

// The counts and one selector "A.pptx" before the given items.
std::string DataWith(const std::string& counts, const std::string& items)
{
  // A plain joining of text: both arguments must bring their own section headers and \r\n endings.
  // The empty StringFile means that the built-in message texts are used.
  return "[HostApp]\r\nStringFile=\r\n" + counts + items;
}

// An empty expected value stands for an argument that the splitting must refuse.
struct CommandLineCase {
  const char* name;
  const char* argument;
  std::optional<generators::SlateworkCommandLine> expected;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, SplitsAtEveryBar)
{
  const auto line = generators::SplitCommandLine(GetParam().argument, "/opt/program");
  // Has to be an assertion that stops the test: the block below reads the expected value, which is
  // there only if both sides agree.
  ASSERT_EQ(line.has_value(), GetParam().expected.has_value());
  if (line) {
    EXPECT_EQ(line->output, GetParam().expected->output);
    EXPECT_EQ(line->dataFile, GetParam().expected->dataFile);
    EXPECT_EQ(line->templateFolder, GetParam().expected->templateFolder);
  }
}

// An empty output or data file refuses the whole argument, while a missing or empty template
// folder falls back to the program folder, here /opt/program. Blanks and quotes around a part are
// kept as they are, so " data.ini" keeps its leading blank.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase{"OutputAlone", "out.pptx", std::nullopt},
                      CommandLineCase{"EmptyDataFile", "out.pptx|", std::nullopt},
                      CommandLineCase{"EmptyOutput", "|data.ini|/t", std::nullopt},
                      CommandLineCase{"NoFolder", "out.pptx|data.ini", {{"out.pptx", "data.ini", "/opt/program"}}},
                      CommandLineCase{"EmptyFolder", "out.pptx|data.ini|", {{"out.pptx", "data.ini", "/opt/program"}}},
                      CommandLineCase{
                          "BlanksKept", "out.pptx | data.ini", {{"out.pptx ", " data.ini", "/opt/program"}}},
                      CommandLineCase{"QuotesKept", "\"o\"|\"d\"|\"t\"", {{"\"o\"", "\"d\"", "\"t\""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a bar there is no data file, and the log takes its name and place from that file. The
// run therefore ends before it shows a box, writes a log or starts the model.
TEST_F(SlateworkRunTest, AnOutputPathAloneEndsWithoutMessageOrLog)
{
  EXPECT_EQ(generators::MainModule::Main(output, host), kRunFailed);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "templates"));
  EXPECT_FALSE(std::filesystem::exists(folder / "tmp_case12.log"));
  EXPECT_TRUE(model.calls.empty());
}

TEST_F(SlateworkRunTest, TheLogBesideTheDataFileStartsWithItsHeader)
{
  Data("[HostApp]\r\nStringFile=\r\n");
  Run();
  // Compares the whole file, so any further record would fail the test. The one record comes from
  // the empty StringFile, and its brackets are empty because no slide is being worked on yet. That
  // nothing was available is told in a box and not logged.
  EXPECT_EQ(Log(),
            " \r\n"
            "Starting Date: 12/17/2026 09:05\t\r\n"
            "Current Version: [6.0.0]\r\n"
            "Current Ini File: " +
                dataFile.string() +
                "\r\n"
                " \r\n"
                "12/17/2026 09:05\t[] No language control file found. \r\n");
}

// Custom images do not count as content by themselves: with no form items the run ends before it
// makes a model or a builder.
TEST_F(SlateworkRunTest, CustomImagesAloneEndWithNothingAvailable)
{
  Data(DataWith("[counts]\r\ncustomImages=2\r\n", ""));
  EXPECT_EQ(Run(), kRunFailed);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"There is no presentation available. Please fill in information."});
  // The second half of a shown entry holds the box's flags, here the icon.
  EXPECT_EQ(messages.shown[0].second, MB_ICONINFORMATION);
  EXPECT_EQ(messages.captions, std::vector<std::string>{""});
  EXPECT_TRUE(model.calls.empty());
  EXPECT_FALSE(builder.made);
}

TEST_F(SlateworkRunTest, AModelThatDoesNotStartIsNamedAndLogged)
{
  // The single counted item is what gets the run past the "nothing available" end and as far as
  // starting the model. Its section need not exist, because the start fails first.
  model.failStart = true;
  Data(DataWith("[FormText]\r\nItemCount=1\r\n", ""));
  EXPECT_EQ(Run(), kRunFailed);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"The presentation writer could not be started. Please verify the installation."});
  EXPECT_EQ(messages.shown[0].second, MB_ICONERROR);
  EXPECT_EQ(messages.captions, std::vector<std::string>{""});
  // The user is told to verify the installation, while the log gets the error's number, source and
  // text.
  EXPECT_EQ(Records().back(), "[] 429 (Slatework) ActiveX component can't create object 0 Error Line: 7");
}

// One item without any slide selector, with the box text and icon that it must lead to.
struct NothingToPlaceCase {
  const char* name;
  const char* item;
  const char* text;
  UINT icon;
};

class NothingToPlaceTest : public SlateworkRunTest, public ::testing::WithParamInterface<NothingToPlaceCase> {};

TEST_P(NothingToPlaceTest, QuitsTheModelAndSaysWhy)
{
  Data(DataWith("[FormText]\r\nItemCount=1\r\n", std::string("[FormItem1]\r\n") + GetParam().item));
  EXPECT_EQ(Run(), kRunFailed);
  // The model was already started when the run found nothing to place, so it has to be quit. No
  // template is opened before that.
  EXPECT_EQ(model.calls, std::vector<std::string>{"Quit"});
  EXPECT_EQ(progress.back(), "ClosePB");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetParam().text});
  EXPECT_EQ(messages.shown[0].second, GetParam().icon);
  EXPECT_EQ(messages.captions, std::vector<std::string>{""});
}

// The two cases differ in what the item leaves in the collection. A table item also adds a form
// item record for its table, so there is content without a slide, which is an error. The plain
// item has neither type nor table, and its end is only an information.
INSTANTIATE_TEST_SUITE_P(
    Items, NothingToPlaceTest,
    ::testing::Values(
        NothingToPlaceCase{"TableHeaderEmitted", "Name=c\r\nTableName=Tbl\r\nValue=v\r\n",
                           "The presentation could not be created. The casebook/form is no longer supported.",
                           MB_ICONERROR},
        NothingToPlaceCase{"PlainItem", "Name=a\r\nValue=v\r\n",
                           "The zeruriz is either empty or is not linked to a slide.", MB_ICONINFORMATION}),
    [](const auto& info) { return std::string(info.param.name); });

// Eleven items cover the collecting rules in one run. Names and types match in any case, as
// "slideselector" and "FIHIGHLIGHTRGN" show, and the order of the items decides which slide each
// one belongs to.
TEST_F(SlateworkRunTest, CollectsItemsBySlideAndRule)
{
  Template("A.pptx");
  Template("B.pptx");
  Data(DataWith("[FormText]\r\nItemCount=11\r\n",
                "[FormItem1]\r\nName=Title\r\nType=fiText\r\nValue=a<br />b\r\nLabel=Case title\r\n"
                "[FormItem2]\r\nName=slideselector\r\nValue=A.pptx\r\n"
                "[FormItem3]\r\nName=H\r\nType=FIHIGHLIGHTRGN\r\nValue=yes\r\nTableName=Tbl\r\nRow=2\r\n"
                "[FormItem4]\r\nName=H2\r\nType=fiHighlightRgn\r\nValue=\r\n"
                "[FormItem5]\r\nName=c1\r\nTableName=Tbl\r\nRow=1\r\nColumn=2\r\nValue=x<br />y\r\n"
                "[FormItem6]\r\nName=c2\r\nTableName=Other\r\nRow=1\r\nColumn=1\r\nValue=z\r\n"
                "[FormItem7]\r\nName=L\r\nType=fiText\r\nValue=v\r\nLinkReferenceCount=2\r\n"
                "LinkReference1=r1\r\nLinkReference2=r2\r\nLinkReference=plain\r\n"
                "[FormItem8]\r\nName=M\r\nType=fiText\r\nValue=w\r\nLinkReference=only\r\n"
                "[FormItem9]\r\nName=Bad\r\nLinkReferenceCount=many\r\n"
                "[FormItem10]\r\nName=SlideSelector\r\nValue=B.pptx\r\n"
                "[FormItem11]\r\nName=c3\r\nTableName=Tbl\r\nValue=q\r\n"));
  EXPECT_EQ(Run(), kRunShown);
  ASSERT_TRUE(builder.made);
  const std::string p = kP;
  // The first field is the number of selectors read so far: Title comes before any and gets 0, c3
  // after the second gets 2. Entry 0 is an empty filler, so real entries start at 1. H2 is a
  // highlight without a value and so lands here. L has two numbered links and a plain one, which
  // makes 3. Tbl gets a record under each slide that uses it. Item 9, whose link count is no
  // number, leaves none.
  EXPECT_EQ(builder.collected.FormItems(),
            (std::vector<std::string>{
                "", "0" + p + "Title" + p + "a<br />b" + p + "fiText" + p + "0" + p,
                "0" + p + "Titlelbl" + p + "Case title" + p + "fiText" + p + p,
                "1" + p + "H2" + p + p + "fiHighlightRgn" + p + "0" + p, "1" + p + "Tbl" + p + p + "fiText" + p + p,
                "1" + p + "L" + p + "v" + p + "fiText" + p + "3" + p + "r1" + p + "r2" + p + "plain" + p,
                "1" + p + "M" + p + "w" + p + "fiText" + p + "1" + p + "only" + p,
                "2" + p + "Tbl" + p + p + "fiText" + p + p}));
  // A table value has its break turned into \r\n, as in c1, while the form item Title above keeps
  // "<br />" as written. An item without Row and Column, such as c3, gets 0 for both.
  EXPECT_EQ(builder.collected.TableItems(),
            (std::vector<std::string>{"", "1" + p + "Tbl" + p + "1" + p + "2" + p + "x\r\ny" + p,
                                      "1" + p + "Other" + p + "1" + p + "1" + p + "z" + p,
                                      "2" + p + "Tbl" + p + "0" + p + "0" + p + "q" + p}));
  // Only the highlight that has a value is listed, with its table, row and value.
  EXPECT_EQ(builder.collected.HighlightItems(),
            (std::vector<std::string>{"", "1" + p + "Tbl" + p + "2" + p + "yes" + p}));
  EXPECT_NE(std::find(Records().begin(), Records().end(), "[] [FormItem 9] not saved in container."), Records().end());
  // Selectors at positions 1 and 2: their slides are filled as slides 1 and 2.
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"UpdateSlideInfo A.pptx 1", "UpdateSlideInfo B.pptx 2",
                                                     "FinishDuplicates", "FinishPresentation"}));
  EXPECT_EQ(progress[0], "Caption Starting presentation");
  EXPECT_EQ(progress[1], "Caption Loading Form Item Information...");
  EXPECT_EQ(progress[2], "UpdatePB 1 0 11 10");
  // Each item makes two progress calls after the two captions, so item n reports its number at
  // index 2n: item 1 at 2 and item 11 at 22. The limits run from 0 to the item count.
  EXPECT_EQ(progress[22], "UpdatePB 11 0 11 10");
}

// Each kind of picture is read from numbered sections as far as its count in [counts] says; the
// logo has a single section and no count.
TEST_F(SlateworkRunTest, CollectsPhotosDiagramsCustomImagesAndTheLogo)
{
  Template("A.pptx");
  Data(DataWith("[FormText]\r\nItemCount=1\r\n[counts]\r\nphotos=1\r\ndiagrams=1\r\ncustomImages=1\r\n",
                "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"
                "[Photo1]\r\nwidth=640\r\nheight=480\r\npath=/w/p.jpg\r\nname=P\r\nguid=G\r\ndescrip=D\r\n"
                "classificationMetaitem=Cls\r\nItemCount=2\r\nMetaItem1=photosecurityclass\r\nText1=lower\r\n"
                "MetaItem2=PhotoSecurityClass\r\nLabel2=Class\r\nText2=Secret\r\nType2=t\r\n"
                "[Diagram1]\r\npath=/w/d.png\r\nlinkcount=1\r\nlink1=S,1,2,3,4\r\n"
                "[CustomImage1]\r\nwidth=5\r\nheight=6\r\npath=/w/c.png\r\nname=C\r\nguid=CG\r\n"
                "[logo]\r\nwidth=7\r\nheight=8\r\npath=/w/l.png\r\n"));
  EXPECT_EQ(Run(), kRunShown);
  const std::string p = kP;
  // "Secret" is taken from the meta item spelled PhotoSecurityClass, not "lower" from the one in
  // small letters. After the count of 2 come four fields for each meta item: name, label, text and
  // type. The first item has no label or type, and these stay as empty fields so that the
  // positions hold.
  EXPECT_EQ(builder.collected.PhotoItems()[1], "Photo1" + p + "640" + p + "480" + p + "/w/p.jpg" + p + "P" + p + "D" +
                                                   p + "G" + p + "Secret" + p + "Cls" + p + "2" + p +
                                                   "photosecurityclass" + p + p + "lower" + p + p +
                                                   "PhotoSecurityClass" + p + "Class" + p + "Secret" + p + "t" + p);
  // The section gives no width or height, so both become 100, and "1.0" is filled in after the
  // path. The commas inside the link are left alone, since only the paragraph sign separates
  // fields.
  EXPECT_EQ(builder.collected.DiagramItems()[1],
            "Diagram1" + p + "100" + p + "100" + p + "/w/d.png" + p + "1.0" + p + p + p + "1" + p + "S,1,2,3,4" + p);
  EXPECT_EQ(builder.collected.CustomImageItems()[1],
            "CustomImage1" + p + "5" + p + "6" + p + "/w/c.png" + p + "C" + p + "CG" + p);
  // The logo is kept as width, height and path, with no section name in front as the other records
  // have.
  EXPECT_EQ(builder.collected.Logo(), (std::array<std::string, 3>{"7", "8", "/w/l.png"}));
  const std::vector<std::string> records = Records();
  const auto entering = std::find(records.begin(), records.end(), "[A.pptx] Entering into AddPhotosToPPP");
  EXPECT_NE(entering, records.end());
  // Photos are added after the duplicates are finished and before the presentation is. Without
  // photos, as in the test above, this call does not occur.
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"UpdateSlideInfo A.pptx 1", "FinishDuplicates", "AddPhotosToPPP 1",
                                                     "FinishPresentation"}));
}

// Only the second of three selectors has a file, and its spelling differs from the file's in case.
TEST_F(SlateworkRunTest, StartsAtTheFirstTemplateFoundAndLogsTheMissingOnes)
{
  Template("B.pptx");
  Data(DataWith("[FormText]\r\nItemCount=3\r\n",
                "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"
                "[FormItem2]\r\nName=SlideSelector\r\nValue=b.PPTX\r\n"
                "[FormItem3]\r\nName=SlideSelector\r\nValue=C.pptx\r\n"));
  EXPECT_EQ(Run(), kRunShown);
  // The file is opened under its real name, B.pptx, but the slide is named as the selector spells
  // it, b.PPTX. The first template found is opened and not inserted, so no InsertFromFile appears.
  EXPECT_EQ(model.calls, (std::vector<std::string>{"Open B.pptx 0 1 0", "Name 1 b.PPTX",
                                                   "SaveCopyAs " + output + " 11 -2", "Close"}));
  const std::vector<std::string> records = Records();
  // Exactly one such record: C.pptx is missed after the start and logged, while A.pptx, passed
  // over in the search for the first template, leaves none.
  EXPECT_EQ(std::count_if(records.begin(), records.end(),
                          [](const std::string& r) { return r.find("Could not find template") != std::string::npos; }),
            1);
  EXPECT_NE(std::find(records.begin(), records.end(),
                      "[C.pptx] 0 (Slatework) Could not find template (" + templates.string() +
                          "/C.pptx) to add to presentation."),
            records.end());
}

TEST_F(SlateworkRunTest, SlidesAreNamedFilledAndTheLastOfSeveralTakesTheName)
{
  Template("A.pptx");
  // The recording model takes each line of a template as a slide, so this one has three.
  Template("Three.pptx", "one\ntwo\nthree\n");
  Template("Legacy.pptx");
  Data(DataWith("[FormText]\r\nItemCount=4\r\n",
                "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"
                "[FormItem2]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"
                "[FormItem3]\r\nName=SlideSelector\r\nValue=Three.pptx\r\n"
                "[FormItem4]\r\nName=SlideSelector\r\nValue=Legacy.ppt\r\n"));
  EXPECT_EQ(Run(), kRunShown);
  // The number after an inserted file's name is the slide it goes behind. Three.pptx goes in
  // behind slide 2 and fills 3 to 5, so slide 5 takes the name and Legacy follows as 6. The second
  // A.pptx needs a name of its own and becomes A.pptx2. The selector Legacy.ppt finds Legacy.pptx
  // but keeps its own spelling as the slide's name.
  EXPECT_EQ(model.calls, (std::vector<std::string>{"Open A.pptx 0 1 0", "Name 1 A.pptx", "InsertFromFile A.pptx 1 1 -1",
                                                   "Name 2 A.pptx2", "InsertFromFile Three.pptx 2 1 -1",
                                                   "Name 5 Three.pptx", "InsertFromFile Legacy.pptx 5 1 -1",
                                                   "Name 6 Legacy.ppt", "SaveCopyAs " + output + " 11 -2", "Close"}));
  EXPECT_EQ(model.savedSlides,
            (std::vector<std::string>{"A.pptx", "A.pptx2", "one", "two", "Three.pptx", "Legacy.ppt"}));
  // The number passed on is the selector's position and not the slide's index: Three.pptx is
  // filled as 3 although its named slide is 5, and Legacy.ppt as 4 although it is 6.
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"UpdateSlideInfo A.pptx 1", "UpdateSlideInfo A.pptx2 2",
                                                     "UpdateSlideInfo Three.pptx 3", "UpdateSlideInfo Legacy.ppt 4",
                                                     "FinishDuplicates", "FinishPresentation"}));
}

TEST_F(SlateworkRunTest, AFailedInsertionStopsTheFillingAndEndsInTheFailureExit)
{
  Template("A.pptx");
  Template("Bad.pptx");
  Template("C.pptx");
  // Must be set before the run. The selectors after this one show what still happens once an
  // insertion has failed.
  model.failInsertOf = "Bad.pptx";
  Data(DataWith("[FormText]\r\nItemCount=4\r\n",
                "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"
                "[FormItem2]\r\nName=SlideSelector\r\nValue=Bad.pptx\r\n"
                "[FormItem3]\r\nName=SlideSelector\r\nValue=Gone.pptx\r\n"
                "[FormItem4]\r\nName=SlideSelector\r\nValue=C.pptx\r\n"));
  EXPECT_EQ(Run(), kRunFailed);
  // C.pptx is still inserted, again behind slide 1 because the failed file added nothing. Its
  // slide is neither named nor filled, and nothing is saved.
  EXPECT_EQ(model.calls, (std::vector<std::string>{"Open A.pptx 0 1 0", "Name 1 A.pptx",
                                                   "InsertFromFile Bad.pptx 1 1 -1", "InsertFromFile C.pptx 1 1 -1"}));
  EXPECT_EQ(builder.calls, std::vector<std::string>{"UpdateSlideInfo A.pptx 1"});
  // The missing template's record carries the pending error of the failed insertion.
  const std::vector<std::string> records = Records();
  EXPECT_NE(std::find(records.begin(), records.end(),
                      "[Gone.pptx] -2147467259 (Slatework) Could not find template (" + templates.string() +
                          "/Gone.pptx) to add to presentation."),
            records.end());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"An error has occurred (the presentation will not be "
                                                       "generated):\r\n-2147467259 (Slides) Slides.InsertFromFile : "
                                                       "Error reading file."});
  // The failure exit shows a plain box captioned "Slatework", whereas the early ends above use an
  // icon and an empty caption.
  EXPECT_EQ(messages.shown[0].second, MB_OK);
  EXPECT_EQ(messages.captions, std::vector<std::string>{"Slatework"});
}

struct UnsafeSelectorCase {
  const char* name;
  const char* value;
};

class UnsafeSelectorTest : public SlateworkRunTest, public ::testing::WithParamInterface<UnsafeSelectorCase> {};

TEST_P(UnsafeSelectorTest, ASelectorOutsideTheTemplateFolderIsAMissingTemplate)
{
  // This file really exists one level above the templates, so "../x.pptx" would be found if the
  // path were simply followed. The refusal must come from where it lies.
  WriteWholeFile(folder / "x.pptx", "");
  Data(DataWith("[FormText]\r\nItemCount=1\r\n",
                std::string("[FormItem1]\r\nName=SlideSelector\r\nValue=") + GetParam().value + "\r\n"));
  EXPECT_EQ(Run(), kRunFailed);
  // The model has been started by then and is quit, with no attempt to open the file.
  EXPECT_EQ(model.calls, std::vector<std::string>{"Quit"});
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"An error has occurred (the presentation will not be "
                                                       "generated):\r\nCould not generate presentation, the necessary "
                                                       "templates and files are missing."});
  // The logged path is the folder, a slash and the selector joined as text, even for an absolute
  // value: "/etc/passwd" shows up behind the template folder with two slashes. When no template is
  // found at all, the missing one is logged.
  EXPECT_EQ(Records().back(), "[" + std::string(GetParam().value) + "] 0 (Slatework) Could not find template (" +
                                  templates.string() + "/" + GetParam().value + ") to add to presentation.");
}

// A file outside the folder, an absolute path and a name that is nowhere must all end alike, so
// one test body serves the three.
INSTANTIATE_TEST_SUITE_P(Values, UnsafeSelectorTest,
                         ::testing::Values(UnsafeSelectorCase{"ParentFolder", "../x.pptx"},
                                           UnsafeSelectorCase{"AbsolutePath", "/etc/passwd"},
                                           UnsafeSelectorCase{"Missing", "nothing.pptx"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlateworkRunTest, AFailedCloseEndsInTheFailureExitWithItsText)
{
  Template("A.pptx");
  // Closing comes after saving, so the run reports failure here even though the copy was already
  // written without an error.
  model.failClose = true;
  Data(DataWith("[FormText]\r\nItemCount=1\r\n", "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"));
  EXPECT_EQ(Run(), kRunFailed);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"An error has occurred (the presentation will not be "
                                                       "generated):\r\nError occurr when attempting to close "
                                                       "presentation."});
  // The progress form is closed on the failure path too.
  EXPECT_EQ(progress.back(), "ClosePB");
}

TEST_F(SlateworkRunTest, AFailedSaveIsLoggedInTheFailureExitForm)
{
  Template("A.pptx");
  model.failSave = true;
  Data(DataWith("[FormText]\r\nItemCount=1\r\n", "[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n"));
  EXPECT_EQ(Run(), kRunFailed);
  // The log and the box must carry the same text, so it is written once here. There is no blank
  // between "0" and "Error Line", and the comparison is exact.
  const std::string record = "-2147467259 (Presentation) Presentation.SaveCopyAs : Could not write. 0Error Line: 21";
  EXPECT_EQ(Records().back(), "[A.pptx] " + record);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"An error has occurred (the presentation will not be generated):\r\n" + record});
  EXPECT_EQ(messages.shown[0].second, MB_OK);
  EXPECT_EQ(messages.captions, std::vector<std::string>{"Slatework"});
}

TEST_F(SlateworkRunTest, ALanguageFileOverridesTheTexts)
{
  const std::filesystem::path language = folder / "lang.ini";
  // The key 404 stands for the text about nothing being available; the entry replaces the built-in
  // English one.
  WriteWholeFile(language, "[BrePptString]\r\n404=Nichts da.\r\n");
  // No items follow, so the run takes the early end that shows this very text.
  Data("[HostApp]\r\nStringFile=" + language.string() + "\r\n");
  Run();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Nichts da."});
  // Since the language file was found, the record about a missing one is not written, and the
  // early end adds none of its own.
  EXPECT_EQ(Records(), std::vector<std::string>{});
}

}  // namespace
}  // namespace slatework_test
