#include "symbols/library/SymbolJsonExport.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/language/LanguageFiles.h"
#include "storage/PartFile.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"
#include "symbols/records/SymbolOrders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace SymbolJson {

namespace {

namespace fs = std::filesystem;

using Levels = std::vector<std::string>;
// UTF-8 in, ASCII out: the page receives every non-ASCII character as a "\u" escape.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>>;

// Level indexes of a symbol path (application 0, collection 1, diagram 2, layer 3).
constexpr std::size_t kFirstTreeLabel = 4;
// Application, collection, diagram, layer, at least one tree label, and the name.
constexpr std::size_t kLeastLevels = 6;
constexpr const char* kLayerFailure = "Failure: Unable to open JSON symbol output file: ";
constexpr const char* kRingFailure = "Failure: Unable to open symbol ring output file: ";

// A layer entry with its path cut into levels once.
struct Entry {
  std::shared_ptr<CSymbolInfo> info;
  Levels levels;
  std::size_t Leaf() const { return levels.size() - 1; }
  const CSymbol& Symbol() const { return *info->GetSymbol(); }
};

// Writes a value, turning the writer's refusal (text that is not UTF-8) into an exception.
void Check(bool written)
{
  if (!written)
    throw std::runtime_error("a text of the catalogue is not UTF-8");
}

void Member(JsonWriter& writer, const char* key, const std::string& value)
{
  Check(writer.Key(key));
  Check(writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size())));
}

// The identifier of tree levels first label to `last`: blanks as "_", the joins as "|".
std::string Identifier(const Levels& levels, std::size_t last)
{
  return CSymbolDictionary::PathToKey(SymbolUtil::JoinLevels(levels, kFirstTreeLabel, last));
}

// One layer's items: the item writer walks the layer's entries in catalogue tree order, writing each
// tree node once before the entries below it and adding the ring pairs of its symbols.
class LayerItems {
public:
  LayerItems(std::vector<Entry> entries, JsonWriter& writer, std::string& ring, bool& firstPair)
      : m_entries(std::move(entries)), m_writer(writer), m_ring(ring), m_firstPair(firstPair)
  {
    for (const Entry& entry : m_entries)
      m_infos.push_back(entry.info);
  }

  void WriteAll()
  {
    while (m_position < m_entries.size())
      AppendJsonItems(kFirstTreeLabel);
  }

private:
  // The subtree at `level` of the entry at the current position, and the position past it.
  void AppendJsonItems(std::size_t level)
  {
    const Entry& entry = m_entries[m_position];
    if (entry.Leaf() == level) {
      AppendSymbol(entry);
      ++m_position;
      return;
    }
    AppendNode(entry, level);
    AppendJsonItems(level + 1);
    while (m_position < m_entries.size()) {
      const Entry& next = m_entries[m_position];
      std::size_t differs =
          SymbolUtil::FindFirstDifference(next.info->GetSymbolPath(), m_entries[m_position - 1].info->GetSymbolPath());
      // Paths that differ only in the collection share every node: the next symbol goes beside this
      // one rather than under a second copy of the nodes.
      if (differs == 0)
        differs = next.Leaf();
      if (differs <= level)
        return;
      AppendJsonItems(differs);
    }
  }

  // A root item (the first tree level) or a tree node item, with the references to its children.
  void AppendNode(const Entry& entry, std::size_t level)
  {
    Check(m_writer.StartObject());
    Member(m_writer, "id", Identifier(entry.levels, level));
    Member(m_writer, "name", entry.levels[level]);
    if (level == kFirstTreeLabel)
      Member(m_writer, "type", "root");
    const std::vector<std::string> children =
        CSymbolDictionary::GetSubDomains(m_infos, entry.info->GetSymbolPath(), kFirstTreeLabel, level);
    if (!children.empty()) {
      Check(m_writer.Key(entry.Leaf() == level + 1 ? "symbols" : "children"));
      Check(m_writer.StartArray());
      for (const std::string& child : children) {
        Check(m_writer.StartObject());
        Member(m_writer, "_reference", CSymbolDictionary::PathToKey(child));
        Check(m_writer.EndObject());
      }
      Check(m_writer.EndArray());
    }
    Check(m_writer.EndObject());
  }

