// What a user does to the windows of a host run (quenda-host --gui): a menu or ribbon command sent to
// the window shown last, the next file dialog answered with a path through its own controls, a click
// of the mouse at a point of the window, keys typed into the window with the focus, and a look at the
// dialog one of these opens.

#include "HostEventWatch.h"
#include "HostKeys.h"
#include "HostSession.h"
#include "HostWindowLookup.h"
#include "com/interfaces/HResult.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtk/gtk.h>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace {

using Clock = std::chrono::steady_clock;

// How often the answer looks for the dialog: a modal dialog runs a loop of its own, whose timers tick.
constexpr int kLookInterval = 50;
// How long a dialog that was answered may stay open before the answer gives up on it.
constexpr auto kDialogWait = std::chrono::seconds(20);

// The shown file chooser, or null. The toolkit keeps its file dialogs out of its own list of windows,
// so they are looked for among GTK's.
GtkWindow* ShownFileDialog()
{
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* node = windows; node && !found; node = node->next) {
    GtkWidget* widget = GTK_WIDGET(node->data);
    if (GTK_IS_FILE_CHOOSER_DIALOG(widget) && gtk_widget_get_visible(widget))
      found = GTK_WINDOW(widget);
  }
  g_list_free(windows);
  return found;
}

}  // namespace

// The path a user gives the next file dialog: a timer watches for the dialog, inside the dialog's own
// loop as well, and answers it through its own controls.
class FileDialogAnswer {
public:
  enum class State {
    Waiting,    // no file dialog has shown yet
    Seen,       // a dialog is visible; it is answered once it is on the screen
    Answered,   // the path is given and accepted; the dialog should close
    Abandoned,  // the dialog stayed open after the answer and was cancelled as its button does
  };

  explicit FileDialogAnswer(std::string path) : m_path(std::move(path))
  {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    m_timer.Start(kLookInterval);
  }

  State GetState() const { return m_state; }
  const std::string& Path() const { return m_path; }
  const std::string& Title() const { return m_title; }

private:
  void Look()
  {
    GtkWindow* dialog = ShownFileDialog();
    switch (m_state) {
    case State::Waiting:
      if (dialog)
        m_state = State::Seen;
      break;
    case State::Seen:
      // Answered once it is on the screen, as a user first sees it there.
      if (dialog && gtk_widget_get_mapped(GTK_WIDGET(dialog)))
        Answer(*dialog);
      break;
    case State::Answered:
      if (!dialog) {
        m_timer.Stop();
      } else if (Clock::now() - m_since >= kDialogWait) {
        m_state = State::Abandoned;
        m_timer.Stop();
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
      }
      break;
    case State::Abandoned:
      break;
    }
  }

  // As a user does in the dialog: its folder chosen, the file's name written into its name field (or,
  // in a dialog that opens a file, the file selected) and its accepting button pressed, through the
  // dialog's own controls. The dialog reads the path back itself, as it does for a user's click.
  void Answer(GtkWindow& dialog)
  {
    const char* title = gtk_window_get_title(&dialog);
    m_title = title ? title : "";
    m_state = State::Answered;
    m_since = Clock::now();
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(&dialog);
    const std::filesystem::path path(m_path);
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
      gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
      gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    } else {
      gtk_file_chooser_select_filename(chooser, path.c_str());
    }
    gtk_dialog_response(GTK_DIALOG(&dialog), GTK_RESPONSE_ACCEPT);
  }

  std::string m_path;
  std::string m_title;
  State m_state = State::Waiting;
  Clock::time_point m_since;
  wxTimer m_timer;
};

// A look at the dialog a step opens, as a user reads it: a timer watches, inside the dialog's own loop
// as well, for a dialog shown that was not shown when the look began; once it is on the screen its
// title and the rows of its lists are read and it is closed as its close box does.
class DialogLook {
public:
  enum class State {
    Waiting,    // no new dialog has shown yet
    Seen,       // a new dialog is visible; it is read once it is on the screen
    Read,       // read and asked to close
    Closed,     // read and gone
    Abandoned,  // read, and still open once the wait was over
  };

  DialogLook()
  {
    for (wxWindow* window : wxTopLevelWindows)
      if (window->IsShown())
        m_shownBefore.insert(window);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    m_timer.Start(kLookInterval);
  }

