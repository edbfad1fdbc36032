// The form item's value at its XML path in the casebook XML: written with instance selectors ("[n]")
// numbered per export, with one error text per item; read back from the same place.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "forms/items/formItem.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The messages name the place of the original check by these fixed numbers.
constexpr int kUnreachableLine = 1875;
constexpr int kMismatchLine = 1883;
// No form asks for more instances of one element; a larger selector would append without end.
constexpr int kMostInstances = 65535;

// The zeruriz texts naming the drawings whose items write into an attachment's element.
constexpr std::uint16_t kZerurizImageDrawing = 16;
constexpr std::uint16_t kZerurizStreamDrawing = 17;

// In a zeruriz master, the items of the drawings its texts 16 and 17 name describe an image or a
// stream attachment: their paths lie under that attachment's element.
std::string AttachmentPrefix(ICasebookDocument* document, const kDrawing& drawing)
{
  kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr || CasebookDocType(document) != kDocTypeZeruriz)
    return {};
  const std::string name = drawing.GetName();
  ZerurizCache& zerurizs = globals->GetZerurizCache();
  if (name == zerurizs.Qry_ZerurizText(*document, kZerurizImageDrawing))
    return "/Attachments/ImageList/Image";
  if (name == zerurizs.Qry_ZerurizText(*document, kZerurizStreamDrawing))
    return "/Attachments/StreamList/Stream";
  return {};
}

// One element step of a path: the element's name and its selector, when it has one.
struct Step {
  std::string name;
  std::optional<int> selector;
};

// The path split after its leading "/" into the root name and the further steps.
struct SplitPath {
  std::string root;
  std::vector<std::string> steps;
};

// Letters, "_" or ":" first; letters, digits, "-", "_", "." or ":" after (the ASCII part of the XML
// name rules; bytes of multi-byte characters pass).
bool IsXmlName(std::string_view name)
{
  if (name.empty())
    return false;
  const auto first = static_cast<unsigned char>(name.front());
  if (std::isalpha(first) == 0 && first != '_' && first != ':' && first < 0x80)
    return false;
  return std::ranges::all_of(name, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || byte == '-' || byte == '_' || byte == '.' || byte == ':' || byte >= 0x80;
  });
}

// The step's name and selector: "Veh[2]" is Veh with 2; nothing for a step that is no element name
// (a name that breaks the XML rules, text after the "]").
std::optional<Step> ParseStep(const std::string& text)
{
  const std::size_t open = text.find('[');
  Step step{text.substr(0, open), std::nullopt};
  if (open != std::string::npos) {
    const std::size_t close = text.find(']', open);
    if (close != text.size() - 1)
      return std::nullopt;
    step.selector = AtoiClamped(std::string_view(text).substr(open + 1, close - open - 1));
  }
  if (!IsXmlName(step.name))
    return std::nullopt;
  return step;
}

// The path with a leading "/", split; the error text when it cannot be.
std::optional<SplitPath> Split(std::string path, std::string& error)
{
  if (!path.starts_with('/'))
    path.insert(0, 1, '/');
  const std::size_t second = path.find('/', 1);
  if (second == std::string::npos) {
    error = "Malformed XML path";
    return std::nullopt;
  }
  SplitPath split{path.substr(1, second - 1), {}};
  if (split.root.empty())
    error = "Root item name is empty";
  else if (path.find(' ') != std::string::npos)
    error = "XML path contains one or more spaces";
  else if (split.root.find('[') != std::string::npos)
    error = "Root item contains instance selector";
  if (!error.empty())
    return std::nullopt;
  for (std::size_t start = second + 1;;) {
    const std::size_t end = path.find('/', start);
    split.steps.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return split;
}

// The names of main's children in order; the child position is reset.
std::vector<std::string> ChildNames(XmlCursor& xml)
{
  std::vector<std::string> names;
  xml.ResetChild();
  while (xml.FindChild())
    names.push_back(xml.ChildName());
  xml.ResetChild();
  return names;
}

// The index of the first child of that name (no case); the count when there is none.
std::size_t FirstOfName(const std::vector<std::string>& names, const std::string& name)
{
  const auto it =
      std::ranges::find_if(names, [&](const std::string& other) { return TextUtil::EqualsNoCase(other, name); });
  return static_cast<std::size_t>(it - names.begin());
}

// Moves child onto main's child at the 0-based index; SIZE_MAX leaves it before the first.
void FindChildAt(XmlCursor& xml, std::size_t index)
{
  xml.ResetChild();
  for (std::size_t i = 0; index != SIZE_MAX && i <= index; ++i)
    xml.FindChild();
}

std::string Formatted(int line, int position, const std::string& name)
{
  return "At line " + std::to_string(line) + " unable to locate instance " + std::to_string(position) + " of element " +
         name;
}
}  // namespace