  // The symbol's ring pair and, unless it lives in the ring only, its item.
  void AppendSymbol(const Entry& entry)
  {
    const CSymbol& symbol = entry.Symbol();
    if (!symbol.GetRingFileNext().empty()) {
      if (!m_firstPair)
        m_ring += ",\n";
      m_firstPair = false;
      m_ring += QuotedString(FileUtil::GetFileStem(symbol.GetFilename())) + ": " +
                QuotedString(FileUtil::GetFileStem(symbol.GetRingFileNext()));
    }
    if (symbol.IsRingOnly())
      return;
    Check(m_writer.StartObject());
    Member(m_writer, "id", Identifier(entry.levels, entry.Leaf()));
    Member(m_writer, "name", entry.levels[entry.Leaf()]);
    Member(m_writer, "type", symbol.GetType());
    if (symbol.GetType() == "command") {
      Member(m_writer, "command", symbol.GetCommand());
      Member(m_writer, "argument", symbol.GetSubCommand());
      Member(m_writer, "commandType", symbol.GetCommandType());
    }
    Member(m_writer, "ringOnly", "0");
    Member(m_writer, "filename", FileUtil::GetFileStem(symbol.GetFilename()));
    Member(m_writer, "sortWeight", std::to_string(symbol.GetSortWeight()));
    Member(m_writer, "collection", entry.levels[SymbolUtil::kCollection]);
    if (!symbol.GetDescription().empty())
      Member(m_writer, "toolTip", symbol.GetDescription());
    Check(m_writer.EndObject());
  }

  std::vector<Entry> m_entries;
  std::vector<std::shared_ptr<CSymbolInfo>> m_infos;
  std::size_t m_position = 0;
  JsonWriter& m_writer;
  std::string& m_ring;
  bool& m_firstPair;
};

// The layer's entries in catalogue tree order (the collection does not count); paths too short for
// a tree are left out with a log record naming them.
std::vector<Entry> LayerEntries(const CSymbolDictionary& dictionary, const std::string& layer)
{
  std::vector<std::shared_ptr<CSymbolInfo>> infos = dictionary.GetSymbolsInLayer(layer);
  std::ranges::stable_sort(infos, SymbolTreeLess);
  std::vector<Entry> entries;
  for (auto& info : infos) {
    Levels levels = SymbolUtil::SplitLevels(info->GetSymbolPath());
    if (levels.size() < kLeastLevels || !info->GetSymbol()) {
      QLOG_SRC(kLogWarning, kSymbolDictionaryLogSource)
          << "SaveAsCompositeJson: symbol path without a tree label left out: " << info->GetSymbolPath();
      continue;
    }
    entries.push_back({std::move(info), std::move(levels)});
  }
  return entries;
}

// The layer's JSON document, one line.
std::string LayerDocument(std::vector<Entry> entries, std::string& ring, bool& firstPair)
{
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  Check(writer.StartObject());
  Member(writer, "identifier", "id");
  Member(writer, "label", "name");
  Check(writer.Key("items"));
  Check(writer.StartArray());
  LayerItems(std::move(entries), writer, ring, firstPair).WriteAll();
  Check(writer.EndArray());
  Check(writer.EndObject());
  return {buffer.GetString(), buffer.GetSize()};
}

// Writes the text beside the file and moves it over the file once it is complete, so that a failed
// or killed export leaves the file as it was. False, with the failure's error record naming the file,
// when the text could not be written whole.
bool WriteWhole(const fs::path& path, const std::string& text, const char* failure)
{
  storage::PartFile part(path);
  std::ofstream file(part.WritePath(), std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file || !storage::Succeeded(part.Commit())) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << failure << path.string();
    return false;
  }
  return true;
}

