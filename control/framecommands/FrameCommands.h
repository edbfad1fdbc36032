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
