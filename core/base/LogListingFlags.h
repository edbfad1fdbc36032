#pragma once
// The record flags a catalogue listing is written with: while one lives, the log's record flags 1, 8,
// 6 and 7 are off (switched in that order); the whole saved set comes back when it goes, whatever it
// was. The set is the process's one, so a record written by other code meanwhile takes the listing's
// flags.

#include "core/base/Log.h"

class LogListingFlags {
public:
  LogListingFlags() : m_saved(Log::Instance().GetRecordFlags())
  {
    for (const std::size_t flag : {1, 8, 6, 7})
      Log::Instance().SetRecordFlag(flag, false);
  }
  ~LogListingFlags() { Log::Instance().SetRecordFlags(m_saved); }
  LogListingFlags(const LogListingFlags&) = delete;
  LogListingFlags& operator=(const LogListingFlags&) = delete;

private:
  Log::RecordFlags m_saved;
};
