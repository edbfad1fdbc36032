#pragma once
// "Text": the default text height of new text, typed in points or as a length on the drawing open in
// the editor.

#include "attributes/ui/options/COptionPage.h"

#include <string>
#include <string_view>

class kDgmScale;

// The text height typed, committed with a step mode (0 commit, 3 up, 4 down) on the drawing's scale:
// a point size is normalised (at most 36 points); else a length with the default unit centimetre
// (`metric`) or inch, clamped between 0.1 inch and 24 feet and shown in the scale's length format.
// False when it is neither.
bool CommitTextSize(const kDgmScale& scale, std::string_view text, int step, bool metric, std::string& shown);

class CTextPage : public COptionPage {
public:
  CTextPage();

  void StoreControls() override;
  // Commits the size field with the step mode; without a current drawing the text stays as typed.
  bool CommitSize(int step);

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
