// The server page's inbox reply as the server sends it. Whatever it holds: a reply that is no
// well-formed document lists nothing; every row belongs to a case of the reply, in reply order, with
// its status; every case is found again by its position and carries its 0-based "_index_"; and a
// case's cache path, when it has one, names a plain file directly inside the cache folder.

#include "core/language/LoadResString.h"
#include "exchange/wizard/CaseMetadata.h"
#include "exchange/wizard/InboxCases.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* kCacheFolder = "/nonexistent-quenda-fuzz/Explorer";
// The metadata of the first cases is enough to meet every kind of value.
constexpr int kMostCasesRead = 64;

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

bool Prepare()
{
  SetStringSource([](UINT number) { return "string " + std::to_string(number); });
  return true;
}

bool IsPlainFileName(std::string_view name)
{
  // Dots inside a name ("a..zqt") name no other folder; a name that starts with one might.
  if (name.empty() || name.front() == '.')
    return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
      return false;
  }
  return true;
}

void CheckMetadata(XmlCursor& inbox)
{
  case_wizard::CaseMetadata metadata;
  if (!case_wizard::ReadCaseMetadata(inbox, kCacheFolder, metadata)) {
    if (!metadata.localPath.empty())
      Fail("a case missing its metadata has a cache path\n");
    return;
  }
  const std::string prefix = std::string(kCacheFolder) + "/";
  if (metadata.localPath.rfind(prefix, 0) != 0 || !IsPlainFileName(metadata.localPath.substr(prefix.size())))
    Fail("a cache path leaves the cache folder or names no plain file\n");
  if (metadata.caseId.empty() || metadata.fileName.empty() || !metadata.remotePath.ends_with(metadata.fileName))
    Fail("a case with its metadata lacks its ID or file\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  [[maybe_unused]] static const bool prepared = Prepare();
  XmlCursor inbox;
  const bool wellFormed = inbox.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const case_wizard::InboxTable table = case_wizard::ReadInboxCases(inbox);
  if (!wellFormed && (!table.columns.empty() || !table.rows.empty() || table.caseCount != 0))
    Fail("a damaged reply lists cases\n");

  int previous = 0;
  for (const case_wizard::InboxRow& row : table.rows) {
    if (row.position <= previous || row.position > table.caseCount || row.cells.empty())
      Fail("a row is out of order, of no case, or without its status\n");
    if (row.image != case_wizard::StatusImage(row.cells.front()))
      Fail("a row's image is not its status's\n");
    previous = row.position;
  }
  for (const case_wizard::InboxColumn& column : table.columns)
    if (column.width != case_wizard::InboxTable::kColumnWidth)
      Fail("a column has another width\n");
  for (const auto& [id, position] : table.positionsById)
    if (id.empty() || position < 1 || position > table.caseCount)
      Fail("an ID keys no case of the reply\n");

  for (int position = 1; position <= table.caseCount && position <= kMostCasesRead; ++position) {
    if (!case_wizard::FindInboxCase(inbox, position) || inbox.Attribute("_index_") != std::to_string(position - 1))
      Fail("a case is not found by its position or lacks its index\n");
    CheckMetadata(inbox);
  }
  if (case_wizard::FindInboxCase(inbox, table.caseCount + 1))
    Fail("a case beyond the reply's last is found\n");
  return 0;
}
