/*
 * Holds the parts of the symbol record that need more than a one-line accessor: construction from
 * metadata, copying onto another symbol, the link between the dynamic and modified marks, and two
 * text forms. Both text forms write the keywords last, in the sorted order of their set.
 */
#include "symbols/records/CSymbol.h"

#include "core/base/GlobalUtil.h"

#include <utility>

// The member defaults do not apply here: an empty type stays empty instead of becoming "symbol".
// Several neighbouring parameters share a type, so swapped arguments still compile.
CSymbol::CSymbol(std::string filename, std::string metadata, std::string type, std::string command,
                 std::string subCommand, std::string commandType, std::string description, std::string symbolText,
                 std::string propBarProfName, std::string propBarLabelText, std::uint32_t sortWeight,
                 std::int32_t ringOrder, bool ringOnly, bool dynamic, std::uint32_t resizeDelta,
                 std::uint32_t unitLabel, std::string ringFilePrev, std::string ringFileNext)
    : m_filename(std::move(filename)),
      m_metadata(std::move(metadata)),
      m_type(std::move(type)),
      m_command(std::move(command)),
      m_subCommand(std::move(subCommand)),
      m_commandType(std::move(commandType)),
      m_description(std::move(description)),
      m_symbolText(std::move(symbolText)),
      m_propBarProfName(std::move(propBarProfName)),
      m_propBarLabelText(std::move(propBarLabelText)),
      m_resizeDelta(resizeDelta),
      m_unitLabel(unitLabel),
      m_sortWeight(sortWeight),
      m_ringOrder(ringOrder),
      m_ringOnly(ringOnly),
      m_dynamic(dynamic),
      m_ringFilePrev(std::move(ringFilePrev)),
      m_ringFileNext(std::move(ringFileNext))
{}

void CSymbol::CopyTo(CSymbol& target) const
{
  if (&target != this)
    target = *this;
  // Set after the assignment, which would otherwise overwrite it with the source's mark. Copying a
  // symbol onto itself also marks it.
  target.m_modified = true;
}

void CSymbol::SetDynamic(bool dynamic)
{
  m_dynamic = dynamic;
  // Turning the mark off does not bring back a modified mark cleared earlier.
  if (dynamic)
    m_modified = false;
}

// Numbers in decimal, and bools as 1 or 0 (std::to_string of a bool).
std::string CSymbol::ToCatalogRow() const
{
  // The empty last item makes the joined text end in "|", so the keywords start after a separator:
  // auto and car end the row as "|auto car ". Type comes seventh here, not third as in the
  // constructor.
  std::string row = GlobalUtil::JoinStrings(
      {m_filename, m_metadata, m_description, m_symbolText, m_propBarProfName, m_propBarLabelText, m_type,
       std::to_string(m_sortWeight), std::to_string(m_ringOrder), std::to_string(m_ringOnly), std::to_string(m_dynamic),
       std::to_string(m_resizeDelta), std::to_string(m_unitLabel), m_ringFilePrev, m_ringFileNext, ""},
      '|');
  for (const std::string& keyword : m_keywords)
    row += keyword + " ";
  return row;
}

std::string CSymbol::ToString() const
{
  std::string text;
  // The caller picks the ending, so a blank keeps the next field on the same line.
  const auto field = [&text](const char* label, const std::string& value, const char* end) {
    text += label + value + end;
  };
  field("Filename         : ", m_filename, "\n");
  field("Metadata         : ", m_metadata, "\n");
  field("Description      : ", m_description, "\n");
  field("SymbolText       : ", m_symbolText, "\n");
  field("PropBarProfName  : ", m_propBarProfName, "\n");
  field("PropBarLabelText : ", m_propBarLabelText, "\n");
  // Type, SortWeight, RingOrder and RingOnly share one line, as the log has always shown them.
  field("Type             : ", m_type, " ");
  field("SortWeight       : ", std::to_string(m_sortWeight), " ");
  field("RingOrder        : ", std::to_string(m_ringOrder), " ");
  field("RingOnly         : ", std::to_string(m_ringOnly), "\n");
  field("Dynamic          : ", std::to_string(m_dynamic), "\n");
  field("ResizeDelta      : ", std::to_string(m_resizeDelta), "\n");
  field("UnitLabel        : ", std::to_string(m_unitLabel), "\n");
  field("RingFilePrev     : ", m_ringFilePrev, "\n");
  field("RingFileNext     : ", m_ringFileNext, "\n");
  if (!m_keywords.empty()) {
    text += "Keywords   : ";
    for (const std::string& keyword : m_keywords)
      text += keyword + " ";
  }
  // With keywords this newline ends their line; without them it leaves a blank line, as the last
  // field has already ended its own.
  return text + "\n";
}
