#pragma once
// The measures by which Erase Grid Lines tells a straight line from a curve, marker or text.
// They were chosen on plots from two plotting programs (solid, dashed and dotted grids, log
// grids, a rotated and a JPEG plot, markers, a scatter and a photo-like picture): every value
// lies well inside the range for which all of those kept their curves whole and lost their
// lines.
struct GridLineRules {
  // Longest gap inside a dashed or dotted line.
  int maxGap = 12;
  // Least share of ink along a line, gaps included.
  double minDensity = 0.2;
  // A line is at least this share of the longest line of its direction (the plot's width or
  // height), so that a curve running level for a while stays a curve.
  double lineShare = 0.8;
  // ... and at least this share of the picture's side.
  double pictureShare = 0.25;
  // Thicker bands of ink are areas, not lines.
  int maxThickness = 5;
  // A row beside a line belongs to it (its blurred edge) when this share of it is ink.
  double edgeShare = 0.15;
  // A tick mark: a straight stub standing on one side of a line, at most this long and wide.
  int maxTickLength = 12;
  int maxTickWidth = 4;
  // How far a tick's middle may wander from where it stands on the line.
  double maxTickLean = 0.75;
  // Ink touching a line from both sides within this distance along it is a curve crossing.
  int crossingReach = 24;
  // Ink touching a line twice from the same side within this distance is a curve lying on it.
  int touchingReach = 48;
  // A curve meets a line at a flat angle when it touches it along this many pixels or more.
  int flatContact = 4;
};
