#pragma once
// The picture view's part that the document calls: after a new picture the first view asks
// for the three calibration clicks again, and a document whose contents are replaced ends
// every calibration under way, so no view keeps progress that belongs to the old contents.
class CCalibratingView {
 public:
  virtual ~CCalibratingView() = default;
  virtual void StartCalibration() = 0;
  // Closes the prompt, gives the document back the calibration it had when the sequence
  // started and leaves the view calibrated; nothing when no sequence is under way.
  virtual void EndCalibration() = 0;
};
