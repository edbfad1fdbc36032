/*
 * Turns the untyped lParam of a casebook search message back into the block type its message
 * implies and deletes it; other messages are left alone.
 */
#include "exchange/search/kSearchData.h"

#include "core/commands/WindowMessages.h"

void FreeSearchMessageBlock(UINT msg, LPARAM lParam)
{
  switch (msg) {
  case Messages::kStartSearch:
    delete reinterpret_cast<kSearchStart*>(lParam);
    break;
  case Messages::kSearchProgress:
    delete reinterpret_cast<kSearchProgress*>(lParam);
    break;
  case Messages::kSearchResult:
    delete reinterpret_cast<kSearchData*>(lParam);
    break;
  default:
    break;
  }
}
