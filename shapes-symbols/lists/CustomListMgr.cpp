#include "shapes-symbols/lists/CustomListMgr.h"

#include "afx/MessageBox.h"
#include "core/base/Log.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettingQueries.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/lists/kCustomListColl.h"

#include <array>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

constexpr char kLogSource[] = "CustomListMgr.cpp";

void ReportImportFailure(const std::string& readerError)
{
  const std::string text = FormatNumberedMessage(CustomListMgr::kImportFailedMessage, {readerError});
  if (IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK);
  Log::Instance().Write(kLogFatal, kLogSource, text);
}

bool IsXmlText(const std::string& source)
{
  const std::size_t first = source.find_first_not_of(" \t\r\n");
  return first != std::string::npos && source[first] == '<';
}

// The cleaned data of each named child of the cursor's main element, each looked up on its own
// among all the children; an absent child leaves its value as it was.
template <std::size_t N>
void ReadChildren(XmlCursor& xml, const std::array<std::string_view, N>& names, std::array<std::string, N>& values)
{
  for (std::size_t i = 0; i < N; ++i) {
    xml.ResetChild();
    if (xml.FindChild(names[i]))
      values[i] = CustomListMgr::CleanText(xml.ChildData());
  }
}

// The list of the parsed document: the header values of the last "Header" that has each, and one
// item per "ListItem" of every "ListItems" group, in document order.
std::unique_ptr<kCustomList> ReadList(XmlCursor& xml)
{
  static constexpr std::array<std::string_view, 4> kHeaderNames{"HeaderID", "HeaderCode", "HeaderName", "HeaderDesc"};
  static constexpr std::array<std::string_view, 4> kItemNames{"ListID", "ListCode", "ListName", "ListDesc"};

  std::array<std::string, 4> header;
  xml.Reset();
  if (xml.FindNext() && xml.Enter())
    while (xml.FindNext("Header"))
      ReadChildren(xml, kHeaderNames, header);
  auto list = std::make_unique<kCustomList>(header[0], header[1], header[2], header[3]);

  xml.Reset();
  if (xml.FindNext() && xml.Enter()) {
    while (xml.FindNext("ListItems")) {
      xml.Enter();
      while (xml.FindNext("ListItem")) {
        // Each item's values are its own: a missing child leaves its value empty.
        std::array<std::string, 4> item;
        ReadChildren(xml, kItemNames, item);
        list->AddItem(std::make_unique<kCustomListItem>(item[0], item[1], item[2], item[3]));
      }
      xml.Leave();
    }
  }
  return list;
}

}  // namespace

namespace CustomListMgr {

std::shared_ptr<kCustomListColl> ProcessXMLList(const std::string& source)
{
  auto lists = std::make_shared<kCustomListColl>();
  XmlCursor xml;
  try {
    const bool read = IsXmlText(source) ? xml.Parse(source) : xml.Load(std::filesystem::path(source));
    // The document again with every line feed as CR LF; the values are cleaned of both.
    if (!read || !xml.Parse(xml.Text(XmlCursor::LineBreak::kCrLf))) {
      ReportImportFailure(xml.Error());
      return lists;
    }
    lists->AddList(ReadList(xml));
  } catch (const std::exception& error) {
    ReportImportFailure(error.what());
  }
  return lists;
}

std::string CleanText(const std::string& text)
{
  std::string cleaned;
  cleaned.reserve(text.size());
  for (const char c : text)
    if (c != '\r' && c != '\n' && c != '\t')
      cleaned += c;
  const std::size_t first = cleaned.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  const std::size_t last = cleaned.find_last_not_of(' ');
  return cleaned.substr(first, last - first + 1);
}

void CreateDebugLog(const kCustomListColl* lists)
{
  if (lists == nullptr)
    return;
  for (const std::unique_ptr<kCustomList>& list : lists->Qry_Lists()) {
    QLOG_SRC(kLogDebug1, kLogSource) << "Custom List Details: " << list->Qry_DetailsText();
    for (const std::unique_ptr<kCustomListItem>& item : list->Qry_Items().Qry_Items())
      QLOG_SRC(kLogDebug1, kLogSource) << "Custom List Item Details: " << item->Qry_DetailsText();
  }
  for (const std::unique_ptr<kShapeListLink>& link : lists->Qry_Links().Qry_Links())
    QLOG_SRC(kLogDebug1, kLogSource) << "Shape List Link Details: " << link->Qry_DetailsText();
}

}  // namespace CustomListMgr
