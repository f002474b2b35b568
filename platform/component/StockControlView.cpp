// Drawing for a container (IViewObject, IViewObject2, IViewObjectEx) and the data object of the
// stock control, which renders no formats but keeps data-change advises.
#include "platform/component/ReleaseInterface.h"
#include "platform/component/StockControl.h"

// Drawing needs neither a window nor activation, only a context and bounds. The index, the target
// device, the window bounds and the callback that could interrupt drawing are ignored.
HRESULT StockControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                           LPCRECTL, WINBOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  // A window-only control is always drawn into bounds the container gives.
  if (!dc || !bounds) return E_INVALIDARG;
  // RECTL and RECT are distinct types, so the bounds are copied field by field.
  DrawInfo info = {dc, {bounds->left, bounds->top, bounds->right, bounds->bottom}};
  OnDraw(info);
  return S_OK;
}

HRESULT StockControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
  if (!colors) return E_POINTER;
  *colors = nullptr;
  // S_FALSE with a null palette means that the control has no colour set to report.
  return S_FALSE;
}

HRESULT StockControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }

HRESULT StockControl::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT StockControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  // There is room for one view sink: a new one replaces the old, and null ends the connection.
  // QuickActivate registers the container's sink through here too.
  AssignInterface(m_viewSink, sink);
  m_viewAspects = aspects;
  m_viewFlags = flags;
  return S_OK;
}

HRESULT StockControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  // Each output is optional, and a returned sink carries a reference that the caller must release.
  if (aspects) *aspects = m_viewAspects;
  if (flags) *flags = m_viewFlags;
  if (sink) {
    *sink = m_viewSink;
    if (m_viewSink) m_viewSink->AddRef();
  }
  return S_OK;
}

HRESULT StockControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  // Both GetExtent overloads answer from m_extent, so IViewObject2 and IOleObject report the same
  // size.
  return GetExtent(aspect, size);
}

HRESULT StockControl::GetRect(DWORD aspect, LPRECTL rect) {
  if (!rect) return E_POINTER;
  // The rectangle starts at the origin and is in HIMETRIC, not pixels: before a size is set it is
  // 0, 0, 5080, 5080.
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *rect = RECTL{0, 0, m_extent.cx, m_extent.cy};
  return S_OK;
}

// The background rectangle covers every pixel of the bounds.
HRESULT StockControl::GetViewStatus(DWORD* status) {
  if (!status) return E_POINTER;
  *status = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
  return S_OK;
}

// PtInRect leaves out the right and bottom edges: in bounds of 0, 0, 100, 50 the point 99, 49 is a
// hit and 100, 49 is outside. The close hint is ignored, so a near miss is also reported as
// outside.
HRESULT StockControl::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG, DWORD* hit) {
  if (!bounds || !hit) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *hit = ::PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT StockControl::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* hit) {
  if (!bounds || !rect || !hit) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  // Any overlap counts as a hit, but rectangles that merely share an edge do not overlap: one
  // ending at x = 100 and one starting there give HITRESULT_OUTSIDE.
  RECT common = {};
  *hit = ::IntersectRect(&common, bounds, rect) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT StockControl::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

HRESULT StockControl::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return E_POINTER;
  return DV_E_FORMATETC;
}

HRESULT StockControl::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return E_POINTER;
  return DV_E_FORMATETC;
}

HRESULT StockControl::QueryGetData(FORMATETC* format) {
  if (!format) return E_POINTER;
  return DV_E_FORMATETC;
}

HRESULT StockControl::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
  if (!format || !canonical) return E_POINTER;
  *canonical = *format;
  // Clearing the target device says that the result does not depend on it. DATA_S_SAMEFORMATETC is
  // a success code, so callers must not compare with S_OK.
  canonical->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT StockControl::SetData(FORMATETC*, STGMEDIUM*, WINBOOL) { return E_NOTIMPL; }

HRESULT StockControl::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (!formats) return E_POINTER;
  *formats = nullptr;
  return ::OleRegEnumFormatEtc(ControlClassId(), direction, formats);
}

HRESULT StockControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                              DWORD* connection) {
  if (!connection) return E_POINTER;
  *connection = 0;
  // Created with the first request. The holder keeps the connections and gets this object as their
  // data source.
  if (!m_dataAdvise) {
    HRESULT hr = ::CreateDataAdviseHolder(&m_dataAdvise);
    if (FAILED(hr)) return hr;
  }
  return m_dataAdvise->Advise(this, format, flags, sink, connection);
}

HRESULT StockControl::DUnadvise(DWORD connection) {
  if (!m_dataAdvise) return OLE_E_NOCONNECTION;
  return m_dataAdvise->Unadvise(connection);
}

HRESULT StockControl::EnumDAdvise(IEnumSTATDATA** advises) {
  if (!advises) return E_POINTER;
  *advises = nullptr;
  if (!m_dataAdvise) return E_FAIL;
  return m_dataAdvise->EnumAdvise(advises);
}

void StockControl::SendOnDataChange() {
  // Without a holder no sink has ever been registered, so there is nobody to tell.
  if (m_dataAdvise) m_dataAdvise->SendOnDataChange(this, 0, 0);
}
