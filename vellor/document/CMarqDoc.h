#pragma once
// The digitizing document: the picture and its analysis maps, the calibration, the region of
// interest, the data sets with their undo, the session file and the export, and the document's
// commands. Views read its members directly and change it only through its operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/CDocument.h"
#include "platform/classlib/CPalette.h"
#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkField.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/MaskEnumeration.h"
#include "vellor/analysis/MaskMap.h"
#include "vellor/analysis/ProgressDlg.h"
#include "vellor/analysis/TracedList.h"
#include "vellor/geometry/AxisCalibration.h"
#include "vellor/document/CDataSet.h"
#include "vellor/document/CDataSetList.h"
#include "vellor/geometry/RegionOfInterest.h"
#include "vellor/document/TableOptions.h"
#include "vellor/document/TableWriter.h"

class CArchive;
class CFile;
class CAxisSettingsDlg;
class CCmdUI;
class CRestrictXDlg;

// The path of the session file most recently opened; the picture loader looks for a moved
// picture next to it. Empty until the first open, never cleared.
extern CString g_sessionPath;

// The session file's mark between the data sets and the fixed part.
constexpr int32_t kSessionMagic = 91165;

class CMarqDoc : public CDocument {
 public:
  CMarqDoc();
  ~CMarqDoc() override;

  // --- Data sets and points ---

  // Appends the point at pixel (px, py), moved first to the centroid of the ink under it when
  // `snap` is set, to the current set unless the region of interest refuses its plot values.
  // Stores the pixel used in *pUsed. Marks the document modified either way.
  BOOL DigitizePoint(LONG px, LONG py, BOOL snap, POINT* pUsed = nullptr);
  // Appends the traced pixels the region accepts; Undo takes them back together. Marks the
  // document modified when at least one point was appended.
  void AddTracedPoints(const CTracedList& traced);
  // PlotToPixel of the plot values of point `index` of the current set.
  POINT PointPixelFromValues(int index) const;
  // Every point of the current set takes the pixel of its plot values.
  void RecomputePixels();
  // The same for any set of the document.
  void RecomputePixels(CDataSet& set);
  // The stored pixel of point `index` of the current set.
  POINT GetPointPixel(int index) const;

  CDataSet* GetCurrentSet() const { return m_pCurrentSet; }
  int GetCurrentSetIndex() const { return m_dataSets.IndexOf(m_pCurrentSet); }
  // Makes set `index` (from 0) current; FALSE when there is no such set.
  BOOL SetCurrentSet(int index);

