/*
 * Builds a complete job text by joining fixed XML with the fields of TemplateValues. A test
 * changes the fields it cares about, passes the struct to TemplateJob and gives the resulting
 * string to a reader such as ReadJob. Nothing is escaped on the way, so a value holding & or <
 * must arrive already escaped or the XML is broken.
 */
#pragma once
// Image jobs as the generators write them, for the processor's tests and seeds: the generator's own
// template with its values put in.

#include <string>

namespace pictrel::fixtures {

// The defaults describe an 800 x 600 crop job with a 24 pixel top frame and a 6 pixel bottom one.
// The input and output paths start empty, and a job that is to be processed needs both.
struct TemplateValues {
  std::string input;
  std::string output;
  std::string width = "800";
  std::string height = "600";
  std::string strategy = "Crop";
  // Goes into all four frames; the image's own background stays 0,0,0.
  std::string frameColour = "255,0,0";
  std::string topPct = "4";
  // Sizes the left and right frames as well. Their percent is of the width, so 1 gives 8 pixels at
  // the sides but 6 at the bottom.
  std::string bottomPct = "1";
  std::string text = "SECRET";  // as it stands in the XML, escaped
  // Left empty, the top frame still has its GraphicFilepathIn element, with no path in it, and its
  // position stays Right.
  std::string graphic;
};

// The generator's built-in job: every frame in the frame colour, the left and right ones at the bottom
// frame's size.
inline std::string TemplateJob(const TemplateValues& v)
{
  // The XML declaration must be the very first characters of the text, so nothing may be put
  // before it. Raw strings are used where the XML holds double quotes and backslashes. The write
  // mode, scale direction, ScaleIncludesFrame and DPI are fixed here, so a test that needs others
  // must change the returned text.
  return R"(<?xml version="1.0" encoding="utf-8"?><!-- written by an XML editor -->)"
         R"(<Pictrel xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
         R"(xsi:noNamespaceSchemaLocation="C:\dev\dev-trunk\xml\Pictrel.xsd">)"
         "<ShowProgress>false</ShowProgress><OpenExplorer>false</OpenExplorer><ImageList><Image>"
         "<ImageFilepathIn>" +
         v.input + "</ImageFilepathIn><ImageFilepathOut>" + v.output +
         "</ImageFilepathOut><FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>"
         "<TargetWidth>" +
         v.width + "</TargetWidth><TargetHeight>" + v.height +
         "</TargetHeight>"
         "<ScaleStrategy>" +
         v.strategy +
         "</ScaleStrategy> <ScaleDirection>Always</ScaleDirection>"
         "<ScaleIncludesFrame>true</ScaleIncludesFrame><DPI>72</DPI><BkgndColor>0,0,0</BkgndColor><Watermark />"
         "<Frame><Location>Top</Location><GraphicFilepathIn>" +
         v.graphic + "</GraphicFilepathIn><GraphicPosition>Right</GraphicPosition><BkgndColor>" + v.frameColour +
         "</BkgndColor><LineMax>1</LineMax><SizePct>" + v.topPct +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType>"
         "<Text>" +
         v.text +
         "</Text><MarginPct>10</MarginPct><TextColor>255,255,255</TextColor>"
         "<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation></Frame>"
         "<Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition><BkgndColor>" +
         v.frameColour + "</BkgndColor><LineMax>1</LineMax><SizePct>" + v.bottomPct +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType>"
         "<MarginPct>0</MarginPct><TextColor>255,255,255</TextColor><HorizOrientation>Center</HorizOrientation>"
         "<VertOrientation>Center</VertOrientation></Frame>"
         "<Frame><Location>Left</Location><BkgndColor>" +
         v.frameColour + "</BkgndColor><LineMax>1</LineMax><SizePct>" + v.bottomPct +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType></Frame>"
         "<Frame><Location>Right</Location><BkgndColor>" +
         v.frameColour + "</BkgndColor><LineMax>1</LineMax><SizePct>" + v.bottomPct +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType></Frame>"
         "</Image></ImageList></Pictrel>";
}

}  // namespace pictrel::fixtures
