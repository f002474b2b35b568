// What a user types into a cell's edit box, at most 79 characters as the box gives them: the
// reading never yields NaN, and text without a digit reads as 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tessel/grid/CellInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size < 79 ? size : 79);
  text = text.c_str();  // the box's text ends at its first zero
  const double value = ParseCellInput(text.c_str());
  if (std::isnan(value)) std::abort();
  if (text.find_first_of("0123456789") == std::string::npos && value != 0.0) std::abort();
  return 0;
}
