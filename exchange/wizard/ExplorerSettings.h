#pragma once
// Where the server page and its connect dialog keep the last server, user and inbox: app.ini section
// "Explorer". The password is never among them.

namespace case_wizard {

inline constexpr const char* kExplorerSection = "Explorer";
inline constexpr const char* kExplorerServerKey = "IP";
inline constexpr const char* kExplorerUserKey = "UserId";
inline constexpr const char* kExplorerInboxKey = "Inbox";

}  // namespace case_wizard