  State GetState() const { return m_state; }
  // Done with the dialog, or never shown one.
  bool IsSettled() const { return m_state == State::Closed || m_state == State::Abandoned; }
  // What the look read, one line a thing: the dialog's title, then each list's rows.
  const std::string& Report() const { return m_report; }
  const std::string& Title() const { return m_title; }

private:
  void Look()
  {
    switch (m_state) {
    case State::Waiting:
      m_dialog = NewDialog();
      if (m_dialog)
        m_state = State::Seen;
      break;
    case State::Seen:
      if (!m_dialog)
        m_state = State::Waiting;
      else if (m_dialog->IsShownOnScreen())
        Read(*m_dialog);
      break;
    case State::Read:
      if (!m_dialog || !m_dialog->IsShown()) {
        m_state = State::Closed;
        m_timer.Stop();
      } else if (Clock::now() - m_since >= kDialogWait) {
        m_state = State::Abandoned;
        m_timer.Stop();
      }
      break;
    case State::Closed:
    case State::Abandoned:
      break;
    }
  }

  wxDialog* NewDialog() const
  {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog && dialog->IsShown() && !dialog->IsBeingDeleted() && !m_shownBefore.contains(window))
        return dialog;
    }
    return nullptr;
  }

  void Read(wxDialog& dialog)
  {
    m_title = dialog.GetTitle().utf8_string();
    std::ostringstream report;
    report << "dialog \"" << m_title << "\"\n";
    ReadLists(dialog, report);
    m_report = report.str();
    m_state = State::Read;
    m_since = Clock::now();
    dialog.Close();
  }

  // Every list below the window, in the order of the window's children.
  static void ReadLists(const wxWindow& window, std::ostream& report)
  {
    for (const wxWindow* child : window.GetChildren()) {
      if (const auto* list = dynamic_cast<const wxControlWithItems*>(child)) {
        report << "list";
        for (unsigned int row = 0; row < list->GetCount(); ++row)
          report << " \"" << list->GetString(row).utf8_string() << "\"";
        report << "\n";
      }
      ReadLists(*child, report);
    }
  }

  std::set<const wxWindow*> m_shownBefore;
  wxWeakRef<wxDialog> m_dialog;
  State m_state = State::Waiting;
  std::string m_title;
  std::string m_report;
  Clock::time_point m_since;
  wxTimer m_timer;
};

bool HostSession::LookAtNextDialog()
{
  if (!ToolkitRuns())
    return Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
  look_ = true;
  return true;
}

bool HostSession::WithLook(const std::function<bool()>& step)
{
  std::optional<DialogLook> look;
  if (std::exchange(look_, false))
    look.emplace();
  const bool done = step();
  if (!done || !look)
    return done;
  // A modal dialog was read and closed inside the step; a modeless one may still be on its way.
  RunUntil([&look] { return look->IsSettled(); });
  switch (look->GetState()) {
  case DialogLook::State::Waiting:
  case DialogLook::State::Seen:
    return Fail(E_FAIL, "the step opened no dialog to look at");
  case DialogLook::State::Read:
  case DialogLook::State::Abandoned:
    out_ << look->Report();
    return Fail(E_FAIL, "the dialog \"" + look->Title() + "\" stayed open after it was closed");
  case DialogLook::State::Closed:
    break;
  }
  out_ << look->Report();
  return true;
}

bool HostSession::AnswerFileDialog(const std::string& path)
{
  if (!ToolkitRuns())
    return Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
  // The dialog starts in a folder of its own choosing: the path given names the file whole.
  answer_ = std::filesystem::absolute(path).string();
  return true;
}

