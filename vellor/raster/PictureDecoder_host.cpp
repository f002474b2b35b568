/*
 * Hands the data to the decoder for its format and returns that decoder's verdict; a format
 * without one stays kFailed.
 */
#include "vellor/raster/HostDecoders.h"
#include "vellor/raster/PictureDecoder.h"

DecodeVerdict DecodePicture(PictureFormat format, const BYTE* data, size_t size,
                            DecodedPicture& picture) {
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  switch (format) {
    case PictureFormat::kPng:
      verdict = DecodePng(data, size, picture);
      break;
    case PictureFormat::kJpeg:
      verdict = DecodeJpeg(data, size, picture);
      break;
    case PictureFormat::kGif:
      verdict = DecodeGif(data, size, picture);
      break;
    case PictureFormat::kTiff:
      verdict = DecodeTiff(data, size, picture);
      break;
    case PictureFormat::kOther:
      break;
  }
  // A decoder can fail after allocating and filling some rows, so the partial picture is dropped
  // here.
  if (verdict != DecodeVerdict::kDecoded) picture = DecodedPicture();
  return verdict;
}
