/*
 * Holds the module's class table, pairing class and resource identifiers with creation functions.
 */
#include "tessel/server/ObjectTable.h"

#include "platform/component/ComObject.h"
#include "tessel/grid/CZELProp.h"
#include "tessel/grid/Czelctl.h"
#include "tessel/resources/resource.h"
#include "tessel/resources/tessel_h.h"

namespace {

// Not const and handed out by address, so whatever a caller writes into it is seen by later
// callers.
ObjectEntry g_objectTable[] = {
    {&CLSID_zelctl, IDR_GRID_CONTROL, &CreateComObject<Czelctl>, nullptr},
    {&CLSID_ZELProp, IDR_GRID_PROPPAGE, &CreateComObject<CZELProp>, nullptr},
};

}  // namespace

ObjectEntry* TesselObjectTable(size_t* count) {
  *count = sizeof g_objectTable / sizeof g_objectTable[0];
  return g_objectTable;
}
