// The colour map and erase mask, and the assisted digitizing built on them.
#include <utility>

#include "platform/classlib/UserInterface.h"
#include "vellor/analysis/AutoPointAtX.h"
#include "vellor/analysis/BackgroundIndex.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/LineTrace.h"
#include "vellor/analysis/PumpMessages.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/HighColourDib.h"

namespace {

CMarqDoc::ProgressDlgFactory& ProgressFactory() {
  static CMarqDoc::ProgressDlgFactory factory;
  return factory;
}

}  // namespace

void CMarqDoc::SetProgressDlgFactory(ProgressDlgFactory factory) {
  ProgressFactory() = std::move(factory);
}

BOOL CMarqDoc::EnsureAnalysisMaps() {
  // Marks that go here must go from the screen too.
  const bool hadMarks = static_cast<bool>(FirstMaskedPixel());
  m_mask.Allocate(static_cast<uint32_t>(m_bitmapHeight), static_cast<uint32_t>(m_bitmapWidth),
                  TRUE);
  if (hadMarks) UpdateAllViews(nullptr, HINT_MASK_REPLACED, nullptr);
  if (!HasColorMap()) BuildColorMap();
  return HasColorMap();
}

BOOL CMarqDoc::ReducesHighColourForMap() const { return m_inkRule == InkRule::kCurveColour; }

void CMarqDoc::BuildColorMap() {
  if (!m_dib) return;
  FreeColorMap();
  std::unique_ptr<CProgressDlg> progress;
  if (ProgressFactory()) progress = ProgressFactory()();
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
  if (m_colorMap && DescribeDib(copy, copySize, layout) &&
      layout.headerSize + layout.colorTableSize <= copySize) {
    const auto* colors = reinterpret_cast<const RGBQUAD*>(copy + layout.headerSize);
    m_mapColors.assign(colors, colors + layout.colorCount);
  }
  ::GlobalUnlock(reduced);
  ::GlobalFree(reduced);
}

void CMarqDoc::FreeColorMap() {
  m_colorMap.reset();
  m_mapColors.clear();
}

void CMarqDoc::FindBackgroundIndex() {
  if (m_colorMap) ::FindBackgroundIndex(*m_colorMap);
}

BOOL CMarqDoc::PumpMessages(CProgressDlg& progress) { return ::PumpMessages(progress); }

void CMarqDoc::SetMaskPixel(const POINT& p) {
  if (!m_dib) return;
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

int32_t CMarqDoc::SnapToCentroid(POINT& p) const {
  if (!m_colorMap) return 0;
  return ::SnapToCentroid(m_colorMap.get(), m_mask, InkForClick(p), p);
}

BOOL CMarqDoc::TraceLine(LONG x, LONG y) {
  CTracedList traced;
  if (!m_colorMap) return FALSE;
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
      DigitizePoint(found.pixel.x, found.pixel.y, FALSE, nullptr);
      break;
    case AutoPointResult::kNoRun:
      break;
  }
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
  return TRUE;
}
