// One line of the star catalogue, taken apart the way Swiss Ephemeris takes it apart, without
// copying its fields: numbers read with the value the C library's strtod gives them.
#pragma once

#include <cstddef>
#include <string_view>

namespace sferon {

// Reads decimal numbers exactly as strtod does in the C locale of the process: blanks skipped,
// an optional sign, the nearest double to the decimal text. Decimal texts are converted by
// std::from_chars (correctly rounded, as glibc's strtod); whatever from_chars reads otherwise
// or not at all (a hexadecimal or infinite value, a value out of range, no number) and every
// number of a locale whose decimal point is not '.', goes to strtod itself.
class NumberReader {
public:
    NumberReader();  // takes the decimal point of the current locale

    // The number at the start of Text and, in Used, how many characters of Text it took (0:
    // none, the value is then 0). A NUL ends the text as it ends a C string.
    double Leading(std::string_view Text, size_t& Used) const;

    // The value of a field that holds one number and blanks around it; NAN when it is empty or
    // holds anything else.
    double Whole(std::string_view Field) const;

private:
    // The number from First (after blanks and sign) by from_chars or strtod.
    [[gnu::noinline]] double Slow(std::string_view Text, size_t First, bool Negative, size_t& Used) const;

    bool PointIsDot_;
};

// Blanks, tabs and line ends cut from both ends.
std::string_view TrimField(std::string_view Text);

// The fields of a line between its commas. Count is the number of fields of the whole line;
// Field holds the first kKeptFields of them.
struct StarLineFields {
    static constexpr int kKeptFields = 16;
    std::string_view Field[kKeptFields];
    int Count = 0;
};
StarLineFields SplitStarLine(std::string_view Line);

}  // namespace sferon
