/*
 * Turns the settings of one picture into a job text in XML and passes that text to a processor
 * function. Data takes one of two paths. With a caller's text, that text must be in place first,
 * because each setter then replaces its token there at once. With the built-in template the order
 * is reversed: the values are stored first, and SetScaleStrategy then discards the current text
 * and writes a new one from the fields. AddClassificationFrame runs whatever text is current and
 * turns a failure into log records and a result code.
 */
#include "generators/pictures/Pictrel.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "markup/XmlEscaped.h"
#include "pictrel/PictrelProcess.h"

#include <exception>
#include <string_view>

namespace generators {
namespace {

// The processor's codes that get a record of their own after the job text.
std::string_view CodeMessage(int code)
{
  switch (code) {
  case 2:
    return " Error Creating Stream";
  case 3:
    return " Stream Operation Error";
  case 4:
    return " Invalid Image.";
  case 5:
    return " Invalid Graphic: ";
  case 6:
    return " Error Writing Output Image: ";
  case 7:
    return " Invalid RBG";
  case 8:
    return " Text Too Long: ";
  default:
    // Codes 1 and 9, for instance, end here. The empty view tells AddClassificationFrame to write
    // no second record.
    return {};
  }
}

// The statement of AddClassificationFrame that calls the processor, named in its failure record.
constexpr int kProcessStep = 1;

// Values land in element content and in attributes of either quote.
std::string EscapeXml(std::string_view text)
{
  return markup::XmlEscaped(text, markup::EscapedQuotes::Both);
}

}  // namespace

// Binds the job to the real processor function. The constructor in the header takes any callable
// instead, so a job can also run without it.
Pictrel::Pictrel(Variant variant) : m_processor(PictrelInt_ProcessImages), m_variant(variant) {}

// Works on the current job text only. If the token is absent, nothing changes, so a value set
// before SetXMLText does not reach the text given there.
void Pictrel::Fill(std::string_view token, const std::string& value)
{
  m_text = ReplaceAll(m_text, token, EscapeXml(value));
}

void Pictrel::SetScaleStrategy(std::string text)
{
  // The variant is checked before anything is stored, so a refused call leaves both the strategy
  // and the job text as they were.
  switch (m_variant) {
  case Variant::kSlatework:
    break;
  case Variant::kQuillwork:
    throw GeneratorError(kObjectDoesntSupport, "Object doesn't support this property or method");
  }
  // The strategy has to be stored before the build, which reads it from the field. The built text
  // holds values in place of tokens, so a path set afterwards shows only once this method is
  // called again.
  m_scaleStrategy = std::move(text);
  m_text = BuildXmlTemplate();
}

void Pictrel::SetImageFilePathIn(std::string text)
{
  m_pathIn = std::move(text);
  Fill("Image_ImageFilepathIn", m_pathIn);
}

void Pictrel::SetImageFilePathOut(std::string text)
{
  m_pathOut = std::move(text);
  Fill("Image_ImageFilepathOut", m_pathOut);
}

void Pictrel::SetImageTargetWidth(std::string text)
{
  m_targetWidth = std::move(text);
  Fill("Image_TargetWidth", m_targetWidth);
}

void Pictrel::SetImageTargetHeight(std::string text)
{
  m_targetHeight = std::move(text);
  Fill("Image_TargetHeight", m_targetHeight);
}

void Pictrel::SetImgeBkgndColor(std::string text)
{
  m_imageBkgndColour = std::move(text);
  Fill("Image_BkgndColor", m_imageBkgndColour);
}

// Keeps no copy of the value: it serves a caller's text, and a template built later takes its
// strategy from SetScaleStrategy alone.
void Pictrel::SetImageScaleStrategy(const std::string& text)
{
  Fill("Image_ScaleStrategy", text);
}

void Pictrel::SetFrameBkgndColor(std::string text)
{
  m_frameBkgndColour = std::move(text);
  switch (m_variant) {
  case Variant::kSlatework:
    // The literal colour "255,0,0" counts as a token too, wherever it stands in the text. White,
    // "255,255,255", does not contain it and stays. The tokens of the single sides do not contain
    // "Frame_BkgndColor", so the first pass leaves them for their own turn.
    for (const std::string_view token :
         {"Frame_BkgndColor", "255,0,0", "FrameLeft_BkgndColor", "FrameRight_BkgndColor", "FrameBottom_BkgndColor"})
      Fill(token, m_frameBkgndColour);
    break;
  case Variant::kQuillwork:
    Fill("Frame_BkgndColor", m_frameBkgndColour);
    break;
  }
}

void Pictrel::SetTopFrame_SizePct(std::string text)
{
  m_topSize = std::move(text);
  Fill("TopFrame_SizePct", m_topSize);
}

void Pictrel::SetBottomFrame_SizePct(std::string text)
{
  m_bottomSize = std::move(text);
  Fill("TopFrame_SizePct", m_bottomSize);
}

void Pictrel::SetLeftFrame_SizePct(std::string text)
{
  m_leftSize = std::move(text);
  Fill("TopFrame_SizePct", m_leftSize);
}

void Pictrel::SetRightFrame_SizePct(std::string text)
{
  m_rightSize = std::move(text);
  Fill("TopFrame_SizePct", m_rightSize);
}

void Pictrel::SetFrame_LineMax(std::string text)
{
  m_lineMax = std::move(text);
  Fill("Frame_LineMax", m_lineMax);
}

void Pictrel::SetFrameText(const std::string& text)
{
  // Stored escaped and inserted as stored: escaping it again would double its entities.
  m_frameText = EscapeXml(text);
  m_text = ReplaceAll(m_text, "Frame_Text", m_frameText);
}

void Pictrel::SetGraphicFilepathIn(std::string text)
{
  m_graphicPath = std::move(text);
  Fill("Frame_GraphicFilepathIn", m_graphicPath);
}

std::string Pictrel::GetScaleStrategy() const
{
  if (m_text.empty())
    return "None";
  // This is a plain text search, not a parse. Spaces inside the element, another letter case or a
  // token not yet filled all give "None".
  return m_text.find("<ScaleStrategy>Crop</ScaleStrategy>") != std::string::npos ? "Crop" : "None";
}

// Reads the stored fields and never the current job text, so it can be called at any time without
// changing the job. A value that was not set gives an empty element.
std::string Pictrel::BuildXmlTemplate() const
{
  // The left and right frames take the bottom frame's size, as the processor's frames always have.
  const std::string colour = EscapeXml(m_frameBkgndColour);
  const std::string bottomSize = EscapeXml(m_bottomSize);
  // The location goes in unescaped, so pass only plain words such as "Left" here.
  const auto sideFrame = [&](std::string_view location) {
    return "<Frame><Location>" + std::string(location) + "</Location><BkgndColor>" + colour +
           "</BkgndColor><LineMax>1</LineMax><SizePct>" + bottomSize +
           "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType></Frame>";
  };
  // PictrelTest.cpp compares this text character by character, so even the single space after the
  // ScaleStrategy element counts. The frame text is the one value inserted without a call to
  // EscapeXml here, because its field already holds the escaped form.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<!--Image job of the presentation generator: one picture with its classification frames-->"
         "<Pictrel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"C:\\dev\\dev-trunk\\xml\\Pictrel.xsd\">"
         "<ShowProgress>false</ShowProgress><OpenExplorer>false</OpenExplorer><ImageList><Image>"
         "<ImageFilepathIn>" +
         EscapeXml(m_pathIn) + "</ImageFilepathIn><ImageFilepathOut>" + EscapeXml(m_pathOut) +
         "</ImageFilepathOut><FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>"
         "<TargetWidth>" +
         EscapeXml(m_targetWidth) + "</TargetWidth><TargetHeight>" + EscapeXml(m_targetHeight) +
         "</TargetHeight><ScaleStrategy>" + EscapeXml(m_scaleStrategy) +
         "</ScaleStrategy> <ScaleDirection>Always</ScaleDirection><ScaleIncludesFrame>true</ScaleIncludesFrame>"
         "<DPI>72</DPI><BkgndColor>0,0,0</BkgndColor><Watermark />"
         "<Frame><Location>Top</Location><GraphicFilepathIn>" +
         EscapeXml(m_graphicPath) + "</GraphicFilepathIn><GraphicPosition>Right</GraphicPosition><BkgndColor>" +
         colour + "</BkgndColor><LineMax>1</LineMax><SizePct>" + EscapeXml(m_topSize) +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType><Text>" +
         m_frameText +
         "</Text><MarginPct>10</MarginPct><TextColor>255,255,255</TextColor><HorizOrientation>Center</"
         "HorizOrientation><VertOrientation>Center</VertOrientation></Frame>"
         "<Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition><BkgndColor>" +
         colour + "</BkgndColor><LineMax>1</LineMax><SizePct>" + bottomSize +
         "</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType>"
         "<MarginPct>0</MarginPct><TextColor>255,255,255</TextColor><HorizOrientation>Center</HorizOrientation>"
         "<VertOrientation>Center</VertOrientation></Frame>" +
         sideFrame("Left") + sideFrame("Right") + "</Image></ImageList></Pictrel>";
}

int Pictrel::AddClassificationFrame(ErrorClass& log)
{
  int result = 0;
  try {
    // The processor receives the member itself by reference, so a change it makes stays in the job
    // and shows in the text logged below. A job built with an empty function throws
    // std::bad_function_call here, which the handler also catches.
    result = m_processor(m_text);
  } catch (const std::exception& failure) {
    // The record of a call that could not run: no system error in it, unlike the procedures' records.
    log.LogProcessError(std::to_string(kInternalError) + " (Pictrel) " + failure.what() +
                        "Error Line: " + std::to_string(kProcessStep));
    // Leaving here keeps the outcome to one record: the job text is not logged for a call that
    // threw.
    return -1;
  }
  if (result != 0) {
    log.LogProcessError(m_text);
    // The text record comes first, then the code's. Both literals bring a space, so code 4 gives
    // "4 (Pictrel.DLL)  Invalid Image." with two spaces.
    if (const std::string_view message = CodeMessage(result); !message.empty())
      log.LogProcessError(std::to_string(result) + " (Pictrel.DLL) " + std::string(message));
  }
  return result;
}

}  // namespace generators
