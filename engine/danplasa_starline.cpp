// Reading a star catalogue line without copies (see danplasa_starline.h).
#include "danplasa_starline.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sferon {

namespace {

// The characters strtod skips before a number in every locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

NumberReader::NumberReader() {
    const char* point = std::localeconv()->decimal_point;
    PointIsDot_ = point != nullptr && point[0] == '.' && point[1] == '\0';
}

double NumberReader::Leading(std::string_view Text, size_t& Used) const {
    // The quick reading stops at a NUL by itself; the others get the text before it.
    size_t i = 0;
    while (i < Text.size() && IsBlank(Text[i])) ++i;
    const bool negative = i < Text.size() && Text[i] == '-';
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) ++i;
    if (!PointIsDot_) return Slow(Text, i, negative, Used);
    // Most catalogue numbers are a few decimal digits: their digits as a whole number below 2^53
    // and the power of ten they are divided by (at most 10^22) are both exact doubles, so one
    // division gives the correctly rounded value, the one strtod gives.
    uint64_t digits = 0;
    const size_t first = i;
    for (; i < Text.size() && IsDigit(Text[i]); ++i) digits = digits * 10 + static_cast<uint64_t>(Text[i] - '0');
    size_t count = i - first, decimals = 0;
    if (i < Text.size() && Text[i] == '.') {
        const size_t fraction = ++i;
        for (; i < Text.size() && IsDigit(Text[i]); ++i) digits = digits * 10 + static_cast<uint64_t>(Text[i] - '0');
        decimals = i - fraction;
        count += decimals;
    }
    const char next = i < Text.size() ? Text[i] : '\0';
    const bool more = next == 'e' || next == 'E' || next == 'x' || next == 'X';
    if (count == 0 || count > 19 || more || digits > (uint64_t{1} << 53) || decimals > 22)
        return Slow(Text, first, negative, Used);
    const double v = static_cast<double>(digits) / kPowersOfTen[decimals];
    Used = i;
    return negative ? -v : v;
}

double NumberReader::Slow(std::string_view Text, size_t First, bool Negative, size_t& Used) const {
    Text = Text.substr(0, Text.find('\0'));
    if (PointIsDot_) {
        // Longer numbers, exponents: the same rounding by from_chars.
        const char* begin = Text.data() + First;
        const char* last = Text.data() + Text.size();
        const bool hexadecimal = last - begin > 1 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X');
        if (begin < last && (IsDigit(*begin) || *begin == '.') && !hexadecimal) {
            double v = 0;
            const auto [end, ec] = std::from_chars(begin, last, v, std::chars_format::general);
            if (ec == std::errc()) {
                Used = static_cast<size_t>(end - Text.data());
                return Negative ? -v : v;
            }
        }
    }
    const std::string copy(Text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    Used = static_cast<size_t>(end - copy.c_str());
    return v;
}

double NumberReader::Whole(std::string_view Field) const {
    const std::string_view t = TrimField(Field);
    if (t.empty()) return NAN;
    size_t used = 0;
    const double v = Leading(t, used);
    // Taken up to its end, or to a NUL, where the text of a C string ends.
    return used == t.size() || t[used] == '\0' ? v : NAN;
}

std::string_view TrimField(std::string_view Text) {
    size_t a = 0, b = Text.size();
    while (a < b && IsTrimmed(Text[a])) ++a;
    while (b > a && IsTrimmed(Text[b - 1])) --b;
    return Text.substr(a, b - a);
}

StarLineFields SplitStarLine(std::string_view Line) {
    StarLineFields f;
    const char* p = Line.data();
    const char* const end = p + Line.size();
    for (;;) {
        const void* found = p < end ? std::memchr(p, ',', static_cast<size_t>(end - p)) : nullptr;
        const char* comma = found != nullptr ? static_cast<const char*>(found) : end;
        if (f.Count < StarLineFields::kKeptFields)
            f.Field[f.Count] = std::string_view(p, static_cast<size_t>(comma - p));
        ++f.Count;
        if (comma == end) return f;
        p = comma + 1;
    }
}

}  // namespace sferon
