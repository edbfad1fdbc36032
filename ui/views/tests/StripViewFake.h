#pragma once
// A form entry view as the validation strip asks it, for the strip's tests: its answers are the test's
// fields, and it records the levels asked for, the items sent with 1770 and the items asked for their
// message. The problems it makes count their deletions.

#include "ui/views/ValidationStrip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace validation_strip_test {

// A problem record that counts its deletions.
class CountedProblem : public kValidationItem {
public:
  CountedProblem(int formId, std::vector<std::uint32_t> path, std::string message, int& deleted)
      : kValidationItem(formId, std::move(path), std::move(message)), m_deleted(deleted)
  {}
  ~CountedProblem() override { ++m_deleted; }

private:
  int& m_deleted;
};

struct Sent {
  int formId;
  std::vector<DWORD> path;
  std::string message;
  bool stripsOwn;
  bool operator==(const Sent&) const = default;
};

class StripViewFake : public IValidationStripView {
public:
  bool HasDocument() const override { return document; }
  void CollectProblems(int level, std::vector<std::unique_ptr<kValidationItem>>& problems) override
  {
    levels.push_back(level);
    for (const kValidationItem& problem : rules)
      problems.push_back(
          std::make_unique<CountedProblem>(problem.formId, problem.idPath, problem.message, deletedProblems));
  }
  bool HasWindow() const override { return window; }
  void FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const override
  {
    drawingId = boundDrawing;
    path = focus;
  }
  bool ValidationMessageAt(const std::vector<DWORD>& path, std::string& message) override
  {
    ++messageQuestions;
    const auto found = itemMessages.find(path);
    if (found == itemMessages.end())
      return false;
    message = found->second;
    return true;
  }
  void GoToItem(const kValidationItem& item) override
  {
    sent.push_back({item.formId, std::vector<DWORD>(item.idPath.begin(), item.idPath.end()), item.message,
                    dynamic_cast<const CountedProblem*>(&item) != nullptr});
  }

  bool document = true;
  bool window = true;
  DWORD boundDrawing = 0;
  std::vector<DWORD> focus;
  std::vector<kValidationItem> rules;
  std::map<std::vector<DWORD>, std::string> itemMessages;
  std::vector<int> levels;
  std::vector<Sent> sent;
  int messageQuestions = 0;
  int deletedProblems = 0;
};

}  // namespace validation_strip_test
