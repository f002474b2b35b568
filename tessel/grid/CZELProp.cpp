/*
 * Implements the grid's property page on top of PropertyPageBase. A change in either number field
 * marks the page dirty, and ApplyToObjects writes both fields to each object that answers Izelctl.
 */
#include "tessel/grid/CZELProp.h"

#include "platform/component/InterfaceTable.h"
#include "tessel/resources/resource.h"
#include "tessel/resources/tessel_h.h"

namespace {

const InterfaceEntry<CZELProp> kInterfaces[] = {
    {&IID_IPropertyPage, &InterfaceOf<CZELProp, IPropertyPage>},
};

}  // namespace

CZELProp::CZELProp()
    : PropertyPageBase(IDD_GRID_PROPPAGE, IDS_PAGE_TITLE, IDS_PAGE_HELPFILE, IDS_PAGE_DOCSTRING) {}

HRESULT CZELProp::QueryTable(REFIID iid, void** object) {
  return QueryInterfaceTable(this, kInterfaces, iid, object);
}

void CZELProp::ApplyToObjects() {
  for (IUnknown* object : m_objects) {
    // The frame may be showing other objects beside grids; those are left alone.
    Izelctl* grid = nullptr;
    // Success adds a reference, which the Release at the end of the loop gives back.
    if (FAILED(object->QueryInterface(IID_Izelctl, reinterpret_cast<void**>(&grid)))) continue;
    BOOL read = FALSE;
    grid->put_colcount(static_cast<LONG>(::GetDlgItemInt(m_hWnd, IDC_COLUMN_COUNT, &read, TRUE)));
    grid->put_colwidth(static_cast<short>(::GetDlgItemInt(m_hWnd, IDC_COLUMN_WIDTH, &read, TRUE)));
    grid->Release();
  }
}

bool CZELProp::ProcessPageMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
  // WM_COMMAND carries the notification in the high word of wParam and the control's id in the low
  // word. Returning false reports the message as not handled here.
  if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE) return false;
  const UINT id = LOWORD(wParam);
  if (id != IDC_COLUMN_COUNT && id != IDC_COLUMN_WIDTH) return false;
  SetDirty(true);
  result = 0;
  return true;
}
