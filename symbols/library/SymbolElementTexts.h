#pragma once
// The texts of a symbol record's elements, read in one pass over the children of its "Symbol" element
// (the cursor's main), each name taking the text of its first element. A record has about twenty
// children and its reader asks for about fifteen of them: looking each up from the first child walked
// the record fifteen times. Elements given as localizeable take the text of their first "LocText"
// child instead. The cursor's positions are as they were after the pass.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class XmlCursor;

class SymbolElementTexts {
public:
  enum class Texts {
    kPlain,
    // Description, Text and PropBarLabelText hold their text in a "LocText" child.
    kLocalizeable,
  };

  SymbolElementTexts(XmlCursor& xml, Texts texts);

  // The first element's text; the fallback when there is no such element or its text is empty.
  std::string String(std::string_view name, const std::string& fallback) const;
  // Its leading whole number, as XmlUtil::LeadingInt reads it; the fallback as for String.
  std::int32_t Int(std::string_view name, std::int32_t fallback) const;

private:
  static constexpr std::array<std::string_view, 17> kNames = {
      "Filename",         "MetadataFilename", "Type",       "Command",     "SubCommand",  "CommandType",
      "PropBarProfileName", "RingOrder",      "RingFilenamePrev", "RingFilenameNext", "RingOnly", "SortWeight",
      "Description",      "Text",             "PropBarLabelText", "ResizeDelta", "UnitLabel",
  };

  static std::size_t IndexOf(std::string_view name);

  std::array<std::optional<std::string>, kNames.size()> m_texts;
};
