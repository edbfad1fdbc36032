#include "attributes/propbar/PropBarDefinitions.h"

#include "attributes/propbar/PropBarNumber.h"
#include "core/base/Log.h"

#include <limits>
#include <unordered_set>

namespace {

// The bookmark shares the table with the class labels and control kinds, so that it overwrites them.
const std::string kBookmark = "_mark_";
constexpr std::string_view kGenericClass = "generic";
constexpr std::string_view kNewline = "newline";
constexpr std::string_view kStaticText = "text_static";
constexpr std::string_view kFillColour = "fill_color_chooser";
// A shape hiding the fill colour button must not leave an empty row behind it.
constexpr unsigned kFillColourHidden = 0x4;

// Whether the `fs` filter keeps an item for the figure kind; a leading "!" inverts the test.
bool PassesFigureFilter(std::string_view filter, const std::string& figureKind)
{
  if (filter.empty())
    return true;
  const bool inverted = filter.front() == '!';
  if (inverted)
    filter.remove_prefix(1);
  // The comparison is case-sensitive.
  return inverted ? filter != figureKind : filter == figureKind;
}

// The first child of that name of the main element, when there is one.
bool ReadFirstChild(XmlCursor& xml, std::string_view name, std::string& text)
{
  xml.ResetChild();
  if (!xml.FindChild(name))
    return false;
  text = xml.ChildData();
  return true;
}

// Whether an earlier item has the same kind (labels and line breaks may repeat); a new kind is noted.
bool IsRepeatedKind(std::unordered_set<std::string>& taken, const std::string& id)
{
  if (id == kStaticText || id == kNewline)
    return false;
  return !taken.insert(id).second;
}

// A line break right after a line break and the hidden fill colour button would close an empty row.
bool ClosesEmptyRow(const std::vector<cDef>& items, unsigned hideMask)
{
  const std::size_t count = items.size();
  return (hideMask & kFillColourHidden) != 0 && count >= 2 && items[count - 2].id == kNewline &&
         items[count - 1].id == kFillColour;
}

}  // namespace

PropBarDefinitions::PropBarDefinitions(std::string_view text)
{
  if (!m_xml.Parse(text)) {
    QLOG(kLogWarning) << "Property bar definition not read: " << m_xml.Error();
    return;
  }
  m_loaded = true;
  // The root element's own name does not matter.
  m_xml.Reset();
  if (!m_xml.FindNext() || !m_xml.Enter())
    return;
  SaveClassPositions();
  SaveControlPositions();
  ReadActions();
}

void PropBarDefinitions::SaveClassPositions()
{
  m_xml.ResetMain();
  while (m_xml.FindNext("class")) {
    m_xml.ResetChild();
    if (!m_xml.FindChild("label"))
      continue;
    // Reading a class goes on after its label, so items before the label are never read.
    const std::string label = m_xml.ChildData();
    if (!label.empty())
      m_xml.SavePosition(label);
  }
}

void PropBarDefinitions::SaveControlPositions()
{
  m_xml.ResetMain();
  if (!m_xml.FindNext("controls") || !m_xml.Enter())
    return;
  while (m_xml.FindNext("item")) {
    m_xml.ResetChild();
    if (!m_xml.FindChild("id"))
      continue;
    const std::string kind = m_xml.ChildData();
    if (!kind.empty())
      m_xml.SavePosition(kind);
  }
  m_xml.Leave();
}

void PropBarDefinitions::ReadActions()
{
  m_xml.ResetMain();
  if (!m_xml.FindNext("actions") || !m_xml.Enter())
    return;
  while (m_xml.FindNext("item")) {
    std::string id;
    std::string description;
    if (ReadFirstChild(m_xml, "id", id) && ReadFirstChild(m_xml, "descrip", description) && !id.empty() &&
        !description.empty())
      m_actionText += id + "=" + description + ";";
  }
  m_xml.Leave();
}

std::vector<cDef> PropBarDefinitions::Build(const PropBarSelection& selection)
{
  std::vector<cDef> items;
  if (selection.classKey.empty())
    return items;
  if (!BuildClass(selection.classKey, selection, items))
    BuildClass(std::string(kGenericClass), selection, items);
  return items;
}

bool PropBarDefinitions::BuildClass(const std::string& classKey, const PropBarSelection& selection,
                                    std::vector<cDef>& items)
{
  items.clear();
  // The bookmark's name is no class: the table holds the reader's own position under it.
  if (!m_loaded || classKey.empty() || classKey == kBookmark || !m_xml.RestorePosition(classKey))
    return false;
  short row = 0;
  std::unordered_set<std::string> taken;
  while (m_xml.FindChild("item")) {
    if (!PassesFigureFilter(m_xml.ChildAttribute("fs"), selection.figureKind))
      continue;
    cDef def;
    def.row = row;
    ReadItem(def);
    if (IsRepeatedKind(taken, def.id))
      continue;
    if (def.id == kNewline) {
      if (ClosesEmptyRow(items, selection.hideMask))
        continue;
      // A line break takes its own row number and closes the row; the 16-bit row stays at its
      // highest rather than wrap to a negative one.
      items.push_back(std::move(def));
      if (row < std::numeric_limits<short>::max())
        ++row;
      continue;
    }
    items.push_back(std::move(def));
  }
  return !items.empty();
}

void PropBarDefinitions::ReadItem(cDef& def)
{
  // Step into the item for its own children, then back onto it among the class's children.
  m_xml.Enter();
  ReadFirstChild(m_xml, "id", def.id);
  m_xml.Leave();
  m_xml.SavePosition(kBookmark);

  // The kind's defaults, when a `controls` item of that kind is saved.
  if (!def.id.empty() && def.id != kBookmark && m_xml.RestorePosition(def.id) && m_xml.Name() == "item") {
    def.width = PropBarNumber(m_xml.Attribute("width"));
    ReadFirstChild(m_xml, "texti", def.texti);
    ReadFirstChild(m_xml, "textp", def.textp);
    ReadFirstChild(m_xml, "tip", def.tip);
  }
  m_xml.RestorePosition(kBookmark);

  // The class item's own values replace the defaults.
  if (const short width = PropBarNumber(m_xml.ChildAttribute("width")); width != 0)
    def.width = width;
  def.prefix = PropBarNumber(m_xml.ChildAttribute("prefix"));
  def.priority = PropBarNumber(m_xml.ChildAttribute("priority"));
  def.flag = PropBarNumber(m_xml.ChildAttribute("flag"));
  def.maxlength = PropBarNumber(m_xml.ChildAttribute("maxlength"));
  m_xml.Enter();
  ReadFirstChild(m_xml, "textp", def.textp);
  ReadFirstChild(m_xml, "texti", def.texti);
  ReadFirstChild(m_xml, "tip", def.tip);
  m_xml.Leave();
}
