#pragma once
// Stand-ins for the form items of the forms subsystem, which drawings know by their class names.
// Their value, or rich text, is the property kStandInText; asked to validate their form
// ("FORM_VALIDATE_PROPERTIES"), they record one "ItemIssue" under their Name whose indication is the
// property kStandInIssue, when that is not empty. Their flag set 6 is a word of their own, not stored.

#include "shapes/shape/kShape.h"

#include <memory>

constexpr WORD kStandInText = 20001;
constexpr WORD kStandInIssue = 20003;

// A new item of the class with the item's properties.
template <class Item>
std::unique_ptr<kShape> CopyOf(const Item& item)
{
  auto copy = std::make_unique<Item>();
  copy->Exec_CopyFrom(item);
  return copy;
}

class formItem : public kShape {
  DECLARE_SERIAL(formItem)

public:
  std::unique_ptr<kShape> Clone() const override { return CopyOf(*this); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // The form items' own flag word is flag set 6.
  int Qry_FlagSet(DWORD*& word) override
  {
    word = &m_itemFlags;
    return 6;
  }

private:
  DWORD m_itemFlags = 0;
};

#define QUENDA_FORM_ITEM_STAND_IN(Name)                                      \
  class Name : public formItem {                                             \
    DECLARE_SERIAL(Name)                                                     \
                                                                             \
  public:                                                                    \
    std::unique_ptr<kShape> Clone() const override { return CopyOf(*this); } \
  };

QUENDA_FORM_ITEM_STAND_IN(fiText)
QUENDA_FORM_ITEM_STAND_IN(fiCombo)
QUENDA_FORM_ITEM_STAND_IN(fiRichText)
QUENDA_FORM_ITEM_STAND_IN(fiCBox)
