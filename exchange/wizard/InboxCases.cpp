#include "exchange/wizard/InboxCases.h"

#include "afx/TextUtil.h"
#include "markup/XmlCursor.h"

#include <string>

namespace case_wizard {
namespace {

// Enters the reply's "ValueList" below its root, whatever the root's name; false when either is
// missing.
bool EnterValueList(XmlCursor& inbox)
{
  inbox.Reset();
  return inbox.FindNext() && inbox.Enter() && inbox.FindNext("ValueList") && inbox.Enter();
}

// The texts and labels of the "descriptive" items of the case at main; false when the case has no
// "descriptive". The cursor is back on the case afterwards.
bool ReadDescriptive(XmlCursor& inbox, std::vector<std::string>& texts, std::vector<std::string>& labels)
{
  inbox.ResetChild();
  if (!inbox.FindChild("descriptive") || !inbox.Enter())
    return false;
  while (inbox.FindChild("item")) {
    texts.push_back(inbox.ChildData());
    labels.push_back(inbox.ChildAttribute("label"));
  }
  inbox.Leave();
  return true;
}

}  // namespace

int InboxTable::RowOfPosition(int position) const
{
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].position == position)
      return static_cast<int>(row);
  return -1;
}

std::string StatusText(std::string_view status)
{
  const std::string trimmed = TextUtil::Trim(status);
  return TextUtil::ToUpper(TextUtil::Left(trimmed, 1)) + TextUtil::ToLower(TextUtil::Mid(trimmed, 1));
}

CaseStatusImage StatusImage(std::string_view status)
{
  const std::string trimmed = TextUtil::Trim(status);
  if (TextUtil::EqualsNoCase(trimmed, "green"))
    return CaseStatusImage::kGreen;
  if (TextUtil::EqualsNoCase(trimmed, "amber"))
    return CaseStatusImage::kAmber;
  if (TextUtil::EqualsNoCase(trimmed, "red"))
    return CaseStatusImage::kRed;
  return CaseStatusImage::kOther;
}

InboxTable ReadInboxCases(XmlCursor& inbox)
{
  InboxTable table;
  if (!inbox.IsWellFormed() || !EnterValueList(inbox))
    return table;
  int position = 0;
  while (inbox.FindNext("case")) {
    ++position;
    table.caseCount = position;
    const std::string id = TextUtil::Trim(inbox.Attribute("ID"));
    if (!id.empty())
      table.positionsById[id] = position;
    inbox.SetAttribute("_index_", std::to_string(position - 1));
    std::vector<std::string> texts;
    std::vector<std::string> labels;
    if (!ReadDescriptive(inbox, texts, labels))
      continue;
    // The first case's labels title the columns, whether or not it has items.
    if (position == 1)
      for (const std::string& label : labels)
        table.columns.push_back({label, InboxTable::kColumnWidth});
    InboxRow row;
    row.position = position;
    row.cells.push_back(StatusText(texts.empty() ? std::string() : texts.front()));
    row.image = StatusImage(row.cells.front());
    for (std::size_t i = 1; i < texts.size(); ++i)
      row.cells.push_back(TextUtil::Trim(texts[i]));
    table.rows.push_back(std::move(row));
  }
  inbox.Reset();
  return table;
}

bool FindInboxCase(XmlCursor& inbox, int position)
{
  if (position < 1 || !inbox.IsWellFormed() || !EnterValueList(inbox))
    return false;
  for (int k = 0; k < position; ++k)
    if (!inbox.FindNext("case"))
      return false;
  return true;
}

}  // namespace case_wizard
