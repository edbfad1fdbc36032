#pragma once
// The objects a host run creates, by variable name, and the calls made on them. Every result, dispatch
// exception, failure and event is printed to one stream:
//   <value>                          the result of a call or get (nothing for a call without result)
//   wrote <n> bytes to <file>        a byte-array result sent to a file with >file
//   exception <code>: <description>  a dispatch exception (the application code, or the HRESULT)
//   error <HRESULT> <name>: <what>   any other failure
//   event <Name>(<arguments>)        an event of an object
//   target <variable> <handle>       a printing target opened
//   closed <variable>                a printing target finished
//   picture <w>x<h> <file>           a picture of a window written
//   closed window <title>            a window closed
//   command <number>                 a command sent to a window
//   answered "<title>" with <path>   a file dialog answered
//   type <text>, key <name>          keys typed into the focused window
//   dialog "<title>"                 a dialog looked at, then its lists:
//   list "<row>" "<row>" ...         the rows of one list of it, in order
// Each operation returns false when it failed.

#include "com/interfaces/IConnectionPoint.h"
#include "com/interfaces/IDispatch.h"
#include "com/interfaces/IPropertyBag.h"
#include "com/interfaces/IPropertyPage.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CEventSink;
class ServerModule;
class wxTopLevelWindow;
class wxUIActionSimulator;

class HostSession {
public:
  explicit HostSession(std::ostream& out) : out_(out) {}
  ~HostSession();  // releases every object and unloads modules no longer used
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Creates an object of the class registered under progId and connects to its default events.
  bool Create(const std::string& variable, const std::string& progId);
  bool Release(const std::string& variable);
  // A member is named, or given as "#<dispatch identifier>". Arguments are typed tokens (HostArgument.h).
  bool Call(const std::string& variable, const std::string& member, const std::vector<std::string>& arguments);
  bool Get(const std::string& variable, const std::string& member, const std::vector<std::string>& arguments);
  bool Set(const std::string& variable, const std::string& member, const std::string& value);

  // Saves the object's properties (IPersistPropertyBag) into a property-bag file
  // (com/propertybags/PropertyBagText.h); prints "saved <n> properties to <file>".
  bool SaveProperties(const std::string& variable, const std::string& path);
  // Creates an object of progId as Create does and loads its properties from a property-bag file in
  // place of its defaults; a file that does not read whole loads nothing and fails.
  bool LoadProperties(const std::string& variable, const std::string& progId, const std::string& path);

  // Shows the object's property page of that index (0 its first) in a window of its own, without
  // waiting; prints "page <caption>". The page closes when the user closes it or the object is let go.
  bool ShowPropertyPage(const std::string& variable, int index);

  // Opens a printing target on the file through the module that serves the object's class: one page
  // of a PDF document, letter paper at 600 dpi, which is the printing context a control container
  // hands its controls. "$<variable>" as an argument of a call, get or set passes its handle number.
  bool OpenTarget(const std::string& variable, const std::string& objectVariable, const std::string& path);
  // Closes the target, which finishes its file.
  bool CloseTarget(const std::string& variable);

  // Adds a file printer named `name` taking the paper ("letter", "a4" or "legal", in any case) at 600
  // dpi through the module that serves the object's class: printing to it writes
  // "<name>-<job number>.pdf" into the current folder, and the file printers stand for the system's
  // printers of that module from then on. Another paper is refused before the module is asked.
  bool AddFilePrinter(const std::string& objectVariable, const std::string& name, const std::string& paper);

  // Waits until the top-level window shown last has painted all it shows (its queued events and idle
  // passes run, its paints done and nothing left to do), then writes what the screen shows of it into
  // a PNG file. Needs the toolkit's main loop (quenda-host --gui).
  bool SaveWindowPicture(const std::string& path);
  // Closes the top-level window shown last as its close box does, and waits until it is gone (--gui).
  bool CloseWindow();

  // Sends the window shown last the command of that number as its menu or ribbon does (--gui);
  // prints "command <number>", then "answered \"<dialog title>\" with <path>" when it answered a dialog.
  bool SendCommand(int command);
  // Arms the answer to the next file dialog, which the next command must open: the path, made
  // absolute, is given to the dialog through its own controls and accepted, as a user does (--gui).
  bool AnswerFileDialog(const std::string& path);
  // Clicks the left mouse button at the point (x, y) of the window shown last, in pixels from its
  // top-left corner as its picture shows them, once it has painted: the pointer moves there and the
  // button goes down and up through the display server, as a user's mouse does, and the step waits
  // until the window has had the release (--gui). Prints "click <x> <y>".
  bool Click(int x, int y);
  // Types the text into the window with the keyboard focus, one key a character, through the display
  // server as a user's keyboard does; the step waits until the window has had the keys (--gui). Fails
  // when no window of the host has the focus or none takes the keys. Prints "type <text>".
  bool Type(const std::string& text);
  // Presses and releases the key of that name ("Enter", "F7", "Ctrl+A"; HostKeys.h), the same way.
  // Prints "key <name>".
  bool Key(const std::string& name);
  // Arms a look at the dialog the next command, click or key opens: once the dialog shows, its title
  // and the rows of each of its lists are printed after that step's own line, and the dialog is closed
  // as its close box does, which ends a modal dialog's loop. That step fails when it opens no dialog
  // or the dialog stays open (--gui).
  bool LookAtNextDialog();

  // The stream everything is printed to, for text a script echoes between calls.
  std::ostream& Output() { return out_; }

private:
  struct Object {
    IDispatch* dispatch = nullptr;
    CLSID clsid{};
    IConnectionPoint* events = nullptr;
    DWORD cookie = 0;
    std::vector<IPropertyPage*> pages;
  };

  Object* Find(const std::string& variable);
  bool Resolve(Object& object, const std::string& member, DISPID& dispid);
  bool Invoke(const std::string& variable, const std::string& member, WORD flags,
              const std::vector<std::string>& tokens);
  void Connect(Object& object);
  void Disconnect(Object& object);
  // Closes and lets go of the object's pages.
  static void ClosePages(Object& object);
  bool Fail(HRESULT hr, const std::string& what);
  // The window shown last, once it has painted when `painted` is asked for; null, with the reason
  // recorded, without the toolkit, without a shown window or when it does not paint.
  wxTopLevelWindow* ShownWindow(bool painted);
  // Runs the key presses of the step (`presses` key downs at least) into the window with the focus and
  // waits until it has had them.
  bool PressKeys(const std::string& step, std::size_t presses, const std::function<bool(wxUIActionSimulator&)>& press);
  // Runs the window step, watching for the dialog it opens when a look is armed, and prints what the
  // look saw after the step's own line.
  bool WithLook(const std::function<bool()>& step);
  // The object's persistence interface (a reference the caller releases), or null after a failure.
  IPersistPropertyBag* PersistenceOf(const std::string& variable);

  struct Target {
    std::shared_ptr<ServerModule> module;
    int (*close)(long handle) = nullptr;
    long handle = 0;
  };
  // The tokens with each "$<target>" replaced by the target's handle number.
  std::vector<std::string> WithTargets(const std::vector<std::string>& tokens) const;

  std::ostream& out_;
  std::map<std::string, Object> objects_;
  std::map<std::string, Target> targets_;
  // The path that answers the next command's file dialog.
  std::optional<std::string> answer_;
  // Whether the next window step's dialog is looked at.
  bool look_ = false;
};
