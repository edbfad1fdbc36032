#pragma once
// What the core asks of a drawing (a diagram page or a form page) of a workbook. The drawing model
// implements it.

#include "core/seams/model/IShape.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CArchive;
class ICasebookDocument;
class IFormHelper;
class IFormItem;
class ksText;
class XmlCursor;

class IDrawing : public IShape {
public:
  // The drawing's name.
  virtual std::string GetName() const = 0;
  // For a drawing of the web diagram editor: its SVG markup and the Base64 text of its own stored
  // form; false, both left as they were, for any other drawing.
  virtual bool Qry_SvgDrawing(std::string& /*svgMarkup*/, std::string& /*streamText*/) const { return false; }
  // A drawing of the web diagram editor becomes the editor's scene of that name holding the SVG
  // markup and the Base64 text of its picture; false, nothing changed, for any other drawing.
  virtual bool Exec_SetSvgDrawing(const std::string& /*name*/, const std::string& /*svgMarkup*/,
                                  const std::string& /*streamText*/)
  {
    return false;
  }
  // A new, independent copy owned by the caller; null when no copy can be made. (A drawing is also a
  // shape, whose own Clone answers a shape.)
  virtual std::unique_ptr<IDrawing> CloneDrawing() const = 0;
  // The drawing's form helper, created on first use; null when the drawing cannot have one.
  virtual IFormHelper* GetFormHelper() = 0;
  // The id of the "Form Entry" layer and its shapes of the form-item class, in collection order; false
  // when the drawing has no such layer.
  virtual bool Qry_FormEntryItems(std::uint32_t& layerId, std::vector<IFormItem*>& items) = 0;
  // Whether the form has repeating (dynamic) rows.
  virtual bool Qry_HasDynamicRows() const = 0;
  // The text of the drawing's first rich-text form item; nullopt when it has none.
  virtual std::optional<std::string> Qry_FirstRichTextItemText() = 0;
  // The current value text of the form item on the "Form Entry" layer whose Name property (17)
  // equals the name without regard to case; nullopt when there is none.
  virtual std::optional<std::string> Qry_FormItemValueByName(const std::string& itemName) = 0;
  // The text style in effect along the path of identifiers (layer first): the text settings of the
  // objects on the path merged into `merged`, the deepest set values winning; false when none of
  // them has a text style.
  virtual bool Qry_TextStyle(const std::vector<std::uint32_t>& path, ksText& merged) const = 0;
  // Removes and deletes every layer.
  virtual void Exec_RemoveAllLayers() = 0;
  // Appends a new, empty layer of that name.
  virtual void Exec_AppendLayer(const std::string& name) = 0;
  // Appends the drawing's entry of the zeruriz text document, for the zeruriz document that holds the
  // drawing, as the last child of its "sceneList": "form" (a form page) or "drawing" named after the
  // drawing, whose "propertyList" holds one element per text property with the zeruriz's text in
  // "FsetText" and the text to show in its "LocText" child. The cursor is back where it was afterwards.
  virtual void Exec_WriteZerurizTexts(ICasebookDocument& zeruriz, XmlCursor& document) = 0;
  // Per form item of every layer, in collection order: the item's text of property `number` and its
  // current value text.
  virtual std::vector<std::pair<std::string, std::string>> Qry_FormItemValues(std::uint16_t number) = 0;
  // The counter of the drawing's command history, raised by every command run on it.
  virtual int Qry_CommandCounter() const = 0;
  // Whether the drawing holds a preview object, and whether that object is a bitmap (kBM).
  virtual bool Qry_HasPreview() const = 0;
  virtual bool Qry_PreviewIsBitmap() const = 0;
  // Draws the preview anew from the drawing as shown in the document.
  virtual void Exec_RebuildThumbnail(ICasebookDocument& document) = 0;
  // Writes or reads the bitmap preview's "Thumbnail" stream content; nothing without a bitmap preview.
  virtual void SerializeThumbnail(CArchive& ar) = 0;
};
