/*
 * Starts and ends each application object with an empty settings key, so entries left by an
 * interrupted run cannot reach the next test.
 */
#include "tests/wine/shell/TestApplication.h"

#include <shlwapi.h>

TestApplication::TestApplication() {
  RemoveSettings();
  m_profileName = kTestProfile;
  SetRegistryKey(kTestCompany);
}

TestApplication::~TestApplication() { RemoveSettings(); }

const char* TestApplication::SettingsPath() { return "Software\\OstrelWindowTests\\Shell"; }

void TestApplication::RemoveSettings() {
  ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\OstrelWindowTests");
}
