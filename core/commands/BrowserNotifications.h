#pragma once
// The notifications that the embedded browsers' clients give their views, each declared once with
// what it carries (the fields of BrowserNotification) and what the view's answer does. They are
// delivered on the main thread as direct calls; a view that does not handle one answers 0.

#include "afx/WinTypes.h"

namespace Messages {

// The map view's browser.
inline constexpr UINT kMapLoadStart = 33069;         // a load begins
inline constexpr UINT kMapLoadEnd = 33070;           // a load ended; number: the HTTP status
inline constexpr UINT kMapTitleChange = 33071;       // text: the page's title
inline constexpr UINT kMapAddressChange = 33072;     // text: the address shown
inline constexpr UINT kMapLoadingState = 33073;      // number: 1 loading, 2 can go back, 4 can go forward
inline constexpr UINT kMapStatusText = 33074;        // text: the link under the pointer, empty when none
inline constexpr UINT kMapPopupWindow = 33078;       // features and window information; 1 cancels
inline constexpr UINT kMapPopupAddress = 33079;      // features and text (the popup's address); 1 cancels
inline constexpr UINT kMapBrowserCreated = 33083;    // number: the browser identifier; browser: the browser
inline constexpr UINT kMapHostNotResolved = 33093;   // text: the address whose host name has no address
inline constexpr UINT kMapBeforeNavigate = 33118;    // text: the address; flag 1 for a redirect; 1 cancels
inline constexpr UINT kMapDownloadProgress = 33123;  // download: the step
// auth: the host and realm asking; 0 continues with the user name and password the view filled in,
// any other answer refuses.
inline constexpr UINT kMapCredentials = 33138;

// The web diagram editor view's browsers.
inline constexpr UINT kZarnikLoadStart = 33099;       // a load begins
inline constexpr UINT kZarnikLoadEnd = 33100;         // a load ended; number: the HTTP status
inline constexpr UINT kZarnikBeforeClose = 33101;     // number: the browser identifier
inline constexpr UINT kZarnikBrowserCreated = 33103;  // number: the browser identifier; browser: the browser
// number: the browser identifier; arguments: the page's list; non-zero: the message is handled.
inline constexpr UINT kZarnikUpdateToolbar = 33104;

}  // namespace Messages
