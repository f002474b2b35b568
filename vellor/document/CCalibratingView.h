#pragma once
// The picture view's part that the document calls: after a new picture the first view asks
// for the three calibration clicks again.
class CCalibratingView {
 public:
  virtual ~CCalibratingView() = default;
  virtual void StartCalibration() = 0;
};
