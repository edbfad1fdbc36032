#pragma once
// What the editor frame shows: a navigation kind, which selects the view, and up to four texts, which
// select the page within it. The kinds are bit values; kind 8 exists only as a ribbon context (the map
// view shown over the diagram editor), and the map view is no kind.

#include <string>

enum NavKind : int {
  kNavFirstPage = 1,      // the workbook's first drawing, resolved to kNavFormEntry or kNavDiagramEditor
  kNavFormEntry = 2,      // a form page in the form entry view
  kNavDiagramEditor = 4,  // a drawing in the diagram editor view
  kNavMapContext = 8,     // ribbon context only: the map view during a capture
  kNavWebEditor = 16,     // a drawing in the web diagram editor view
  kNavRichText = 32,      // the rich text view with its four texts
  kNavAttachments = 64,   // an attachment (by its Guid) in the attachments view
};

struct NavTarget {
  int kind = kNavFirstPage;
  std::string id;    // drawing id as decimal text, the attachment's Guid, or the rich text's first text
  std::string name;  // drawing name, attachment text, or the rich text's second text
  std::string key3;
  std::string key4;

  bool operator==(const NavTarget&) const = default;
};

// The frame's views, in the order of their child window ids.
enum class FrameView { FormEntry, RichText, DiagramEditor, Attachments, WebEditor, Map };
inline constexpr int kFirstViewChildId = 59648;  // 0xE900, the form entry view
inline constexpr int kFrameViewCount = 6;

// The child window id of a view: 59648 to 59653.
constexpr int ViewChildId(FrameView view)
{
  return kFirstViewChildId + static_cast<int>(view);
}

// The view kind of a view: the map view and no view count as kind 1.
int ViewKindOf(const FrameView* view);
