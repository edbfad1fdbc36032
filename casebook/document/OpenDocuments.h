#pragma once
// The casebooks open under the application's first document template, as the OpenMax limit and the
// opening of files ask about them.

#include <string>

// The number of documents of the first document template; 0 when there is no template.
int CountOpenDocuments();
// Whether a document of the first document template has that path, letter case ignored.
bool IsDocumentOpen(const std::string& path);
// Makes CountOpenDocuments the open-document count that opening a casebook reads; run at start-up.
void InstallOpenDocumentCount();
