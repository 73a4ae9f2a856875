// House cusps against the Swiss Ephemeris (swe_houses_armc) over random charts, fed with the
// library's own RAMC (sidtime x 15 + longitude) and obliquity (ekliptic), so that only the
// house mathematics is compared. Source: Swiss Ephemeris 2.10; tolerance 0.001 degree.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <iostream>
#include <sstream>
#include <vector>

#include <swephexp.h>

#include "sferon.h"

namespace {

struct Chart {
    double jd, lat, lon;
};

std::vector<Chart> RandomCharts(int n) {
    std::mt19937 gen(20240321);
    std::uniform_real_distribution<double> jd(2378496.5, 2524593.5);  // 1800 to 2200
    std::uniform_real_distribution<double> lat(-60, 60), lon(-180, 180);
    std::vector<Chart> charts;
    for (int i = 0; i < n; ++i) charts.push_back({jd(gen), lat(gen), lon(gen)});
    return charts;
}

// Largest cusp difference of one system over the charts, degrees.
double WorstDifference(int system, char letter, const std::vector<Chart>& charts, bool expectClose) {
    double worst = 0;
    for (const Chart& c : charts) {
        TPlaceRec p{};
        p.Latitude = c.lat;
        p.Longitude = c.lon;
        const double armc = std::fmod(sidtime(c.jd) * 15 + c.lon + 720, 360);
        double cusps[13], ascmc[10];
        swe_houses_armc(armc, c.lat, ekliptic(c.jd), letter, cusps, ascmc);
        for (int k = 1; k <= 12; ++k) {
            const double got = GetHouse(p, 200 + k, system, c.jd);
            const double d = std::fabs(std::remainder(got - cusps[k], 360.0));
            worst = std::max(worst, d);
            if (expectClose) {
                EXPECT_LT(d, 1e-3) << "system " << system << " cusp " << k << " jd " << c.jd << " lat " << c.lat
                                   << ": got " << got << ", Swiss Ephemeris " << cusps[k];
            }
        }
    }
    return worst;
}

TEST(HousesCrosscheckTest, CuspsAgreeWithTheSwissEphemeris) {
    const std::vector<Chart> charts = RandomCharts(400);
    const std::map<int, char> letters = {{1, 'K'}, {2, 'P'}, {5, 'O'}, {6, 'C'},
                                         {7, 'R'}, {8, 'B'}, {10, 'E'}, {11, 'D'}};
    std::ostringstream report;
    for (const auto& [system, letter] : letters) {
        const double worst = WorstDifference(system, letter, charts, true);
        report << "system " << system << " (" << letter << "): " << worst << " deg\n";
    }
    // Morinus here is the ecliptic point of each right ascension (hour circles), the Swiss
    // Ephemeris projects along ecliptic latitude circles: a known difference of a few degrees,
    // pinned by HousesTest.MorinusCuspsStandThirtyDegreesApartInRightAscension.
    report << "system 9 (M), different projection: " << WorstDifference(9, 'M', charts, false) << " deg\n";
    std::cout << report.str();
    RecordProperty("worst_differences", report.str());
}

}  // namespace
