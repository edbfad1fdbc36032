#pragma once
// What the validation strip of the form entry view decides, without its window: "Validate" runs the
// rules of every form item of the casebook and shows the first problem, "Next >>" (and command 40047)
// the next one, each time asking the view to go to the problem's item; a validation without problems
// says so in green and sends the focus back to the item that had it; while the user moves through the
// form, the idle update shows the focused item's own message. The strip owns the problems; the view
// gets each one only for the length of the call.

#include "afx/WinTypes.h"
#include "core/seams/model/kValidationItem.h"

#include <memory>
#include <string>
#include <vector>

// What the strip asks of the form entry view it sits in.
class IValidationStripView {
public:
  virtual ~IValidationStripView() = default;
  virtual bool HasDocument() const = 0;
  // The failed validations of every form item of the casebook at the level, appended.
  virtual void CollectProblems(int level, std::vector<std::unique_ptr<kValidationItem>>& problems) = 0;
  // Whether the view's window exists.
  virtual bool HasWindow() const = 0;
  // The form entry window's bound drawing (0 without one) and the id path of its focused item (empty
  // without one).
  virtual void FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const = 0;
  // The validation message of the form item at the path of the bound drawing, into `message`; false
  // when no form item is there.
  virtual bool ValidationMessageAt(const std::vector<DWORD>& path, std::string& message) = 0;
  // Message 1770: the view goes to the item (switching to its form first); the item is the strip's.
  virtual void GoToItem(const kValidationItem& item) = 0;
};

class ValidationStrip {
public:
  // Each problem of every form item is asked for.
  static constexpr int kValidationLevel = 32;
  // Problems red, RGB 255, 0, 0; a validation without problems green; on white.
  static constexpr COLORREF kProblemColour = 0x0000FF;
  static constexpr COLORREF kCleanColour = 0x008000;
  static constexpr COLORREF kBackground = 0xFFFFFF;
  // Single line, vertically centred, no prefix.
  static constexpr UINT kTextFormat = 0x824;
  // "Validation Complete. No errors found."
  static constexpr UINT kStrNoErrors = 8302;

  explicit ValidationStrip(IValidationStripView& view) : m_view(view) {}

  // The message as the strip's static shows it.
  struct Message {
    std::string text;
    COLORREF colour = kProblemColour;
    UINT format = kTextFormat;
  };

  // Command 5029.
  void Validate();
  // Commands 4951 and 40047; with no problems, Validate.
  void Next();
  // Message 1725.
  void IdleUpdate();

  const Message& GetMessage() const { return m_message; }
  bool IsNextEnabled() const { return m_nextEnabled; }
  int CurrentIndex() const { return m_current; }
  const std::vector<std::unique_ptr<kValidationItem>>& Problems() const { return m_problems; }

private:
  IValidationStripView& m_view;
  Message m_message;
  bool m_nextEnabled = false;
  std::vector<std::unique_ptr<kValidationItem>> m_problems;
  // −1 before the first problem is shown.
  int m_current = -1;
  // The item that had the focus when a validation found no problem.
  DWORD m_focusDrawingId = 0;
  std::vector<DWORD> m_focusPath;
};
