// Prints how long the session file and the export of a large document take, beside plain
// buffered I/O of the same bytes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/ConsoleUserInterface.h"
#include "platform/common/NumberText.h"
#include "vellor/document/CMarqDoc.h"

namespace {

const int kSets = BenchSize(10, 2);
const int kPoints = BenchSize(100000, 50);
const int kRounds = BenchSize(5, 1);

// The best of a few rounds, in seconds.
double Best(const std::function<void()>& work) { return BestSeconds(kRounds, work); }

// Fills kSets sets of kPoints points each from a generator with a fixed seed, so that every run of
// the benchmark saves and exports the same values.
void Fill(CMarqDoc& doc) {
  unsigned state = 12345;
  for (int s = 0; s < kSets; ++s) {
    // The first round fills the set a new document already has; only the later ones add a set,
    // which the following GetCurrentSet must then return.
    if (s > 0) doc.OnNewDataSet();
    CDataSet* set = doc.GetCurrentSet();
    set->SetSize(kPoints);
    for (int i = 0; i < kPoints; ++i) {
      state = state * 1103515245u + 12345u;
      // The shift leaves 24 bits, so x runs from 0 to about 1677.7 in steps of 0.0001, and y below
      // from -500 to about -498.3.
      const double x = (state >> 8) / 1e4;
      state = state * 1103515245u + 12345u;
      const double y = ((state >> 8) / 1e7) - 500.0;
      set->SetAt(i, DataPoint{i % 4000, (i * 7) % 3000, x, y});
    }
  }
}

std::vector<char> SessionBytes(CMarqDoc& doc) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  doc.Serialize(archive);
  // The archive may still hold bytes in its own buffer; closing it passes them on to the memory
  // file before that is read.
  archive.Close();
  return std::vector<char>(file.GetBytes().begin(), file.GetBytes().end());
}

void WritePlain(const char* path, const std::vector<char>& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void ReadPlain(const char* path, std::vector<char>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t got = std::fread(bytes.data() + done, 1, bytes.size() - done, file);
    // Nothing read means end of file or an error; without this break a file shorter than the
    // vector would loop forever.
    if (got == 0) break;
    done += got;
  }
  std::fclose(file);
}

// Into fresh memory, as an open must put what it reads somewhere new; under Wine first touching
// new memory costs as much as the read itself.
void ReadPlainFresh(const char* path, size_t size) {
  std::vector<char> bytes(size);
  ReadPlain(path, bytes);
}

// The export text, written the plain way: the C library's printf straight into a buffered file.
void ExportPlain(const char* path, const CMarqDoc& doc) {
  std::FILE* file = std::fopen(path, "wb");
  std::vector<const CDataSet*> sets;
  // The set pointers are gathered first because the export goes row by row across all sets, and
  // walking the list again for each row would add to the time.
  for (POSITION position = doc.m_dataSets.GetHeadPosition(); position;)
    sets.push_back(doc.m_dataSets.GetNextSet(position));
  for (int row = 0; row < kPoints; ++row) {
    for (const CDataSet* set : sets) {
      // Each set must hold at least kPoints points, which Fill sees to.
      const DataPoint& point = set->GetAt(row);
      std::fprintf(file, "%g\t%g\t", point.m_valueX, point.m_valueY);
    }
    std::fputs("\r\n", file);
  }
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  ConsoleUserInterface userInterface;
  InstallUserInterface(&userInterface);
  const std::string folder = argc > 1 ? argv[1] : ".";
  const std::string session = folder + "/document_bench.vlr";
  const std::string plain = folder + "/document_bench.bin";
  const std::string exported = folder + "/document_bench.txt";
  const std::string exportedPlain = folder + "/document_bench_plain.txt";

  CMarqDoc doc;
  Fill(doc);
  // Serialized once, outside any timing: the plain write uses these bytes, and the plain reads
  // their size.
  const std::vector<char> bytes = SessionBytes(doc);

  const double save = Best([&] { doc.OnSaveDocument(session.c_str()); });
  const double savePlain = Best([&] { WritePlain(plain.c_str(), bytes); });
  // Every round opens into this same document, so the count check below also shows that an open
  // replaces the sets of the round before instead of adding to them.
  CMarqDoc opened;
  const double open = Best([&] { opened.OnOpenDocument(session.c_str()); });
  // Sized before the timing and reused by each round, so this read goes into memory already
  // touched, unlike the fresh one after it.
  std::vector<char> readBack(bytes.size());
  const double openPlain = Best([&] { ReadPlain(plain.c_str(), readBack); });
  const double openFresh = Best([&] { ReadPlainFresh(plain.c_str(), bytes.size()); });
  if (opened.m_dataSets.GetCount() != kSets) std::printf("the session did not open\n");

  const double exportTime = Best([&] { doc.ExportData(exported.c_str()); });
  const double exportPrintf = Best([&] { ExportPlain(exportedPlain.c_str(), doc); });
  std::vector<char> text;
  {
    // The export is read back so that the last comparison can write exactly the same text without
    // formatting a number. The size comes from seeking to the end.
    std::FILE* file = std::fopen(exported.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    text.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(text.data(), 1, text.size(), file) != text.size()) std::printf("short read\n");
    std::fclose(file);
  }
  // Writes over the printf version's file, which has been timed by now and is not needed again.
  const double exportWrite = Best([&] { WritePlain(exportedPlain.c_str(), text); });

  std::printf("%d data sets x %d points: session %.1f MB, export %.1f MB\n", kSets, kPoints,
              bytes.size() / 1e6, text.size() / 1e6);
  std::printf(
      "save    %8.1f ms   plain write of the same bytes %8.1f ms   ratio %5.2f (goal <= 2)\n",
      save * 1e3, savePlain * 1e3, save / savePlain);
  std::printf(
      "open    %8.1f ms   plain read of the same bytes  %8.1f ms   ratio %5.2f (goal <= 2)\n",
      open * 1e3, openPlain * 1e3, open / openPlain);
  std::printf("        %8s      plain read into fresh memory  %8.1f ms   ratio %5.2f\n", "",
              openFresh * 1e3, open / openFresh);
  std::printf(
      "export  %8.1f ms   printf of the same text       %8.1f ms   ratio %5.2f (goal <= 1)\n",
      exportTime * 1e3, exportPrintf * 1e3, exportTime / exportPrintf);
  std::printf("        %8s      plain write of the same text  %8.1f ms   ratio %5.2f\n", "",
              exportWrite * 1e3, exportTime / exportWrite);
  std::remove(session.c_str());
  std::remove(plain.c_str());
  std::remove(exported.c_str());
  std::remove(exportedPlain.c_str());
  return 0;
}
