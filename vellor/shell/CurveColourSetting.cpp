/*
 * Keeps two tracing options, the ink rule and precise tracing, both in the active document and as
 * "0" or "1" in the program's profile. At start-up the values go from the profile to the document;
 * a menu command changes the document first and then writes the profile. The menu checks follow
 * the document, not the stored text.
 */
#include "vellor/shell/CurveColourSetting.h"

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/windows/CWinApp.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/shell/MainFrame.h"

// Only the exact text "1" selects the curve's colour. A missing entry reads as "0", and any other
// text also means any colour.
InkRule LoadInkRuleSetting(const CWinApp& app) {
  return app.GetProfileString(kInkRuleSection, kInkRuleEntry, "0") == "1" ? InkRule::kCurveColour
                                                                          : InkRule::kAnyColour;
}

void SaveInkRuleSetting(CWinApp& app, InkRule rule) {
  app.WriteProfileString(kInkRuleSection, kInkRuleEntry, rule == InkRule::kCurveColour ? "1" : "0");
}

void ApplyStoredInkRule(const CWinApp& app, CFrameWnd* frame) {
  // Without a frame, or with an active document of another type or none, the stored settings are
  // left unapplied.
  if (auto* doc = frame ? dynamic_cast<CMarqDoc*>(frame->GetActiveDocument()) : nullptr) {
    doc->SetInkRule(LoadInkRuleSetting(app));
    doc->SetPreciseTracing(LoadPreciseTracingSetting(app));
  }
}

BOOL LoadPreciseTracingSetting(const CWinApp& app) {
  return app.GetProfileString(kInkRuleSection, kPreciseTracingEntry, "0") == "1";
}

void SavePreciseTracingSetting(CWinApp& app, BOOL on) {
  app.WriteProfileString(kInkRuleSection, kPreciseTracingEntry, on ? "1" : "0");
}

// Switches between the two rules, starting from what the document uses now, and stores the result
// for the next run.
void CMainFrame::OnFollowCurveColour() {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  if (!doc) return;
  const InkRule rule =
      doc->GetInkRule() == InkRule::kCurveColour ? InkRule::kAnyColour : InkRule::kCurveColour;
  doc->SetInkRule(rule);
  SaveInkRuleSetting(*AfxGetApp(), rule);
}

void CMainFrame::OnUpdateFollowCurveColour(CCmdUI* pCmdUI) {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  pCmdUI->Enable(doc != nullptr);
  pCmdUI->SetCheck(doc && doc->GetInkRule() == InkRule::kCurveColour);
}

void CMainFrame::OnPreciseTracing() {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  if (!doc) return;
  doc->SetPreciseTracing(!doc->IsPreciseTracing());
  // What is stored is read back from the document after the change, so the profile matches the
  // state it really took.
  SavePreciseTracingSetting(*AfxGetApp(), doc->IsPreciseTracing());
}

void CMainFrame::OnUpdatePreciseTracing(CCmdUI* pCmdUI) {
  auto* doc = dynamic_cast<CMarqDoc*>(GetActiveDocument());
  pCmdUI->Enable(doc != nullptr);
  pCmdUI->SetCheck(doc && doc->IsPreciseTracing());
}
