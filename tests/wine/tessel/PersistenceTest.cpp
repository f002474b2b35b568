// The control's persisted properties through the system's own streams and storages.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <windows.h>

#include <vector>

#include "ComRef.h"
#include "TesselLibrary.h"
#include "tessel/resources/tessel_h.h"

namespace {

using Bytes = std::vector<BYTE>;

// Little-endian fields: version 0x200, extent 0x15E9 = 5609 by 0x284F = 10319, then each property
// as a two-byte VARTYPE and its value: VT_I4 (3) with column count 2, VT_I2 (2) with width 0x3C =
// 60. The first 12 bytes are the header, and the tests below cut the stream by that offset.
const Bytes kDialogStream = {0x00, 0x02, 0x00, 0x00, 0xE9, 0x15, 0x00, 0x00, 0x4F, 0x28, 0x00,
                             0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3C, 0x00};

// A stream over a fresh memory block holding the bytes, positioned at its start.
void MakeStream(const Bytes& bytes, IStream** stream) {
  // TRUE makes the stream own its memory block, so the last Release frees it. The ASSERT macros
  // need a function returning void, hence the out parameter.
  ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, stream), S_OK);
  ULONG written = 0;
  // An empty vector may have a null data(); Save asks for such a blank stream.
  if (!bytes.empty()) {
    ASSERT_EQ((*stream)->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  }
  // Writing leaves the position at the end, where a load would find nothing to read.
  LARGE_INTEGER start = {};
  ASSERT_EQ((*stream)->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
}

// Rewinds first, because a save leaves the position behind its last byte. At most 256 bytes come
// back, ample for the 22 that a save writes.
Bytes ReadAll(IStream* stream) {
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  Bytes bytes(256);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  bytes.resize(read);
  return bytes;
}

// Holds one control through two interfaces: grid sets and reads the properties, persist moves them
// through streams.
class PersistenceTest : public RegisteredLibraryTest {
 protected:
  void SetUp() override {
    // The base registers the library and starts COM, and CoCreateInstance needs both.
    RegisteredLibraryTest::SetUp();
    NewControl();
  }
  // Both references must go before the base class calls CoUninitialize.
  void TearDown() override {
    persist.Reset();
    grid.Reset();
    RegisteredLibraryTest::TearDown();
  }

  // Tests with several cases call this before each one, so that a load that stops early shows the
  // defaults and not values left by the case before.
  void NewControl() {
    ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_Izelctl,
                                 grid.ReceiveVoid()),
              S_OK);
    ASSERT_EQ(grid->QueryInterface(IID_IPersistStreamInit, persist.ReceiveVoid()), S_OK);
  }

  HRESULT Load(const Bytes& bytes) {
    Ref<IStream> stream;
    MakeStream(bytes, stream.Receive());
    return persist->Load(stream.Get());
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
  // save the comparison with the expected bytes fails too.
  Bytes Save() {
    Ref<IStream> stream;
    MakeStream({}, stream.Receive());
    EXPECT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    return ReadAll(stream.Get());
  }

  // The -1 start values keep a getter that writes nothing from passing as a count of 0.
  void ExpectProperties(LONG columns, short width) {
    LONG count = -1;
    short w = -1;
    EXPECT_EQ(grid->get_colcount(&count), S_OK);
    EXPECT_EQ(grid->get_colwidth(&w), S_OK);
    EXPECT_EQ(count, columns);
    EXPECT_EQ(w, width);
  }

  Ref<Izelctl> grid;
  Ref<IPersistStreamInit> persist;
};

TEST_F(PersistenceTest, SaveWritesThe22BytesOfVersionExtentAndProperties) {
  // The extent comes from a loaded stream; the properties are set afterwards.
  ASSERT_EQ(Load({0x00, 0x02, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0xDC, 0x05, 0x00,
                  0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0A, 0x00}),
            S_OK);
  ASSERT_EQ(grid->put_colcount(3), S_OK);
  ASSERT_EQ(grid->put_colwidth(45), S_OK);
  // The extent 0x7D0 = 2000 by 0x5DC = 1500 is carried over from the load, while the count went
  // from 1 to 3 and the width from 10 to 0x2D = 45.
  const Bytes expected = {0x00, 0x02, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0xDC, 0x05, 0x00,
                          0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x2D, 0x00};
  EXPECT_EQ(Save(), expected);
}

