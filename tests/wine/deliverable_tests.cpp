// The two deliverables are genuine 32-bit Windows files and the library loads as a module.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/ModulePaths.h"
#include "tests/support/MulDivCases.h"
#include "tests/support/PortableExecutable.h"

TEST(Deliverables, ProgramIsA32BitGuiExecutable) {
  const PortableExecutableInfo info = ReadPortableExecutableInfo(BesideExecutable("vellor.exe"));
  // Stops the test when the headers could not be read, since the comparisons below would then say
  // nothing.
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(info.machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(info.optionalMagic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(info.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_FALSE(info.characteristics & IMAGE_FILE_DLL);
}

TEST(Deliverables, GridLibraryIsA32BitDll) {
  const PortableExecutableInfo info = ReadPortableExecutableInfo(BesideExecutable("tessel.dll"));
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(info.machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(info.optionalMagic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  // The machine and header kind are the same for a program and a library; this flag tells them
  // apart.
  EXPECT_TRUE(info.characteristics & IMAGE_FILE_DLL);
}

TEST(Deliverables, GridLibraryLoadsAndUnloads) {
  const std::string path = BesideExecutable("tessel.dll");
  HMODULE module = ::LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
  char loadedFrom[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameA(module, loadedFrom, MAX_PATH), 0u);
  // The full path is compared, without regard to case, so a library of the same name loaded from
  // elsewhere fails the test.
  EXPECT_EQ(lstrcmpiA(loadedFrom, path.c_str()), 0) << loadedFrom;
  EXPECT_TRUE(::FreeLibrary(module));
}

// The host build's stand-in answers from the same table.
TEST(SystemCalls, MulDivAnswersAsTheHostStandIn) {
  // EXPECT lets the loop go on after a mismatch, and the operands printed with it tell which case
  // failed.
  for (const MulDivCase& c : kMulDivCases)
    EXPECT_EQ(::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}
