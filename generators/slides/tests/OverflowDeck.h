#pragma once
// Presentations for the overflow tests, built through the office model and then opened through the
// generator's model, with text measured by fixed metrics: every line is as tall as its font size (in
// binary fractions, so heights add up exactly), a 10-point line 10 points, and
// "L1" to "L10" each take one line. The deck starts as one slide; templates are written beside it, in
// the folder the collector takes its templates from.

#include "gdi/text/FixedParagraphLayout.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "office/presentation/Application.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Presentations.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/TextFrame.h"
#include "office/presentation/TextRange.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace generators {

// The progress form's captions, in order.
class CaptionRecorder : public HeadlessProgressForm {
public:
  explicit CaptionRecorder(ErrorClass& log) : HeadlessProgressForm(log, "Slatework", [](int) {}) {}
  void SetCaption(std::string text) override
  {
    captions.push_back(text);
    HeadlessProgressForm::SetCaption(std::move(text));
  }
  std::vector<std::string> captions;
};

// "L1" to "Ln", one paragraph each.
inline std::string Paragraphs(int count, int from = 1)
{
  std::string text;
  for (int line = from; line < from + count; ++line)
    text += (text.empty() ? "L" : "\rL") + std::to_string(line);
  return text;
}

// Prose of about `bytes` bytes: words of one to eleven letters, a paragraph about every 600 bytes, the
// same text for the same size.
inline std::string Narrative(std::size_t bytes)
{
  std::string text;
  unsigned state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    const unsigned length = 1 + (state >> 16) % 11;
    if (!text.empty())
      text += text.size() / 600 != (text.size() + length) / 600 ? "\r" : " ";
    text.append(length, static_cast<char>('a' + (state >> 8) % 26));
  }
  return text;
}

// A one-slide presentation in the making, through the office model.
class DeckBuilder {
public:
  // One slide, or with `slides` 2 a title slide before it.
  DeckBuilder(office::Application& application, const std::filesystem::path& scratch, int slides = 1)
      : m_presentation(application.GetPresentations().Open(office::testing::WriteFixture("two-slides", scratch)))
  {
    if (slides == 1)
      m_presentation.GetSlides().Delete(1);
  }
  office::Slide& Slide(int index = 1) { return m_presentation.GetSlides().Item(index); }
  // A fixed-size text box of 10-point text.
  void Text(const std::string& name, const std::string& text, double top, double height, int slide = 1)
  {
    office::Shape box = Slide(slide).GetShapes().AddTextbox(1, {50, top, 300, height});
    box.SetName(name);
    box.GetTextFrame().SetAutoSize(0);
    box.GetTextFrame().GetTextRange().GetFont().SetSize(10);
    box.GetTextFrame().GetTextRange().SetText(text);
  }
  void Tag(const std::string& shape, const std::string& name, const std::string& value, int slide = 1)
  {
    Slide(slide).GetShapes().Item(shape).GetTags().Add(name, value);
  }
  // A table of 10-point cells without margins, so each row is as tall as its fullest cell's lines;
  // `rows` holds each row's cell texts, CR between a cell's paragraphs; `size` is in hundredths of a point.
  void Table(const std::string& name, double top, const std::vector<std::vector<std::string>>& rows, int size = 1000)
  {
    const std::string font = "sz=\"" + std::to_string(size) + "\"";
    constexpr long kEmu = 12700;
    std::string xml =
        "<p:graphicFrame xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:nvGraphicFramePr>"
        "<p:cNvPr id=\"90\" name=\"" +
        name + "\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"635000\" y=\"" +
        std::to_string(static_cast<long>(top * kEmu)) +
        "\"/><a:ext cx=\"3810000\" cy=\"12700\"/></p:xfrm><a:graphic><a:graphicData "
        "uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl><a:tblPr/><a:tblGrid>";
    for (std::size_t column = 0; column < rows.front().size(); ++column)
      xml += "<a:gridCol w=\"1905000\"/>";
    xml += "</a:tblGrid>";
    for (const auto& row : rows) {
      xml += "<a:tr h=\"12700\">";
      for (const std::string& cell : row) {
        xml += "<a:tc><a:txBody><a:bodyPr/><a:lstStyle/>";
        std::size_t from = 0;
        do {
          const std::size_t end = cell.find('\r', from);
          const std::string paragraph = cell.substr(from, end == std::string::npos ? end : end - from);
          xml += paragraph.empty() ? "<a:p><a:endParaRPr " + font + "/></a:p>"
                                   : "<a:p><a:r><a:rPr " + font + "/><a:t>" + paragraph + "</a:t></a:r></a:p>";
          from = end == std::string::npos ? end : end + 1;
        } while (from != std::string::npos);
        xml += "</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\"/></a:tc>";
      }
      xml += "</a:tr>";
    }
    xml += "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
    pugi::xml_document frame;
    frame.load_string(xml.c_str());
    Slide().Xml().document_element().child("p:cSld").child("p:spTree").append_copy(frame.document_element());
  }
  void SaveAs(const std::filesystem::path& file) { m_presentation.SaveCopyAs(file); }

private:
  office::Presentation& m_presentation;
};

class OverflowDeck {
public:
  OverflowDeck() : log(LogIn(folder.Path())), progress(log)
  {
    m_previousLayout = SetOfficeTextLayoutMaker(
        [] { return std::make_unique<FixedParagraphLayout>(FixedTextMeasurer(0.5, 0.75, 0.25)); });
    collector.SetDelimiter("\xC2\xB6");
    collector.SetTemplatePath(folder.Path().string());
    collector.SetLangIni((folder.Path() / "lang.ini").string());
  }
  ~OverflowDeck() { SetOfficeTextLayoutMaker(std::move(m_previousLayout)); }

  DeckBuilder Build(const std::string& name, int slides = 1)
  {
    return DeckBuilder(m_builder, folder / (name + ".source.pptx"), slides);
  }
  // The deck saved by `builder` opened through the generator's model.
  Presentation& Open(DeckBuilder& builder)
  {
    builder.SaveAs(folder / "deck.pptx");
    presentation = &m_application->Presentations().Open((folder / "deck.pptx").string(), false, true, false);
    return *presentation;
  }

  Slide& SlideAt(int index) { return presentation->Slides().Item(index); }
  Shape& ShapeOn(int slide, const std::string& name) { return SlideAt(slide).Shapes().Item(name); }
  bool Has(int slide, const std::string& name)
  {
    for (int index = 1; index <= SlideAt(slide).Shapes().Count(); ++index)
      if (SlideAt(slide).Shapes().Item(index).Name() == name)
        return true;
    return false;
  }
  std::vector<std::string> LogTexts() const { return generators::LogTexts(folder.Path()); }

  TempFolder folder{"quenda-overflow"};
  ErrorClass log;
  CaptionRecorder progress;
  FormItemInfoCls collector;
  Presentation* presentation = nullptr;

private:
  office::Application m_builder;
  std::unique_ptr<Application> m_application = MakeOfficePresentationApp();
  TextLayoutMaker m_previousLayout;
};

}  // namespace generators
