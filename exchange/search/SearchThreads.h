#pragma once
// The casebook search threads of the process. A search page starts one at its first search and
// only posts to it; ending the page posts the quit and does not wait. The threads are kept here so
// that ended ones are joined and freed at the next start, and every one is ended and joined before
// the module that runs their code unloads.

#include "afx/MessageTarget.h"
#include "exchange/search/CThreadSearchCasebooks.h"

// Starts a search thread that posts to `page`; returns where to post to it (0 when it did not start).
TargetId StartCasebookSearchThread(
    TargetId page, CThreadSearchCasebooks::Searcher search = &CThreadSearchCasebooks::SearchWithDocument);
// Ends every search thread still running (each finishes the casebook in progress) and waits for them.
void JoinCasebookSearchThreads();
// The number of search threads not yet freed.
int CasebookSearchThreadCount();
