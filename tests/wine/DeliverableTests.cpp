// The two deliverables are genuine 32-bit Windows files and the library loads as a module.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/ModulePaths.h"
#include "tests/support/MulDivCases.h"
#include "tests/support/PortableExecutable.h"

TEST(Deliverables, ProgramIsA32BitGuiExecutable) {
  const PortableExecutableInfo info = ReadPortableExecutableInfo(BesideExecutable("vellor.exe"));
  // The remaining fields are worth comparing only if the file could be read as an executable, so
  // the test stops here otherwise.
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
  // This flag in the file header is what tells a DLL from a program; the test above expects it
  // clear.
  EXPECT_TRUE(info.characteristics & IMAGE_FILE_DLL);
}

TEST(Deliverables, GridLibraryLoadsAndUnloads) {
  const std::string path = BesideExecutable("tessel.dll");
  HMODULE module = ::LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
  char loadedFrom[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameA(module, loadedFrom, MAX_PATH), 0u);
  // Shows that the module came from the file beside the test and not from another place on the
  // search path. Case is ignored, as Windows does in file names.
  EXPECT_EQ(lstrcmpiA(loadedFrom, path.c_str()), 0) << loadedFrom;
  EXPECT_TRUE(::FreeLibrary(module));
}

// The host build's stand-in answers from the same table.
TEST(SystemCalls, MulDivAnswersAsTheHostStandIn) {
  for (const MulDivCase& c : kMulDivCases)
    EXPECT_EQ(::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

namespace {

// `found` speaks for the fixed numbers only; productVersion can still be empty when the string
// table lacks the entry.
struct VersionBlock {
  bool found = false;
  DWORD productMs = 0, productLs = 0;
  std::string productVersion;  // the string of the U.S. English, Unicode table
};

// Any failure before the fixed block is read gives a block with `found` false.
VersionBlock ReadVersionBlock(const std::string& path) {
  VersionBlock block;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return block;
  // Serves as a writable byte buffer. VerQueryValueA answers pointers into it, so the values are
  // copied into the block before it goes away.
  std::string data(size, '\0');
  if (!::GetFileVersionInfoA(path.c_str(), 0, size, &data[0])) return block;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(&data[0], "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
    return block;
  block.found = fixed->dwSignature == VS_FFI_SIGNATURE;
  block.productMs = fixed->dwProductVersionMS;
  block.productLs = fixed->dwProductVersionLS;
  char* text = nullptr;
  // The key is the language 0409 followed by the code page 04B0, which is 1200, Unicode.
  if (::VerQueryValueA(&data[0], "\\StringFileInfo\\040904B0\\ProductVersion",
                       reinterpret_cast<void**>(&text), &length) &&
      text)
    block.productVersion = text;
  return block;
}

}  // namespace

// One product version on the program, its command-line tool and the grid library.
TEST(Deliverables, AllCarryTheProductVersion) {
  for (const char* file : {"vellor.exe", "vellor-cli.exe", "tessel.dll"}) {
    const VersionBlock block = ReadVersionBlock(BesideExecutable(file));
    ASSERT_TRUE(block.found) << file;
    // MAKELONG takes the low word first: (0, 2) is 0x00020000, version 2.0, and (1, 0) below is
    // 0.1, together 2.0.0.1.
    EXPECT_EQ(block.productMs, MAKELONG(0, 2)) << file;
    EXPECT_EQ(block.productLs, MAKELONG(1, 0)) << file;
    // The string is kept apart from the numbers in the resource, so both are checked to catch one
    // changed without the other.
    EXPECT_EQ(block.productVersion, "2, 0, 0, 1") << file;
  }
}
