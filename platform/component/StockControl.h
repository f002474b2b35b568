#pragma once
// The stock side of a full control: embedding (IOleObject), in-place activation with a window of
// its own (IOleInPlaceObject, IOleInPlaceActiveObject, IOleWindow, and the windowless interface
// answering as a window-only control), drawing for a container (IViewObject/2/Ex), IOleControl,
// IQuickActivate and the data object a container asks for.
//
// A control derives from StockControl and its own interfaces; the object table's shell supplies
// IUnknown. The control supplies its class identifier and its drawing, and may replace window
// creation and the window's message handling (which by default is the stock paint and focus
// handling below).
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

class StockControl : public IViewObjectEx,
                     public IOleInPlaceObjectWindowless,
                     public IOleInPlaceActiveObject,
                     public IOleControl,
                     public IOleObject,
                     public IQuickActivate,
                     public IDataObject {
 public:
  // The platform's size of a control before its container or a stream sets one, HIMETRIC.
  static constexpr LONG kDefaultExtent = 5080;

  // What the control draws into: the context and the bounds (the client rectangle when the
  // control paints its window).
  struct DrawInfo {
    HDC dc;
    RECT bounds;
  };

  StockControl() = default;
  virtual ~StockControl();
  StockControl(const StockControl&) = delete;
  StockControl& operator=(const StockControl&) = delete;

  // IOleObject
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR application, LPCOLESTR object) override;
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, WINBOOL creation,
                                         DWORD reserved) override;
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index,
                                   HWND parent, LPCRECT position) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
  HRESULT STDMETHODCALLTYPE Update() override;
  HRESULT STDMETHODCALLTYPE IsUpToDate() override;
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advises) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL enterMode) override;

  // IOleInPlaceObject, IOleInPlaceObjectWindowless
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE UIDeactivate() override;
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
  HRESULT STDMETHODCALLTYPE OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* result) override;
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget** target) override;

  // IOleInPlaceActiveObject
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL activate) override;
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL activate) override;
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window,
                                         WINBOOL frame) override;
  HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL enable) override;

  // IViewObject, IViewObject2, IViewObjectEx
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target,
                                 HDC targetDc, HDC dc, LPCRECTL bounds, LPCRECTL windowBounds,
                                 WINBOOL(STDMETHODCALLTYPE* keepDrawing)(ULONG_PTR),
                                 ULONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspectInfo,
                                        DVTARGETDEVICE* target, HDC targetDc,
                                        LOGPALETTE** colors) override;
  HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspectInfo,
                                   DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target,
                                      LPSIZEL size) override;
  HRESULT STDMETHODCALLTYPE GetRect(DWORD aspect, LPRECTL rect) override;
  HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* status) override;
  HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG closeHint,
                                          DWORD* hit) override;
  HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG closeHint,
                                         DWORD* hit) override;
  HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target,
                                             HDC targetDc, DVEXTENTINFO* info,
                                             LPSIZEL size) override;

  // IOleControl
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
  HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* message) override;
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
  HRESULT STDMETHODCALLTYPE FreezeEvents(WINBOOL freeze) override;

  // IQuickActivate
  HRESULT STDMETHODCALLTYPE QuickActivate(QACONTAINER* container, QACONTROL* control) override;
  HRESULT STDMETHODCALLTYPE SetContentExtent(LPSIZEL size) override;
  HRESULT STDMETHODCALLTYPE GetContentExtent(LPSIZEL size) override;

  // IDataObject: the control renders no data formats; it keeps data-change advises.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, WINBOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                    DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

  // The stock window messages, for a control's own message map.
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);

 protected:
  virtual const CLSID& ControlClassId() const = 0;
  virtual void OnDraw(const DrawInfo& info) = 0;
  // Creates the control's window as a child of parent at position (the rectangle is also in
  // m_rcPos); null on failure. The stock window is a visible child of the stock class.
  virtual HWND CreateControlWindow(HWND parent, const RECT& position);
  // The window's messages; false sends a message to the default window procedure.
  virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // A window of the stock control class (a generated name; CS_HREDRAW, CS_VREDRAW, CS_DBLCLKS;
  // the system window colour; the arrow cursor) whose messages go to ProcessWindowMessage.
  HWND CreateStockWindow(HWND parent, const RECT& position, DWORD style, DWORD extendedStyle);
  // A control must call this from its own destructor: the window's messages reach the control.
  void DestroyControlWindow();
  // Asks for the whole control to be drawn again: the window is invalidated with its
  // background, or, without one, the view's advise sink is told.
  void FireViewChange();
  // Tells the data-change advise sinks.
  void SendOnDataChange();
  IUnknown* ControllingUnknown() { return static_cast<IOleObject*>(this); }

  HWND m_hWnd = nullptr;
  RECT m_rcPos = {};  // the position the container last gave, in its window's pixels
  SIZEL m_extent = {kDefaultExtent, kDefaultExtent};
  bool m_requiresSave = false;
  bool m_inPlaceActive = false;
  bool m_uiActive = false;

 private:
  static LRESULT CALLBACK StockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT InPlaceActivate(LONG verb);
  HRESULT UIActivate();
  HRESULT ShowPropertyFrame(HWND parent);
  bool OwnsWindow(HWND window) const;
  void ApplyClip(const RECT& position, const RECT& clip);
  void ReleaseInPlaceSite();

  IOleClientSite* m_clientSite = nullptr;
  IOleInPlaceSite* m_inPlaceSite = nullptr;
  bool m_siteIsEx = false;
  IOleAdviseHolder* m_oleAdvise = nullptr;
  IDataAdviseHolder* m_dataAdvise = nullptr;
  IAdviseSink* m_viewSink = nullptr;
  DWORD m_viewAspects = 0;
  DWORD m_viewFlags = 0;
  IOleInPlaceFrame* m_frame = nullptr;
  IOleInPlaceUIWindow* m_document = nullptr;
  LONG m_freezeCount = 0;
};
