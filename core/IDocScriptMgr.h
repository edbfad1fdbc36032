#pragma once
// What the application core uses of a casebook's script manager.

#include <string>

class kBroadcastResources;

class IDocScriptMgr {
public:
  virtual ~IDocScriptMgr() = default;

  // Opens the script folder with the user's file manager when the folder exists.
  virtual void OpenScriptFolder() = 0;
  // Opens the script file with the user's editor when the file exists.
  virtual void EditScriptFile() = 0;
  // Runs the scripts' "GetTable" function for `tableName` and stores the table XML (ITEM elements
  // with a CODE attribute) in `tableXml`; bad XML is logged ("table XML is not well formed: ").
  virtual void GetTableXml(std::string& tableXml, const kBroadcastResources* parentResources,
                           const std::string& tableName) = 0;
};
