// The curve-colour rule of precise tracing on small drawn maps: the curve is the nearest ink
// near the click that runs on, not a speck of a dotted grid line beside a dash gap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vellor/analysis/InkRule.h"

namespace {

constexpr BYTE kPaper = 0, kBlack = 1, kGrey = 2, kFringe = 3;
const RGBQUAD kColours[] = {
    {255, 255, 255, 0}, {0, 0, 0, 0}, {204, 204, 204, 0}, {100, 100, 100, 0}};

struct Drawing {
  CColorMap map;
  CMaskMap mask;
  Drawing() {
    map.Allocate(40, 30);
    map.m_background = kPaper;
    for (LONG y = 0; y < 30; ++y)
      for (LONG x = 0; x < 40; ++x) map.Row(y)[x] = kPaper;
    mask.Allocate(30, 40, TRUE);
  }
  // A horizontal run of `colour` from x0 to x1 on row y, each end pixel a fringe for black.
  void Run(LONG x0, LONG x1, LONG y, BYTE colour) {
    for (LONG x = x0; x <= x1; ++x)
      map.Row(y)[x] = colour == kBlack && (x == x0 || x == x1) ? kFringe : colour;
  }
};

TEST(ContinuedCurveColourInk, TheNearestInkThatRunsOnGivesTheColours) {
  const POINT click{20, 15};
  struct Case {
    const char* what;
    std::vector<LONG> dash;  // x0, x1 of a black dash on the click's row, or empty
    std::vector<LONG> grey;  // x0, x1, y of a grey run
    BOOL maskDash;
    BYTE wantInk;  // ink by the new rule
    BYTE wantNotInk;
    BYTE classicInk;  // ink by CurveColourInk at the same click
  } cases[] = {
      {"a dash gap beside a grid line's speck", {8, 16}, {21, 22, 14}, FALSE, kBlack, kGrey, kGrey},
      {"a solid grey line nearer than the dash", {8, 16}, {2, 38, 14}, FALSE, kGrey, kBlack, kGrey},
      {"the dash beside a speck, the dash erased",
       {8, 16},
       {21, 22, 14},
       TRUE,
       kGrey,
       kBlack,
       kGrey},
      {"a dash alone, farther than the rule's reach", {8, 14}, {}, FALSE, kBlack, kGrey, kBlack},
  };
  for (const Case& c : cases) {
    Drawing d;
    if (!c.dash.empty()) d.Run(c.dash[0], c.dash[1], click.y, kBlack);
    if (!c.grey.empty()) d.Run(c.grey[0], c.grey[1], c.grey[2], kGrey);
    if (c.maskDash)
      for (LONG x = c.dash[0]; x <= c.dash[1]; ++x) d.mask.SetAt(x, click.y, 1);
    const InkTable ink = ContinuedCurveColourInk(d.map, d.mask, kColours, 4, click);
    EXPECT_TRUE(ink[c.wantInk]) << c.what;
    EXPECT_FALSE(ink[c.wantNotInk]) << c.what;
    EXPECT_FALSE(ink[kPaper]) << c.what;
    const InkTable classic = CurveColourInk(d.map, d.mask, kColours, 4, click);
    EXPECT_TRUE(classic[c.classicInk]) << c.what;
  }
}

TEST(ContinuedCurveColourInk, WithoutColoursOrInkEveryColourButThePaper) {
  Drawing d;
  d.Run(15, 25, 15, kBlack);
  for (const InkTable& ink : {ContinuedCurveColourInk(d.map, d.mask, nullptr, 0, POINT{20, 15}),
                              ContinuedCurveColourInk(d.map, d.mask, kColours, 4, POINT{-50, 900})})
    for (const BYTE index : {kBlack, kGrey, kFringe}) {
      EXPECT_TRUE(ink[index]);
      EXPECT_FALSE(ink[kPaper]);
    }
}

}  // namespace
