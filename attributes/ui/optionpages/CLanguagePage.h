#pragma once
// "Language": the user-interface languages listed by the names in their string files; the chosen
// one becomes the sheet's language code.

#include "attributes/ui/options/COptionPage.h"

#include <string>
#include <vector>

// The name a language's string file gives it ("Name" of [Language]), else the code itself.
std::string LanguageListName(const std::string& programFolder, const std::string& code);

class CLanguagePage : public COptionPage {
public:
  CLanguagePage();

  const std::vector<std::string>& GetCodes() const { return m_codes; }
  // The list's choice of that position.
  void Choose(int position);

protected:
  void OnInitDialog() override;

private:
  std::vector<std::string> m_codes;
};
