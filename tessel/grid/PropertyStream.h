#pragma once
// The control's persisted properties: version 512, the extent, then each property of the map
// (those with a description, in order) as a stream variant.
#include <cstddef>
#include <cstdint>

#include "platform/component/ComTypes.h"
#include "tessel/grid/ByteStream.h"
#include "tessel/grid/GridExtent.h"
#include "tessel/grid/PropertyAccess.h"
#include "tessel/grid/PropertyMapEntry.h"

constexpr uint32_t kPropertyStreamVersion = 512;

// A write failure of the header is returned as it is; a failed get or write of a property
// gives E_FAIL.
HRESULT SavePropertyStream(ByteWriter& out, const GridExtent& extent, const PropertyMapEntry* map,
                           size_t mapSize, PropertyAccess& properties);

// A failure to read the header is returned. A version above 512 has no extent: the properties
// follow the version directly. The properties are put one by one; the first one that cannot be
// read or put ends the load, which still answers S_OK with what was loaded so far.
HRESULT LoadPropertyStream(ByteReader& in, GridExtent* extent, const PropertyMapEntry* map,
                           size_t mapSize, PropertyAccess& properties);