bool HostSession::SendCommand(int command)
{
  return WithLook([&] {
    // A user clicks on what the window shows once it shows it.
    wxTopLevelWindow* window = ShownWindow(true);
    if (!window)
      return false;
    const std::string title = window->GetTitle().utf8_string();
    // The answer watches from the click on, so that its watching does not keep the window from settling.
    std::optional<FileDialogAnswer> answer;
    if (answer_)
      answer.emplace(*std::exchange(answer_, std::nullopt));
    // A menu item or a ribbon button hands the frame a command event of its number, and nothing else.
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(window);
    const bool handled = window->GetEventHandler()->SafelyProcessEvent(event);
    // The command's dialogs ran inside its handling; events it queued run before the next step.
    RunUntil([] { return true; });
    if (!handled)
      return Fail(E_FAIL, "the window \"" + title + "\" has no command " + std::to_string(command));
    out_ << "command " << command << std::endl;
    if (!answer)
      return true;
    switch (answer->GetState()) {
    case FileDialogAnswer::State::Waiting:
    case FileDialogAnswer::State::Seen:
      return Fail(E_FAIL, "command " + std::to_string(command) + " opened no file dialog to answer");
    case FileDialogAnswer::State::Abandoned:
      return Fail(E_FAIL, "the file dialog \"" + answer->Title() + "\" stayed open after the path was given");
    case FileDialogAnswer::State::Answered:
      break;
    }
    out_ << "answered \"" << answer->Title() << "\" with " << answer->Path() << std::endl;
    return true;
  });
}

bool HostSession::Click(int x, int y)
{
  return WithLook([&] {
    // A user clicks on what the window shows once it shows it.
    wxTopLevelWindow* window = ShownWindow(true);
    if (!window)
      return false;
    const std::string title = window->GetTitle().utf8_string();
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    // The point as the window's picture has it: on the window, and on the screen, which the picture is
    // clipped to.
    const wxRect area = window->GetScreenRect();
    const wxPoint onScreen = area.GetTopLeft() + wxPoint(x, y);
    if (!wxRect(area.GetSize()).Contains(x, y) || !wxDisplay(window).GetGeometry().Contains(onScreen))
      return Fail(E_INVALIDARG, "the point " + point + " lies off the window \"" + title + "\" or the screen");
    // The press and release go through the display server, which hands them to the window under the
    // pointer as it hands a user's: a window covering the point takes them instead.
    const HostEventWatch releases(*window, wxEVT_LEFT_UP);
    wxUIActionSimulator mouse;
    if (!mouse.MouseMove(onScreen) || !mouse.MouseClick())
      return Fail(E_FAIL, "the display server takes no mouse input from the host");
    if (!RunUntil([&] { return releases.Count() > 0; }))
      return Fail(E_FAIL, "the click at " + point + " did not reach the window \"" + title + "\"");
    // What the click set off runs before the next step.
    RunUntil([] { return true; });
    out_ << "click " << point << std::endl;
    return true;
  });
}

bool HostSession::Type(const std::string& text)
{
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
    return Fail(E_INVALIDARG, "the keyboard types printable ASCII characters only");
  return PressKeys("type " + text, text.size(),
                   [&text](wxUIActionSimulator& keyboard) { return keyboard.Text(text.c_str()); });
}

bool HostSession::Key(const std::string& name)
{
  const std::optional<HostKey> key = ParseHostKey(name);
  if (!key)
    return Fail(E_INVALIDARG, "no key is named " + name);
  return PressKeys("key " + name, 1,
                   [&key](wxUIActionSimulator& keyboard) { return keyboard.Char(key->code, key->modifiers); });
}

bool HostSession::PressKeys(const std::string& step, std::size_t presses,
                            const std::function<bool(wxUIActionSimulator&)>& press)
{
  return WithLook([&] {
    if (!ToolkitRuns())
      return Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
    // The keys go where a user's go: to the window with the focus, once its window has painted.
    wxWindow* focus = wxWindow::FindFocus();
    wxTopLevelWindow* window = focus ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(focus)) : nullptr;
    if (!window)
      return Fail(E_FAIL, "no window of the host has the keyboard focus");
    if (!SettleWindow(*window))
      return Fail(E_FAIL, "the window did not paint");
    const std::string title = window->GetTitle().utf8_string();
    const HostEventWatch downs(*window, wxEVT_KEY_DOWN);
    wxUIActionSimulator keyboard;
    if (!press(keyboard))
      return Fail(E_FAIL, "the display server takes no keyboard input from the host");
    if (!RunUntil([&] { return downs.Count() >= presses; }))
      return Fail(E_FAIL, "the keys of '" + step + "' did not reach the window \"" + title + "\"");
    // What the keys set off runs before the next step.
    RunUntil([] { return true; });
    out_ << step << std::endl;
    return true;
  });
}
