// The colour map and erase mask, and the assisted digitizing built on them.
#include <utility>

#include "platform/classlib/UserInterface.h"
#include "vellor/analysis/AnalysisMessages.h"
#include "vellor/analysis/AutoPointAtX.h"
#include "vellor/analysis/BackgroundIndex.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/GridLineFinder.h"
#include "vellor/analysis/LineTrace.h"
#include "vellor/analysis/PreciseCentroid.h"
#include "vellor/analysis/PumpMessages.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/HighColourDib.h"

namespace {

// Keeps the picture's colour map and erase mask and hands them, with the calibration, to the
// analysis functions that find grid lines, snap clicks, trace curves and place a point at a given
// X. The map is built on demand; the mask has one row per bitmap row and one column per bitmap
// column. EnsureAnalysisMaps starts the mask afresh, so a path that must keep existing marks
// builds the map alone. Points found reach the data through AddTracedPoints, DigitizePoint or
// DigitizeSubPixel. The progress dialog factory is one static shared by all documents.
CMarqDoc::ProgressDlgFactory& ProgressFactory() {
  static CMarqDoc::ProgressDlgFactory factory;
  return factory;
}

}  // namespace

void CMarqDoc::SetProgressDlgFactory(ProgressDlgFactory factory) {
  ProgressFactory() = std::move(factory);
}

// Reallocates the mask on every call, even when the map already exists, so earlier marks are lost.
// The result speaks for the colour map alone.
BOOL CMarqDoc::EnsureAnalysisMaps() {
  // Marks that go here must go from the screen too.
  const bool hadMarks = static_cast<bool>(FirstMaskedPixel());
  m_mask.Allocate(static_cast<uint32_t>(m_bitmapHeight), static_cast<uint32_t>(m_bitmapWidth),
                  TRUE);
  if (hadMarks) UpdateAllViews(nullptr, HINT_MASK_REPLACED, nullptr);
  if (!HasColorMap()) BuildColorMap();
  return HasColorMap();
}

BOOL CMarqDoc::ReducesHighColourForMap() const { return UsesInkColours(); }

void CMarqDoc::BuildColorMap() {
  if (!m_dib) return;
  // The old map and its colours go first, so a build that fails leaves no map rather than a stale
  // one, and HasColorMap can serve as the success test.
  FreeColorMap();
  std::unique_ptr<CProgressDlg> progress;
  if (ProgressFactory()) progress = ProgressFactory()();
  // No factory, or one that returns null, falls back to the plain dialog, because the build takes
  // the progress object by reference.
  if (!progress) progress = std::make_unique<CProgressDlg>();
  const BYTE* dib = static_cast<const BYTE*>(::GlobalLock(m_dib));
  const size_t size = ::GlobalSize(m_dib);
  // The map of a picture of more than 256 colours is built from a reduced copy; the picture
  // keeps its bytes. Any other picture, or a copy that cannot be made, goes the plain way.
  HGLOBAL reduced = nullptr;
  if (ReducesHighColourForMap()) {
    CWaitCursor wait;
    reduced = ReduceHighColourDib(dib, size);
  }
  ::GlobalUnlock(m_dib);
  if (!reduced) {
    dib = static_cast<const BYTE*>(::GlobalLock(m_dib));
    ::BuildColorMap(dib, size, m_bitmapWidth, m_bitmapHeight, *progress, m_colorMap);
    ::GlobalUnlock(m_dib);
    return;
  }
  const BYTE* copy = static_cast<const BYTE*>(::GlobalLock(reduced));
  const size_t copySize = ::GlobalSize(reduced);
  ::BuildColorMap(copy, copySize, m_bitmapWidth, m_bitmapHeight, *progress, m_colorMap);
  DibLayout layout;
  // The layout must be readable and the colour table must lie wholly inside the copy before its
  // entries are read. The colours are copied out here because the reduced block is freed just
  // below.
  if (m_colorMap && DescribeDib(copy, copySize, layout) &&
      layout.headerSize + layout.colorTableSize <= copySize) {
    const auto* colors = reinterpret_cast<const RGBQUAD*>(copy + layout.headerSize);
    m_mapColors.assign(colors, colors + layout.colorCount);
  }
  ::GlobalUnlock(reduced);
  ::GlobalFree(reduced);
}

