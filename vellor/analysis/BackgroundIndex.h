#pragma once
#include "vellor/analysis/ColorMap.h"

// Sets the map's m_background to the index met most often on every tenth row from the top
// (rows 0, 10, 20 ...); of equally frequent indices the lowest wins.
void FindBackgroundIndex(CColorMap& map);
