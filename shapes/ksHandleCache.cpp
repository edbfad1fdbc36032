/*
 * Registers the handle cache's runtime class; destroying the cache frees its handles.
 */
#include "shapes/ksHandleCache.h"

IMPLEMENT_DYNAMIC(ksHandleCache, kBaseStyle)

ksHandleCache::ksHandleCache() = default;

ksHandleCache::~ksHandleCache() = default;
