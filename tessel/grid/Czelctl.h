#pragma once
// The grid control: the cell store behind the dual interface Izelctl, shown and edited in a
// window of its own when its container activates it in place. The stock control interfaces
// are the platform's; the grid supplies its window, its drawing, its message map and its
// persisted properties (stream and storage), its property page list and its class information.
#include <windows.h>
#include <ocidl.h>

#include "platform/component/DualInterface.h"
#include "platform/component/InterfaceTable.h"
#include "platform/component/StockControl.h"
#include "tessel/grid/CCellEdit.h"
#include "tessel/grid/GridCellStore.h"
#include "tessel/grid/GridExtent.h"
#include "tessel/grid/GridRefreshTarget.h"
#include "tessel/resources/tessel_h.h"

class Czelctl : public DualInterface<Izelctl, &IID_Izelctl>,
                public StockControl,
                public IPersistStreamInit,
                public IPersistStorage,
                public ISpecifyPropertyPages,
                public IProvideClassInfo2,
                private GridRefreshTarget {
 public:
  using PrimaryInterface = Izelctl;
  static constexpr const char* kTraceName = "Czelctl";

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

 private:
  // The stock control's hooks.
  const CLSID& ControlClassId() const override { return CLSID_zelctl; }
  HWND CreateControlWindow(HWND parent, const RECT& position) override;
  void OnDraw(const DrawInfo& info) override;
  bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Painting.
  static int32_t MeasureRowHeight();
  void DrawGridLines(HDC dc, const RECT& bounds, const RECT& clip);
  void DrawCellText(HDC dc, const RECT& bounds, const RECT& clip);
  void InvertSelection(HDC dc, const RECT* clip = nullptr);
  POINT ApplyScrollOrigin(HDC dc);
  void UpdateScrollBars() override;
  // Shows or hides one bar and sets its range, calling the system only for what differs; true
  // when the bar waits for its next paint.
  bool FitScrollBar(int bar, bool shown, int32_t range);
  void Repaint() override;

  // The window's messages.
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommitEdit(WPARAM wParam, LPARAM lParam);
  void Scroll(int bar, WPARAM wParam, int32_t line, int32_t page, int32_t maximum);
  void BeginEdit();
  void CommitEdit();
  int32_t TableHeight() const;
  int32_t TableWidth() const;

  int32_t m_rowHeight;
  // The window's client area and frame are invalid and wait for the next paint.
  bool m_paintPending = false;
  bool m_framePending = false;
  GridCellStore m_cells;
  CCellEdit m_edit;
};
