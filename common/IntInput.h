// The checked reading of an integer field, without a window: the parsing and range rule shared
// by ReadIntField (InputField.h) and any code that checks input text.
#pragma once

#include <QString>
#include <optional>

namespace orvex {

// The text as a decimal integer within low..high (inclusive); nullopt when it is not an integer
// (surrounding blanks are allowed, an optional sign, digits only) or lies outside the bounds.
std::optional<int> ParseIntInRange(const QString& text, int low, int high);

}  // namespace orvex