  void OnNewDataSet();
  // Takes back the points the last add operation appended to the current set: never more than
  // the set holds beyond its size before that add, and nothing once another set is current.
  void OnEditUndo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);

  // --- Edit Data ---

  // How an Edit Data run ended: its result, the set it showed last and every set it wrote
  // back (a set may be listed more than once).
  struct EditDataResult {
    int result = IDCANCEL;
    CDataSet* shownLast = nullptr;
    std::vector<CDataSet*> written;
    // A written set's values differ from what it held before: the session has unsaved edits.
    bool changed = false;
  };
  // Runs the Edit Data dialog on the sets, opening on `current`. The shell gives the real
  // dialog; without one (the command-line program) the command does nothing.
  using EditDataRunner = std::function<EditDataResult(CDataSetList& sets, CDataSet* current)>;
  static void SetEditDataRunner(EditDataRunner runner);
  void OnEditData();
  // Takes what the dialog wrote back. Every written set gets the pixels of its values, so it is
  // drawn where its values are; on OK the set shown last becomes current. Changed values mark
  // the document modified, so they are never lost without the save question.
  void TakeEditedData(const EditDataResult& edited);

  // The edits of the Edit Data dialog on the current set, each confirmed as with OK. FALSE when
  // a row or column is not in the set; nothing has changed then.
  BOOL DeleteRows(const std::vector<int>& rows);
  void ClearCurrentSet();
  // Column 0 is X, 1 is Y; `row` may be the row just below the set, which adds a point.
  BOOL SetPointValue(int column, int row, double value);
  // What Copy would put on the clipboard for the current set.
  CString GetCopyText() const;

  // --- Session file ---

  void DeleteContents() override;
  void Serialize(CArchive& archive) override;
  // Remembers the path in g_sessionPath, then opens it as the framework does.
  BOOL OnOpenDocument(const char* path) override;

  // --- Export ---

  // The Save As dialog for the export file, then ExportData.
  void OnExportData();
  void OnUpdateExportData(CCmdUI* pCmdUI);
  // Writes the plot values of every set, one column pair per set, into `path` as text; FALSE,
  // after "Failed to save document.", when the file cannot be created.
  BOOL ExportData(const char* path);

  // --- Export Table ---

  // The Export Table dialog, then the Save As dialog for the table's file type, then
  // ExportTable. The choices confirmed are kept, and handed to the saver of the settings.
  void OnExportTable();
  // Enabled when any set has a point.
  void OnUpdateExportTable(CCmdUI* pCmdUI);
  // Writes the table of every set into a new file beside `path`, put in its place only when
  // the whole table was written. FALSE, after a message naming the file, when the choices make
  // no table or the file cannot be written. The modified flag does not change.
  BOOL ExportTable(const char* path, const TableOptions& options);
  // The sets and the axes' log flags, as the table reads them.
  TableSource GetTableSource() const;
  // The table of the kept choices as tab-separated text (Edit, Copy Table); empty, after the
  // reason, when the choices make no table.
  std::string GetTableCopyText() const;
  using TableOptionsSaver = std::function<void(const TableOptions&)>;
  static void SetTableOptionsSaver(TableOptionsSaver saver);

  // Choices of the program rather than the session: New and Open keep them.
  TableOptions m_tableOptions;
  CString m_tablePath;

  // --- Calibration ---

  // Plot Axes Settings: on OK the values are taken; the axis directions are computed always.
  void OnAxisSettings();
  void OnUpdateAxisSettings(CCmdUI* pCmdUI);
  void FillAxisSettings(CAxisSettingsDlg& dialog) const;
  // What OK in Plot Axes Settings does: the values into the calibration, and the views repaint.
  // The caller computes the axis directions afterwards.
  void AcceptAxisSettings(const CAxisSettingsDlg& dialog);
  // A new empty session, exactly as File New (the save question first); FALSE when the user
  // kept the document.
  BOOL StartNewSession();

  // --- Restrict X and Region of Interest ---

  void OnRestrictX();
  void OnRegionOfInterest();
  void OnUpdateNeedsPicture(CCmdUI* pCmdUI);
  BOOL IsRestrictXActive() const { return m_pRestrictXDlg != nullptr; }
  // Moves `p` onto the picture line of the Restrict X value, while that window is open.
  void RestrictToX(POINT& p);
  void OnRestrictXDlgClosed(CRestrictXDlg* dialog);
  // What confirming the Region of Interest dialog does: the region is taken, the views repaint.
  void SetRegionOfInterest(const CRegionOfInterest& region);
  BOOL GetRegionCorners(POINT corners[4]) const;

  // --- The picture ---

  // Takes size and palette of a new m_dib and discards the colour map.
  void PrepareBitmap();
  // Reads the picture file into m_dib (looking next to the last session file when it is not
  // where it was); FALSE when it cannot be opened or read, after the load-error report.
  virtual BOOL LoadBitmapFile(const char* path);
  // The picture of a file pasted from a file list, for ReplaceBitmap: the document is not
  // touched. Null after the message that says why.
  HGLOBAL ReadPastedPictureFile(const char* path);
  // Loads the picture, tells the views and restarts the calibration on the first view.
  BOOL OpenBitmap(const char* path);
  void OnLoadBitmap();
  // A pasted picture as a new session (the save question first); FALSE when the user kept
  // the current session, and the caller still owns `dib`.
  BOOL ReplaceBitmap(HGLOBAL dib);
  BOOL HasPicture() const { return m_dib != nullptr; }

  // --- Analysis ---

  // A cleared erase mask of the picture's size, and the colour map if it is missing; TRUE when
  // a colour map exists afterwards.
  BOOL EnsureAnalysisMaps();
  // Whether the colour map of a picture of more than 256 colours is built through the
  // reduction for digitizing, as a PNG's is when it is read.
  BOOL ReducesHighColourForMap() const;
  void BuildColorMap();
  BOOL HasColorMap() const { return m_colorMap != nullptr; }
  void FreeColorMap();
  void FindBackgroundIndex();
  BOOL PumpMessages(CProgressDlg& progress);
  // Erase-mask edits of a drag; pixels outside the picture are passed over.
  void SetMaskPixel(const POINT& p);
  void ClearMaskPixel(const POINT& p);
  MaskCursor FirstMaskedPixel() const;
  POINT NextMaskedPixel(MaskCursor& cursor) const;
  int32_t SnapToCentroid(POINT& p) const;
  BOOL TraceLine(LONG x, LONG y);
  double XAxisAngle() const;
  double TraceDirection(const CTracedList& traced, int end) const;
  BOOL IsTracedPoint(const CTracedList& traced, LONG x, LONG y) const;
  // Erase Grid Lines: adds the frame, axes, grid lines and tick marks to the erase mask (one
  // change: the document is marked modified when any pixel was added), building the colour map
  // first if need be. FALSE when there is no picture or no colour map, or (with message
  // IDS_PIXEL_MAP_MEMORY shown and the mask unchanged) no memory for the search; `added` gets
  // the pixels.
  BOOL EraseGridLines(std::vector<POINT>* added = nullptr);
  // Restrict X's Auto: records the middle of the longest run of ink on the line of plot value
  // `x`. FALSE when there is no colour map or the line lies beyond the picture.
  BOOL AutoDigitizeAtX(double x);

  // Which colours the assisted modes take as ink (not kept in the session file).
  void SetInkRule(InkRule rule) { m_inkRule = rule; }
  InkRule GetInkRule() const { return m_inkRule; }
  // The ink of one click at `p` by the current rule (with precise tracing, the curve's colour
  // is that of ink near `p` that runs on); needs a colour map.
  InkTable InkForClick(POINT p) const;
  // The same, each colour weighed by its distance from the paper.
  InkWeights InkWeightsForClick(POINT p) const;

  // Precise tracing (a setting of the program, off by default): Auto Line, Centroid and
  // Restrict X's Auto take the curve's sub-pixel centre, and a calibration click in the view
  // snaps onto a nearby crossing of two straight lines.
  void SetPreciseTracing(BOOL on) { m_preciseTracing = on; }
  BOOL IsPreciseTracing() const { return m_preciseTracing; }
  // Whether the assisted modes look at the picture's colours, not only at its background.
  BOOL UsesInkColours() const { return m_inkRule == InkRule::kCurveColour || m_preciseTracing; }
  // Appends a point at a position between pixel centres, as DigitizePoint does: the stored
  // pixel is the nearest whole one, the values keep the fraction.
  BOOL DigitizeSubPixel(SubPixel at);
  // A calibration click: with precise tracing on, moved onto a crossing of two straight lines
  // within a few pixels (the colour map is made first when it is missing). TRUE when moved.
  BOOL SnapCalibrationClick(POINT& p);

  // How the colour-map build's progress window is made: the shell gives its window, tests give
  // theirs; the default has no window.
  using ProgressDlgFactory = std::function<std::unique_ptr<CProgressDlg>()>;
  static void SetProgressDlgFactory(ProgressDlgFactory factory);

  std::unique_ptr<CColorMap> m_colorMap;
  CRegionOfInterest m_roi;
  CRestrictXDlg* m_pRestrictXDlg = nullptr;
  HGLOBAL m_dib = nullptr;
  std::unique_ptr<CPalette> m_palette;
  LONG m_bitmapWidth = 1;
  LONG m_bitmapHeight = 1;
  AxisCalibration m_calibration;
  CDataSet* m_pCurrentSet = nullptr;
  CDataSetList m_dataSets;
  CMaskMap m_mask;
  int32_t m_undoCount = 0;
  CString m_bitmapPath;
  CString m_exportPath;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ResetDataSets();
  void EndCalibrations();
  void FreePicture();
  // Records that an add operation is about to append to the current set.
  void BeginAdd();
  void LoadSession(CArchive& archive);
  // Reads the open picture file, under the wait cursor; a file error is reported and leaves
  // `readable` FALSE.
  HGLOBAL ReadPictureReporting(CFile& file, const char* path, BOOL& readable);
  void StoreSession(CArchive& archive);
  // Calls use(colours, count) with the picture's colour table, or with (nullptr, 0).
  template <typename Use>
  void WithColourTable(Use use) const;
  // The colours the colour map's cells stand for; empty when they are not known.
  std::vector<RGBQUAD> MapColours() const;
  BOOL TracePreciseLine(LONG x, LONG y);
  // The sub-pixel centre of the blob or line under `p` by the click's rule.
  BOOL FindPreciseCentre(POINT p, SubPixel& centre) const;
  // Appends the point when the region accepts its values; marks the document modified either way.
  BOOL AddOnePoint(const DataPoint& point);
  // Appends the points whose values the region accepts; Undo takes them back together.
  void AddDataPoints(const std::vector<DataPoint>& points);
  // A point at pixel `p` or at `at` between pixel centres, by the calibration.
  DataPoint PointAt(POINT p) const;
  DataPoint PointAt(SubPixel at) const;

  // The set and its size before the last add operation, so that Undo never reaches further.
  const CDataSet* m_pUndoSet = nullptr;
  int m_undoBase = 0;
  // A drag on a picture whose colour map cannot be built tries once, not for every pixel.
  BOOL m_analysisRefused = FALSE;
  // The colours the cells of a map built from a reduced copy stand for; empty otherwise.
  std::vector<RGBQUAD> m_mapColors;
  InkRule m_inkRule = InkRule::kAnyColour;
  BOOL m_preciseTracing = FALSE;
};
