#pragma once
// Stand-in form items for print output, installed for the fake's lifetime: an item's value is its
// property 5000 (kFakeValueProperty); a rich text keeps its lines in property 5002 and lays out one
// line per 100 world units of its frame, which is the stand-in's bounds.

#include "drawing/output/FormOutputServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "geometry/SRect.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

constexpr WORD kFakeRichTextProperty = 5002;
constexpr std::int32_t kFakeLineHeight = 100;

// "line" `count` times, one a line.
inline std::string FakeRichTextLines(std::size_t count)
{
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += i == 0 ? "line" : "\nline";
  return text;
}

class FakeFormOutput {
public:
  FakeFormOutput()
  {
    FormRowServices rows = GetFormRowServices();
    m_savedRows = rows;
    rows.formItemValueText = [](kShape& item) { return std::optional(item.Qry_Property(kFakeValueProperty)); };
    rows.richTextItemText = [](kShape& item) { return std::optional(item.Qry_Property(kFakeRichTextProperty)); };
    rows.setRichTextItemText = [](kShape& item, const std::string& text) {
      std::string lines = text;
      lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
      item.SetProperty(kFakeRichTextProperty, lines);
    };
    SetFormRowServices(rows);
    FormOutputServices output;
    output.setFrame = [](kShape& item, const SRect& frame) { dynamic_cast<FakeMember&>(item).bounds = frame; };
    output.layoutRichText = [](kShape& item, const kDgmScale&, CDC&, int from, std::int32_t& height) {
      const std::string text = item.Qry_Property(kFakeRichTextProperty);
      const std::int64_t lines = text.empty() ? 0 : std::count(text.begin(), text.end(), '\n') + 1;
      const std::int64_t fit = item.Qry_Bounds().Height() / kFakeLineHeight;
      const std::int64_t rest = lines - from;
      if (rest <= fit) {
        height = static_cast<std::int32_t>(rest * kFakeLineHeight);
        return 0;
      }
      height = static_cast<std::int32_t>(fit * kFakeLineHeight);
      return static_cast<int>(from + fit);
    };
    m_savedOutput = SetFormOutputServices(output);
  }
  ~FakeFormOutput()
  {
    SetFormRowServices(m_savedRows);
    SetFormOutputServices(m_savedOutput);
  }
  FakeFormOutput(const FakeFormOutput&) = delete;
  FakeFormOutput& operator=(const FakeFormOutput&) = delete;

private:
  FormRowServices m_savedRows;
  FormOutputServices m_savedOutput;
};
