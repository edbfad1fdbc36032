#pragma once
// The annotation component of a style chain: a free text of key=value items separated by ";" or
// line ends. Annotations stay with their own style: copying a style never carries them.

#include "shapes/styles/kBaseStyle.h"

#include <map>
#include <string>

class ksAnnot : public kBaseStyle {
  DECLARE_SERIAL(ksAnnot)

public:
  static constexpr BYTE kSchema = 1;

  ksAnnot();

  using kBaseStyle::Qry_Annot;
  using kBaseStyle::Qry_Text;
  const ksAnnot* Qry_Annot() const override { return this; }

  void SetText(std::string text) { m_text = std::move(text); }
  // Always true.
  bool Qry_Text(std::string& text) const;
  // The text after the first "key=" (exact case) up to the next ";", CR or LF; empty when absent.
  std::string Qry_Value(std::string_view key) const;
  // Replaces every occurrence of the key's item (the key found without regard to case) by
  // key=value, or removes them when the value is empty; appends a new item on a line of its own;
  // then tidies doubled and dangling separators.
  void SetValue(std::string_view key, std::string_view value);
  // Every item with a key and a value, blanks trimmed; an item without "=" has the value "TRUE".
  void Qry_Values(std::map<std::string, std::string>& values) const;

  // Schema byte 1, the text, the base part.
  void Serialize(CArchive& ar) override;

private:
  std::string m_text;
};
