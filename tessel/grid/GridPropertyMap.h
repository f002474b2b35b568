#pragma once
// The grid control's persisted properties, in stream order; both are edited on ZELProp.
#include <cstddef>

#include "tessel/grid/PropertyMapEntry.h"

constexpr int32_t kDispidColcount = 1;
constexpr int32_t kDispidColwidth = 2;
constexpr int32_t kDispidValue = 3;
constexpr int32_t kDispidDeleteSelectedRows = 4;
constexpr int32_t kDispidRows = 5;
constexpr int32_t kDispidDeleteAllRows = 6;
constexpr int32_t kDispidText = 7;

constexpr PropertyMapEntry kGridPropertyMap[] = {
    {"Number of Columns", kDispidColcount},
    {"Column Width", kDispidColwidth},
};
constexpr size_t kGridPropertyMapSize = sizeof kGridPropertyMap / sizeof kGridPropertyMap[0];
