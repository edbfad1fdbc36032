#pragma once
// What a shape does when clicked (item 1) or pointed at (item 2): a hyperlink or nothing.

#include "office/presentation/Hyperlink.h"

namespace office {

// Actions as the automation model numbers them.
enum class ActionKind {
  None = 0,
  Hyperlink = 7,
};

class ActionSetting {
public:
  // Throws PackageError for an item other than 1 or 2.
  ActionSetting(Slide& slide, pugi::xml_node properties, int item);

  // A hyperlink when the shape has a link of a kind this model keeps, else none.
  ActionKind Action() const;
  // None removes the link; Hyperlink takes effect with the hyperlink's sub-address.
  void SetAction(ActionKind action);
  Hyperlink GetHyperlink() const { return m_hyperlink; }

private:
  Hyperlink m_hyperlink;
};

}  // namespace office
