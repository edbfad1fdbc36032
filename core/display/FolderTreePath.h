#pragma once
// Selecting a folder of a folder tree by its chain of display names ("Desktop\Pictures\Trip\"), the
// form in which the settings remember folders ([Folders] EvidenceQuick and EvidencePath, which the
// add-attachments dialog and the case wizard share), and selecting a preferred folder with a fallback.

#include <string>
#include <vector>

// The folder tree as these operations walk it. Items are opaque handles, null for none.
class IFolderTree {
public:
  using Item = void*;
  virtual ~IFolderTree() = default;
  virtual Item Root() const = 0;
  virtual Item Selected() const = 0;
  virtual Item Parent(Item item) const = 0;
  virtual bool HasChildren(Item item) const = 0;
  // Expands the item, which fills in its children.
  virtual void Expand(Item item) = 0;
  virtual std::vector<Item> Children(Item item) const = 0;
  virtual std::string Text(Item item) const = 0;
  virtual void Select(Item item) = 0;
  // Selects the folder at the file-system path, expanding to it; false when the tree has none.
  virtual bool SelectPath(const std::string& path) = 0;
  // The item's file-system path; empty for an item without one.
  virtual std::string Path(Item item) const = 0;
};

// The folder the folder trees stand for the desktop with: the file system's root, whose item
// carries the desktop's display name.
std::string DesktopFolderPath();

// The result of SelectTreePath.
enum class TreePathResult : int { kNotStarted = 0, kWalked = 1, kNameMissing = 2 };

// Selects the folder whose display names, root first, the "\"-separated path gives (empty names
// dropped). kNotStarted, with nothing selected, when the first name is not exactly the desktop's
// display name; kNameMissing when a name is not found among the current item's children (the item
// selected last stays selected); an item without children passes a name over.
TreePathResult SelectTreePath(IFolderTree& tree, const std::string& displayPath);

// Selects the preferred folder (a file-system path) when the tree shows it under the same chain of
// names, ignoring case; otherwise, or when it is empty, the fallback folder.
void SelectTreePathOrFallback(IFolderTree& tree, const std::string& preferred, const std::string& fallback);

// The display path of the item: the texts from below the root down to it, each followed by "\".
std::string DisplayPathBelowRoot(const IFolderTree& tree, IFolderTree::Item item);

// How SelectRememberedFolder selected.
enum class RememberedFolder : int {
  kNothing,      // nothing remembered: nothing selected
  kRoot,         // the desktop, or nothing found: the root
  kDisplayPath,  // EvidenceQuick walked as display names
  kFolderPath,   // EvidenceQuick or EvidencePath as a file-system path
};
// Selects the folder remembered in [Folders]: the root for EvidenceQuick equal to the desktop's display
// name in any case; else EvidenceQuick as a display path; failing that as a file-system path, then
// EvidencePath; failing both the root. Nothing for an empty EvidenceQuick.
RememberedFolder SelectRememberedFolder(IFolderTree& tree);
// Remembers the selected folder in [Folders]: EvidenceQuick the display names from the root down, each
// followed by "\", and EvidencePath its path with a trailing separator when it exists; for the root the
// desktop's display name and folder; nothing for an item without a path.
void RememberFolder(const IFolderTree& tree);
