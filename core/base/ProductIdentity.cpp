/*
 * Defines the version text from QUENDA_FULL_VERSION, which the build must define.
 */
#include "core/base/ProductIdentity.h"

const char kFullVersionText[] = QUENDA_FULL_VERSION;
