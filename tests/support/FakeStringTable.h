#pragma once
// Installs a table of numbered strings as the string source for one test and restores the previous
// source afterwards. Holds the unit words and unit names of the English library.

#include "core/language/LoadResString.h"

#include <map>
#include <string>

class FakeStringTable {
public:
  FakeStringTable() : m_previous(GetStringSource())
  {
    SetStringSource([this](UINT number) {
      const auto it = m_strings.find(number);
      return it == m_strings.end() ? std::string() : it->second;
    });
  }
  ~FakeStringTable() { SetStringSource(m_previous); }
  FakeStringTable(const FakeStringTable&) = delete;
  FakeStringTable& operator=(const FakeStringTable&) = delete;

  void Set(UINT number, std::string text) { m_strings[number] = std::move(text); }

private:
  StringSource m_previous;
  std::map<UINT, std::string> m_strings{
      {6630, "IN|INCH|\""},
      {6631, "CM|CENTIMETER"},
      {6632, "PIX"},
      {6635, "in"},
      {6636, "cm"},
      {6637, "pixel"},
      {6641, "FT|FOOT|FEET|'"},
      {6642, "IN|INCH|\""},
      {6644, "CM|CENTIMETER"},
      {6645, "M|METER"},
      {6647, "PIX"},
      {6648, "PT|POINT|PTS"},
      {6650, "m"},
      {6651, "cm"},
      {6652, "ft"},
      {6653, "'"},
      {6655, "in"},
      {6656, "\""},
      {6658, "pixels"},
      {6659, "Pts"},
      {6660, "Drawing scale: 1 "},
      {6661, "\r\nResolution: %1 logical units per "},
  };
};
