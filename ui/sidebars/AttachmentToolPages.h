#pragma once
// The picture tools that the attachment tools host shows as its pages. The tool dialogs live above the
// shell and are made at start-up's maker; the host asks for each through these functions. A page is a
// child window of the host that holds a hidden static with its title (kAttachmentToolTitleId) and
// answers the idle update message.

#include <functional>

class wxWindow;

enum class AttachmentTool { kAnnotation, kRotation, kBrightness, kCrop, kSaveAs, kCamera };

// The control of a tool page that holds its title, as its tab shows it.
inline constexpr int kAttachmentToolTitleId = 4977;

struct AttachmentToolRequest {
  AttachmentTool tool = AttachmentTool::kAnnotation;
  // The page's parent: the host.
  wxWindow* host = nullptr;
  // The picture window the tools work on (not owned); every tool but the save-as tool takes it.
  wxWindow* image = nullptr;
  // What the save-as tool exports through (not owned); only the save-as tool takes it.
  wxWindow* saveTarget = nullptr;
};

// Makes the tool's page as a child of the request's host; null when it could not be made.
using AttachmentToolMaker = std::function<wxWindow*(const AttachmentToolRequest& request)>;

// Installs the maker and returns the one it replaces.
AttachmentToolMaker InstallAttachmentToolMaker(AttachmentToolMaker maker);
// The installed maker; empty while none is.
AttachmentToolMaker GetAttachmentToolMaker();
// The tool's page; null without a maker or when the page could not be made.
wxWindow* MakeAttachmentToolPage(const AttachmentToolRequest& request);
