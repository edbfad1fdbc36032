#pragma once
// A template slide opened through the office model for the slide-filling tests: slide 2 of the "fill"
// fixture holds the text shapes "Summary" (fixed size) and "Notes" (fits its text), the empty 300 × 300
// placeholder "Photo" at (100, 100) and "Grid", a table of 3 rows and 3 columns whose first row is a
// header ("Name", "Kind", "Note"). Tags are added by each test.

#include "generators/base/ErrorClass.h"
#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "office/presentation/Application.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Presentations.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace generators {

class FilledSlide {
public:
  FilledSlide()
      : m_application(MakeOfficePresentationApp()),
        presentation(m_application->Presentations().Open(
            office::testing::WriteFixture("fill", folder / "Overview.pptx").string(), false, true, false)),
        slide(presentation.Slides().Item(2)),
        log(LogIn(folder.Path()))
  {
    collector.SetDelimiter("\xC2\xB6");
  }

  Shape& ShapeNamed(const std::string& name) { return slide.Shapes().Item(name); }
  bool HasShape(const std::string& name)
  {
    for (int index = 1; index <= slide.Shapes().Count(); ++index)
      if (slide.Shapes().Item(index).Name() == name)
        return true;
    return false;
  }
  // The filled slide's shape as the office layer reads it back from a saved copy, for what the
  // generator's model only writes (colours, fills, lines).
  office::Shape SavedShape(const std::string& name)
  {
    const auto copy = folder / "saved.pptx";
    presentation.SaveCopyAs(copy.string(), 11, -2);
    office::Presentation& saved = m_reader.GetPresentations().Open(copy);
    return saved.GetSlides().Item(2).GetShapes().Item(name);
  }
  std::vector<std::string> LogTexts() const { return generators::LogTexts(folder.Path()); }

  // A table cell record: slide id, table name, data row, data column, value.
  void AddCell(const std::string& slideId, const std::string& table, const std::string& row, const std::string& column,
               const std::string& value)
  {
    collector.SetTableSlideID(slideId);
    collector.SetTableName(table);
    collector.SetTableRow(row);
    collector.SetTableCol(column);
    collector.SetTableValue(value);
    collector.SaveTableItem();
  }
  // A photograph record (id "p" + its number): id, width, height, path, name, description, guid, classification.
  void AddPhoto(const std::string& width, const std::string& height, const std::string& path, const std::string& guid,
                const std::string& classification)
  {
    collector.SetPhotoItemID("p" + std::to_string(collector.PhotoItems().size()));
    collector.SetPhotoItemWidth(width);
    collector.SetPhotoItemHeight(height);
    collector.SetPhotoItemPath(path);
    collector.SetPhotoItemName("photo");
    collector.SetPhotoItemDescrip("");
    collector.SetPhotoItemGuid(guid);
    collector.SetPhotoItemClass(classification);
    collector.SetPhotoItemCount(0);
    collector.SavePhotoItem();
  }
  // A form item on slide 2: name, value, type, no links.
  void AddFormItem(const std::string& name, const std::string& value, const std::string& type = "fiText")
  {
    collector.SetFormItemSlideID("2");
    collector.SetFormItemName(name);
    collector.SetFormItemValue(value);
    collector.SetFormItemType(type);
    collector.SetFormItemLinkReferenceCount("0");
    collector.SaveFormItem();
  }
  void AddCustomImage(const std::string& id, const std::string& width, const std::string& height,
                      const std::string& path)
  {
    collector.SetCustomImageID(id);
    collector.SetCustomImageWidth(width);
    collector.SetCustomImageHeight(height);
    collector.SetCustomImagePath(path);
    collector.SetCustomImageName(id);
    collector.SetCustomImageGuid("g-" + id);
    collector.SaveCustomImageItem();
  }
  void AddDiagram(const std::string& id, const std::string& path)
  {
    collector.SetDiagramID(id);
    collector.SetDiagramWidth("40");
    collector.SetDiagramHeight("30");
    collector.SetDiagramPath(path);
    collector.SetDiagramWhr("1.33");
    collector.SetDiagramClass("");
    collector.SetDiagramHostform("");
    collector.SetDiagramLinkCount("0");
    collector.SaveDiagramItem();
  }
  // The current item: slide, name, value, type, link count, links.
  void SetCurrentItem(const std::string& value, const std::string& type, std::vector<std::string> links = {})
  {
    std::vector<std::string>& fields = collector.CurrentItemFields();
    fields = {"2", "Item", value, type, std::to_string(links.size())};
    fields.insert(fields.end(), links.begin(), links.end());
  }
  void AddHighlight(const std::string& table, const std::string& row, const std::string& colour)
  {
    collector.SetHighlightTableSlideID("9");
    collector.SetHighlightTableName(table);
    collector.SetHighlightRow(row);
    collector.SetHighlightValue(colour);
    collector.SaveHighlightTableItem();
  }

  TempFolder folder{"quenda-fill"};

private:
  std::unique_ptr<Application> m_application;
  office::Application m_reader;

public:
  Presentation& presentation;
  Slide& slide;
  ErrorClass log;
  FormItemInfoCls collector;
};

}  // namespace generators
