/*
 * Implements the grid control's COM side: its automation members, persistence, property page list
 * and class information. The automation members forward to m_cells, which does the grid's work,
 * and adapt types and out pointers where needed. Persistence to a storage opens one named stream
 * and reuses the stream versions of Load and Save. Those move the extent and the mapped
 * properties, reaching the properties through the control's own Izelctl, and a successful save
 * clears m_requiresSave.
 */
#include "tessel/grid/Czelctl.h"

#include <string>

#include "platform/component/ExceptionBarrier.h"
#include "tessel/grid/DispatchPropertyAccess.h"
#include "tessel/grid/GridPropertyMap.h"
#include "tessel/grid/PropertyStream.h"
#include "tessel/grid/StreamBytes.h"

namespace {

// Maps each identifier to the base class that answers it. An older interface shares the entry of
// the one derived from it, as IViewObject does with IViewObjectEx, because a derived interface's
// method table begins with its base's methods. IOleWindow names the base to go through, since both
// IOleInPlaceObjectWindowless and IOleInPlaceActiveObject derive from it and a direct cast would
// be ambiguous.
const InterfaceEntry<Czelctl> kInterfaces[] = {
    {&IID_Izelctl, &InterfaceOf<Czelctl, Izelctl>},
    {&IID_IDispatch, &InterfaceOf<Czelctl, Izelctl>},
    {&IID_IViewObjectEx, &InterfaceOf<Czelctl, IViewObjectEx>},
    {&IID_IViewObject2, &InterfaceOf<Czelctl, IViewObjectEx>},
    {&IID_IViewObject, &InterfaceOf<Czelctl, IViewObjectEx>},
    {&IID_IOleInPlaceObjectWindowless, &InterfaceOf<Czelctl, IOleInPlaceObjectWindowless>},
    {&IID_IOleInPlaceObject, &InterfaceOf<Czelctl, IOleInPlaceObjectWindowless>},
    {&IID_IOleWindow, &InterfaceThrough<Czelctl, IOleWindow, IOleInPlaceObjectWindowless>},
    {&IID_IOleInPlaceActiveObject, &InterfaceOf<Czelctl, IOleInPlaceActiveObject>},
    {&IID_IOleControl, &InterfaceOf<Czelctl, IOleControl>},
    {&IID_IOleObject, &InterfaceOf<Czelctl, IOleObject>},
    {&IID_IQuickActivate, &InterfaceOf<Czelctl, IQuickActivate>},
    {&IID_IPersistStorage, &InterfaceOf<Czelctl, IPersistStorage>},
    {&IID_IPersistStreamInit, &InterfaceOf<Czelctl, IPersistStreamInit>},
    {&IID_ISpecifyPropertyPages, &InterfaceOf<Czelctl, ISpecifyPropertyPages>},
    {&IID_IDataObject, &InterfaceOf<Czelctl, IDataObject>},
    {&IID_IProvideClassInfo, &InterfaceOf<Czelctl, IProvideClassInfo2>},
    {&IID_IProvideClassInfo2, &InterfaceOf<Czelctl, IProvideClassInfo2>},
};

// The property page of each entry of kGridPropertyMap.
const CLSID* const kPropertyPages[] = {&CLSID_ZELProp, &CLSID_ZELProp};
static_assert(sizeof kPropertyPages / sizeof kPropertyPages[0] == kGridPropertyMapSize,
              "one page per persisted property");

const wchar_t kContentsStream[] = L"Contents";

}  // namespace

Czelctl::Czelctl() : m_rowHeight(MeasureRowHeight()), m_cells(this) {}

// The window's messages reach the grid's members, so the window goes first.
Czelctl::~Czelctl() { DestroyControlWindow(); }

HRESULT Czelctl::QueryTable(REFIID iid, void** object) {
  return QueryInterfaceTable(this, kInterfaces, iid, object);
}

HRESULT Czelctl::get_colcount(LONG* count) {
  if (!count) return E_POINTER;
  // LONG is a long on Windows, so its address does not convert to int32_t*; the local bridges the
  // two. It is copied out even on failure, and starts at 0 so that the caller never gets an unset
  // number.
  int32_t value = 0;
  const HRESULT hr = m_cells.get_colcount(&value);
  *count = value;
  return hr;
}

HRESULT Czelctl::put_colcount(LONG count) {
  return ExceptionBarrier([&] { return m_cells.put_colcount(count); });
}

HRESULT Czelctl::get_colwidth(short* width) {
  if (!width) return E_POINTER;
  int16_t value = 0;
  const HRESULT hr = m_cells.get_colwidth(&value);
  *width = value;
  return hr;
}

HRESULT Czelctl::put_colwidth(short width) { return m_cells.put_colwidth(width); }

HRESULT Czelctl::get_Value(LONG column, LONG row, double* value) {
  return ExceptionBarrier([&] { return m_cells.get_Value(column, row, value); });
}

HRESULT Czelctl::put_Value(LONG column, LONG row, double value) {
  return ExceptionBarrier([&] { return m_cells.put_Value(column, row, value); });
}

