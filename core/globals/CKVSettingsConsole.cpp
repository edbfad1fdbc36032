// The maintenance console: F9 in the editor asks for a command word and runs it.

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CKVSettings.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/MaintenanceCommands.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ConfigFileViewers.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/EditTableCache.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char kPrompt[] = "Maintenance command:";

// How a command word is recognised: the whole text, or its leading characters with the rest of the text
// as the command's argument. Both ignore letter case.
enum class Match { kWhole, kPrefix };

// What a command works with: the globals, and the text after a prefix word.
struct CommandContext {
  // A reference, so RunCommandText has to rule out null globals before it builds the context.
  kGlobals& globals;
  std::string argument;
};

// One row of the command table. The run member is a plain function pointer, so a row's lambda
// cannot capture anything and takes what it needs from the context. A prefix word also claims
// longer words that start with it: a new whole word beginning with "lang" would have to stand
// above that row.
struct Command {
  std::string_view word;
  Match match;
  void (*run)(CommandContext& context);
};

// Null while there is no application object or it has no active frame, so callers check the
// result.
IEditorFrame* ActiveFrame()
{
  CAppCommon* app = GetAppCommon();
  return app ? app->GetActiveFrame() : nullptr;
}

// Goes from the application to the active document to its script manager and answers null as soon
// as one of them is absent. The script commands then do nothing.
IDocScripts* ActiveScripts()
{
  CAppCommon* app = GetAppCommon();
  ICasebookDocument* casebook = app ? app->GetActiveFrameDocument() : nullptr;
  return casebook ? casebook->GetScriptMgr() : nullptr;
}

// Runs the template batch if one is registered, and otherwise returns silently. The batch is
// started even without an active frame and then receives a null editor instance.
void RunTemplateUpdate()
{
  const MaintenanceBatches batches = GetMaintenanceBatches();
  if (!batches.updateTemplates)
    return;
  IEditorFrame* frame = ActiveFrame();
  batches.updateTemplates(frame ? frame->GetEditorInstance() : nullptr);
}

// Tried in this order; the first match runs.
constexpr Command kCommands[] = {
    {"lang", Match::kPrefix,
     [](CommandContext& c) {
       // Checked when the next start loads the language.
       IniWriteString("User", "Language", c.argument);
     }},
    {"symbolcat", Match::kWhole, [](CommandContext&) {}},
    {"openini", Match::kWhole, [](CommandContext&) { OpenProfileInNotepad(); }},
    {"propbar.xml", Match::kWhole, [](CommandContext&) { OpenShapePropertiesFile(0); }},
    {"symb.xml", Match::kWhole, [](CommandContext&) { OpenSymbolDirectoryFile(0); }},
    {"deleteini", Match::kWhole, [](CommandContext&) { DeleteProfileFile(); }},
    {"xdata", Match::kWhole, [](CommandContext&) { maintenance::OpenWithDesktop(kAppdataPath().GetAppDataFolder()); }},
    {"xpdata", Match::kWhole, [](CommandContext& c) { maintenance::OpenWithDesktop(c.globals.GetDataFldr()); }},
    {"xprogram", Match::kWhole, [](CommandContext& c) { maintenance::OpenWithDesktop(c.globals.GetPgmFldr()); }},
    {"xsystem", Match::kWhole, [](CommandContext& c) { maintenance::OpenWithDesktop(c.globals.GetFolders().system); }},
    {"xsymbols", Match::kWhole,
     [](CommandContext& c) { maintenance::OpenWithDesktop(c.globals.GetFolders().symbols); }},
    {"xforms", Match::kWhole, [](CommandContext& c) { maintenance::OpenWithDesktop(c.globals.GetFolders().forms); }},
    {"xtables", Match::kWhole,
     [](CommandContext&) {
       // The macro text is written with a backslash, so separators are turned into forward slashes
       // after the expansion, which covers those that the expanded folder brings in as well.
       std::string tables = ExpandFolderMacros("&SysFldr\\bretables.txt");
       std::replace(tables.begin(), tables.end(), '\\', '/');
       maintenance::OpenWithDesktop(tables);
     }},
    {"updatetemplates", Match::kWhole, [](CommandContext&) { RunTemplateUpdate(); }},
    {"xscript", Match::kWhole,
     [](CommandContext&) {
       if (IDocScripts* scripts = ActiveScripts())
         scripts->Exec_OpenScriptFolder();
     }},
    {"dscript", Match::kWhole,
     [](CommandContext&) {
       if (IDocScripts* scripts = ActiveScripts())
         scripts->Exec_EditDebugScript();
     }},
    {"tables2xsd", Match::kPrefix, [](CommandContext& c) { c.globals.GetEditTableCache().WriteEditTablesXsd(); }},
    {"testdata", Match::kPrefix,
     [](CommandContext& c) {
       // The argument travels as the message's last parameter: "testdata 12" reaches this point as
       // "12" and sends the number 12. Without an active frame nothing is sent.
       if (IEditorFrame* frame = ActiveFrame())
         frame->SendMessageToDescendants(Messages::kTestValues, 0, AtoiClamped(c.argument));
     }},
    {"xmlexportall", Match::kWhole, [](CommandContext&) { maintenance::ExportActiveCasebookXml(); }},
    {"newguid", Match::kWhole, [](CommandContext&) { maintenance::AssignNewGuids(); }},
    {"symbols2svg", Match::kWhole, [](CommandContext& c) { maintenance::ExportSymbolsToSvg(c.globals); }},
    {"templates2svg", Match::kWhole, [](CommandContext& c) { maintenance::ExportTemplatesToSvg(c.globals); }},
    {"aggregatesymbols", Match::kWhole, [](CommandContext& c) { maintenance::AggregateSymbols(c.globals); }},
    {"testaggregation", Match::kWhole, [](CommandContext& c) { maintenance::TestAggregation(c.globals); }},
    {"symbolcolorfix", Match::kWhole, [](CommandContext& c) { maintenance::FixSymbolColours(c.globals); }},
};

