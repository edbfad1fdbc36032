// Symbol rings: stepping a placed symbol to the next or previous member of its ring in the symbol
// dictionary, or to a member a number of steps away in a ring of "Rings.ini" in the symbols folder.
// Each step builds a new symbol shape from the member's drawing; the caller puts it in place.
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/FolderMacros.h"
#include "core/tables/ShapeProperties.h"
#include "profile/ProfileFile.h"
#include "shapes/seams/SymbolRingServices.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace {
constexpr unsigned kSymbolsFolder = 5;
constexpr int kMostRingMembers = 256;
constexpr std::string_view kBlanks = " \t\r\n";

// An ERR record of the dictionary rings, under the shape base's source name.
void LogRingError(const char* operation, const std::string& text)
{
  if (Log::Instance().IsLevelEnabled(kLogError))
    LogStatement(kLogError, operation, "shapeBase", 0).Stream() << text;
}

bool EndsWith(std::string_view text, std::string_view end)
{
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The text after the last '\'; the whole text when there is none.
std::string AfterLastBackslash(const std::string& text)
{
  const std::size_t at = text.rfind('\\');
  return at == std::string::npos ? text : text.substr(at + 1);
}

// Names the drawing after its casebook file and builds the symbol of it at the scale.
std::unique_ptr<kShape> BuildSymbol(IDrawing& drawing, const std::string& fileName, const kDgmScale& scale)
{
  if (!CanMakeDrawingSymbol())
    return nullptr;
  drawing.SetProperty(kPropFile, fileName);
  return MakeDrawingSymbol(drawing, scale);
}

// The symbol of the dictionary ring neighbour of the shape's symbol.
std::unique_ptr<kShape> RingNeighbour(const kShape& shape, const kDgmScale& scale, bool next, const char* operation)
{
  const std::shared_ptr<ISymbolRingInfo> symbol = LookUpRingSymbol(shape.Qry_Property(kPropSymbolPath));
  if (!symbol || symbol->Qry_RingOrder() <= 0)
    return nullptr;
  const std::shared_ptr<ISymbolRingInfo> member = next ? symbol->Qry_NextInRing() : symbol->Qry_PrevInRing();
  if (!member || !member->Qry_IsUsable()) {
    LogRingError(operation, std::string(next ? "Unable to load symbol next file in ring: "
                                             : "Unable to load symbol previous file in ring: ") +
                                symbol->Qry_IdText());
    return nullptr;
  }
  std::string message;
  const std::shared_ptr<ICasebookDocument> document = OpenRingSymbolDocument(*member, message);
  if (!document) {
    LogRingError(operation, "Unable to load symbol file: " + member->GetSymbolName() + " - Message: " + message);
    return nullptr;
  }
  IWorkbook* workbook = document->GetWrkBk();
  if (workbook == nullptr) {
    LogRingError(operation, "Unable to get Workbook from Drawing");
    return nullptr;
  }
  // The drawing is taken out of the workbook, so it outlives the document it came in.
  const std::unique_ptr<IDrawing> drawing = workbook->Exec_RemoveDrawingAt(0);
  if (!drawing) {
    LogRingError(operation, "Unable to get Drawing from Workbook");
    return nullptr;
  }
  std::unique_ptr<kShape> result = BuildSymbol(*drawing, member->GetSymbolName(), scale);
  if (result)
    result->SetProperty(kPropSymbolPath, member->Qry_SymbolPath());
  return result;
}
}  // namespace

bool kShape::Qry_IsRingMember() const
{
  const std::shared_ptr<ISymbolRingInfo> symbol = LookUpRingSymbol(Qry_Property(kPropSymbolPath));
  return symbol && symbol->Qry_RingOrder() > 0;
}

std::unique_ptr<kShape> kShape::Qry_RingNext(const kDgmScale& scale) const
{
  return RingNeighbour(*this, scale, true, "kShape::Qry_RingNext");
}

std::unique_ptr<kShape> kShape::Qry_RingPrev(const kDgmScale& scale) const
{
  return RingNeighbour(*this, scale, false, "kShape::Qry_RingPrev");
}

int kShape::Qry_RingMembers(std::vector<std::string>& members) const
{
  members.clear();
  int index = -1;
  const std::string ring = Qry_Property(kPropRing);
  const kGlobals* globals = GetCurrentGlobals();
  if (ring.empty() || globals == nullptr)
    return index;
  const std::filesystem::path file = std::filesystem::path(globals->GetSysFldr(kSymbolsFolder)) / "Rings.ini";
  const std::string source = TrimTrailingChars(Qry_Property(kPropSource), kBlanks);
  for (int key = 1; key <= kMostRingMembers; ++key) {
    const std::optional<std::string> value = profile::ReadString(file, ring, std::to_string(key));
    if (!value || value->empty())
      break;
    members.push_back(TrimTrailingChars(ExpandFolderMacros(*value), kBlanks));
    if (!source.empty() && EndsWith(members.back(), source))
      index = key - 1;
  }
  if (index != -1 || source.find('\\') == std::string::npos)
    return index;
  const std::string fileName = AfterLastBackslash(source);
  const auto match = std::find_if(members.begin(), members.end(),
                                  [&fileName](const std::string& member) { return EndsWith(member, fileName); });
  return match == members.end() ? -1 : static_cast<int>(match - members.begin());
}

std::unique_ptr<kShape> kShape::Qry_RingAt(const kDgmScale& scale, std::int32_t step) const
{
  std::vector<std::string> members;
  const int index = Qry_RingMembers(members);
  if (members.empty())
    return nullptr;
  // 64 bits: index + step cannot overflow; a negative remainder comes into 0..count - 1.
  const auto count = static_cast<std::int64_t>(members.size());
  std::int64_t position = index == -1 ? 0 : (static_cast<std::int64_t>(index) + step) % count;
  if (position < 0)
    position += count;
  const std::string& entry = members[static_cast<std::size_t>(position)];
  const std::size_t split = entry.rfind('\\');
  if (split == std::string::npos)
    return nullptr;
  const std::string casebook = entry.substr(0, split);
  // The stored path is a Windows path; it becomes a native one only to be opened.
  std::string native = casebook;
  std::replace(native.begin(), native.end(), '\\', '/');
  const std::shared_ptr<ICasebookDocument> document = LoadCasebookFile(FileUtil::ResolvePathIgnoringCase(native));
  IWorkbook* workbook = document ? document->GetWrkBk() : nullptr;
  if (workbook == nullptr)
    return nullptr;
  const std::unique_ptr<IDrawing> drawing = workbook->Exec_RemoveDrawingByName(entry.substr(split + 1));
  return drawing ? BuildSymbol(*drawing, AfterLastBackslash(casebook), scale) : nullptr;
}
