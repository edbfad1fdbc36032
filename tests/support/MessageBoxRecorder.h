#pragma once
// Message boxes recorded instead of shown while the object lives, each answered with one fixed
// button; the earlier sink is restored afterwards.

#include "afx/MessageBox.h"

#include <string>
#include <utility>
#include <vector>

class MessageBoxRecorder {
public:
  explicit MessageBoxRecorder(int answer = IDOK)
      : m_previous(SetMessageBoxSink([this, answer](const std::string& text, const std::string& caption, UINT type) {
          shown.push_back({text, type});
          captions.push_back(caption);
          return answer;
        }))
  {}
  ~MessageBoxRecorder() { SetMessageBoxSink(m_previous); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The texts of the boxes, in the order shown.
  std::vector<std::string> Texts() const
  {
    std::vector<std::string> texts;
    for (const auto& box : shown)
      texts.push_back(box.first);
    return texts;
  }

  std::vector<std::pair<std::string, UINT>> shown;  // text and type of each box, in order
  std::vector<std::string> captions;                // the title of each box, in the same order

private:
  MessageBoxSink m_previous;
};
