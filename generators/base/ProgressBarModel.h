#pragma once
// What the progress window shows, without the window: its caption, its status line and the fill of
// its bar, in twips as the window is laid out. The window (generators/ui) mirrors it; with no display
// the run keeps the model alone.

#include "generators/base/ErrorClass.h"

#include <cstdint>
#include <functional>
#include <string>

namespace generators {

class ProgressBarModel {
public:
  // The window, the status label and the bar's box, in twips (15 a pixel).
  static constexpr int kWindowWidth = 3990;
  static constexpr int kWindowHeight = 1050;
  static constexpr int kLabelLeft = 240;
  static constexpr int kLabelTop = 240;
  static constexpr int kBoxLeft = 240;
  static constexpr int kBoxTop = 600;
  static constexpr int kBoxWidth = 3495;
  static constexpr int kBoxHeight = 300;

  // `pumpEvents` lets pending window events run; `sleep` waits the milliseconds given. `source` names
  // the program in the records of failures.
  ProgressBarModel(ErrorClass& log, std::string source, std::function<void()> pumpEvents,
                   std::function<void(int milliseconds)> sleep);

  void SetCaption(std::string text) { m_caption = std::move(text); }
  void SetAutomationCaption(std::string text) { m_automationCaption = std::move(text); }
  // "1" (in any case) lays the window out right to left: the status label right-aligned across the
  // bar's width. Any other flag changes nothing.
  void SetRTLLayout(const std::string& flag);
  // Lets pending events run, shows the fill and places its left edge at floor(-W + W / (maximum -
  // minimum) * value) in single precision (W the box's width; the minimum is not taken from the
  // value), then sleeps the delay. A failure (a maximum equal to the minimum) is logged with the
  // prefix "FormItemInfoCls::UpdatePB - " and the rest of the update skipped.
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay);
  void ClosePB() { m_closed = true; }

  const std::string& Caption() const { return m_caption; }
  const std::string& AutomationCaption() const { return m_automationCaption; }
  bool RightToLeft() const { return m_rightToLeft; }
  // The status label's width, 0 while it sizes itself to its text.
  int LabelWidth() const { return m_labelWidth; }
  bool FillVisible() const { return m_fillVisible; }
  int FillLeft() const { return m_fillLeft; }
  bool Closed() const { return m_closed; }

private:
  ErrorClass& m_log;
  std::string m_source;
  std::function<void()> m_pumpEvents;
  std::function<void(int)> m_sleep;
  std::string m_caption;
  std::string m_automationCaption = "Creating presentation";
  bool m_rightToLeft = false;
  int m_labelWidth = 0;
  bool m_fillVisible = false;
  int m_fillLeft = 0;
  bool m_closed = false;
};

}  // namespace generators