// Map and colours are dropped together, since m_mapColors describes only a map built from a
// reduced copy.
void CMarqDoc::FreeColorMap() {
  m_colorMap.reset();
  m_mapColors.clear();
}

void CMarqDoc::FindBackgroundIndex() {
  if (m_colorMap) ::FindBackgroundIndex(*m_colorMap);
}

// The leading :: matters: without it the name would find this member, which takes the same
// argument, and call itself without end.
BOOL CMarqDoc::PumpMessages(CProgressDlg& progress) { return ::PumpMessages(progress); }

void CMarqDoc::SetMaskPixel(const POINT& p) {
  if (!m_dib) return;
  // The first mark on a picture without a map builds both. If the map fails, m_analysisRefused
  // stops later marks from trying again, which would wipe the mask each time; the marks themselves
  // are still set.
  if (!HasColorMap() && !m_analysisRefused && !EnsureAnalysisMaps()) m_analysisRefused = TRUE;
  if (m_mask.SetAt(p.x, p.y, 1)) SetModifiedFlag(TRUE);
}

void CMarqDoc::ClearMaskPixel(const POINT& p) {
  if (!HasColorMap()) return;
  if (m_mask.SetAt(p.x, p.y, 0)) SetModifiedFlag(TRUE);
}

MaskCursor CMarqDoc::FirstMaskedPixel() const {
  return ::FirstMaskedPixel(m_mask, m_bitmapWidth, m_bitmapHeight);
}

POINT CMarqDoc::NextMaskedPixel(MaskCursor& cursor) const {
  return ::NextMaskedPixel(m_mask, m_bitmapWidth, m_bitmapHeight, cursor);
}

BOOL CMarqDoc::EraseGridLines(std::vector<POINT>* added) {
  if (!m_dib) return FALSE;
  // Only the colour map is built here: the mask may hold the user's own erasing already.
  if (!HasColorMap()) BuildColorMap();
  if (!HasColorMap()) return FALSE;
  // A mask of the right size is kept with its marks; one that is absent or sized for other
  // dimensions is replaced.
  if (!m_mask.HasStorage() || m_mask.m_rowCount != static_cast<uint32_t>(m_bitmapHeight) ||
      m_mask.m_colCount != static_cast<uint32_t>(m_bitmapWidth))
    m_mask.Allocate(static_cast<uint32_t>(m_bitmapHeight), static_cast<uint32_t>(m_bitmapWidth),
                    TRUE);
  // Besides rows and columns, the calibrated axes' directions find a rotated plot's lines.
  std::vector<LineDirection> directions;
  const AxisCalibration& c = m_calibration;
  // A direction is the limit pixel minus the origin pixel: origin (50, 400) and limit (450, 396)
  // give (400, -4). Coinciding pixels have no direction and are left out.
  if (c.m_xLimitPixel.x != c.m_originPixel.x || c.m_xLimitPixel.y != c.m_originPixel.y)
    directions.push_back(LineDirection{static_cast<double>(c.m_xLimitPixel.x - c.m_originPixel.x),
                                       static_cast<double>(c.m_xLimitPixel.y - c.m_originPixel.y)});
  if (c.m_yLimitPixel.x != c.m_originPixel.x || c.m_yLimitPixel.y != c.m_originPixel.y)
    directions.push_back(LineDirection{static_cast<double>(c.m_yLimitPixel.x - c.m_originPixel.x),
                                       static_cast<double>(c.m_yLimitPixel.y - c.m_originPixel.y)});
  BOOL outOfMemory = FALSE;
  // This local vector must outlive the search below, which gets only a pointer to its data and a
  // count.
  const std::vector<RGBQUAD> colours = MapColours();
  const std::vector<POINT> found =
      FindGridLines(*m_colorMap, m_mask, directions, &outOfMemory, GridLineRules(), colours.data(),
                    static_cast<int>(colours.size()));
  if (outOfMemory) {
    ShowAnalysisMessage(IDS_PIXEL_MAP_MEMORY);
    return FALSE;
  }
  // The map exists by now, so SetMaskPixel does not go through EnsureAnalysisMaps and earlier
  // marks survive.
  for (const POINT& p : found) SetMaskPixel(p);
  if (added) *added = found;
  return TRUE;
}

