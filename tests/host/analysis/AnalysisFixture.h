#pragma once
// Common ground of the analysis tests: a clean user interface and message queue per test, and
// helpers to build colour maps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/HostMessagePump.h"
#include "tests/support/TestUserInterface.h"
#include "tests/host/analysis/DibBytes.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/ColorMap.h"
#include "tests/support/TestProgressDlg.h"

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestUserInterface::Instance().Reset();
    HostMessagePump::Instance().Reset();
  }
  void TearDown() override {
    CColorMap::SetSizeLimit(0);
    HostMessagePump::Instance().Reset();
  }

  ColorMapBuild Build(const std::vector<BYTE>& dib, int32_t width, int32_t height) {
    return BuildColorMap(dib.data(), dib.size(), width, height, m_progress, m_map);
  }
  ColorMapBuild Build(const DibFields& fields, const std::vector<BYTE>& bits) {
    m_dib = MakeDib(fields, bits);
    return Build(m_dib, fields.width, fields.height);
  }

  // The map's cells, top row first.
  static std::vector<std::vector<int>> Cells(const CColorMap& map) {
    std::vector<std::vector<int>> rows;
    for (LONG y = 0; y < map.Height(); ++y) rows.emplace_back(map.Row(y), map.Row(y) + map.Width());
    return rows;
  }

  static const std::vector<TestMessageBox>& Boxes() {
    return TestUserInterface::Instance().MessageBoxes();
  }

  TestProgressDlg m_progress;
  std::unique_ptr<CColorMap> m_map;
  std::vector<BYTE> m_dib;
};

// A map of the given size, every cell `background`, with that background index.
inline std::unique_ptr<CColorMap> BlankMap(LONG width, LONG height, BYTE background = 0) {
  auto map = std::make_unique<CColorMap>();
  map->Allocate(width, height);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) map->Row(y)[x] = background;
  map->m_background = background;
  return map;
}

inline void Paint(CColorMap& map, LONG left, LONG top, LONG right, LONG bottom, BYTE value = 1) {
  for (LONG y = top; y < bottom; ++y)
    for (LONG x = left; x < right; ++x) map.Row(y)[x] = value;
}
