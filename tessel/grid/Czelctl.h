#pragma once
// The grid control: the cell store behind the dual interface Izelctl, with its persisted
// properties (stream and storage), its property page list and its class information.
// The in-place and view interfaces arrive with the control's window.
#include <windows.h>
#include <ocidl.h>

#include "platform/component/DualInterface.h"
#include "platform/component/InterfaceTable.h"
#include "tessel/grid/GridCellStore.h"
#include "tessel/grid/GridExtent.h"
#include "tessel/grid/GridRefreshTarget.h"
#include "tessel/resources/tessel_h.h"

class Czelctl : public DualInterface<Izelctl, &IID_Izelctl>,
                public IPersistStreamInit,
                public IPersistStorage,
                public ISpecifyPropertyPages,
                public IProvideClassInfo2,
                private GridRefreshTarget {
 public:
  using PrimaryInterface = Izelctl;
  static constexpr const char* kTraceName = "Czelctl";
  // The platform's default size before a stream sets it, hundredths of a millimetre.
  static constexpr int32_t kDefaultExtent = 5080;

  Czelctl();
  ~Czelctl() override;

  HRESULT QueryTable(REFIID iid, void** object);

  // Izelctl
  HRESULT STDMETHODCALLTYPE get_colcount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE put_colcount(LONG count) override;
  HRESULT STDMETHODCALLTYPE get_colwidth(short* width) override;
  HRESULT STDMETHODCALLTYPE put_colwidth(short width) override;
  HRESULT STDMETHODCALLTYPE get_Value(LONG column, LONG row, double* value) override;
  HRESULT STDMETHODCALLTYPE put_Value(LONG column, LONG row, double value) override;
  HRESULT STDMETHODCALLTYPE DeleteSelectedRows() override;
  HRESULT STDMETHODCALLTYPE get_Rows(LONG* rows) override;
  HRESULT STDMETHODCALLTYPE DeleteAllRows() override;
  HRESULT STDMETHODCALLTYPE get_Text(LONG column, LONG row, BSTR* text) override;

  // IPersist, shared by both persistence interfaces
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;

  // IPersistStreamInit
  HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
  HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;

  // IPersistStorage
  HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* storage) override;
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override;

  // ISpecifyPropertyPages
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

  // IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  const GridCellStore& Cells() const { return m_cells; }
  const GridExtent& Extent() const { return m_extent; }

 private:
  // Without a window there are no scroll bars to set and nothing to repaint; the window's
  // arrival gives these their work.
  void UpdateScrollBars() override {}
  void Repaint() override {}

  GridCellStore m_cells;
  GridExtent m_extent{kDefaultExtent, kDefaultExtent};
  bool m_requiresSave = false;
};
