#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/AddPhotoToWord.h"
#include "generators/word/AddWordDiagram.h"
#include "generators/word/FillWDTable.h"
#include "generators/word/PopulateWD.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace generators {
namespace {

constexpr const char* kUpdateBookmarkPrefix = "FormItemInfoCls::UpdateBookmark - ";
// Row labels of the templates' tables: the class marking would stand in every row.
constexpr std::array<std::string_view, 3> kUnmarkedBookmarks = {"DeviceRowLabel", "MainChargeRowLabel",
                                                                "DeviceRowLabelCopy"};
// The page that takes the second and further diagrams of a drawing view.
constexpr const char* kDrawingPage = "drawing.doc";

// The item's type names, compared exactly.
enum class BookmarkFilling { kText, kTextOrTable, kEvidenceLink, kDrawingViews, kNone };

BookmarkFilling FillingOf(const std::string& type)
{
  if (type == "fiCombo" || type == "fiRichText")
    return BookmarkFilling::kText;
  if (type == "fiText")
    return BookmarkFilling::kTextOrTable;
  if (type == "fiEvidLink")
    return BookmarkFilling::kEvidenceLink;
  if (type == "fiDrView")
    return BookmarkFilling::kDrawingViews;
  return BookmarkFilling::kNone;
}

// A step on the placeholder fails as a call on an object never set does when the lookup found none.
office::docx::Shape& Required(std::optional<office::docx::Shape>& placeholder)
{
  if (!placeholder)
    throw GeneratorError(kObjectVariableNotSet, "Object variable or With block variable not set");
  return *placeholder;
}

void FillText(const FormItemInfoCls& collector, office::docx::Bookmark& bookmark, const std::string& value,
              bool classMarking)
{
  std::string text = FormItemInfoCls::ReplaceAll(value, "<br />", "\r\n");
  bool unmarked = false;
  for (const std::string_view name : kUnmarkedBookmarks)
    unmarked = unmarked || bookmark.Name() == name;
  if (classMarking && !value.empty() && !unmarked)
    text = collector.ItemClassMarking() + " " + text;
  bookmark.GetRange().SetText(text);
}

// The placeholder of the bookmark's name, emptied; without one, the bookmark's own text.
void EmptyPlaceholder(StepRunner& step, int line, std::optional<office::docx::Shape>& placeholder,
                      office::docx::Bookmark& bookmark)
{
  if (placeholder)
    step(line, [&] {
      // A frame without a text box is empty already.
      if (const office::docx::TextFrame frame = placeholder->GetTextFrame(); frame.HasText())
        frame.TextRange().SetText({});
    });
  else
    step(line, [&] { bookmark.GetRange().SetText({}); });
}

class PictureFilling {
public:
  PictureFilling(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                 office::docx::Bookmark& bookmark, const Pictrel::Processor& processor)
      : m_log(log),
        m_collector(collector),
        m_document(document),
        m_bookmark(bookmark),
        m_processor(processor),
        m_step(log, kUpdateBookmarkPrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine)
  {}