void formItem::Exec_SetXmlPath(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string&,
                               XmlPathWriteState& state)
{
  std::string path = Qry_Property(kPropXmlPath);
  if (path.empty()) {
    xml.Reset();
    return;
  }
  if (!path.starts_with('/'))
    path.insert(0, "/");
  path.insert(0, AttachmentPrefix(document, drawing));
  const std::string errorKey = drawing.Qry_DisplayLabel() + "::" + Qry_Property(kPropName);
  std::string error;
  const std::optional<SplitPath> split = Split(path, error);
  auto fail = [&](const std::string& message) {
    state.errors[errorKey] = message;
    xml.Reset();
  };
  if (!split) {
    fail(error);
    return;
  }
  // Every step is checked before anything is written: a bad name would make the document unreadable.
  std::vector<Step> steps;
  for (const std::string& text : split->steps) {
    if (text.starts_with('[')) {
      fail("Element name begins with bracket");
      return;
    }
    std::optional<Step> step = ParseStep(text);
    if (!step || (&text == &split->steps.back() && step->selector)) {
      fail("Malformed XML path");
      return;
    }
    steps.push_back(*step);
  }
  if (!IsXmlName(split->root)) {
    fail("Malformed XML path");
    return;
  }

  xml.Reset();
  if (xml.FindNext()) {
    if (xml.Name() != split->root) {
      fail("Root element mismatch");
      return;
    }
  } else {
    xml.AddElement(split->root);
  }

  std::string walked = "/" + split->root;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    const Step& step = steps[i];
    walked += "/" + step.name;
    if (!step.selector) {
      xml.ResetChild();
      if (!xml.FindChild(step.name))
        xml.AddChild(step.name);
      xml.Enter();
      continue;
    }
    // The instance record of this element in this group numbers the elements of the export.
    const std::string prefix = TextUtil::ToLower(walked);
    std::vector<std::string> names = ChildNames(xml);
    const std::size_t first = FirstOfName(names, step.name);
    auto record = std::ranges::find_if(state.instances, [&](const XmlPathWriteState::Instance& instance) {
      return instance.prefix == prefix && instance.group == state.groupNumber;
    });
    if (record == state.instances.end()) {
      // Children from the first of that name on, other names included.
      const int counted = static_cast<int>(names.size() - std::min(first, names.size()));
      state.instances.push_back({prefix, state.groupNumber, counted + 1, 0});
      record = state.instances.end() - 1;
    }
    const long long position = static_cast<long long>(record->base) + *step.selector;
    if (position < 1 || position > kMostInstances) {
      fail(Formatted(kUnreachableLine, static_cast<int>(std::clamp<long long>(position, INT_MIN, INT_MAX)), step.name));
      return;
    }
    // Children of that name are appended until the position exists, counted from the first of them.
    const std::size_t from = std::min(first, names.size());
    if (names.size() - from < static_cast<std::size_t>(position)) {
      // Each new child goes after the one added before it, the first after the last child.
      FindChildAt(xml, names.size() - 1);
      while (names.size() - from < static_cast<std::size_t>(position)) {
        xml.AddChild(step.name);
        names.push_back(step.name);
      }
    }
    FindChildAt(xml, from + static_cast<std::size_t>(position) - 1);
    if (!TextUtil::EqualsNoCase(xml.ChildName(), step.name)) {
      fail(Formatted(kMismatchLine, static_cast<int>(position), step.name));
      return;
    }
    xml.Enter();
    record->highest = std::max(record->highest, static_cast<int>(position));
    walked += "[" + std::to_string(*step.selector) + "]";
  }

  const Step& last = steps.back();
  xml.ResetChild();
  if (xml.FindChild(last.name))
    state.errors[errorKey] =
        "XML path " + (path.starts_with('/') ? path : "/" + path) + " already exists in the output XML";
  else
    xml.AddChild(last.name);
  xml.Enter();
  Exec_StoreXmlExport(xml, document, drawing, walked, state);
  xml.Leave();
  xml.Reset();
}

void formItem::Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument*, kDrawing& drawing, const std::string& basePath,
                                   XmlPathWriteState& state)
{
  Exec_StoreXmlValue(xml, {&drawing}, basePath, state.errors);
}

void formItem::Exec_GetXmlPath(XmlCursor& xml, kParentResources&, const std::string&)
{
  std::string error;
  const std::optional<SplitPath> split = Split(Qry_Property(kPropXmlPath), error);
  if (!split || Qry_Property(kPropXmlPath).empty())
    return;
  xml.Reset();
  bool found = xml.FindNext(split->root);
  for (std::size_t i = 0; found && i < split->steps.size(); ++i) {
    const std::optional<Step> step = ParseStep(split->steps[i]);
    if (!step || (step->selector && *step->selector < 0)) {
      found = false;
      break;
    }
    if (!step->selector) {
      xml.ResetChild();
      found = xml.FindChild(step->name);
    } else {
      // Child n + 1 counted from the first child of that name.
      const std::vector<std::string> names = ChildNames(xml);
      const std::size_t at = FirstOfName(names, step->name) + static_cast<std::size_t>(*step->selector);
      found = at < names.size() && TextUtil::EqualsNoCase(names[at], step->name);
      if (found)
        FindChildAt(xml, at);
    }
    if (found)
      xml.Enter();
  }
  if (found)
    Exec_LoadXmlValue(xml, 0);
  xml.Reset();
}
