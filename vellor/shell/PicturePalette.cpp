/*
 * Selects and realizes the document's palette through a short-lived client context of the frame,
 * for the frame's two palette message handlers.
 */
#include "vellor/shell/PicturePalette.h"

#include "platform/classlib/windows/CClientDC.h"
#include "vellor/document/CMarqDoc.h"

void RealizePicturePalette(CMarqDoc* document, CWnd* frame) {
  if (!document || !document->m_dib || !document->m_palette || !frame) return;
  CClientDC dc(frame);
  HPALETTE previous = dc.SelectPalette(document->m_palette.get(), FALSE);
  if (!previous) return;
  dc.RealizePalette();
  dc.SelectPalette(previous, TRUE);
}
