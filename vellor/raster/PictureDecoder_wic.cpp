// The Windows build decodes through the system's imaging component: the first frame, converted
// to 8-bit BGRA by the component and laid over white here.
#include <windows.h>
#include <wincodec.h>

#include <memory>
#include <new>
#include <vector>

#include "vellor/raster/GifFrames.h"
#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/SystemFaultGuard.h"

namespace {

template <typename T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// COM for this thread while the picture is decoded, if nobody has started it yet.
struct ComScope {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~ComScope() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

// The rows come over in bands, so that only one band of BGRA is held beside the picture.
constexpr UINT kBandRows = 64;

DecodeVerdict Decode(PictureFormat format, const BYTE* data, size_t size, DecodedPicture& picture) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
    return DecodeVerdict::kFailed;
  // The system's GIF decoder reads every frame before it gives the first: it is given the
  // first frame alone, so that what follows (a huge second frame) cannot refuse the file.
  std::vector<BYTE> firstFrame;
  if (format == PictureFormat::kGif) {
    const size_t length = GifFirstFrameLength(data, size);
    if (length == 0) return DecodeVerdict::kFailed;
    firstFrame.assign(data, data + length);
    firstFrame.push_back(0x3B);  // the trailer
    data = firstFrame.data();
    size = firstFrame.size();
  }
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))))
    return DecodeVerdict::kFailed;
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                              &decoder)))
    return DecodeVerdict::kFailed;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, &frame))) return DecodeVerdict::kFailed;
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height))) return DecodeVerdict::kFailed;
  // The declared size passed the rule already; the frame must not claim more than it did.
  const DecodeVerdict verdict = CheckDeclaredSize(format, width, height, 8, size);
  if (verdict != DecodeVerdict::kDecoded) return verdict;
  ComPtr<IWICBitmapSource> bgra;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.p, &bgra)))
    return DecodeVerdict::kFailed;
  if (!picture.Allocate(width, height)) return DecodeVerdict::kFailed;
  picture.lossy = format == PictureFormat::kJpeg;

  const UINT stride = width * 4;
  std::unique_ptr<BYTE[]> band(new (std::nothrow) BYTE[static_cast<size_t>(stride) * kBandRows]);
  if (!band) return DecodeVerdict::kFailed;
  for (UINT top = 0; top < height; top += kBandRows) {
    const UINT rows = height - top < kBandRows ? height - top : kBandRows;
    const WICRect rect = {0, static_cast<INT>(top), static_cast<INT>(width),
                          static_cast<INT>(rows)};
    if (FAILED(bgra->CopyPixels(&rect, stride, stride * rows, band.get())))
      return DecodeVerdict::kFailed;
    for (UINT r = 0; r < rows; ++r) {
      const BYTE* in = band.get() + static_cast<size_t>(r) * stride;
      uint8_t* out = picture.Row(top + r);
      for (UINT x = 0; x < width; ++x, in += 4, out += 3) {
        const uint32_t alpha = in[3];
        out[0] = alpha == 0xFF ? in[2] : OverWhite(in[2], alpha);
        out[1] = alpha == 0xFF ? in[1] : OverWhite(in[1], alpha);
        out[2] = alpha == 0xFF ? in[0] : OverWhite(in[0], alpha);
      }
    }
  }
  return DecodeVerdict::kDecoded;
}

struct DecodeCall {
  PictureFormat format;
  const BYTE* data;
  size_t size;
  DecodedPicture* picture;
  DecodeVerdict verdict;
};

void RunDecode(void* context) {
  auto* call = static_cast<DecodeCall*>(context);
  call->verdict = Decode(call->format, call->data, call->size, *call->picture);
}

}  // namespace

DecodeVerdict DecodePicture(PictureFormat format, const BYTE* data, size_t size,
                            DecodedPicture& picture) {
  if (format == PictureFormat::kOther) return DecodeVerdict::kFailed;
  ComScope com;
  // A fault inside the system's decoder is a picture it cannot read; its objects are left as
  // they are, since releasing them could fault again.
  DecodeCall call{format, data, size, &picture, DecodeVerdict::kFailed};
  const DecodeVerdict verdict =
      RunGuardedAgainstFaults(RunDecode, &call) ? call.verdict : DecodeVerdict::kFailed;
  if (verdict != DecodeVerdict::kDecoded) picture = DecodedPicture();
  return verdict;
}
