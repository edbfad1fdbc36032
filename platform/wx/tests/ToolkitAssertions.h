#pragma once
// For window tests: counts the toolkit's failed assertions while the object lives, instead of letting
// the program's handler report them on stderr and go on, so that a test can see that an action set off
// none. The toolkit has one handler for the process: one counter at a time. Header only: compiled by
// the window tests, which link wx.

#include <string>
#include <vector>
#include <wx/debug.h>
#include <wx/string.h>

class ToolkitAssertions {
public:
  ToolkitAssertions() : m_previous(wxSetAssertHandler(&ToolkitAssertions::Record)) { Failed().clear(); }
  ~ToolkitAssertions() { wxSetAssertHandler(m_previous); }
  ToolkitAssertions(const ToolkitAssertions&) = delete;
  ToolkitAssertions& operator=(const ToolkitAssertions&) = delete;

  // Each assertion that failed since the counter began: where, the condition and the toolkit's message.
  static const std::vector<std::string>& Seen() { return Failed(); }
  static void Clear() { Failed().clear(); }

private:
  static std::vector<std::string>& Failed()
  {
    static std::vector<std::string> failed;
    return failed;
  }
  static void Record(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
  {
    Failed().push_back(
        (file + ":" + wxString::Format("%d", line) + " " + function + ": \"" + condition + "\" " + message)
            .utf8_string());
  }

  wxAssertHandler_t m_previous;
};
