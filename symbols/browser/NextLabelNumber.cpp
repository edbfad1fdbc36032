/*
 * Reads and writes a counter that lives in the drawing, asking the callback for the drawing on
 * each access instead of keeping a pointer. Typed text and spin steps both store through Set.
 */
#include "symbols/browser/NextLabelNumber.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "drawing/drawings/kDrawing.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

NextLabelNumber::NextLabelNumber(std::function<kDrawing*()> drawing) : m_drawing(std::move(drawing)) {}

int NextLabelNumber::Get() const
{
  const kDrawing* drawing = m_drawing ? m_drawing() : nullptr;
  if (drawing == nullptr)
    return 0;
  const int number = drawing->Qry_PropertyInt(kProperty);
  return number == 0 ? 1 : number;
}

std::string NextLabelNumber::GetText() const
{
  return std::to_string(Get());
}

void NextLabelNumber::Set(int number)
{
  kDrawing* drawing = m_drawing ? m_drawing() : nullptr;
  if (drawing == nullptr)
    return;
  drawing->SetPropertyInt(kProperty, number);
  m_cached = number;
}

bool NextLabelNumber::TakeText(const std::string& text)
{
  // Tested first because atoi also answers 0 for text that is no number. "12a" is taken as 12;
  // "abc" and an empty text reach the message.
  if (text == "0") {
    Set(0);
    return true;
  }
  const int number = std::atoi(text.c_str());
  if (number != 0) {
    Set(number);
    return true;
  }
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessageId(kNotNumericMessage, MB_OK);
  return false;
}

std::string NextLabelNumber::Step(int delta)
{
  // 64 bits: a step cannot overflow the counter's arithmetic.
  long long number = static_cast<long long>(Get()) - delta;
  if (number < 1)
    number = 0;
  if (number > INT32_MAX)
    number = INT32_MAX;
  // Stepping down from 1 stores 0, which GetText then shows as "1".
  Set(static_cast<int>(number));
  return GetText();
}
