#pragma once
// The windows of the template selection dialog as its controller drives them: the groups combo, the
// icon list with its image list, the "No matches" text, the status line and the dialogs it opens.
// The list shows the items in the order given; each item's data is its template's file path.

#include "templates/selection/TemplateIconPicture.h"

#include <cstdint>
#include <string>
#include <vector>

class CTemplateInfo;

struct TemplateListItem {
  std::string label;
  int icon = -1;
  std::string path;
};

// What the template edit dialog gives on OK: the group the template was moved to (empty: none) and
// its label as left.
struct TemplateEditOutcome {
  std::string newGroup;
  std::string label;
};

class ITemplateSelectView {
public:
  virtual ~ITemplateSelectView() = default;

  // The combo's entries in the order given, and the entry selected (-1: none).
  virtual void SetGroups(const std::vector<std::string>& entries) = 0;
  virtual void SelectGroup(int index) = 0;

  // Adds the picture to the image list: its index, or -1 when it could not be added.
  virtual int AddIcon(const TemplateIconPicture& picture) = 0;
  // An empty image list replaces the one the list shows.
  virtual void ResetIcons() = 0;
  // The list shows exactly these items, none selected.
  virtual void ShowItems(const std::vector<TemplateListItem>& items) = 0;
  // Removes the item; the later ones move up one place.
  virtual void DeleteItem(int index) = 0;
  // The selected item, -1 for none.
  virtual int GetSelectedItem() const = 0;
  // Selects, focuses and scrolls to the item; -1 clears the selection.
  virtual void SelectItem(int index) = 0;

  virtual void ShowNoMatches(bool show) = 0;
  virtual void SetStatus(const std::string& text) = 0;

  // The rotation dialog for the template: true with the angle in whole degrees when confirmed.
  virtual bool AskRotation(const CTemplateInfo& info, std::int16_t& degrees) = 0;
  // The template edit dialog: true with its outcome on OK.
  virtual bool EditTemplate(const CTemplateInfo& info, TemplateEditOutcome& outcome) = 0;
  // The drawing's properties sheet on its templates page, over the dialog.
  virtual void OpenTemplateSettings() = 0;
};