TEST_F(PersistenceTest, NewControlSavesTheDefaults) {
  EXPECT_EQ(persist->InitNew(), S_OK);
  ExpectProperties(0, 30);
  // The default extent is 0x13D8 = 5080 both ways, followed by count 0 and width 0x1E = 30.
  const Bytes expected = {0x00, 0x02, 0x00, 0x00, 0xD8, 0x13, 0x00, 0x00, 0xD8, 0x13, 0x00,
                          0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x1E, 0x00};
  EXPECT_EQ(Save(), expected);
}

TEST_F(PersistenceTest, LoadsTheEditDataDialogStream) {
  ASSERT_EQ(Load(kDialogStream), S_OK);
  ExpectProperties(2, 60);
  // The stream holds no row count, so a loaded control has its columns but no rows yet.
  LONG rows = -1;
  EXPECT_EQ(grid->get_Rows(&rows), S_OK);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(grid->put_Value(1, 0, 4.5), S_OK) << "the two columns exist";
  EXPECT_EQ(Save(), kDialogStream) << "the extent 5609 x 10319 was taken";
}

TEST_F(PersistenceTest, PropertiesLoadFromAnyConvertibleType) {
  // A text value is a byte count and then UTF-16: the 4 bytes are "6" and its terminator. In the
  // last case 0x11 is VT_UI1 with the single byte 7, and 0x05 is VT_R8, whose 41.5 must arrive
  // rounded as 42, not cut to 41.
  const struct {
    const char* what;
    Bytes stream;
    LONG columns;
    short width;
  } cases[] = {
      {"colcount as VT_I2",
       {0x00, 0x02, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x02, 0x00, 0x04, 0x00, 0x02, 0x00, 0x3C, 0x00},
       4,
       60},
      {"version 513: no extent",
       {0x01, 0x02, 0x00, 0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x2D, 0x00},
       5,
       45},
      {"colcount as text",
       {0x00, 0x02, 0,    0,    1,    0,   0, 0, 1, 0,    0,    0,    0x08,
        0x00, 0x04, 0x00, 0x00, 0x00, '6', 0, 0, 0, 0x02, 0x00, 0x3C, 0x00},
       6,
       60},
      {"colwidth as VT_R8 41.5 and VT_UI1 colcount",
       {0x00, 0x02, 0,    0,    1, 0, 0, 0, 1, 0,    0,    0,   0x11,
        0x00, 0x07, 0x05, 0x00, 0, 0, 0, 0, 0, 0xC0, 0x44, 0x40},
       7,
       42},
  };
  for (const auto& c : cases) {
    NewControl();
    EXPECT_EQ(Load(c.stream), S_OK) << c.what;
    ExpectProperties(c.columns, c.width);
  }
}

