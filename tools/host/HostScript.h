#pragma once
// Host scripts: one command per line; blank lines and lines starting with '#' are skipped.
//   create <variable> <ProgID>
//   call <variable> <member> [arguments…]     a method (its result is printed)
//   get <variable> <property> [arguments…]    a property's value is printed
//   set <variable> <property> <value>
//   release <variable>
//   save <variable> <file>                    its properties into a property-bag file
//   load <variable> <ProgID> <file>           a new object with the properties of the file
//   page <variable> <index>                   shows its property page (0 its first)
//   target <variable> <object> <file>         a printing target (a PDF page) through the object's module
//   close <variable>                          finishes the target's file
//   echo [text…]                              prints the rest of the line
// Members are named or given as #<dispatch identifier>; arguments are typed (HostArgument.h), and
// "$<target>" is a target's handle number.

#include "HostSession.h"

#include <istream>
#include <string>

// Runs the script to its end: 0 when every command succeeded, 1 when a call failed (the script goes on),
// 2 at the first malformed line (reported on error with its line number; the script stops there).
int RunHostScript(std::istream& script, const std::string& name, HostSession& session, std::ostream& error);
