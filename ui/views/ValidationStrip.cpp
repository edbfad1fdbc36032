#include "ui/views/ValidationStrip.h"

#include "core/language/LoadResString.h"

void ValidationStrip::Validate()
{
  m_focusPath.clear();
  if (!m_view.HasDocument())
    return;
  m_problems.clear();
  m_current = -1;
  m_view.CollectProblems(kValidationLevel, m_problems);
  if (!m_problems.empty()) {
    Next();
    return;
  }
  m_nextEnabled = false;
  if (!m_view.HasWindow())
    return;
  m_view.FocusedItem(m_focusDrawingId, m_focusPath);
  m_message = {LoadResString(kStrNoErrors), kCleanColour, kTextFormat};
  if (m_focusPath.empty())
    return;
  // The focus goes back to the item that had it; the record lives only for the call.
  const kValidationItem back(static_cast<int>(m_focusDrawingId), m_focusPath, std::string());
  m_view.GoToItem(back);
}

void ValidationStrip::Next()
{
  if (m_problems.empty()) {
    Validate();
    return;
  }
  const int last = static_cast<int>(m_problems.size()) - 1;
  if (m_current < -1 || m_current >= last) {
    m_message.text.clear();
  } else {
    ++m_current;
    const kValidationItem& problem = *m_problems[static_cast<std::size_t>(m_current)];
    m_message.text = problem.message;
    m_view.GoToItem(problem);
  }
  m_message.colour = kProblemColour;
  m_message.format = kTextFormat;
  m_nextEnabled = m_current < last;
}

void ValidationStrip::IdleUpdate()
{
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  if (m_view.HasWindow()) {
    m_view.FocusedItem(drawingId, path);
    // The focus is still on the item the last validation without problems went back to: the green
    // text stays, in its colour.
    if (!path.empty() && path == m_focusPath)
      return;
  }
  m_message.colour = kProblemColour;
  m_message.format = kTextFormat;
  std::string text;
  // An item speaks only after a validation that found problems.
  if (drawingId != 0 && !path.empty() && !m_problems.empty())
    m_view.ValidationMessageAt(path, text);
  m_message.text = std::move(text);
}
