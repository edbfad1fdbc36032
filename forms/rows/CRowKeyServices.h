#pragma once
// The shapes' row-key slot answered by CRowKey, and form items and rows told by their run-time
// classes.

#include "shapes/seams/RowKeyServices.h"

RowKeyServices CRowKeyServices();