// Whether the text is the word (kWhole) or starts with it (kPrefix), letter case aside.
bool Matches(std::string_view upperText, const Command& command)
{
  // The caller passes text that is already in upper case, so the table word is raised to match and
  // may be written in either case.
  const std::string word = AsciiUpper(command.word);
  if (command.match == Match::kWhole)
    return upperText == word;
  // For text shorter than the word, substr yields the whole text, so "lan" is compared with "LANG"
  // and fails without reading past the end.
  return upperText.substr(0, word.size()) == word;
}

// Finds the first matching command and runs it with the globals and its argument. Text that
// matches no row, including empty text, ends in the message and the warning.
void RunCommandText(const std::string& typed)
{
  // Blanks go from the whole text, the argument included: "lang d e" becomes "langde" and gives
  // the argument "de".
  const std::string text = RemoveChar(typed, ' ');
  // Only the comparison uses the upper-case form; the argument is cut from the text as typed and
  // keeps its letter case.
  const std::string upper = AsciiUpper(text);
  kGlobals* globals = GetCurrentGlobals();
  for (const Command& command : kCommands) {
    if (!Matches(upper, command))
      continue;
    // Checked after the match, so an unknown word is reported as invalid even without globals. A
    // known command is refused here although some commands never use the globals.
    if (!globals) {
      QLOG(kLogError) << "The maintenance command " << text << " needs the application globals";
      return;
    }
    // Raising ASCII letters does not change the length, so the word's size is also the argument's
    // offset in the typed text. Whole-word commands get an empty argument.
    CommandContext context{*globals, command.match == Match::kPrefix ? text.substr(command.word.size()) : ""};
    command.run(context);
    return;
  }
  const std::string invalid = "\"" + text + "\" is not a valid maintenance command.";
  // The message box needs the application object; the warning is logged with or without it.
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(invalid, MB_OK);
  QLOG(kLogWarning) << invalid;
}

}  // namespace

void CKVSettings::RunMaintenanceCommand()
{
  std::string text;
  if (AskCommandText(kPrompt, text))
    RunCommandText(text);
}
