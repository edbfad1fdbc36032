/*
 * Checks the job text and the failure records of the image job wrapper without running a real
 * processor: each job gets a lambda that returns a fixed code or throws. The text tests give a job
 * either a small text with tokens or stored values alone, then compare the resulting text. The
 * failure tests write to a log in a temporary folder and read the records back from there, so they
 * cover their wording, number and order.
 */
#include "generators/pictures/Pictrel.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/tests/ErrorOf.h"
#include "generators/base/tests/RunLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace generators {
namespace {

// The whole expected text is spelled out, so a change to the template in BuildXmlTemplate has to
// be repeated here. The colour appears in all four frames. The size 4 belongs to the top frame,
// and the other three share the bottom frame's 1.
const std::string kBuiltIn =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<!--Image job of the presentation generator: one picture with its classification frames-->"
    "<Pictrel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"C:\\dev\\dev-trunk\\xml\\Pictrel.xsd\">"
    "<ShowProgress>false</ShowProgress><OpenExplorer>false</OpenExplorer><ImageList><Image>"
    "<ImageFilepathIn>/in/a.png</ImageFilepathIn><ImageFilepathOut>/out/b.png</ImageFilepathOut>"
    "<FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>"
    "<TargetWidth>800</TargetWidth><TargetHeight>600</TargetHeight><ScaleStrategy>Crop</ScaleStrategy>"
    " <ScaleDirection>Always</ScaleDirection><ScaleIncludesFrame>true</ScaleIncludesFrame><DPI>72</DPI>"
    "<BkgndColor>0,0,0</BkgndColor><Watermark />"
    "<Frame><Location>Top</Location><GraphicFilepathIn>/t/Slatework.png</GraphicFilepathIn>"
    "<GraphicPosition>Right</GraphicPosition><BkgndColor>0,128,0</BkgndColor><LineMax>1</LineMax>"
    "<SizePct>4</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType>"
    "<Text>SECRET</Text><MarginPct>10</MarginPct><TextColor>255,255,255</TextColor>"
    "<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation></Frame>"
    "<Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition><BkgndColor>0,128,0</BkgndColor>"
    "<LineMax>1</LineMax><SizePct>1</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>"
    "<TruncType>EllipseChar</TruncType><MarginPct>0</MarginPct><TextColor>255,255,255</TextColor>"
    "<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation></Frame>"
    "<Frame><Location>Left</Location><BkgndColor>0,128,0</BkgndColor><LineMax>1</LineMax><SizePct>1</SizePct>"
    "<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType></Frame>"
    "<Frame><Location>Right</Location><BkgndColor>0,128,0</BkgndColor><LineMax>1</LineMax><SizePct>1</SizePct>"
    "<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType></Frame>"
    "</Image></ImageList></Pictrel>";

// The job starts with an empty text, so the setters find no token and only their stored values
// count. That is why their order does not matter here, as long as SetScaleStrategy comes last.
TEST(Pictrel, TheScaleStrategyBuildsTheTemplateFromEveryStoredValue)
{
  Pictrel job([](std::string&) { return 0; });
  job.SetImageFilePathIn("/in/a.png");
  job.SetImageFilePathOut("/out/b.png");
  job.SetImageTargetHeight("600");
  job.SetImageTargetWidth("800");
  job.SetGraphicFilepathIn("/t/Slatework.png");
  job.SetFrameBkgndColor("0,128,0");
  job.SetFrameText("SECRET");
  job.SetTopFrame_SizePct("4");
  job.SetBottomFrame_SizePct("1");
  // The 7 and the 8 differ from the bottom size on purpose: both side frames are expected to show
  // 1.
  job.SetLeftFrame_SizePct("7");
  job.SetRightFrame_SizePct("8");
  job.SetFrame_LineMax("2");
  job.SetImgeBkgndColor("9,9,9");
  job.SetFrameTextColor("1,1,1");
  job.SetScaleStrategy("Crop");
  EXPECT_EQ(job.XMLText(), kBuiltIn);
  EXPECT_EQ(job.GetScaleStrategy(), "Crop");
}

TEST(Pictrel, TheFirstSetterOfATokenFillsEveryOccurrence)
{
  Pictrel job([](std::string&) { return 0; });
  job.SetXMLText("<A>TopFrame_SizePct</A><B>TopFrame_SizePct</B><C>TopFrame_SizePct</C>");
  job.SetTopFrame_SizePct("3");
  // No token is left by now, so the 1 changes nothing and all three elements keep the 3.
  job.SetBottomFrame_SizePct("1");
  EXPECT_EQ(job.XMLText(), "<A>3</A><B>3</B><C>3</C>");
}

TEST(Pictrel, TheFrameColourFillsItsTokensInOrder)
{
  Pictrel job([](std::string&) { return 0; });
  // The last token belongs to the picture and not to a frame. It must survive, which shows that
  // the colour setter matches no more than its own tokens.
  job.SetXMLText(
      "Frame_BkgndColor|255,0,0|FrameLeft_BkgndColor|FrameRight_BkgndColor|FrameBottom_BkgndColor|"
      "Image_BkgndColor");
  job.SetFrameBkgndColor("1,2,3");
  EXPECT_EQ(job.XMLText(), "1,2,3|1,2,3|1,2,3|1,2,3|1,2,3|Image_BkgndColor");
}

TEST(Pictrel, TheWordGeneratorsWrapperFillsOnlyTheFrameColourMarkerAndHasNoTemplate)
{
  Pictrel job([](std::string&) { return 0; }, Pictrel::Variant::kQuillwork);
  // The same frame tokens as in the test above, so the two expected texts show the difference
  // between the variants directly.
  job.SetXMLText("Frame_BkgndColor|255,0,0|FrameLeft_BkgndColor|FrameRight_BkgndColor|FrameBottom_BkgndColor");
  job.SetFrameBkgndColor("1,2,3");
  EXPECT_EQ(job.XMLText(), "1,2,3|255,0,0|FrameLeft_BkgndColor|FrameRight_BkgndColor|FrameBottom_BkgndColor");

  // A fresh text makes it visible that the refused call neither rebuilds nor clears the job text.
  job.SetXMLText("<ScaleStrategy>Crop</ScaleStrategy>");
  EXPECT_EQ(ErrorOf([&] { job.SetScaleStrategy("Crop"); }), kObjectDoesntSupport);
  EXPECT_EQ(job.XMLText(), "<ScaleStrategy>Crop</ScaleStrategy>");
}

TEST(Pictrel, TheFrameTextIsEscapedOnceAndEveryOtherValueToo)
{
  Pictrel job([](std::string&) { return 0; });
  job.SetXMLText("<T>Frame_Text</T><I>Image_ImageFilepathIn</I>");
  job.SetFrameText("A & <B>");
  job.SetImageFilePathIn("/x/Smith & Jones <1>.png");
  EXPECT_EQ(job.XMLText(), "<T>A &amp; &lt;B&gt;</T><I>/x/Smith &amp; Jones &lt;1&gt;.png</I>");
  // A second job is needed because the first one's "Frame_Text" token is already replaced.
  Pictrel quoted([](std::string&) { return 0; });
  quoted.SetXMLText("<T>Frame_Text</T>");
  quoted.SetFrameText("'\"");
  EXPECT_EQ(quoted.XMLText(), "<T>&apos;&quot;</T>");

  job.SetFrameText("A & <B>");
  // The rebuild escapes the raw path but inserts the frame text as stored. Parsing undoes one
  // level of escaping, so both values must read back exactly as they were set. A value escaped
  // twice would still show entities.
  job.SetScaleStrategy("Resize");
  pugi::xml_document parsed;
  // An assertion that stops the test, since the lookups below mean nothing if the text did not
  // parse.
  ASSERT_TRUE(parsed.load_string(job.XMLText().c_str()));
  EXPECT_STREQ(parsed.select_node("//ImageFilepathIn").node().child_value(), "/x/Smith & Jones <1>.png");
  EXPECT_STREQ(parsed.select_node("//Text").node().child_value(), "A & <B>");
}

TEST(Pictrel, TheScaleStrategyIsCropOnlyForTheExactElement)
{
  struct Case {
    const char* name;
    const char* text;
    const char* strategy;
  };
  // The lower-case entry pins that the search respects letter case, and the empty text shows that
  // a job with nothing set has an answer too.
  for (const Case& c : {Case{"unset", "", "None"}, Case{"exact", "<x><ScaleStrategy>Crop</ScaleStrategy></x>", "Crop"},
                        Case{"lower case", "<x><ScaleStrategy>crop</ScaleStrategy></x>", "None"},
                        Case{"resize", "<x><ScaleStrategy>Resize</ScaleStrategy></x>", "None"}})
  {
    Pictrel job([](std::string&) { return 0; });
    job.SetXMLText(c.text);
    EXPECT_EQ(job.GetScaleStrategy(), c.strategy) << c.name;
  }
}

TEST(Pictrel, AFailedJobLogsItsTextAndTheCodesOwnRecord)
{
  struct Case {
    const char* name;
    int answer;
    std::vector<std::string> records;
  };
  // The answers cover three outcomes: 0 logs nothing, 4 and 8 log the job text followed by a
  // record of their own, and 1 and 9 log the job text alone because they have no message.
  for (const Case& c : {Case{"written", 0, {}}, Case{"invalid image", 4, {"<job/>", "4 (Pictrel.DLL)  Invalid Image."}},
                        Case{"text too long", 8, {"<job/>", "8 (Pictrel.DLL)  Text Too Long: "}},
                        Case{"bad job", 1, {"<job/>"}}, Case{"output is input", 9, {"<job/>"}}})
  {
    // The whole list of records is compared below, so each case needs a log without the records of
    // the case before.
    TempFolder folder("quenda-pictrel-log");
    ErrorClass log = LogIn(folder.Path());
    Pictrel job([&](std::string&) { return c.answer; });
    job.SetXMLText("<job/>");
    EXPECT_EQ(job.AddClassificationFrame(log), c.answer) << c.name;
    EXPECT_EQ(LogTexts(folder.Path()), c.records) << c.name;
  }
}

TEST(Pictrel, AProcessorThatFailsOutrightAnswersMinusOneWithOneRecord)
{
  TempFolder folder("quenda-pictrel-log");
  ErrorClass log = LogIn(folder.Path());
  // The return type has to be written out: a lambda that only throws is deduced to return void and
  // would not convert to the processor type.
  Pictrel job([](std::string&) -> int { throw std::runtime_error("no processor"); });
  job.SetXMLText("<job/>");
  EXPECT_EQ(job.AddClassificationFrame(log), -1);
  const std::vector<std::string> records = LogTexts(folder.Path());
  // Stops the test before the first element is read if the log is empty.
  ASSERT_EQ(records.size(), 1u);
  // The 51 is kInternalError and the 1 is kProcessStep. The exception's message runs straight into
  // "Error Line", with no separator between them.
  EXPECT_EQ(records[0], "51 (Pictrel) no processorError Line: 1");
}

}  // namespace
}  // namespace generators
