#include "vellor/analysis/PreciseTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vellor/analysis/CrossSection.h"
#include "vellor/analysis/PreciseStart.h"
#include "vellor/analysis/WalkedPixels.h"

namespace {

constexpr double kStep = 2;
// Where the curve stood alone in the last section and turns slower than this (radians per
// pixel), the walk tries a longer step; anything else in it is walked again in short steps.
constexpr double kLongStep = 6;
constexpr double kCalmTurn = 0.01;
// Two long steps between recorded points, or every centre walked would be recorded.
static_assert(2 * kLongStep <= kPreciseSpacing, "long steps too long for the spacing");
// A long step's landing: as wide as the curve within this share, this near the prediction, and
// with ink at least this strong one and two short steps beyond.
constexpr double kLongStepWidth = 0.5;
constexpr double kLongStepMiss = 0.5;
constexpr double kLongStepInk = 0.35;
constexpr double kPi = 3.14159265358979323846;
// A heading that changes more than this in one step has jumped onto other ink.
constexpr double kMaxTurn = 0.8;
// Ink this much wider than the curve's own has another line merged with it.
constexpr double kMergedWidth = 1.2;
// Ink this much narrower and aside is another, thinner line (the frame a curve runs into).
constexpr double kThinWidth = 0.7;
// A dash's end stays where the curve goes; a thinner line pulls the centre aside.
constexpr double kThinShift = 0.4;
// Other ink nearer than this to the curve's own is a crossing coming or going.
constexpr double kClearance = 2.5;
// How far beyond a landing after a bridge the ink's way is checked, and how far it may turn.
constexpr double kLandingCheck = 2;
constexpr double kLandingTurn = 0.2;
// The longer a bridge through a crossing, the less sure its prediction.
constexpr double kLandingTurnPerPixel = 0.006;
constexpr double kMaxLandingTurn = 0.3;
constexpr double kLandingWidth = 0.35;
// Out of a shallow crossing the branches lie nearly as near the prediction: a branch wider than
// the curve is the other line, a thinner one only a dash's end or noise.
constexpr double kWiderWeight = 2;
constexpr double kBridgeStraightening = 0.95;
// A bridge that crossed more paper than this lands only close to the prediction, even on ink
// that comes after it: past a frame a curve runs into lie its tick labels.
constexpr double kPaperInBridge = 4;
// The longest bridge and the sharpest bend over which a landing may imply its own bend.
constexpr double kBendBridge = 10;
constexpr double kMaxBend = 0.1;
// How far back along the walk the heading and the turn rate are measured, in pixels.
constexpr double kTurnBase = 10;
constexpr double kHeadingBase = 6;

double Wrap(double angle) {
  while (angle > kPi) angle -= 2 * kPi;
  while (angle < -kPi) angle += 2 * kPi;
  return angle;
}

double Distance(SubPixel a, SubPixel b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Walked {
  SubPixel at;
  double arc;
  double heading = 0;
};

// One walk from the start along `heading`; the centres it measured, nearest the start first.
std::vector<Walked> Walk(const CInkField& field, const PreciseStart& start, double heading,
                         int walk, CWalkedPixels& walked) {
  std::vector<Walked> path{{start.centre, 0, heading}};
  double width = start.width;
  double turn = 0;  // radians per pixel
  double arc = 0;
  double sinceInk = 0;        // along the prediction, since the last measured centre
  double sinceFound = 0;      // the same, counting only stretches with no ink at all
  bool crossedPaper = false;  // for longer than kPaperInBridge since the last centre
  bool crossedMask = false;   // the bridge since the last centre passed erased pixels
  double paperAfterMask = 0;  // bare, unerased paper the bridge crossed after them
  SubPixel at = start.centre;
  // Every pixel can be passed only so often: a bound that no real curve reaches.
  const double longest = 16.0 * (static_cast<double>(field.Width()) + field.Height());
  const double otherGuard = 3 * width + 2 * kStep + 2;
  bool calm = false;
  const double selfGuard = 12 + 2 * width;
  // Kept across the steps: a section's runs need no allocation of their own.
  std::vector<InkRun> runs, aheadRuns;
  while (arc + sinceInk < longest) {
    const double stride = calm ? kLongStep : kStep;
    const double predicted = heading + turn * stride;
    const double dx = std::cos(predicted), dy = std::sin(predicted);
    const SubPixel p{at.x + dx * stride, at.y + dy * stride};
    if (!field.Inside(p.x, p.y)) break;
    const double reach = std::max(6.0, width + 4) + 0.25 * sinceInk;
    CrossSection(field, p, dx, dy, reach, runs);
    const InkRun* best = nullptr;
    double bestMiss = 0;
    bool inkHere = false;
    // After a bridge the ink must lie where the curve was heading, and be as wide as the curve.
    // Across paper the prediction is surer than through a crossing's merged ink.
    const double allowed =
        (sinceFound > 0 || crossedPaper ? 0.5 + 0.05 * sinceInk : 1.5 + 0.15 * sinceInk) +
        0.5 * width;
    for (const InkRun& run : runs) {
      inkHere = inkHere || std::fabs(run.offset) <= run.width / 2 + 2;
      if (run.atEnd || std::fabs(run.offset) > allowed) continue;
      if (sinceInk > 0 && std::fabs(run.width - width) > kLandingWidth * width) continue;
      // After a bridge the branch that fits the curve's place and width best; else the nearest.
      const double miss =
          sinceInk > 0 ? std::fabs(run.offset) / allowed + (run.width > width ? kWiderWeight : 1) *
                                                               std::fabs(run.width - width) /
                                                               (kLandingWidth * width)
                       : std::fabs(run.offset);
      if (!best || miss < bestMiss) {
        best = &run;
        bestMiss = miss;
      }
    }
    // Other ink beside the curve's own, or ink merged with it, is a crossing coming or going:
    // the walk goes on as predicted until the curve stands alone again.
    bool disturbed =
        !best || best->width > kMergedWidth * width + 0.3 ||
        (sinceInk == 0 && best->width < kThinWidth * width && std::fabs(best->offset) > kThinShift);
    for (const InkRun& run : runs)
      if (best && &run != best &&
          (run.high >= best->low - kClearance && run.low <= best->high + kClearance))
        disturbed = true;
    SubPixel centre{};
    double newHeading = heading;
    if (!disturbed) {
      centre = SubPixel{p.x - dy * best->offset, p.y + dx * best->offset};
      // The heading over the last few pixels walked.
      size_t back = path.size() - 1;
      while (back > 0 && arc - path[back].arc < kHeadingBase) --back;
      const SubPixel base = path[back].at;
      if (Distance(base, centre) > 1) newHeading = std::atan2(centre.y - base.y, centre.x - base.x);
      if (std::fabs(Wrap(newHeading - heading)) > kMaxTurn) disturbed = true;
      // Ink found across a bridge must go on the way the curve was heading.
      if (!disturbed && sinceInk > 0) {
        const SubPixel ahead{centre.x + dx * kLandingCheck, centre.y + dy * kLandingCheck};
        // Through a crossing the ink never ended; across paper the way must hold closely.
        const double tolerance =
            std::min(kMaxLandingTurn,
                     kLandingTurn + (sinceFound == 0 ? kLandingTurnPerPixel * sinceInk : 0));
        // Where the curve bends faster than the walk foresaw (a peak that touches a grid line),
        // the way may instead go on the bend that the landing itself implies.
        const Walked& last = path.back();
        const double chord = Distance(last.at, centre);
        const double bend =
            chord > 0
                ? 2 * Wrap(std::atan2(centre.y - last.at.y, centre.x - last.at.x) - last.heading) /
                      chord
                : 0;
        const bool bends = sinceFound == 0 && chord <= kBendBridge && bend * turn >= 0 &&
                           std::fabs(bend) <= kMaxBend;
        bool agrees = false;
        CrossSection(field, ahead, dx, dy, 2 + width, aheadRuns);
        for (const InkRun& run : aheadRuns) {
          if (run.atEnd || std::fabs(run.offset) > 1 + width / 2) continue;
          const double way = std::atan2(ahead.y + dx * run.offset - centre.y,
                                        ahead.x - dy * run.offset - centre.x);
          agrees = agrees || std::fabs(Wrap(way - predicted)) <= tolerance ||
                   (bends && std::fabs(Wrap(way - last.heading - bend * chord)) <= tolerance);
        }
        disturbed = !agrees;
      }
    }
    // A long step lands only on the curve as it was: the same width where it was foreseen, and
    // the ink going on beyond (else it may have reached the frame the curve ends in).
    if (!disturbed && stride > kStep) {
      disturbed = std::fabs(best->width - width) > kLongStepWidth * width ||
                  std::fabs(best->offset) > kLongStepMiss;
      for (const double beyond : {kStep, 2 * kStep})
        disturbed = disturbed ||
                    field.Between(centre.x + dx * beyond, centre.y + dy * beyond) < kLongStepInk;
    }
    if (disturbed && stride > kStep) {
      // Anything but the curve alone ahead: walk it again in short steps.
      calm = false;
      continue;
    }
    if (disturbed) {
      sinceInk += kStep;
      sinceFound = inkHere ? 0 : sinceFound + kStep;
      crossedPaper = crossedPaper || sinceFound > kPaperInBridge;
      // An erased line is bridged where the curve goes on beyond it; open paper after it is
      // the curve's end at an erased frame, beyond which lie the tick labels.
      if (field.ErasedNear(p.x, p.y)) {
        crossedMask = true;
        paperAfterMask = 0;
      } else if (crossedMask && !inkHere) {
        paperAfterMask += kStep;
      }
      if (paperAfterMask > kPaperInBridge) break;
      if (sinceFound > kPreciseGap || sinceInk > kPreciseCrossing) break;
      at = p;
      heading = predicted;
      // A curve's bend seldom lasts: the prediction straightens out over a long bridge.
      turn *= kBridgeStraightening;
      continue;
    }
    const double step = Distance(path.back().at, centre);
    if (walked.Revisits(centre, std::max(1, static_cast<int>(std::lround(width / 2))), walk,
                        arc + step, otherGuard, selfGuard))
      break;
    heading = newHeading;
    // The turn rate over a longer stretch, so that a crossing's prediction does not drift.
    size_t earlier = path.size() - 1;
    while (earlier > 0 && arc + step - path[earlier].arc < kTurnBase) --earlier;
    if (sinceInk == 0 && arc + step - path[earlier].arc >= kTurnBase / 2)
      turn = Wrap(heading - path[earlier].heading) / (arc + step - path[earlier].arc);
    // Only the curve standing alone tells its width.
    bool alone = true;
    for (const InkRun& run : runs)
      alone = alone && (&run == best || run.high < best->low - 2 * kClearance ||
                        run.low > best->high + 2 * kClearance);
    // Dash ends and noise make runs thinner now and then, never wider: the width follows a
    // wider run at once and a thinner one slowly.
    // A long step moves it as far as the short steps it stands for.
    if (alone) {
      const double rate = best->width > width ? 0.2 : 0.05;
      width +=
          (stride > kStep ? 1 - std::pow(1 - rate, stride / kStep) : rate) * (best->width - width);
    }
    calm =
        runs.size() == 1 && sinceInk == 0 && std::fabs(turn) < kCalmTurn && arc + step > kTurnBase;
    // Across a bridge only the landing counts as walked.
    arc += step;
    walked.Mark(sinceInk == 0 ? path.back().at : centre, centre, walk, arc);
    path.push_back(Walked{centre, arc, heading});
    at = centre;
    sinceInk = 0;
    sinceFound = 0;
    crossedPaper = false;
    crossedMask = false;
    paperAfterMask = 0;
  }
  return path;
}

// Keeps the ends and, between them, as few centres as keep every dropped one within
// kPreciseBend of the chord and no two kept ones farther than kPreciseSpacing along the ink.
std::vector<SubPixel> Thin(const std::vector<Walked>& path) {
  std::vector<SubPixel> kept;
  if (path.empty()) return kept;
  size_t from = 0;
  kept.push_back(path[0].at);
  while (from + 1 < path.size()) {
    size_t to = from + 1;
    while (to + 1 < path.size()) {
      const size_t next = to + 1;
      if (path[next].arc - path[from].arc > kPreciseSpacing) break;
      const SubPixel a = path[from].at, b = path[next].at;
      const double length = Distance(a, b);
      bool straight = length > 0;
      for (size_t i = from + 1; straight && i < next; ++i) {
        const SubPixel c = path[i].at;
        const double off =
            std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / length;
        straight = off <= kPreciseBend;
      }
      if (!straight) break;
      to = next;
    }
    kept.push_back(path[to].at);
    from = to;
  }
  return kept;
}

}  // namespace

BOOL TracePrecise(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                  const AxisCalibration& calibration, POINT click, std::vector<SubPixel>& points) {
  points.clear();
  CInkField field(map, mask, weights);
  PreciseStart start;
  if (!FindPreciseStart(field, click, start)) return FALSE;
  CWalkedPixels walked(field.Width(), field.Height());
  const double heading = std::atan2(start.dy, start.dx);
  const std::vector<Walked> forward = Walk(field, start, heading, 0, walked);
  const std::vector<Walked> backward = Walk(field, start, heading + kPi, 1, walked);

  std::vector<Walked> path(backward.rbegin(), backward.rend());
  path.pop_back();  // the start, which the forward walk holds too
  const double length = path.empty() ? 0 : path.front().arc;
  for (Walked& w : path) w.arc = length - w.arc;
  for (const Walked& w : forward) path.push_back(Walked{w.at, length + w.arc, w.heading});

  // From the end on the origin's side: the picture's y axis points down.
  const double angle =
      std::atan2(static_cast<double>(calibration.m_originPixel.y) - calibration.m_xLimitPixel.y,
                 static_cast<double>(calibration.m_xLimitPixel.x) - calibration.m_originPixel.x);
  const double ux = std::cos(angle), uy = -std::sin(angle);
  const SubPixel first = path.front().at, last = path.back().at;
  if (ux * (last.x - first.x) + uy * (last.y - first.y) < 0) {
    std::reverse(path.begin(), path.end());
    const double total = path.front().arc;
    for (Walked& w : path) w.arc = total - w.arc;
  }
  points = Thin(path);
  return TRUE;
}
