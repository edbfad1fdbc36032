#pragma once
// A template library entry, shared between the library and its users.

#include <string>

class ITemplateInfo {
public:
  virtual ~ITemplateInfo() = default;

  virtual void ClearKeywords() = 0;
  virtual void AddKeyword(const std::string& keyword) = 0;
  // The template's description, shown as the tool tip of its entry in the selection list.
  virtual const std::string& GetDescription() const = 0;
  virtual void SetDescription(const std::string& description) = 0;
  // Group and label rebuild the entry's domain path.
  virtual void SetGroup(const std::string& group) = 0;
  virtual void SetLabel(const std::string& label) = 0;
  // The entry's icon as Base64 text.
  virtual void SetImage(const std::string& iconBase64) = 0;
};
