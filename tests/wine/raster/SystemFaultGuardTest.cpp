// A fault inside the system's picture decoder ends only that decode: the picture is refused and
// the program goes on, under the real exception dispatch.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/SystemFaultGuard.h"

namespace {

void ReadThroughNull(void* context) {
  volatile const int* nowhere = static_cast<const int*>(context);
  *static_cast<int*>(context) = *nowhere + 1;
}

void AddOne(void* context) { ++*static_cast<int*>(context); }

TEST(SystemFaultGuardTest, AFaultEndsTheCallAndLaterCallsAndExceptionsStillWork) {
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(RunGuardedAgainstFaults(ReadThroughNull, nullptr)) << round;
    int value = 41;
    EXPECT_TRUE(RunGuardedAgainstFaults(AddOne, &value)) << round;
    EXPECT_EQ(value, 42) << round;
  }
  // The thread's exception chain was put back: exceptions of our own still travel.
  bool caught = false;
  try {
    throw std::runtime_error("after a fault");
  } catch (const std::runtime_error&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
}

TEST(SystemFaultGuardTest, AGifWithoutAnyColourTableIsRefusedByTheSystemDecoder) {
  // Straight to the decoder, past the header check that refuses it first in the program.
  const BYTE gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0,    0, 0, 0x2C, 0,
                      0,   0,   0,   1,   0,   1,   0, 0, 2, 2, 0x44, 1, 0, ';'};
  for (int round = 0; round < 2; ++round) {
    DecodedPicture picture;
    EXPECT_EQ(DecodePicture(PictureFormat::kGif, gif, sizeof gif, picture), DecodeVerdict::kFailed);
    EXPECT_FALSE(picture.rgb);
  }
}

}  // namespace
