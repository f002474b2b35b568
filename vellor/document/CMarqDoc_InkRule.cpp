// The ink rule of the assisted modes: every colour but the background, or the curve's colour.
#include "platform/classlib/CPalette.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/raster/Dib.h"

InkTable CMarqDoc::InkForClick(POINT p) const {
  if (m_inkRule != InkRule::kCurveColour || !m_dib) return AnyColourInk(*m_colorMap);
  if (!m_mapColors.empty())
    return CurveColourInk(*m_colorMap, m_mask, m_mapColors.data(),
                          static_cast<int>(m_mapColors.size()), p);
  const BYTE* dib = static_cast<const BYTE*>(::GlobalLock(m_dib));
  DibLayout layout;
  InkTable ink;
  if (dib && DescribeDib(dib, ::GlobalSize(m_dib), layout) && layout.infoHeader &&
      layout.headerSize + layout.colorTableSize <= ::GlobalSize(m_dib)) {
    const auto* colors = reinterpret_cast<const RGBQUAD*>(dib + layout.headerSize);
    ink = CurveColourInk(*m_colorMap, m_mask, colors, layout.colorCount, p);
  } else {
    // A core header's table has 3-byte entries; such pictures keep the plain rule.
    ink = AnyColourInk(*m_colorMap);
  }
  ::GlobalUnlock(m_dib);
  return ink;
}
