#pragma once
// The drawing as the core asks of it (IDrawing), where the core's names or arguments differ from the
// drawing's own: the members here answer through kDrawing's and are hidden behind its own names for
// callers that hold a kDrawing. kDrawing is the only class derived from it; it answers the IShape
// members, its name and the removal of its layers itself.

#include "core/seams/model/IDrawing.h"

class kDrawing;

class kDrawingCore : public IDrawing {
public:
  // Clone, handed over as the core's drawing.
  std::unique_ptr<IDrawing> CloneDrawing() const override;
  // The "Form Entry" layer's members that are core form items.
  bool Qry_FormEntryItems(std::uint32_t& layerId, std::vector<IFormItem*>& items) override;
  // A "Form Rows" layer without a form layout (kFormLayout) whose bounds are not empty.
  bool Qry_HasDynamicRows() const override;
  // The text the forms subsystem reads (RichTextItemText) from the first rich-text item (fiRichText)
  // that Qry_ShapesOfClass finds, in layer order.
  std::optional<std::string> Qry_FirstRichTextItemText() override;
  // The value text the forms subsystem reads (FormItemValueText) from the form item (formItem) that
  // Qry_FormItemByProperty finds by Name (17).
  std::optional<std::string> Qry_FormItemValueByName(const std::string& itemName) override;
  // kDrawing::Qry_TextStyle.
  bool Qry_TextStyle(const std::vector<std::uint32_t>& path, ksText& merged) const override;
  // Exec_AddLayer.
  void Exec_AppendLayer(const std::string& name) override;
  // Exec_WriteZerurizLocalization with the zeruriz's workbook, the cursor's position kept.
  void Exec_WriteZerurizTexts(ICasebookDocument& zeruriz, XmlCursor& document) override;
  // Per form item of every layer, its text of the property and its FormItemValueText.
  std::vector<std::pair<std::string, std::string>> Qry_FormItemValues(std::uint16_t number) override;
  // The history's change count.
  int Qry_CommandCounter() const override;
  // The preview is the drawing's icon; a bitmap when it is a kBM.
  bool Qry_HasPreview() const override;
  bool Qry_PreviewIsBitmap() const override;
  // Exec_RenderIcon: the drawing rendered into its icon bitmap, the drawing's stamp (83) the command
  // counter it shows.
  void Exec_RebuildThumbnail(ICasebookDocument& document) override;
  // kBM::SerializeThumbnail of a bitmap icon; nothing otherwise.
  void SerializeThumbnail(CArchive& ar) override;

private:
  kDrawing& Self();
  const kDrawing& Self() const;
};
