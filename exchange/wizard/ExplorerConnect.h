#pragma once
// What the connect dialog of the server page decides, without its window: the server id, user id and
// password the user types, the server's name it shows, the status line, and the two steps of
// connecting (the server's name, then the sign-in). The password lives only here and in the client;
// nothing writes it anywhere.

#include <functional>
#include <string>

class CCasebookCloud;

namespace case_wizard {

class ExplorerConnect {
public:
  static constexpr unsigned kStrConnecting = 6325;
  static constexpr unsigned kStrNoServer = 6326;
  static constexpr unsigned kStrSignedIn = 6327;
  static constexpr unsigned kStrNeedCredentials = 6328;
  static constexpr unsigned kStrNeedServerId = 6329;

  // The client outlives the dialog.
  explicit ExplorerConnect(CCasebookCloud& client) : m_client(&client) {}

  // The dialog's start: an empty server id or user id comes from [Explorer] IP or UserId; the password
  // always starts empty.
  void Start();
  // A new server id forgets the name the previous one gave.
  void EditServerId(std::string text);
  void EditUserId(std::string text) { userId = std::move(text); }
  void EditPassword(std::string text) { password = std::move(text); }
  // Asks the server for its name and, with both credentials given, signs the user in; the outcome is
  // in `connected` and the status (or, without a server id, in the server name).
  bool Connect();
  // OK: connects; true when the dialog may close.
  bool Ok() { return Connect(); }

  std::string serverId;
  std::string serverName;
  std::string userId;
  std::string password;
  std::string status;
  bool connected = false;
  // Called once the status says that connecting is under way, for the window to show it before the
  // server is asked.
  std::function<void()> repaint;

private:
  CCasebookCloud* m_client;
};

}  // namespace case_wizard