// The file name of each layer, in the order of their names; nothing, with an error record, when a name
// leaves the language folder or two layers would share a file ("Cars/1" and "Cars_1" both give
// "Cars_1"), so that no layer's file is written over another's.
std::optional<std::vector<std::pair<std::string, fs::path>>> LayerFiles(const std::set<std::string>& layers,
                                                                        const fs::path& languageFolder)
{
  std::vector<std::pair<std::string, fs::path>> files;
  std::map<std::string, std::string> layerOfName;
  for (const std::string& layer : layers) {
    const std::string name = LayerFileName(layer);
    const fs::path path = languageFolder / (name + ".txt");
    // The layer's name is catalogue data: the file stays inside the language folder whatever it says.
    if (name.empty() || !FileUtil::IsBelowFolder(languageFolder.string(), path.string())) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << kLayerFailure << path.string();
      return std::nullopt;
    }
    const auto [named, added] = layerOfName.emplace(name, layer);
    if (!added) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
          << "Failure: layers " << QuotedString(named->second) << " and " << QuotedString(layer)
          << " would share the JSON symbol output file: " << path.string();
      return std::nullopt;
    }
    files.emplace_back(layer, path);
  }
  return files;
}

bool Export(const CSymbolDictionary& dictionary, const fs::path& target, const std::string& language)
{
  const bool english = language == "en";
  const fs::path ringPath = target / (english ? "symbolRings.txt" : "symbolRings_" + language + ".txt");
  const fs::path languageFolder = target / language;
  const std::optional<std::vector<std::pair<std::string, fs::path>>> layerFiles =
      LayerFiles(dictionary.GetLayerNames(), languageFolder);
  if (!layerFiles)
    return false;
  if (!fs::is_directory(target)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << kRingFailure << ringPath.string();
    return false;
  }
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Creating symbol ring file: " << ringPath.string();
  std::string ring = "{ ";
  bool firstPair = true;
  for (const auto& [layer, path] : *layerFiles) {
    fs::create_directories(languageFolder);
    QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Creating JSON composite layer symbol file: " << path.string();
    if (!WriteWhole(path, LayerDocument(LayerEntries(dictionary, layer), ring, firstPair), kLayerFailure))
      return false;
  }
  ring += " }\n";
  if (!WriteWhole(ringPath, ring, kRingFailure))
    return false;
  if (!english)
    fs::remove(ringPath);
  return true;
}

}  // namespace

std::string LayerFileName(const std::string& layer)
{
  if (layer == "." || layer == "..")
    return {};
  std::string name = layer;
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (!(std::isalnum(byte) && byte < 0x80) && c != '_' && c != '-' && c != '.')
      c = '_';
  }
  return name;
}

std::string QuotedString(const std::string& text)
{
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  Check(writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size())));
  return {buffer.GetString(), buffer.GetSize()};
}

bool SaveAsCompositeJson(const CSymbolDictionary& dictionary, const std::string& folder)
{
  const std::string language = dictionary.GetContext() ? dictionary.GetContext()->GetLanguage() : std::string();
  if (!IsValidLanguageCode(language)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "Failure: language code not valid for the JSON symbol files: " << language;
    return false;
  }
  try {
    return Export(dictionary, fs::path(folder), TextUtil::ToLower(language));
  } catch (const std::exception& error) {
    QLOG_SRC(kLogException, kSymbolDictionaryLogSource)
        << "Exception during SaveAsCompositeJson - No JSON symbol files will be written - Message: " << error.what();
  } catch (...) {
    QLOG_SRC(kLogException, kSymbolDictionaryLogSource)
        << "Unknown exception during SaveAsCompositeJson - No JSON symbol files will be written";
  }
  return false;
}

}  // namespace SymbolJson

bool CSymbolDictionary::SaveAsCompositeJson(const std::string& folder) const
{
  return SymbolJson::SaveAsCompositeJson(*this, folder);
}
