#pragma once
// Edit tables written out for other programs: as a TableList XML document and as XML Schema simple
// types with one enumeration per coded entry.

#include "core/tables/EditTableText.h"

#include <string>

// <TableList><Table Name="..."><Item Code="..." Text="..." [Modifier="..."]/>...</Table>...</TableList>
// Entries without a code are left out; Modifier is written when the first entry with that code has one.
std::string EditTablesXml(const EditTableMap& tables);

// One xs:simpleType named after each table (blanks removed, "Type" appended) restricting xs:string to
// the table's codes, each annotated with its text when it has one. Lines end with CR LF; codes and
// texts are escaped as XML requires.
std::string EditTablesXsd(const EditTableMap& tables);
