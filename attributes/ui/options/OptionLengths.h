#pragma once
// The length texts of the options sheet: page lengths (margins, export sizes) in inches or
// centimetres, world lengths (street defaults) in feet or metres, and the text height in points or
// as a page length. The display unit follows the metric flag the sheet took when it was built.

#include <string>
#include <string_view>

class IOptionsStore;

class OptionLengths {
public:
  OptionLengths(bool metric, int worldResolution);

  // The stored text (or the default) as shown: empty stays empty, a text that parses is shown in the
  // display unit with its unit word, any other text unchanged.
  std::string ReadPageLength(const IOptionsStore& store, std::string_view section, std::string_view key,
                             std::string_view defaultText) const;
  std::string ReadWorldLength(const IOptionsStore& store, std::string_view section, std::string_view key,
                              std::string_view defaultText) const;
  // The stored text height as shown: a point size as such, else a page length, else unchanged.
  std::string ShowTextHeight(std::string_view stored) const;

  // The page's text in the display unit with a blank and the unit word; nothing is written when it
  // does not parse, so the stored value stays.
  void WritePageLength(IOptionsStore& store, std::string_view section, std::string_view key,
                       std::string_view text) const;
  void WriteWorldLength(IOptionsStore& store, std::string_view section, std::string_view key,
                        std::string_view text) const;
  // An empty text writes nothing; a bare number is a point size; a point size is written in points,
  // else a length in the display unit; a text that is neither writes nothing, so the stored one stays.
  void WriteTextHeight(IOptionsStore& store, std::string_view text, std::string_view section,
                       std::string_view key) const;

  // The text as it would be written: a page or world length, or nothing when it does not parse.
  bool FormatPageLength(std::string_view text, std::string& formatted) const;
  bool FormatWorldLength(std::string_view text, std::string& formatted) const;

private:
  bool FormatPointSize(std::string_view text, std::string& formatted) const;

  bool m_metric;
  int m_worldResolution;
};