  void EvidenceLink(const std::vector<std::string>& fields);
  void DrawingViews(const std::vector<std::string>& fields);

private:
  void LookUpPlaceholder(int line)
  {
    m_placeholder.reset();
    m_step(line, [&] { m_placeholder = m_document.GetShapes().Item(m_bookmark.Name()); });
  }
  void CustomImage(std::int16_t image, Box box, const std::optional<office::docx::Range>& anchor);

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  office::docx::Document& m_document;
  office::docx::Bookmark& m_bookmark;
  const Pictrel::Processor& m_processor;
  StepRunner m_step;
  std::optional<office::docx::Shape> m_placeholder;
};

void PictureFilling::EvidenceLink(const std::vector<std::string>& fields)
{
  // The first link reference, a photograph or else a custom image.
  const std::string& link = Field(fields, 5);
  const std::int16_t photo = m_collector.FindPhoto(m_log, link);

  // From here on each failing step is logged and the next one runs.
  LookUpPlaceholder(2);
  Box box;
  std::optional<office::docx::Range> anchor;
  m_step(2, [&] { box = BoxOf(Required(m_placeholder)); });
  m_step(2, [&] { anchor = Required(m_placeholder).Anchor(); });
  if (photo > 0) {
    m_step(3, [&] {
      AddPhotoToWord(m_log, m_collector, m_document, Required(m_placeholder), photo, m_bookmark.GetRange(),
                     m_processor);
    });
    return;
  }

  const std::int16_t image = m_collector.FindCustomImage(m_log, link);
  if (image > 0) {
    CustomImage(image, box, anchor);
    return;
  }
  // Nothing to show: the placeholder stays, empty, and is marked as handled.
  EmptyPlaceholder(m_step, 5, m_placeholder, m_bookmark);
  if (m_placeholder)
    m_step(5, [&] { m_placeholder->SetName("Skip"); });
}

void PictureFilling::CustomImage(std::int16_t image, Box box, const std::optional<office::docx::Range>& anchor)
{
  m_step(6, [&] { m_bookmark.Delete(); });
  m_step(6, [&] { Required(m_placeholder).Delete(); });
  std::vector<std::string> fields;
  std::int32_t width = 0, height = 0;
  std::string path;
  m_step(6, [&] {
    fields = SplitRecord(m_collector.CustomImageItems().at(static_cast<std::size_t>(image)), m_collector.Delimiter());
  });
  m_step(6, [&] { width = ToInt32(Field(fields, 1)); });
  m_step(6, [&] { height = ToInt32(Field(fields, 2)); });
  m_step(6, [&] { path = Field(fields, 3); });
  if (width < 1 || height < 1)
    return;
  FitToAspect(box.left, box.top, box.width, box.height, static_cast<double>(width) / height);
  const bool added = m_step(7, [&] {
    if (!anchor)
      throw GeneratorError(kObjectVariableNotSet, "Object variable or With block variable not set");
    m_document.GetShapes().AddPicture(path, false, true, box.left, box.top, box.width, box.height, *anchor);
  });
  if (!added)
    return;
  // The newest shape is the picture: behind the others, so that the template's own shapes stay on top.
  m_step(8, [&] {
    office::docx::Shapes shapes = m_document.GetShapes();
    shapes.Item(shapes.Count()).ZOrder(kWordSendToBack);
  });
}

void PictureFilling::DrawingViews(const std::vector<std::string>& fields)
{
  const std::int16_t count = ToInt16(Field(fields, 4));
  // From here on each failing step is logged and the next one runs.
  LookUpPlaceholder(9);
  if (count <= 0) {
    EmptyPlaceholder(m_step, 10, m_placeholder, m_bookmark);
    return;
  }
  for (int link = 1; link <= count; ++link) {
    std::int16_t diagram = -1;
    m_step(11, [&] { diagram = m_collector.FindDiagram(m_log, Field(fields, 4 + static_cast<std::size_t>(link))); });
    if (diagram <= 0)
      continue;
    if (link >= 2) {
      // A drawing page of its own at the end of the document; its marker is not the document's.
      m_step(12, [&] {
        office::docx::Range end = m_document.GetRange();
        end.Collapse(kWordCollapseEnd);
        end.InsertFile(WordTemplateFile(m_collector, kDrawingPage));
      });
      m_step(12, [&] { office::docx::Bookmarks(m_document).Item("SinglePage").Delete(); });
      // The first shape of the name: the page's, unless the template's own is still there.
      LookUpPlaceholder(12);
    }
    m_step(13, [&] { AddWordDiagram(m_log, m_collector, m_document, Required(m_placeholder), diagram, m_processor); });
  }
}

}  // namespace

void UpdateBookmark(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Bookmark& bookmark, std::int16_t nTemplateNum, bool classMarking,
                    const Pictrel::Processor& processor)
{
  const std::vector<std::string> fields = collector.CurrentItemFields();
  switch (FillingOf(Field(fields, 3))) {
  case BookmarkFilling::kText:
    FillText(collector, bookmark, Field(fields, 2), classMarking);
    break;
  case BookmarkFilling::kTextOrTable:
    if (bookmark.Column())
      FillWDTable(collector, bookmark.GetRange(), bookmark.Name(), nTemplateNum);
    else
      FillText(collector, bookmark, Field(fields, 2), classMarking);
    break;
  case BookmarkFilling::kEvidenceLink:
    PictureFilling(log, collector, document, bookmark, processor).EvidenceLink(fields);
    break;
  case BookmarkFilling::kDrawingViews:
    PictureFilling(log, collector, document, bookmark, processor).DrawingViews(fields);
    break;
  case BookmarkFilling::kNone:
    break;
  }
}

}  // namespace generators
