// The ink rule of the assisted modes: every colour but the background, or the curve's colour.
#include "platform/classlib/CPalette.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/raster/Dib.h"

template <typename Use>
void CMarqDoc::WithColourTable(Use use) const {
  // A high-colour picture's map indexes the colours of its reduced copy.
  if (!m_mapColors.empty()) {
    use(m_mapColors.data(), static_cast<int>(m_mapColors.size()));
    return;
  }
  const BYTE* dib = m_dib ? static_cast<const BYTE*>(::GlobalLock(m_dib)) : nullptr;
  DibLayout layout;
  // A core header's table has 3-byte entries; such pictures are used without their colours.
  if (dib && DescribeDib(dib, ::GlobalSize(m_dib), layout) && layout.infoHeader &&
      layout.headerSize + layout.colorTableSize <= ::GlobalSize(m_dib))
    use(reinterpret_cast<const RGBQUAD*>(dib + layout.headerSize), layout.colorCount);
  else
    use(nullptr, 0);
  if (dib) ::GlobalUnlock(m_dib);
}

InkTable CMarqDoc::InkForClick(POINT p) const {
  if (m_inkRule != InkRule::kCurveColour || !m_dib) return AnyColourInk(*m_colorMap);
  InkTable ink = AnyColourInk(*m_colorMap);
  WithColourTable([&](const RGBQUAD* colors, int count) {
    if (!colors) return;
    // The precise tracer bridges dash gaps, so a click into one must find the dash's colour.
    ink = m_preciseTracing ? ContinuedCurveColourInk(*m_colorMap, m_mask, colors, count, p)
                           : CurveColourInk(*m_colorMap, m_mask, colors, count, p);
  });
  return ink;
}

InkWeights CMarqDoc::InkWeightsForClick(POINT p) const {
  const InkTable ink = InkForClick(p);
  InkWeights weights;
  WithColourTable([&](const RGBQUAD* colors, int count) {
    weights = WeighInk(ink, *m_colorMap, colors, count);
  });
  return weights;
}

std::vector<RGBQUAD> CMarqDoc::MapColours() const {
  std::vector<RGBQUAD> colours;
  WithColourTable([&](const RGBQUAD* colors, int count) {
    if (colors) colours.assign(colors, colors + count);
  });
  return colours;
}
