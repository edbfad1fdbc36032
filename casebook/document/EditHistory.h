#pragma once
// The casebook's edit history: who created it, who saved it and what the casebook server did with it,
// oldest entry first. Stored in the "EditHistory" stream of the casebook file (archive, 4096-byte
// buffer): a 32-bit entry count, then per entry its 32-bit kind and its time, note, user and computer
// as length-prefixed strings.

#include <cstdint>
#include <string>
#include <vector>

namespace storage {
class Storage;
}

enum EditEventType : std::int32_t {
  kEditCreated = 1,            // created as a new document
  kEditSaved = 2,              // saved
  kEditPreparedForUpload = 3,  // prepared for upload to the casebook server
  kEditDownloaded = 4,         // downloaded from the casebook server
  kEditCreatedFromXml = 5,     // created from casebook XML
};

struct EditHistoryEntry {
  std::int32_t kind = 0;
  // UTC, "YYYY-MM-DD HH:MM:SS".
  std::string time;
  std::string note;
  std::string user;
  std::string computer;

  bool operator==(const EditHistoryEntry&) const = default;
};

using EditHistory = std::vector<EditHistoryEntry>;

// Appends an entry stamped with the current UTC time (GlobalUtil::CurrentUtcTimeText).
void AddEditHistoryEntry(std::int32_t kind, const std::string& note, const std::string& user,
                         const std::string& computer, EditHistory& history);
// Appends the entries of the storage's "EditHistory" stream. A storage without the stream, or with an
// empty one, leaves the history as it is and succeeds. A read failure keeps the entries read before
// it and fails with "An error occurred reading from stream EditHistory in parent storage <name>".
bool ReadEditHistory(storage::Storage& storage, EditHistory& history, std::string& error);
// Creates (or replaces) the "EditHistory" stream and writes the history; an empty history is written
// as the count 0. Failing to create the stream or to write it fails with "An error occurred writing
// to stream EditHistory in parent storage <name>".
bool WriteEditHistory(storage::Storage& storage, const EditHistory& history, std::string& error);
