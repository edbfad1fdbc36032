#pragma once
// The command-kind maker: shapes ask their command machine for a command by kind name through a
// CmdRequest (shapes/shape/CmdRequest.h), and the machine makes it with the maker that kind registered.
// Each command kind registers its maker once at start-up, under its class name.

#include "shapes/shape/CmdRequest.h"

#include <functional>
#include <memory>
#include <string>

class ICmdDrawing;
class kCmd;

// Makes the command of the request for the drawing; may take what the request owns.
using kCmdMaker = std::function<std::unique_ptr<kCmd>(ICmdDrawing* drawing, CmdRequest& request)>;

// Registers the kind's maker, replacing an earlier one (an empty maker leaves the kind without one);
// returns true, so that a kind can register itself from a static initialiser.
bool RegisterCmdKind(const std::string& kind, kCmdMaker maker);
// The kind's maker; empty when none is registered.
kCmdMaker Qry_CmdKind(const std::string& kind);
// The command of the request's kind; null when no maker is registered for it or the maker made none.
std::unique_ptr<kCmd> MakeCmd(ICmdDrawing* drawing, CmdRequest& request);
