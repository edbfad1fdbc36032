/*
 * Registers kImage for serialization, based on kCfWrap, under the schema SerialSchemaOf returns.
 */
#include "core/tables/SerialClassTable.h"
#include "forms/pictures/tests/EvidenceFixture.h"

IMPLEMENT_SERIAL(kImage, kCfWrap, SerialSchemaOf("kImage"))
