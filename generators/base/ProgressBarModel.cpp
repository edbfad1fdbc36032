/*
 * Holds the state of a progress window as plain values and leaves event pumping and waiting to the
 * two callables given at construction. UpdatePB does its work as four numbered steps through a
 * StepRunner, which turns an exception into a log record and a false result. A zero span therefore
 * leaves the fill visible at its former place and skips the sleep.
 */
#include "generators/base/ProgressBarModel.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/StepRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace generators {

ProgressBarModel::ProgressBarModel(ErrorClass& log, std::string source, std::function<void()> pumpEvents,
                                   std::function<void(int milliseconds)> sleep)
    : m_log(log), m_source(std::move(source)), m_pumpEvents(std::move(pumpEvents)), m_sleep(std::move(sleep))
{}

void ProgressBarModel::SetRTLLayout(const std::string& flag)
{
  std::string lower = flag;
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower != "1")
    return;
  m_rightToLeft = true;
  m_labelWidth = kBoxWidth;
}

void ProgressBarModel::UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay)
{
  // The steps end at the first failure: the update is skipped from there.
  StepRunner step(m_log, "FormItemInfoCls::UpdatePB - ", m_source);
  if (!step(1, [&] { m_pumpEvents(); }))
    return;
  if (!step(2, [&] { m_fillVisible = true; }))
    return;
  if (!step(3, [&] {
        const int span = maximum - minimum;
        if (span == 0)
          throw GeneratorError(kDivisionByZero, "Division by zero");
        // Single precision, as the bar has always been placed.
        const float width = kBoxWidth;
        // With minimum 0 and maximum 10, value 5 gives floor(-3495 + 349.5 * 5) = -1748, and value
        // 10 gives 0.
        m_fillLeft = static_cast<int>(std::floor(-width + width / static_cast<float>(span) * value));
      }))
    return;
  step(4, [&] { m_sleep(delay); });
}

}  // namespace generators
