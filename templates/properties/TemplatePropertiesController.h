#pragma once
// The rules of the template properties dialog, free of any window: what its fields show when it
// opens, what OK checks and returns, adding a group and filling the folder choice. The dialog mirrors
// the fields this class holds and calls it on every user action.

#include "templates/properties/ITemplatePropertiesServices.h"

#include <optional>
#include <string>
#include <vector>

namespace template_properties {

// One layer of the drawing, in the drawing's order.
struct TemplateLayer {
  std::string name;
  // Set when the layer's bounds have a width or a height above 0.
  bool hasContent = false;
};

// What the dialog describes: the drawing's layers and kind, the metadata to start from and, for an
// existing template, its diagram and file name.
struct TemplatePropertiesInput {
  std::vector<TemplateLayer> layers;
  int sceneType = 0;
  std::string metadata;
  // Save mode: a new template is saved and the folder that receives it is chosen.
  bool saveMode = false;
  bool hasTemplateInfo = false;
  std::string templateDiagram;
  std::string templateFilename;
  // The groups of the template library, in order.
  std::vector<std::string> groups;
};

// One entry of the layer list.
struct LayerEntry {
  std::string text;
  bool checked = false;
};

// A list with at most one selected entry (-1: none).
struct ChoiceList {
  std::vector<std::string> entries;
  int selected = -1;
};

// The controls of OK's failures that take the focus.
enum class FocusTarget { kNone, kLabel, kFolder };

// What OK returns when every check passes.
struct TemplatePropertiesResult {
  std::string folder;
  std::string label;
  std::string metadata;
  std::vector<std::string> layerNames;
};

struct OkOutcome {
  std::optional<TemplatePropertiesResult> result;
  FocusTarget focus = FocusTarget::kNone;
};

inline constexpr int kLabelLimit = 50;
inline constexpr int kDescriptionLimit = 200;
// The messages of OK that both template dialogs show: no label, and a new group typed but not added.
inline constexpr int kStrNoLabel = 133;
inline constexpr int kStrAddOrRemoveGroup = 40841;

// The first entry whose text begins with `text` ignoring case, searched from the second entry on and
// wrapping to the first; -1 when none.
int FindEntryByPrefix(const std::vector<std::string>& entries, const std::string& text);
// The first entry whose whole text is `text` ignoring case; -1 when none. Whether a group or folder
// already exists is decided by this, never by a prefix: "Ramp" is not "Ramps".
int FindEntryByName(const std::vector<std::string>& entries, const std::string& text);
// The first `limit` characters of UTF-8 text, a character never split.
std::string FirstCharacters(const std::string& text, int limit);
// The keywords of a tags text: the pieces between ";", empty ones skipped, nothing trimmed.
std::vector<std::string> SplitTags(const std::string& tags);
// Text without the blanks, tabs and line breaks around it.
std::string Trimmed(const std::string& text);

class TemplatePropertiesController {
public:
  TemplatePropertiesController(TemplatePropertiesInput input, ITemplatePropertiesServices& services);

  // The fields the dialog shows when it opens.
  void Initialise();
  OkOutcome Ok();
  // Adds the trimmed New Group Name once and selects it; the field keeps its text.
  void AddGroup();
  // The folder box's selection changed.
  void FolderChosen();

  // The dialog's fields, read by the window and written back as the user edits them.
  std::string label;
  std::string description;
  std::string tags;
  std::string newGroupName;
  std::string folder;
  std::vector<LayerEntry> layers;
  ChoiceList groups;
  ChoiceList folders;

  const std::string& collection() const { return m_collection; }
  bool saveMode() const { return m_input.saveMode; }

private:
  void FillFolders();
  void SelectDefaultFolder();
  std::string BuildMetadata() const;

  TemplatePropertiesInput m_input;
  ITemplatePropertiesServices& m_services;
  std::string m_collection;
};

}  // namespace template_properties
