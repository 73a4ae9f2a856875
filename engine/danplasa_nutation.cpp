// Mean obliquity and the IAU 1980 theory of nutation (106 terms).
#include <cmath>

#include "danplasa.h"
#include "totalUtilits.h"

namespace sferon {

namespace {

constexpr double kArcsecToDeg = 0.0174532925199433 / 3600.0 * 57.2957795130823;

// One periodic row of the IAU 1980 nutation series: multipliers of the fundamental arguments
// (l, l', F, D, Omega); A + A1 T is the amplitude of sin(arg) in longitude, B + B1 T that of
// cos(arg) in obliquity. A and B are in 0.0001", A1 and B1 in 0.00001" per Julian century.
struct NutationRow {
    signed char l, lp, f, d, om;
    int a, a1, b, b1;
};

// The series without its first row (the 18.6-year term in Omega), which Nutation adds itself.
// Published in the 1980 IAU theory of nutation (Seidelmann 1982; Explanatory Supplement to the
// Astronomical Almanac, 1992, table 3.222.1).
constexpr NutationRow NutationTable[105] = {
    {0, 0, 0, 0, 2, 2062, 2, -895, 5},
    {-2, 0, 2, 0, 1, 46, 0, -24, 0},
    {2, 0, -2, 0, 0, 11, 0, 0, 0},
    {-2, 0, 2, 0, 2, -3, 0, 1, 0},
    {1, -1, 0, -1, 0, -3, 0, 0, 0},
    {0, -2, 2, -2, 1, -2, 0, 1, 0},
    {2, 0, -2, 0, 1, 1, 0, 0, 0},
    {0, 0, 2, -2, 2, -13187, -16, 5736, -31},
    {0, 1, 0, 0, 0, 1426, -34, 54, -1},
    {0, 1, 2, -2, 2, -517, 12, 224, -6},
    {0, -1, 2, -2, 2, 217, -5, -95, 3},
    {0, 0, 2, -2, 1, 129, 1, -70, 0},
    {2, 0, 0, -2, 0, 48, 0, 1, 0},
    {0, 0, 2, -2, 0, -22, 0, 0, 0},
    {0, 2, 0, 0, 0, 17, -1, 0, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {0, 2, 2, -2, 2, -16, 1, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {-2, 0, 0, 2, 1, -6, 0, 3, 0},
    {0, -1, 2, -2, 1, -5, 0, 3, 0},
    {2, 0, 0, -2, 1, 4, 0, -2, 0},
    {0, 1, 2, -2, 1, 4, 0, -2, 0},
    {1, 0, 0, -1, 0, -4, 0, 0, 0},
    {2, 1, 0, -2, 0, 1, 0, 0, 0},
    {0, 0, -2, 2, 1, 1, 0, 0, 0},
    {0, 1, -2, 2, 0, -1, 0, 0, 0},
    {0, 1, 0, 0, 2, 1, 0, 0, 0},
    {-1, 0, 0, 1, 1, 1, 0, 0, 0},
    {0, 1, 2, -2, 0, -1, 0, 0, 0},
    {0, 0, 2, 0, 2, -2274, -2, 977, -5},
    {1, 0, 0, 0, 0, 712, 1, -7, 0},
    {0, 0, 2, 0, 1, -386, -4, 200, 0},
    {1, 0, 2, 0, 2, -301, 0, 129, -1},
    {1, 0, 0, -2, 0, -158, 0, -1, 0},
    {-1, 0, 2, 0, 2, 123, 0, -53, 0},
    {0, 0, 0, 2, 0, 63, 0, -2, 0},
    {1, 0, 0, 0, 1, 63, 1, -33, 0},
    {-1, 0, 0, 0, 1, -58, -1, 32, 0},
    {-1, 0, 2, 2, 2, -59, 0, 26, 0},
    {1, 0, 2, 0, 1, -51, 0, 27, 0},
    {0, 0, 2, 2, 2, -38, 0, 16, 0},
    {2, 0, 0, 0, 0, 29, 0, -1, 0},
    {1, 0, 2, -2, 2, 29, 0, -12, 0},
    {2, 0, 2, 0, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 26, 0, -1, 0},
    {-1, 0, 2, 0, 1, 21, 0, -10, 0},
    {-1, 0, 0, 2, 1, 16, 0, -8, 0},
    {1, 0, 0, -2, 1, -13, 0, 7, 0},
    {-1, 0, 2, 2, 1, -10, 0, 5, 0},
    {1, 1, 0, -2, 0, -7, 0, 0, 0},
    {0, 1, 2, 0, 2, 7, 0, -3, 0},
    {0, -1, 2, 0, 2, -7, 0, 3, 0},
    {1, 0, 2, 2, 2, -8, 0, 3, 0},
    {1, 0, 0, 2, 0, 6, 0, 0, 0},
    {2, 0, 2, -2, 2, 6, 0, -3, 0},
    {0, 0, 0, 2, 1, -6, 0, 3, 0},
    {0, 0, 2, 2, 1, -7, 0, 3, 0},
    {1, 0, 2, -2, 1, 6, 0, -3, 0},
    {0, 0, 0, -2, 1, -5, 0, 3, 0},
    {1, -1, 0, 0, 0, 5, 0, 0, 0},
    {2, 0, 2, 0, 1, -5, 0, 3, 0},
    {0, 1, 0, -2, 0, -4, 0, 0, 0},
    {1, 0, -2, 0, 0, 4, 0, 0, 0},
    {0, 0, 0, 1, 0, -4, 0, 0, 0},
    {1, 1, 0, 0, 0, -3, 0, 0, 0},
    {1, 0, 2, 0, 0, 3, 0, 0, 0},
    {1, -1, 2, 0, 2, -3, 0, 1, 0},
    {-1, -1, 2, 2, 2, -3, 0, 1, 0},
    {-2, 0, 0, 0, 1, -2, 0, 1, 0},
    {3, 0, 2, 0, 2, -3, 0, 1, 0},
    {0, -1, 2, 2, 2, -3, 0, 1, 0},
    {1, 1, 2, 0, 2, 2, 0, -1, 0},
    {-1, 0, 2, -2, 1, -2, 0, 1, 0},
    {2, 0, 0, 0, 1, 2, 0, -1, 0},
    {1, 0, 0, 0, 2, -2, 0, 1, 0},
    {3, 0, 0, 0, 0, 2, 0, 0, 0},
    {0, 0, 2, 1, 2, 2, 0, -1, 0},
    {-1, 0, 0, 0, 2, 1, 0, -1, 0},
    {1, 0, 0, -4, 0, -1, 0, 0, 0},
    {-2, 0, 2, 2, 2, 1, 0, -1, 0},
    {-1, 0, 2, 4, 2, -2, 0, 1, 0},
    {2, 0, 0, -4, 0, -1, 0, 0, 0},
    {1, 1, 2, -2, 2, 1, 0, -1, 0},
    {1, 0, 2, 2, 1, -1, 0, 1, 0},
    {-2, 0, 2, 4, 2, -1, 0, 1, 0},
    {-1, 0, 4, 0, 2, 1, 0, 0, 0},
    {1, -1, 0, -2, 0, 1, 0, 0, 0},
    {2, 0, 2, -2, 1, 1, 0, -1, 0},
    {2, 0, 2, 2, 2, -1, 0, 0, 0},
    {1, 0, 0, 2, 1, -1, 0, 0, 0},
    {0, 0, 4, -2, 2, 1, 0, 0, 0},
    {3, 0, 2, -2, 2, 1, 0, 0, 0},
    {1, 0, 2, -2, 0, -1, 0, 0, 0},
    {0, 1, 2, 0, 1, 1, 0, 0, 0},
    {-1, -1, 0, 2, 1, 1, 0, 0, 0},
    {0, 0, -2, 0, 1, -1, 0, 0, 0},
    {0, 0, 2, -1, 2, -1, 0, 0, 0},
    {0, 1, 0, 2, 0, -1, 0, 0, 0},
    {1, 0, -2, -2, 0, -1, 0, 0, 0},
    {0, -1, 2, 0, 1, -1, 0, 0, 0},
    {1, 1, 0, -2, 1, -1, 0, 0, 0},
    {1, 0, -2, 2, 0, -1, 0, 0, 0},
    {2, 0, 0, 2, 0, 1, 0, 0, 0},
    {0, 0, 2, 4, 2, -1, 0, 0, 0},
    {0, 1, 0, 1, 0, 1, 0, 0, 0},
};

// Largest multiple of each argument in the table: 3 l, 2 l', 4 F, 4 D, 2 Omega.
constexpr int kMaxMultiple[5] = {3, 2, 4, 4, 2};
constexpr int kMaxK = 4;

// A fundamental argument given in arcseconds, reduced to [0, 360) degrees, in radians.
double ArgumentRad(double arcsec) { return NormalizeAngle(arcsec / 3600.0) * kDegToRad; }

}  // namespace

double MeanObliquity(double et) {
    const double T = (et - 2451545.0) / 36525.0;
    double eps;
    if (std::fabs(T) < 2.0) {
        eps = 84381.448 + T * (-46.815 + T * (-0.00059 + T * 0.001813));
    } else {
        const double t = T / 10.0;
        eps = 84381.448 +
              t * (-468.093 +
                   t * (-0.0155 +
                        t * (1.99925 +
                             t * (-0.005138 +
                                  t * (-0.0024967 +
                                       t * (-3.905e-5 +
                                            t * (7.12e-7 + t * (2.787e-7 + t * (5.79e-9 + t * 2.45e-10)))))))));
    }
    return eps * kArcsecToDeg;
}

void Nutation(double et, double& dPsi, double& dEps) {
    const double T = (et - 2451545.0) / 36525.0;
    const double T2 = T * T, T3 = T2 * T;
    const double args[5] = {
        ArgumentRad(485866.733 + 1717915922.633 * T + 31.31 * T2 + 0.064 * T3),   // l
        ArgumentRad(1287099.804 + 129596581.224 * T - 0.577 * T2 - 0.012 * T3),   // l'
        ArgumentRad(335778.877 + 1739527263.137 * T - 13.257 * T2 + 0.011 * T3),  // F
        ArgumentRad(1072261.307 + 1602961601.328 * T - 6.891 * T2 + 0.019 * T3),  // D
        ArgumentRad(450160.28 - 6962890.539 * T + 7.455 * T2 + 0.008 * T3),       // Omega
    };

    // Sines and cosines of k x argument for k = -max..max, built by the angle-sum formulas
    // from one sine and cosine per argument.
    double ss[5][2 * kMaxK + 1], cc[5][2 * kMaxK + 1];
    for (int j = 0; j < 5; ++j) {
        const double s1 = std::sin(args[j]), c1 = std::cos(args[j]);
        ss[j][kMaxK] = 0.0;
        cc[j][kMaxK] = 1.0;
        for (int k = 1; k <= kMaxMultiple[j]; ++k) {
            const double sp = ss[j][kMaxK + k - 1], cp = cc[j][kMaxK + k - 1];
            ss[j][kMaxK + k] = sp * c1 + cp * s1;
            cc[j][kMaxK + k] = cp * c1 - sp * s1;
            ss[j][kMaxK - k] = -ss[j][kMaxK + k];
            cc[j][kMaxK - k] = cc[j][kMaxK + k];
        }
    }

    // The first term explicitly, then the periodic rows.
    double psi = (-17.1996 - 0.01742 * T) * std::sin(args[4]);
    double eps = (9.2025 + 0.00089 * T) * std::cos(args[4]);
    for (const NutationRow& row : NutationTable) {
        const int mult[5] = {row.l, row.lp, row.f, row.d, row.om};
        double s = 0.0, c = 1.0;  // sin and cos of the weighted sum so far
        for (int j = 0; j < 5; ++j) {
            if (mult[j] == 0) continue;
            const double sj = ss[j][kMaxK + mult[j]], cj = cc[j][kMaxK + mult[j]];
            const double sn = s * cj + c * sj;
            c = c * cj - s * sj;
            s = sn;
        }
        psi += (row.a * 1e-4 + row.a1 * 1e-5 * T) * s;
        eps += (row.b * 1e-4 + row.b1 * 1e-5 * T) * c;
    }
    dPsi = psi * kArcsecToDeg;
    dEps = eps * kArcsecToDeg;
}

}  // namespace sferon
