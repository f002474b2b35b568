#pragma once
// The grid library beside the test program, registered before each test, and the thread
// prepared to host controls as the program's start-up prepares it.
#include <gtest/gtest.h>

#include "TesselLibrary.h"
#include "platform/classlib/windows/CControlContainer.h"

class HostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.Loaded()) << "tessel.dll with its four exports, beside the test program";
    ASSERT_EQ(library.Register(), S_OK);
    AfxEnableControlContainer();
    ASSERT_TRUE(IsControlContainerEnabled());
  }

  TesselLibrary library;
};
