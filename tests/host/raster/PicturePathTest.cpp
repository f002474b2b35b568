/*
 * Runs tables of paths through IsPcxPath and MovedPictureCandidate, comparing strings alone, so
 * none of the paths has to exist. Some rows depend on the platform, because the separators that
 * count differ there.
 */
#include <gtest/gtest.h>

#include <string>

#include "vellor/raster/PicturePath.h"

namespace {

// What counts is ".pcx" with its dot, in either case, even in a folder name; "pcx.bmp" and
// "plotpcx" lack the dot before it.
TEST(PicturePathTest, ThePcxReaderTakesEveryPathWithPcxAnywhereInIt) {
  const struct {
    const char* path;
    bool pcx;
  } cases[] = {
      {"plot.pcx", true},         {"PLOT.Pcx", true},  {"x.pcx.bmp", true},
      {"C:\\a.PCX\\b.bmp", true}, {"plot.bmp", false}, {"plot.dib", false},
      {"pcx.bmp", false},         {"plotpcx", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPcxPath(c.path) != FALSE, c.pcx) << c.path;
}

// The candidate is the session's folder plus the picture's name after its last separator. Off
// Windows both slashes separate; on Windows only the backslash does, so "C:/old/scan.bmp" counts
// as one name.
TEST(PicturePathTest, AMovedPictureIsLookedForNextToTheSessionFile) {
  const struct {
    const char* picture;
    const char* session;
    const char* candidate;
  } cases[] = {
      {"C:\\old\\scan.bmp", "D:\\work\\s.vlr", "D:\\work\\scan.bmp"},
      {"C:\\old\\scan.bmp", "", "scan.bmp"},  // no session opened yet: the current directory
      {"scan.bmp", "D:\\work\\s.vlr", "D:\\work\\scan.bmp"},
      {"C:\\old\\scan.bmp", "s.vlr", "scan.bmp"},
      {"C:\\old\\", "D:\\work\\s.vlr", "D:\\work\\"},
#ifndef _WIN32
      {"/old/scan.bmp", "/home/user/s.vlr", "/home/user/scan.bmp"},
      {"C:\\old\\scan.bmp", "/home/user/s.vlr", "/home/user/scan.bmp"},
      {"/old/scan.bmp", "D:\\work\\s.vlr", "D:\\work\\scan.bmp"},
#else
      {"C:/old/scan.bmp", "D:\\work\\s.vlr", "D:\\work\\C:/old/scan.bmp"},
#endif
  };
  for (const auto& c : cases) {
    const CString candidate = MovedPictureCandidate(c.picture, c.session);
    EXPECT_STREQ(candidate, c.candidate) << c.picture << " from " << c.session;
    // The search ends: the candidate's own candidate is itself.
    EXPECT_STREQ(MovedPictureCandidate(candidate, c.session), candidate) << c.picture;
  }
}

}  // namespace
