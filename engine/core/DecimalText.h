#pragma once
// DecimalText: a number as plain decimal text, never in exponent form, with the fewest digits
// that read back as the same value: 0.0005 → "0.0005", -1.9524246e-05f → "-0.000019524246",
// 2.0f → "2". A float keeps a float's digits ("1.9833333", not "1.98333334922790527").
// Not-a-number and the infinities give "nan", "inf" and "-inf".
#include <string>

namespace engine {

std::string DecimalText(double value);
std::string DecimalText(float value);

}  // namespace engine
