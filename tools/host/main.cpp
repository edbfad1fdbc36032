// quenda-host: a small container that registers modules, creates their objects by ProgID and drives
// them through automation from its command line or a script.

#include "GuiHost.h"
#include "HostScript.h"
#include "HostSession.h"
#include "com/interfaces/HResult.h"
#include "com/modules/ServerModule.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifndef QUENDA_VERSION
#error "QUENDA_VERSION must be defined by the build"
#endif

namespace {

// One text serves both --help, on standard output, and a wrong command line, on standard error.
// The adjacent literals join into a single string, so a new line of help needs its own \n.
constexpr const char* kUsage =
    "usage: quenda-host --version\n"
    "       quenda-host register PATH | unregister PATH\n"
    "       quenda-host call PROGID MEMBER [ARGUMENT...]\n"
    "       quenda-host run SCRIPT        (- reads the script from standard input)\n"
    "       quenda-host --gui COMMAND...  (runs the command in a window event loop, which ends\n"
    "                                      when the last window closes)\n"
    "\n"
    "Arguments: 123 (integer), 1.5 (double), true/false, \"text\" or a bare word (string),\n"
    "@file (the file's bytes as a byte array), >file (write a byte-array result to the file).\n"
    "A member is a name or #DISPID. The registry is $QUENDA_REGISTRY_FILE, else\n"
    "quenda/registry.reg in the user's configuration folder.\n"
    "\n"
    "A script has one command a line; blank lines and lines starting with # are skipped:\n"
    "  create VARIABLE PROGID              makes an object and names it\n"
    "  call VARIABLE MEMBER [ARGUMENT...]  calls a method and prints its result\n"
    "  get VARIABLE PROPERTY [ARGUMENT...] prints a property's value\n"
    "  set VARIABLE PROPERTY VALUE         sets a property\n"
    "  save VARIABLE FILE                  saves its properties into a property-bag file\n"
    "  load VARIABLE PROGID FILE           makes an object with the properties of the file\n"
    "  page VARIABLE INDEX                 shows its property page INDEX (0 its first; --gui)\n"
    "  target VARIABLE OBJECT FILE         opens a printing target, a PDF page (letter, 600 dpi), through\n"
    "                                      the module of OBJECT; $VARIABLE as an argument is its handle\n"
    "  close VARIABLE                      finishes the target's file\n"
    "  printer OBJECT NAME [PAPER]         adds a file printer (PAPER letter, the default, a4 or legal;\n"
    "                                      600 dpi) through the module of OBJECT, whose jobs become\n"
    "                                      NAME-1.pdf, ... in this folder\n"
    "  picture FILE                        waits until the window shown last has painted, then writes\n"
    "                                      what the screen shows of it as a PNG file (--gui)\n"
    "  answer FILE                         the next command's file dialog is answered with FILE through\n"
    "                                      its own controls, as a user does (--gui)\n"
    "  command NUMBER                      sends the window shown last the command its menu or ribbon\n"
    "                                      sends (--gui)\n"
    "  click X Y                           clicks the mouse at the point of the window shown last (--gui)\n"
    "  type TEXT                           types the rest of the line into the window with the focus\n"
    "                                      through the display server, as a user's keyboard does (--gui)\n"
    "  key NAME                            presses the key of the name there: Enter, F7, Ctrl+A, ... (--gui)\n"
    "  look                                the dialog the next command, click or key opens is read once it\n"
    "                                      shows: its title and the rows of its lists are printed, then it\n"
    "                                      is closed as its close box does (--gui)\n"
    "  dismiss                             closes the window shown last as its close box does (--gui)\n"
    "  release VARIABLE                    lets the object go (and closes its pages)\n"
    "  echo [TEXT...]                      prints the text\n"
    "A failed call is reported and the script goes on (exit status 1); a line that is no command\n"
    "stops it with its line number (exit status 2). For example:\n"
    "  create control ZQT6X.ZQT6CtlStd.1\n"
    "  call control Version\n"
    "  echo done\n";

// Returns the exit status as well as printing, so that a caller can end with "return Usage()".
// Status 2 means the command line was not understood, as against 1 for a command that was tried
// and failed.
int Usage()
{
  std::cerr << kUsage;
  return 2;
}

// Loads the module at the path and runs its registration or its removal, depending on the flag.
// Success and failure are both reported on standard output; the exit status, 0 or 1, tells them
// apart.
int Register(const std::string& path, bool registering)
{
  std::string error;
  const auto module = ServerModule::Load(path, error);
  if (!module) {
    // A failed load yields a text but no HRESULT, so CO_E_DLLNOTFOUND stands for whatever kept the
    // module from loading and the text after it gives the detail.
    std::cout << "error " << HResultText(CO_E_DLLNOTFOUND) << ": " << error << std::endl;
    return 1;
  }
  const HRESULT hr = registering ? module->RegisterServer() : module->UnregisterServer();
  if (FAILED(hr)) {
    // The module may have no reason to give; the message then ends after its path, without a
    // trailing colon.
    const std::string reason = module->RegistrationError();
    std::cout << "error " << HResultText(hr) << ": " << (registering ? "DllRegisterServer" : "DllUnregisterServer")
              << " failed for " << module->Path().string() << (reason.empty() ? "" : ": " + reason) << std::endl;
    return 1;
  }
  std::cout << (registering ? "registered " : "unregistered ") << module->Path().string() << std::endl;
  return 0;
}

// Picks the command by its first word and its number of arguments, and returns the process's exit
// status. A known word with the wrong count matches no branch and falls through to the usage text:
// "register" without a path ends there, and so does "--version" with anything after it. The --gui
// flag must be gone by now, since it is no command here.
int RunCommand(const std::vector<std::string>& args)
{
  // Must come before args[0] is read: the list is empty when the program is started bare or with
  // --gui alone.
  if (args.empty())
    return Usage();
  const std::string& command = args[0];
  if (command == "--version" && args.size() == 1) {
    std::cout << "quenda-host " << QUENDA_VERSION << std::endl;
    return 0;
  }
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  // The count is checked first, so args[1] exists; the comparison then passes true for "register"
  // and false for "unregister".
  if ((command == "register" || command == "unregister") && args.size() == 2)
    return Register(args[1], command == "register");
  if (command == "call" && args.size() >= 3) {
    HostSession session(std::cout);
    // The session finds objects by variable name, so the single object gets a fixed one, "object",
    // which the call below must repeat. If it cannot be created, the call is not tried.
    if (!session.Create("object", args[1]))
      return 1;
    // What follows the member name becomes the call's arguments. With exactly three words, as in
    // "call PROGID Version", the range is empty and the member is called without any.
    return session.Call("object", args[2], {args.begin() + 3, args.end()}) ? 0 : 1;
  }
  if (command == "run" && args.size() == 2) {
    HostSession session(std::cout);
    if (args[1] == "-")
      return RunHostScript(std::cin, "-", session, std::cerr);
    std::ifstream script(args[1]);
    // An unreadable script gives status 2, not 1, and its message goes to standard error, apart
    // from the output of the session on standard output.
    if (!script) {
      std::cerr << "quenda-host: cannot read " << args[1] << std::endl;
      return 2;
    }
    return RunHostScript(script, args[1], session, std::cerr);
  }
  return Usage();
}

}  // namespace

// Drops the program's name, then runs the command either directly or inside the window event loop.
// --gui counts only as the first argument; further along it is left in the list like any other
// word.
int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--gui") {
    const std::vector<std::string> command(args.begin() + 1, args.end());
    // The lambda holds a reference to the local command list, so it has to run before RunWithGui
    // returns. The flag is stripped from that list alone: argc and argv are passed on whole.
    return RunWithGui(argc, argv, [&command] { return RunCommand(command); });
  }
  return RunCommand(args);
}
