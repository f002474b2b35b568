#pragma once
// The measures by which Erase Grid Lines tells a straight line from a curve, marker or text,
// for plots of about 100 pixels to the inch. Each was varied alone over the test plots of two
// plotting programs (solid, dashed and dotted grids, log grids, a rotated and a JPEG plot,
// markers, a scatter and a photo-like picture) and set where the most line pixels go with the
// fewest curve pixels; the notes give the range that did as well.
struct GridLineRules {
  // Longest gap inside a dashed or dotted line (dotted grids need 4; from 9 on, a curve lying
  // near a rotated grid line joins it).
  int maxGap = 8;
  // Least share of ink along a line, gaps included (0.1 to 0.3 alike; 0.4 loses dotted grids).
  double minDensity = 0.2;
  // A line is at least this share of the longest line of its direction (the plot's width or
  // height), so that a curve running level for a while stays a curve (0.65 to 0.9 alike; at
  // 0.5 a level stretch of 60 % is taken, at 0.97 lines cut by curves are lost).
  double lineShare = 0.8;
  // ... and at least this share of the picture's side.
  double pictureShare = 0.25;
  // Thicker bands of ink are areas, not lines (4 to 7 alike; 3 loses the rotated plot's). A
  // line lying along another's side, with nothing of it one more than this out, hides the curves
  // touching that one under it (without this, the rotated plot's curve breaks for 3 px; with
  // nothing 5 out alike, 4 out keeps 0.02 % more of its line, 2, 3 or 8 out break the log
  // plot's curve for 1 px).
  int maxThickness = 5;
  // A row beside a line belongs to it (its blurred edge) when this share of it is ink (0.1 to
  // 0.15; less takes curves into lines, more leaves the rotated plot's edges).
  double edgeShare = 0.15;
  // A tick mark: a straight stub standing on one side of a line, at most this long and wide
  // (4 to 8 alike; 12 takes the ends of a JPEG's curves).
  int maxTickLength = 8;
  int maxTickWidth = 4;
  // A stub ending on another line's pixels is no tick but a curve crossing both lines close
  // together (without this, a curve crossing a dotted minor grid line beside a major one loses
  // 0.4 % and breaks for 4 px). A stub no deeper than the line's blurred edge where the line
  // under it stays is the faint edge of a curve lying in the line (without this, the plain
  // plot's curve breaks for 4 px), when it is fainter than the line's edge pixel under it by
  // more than this on the sum of the channels (0 to 20 keep up to 0.03 % more of the rotated
  // plot's line for 0.01 % less of its curve erased, 32 to 40 erase 0.02 % more of its curve,
  // 48 text over lines too; kept whatever its colour, 0.06 % more of its line stays).
  int fringeMargin = 24;
  // A stub at most two pixels out from a line and at most this long along it is the line's
  // own blurred edge (where a rotated line steps) when nothing crosses there (8 to 20 alike;
  // 6 and 4 leave some of the rotated plot's steps).
  int maxBlurWidth = 8;
  // A line's tick marks are at least this many stubs of one length on one side (2 to 6 alike;
  // a lone stub is a dash of a dashed curve ending on a grid line).
  int minTicks = 3;
  // How far a tick's middle may wander from where it stands on the line.
  double maxTickLean = 0.75;
  // Ink touching a line from both sides within this distance along it is a curve crossing
  // (16 to 24 alike; 8 breaks flat crossings, 40 keeps more line).
  int crossingReach = 24;
  // A curve crossing a line keeps the line's pixels along its path, as wide as it meets the
  // line on each side and this much more on either hand (0.75 to 1 alike on the curves; 1
  // keeps 0.1 to 0.4 % more line, 0.5 erases 0.2 to 0.3 % more of the rotated and log plots'
  // curves). A flat crossing too: keeping all of its contact kept 0.1 to 0.6 % more of the
  // line for 0.05 % less curve in the rotated plot.
  double crossingMargin = 0.75;
  // A line with ink in fewer than this share of its columns is dotted or dashed: a curve
  // crossing it in a gap keeps its path (0.9 to 0.95 alike; 0.5 to 0.8 keep 0.14 % more of the
  // log plot's line; at 0.99 gaps in solid lines count and the rotated plot's curve breaks for
  // 16 px; keeping all of the crossing's contact, 0.55 % more of the gnuplot plot's line and
  // 0.14 % more of the log plot's stayed), as wide as on a solid line and this much more (0.75 to
  // 1 alike; 0 to 0.5 erase up to 0.08 % of the gnuplot plot's curve and break it for 1 px,
  // 1.5 keeps 0.2 % more of its line).
  double dottedShare = 0.9;
  double dottedMargin = 0.75;
  // ... and this much more where another line hides part of where it meets this one (keeping
  // all of its contact there kept 0.1 to 0.2 % more line for 0.03 % less curve; 1 keeps 0.3 %
  // more line beside markers).
  double nearLineMargin = 0.5;
  // Ink touching a line twice from the same side within this distance is a curve lying on it
  // in between (32 to 48 alike; 80 pairs touches of different curves, keeping up to 2.7 % more
  // line and breaking a curve for 11 px).
  int touchingReach = 48;
  // A curve meets a line at a flat angle when it touches it along this many pixels or more.
  // A line crossing another's edge row with a curve touching it so from one side within
  // crossingReach of the other line, and nothing on its other side or across the other line
  // there, is a curve ending along it: that edge row is left to the line the curve lies along,
  // which keeps it (without this, the plain and rotated plots' curves break for 3 px; 5 to 6
  // alike, 2 and 3 break the rotated plot's curve end for 3 px, 8 the plain plot's; a
  // crossingReach of 8 to 12 breaks both for 3 px, 16 to 48 alike).
  int flatContact = 4;
  // A curve touching a line from one side shows whole beside it where this many rows of its
  // ink stand there, counting those in the line's blurred edge, and the line under it goes;
  // where fewer do, the rest lies in the line (2 breaks the rotated plot's curves for 12 px and
  // erases up to 0.5 % more curve, 4 keeps 0.1 to 0.5 % more line).
  int wholeBeside = 3;
  // Where a contact ends with no ink beside the line, the curve runs on into it: the line stays
  // this far either side of that end (1 erases 0.13 % more of the log plot's curve and breaks
  // it for 6 px, 3 keeps 0.1 to 0.3 % more line for 0.05 % less curve).
  int inLineMargin = 2;
  // Where a curve keeps the line's pixels, a pixel of the line's own colour in its row still
  // goes: the line's colour there is the middle of the row's pixels within this reach that no
  // curve keeps, when at least this many are (6 to 10 keep every curve as it was; 12 erases
  // 0.02 % more of the rotated plot's, 24 0.07 % more of the log plot's, for up to 0.3 % more
  // line); a pixel within this distance of it on every channel is the line's (0, the same
  // colour: 1 to 8 erase 0.3 to 1.7 % more of the log plot's curve, whose faint edge over a
  // line is its own there; -1 turns the rule off).
  int profileReach = 10;
  int profileClean = 4;
  int profileTolerance = 0;
  // ... and only where the darkest free ink within this many pixels of it, the curve, differs
  // from it by more than this on a channel: a curve of the line's colour cannot be told from it,
  // and keeps what it kept (without this, 0.1 to 0.6 % more line goes but the JPEG and level
  // plots' curves lose 0.1 % and break for 1 to 2 px; measured against the line's darkest
  // colour instead of the pixel's, 0.1 % less of the plain, log and level plots' lines went).
  int profileNear = 3;
  int profileContrast = 48;
};
