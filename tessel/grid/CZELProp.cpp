#include "tessel/grid/CZELProp.h"

#include "platform/component/InterfaceTable.h"

namespace {

const InterfaceEntry<CZELProp> kInterfaces[] = {
    {&IID_IUnknown, &InterfaceOf<CZELProp, IUnknown>},
};

}  // namespace

HRESULT CZELProp::QueryTable(REFIID iid, void** object) { return QueryInterfaceTable(this, kInterfaces, iid, object); }