TEST_F(PersistenceTest, HostileStreamsNeitherCrashNorAllocate) {
  // A header cut short is an error; a property cut short or refused ends the load quietly.
  for (size_t length : {0u, 3u, 4u, 11u}) {
    // Length 0 has no version, 3 cuts it short, 4 has a version but no extent, and 11 lacks the
    // last byte of the 12-byte header.
    NewControl();
    EXPECT_TRUE(FAILED(Load(Bytes(kDialogStream.begin(), kDialogStream.begin() + length))))
        << length;
  }
  NewControl();
  // 20 bytes are the header, the whole column count (6) and the type word of the width (2). The
  // count of 2 is kept and the width stays at its default 30.
  EXPECT_EQ(Load(Bytes(kDialogStream.begin(), kDialogStream.begin() + 20)), S_OK);
  ExpectProperties(2, 30);

  // The counts are 0x7FFFFFFF and -2. Where the count is refused, the valid width of 60 behind it
  // must not be taken either, so 30 is expected. Type 0x0D is VT_UNKNOWN, and 0xFFFB is the width
  // -5.
  const struct {
    const char* what;
    Bytes properties;
    LONG columns;
    short width;
  } cases[] = {
      {"a huge column count stops the load",
       {0x03, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x00, 0x3C, 0x00},
       0,
       30},
      {"a negative column count stops the load",
       {0x03, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x3C, 0x00},
       0,
       30},
      {"a zero or negative width is kept",
       {0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0xFB, 0xFF},
       2,
       -5},
      {"a text that claims 4 GiB", {0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 30},
      {"an object reference", {0x0D, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, 30},
      {"a text that is no number",
       {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 'x', 0, 0, 0, 0x02, 0x00, 0x3C, 0x00},
       0,
       30},
  };
  for (const auto& c : cases) {
    NewControl();
    // Only the version and extent are reused; each case supplies the properties that follow.
    Bytes stream(kDialogStream.begin(), kDialogStream.begin() + 12);
    stream.insert(stream.end(), c.properties.begin(), c.properties.end());
    EXPECT_EQ(Load(stream), S_OK) << c.what;
    ExpectProperties(c.columns, c.width);
  }
}

TEST_F(PersistenceTest, StreamInterfaceAnswers) {
  CLSID clsid = {};
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_zelctl));
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(grid->put_colcount(4), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE) << "no automation member marks the control changed";
  ULARGE_INTEGER size = {};
  EXPECT_EQ(persist->GetSizeMax(&size), E_NOTIMPL);
  EXPECT_EQ(persist->Load(nullptr), E_POINTER);
  EXPECT_EQ(persist->Save(nullptr, TRUE), E_POINTER);

  Ref<ISpecifyPropertyPages> pages;
  ASSERT_EQ(grid->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
  // GetPages allocates the array and the caller frees it with CoTaskMemFree.
  CAUUID list = {};
  ASSERT_EQ(pages->GetPages(&list), S_OK);
  // Must stop the test on a mismatch, since element 0 is read next.
  ASSERT_EQ(list.cElems, 1u);
  EXPECT_TRUE(IsEqualCLSID(list.pElems[0], CLSID_ZELProp));
  ::CoTaskMemFree(list.pElems);
}

TEST_F(PersistenceTest, StorageRoundTripThroughContentsStream) {
  // A compound file kept wholly in memory, so the test leaves nothing on disk.
  Ref<ILockBytes> bytes;
  ASSERT_EQ(::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive()), S_OK);
  Ref<IStorage> storage;
  ASSERT_EQ(::StgCreateDocfileOnILockBytes(bytes.Get(),
                                           STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                           storage.Receive()),
            S_OK);
  Ref<IPersistStorage> saver;
  ASSERT_EQ(grid->QueryInterface(IID_IPersistStorage, saver.ReceiveVoid()), S_OK);
  EXPECT_EQ(saver->Load(storage.Get()), STG_E_FILENOTFOUND) << "a storage without Contents";
  ASSERT_EQ(grid->put_colcount(3), S_OK);
  ASSERT_EQ(grid->put_colwidth(45), S_OK);
  EXPECT_EQ(saver->IsDirty(), S_FALSE);
  ASSERT_EQ(saver->Save(storage.Get(), TRUE), S_OK);
  EXPECT_EQ(saver->SaveCompleted(storage.Get()), S_OK);
  EXPECT_EQ(saver->HandsOffStorage(), S_OK);
  // Saving again replaces the stream.
  ASSERT_EQ(saver->Save(storage.Get(), TRUE), S_OK);
  {
    // The inner block releases this exclusively opened stream before the commit and before the
    // second control opens it.
    Ref<IStream> contents;
    ASSERT_EQ(storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                  contents.Receive()),
              S_OK);
    // The extent is the default 5080 by 5080, as this control never loaded another.
    const Bytes expected = {0x00, 0x02, 0x00, 0x00, 0xD8, 0x13, 0x00, 0x00, 0xD8, 0x13, 0x00,
                            0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x2D, 0x00};
    EXPECT_EQ(ReadAll(contents.Get()), expected);
  }
  ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);

  // A fresh control has count 0 and width 30, so 3 and 45 can only come from the storage.
  NewControl();
  Ref<IPersistStorage> loader;
  ASSERT_EQ(grid->QueryInterface(IID_IPersistStorage, loader.ReceiveVoid()), S_OK);
  EXPECT_EQ(loader->InitNew(storage.Get()), S_OK);
  ASSERT_EQ(loader->Load(storage.Get()), S_OK);
  ExpectProperties(3, 45);
  CLSID clsid = {};
  EXPECT_EQ(loader->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_zelctl));
}

}  // namespace
