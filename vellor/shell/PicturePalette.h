#pragma once
#include <windows.h>

class CMarqDoc;
class CWnd;

// Realizes the picture's palette in the frame `frame` as a foreground palette, and puts the
// previous palette back as a background one. Nothing happens without a picture or a palette,
// or when the palette cannot be selected.
void RealizePicturePalette(CMarqDoc* document, CWnd* frame);
