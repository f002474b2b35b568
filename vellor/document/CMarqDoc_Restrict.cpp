// Restrict X and the Region of Interest.
#include <cstdint>
#include <cmath>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CView.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/document/CRegionDlg.h"
#include "vellor/document/CRestrictXDlg.h"
#include "vellor/document/ViewHints.h"

namespace {

int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool FitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// t * delta / d rounded as MulDiv rounds (half away from zero). The factors of an ordinary
// picture fit in 32 bits and go to MulDiv itself; the far pixels of a clamped calibration do
// not, and take the same quotient in extended precision.
int64_t ProjectedOffset(int64_t t, int64_t delta, int64_t d) {
  if (FitsInt32(t) && FitsInt32(delta) && FitsInt32(d))
    return ::MulDiv(static_cast<int>(t), static_cast<int>(delta), static_cast<int>(d));
  const long double quotient =
      static_cast<long double>(t) * static_cast<long double>(delta) / static_cast<long double>(d);
  const long double rounded =
      quotient < 0 ? -std::floor(-quotient + 0.5L) : std::floor(quotient + 0.5L);
  if (rounded > static_cast<long double>(INT32_MAX)) return INT32_MAX;
  if (rounded < static_cast<long double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int64_t>(rounded);
}

}  // namespace

void CMarqDoc::OnRestrictX() {
  if (!HasColorMap()) EnsureAnalysisMaps();
  if (m_pRestrictXDlg) {
    m_pRestrictXDlg->DestroyWindow();
    return;
  }
  POSITION position = GetFirstViewPosition();
  CView* firstView = position ? GetNextView(position) : nullptr;
  auto* dialog = new CRestrictXDlg(this);
  dialog->m_increment = 0.0;
  dialog->m_xValue = m_calibration.m_originX;
  if (!dialog->Create(IDD_RESTRICT_X, firstView)) {
    delete dialog;
    return;
  }
  m_pRestrictXDlg = dialog;
}

void CMarqDoc::OnRestrictXDlgClosed(CRestrictXDlg* dialog) {
  if (m_pRestrictXDlg == dialog) m_pRestrictXDlg = nullptr;
}

void CMarqDoc::RestrictToX(POINT& p) {
  if (!m_pRestrictXDlg) return;
  m_pRestrictXDlg->ReadValues();
  const double xValue = m_pRestrictXDlg->m_xValue;
  const POINT p0 = m_calibration.PlotToPixel(xValue, m_calibration.m_originY);
  const POINT p1 = m_calibration.PlotToPixel(xValue, m_calibration.m_yLimitValue);
  // 64 bits: the pixels of a clamped calibration lie up to 2^20 away and their squares do not
  // fit in 32 bits.
  const int64_t dx = static_cast<int64_t>(p1.x) - p0.x;
  const int64_t dy = static_cast<int64_t>(p1.y) - p0.y;
  const int64_t t =
      dy * (static_cast<int64_t>(p.y) - p0.y) + dx * (static_cast<int64_t>(p.x) - p0.x);
  const int64_t d = dx * dx + dy * dy;
  if (d == 0) {
    // MulDiv answers -1 for a zero divisor.
    p.x = ClampToInt32(static_cast<int64_t>(p0.x) - 1);
    p.y = ClampToInt32(static_cast<int64_t>(p0.y) - 1);
    return;
  }
  p.x = ClampToInt32(ProjectedOffset(t, dx, d) + p0.x);
  p.y = ClampToInt32(ProjectedOffset(t, dy, d) + p0.y);
}

void CMarqDoc::OnRegionOfInterest() {
  CRegionDlg dialog;
  dialog.m_minX = m_roi.m_minX;
  dialog.m_maxX = m_roi.m_maxX;
  dialog.m_minY = m_roi.m_minY;
  dialog.m_maxY = m_roi.m_maxY;
  dialog.m_enabled = m_roi.m_enabled ? 1 : 0;
  if (dialog.DoModal() != IDCANCEL) {
    m_roi.m_minX = dialog.m_minX;
    m_roi.m_maxX = dialog.m_maxX;
    m_roi.m_minY = dialog.m_minY;
    m_roi.m_maxY = dialog.m_maxY;
    m_roi.m_enabled = dialog.m_enabled ? TRUE : FALSE;
  }
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

void CMarqDoc::SetRegionOfInterest(const CRegionOfInterest& region) {
  m_roi.m_minX = region.m_minX;
  m_roi.m_maxX = region.m_maxX;
  m_roi.m_minY = region.m_minY;
  m_roi.m_maxY = region.m_maxY;
  m_roi.m_enabled = region.m_enabled ? TRUE : FALSE;
  UpdateAllViews(nullptr, HINT_REDRAW, nullptr);
}

BOOL CMarqDoc::GetRegionCorners(POINT corners[4]) const {
  return ::GetRegionCorners(m_roi, m_calibration, corners);
}

void CMarqDoc::OnUpdateNeedsPicture(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPicture()); }
