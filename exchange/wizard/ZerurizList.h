#pragma once
// The zeruriz list of the new case page: one entry per loaded zeruriz and group name, showing the
// zeruriz's description and holding the zeruriz itself, so that two zerurizs of one description each
// stay reachable. A zeruriz is left out under a group name whose hide key the stored hidden list
// holds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;

namespace case_wizard {

struct ZerurizEntry {
  std::string text;
  std::shared_ptr<ICasebookDocument> zeruriz;
};

// "|" + group token + master file + "|": what the hidden list holds for a zeruriz hidden in a group.
std::string ZerurizHideKey(const std::string& token, const std::string& masterFile);
// The group names of the zeruriz: its group text (property 19, else its description) split at "|",
// each piece trimmed, empty pieces dropped.
std::vector<std::string> ZerurizGroupTokens(const ICasebookDocument& zeruriz);

// Offers `insert` an entry for every zeruriz and group name not hidden, in load order. An entry that
// `insert` refuses is logged as a warning with its hide key and left out.
void PopulateZerurizList(const std::vector<std::shared_ptr<ICasebookDocument>>& zerurizs, const std::string& hiddenList,
                         const std::function<bool(const ZerurizEntry&)>& insert);

// The index at which a sorted list places the text: after the entries that sort before it or equal
// to it, without regard to letter case.
int SortedPosition(const std::vector<ZerurizEntry>& entries, const std::string& text);

}  // namespace case_wizard
