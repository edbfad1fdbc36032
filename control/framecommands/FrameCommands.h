#pragma once
// The editor frame's commands that concern the whole casebook rather than one view: help and the
// product's documents, form protection, validation, the zeruriz GUID tools, saving from the backstage,
// sending the casebook by mail and the maintenance console, with the enable, check and caption rules
// of their controls and of the casebook commands other windows handle.

#include "afx/WinTypes.h"
#include "core/language/HelpFiles.h"

#include <string>

class CCasebookDoc;
class FrameNavigation;
class ICommandState;

// What the frame knows when a control asks for its state.
struct FrameCommandFacts {
  bool hasDocument = false;
  bool readOnly = false;
  bool modified = false;
  int docType = 0;
  bool hasFormPages = false;
  bool hasDrawings = false;
  bool formEntryMode = false;
  // Document property 28 is set: the casebook came from the casebook server.
  bool fromServer = false;
  int openDocuments = 0;
  // The diagram editor's drawing allows the Line tool.
  bool basicToolsAllowed = false;
  // The type of the active layer's selection object; 0 for none.
  UINT selectionType = 0;
  // The help file and the documents; a missing one takes its item out of menus.
  HelpFiles helpFiles;

  // The facts of the casebook (null: none) as the frame sees it.
  static FrameCommandFacts Of(CCasebookDoc* document, bool formEntryMode, int openDocuments);
};

namespace FrameCommands {

// Command ids.
inline constexpr UINT kCaseManager = 40020;
inline constexpr UINT kHelp = 57670;
inline constexpr UINT kHelpTopics = 57667;
inline constexpr UINT kHelpIndex = 57671;
inline constexpr UINT kContextHelp = 57669;
inline constexpr UINT kUsersGuide = 33130;
inline constexpr UINT kQuickStart = 33145;
inline constexpr UINT kTipSheet = 33131;
inline constexpr UINT kReleaseNotes = 40157;
inline constexpr UINT kDocumentsSpare = 40088;
inline constexpr UINT kProductPage = 40630;
inline constexpr UINT kCompanyPage = 40631;
inline constexpr UINT kAbout = 57664;
inline constexpr UINT kBasicTools = 33004;
inline constexpr UINT kProtectForms = 40007;
inline constexpr UINT kValidate = 40087;
inline constexpr UINT kItemProperties = 40090;
inline constexpr UINT kImport = 32826;
inline constexpr UINT kGuidReport = 32811;
inline constexpr UINT kAssignGuids = 32802;
inline constexpr UINT kFlagIgnored = 32808;
inline constexpr UINT kAddAttachment = 40635;
inline constexpr UINT kDrawingOptions = 40653;
inline constexpr UINT kBackstageSave = 40512;
inline constexpr UINT kSendMail = 57612;
inline constexpr UINT kMaintenance = 40150;
// Commands other windows handle whose state the frame answers.
inline constexpr UINT kSave = 57603;
inline constexpr UINT kSaveAs = 57604;
inline constexpr UINT kExport = 8068;
inline constexpr UINT kExit = 57665;
inline constexpr UINT kPrint = 821;
inline constexpr UINT kShare = 8913;
inline constexpr UINT kHelpTab = 8914;
inline constexpr UINT kZoom = 191;
inline constexpr UINT kGuidsMenu = 817;
inline constexpr UINT kRotateImage = 220;
inline constexpr UINT kCropImage = 196;
inline constexpr UINT kModifyImage = 195;
inline constexpr UINT kDrawingProperties = 33015;
inline constexpr UINT kLayerProperties = 33135;
inline constexpr UINT kMenuOnly = 9616;
// Strings of the captions.
inline constexpr UINT kStrClose = 6461;
inline constexpr UINT kStrExit = 6462;
inline constexpr UINT kStrProtect = 40659;
inline constexpr UINT kStrUnprotect = 40660;

// Texts of the confirmations of the GUID tools.
inline constexpr const char* kGuidsAssigned = "GUIDs were assigned successfully.";
inline constexpr const char* kItemsFlagged = "Items were flagged to be ignored in the casebook XML.";

// Whether the frame answers the state of the command.
bool HasState(UINT id);
// Sets the state's enable, check and caption from the facts; false for a command without a rule here.
bool Update(ICommandState& state, const FrameCommandFacts& facts);
// Whether the command is one of the twelve basic drawing tools.
bool IsBasicTool(UINT id);

// The path of the help file or document that the command opens; empty for another command.
std::string DocumentPath(UINT id, const HelpFiles& files);
// Opens the help file or document with the user's viewer; false (logged) when it cannot.
bool OpenDocument(UINT id, const HelpFiles& files);

// Runs a command on the casebook; false for a command that is not one of these. Without a casebook a
// command does nothing (and still counts as run).
bool Execute(UINT id, CCasebookDoc* document, FrameNavigation& navigation);

}  // namespace FrameCommands
