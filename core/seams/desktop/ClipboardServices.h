#pragma once
// The module's clipboard as the model reaches it: the window layer installs its operations over the
// toolkit's clipboard at start-up, and the model never touches the toolkit's clipboard itself. Until
// then (and headless) nothing is put on the clipboard and nothing is read from it.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

// The standard number of a packed bitmap on the clipboard; the window layer offers it to other
// programs as a bitmap too.
constexpr UINT kClipboardDibFormat = 8;

// The forms one copy offers at once; each block that is not null is offered, and the clipboard
// keeps its own handles to them.
struct ClipboardContent {
  // A registered format of the module (kGlobals::GetCmdClipFormat) and its bytes.
  UINT privateFormat = 0;
  GlobalBlock privateBlock;
  // A packed bitmap (header, colour table, rows).
  GlobalBlock dib;
  // An enhanced metafile's bytes, offered to other programs as "image/emf".
  GlobalBlock enhancedMetafile;
  // Plain text in UTF-8, offered when not empty.
  std::string text;
  // Further forms under registered formats (RegisterClipboardFormat names them, such as
  // "application/x-sylk" or "text/rtf"), each offered when its block is not null.
  struct Registered {
    UINT format = 0;
    GlobalBlock block;
  };
  std::vector<Registered> registered;
};

struct ClipboardServices {
  // Replaces the clipboard's contents by the plain text; false when it could not.
  std::function<bool(const std::string& text)> setText;
  // Replaces the clipboard's contents by the forms; false when it could not.
  std::function<bool(const ClipboardContent& content)> setContent;
  // A copy of the bytes the clipboard offers in the format (kClipboardDibFormat or a registered
  // one); null when it offers none. The bytes come from any program and are unchecked.
  std::function<GlobalBlock(UINT format)> getBlock;
  // Whether the clipboard offers text.
  std::function<bool()> hasText;
};

// Installs the services and returns the ones they replace.
ClipboardServices SetClipboardServices(ClipboardServices services);
// The installed services; empty while none are.
ClipboardServices GetClipboardServices();

// The text through the installed service; false when none is installed or it fails.
bool SetClipboardText(const std::string& text);
// The forms through the installed service; false when none is installed or it fails.
bool SetClipboardContent(const ClipboardContent& content);
// Whether the clipboard offers text; false without a service.
bool ClipboardHasText();
// The clipboard's block of the format; null without a service or when the format is not offered.
GlobalBlock GetClipboardBlock(UINT format);
