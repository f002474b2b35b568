#pragma once
// The ink rule of the assisted modes is a setting of the program: Mode, Follow Curve Colour
// turns it on and off, and the settings store keeps it from one run to the next.
#include "vellor/analysis/InkRule.h"

class CFrameWnd;
class CWinApp;

constexpr char kInkRuleSection[] = "Settings";
constexpr char kInkRuleEntry[] = "FollowCurveColour";
// Mode, Precise Tracing, kept in the same section.
constexpr char kPreciseTracingEntry[] = "PreciseTracing";

InkRule LoadInkRuleSetting(const CWinApp& app);
void SaveInkRuleSetting(CWinApp& app, InkRule rule);
// Gives the frame's document the stored rule (at start-up).
void ApplyStoredInkRule(const CWinApp& app, CFrameWnd* frame);

BOOL LoadPreciseTracingSetting(const CWinApp& app);
void SavePreciseTracingSetting(CWinApp& app, BOOL on);