HRESULT Czelctl::DeleteSelectedRows() { return m_cells.DeleteSelectedRows(); }

HRESULT Czelctl::get_Rows(LONG* rows) {
  if (!rows) return E_POINTER;
  int32_t value = 0;
  const HRESULT hr = m_cells.get_Rows(&value);
  *rows = value;
  return hr;
}

HRESULT Czelctl::DeleteAllRows() { return m_cells.DeleteAllRows(); }

// Past the pointer check, a failure leaves null in text. On success the caller owns the string and
// frees it with SysFreeString.
HRESULT Czelctl::get_Text(LONG column, LONG row, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  return ExceptionBarrier([&] {
    std::string narrow;
    HRESULT hr = m_cells.get_Text(column, row, &narrow);
    if (FAILED(hr)) return hr;
    // The number text is plain ASCII.
    const std::wstring wide(narrow.begin(), narrow.end());
    *text = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT Czelctl::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_zelctl;
  return S_OK;
}

// S_OK means that there are changes to save, S_FALSE that there are none.
HRESULT Czelctl::IsDirty() { return m_requiresSave ? S_OK : S_FALSE; }

HRESULT Czelctl::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  return ExceptionBarrier([&] {
    StreamByteReader reader(stream);
    // The control has many interface bases; the cast picks the one whose properties are to be set.
    DispatchPropertyAccess properties(static_cast<Izelctl*>(this));
    // Starts from the current extent and is copied back even when loading fails, so m_extent takes
    // whatever LoadPropertyStream left in it.
    GridExtent extent{m_extent.cx, m_extent.cy};
    const HRESULT hr =
        LoadPropertyStream(reader, &extent, kGridPropertyMap, kGridPropertyMapSize, properties);
    m_extent = SIZEL{extent.width, extent.height};
    return hr;
  });
}

HRESULT Czelctl::Save(LPSTREAM stream, BOOL) {
  if (!stream) return E_POINTER;
  return ExceptionBarrier([&] {
    StreamByteWriter writer(stream);
    DispatchPropertyAccess properties(static_cast<Izelctl*>(this));
    const GridExtent extent{m_extent.cx, m_extent.cy};
    const HRESULT hr =
        SavePropertyStream(writer, extent, kGridPropertyMap, kGridPropertyMapSize, properties);
    // Saved state is clean whatever the caller asked.
    if (SUCCEEDED(hr)) m_requiresSave = false;
    return hr;
  });
}

HRESULT Czelctl::GetSizeMax(ULARGE_INTEGER*) { return E_NOTIMPL; }

// The defaults of a new control stay.
HRESULT Czelctl::InitNew() {
  SendOnDataChange();
  return S_OK;
}

HRESULT Czelctl::InitNew(IStorage*) { return InitNew(); }

HRESULT Czelctl::Load(IStorage* storage) {
  if (!storage) return E_POINTER;
  IStream* stream = nullptr;
  // A stream inside a storage has to be opened for exclusive sharing; other modes are refused.
  HRESULT hr =
      storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return hr;
  hr = Load(stream);
  stream->Release();
  return hr;
}

HRESULT Czelctl::Save(IStorage* storage, BOOL) {
  if (!storage) return E_POINTER;
  IStream* stream = nullptr;
  // STGM_CREATE replaces an earlier stream of this name, so a shorter save leaves no old bytes
  // behind it.
  HRESULT hr = storage->CreateStream(
      kContentsStream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stream);
  if (FAILED(hr)) return hr;
  // This call also clears m_requiresSave on success. The stream is released either way, before the
  // result is returned.
  hr = Save(stream, TRUE);
  stream->Release();
  return hr;
}

// Load and Save keep no storage pointer after they return, so neither this nor HandsOffStorage has
// anything to reopen or release.
HRESULT Czelctl::SaveCompleted(IStorage*) { return S_OK; }

HRESULT Czelctl::HandsOffStorage() { return S_OK; }

HRESULT Czelctl::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  pages->cElems = 0;
  // Room for one page per property, the most the loop below can store. The caller owns the array
  // and frees it with CoTaskMemFree.
  pages->pElems = static_cast<GUID*>(::CoTaskMemAlloc(sizeof(GUID) * kGridPropertyMapSize));
  if (!pages->pElems) return E_OUTOFMEMORY;
  // Lists each page once. Both table entries are CLSID_ZELProp, so the first is stored, the second
  // is found already listed, and cElems ends at 1.
  for (const CLSID* page : kPropertyPages) {
    bool listed = false;
    for (ULONG i = 0; i < pages->cElems; ++i)
      listed = listed || IsEqualCLSID(pages->pElems[i], *page);
    if (!listed) pages->pElems[pages->cElems++] = *page;
  }
  return S_OK;
}

HRESULT Czelctl::GetClassInfo(ITypeInfo** info) {
  return ComModule::Instance().GetTypeInfo(CLSID_zelctl, info);
}

// The control has no outgoing interface: its default source is the null identifier.
HRESULT Czelctl::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  // Any other kind is refused, and guid is then left unwritten.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = GUID_NULL;
  return S_OK;
}
