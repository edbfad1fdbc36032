#pragma once
// The generators' wrapper around the image processor: it keeps the values of one image job and the
// job's XML text, built either from the wrapper's own template (`SetScaleStrategy`) or from a caller's
// text whose tokens the setters fill. A token is filled by the first setter that names it: once
// replaced it is gone. Every value a setter inserts is XML-escaped, so a path or colour holding "&" or
// "<" still gives a job text that parses.
// The two generator programs carry slightly different wrappers, chosen by the program: the word
// processor generator's fills only "Frame_BkgndColor" with the frame colour and has no built-in
// template, so its job text always comes from the placeholder.

#include <functional>
#include <string>
#include <string_view>

namespace generators {

class ErrorClass;

class Pictrel {
public:
  // What runs a job: the image processor, a fake in tests. It may change the text it is given.
  using Processor = std::function<int(std::string& jobText)>;
  // The program whose wrapper this is.
  enum class Variant { kSlatework, kQuillwork };

  explicit Pictrel(Variant variant = Variant::kSlatework);
  explicit Pictrel(Processor processor, Variant variant = Variant::kSlatework)
      : m_processor(std::move(processor)), m_variant(variant)
  {}

  void SetXMLText(std::string text) { m_text = std::move(text); }
  const std::string& XMLText() const { return m_text; }

  // Stores the strategy and rebuilds the job text from the template with every value stored so far.
  // The word processor generator's wrapper has no template: it fails with kObjectDoesntSupport.
  void SetScaleStrategy(std::string text);
  void SetImageFilePathIn(std::string text);
  void SetImageFilePathOut(std::string text);
  void SetImageTargetWidth(std::string text);
  void SetImageTargetHeight(std::string text);
  void SetImgeBkgndColor(std::string text);
  void SetImageScaleStrategy(const std::string& text);
  // Fills "Frame_BkgndColor", then "255,0,0", then the left, right and bottom frames' colour tokens;
  // the word processor generator's wrapper fills "Frame_BkgndColor" alone.
  void SetFrameBkgndColor(std::string text);
  // The four sizes all fill "TopFrame_SizePct": the first called decides every size the text takes.
  void SetTopFrame_SizePct(std::string text);
  void SetBottomFrame_SizePct(std::string text);
  void SetLeftFrame_SizePct(std::string text);
  void SetRightFrame_SizePct(std::string text);
  void SetFrame_LineMax(std::string text);
  void SetFrameTextColor(std::string text) { m_frameTextColour = std::move(text); }
  // Stores the text escaped for XML and fills "Frame_Text" with it.
  void SetFrameText(const std::string& text);
  void SetGraphicFilepathIn(std::string text);

  // "Crop" when the job text holds the crop strategy element exactly, else "None".
  std::string GetScaleStrategy() const;

  // Runs the job through the processor: 0 when the output picture was written. Any other answer logs
  // the job text, and for the codes 2 to 8 a second record naming the code; a processor that fails
  // outright logs one record and answers -1.
  int AddClassificationFrame(ErrorClass& log);

  // The built-in job text from the stored values.
  std::string BuildXmlTemplate() const;

private:
  void Fill(std::string_view token, const std::string& value);

  Processor m_processor;
  Variant m_variant = Variant::kSlatework;
  std::string m_text;
  std::string m_scaleStrategy, m_pathIn, m_pathOut, m_targetWidth, m_targetHeight, m_imageBkgndColour;
  std::string m_frameBkgndColour, m_topSize, m_bottomSize, m_leftSize, m_rightSize, m_lineMax;
  std::string m_frameText, m_frameTextColour, m_graphicPath;
};

}  // namespace generators
