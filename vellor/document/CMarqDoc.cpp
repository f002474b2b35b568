/*
 * Sets up and clears the document, adds points to the current set and undoes the last add. A click
 * or a trace arrives as pixels; PointAt turns each into plot values through m_calibration, m_roi
 * accepts or refuses them, and accepted points join m_pCurrentSet. BeginAdd notes the set and its
 * size before the append, and OnEditUndo relies on that note and on m_undoCount.
 */
#include "vellor/document/CMarqDoc.h"

#include <cmath>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CView.h"
#include "vellor/document/CCalibratingView.h"
#include "vellor/document/CRestrictXDlg.h"
#include "vellor/resources/DocumentResources.h"
#include "vellor/document/ViewHints.h"

CString g_sessionPath;

BEGIN_MESSAGE_MAP(CMarqDoc, CDocument)
  ON_COMMAND(ID_NEW_DATA_SET, OnNewDataSet)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_COMMAND(ID_EXPORT_DATA, OnExportData)
  ON_UPDATE_COMMAND_UI(ID_EXPORT_DATA, OnUpdateExportData)
  ON_COMMAND(ID_EXPORT_TABLE, OnExportTable)
  ON_UPDATE_COMMAND_UI(ID_EXPORT_TABLE, OnUpdateExportTable)
  ON_COMMAND(ID_AXIS_SETTINGS, OnAxisSettings)
  ON_UPDATE_COMMAND_UI(ID_AXIS_SETTINGS, OnUpdateAxisSettings)
  ON_COMMAND(ID_RESTRICT_X, OnRestrictX)
  ON_UPDATE_COMMAND_UI(ID_RESTRICT_X, OnUpdateNeedsPicture)
  ON_COMMAND(ID_REGION_OF_INTEREST, OnRegionOfInterest)
  ON_UPDATE_COMMAND_UI(ID_REGION_OF_INTEREST, OnUpdateNeedsPicture)
  ON_COMMAND(ID_LOAD_BITMAP, OnLoadBitmap)
  ON_COMMAND(ID_EDIT_DATA, OnEditData)
END_MESSAGE_MAP()

CMarqDoc::CMarqDoc() { ResetDataSets(); }

CMarqDoc::~CMarqDoc() {
  if (m_pRestrictXDlg) m_pRestrictXDlg->DestroyWindow();
  FreeColorMap();
  FreePicture();
  // The list's own destructor removes only the entries, so the sets are deleted here.
  m_dataSets.DeleteAll();
  m_mask.Free();
}

// Leaves one empty set as the current one, so there is something to add to. m_pUndoSet is cleared
// because a new set could get the address of a deleted one and be taken for it by Undo.
void CMarqDoc::ResetDataSets() {
  m_dataSets.DeleteAll();
  m_pCurrentSet = m_dataSets.AddNewSet();
  m_pUndoSet = nullptr;
  m_undoBase = 0;
}

void CMarqDoc::DeleteContents() {
  // A sequence begun on the old contents would go on calibrating the new ones.
  EndCalibrations();
  ResetDataSets();
  // Must follow EndCalibrations, which gives back the calibration from before an unfinished
  // sequence and would bring the old log flags with it.
  m_calibration.m_logX = FALSE;
  m_calibration.m_logY = FALSE;
  m_undoCount = 0;
  FreeColorMap();
  // A new session holds no erased pixels; those of the last one would be drawn and saved.
  m_mask.Free();
  m_bitmapPath.Empty();
  m_exportPath.Empty();
  FreePicture();
}

void CMarqDoc::EndCalibrations() {
  POSITION position = GetFirstViewPosition();
  while (position) {
    // GetNextView has already moved the position on when the view is called; views that do not
    // calibrate are passed over.
    if (auto* view = dynamic_cast<CCalibratingView*>(GetNextView(position))) view->EndCalibration();
  }
}

void CMarqDoc::FreePicture() {
  if (m_dib) ::GlobalFree(m_dib);
  m_dib = nullptr;
  m_palette.reset();
}

// Has to run before the first point is appended, since the size noted here is the limit for Undo.
void CMarqDoc::BeginAdd() {
  m_pUndoSet = m_pCurrentSet;
  m_undoBase = m_pCurrentSet->GetSize();
}

BOOL CMarqDoc::DigitizePoint(LONG px, LONG py, BOOL snap, POINT* pUsed) {
  POINT p = {px, py};
  SubPixel centre;
  // When no precise centre is found, the click falls through to the whole-pixel centroid below.
  if (snap && m_preciseTracing && FindPreciseCentre(p, centre)) {
    const DataPoint point = PointAt(centre);
    if (pUsed) *pUsed = POINT{point.m_pixelX, point.m_pixelY};
    return DigitizeSubPixel(centre);
  }
  if (snap) SnapToCentroid(p);
  if (pUsed) *pUsed = p;
  return AddOnePoint(PointAt(p));
}

