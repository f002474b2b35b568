// The colour map and erase mask, and the assisted digitizing built on them.
#include <utility>

#include "platform/classlib/UserInterface.h"
#include "vellor/analysis/AutoPointAtX.h"
#include "vellor/analysis/BackgroundIndex.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/LineTrace.h"
#include "vellor/analysis/PreciseCentroid.h"
#include "vellor/analysis/PumpMessages.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/ViewHints.h"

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
  m_mask.Allocate(static_cast<uint32_t>(m_bitmapHeight), static_cast<uint32_t>(m_bitmapWidth),
                  TRUE);
  if (!HasColorMap()) BuildColorMap();
  return HasColorMap();
}

void CMarqDoc::BuildColorMap() {
  if (!m_dib) return;
  std::unique_ptr<CProgressDlg> progress;
  if (ProgressFactory()) progress = ProgressFactory()();
  if (!progress) progress = std::make_unique<CProgressDlg>();
  const BYTE* dib = static_cast<const BYTE*>(::GlobalLock(m_dib));
  ::BuildColorMap(dib, ::GlobalSize(m_dib), m_bitmapWidth, m_bitmapHeight, *progress, m_colorMap);
  ::GlobalUnlock(m_dib);
}

void CMarqDoc::FreeColorMap() { m_colorMap.reset(); }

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
        const InkWeights weights =
            InkWeightsForClick(rule ? GetPointPixel(m_pCurrentSet->GetSize() - 1) : found.pixel);
        SubPixel from, to;
        if (m_calibration.PlotToSubPixel(x, m_calibration.m_originY, from.x, from.y) &&
            m_calibration.PlotToSubPixel(x, m_calibration.m_yLimitValue, to.x, to.y))
          DigitizeSubPixel(CentreOfRun(*m_colorMap, m_mask, weights, found, from, to));
        else
          DigitizePoint(found.pixel.x, found.pixel.y, FALSE, nullptr);
      } else {
        DigitizePoint(found.pixel.x, found.pixel.y, FALSE, nullptr);
      }
      break;
    case AutoPointResult::kNoRun:
      break;
  }
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
  return TRUE;
}
