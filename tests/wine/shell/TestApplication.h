#pragma once
// An application object for the tests: its settings live under a key of the tests' own, which
// is removed before and after each test.
#include "platform/classlib/windows/CWinApp.h"

constexpr char kTestCompany[] = "OstrelWindowTests";
constexpr char kTestProfile[] = "Shell";

class TestApplication : public CWinApp {
 public:
  TestApplication();
  ~TestApplication() override;
  // HKEY_CURRENT_USER\Software\OstrelWindowTests\Shell
  static const char* SettingsPath();
  static void RemoveSettings();
};
