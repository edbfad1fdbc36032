#pragma once
// The save dialog replaced, while the object lives, by one that records what it proposes and answers
// with a file (an empty answer cancels).

#include "core/seams/desktop/FilePrompt.h"

#include <string>
#include <vector>

class RecordingPrompter {
public:
  explicit RecordingPrompter(std::string answer)
      : m_previous(SetFilePrompter([this, answer](const FilePromptRequest& request, std::string& path) {
          requests.push_back(request);
          path = answer;
          return !answer.empty();
        }))
  {}
  ~RecordingPrompter() { SetFilePrompter(m_previous); }
  RecordingPrompter(const RecordingPrompter&) = delete;
  RecordingPrompter& operator=(const RecordingPrompter&) = delete;

  std::vector<FilePromptRequest> requests;

private:
  FilePrompter m_previous;
};