BOOL CMarqDoc::DigitizeSubPixel(SubPixel at) { return AddOnePoint(PointAt(at)); }

// A refused point leaves the undo record alone, so Undo still takes back the add before it.
BOOL CMarqDoc::AddOnePoint(const DataPoint& point) {
  BOOL added = FALSE;
  if (m_roi.Contains(point.m_valueX, point.m_valueY)) {
    BeginAdd();
    m_pCurrentSet->Add(point);
    m_undoCount = 1;
    added = TRUE;
  }
  SetModifiedFlag(TRUE);
  return added;
}

DataPoint CMarqDoc::PointAt(POINT p) const {
  DataPoint point{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 0.0, 0.0};
  m_calibration.PixelToPlot(point.m_pixelX, point.m_pixelY, point.m_valueX, point.m_valueY);
  return point;
}

// The pixel is rounded but the values keep the fraction: a centre at (120.4, 80.6) stores pixel
// (120, 81) and the plot values of 120.4 and 80.6.
DataPoint CMarqDoc::PointAt(SubPixel at) const {
  DataPoint point{static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y)),
                  0.0, 0.0};
  m_calibration.SubPixelToPlot(at.x, at.y, point.m_valueX, point.m_valueY);
  return point;
}

void CMarqDoc::AddTracedPoints(const CTracedList& traced) {
  std::vector<DataPoint> points;
  points.reserve(static_cast<size_t>(traced.GetCount()));
  for (const POINT& p : traced) points.push_back(PointAt(p));
  AddDataPoints(points);
}

// The undo record is replaced before the points are tested, so a trace the region refuses entirely
// leaves nothing to undo.
void CMarqDoc::AddDataPoints(const std::vector<DataPoint>& points) {
  BeginAdd();
  m_undoCount = 0;
  for (const DataPoint& point : points) {
    if (!m_roi.Contains(point.m_valueX, point.m_valueY)) continue;
    m_pCurrentSet->Add(point);
    ++m_undoCount;
  }
  if (m_undoCount > 0) SetModifiedFlag(TRUE);
}

// Works the pixel out from the values by the present calibration, while GetPointPixel returns the
// stored one; RecomputePixels makes the two agree.
POINT CMarqDoc::PointPixelFromValues(int index) const {
  const DataPoint& point = m_pCurrentSet->GetAt(index);
  return m_calibration.PlotToPixel(point.m_valueX, point.m_valueY);
}

void CMarqDoc::RecomputePixels() { RecomputePixels(*m_pCurrentSet); }

void CMarqDoc::RecomputePixels(CDataSet& set) {
  for (int i = 0; i < set.GetSize(); ++i) {
    // A reference into the set, so the pixels are changed in place; the plot values stay as they
    // are.
    DataPoint& point = set.ElementAt(i);
    const POINT pixel = m_calibration.PlotToPixel(point.m_valueX, point.m_valueY);
    point.m_pixelX = static_cast<int32_t>(pixel.x);
    point.m_pixelY = static_cast<int32_t>(pixel.y);
  }
}

POINT CMarqDoc::GetPointPixel(int index) const {
  const DataPoint& point = m_pCurrentSet->GetAt(index);
  return POINT{point.m_pixelX, point.m_pixelY};
}

// An index outside the list keeps the present set current.
BOOL CMarqDoc::SetCurrentSet(int index) {
  CDataSet* set = m_dataSets.GetSetAt(index);
  if (!set) return FALSE;
  m_pCurrentSet = set;
  return TRUE;
}

void CMarqDoc::OnNewDataSet() {
  m_pCurrentSet = m_dataSets.AddNewSet();
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

void CMarqDoc::OnEditUndo() {
  if (m_pCurrentSet == m_pUndoSet && m_undoCount > 0) {
    // Only what still stands beyond the set's size before the add is taken back.
    const int beyond = m_pCurrentSet->GetSize() - m_undoBase;
    // With 10 points before a trace of 5 and 3 deleted since, 12 remain: 2 stand beyond the old
    // size, so 2 are removed, not 5. If the set has shrunk below 10, the count is negative and
    // nothing is removed.
    const int count = beyond < m_undoCount ? beyond : m_undoCount;
    if (count > 0) m_pCurrentSet->RemoveAt(m_pCurrentSet->GetSize() - count, count);
  }
  // Undo goes back one step only, and the step is spent even when another set is current.
  m_undoCount = 0;
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

void CMarqDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_undoCount != 0); }
