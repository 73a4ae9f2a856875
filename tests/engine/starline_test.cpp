// Reading the numbers of a star catalogue line: the value and the length strtod gives, bit for
// bit, for every field of the shipped catalogue and for texts that take strtod's other paths.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "danplasa_starline.h"
#include "ephemeris_fixture.h"

namespace {

using sferon::NumberReader;

// The same double (sign of zero and NaN payload included) and the same length as strtod.
void ExpectAsStrtod(const NumberReader& read, const std::string& text) {
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    size_t used = 999;
    const double got = read.Leading(text, used);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\": " << got << " != " << expected;
    EXPECT_EQ(used, static_cast<size_t>(end - text.c_str())) << '"' << text << '"';
}

TEST(StarLineNumbers, EveryFieldOfTheShippedCatalogue) {
    const NumberReader read;
    std::ifstream in(DataDir() + "/sefstars.txt");
    ASSERT_TRUE(in) << DataDir();
    int fields = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, ',');) {
            ExpectAsStrtod(read, field);
            ++fields;
        }
    }
    EXPECT_GT(fields, 15000);
}

TEST(StarLineNumbers, TextsOffTheCommonPath) {
    const NumberReader read;
    const std::string texts[] = {
        "", " ", "-", "+", ".", "-.", "+-5", "--5", " + 5", "+16", " -00", "-0", "-0.0", "  629", "\v\f\t 7",
        "-.5", "5.", "5..5", "1.5abc", "12,5", "1e5", "1E5", "1e", "1e+", "1.5E-3", "2e-0", ".5e1",
        "0x1p3", "0X1A", "0x", "-0x10", "inf", "-Infinity", "nan", "NaN(123)", "-nan", "in",
        "1e400", "-1e400", "1e-400", "4.9e-324", "2.2250738585072011e-308",
        "9007199254740992", "9007199254740993", "18446744073709551615", "1234567890123456789",
        "12345678901234567890", "123456789012345678901234567890",
        "0.1234567890123456789", "1.00000000000000011102230246251565404236316680908203125",
        "0.0000000000000000000001", "0.00000000000000000000001", "0.3", "2.675", "999.99", "0.00128205",
        std::string("4\0" "5", 3), std::string(" \0" "5", 3), std::string("-\0" "5", 3),
        std::string("1.5\0" "e3", 6),
    };
    for (const std::string& t : texts) ExpectAsStrtod(read, t);
}

// A field that holds one number, possibly with blanks around it; anything else is no number.
TEST(StarLineNumbers, WholeFields) {
    const NumberReader read;
    const struct {
        const char* text;
        double value;  // NAN: not a number
    } cases[] = {
        {" 48.94 ", 48.94}, {"\t-1223.07\r\n", -1223.07}, {"+5", 5}, {"1e3", 1000},
        {"", NAN},          {"   ", NAN},                  {"5x", NAN}, {"1 2", NAN}, {"-", NAN},
    };
    for (const auto& c : cases) {
        const double v = read.Whole(c.text);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << '"';
        else
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(StarLineFields, SplitAtEveryComma) {
    const sferon::StarLineFields f = sferon::SplitStarLine(" Aldebaran ,alTau,,x");
    ASSERT_EQ(f.Count, 4);
    EXPECT_EQ(f.Field[0], " Aldebaran ");
    EXPECT_EQ(sferon::TrimField(f.Field[0]), "Aldebaran");
    EXPECT_EQ(f.Field[2], "");
    EXPECT_EQ(f.Field[3], "x");
    EXPECT_EQ(sferon::SplitStarLine("").Count, 1);
    EXPECT_EQ(sferon::SplitStarLine(std::string(20, ',')).Count, 21);
}

}  // namespace
