/*
 * Reads a script line by line, splits each line into tokens and hands them to the session
 * operation whose name and token count fit. A branch checks its numbers before converting them, so
 * a line that fits no branch stops the run with 2, while an operation that returns false only
 * turns the final result into 1. The lines share the session's state, so their order matters: an
 * object must exist before it is called.
 */
#include "HostScript.h"

#include "HostArgument.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace {

// A number of at most `digits` decimal digits, as the script's numeric arguments are written.
bool IsDigits(const std::string& token, std::size_t digits)
{
  return !token.empty() && token.size() <= digits &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsPageIndex(const std::string& token)
{
  // Allows 0 to 999; whether the object has such a page is left to ShowPropertyPage.
  return IsDigits(token, 3);
}

// A command number as menus carry them: 1 to 65535.
bool IsCommandNumber(const std::string& token)
{
  // The five-digit limit keeps stoi in range, and the test of the first digit refuses 0 as well as
  // padded forms such as "007".
  return IsDigits(token, 5) && token[0] != '0' && std::stoi(token) <= 65535;
}

// A pixel of a window: 0 to 99999.
bool IsPixel(const std::string& token)
{
  return IsDigits(token, 5);
}

}  // namespace

int RunHostScript(std::istream& script, const std::string& name, HostSession& session, std::ostream& error)
{
  bool failed = false;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
      continue;
    std::vector<std::string> tokens;
    std::string problem;
    if (!SplitHostLine(line, tokens, problem)) {
      error << name << ":" << number << ": " << problem << std::endl;
      return 2;
    }
    const std::string& command = tokens[0];
    // Holds the arguments after the variable and member. The min keeps the start inside the vector
    // for shorter lines, which then get an empty list.
    const std::vector<std::string> rest(tokens.begin() + std::min<size_t>(tokens.size(), 3), tokens.end());
    bool ok = true;
    if (command == "create" && tokens.size() == 3) {
      ok = session.Create(tokens[1], tokens[2]);
    } else if (command == "call" && tokens.size() >= 3) {
      ok = session.Call(tokens[1], tokens[2], rest);
    } else if (command == "get" && tokens.size() >= 3) {
      ok = session.Get(tokens[1], tokens[2], rest);
    } else if (command == "set" && tokens.size() == 4) {
      ok = session.Set(tokens[1], tokens[2], tokens[3]);
    } else if (command == "save" && tokens.size() == 3) {
      ok = session.SaveProperties(tokens[1], tokens[2]);
    } else if (command == "load" && tokens.size() == 4) {
      ok = session.LoadProperties(tokens[1], tokens[2], tokens[3]);
    } else if (command == "page" && tokens.size() == 3 && IsPageIndex(tokens[2])) {
      ok = session.ShowPropertyPage(tokens[1], std::stoi(tokens[2]));
    } else if (command == "target" && tokens.size() == 4) {
      ok = session.OpenTarget(tokens[1], tokens[2], tokens[3]);
    } else if (command == "printer" && (tokens.size() == 3 || tokens.size() == 4)) {
      ok = session.AddFilePrinter(tokens[1], tokens[2], tokens.size() == 4 ? tokens[3] : "letter");
    } else if (command == "close" && tokens.size() == 2) {
      ok = session.CloseTarget(tokens[1]);
      if (!ok)
        error << name << ":" << number << ": no target named " << tokens[1] << std::endl;
    } else if (command == "picture" && tokens.size() == 2) {
      ok = session.SaveWindowPicture(tokens[1]);
    } else if (command == "command" && tokens.size() == 2 && IsCommandNumber(tokens[1])) {
      ok = session.SendCommand(std::stoi(tokens[1]));
    } else if (command == "answer" && tokens.size() == 2) {
      ok = session.AnswerFileDialog(tokens[1]);
    } else if (command == "click" && tokens.size() == 3 && IsPixel(tokens[1]) && IsPixel(tokens[2])) {
      ok = session.Click(std::stoi(tokens[1]), std::stoi(tokens[2]));
    } else if (command == "type" && tokens.size() >= 2) {
      // Takes the text from the raw line rather than the tokens, so inner blanks and quotes are
      // typed as written: "type  a  b " types "a  b". The token count above ensures that there is
      // text to find.
      const size_t text = line.find_first_not_of(" \t", line.find("type") + 4);
      ok = session.Type(line.substr(text, line.find_last_not_of(" \t\r") + 1 - text));
    } else if (command == "key" && tokens.size() == 2) {
      ok = session.Key(tokens[1]);
    } else if (command == "look" && tokens.size() == 1) {
      ok = session.LookAtNextDialog();
    } else if (command == "dismiss" && tokens.size() == 1) {
      ok = session.CloseWindow();
    } else if (command == "release" && tokens.size() == 2) {
      ok = session.Release(tokens[1]);
      if (!ok)
        error << name << ":" << number << ": no object named " << tokens[1] << std::endl;
    } else if (command == "echo") {
      // Uses the raw line too, so spacing inside the text survives; a bare "echo" prints an empty
      // line.
      const size_t text = line.find_first_not_of(" \t", line.find("echo") + 4);
      session.Output() << (text == std::string::npos ? "" : line.substr(text)) << std::endl;
    } else {
      // A known command with a wrong token count or number also ends here, such as "command
      // 70000", which is above 65535.
      error << name << ":" << number << ": cannot read '" << line.substr(start) << "'" << std::endl;
      return 2;
    }
    failed = failed || !ok;
  }
  return failed ? 1 : 0;
}
