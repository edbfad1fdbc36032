#pragma once
// The progress form as the generator's run and its slide builder drive it, whether a window shows it
// or, with no display, its model alone (HeadlessProgressForm).

#include "generators/base/ProgressBarModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace generators {

class ProgressForm {
public:
  virtual ~ProgressForm() = default;
  virtual void SetAutomationCaption(std::string text) = 0;
  virtual void SetCaption(std::string text) = 0;
  virtual void SetRTLLayout(const std::string& flag) = 0;
  // Shows the form without waiting for it.
  virtual void Show() = 0;
  virtual void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay) = 0;
  virtual void ClosePB() = 0;
};

// The form's model alone, for runs without a display and for tests.
class HeadlessProgressForm : public ProgressForm {
public:
  HeadlessProgressForm(ErrorClass& log, std::string source, std::function<void(int milliseconds)> sleep)
      : m_model(
            log, std::move(source), [] {}, std::move(sleep))
  {}

  void SetAutomationCaption(std::string text) override { m_model.SetAutomationCaption(std::move(text)); }
  void SetCaption(std::string text) override { m_model.SetCaption(std::move(text)); }
  void SetRTLLayout(const std::string& flag) override { m_model.SetRTLLayout(flag); }
  void Show() override {}
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay) override
  {
    m_model.UpdatePB(value, minimum, maximum, delay);
  }
  void ClosePB() override { m_model.ClosePB(); }

  const ProgressBarModel& Model() const { return m_model; }

private:
  ProgressBarModel m_model;
};

}  // namespace generators