// The point is passed by reference for the snap to work on; without a colour map it stays as it
// was and the result is 0.
int32_t CMarqDoc::SnapToCentroid(POINT& p) const {
  if (!m_colorMap) return 0;
  return ::SnapToCentroid(m_colorMap.get(), m_mask, InkForClick(p), p);
}

BOOL CMarqDoc::TraceLine(LONG x, LONG y) {
  CTracedList traced;
  if (!m_colorMap) return FALSE;
  // Precise tracing takes over entirely here, so the list above is filled only by the plain trace.
  if (m_preciseTracing) return TracePreciseLine(x, y);
  if (!::TraceLine(m_colorMap.get(), m_mask, InkForClick(POINT{x, y}), m_calibration, x, y, traced))
    return FALSE;
  AddTracedPoints(traced);
  return TRUE;
}

double CMarqDoc::XAxisAngle() const { return ::XAxisAngle(m_calibration); }

double CMarqDoc::TraceDirection(const CTracedList& traced, int end) const {
  return ::TraceDirection(traced, end, m_calibration);
}

BOOL CMarqDoc::IsTracedPoint(const CTracedList& traced, LONG x, LONG y) const {
  return ::IsTracedPoint(traced, x, y);
}

BOOL CMarqDoc::AutoDigitizeAtX(double x) {
  // There is no click: by the curve-colour rule the curve is the one the current set follows.
  InkTable ink;
  const InkTable* rule = nullptr;
  if (m_colorMap && m_inkRule == InkRule::kCurveColour && m_pCurrentSet->GetSize() > 0) {
    // The last point of the set supplies the ink: with 5 points, that is the pixel of index 4.
    // With an empty set or another ink rule, the rule pointer stays null.
    ink = InkForClick(GetPointPixel(m_pCurrentSet->GetSize() - 1));
    rule = &ink;
  }
  const AutoPoint found = FindAutoPointAtX(m_colorMap.get(), m_mask, rule, m_calibration, x);
  switch (found.result) {
    case AutoPointResult::kNoColorMap:
      return FALSE;
    case AutoPointResult::kOutOfRange:
      AfxMessageBox(kValueOutOfRangeText, MB_OK);
      return FALSE;
    case AutoPointResult::kFound:
      if (m_preciseTracing) {
        // The weights are sampled where the ink was: at the set's last point if that gave the
        // rule, otherwise at the found pixel.
        const InkWeights weights =
            InkWeightsForClick(rule ? GetPointPixel(m_pCurrentSet->GetSize() - 1) : found.pixel);
        SubPixel from, to;
        // The two ends are the plot positions at this X for the Y origin and the Y limit. If
        // either cannot be converted, the whole found pixel is digitized instead.
        if (m_calibration.PlotToSubPixel(x, m_calibration.m_originY, from.x, from.y) &&
            m_calibration.PlotToSubPixel(x, m_calibration.m_yLimitValue, to.x, to.y))
          DigitizeSubPixel(CentreOfRun(*m_colorMap, m_mask, weights, found, from, to));
        else
          DigitizePoint(found.pixel.x, found.pixel.y, FALSE, nullptr);
      } else {
        DigitizePoint(found.pixel.x, found.pixel.y, FALSE, nullptr);
      }
      break;
    // Finding no run is not a failure: no point is added, the views are redrawn and the caller
    // gets TRUE.
    case AutoPointResult::kNoRun:
      break;
  }
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
  return TRUE;
}
