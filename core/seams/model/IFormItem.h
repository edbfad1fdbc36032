#pragma once
// What the core asks of a form item: where it lives, its id and properties, and its validation.

#include <cstdint>
#include <string>

class ICasebookDocument;
class IDrawing;
struct kParentResources;

class IFormItem {
public:
  virtual ~IFormItem() = default;
  // The casebook the item belongs to; null when it is not in one.
  virtual ICasebookDocument* GetDocument() const = 0;
  // The drawing (form page) that holds the item; null when none.
  virtual IDrawing* GetDrawing() const = 0;
  // The item's id on its layer.
  virtual std::uint32_t Qry_Id() const = 0;
  // The text stored under the number; empty when absent.
  virtual std::string Qry_Property(std::uint16_t number) const = 0;
  // The combo value's code (ComboValueCode, 68) and text (ComboValueText, 69).
  std::string Qry_ComboValueCode() const { return Qry_Property(68); }
  std::string Qry_ComboValueText() const { return Qry_Property(69); }
  // The text the status bar shows while the item has the focus; empty when it has none.
  virtual std::string Qry_StatusText() const { return {}; }
  // Runs the item's validation rule where it lives; false when it fails, with the rule's text (which
  // may be empty) in `message`.
  virtual bool Exec_Validate(kParentResources& resources, std::string& message) = 0;
};
