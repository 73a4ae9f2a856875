// Fixed stars: numbering without repeats, look-up by name, positions, magnitudes, and the
// catalogue kept per ephemeris path.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "ephemeris_fixture.h"
#include "sferon.h"

namespace fs = std::filesystem;

namespace {

constexpr double kJd = 2451545.0;

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The fields of each non-comment line of a catalogue that decide its numbering and name.
struct CatalogueLine {
    std::string trad, nomen;
    double ra = 0, dec = 0;  // degrees
    bool negativeParallax = false;
};

std::vector<CatalogueLine> CatalogueLines(const std::string& path) {
    std::vector<CatalogueLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, ',');) f.push_back(Trim(field));
        const double dec = std::fabs(std::stod(f[6])) + std::stod(f[7]) / 60 + std::stod(f[8]) / 3600;
        lines.push_back({f[0], f[1], 15 * (std::stod(f[3]) + std::stod(f[4]) / 60 + std::stod(f[5]) / 3600),
                         f[6][0] == '-' ? -dec : dec, std::stod(f[12]) < 0});
    }
    return lines;
}

std::string Lower20(std::string s) {
    s = s.substr(0, 20);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Nomenclature(const std::string& fullName) { return fullName.substr(fullName.find(',') + 1); }

class Stars : public EphemerisTest {};

TEST_F(Stars, FirstStarByNumber) {
    char name[SFERON_STAR_NAME_SIZE] = "1";
    TBodyPos p{};
    fixstar(name, p, kJd);
    EXPECT_STREQ(name, "Aldebaran,alTau");
    // Reference: Aldebaran, ecliptic longitude of date at J2000 69.79 degrees (catalogue
    // position precessed; Swiss Ephemeris 69.7903), tolerance 0.01 degree.
    EXPECT_NEAR(p.Lon, 69.79, 0.01);
    EXPECT_NEAR(p.Lat, -5.47, 0.01);
    EXPECT_NEAR(p.Decl, 16.5, 0.1);
    EXPECT_GT(p.Speed, 1e6) << "distance in AU";
}

// The numbered stars of a catalogue: the line (among the non-comment lines, from 1) and the
// name of each. A traditional name (its first 20 characters) already given to an earlier star
// leaves only the designation; a line with a negative parallax that repeats an earlier line of
// its name is not listed.
struct NumberedLine {
    int line;
    std::string name;
};

std::vector<NumberedLine> ExpectedNumbering(const std::vector<CatalogueLine>& lines) {
    std::set<std::string> nomens, taken;
    std::vector<NumberedLine> numbered;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CatalogueLine& l = lines[i];
        bool repeat = false;
        for (size_t j = 0; j < i && l.negativeParallax; ++j)
            repeat = repeat || (Lower20(lines[j].trad) == Lower20(l.trad) && std::fabs(lines[j].ra - l.ra) < 0.01 &&
                                std::fabs(lines[j].dec - l.dec) < 0.01);
        if (!nomens.insert(l.nomen).second || repeat) continue;
        numbered.push_back({static_cast<int>(i + 1),
                            taken.insert(Lower20(l.trad)).second ? l.trad + "," + l.nomen : "," + l.nomen});
    }
    return numbered;
}

// Every star of the catalogue comes once, in file order of its first line, with the name and
// position Swiss Ephemeris gives for that line (looked up by line number with swe_fixstar,
// flags 4 and 2052; reference tolerance 1e-9 degree, the same star data). The position of a
// line with a negative parallax is checked in SmallCatalogue.NamesAndParallaxes.
TEST_F(Stars, EnumerationListsEachStarOnceWithItsFirstLine) {
    const std::vector<CatalogueLine> lines = CatalogueLines(DataDir() + "/sefstars.txt");
    const std::vector<NumberedLine> numbered = ExpectedNumbering(lines);
    std::vector<int> expectedLines;
    std::vector<std::string> expectedNames;
    for (const NumberedLine& l : numbered) {
        expectedLines.push_back(l.line);
        expectedNames.push_back(l.name);
    }
    ASSERT_LT(expectedLines.size(), lines.size()) << "the catalogue is expected to repeat some stars";

    std::set<std::string> seen, shown;
    int n = 1;
    for (;; ++n) {
        char name[SFERON_STAR_NAME_SIZE];
        std::snprintf(name, sizeof name, "%d", n);
        TBodyPos p{0, 0, 0, 0};
        fixstar(name, p, kJd);
        if (p.Lon == -1.0) break;
        ASSERT_LE(static_cast<size_t>(n), expectedLines.size());
        EXPECT_TRUE(seen.insert(Nomenclature(name)).second) << "star " << name << " came twice";
        const std::string trad = std::string(name).substr(0, std::string(name).find(','));
        EXPECT_TRUE(trad.empty() || shown.insert(Lower20(trad)).second) << "name given twice: " << name;

        char ref[SE_MAX_STNAME + 1], refEq[SE_MAX_STNAME + 1], err[256];
        std::snprintf(ref, sizeof ref, "%d", expectedLines[n - 1]);
        std::snprintf(refEq, sizeof refEq, "%d", expectedLines[n - 1]);
        double x[6], q[6];
        ASSERT_GE(swe_fixstar(ref, kJd, 4, x, err), 0) << err;
        ASSERT_GE(swe_fixstar(refEq, kJd, 2052, q, err), 0) << err;
        SCOPED_TRACE(std::string("star ") + std::to_string(n) + " " + name);
        EXPECT_EQ(name, expectedNames[n - 1]);
        if (lines[expectedLines[n - 1] - 1].negativeParallax) continue;
        EXPECT_NEAR(p.Lon, x[0], 1e-9);
        EXPECT_NEAR(p.Lat, x[1], 1e-9);
        EXPECT_NEAR(p.Speed, x[2], 1e-6 * std::fabs(x[2]));
        EXPECT_NEAR(p.Decl, q[1], 1e-9);
    }
    EXPECT_EQ(static_cast<size_t>(n - 1), expectedLines.size());
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A star's position is the same to the last bit whether Swiss Ephemeris finds its line in the
// file (swe_fixstar by line number) or in its in-memory catalogue (swe_fixstar2 by its own
// number), with the flags fixstar uses; fixstar gives that position whichever look-up it uses at
// the time (the file's at first, the in-memory one once the file look-ups added up), and
// fixstar_mag the magnitude Swiss Ephemeris reads from the line. Every star of the shipped
// catalogue, at dates from year 1 to the end of the analytical ephemeris.
TEST_F(Stars, FileAndInMemoryLookUpsAgreeBitForBit) {
    const std::vector<CatalogueLine> lines = CatalogueLines(DataDir() + "/sefstars.txt");
    const std::vector<NumberedLine> numbered = ExpectedNumbering(lines);
    std::map<std::string, int> inMemory;  // full name -> first number in the in-memory catalogue
    char err[256];
    for (int k = 1;; ++k) {
        char name[SE_MAX_STNAME + 1];
        std::snprintf(name, sizeof name, "%d", k);
        double mag = 0;
        if (swe_fixstar2_mag(name, &mag, err) < 0) break;
        inMemory.emplace(name, k);
    }
    ASSERT_GT(inMemory.size(), 1000u);

    for (double jd : {2447936.5, kJd, 1721425.5, 2816000.5}) {
        for (size_t i = 0; i < numbered.size(); ++i) {
            const CatalogueLine& l = lines[static_cast<size_t>(numbered[i].line - 1)];
            SCOPED_TRACE(numbered[i].name + " at " + std::to_string(jd));
            const auto k = inMemory.find(l.trad + "," + l.nomen);
            ASSERT_NE(k, inMemory.end());
            for (int32_t flags : {SEFLG_MOSEPH, SEFLG_MOSEPH | SEFLG_NOABERR | SEFLG_NOGDEFL}) {
                char byLine[SE_MAX_STNAME + 1], byNumber[SE_MAX_STNAME + 1];
                std::snprintf(byLine, sizeof byLine, "%d", numbered[i].line);
                std::snprintf(byNumber, sizeof byNumber, "%d", k->second);
                double f[6], m[6];
                ASSERT_GE(swe_fixstar(byLine, jd, flags, f, err), 0) << err;
                ASSERT_GE(swe_fixstar2(byNumber, jd, flags, m, err), 0) << err;
                for (int c = 0; c < 3; ++c) ASSERT_TRUE(SameBits(f[c], m[c])) << "flags " << flags << ", " << c;
                if (flags != SEFLG_MOSEPH || l.negativeParallax) continue;
                char name[SFERON_STAR_NAME_SIZE];
                std::snprintf(name, sizeof name, "%zu", i + 1);
                TBodyPos p{};
                fixstar(name, p, jd);
                ASSERT_TRUE(SameBits(p.Lon, f[0]) && SameBits(p.Lat, f[1]) && SameBits(p.Speed, f[2]));
            }
            if (jd != 2447936.5) continue;
            char name[SFERON_STAR_NAME_SIZE], byLine[SE_MAX_STNAME + 1];
            std::snprintf(name, sizeof name, "%zu", i + 1);
            std::snprintf(byLine, sizeof byLine, "%d", numbered[i].line);
            double mag = 0, lineMag = 0;
            ASSERT_TRUE(fixstar_mag(name, mag));
            ASSERT_GE(swe_fixstar_mag(byLine, &lineMag, err), 0) << err;
            EXPECT_TRUE(SameBits(mag, lineMag));
        }
    }
}

struct NameCase {
    const char* name;
    const char* given;
    const char* returned;  // nullptr: not found
};

const NameCase kNameCases[] = {
    {"full_name", "Aldebaran", "Aldebaran,alTau"},
    {"alias_same_star", "Rohini", "Rohini,alTau"},
    {"prefix_and_case", "aldeb", "Aldebaran,alTau"},
    {"nomenclature", ",alTau", "Aldebaran,alTau"},
    {"unknown", "Nosuchstarname", nullptr},
    {"number_zero", "0", nullptr},
    {"number_past_the_end", "99999", nullptr},
    {"number_too_large", "99999999999999999999999", nullptr},
    {"empty", "", nullptr},
};

class StarNames : public EphemerisTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StarNames, LookUp) {
    const NameCase& c = GetParam();
    char name[SFERON_STAR_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", c.given);
    TBodyPos p{1, 2, 3, 4};
    fixstar(name, p, kJd);
    if (c.returned == nullptr) {
        EXPECT_EQ(p.Lon, -1.0);
        EXPECT_EQ(p.Lat, -1.0);
        EXPECT_EQ(p.Speed, -1.0);
        EXPECT_EQ(p.Decl, 3.0) << "Decl untouched on failure";
        EXPECT_STREQ(name, c.given) << "name untouched on failure";
        return;
    }
    EXPECT_STREQ(name, c.returned);
    EXPECT_NEAR(p.Lon, 69.79, 0.01) << "Aldebaran";
}

INSTANTIATE_TEST_SUITE_P(Cases, StarNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stars, OverlongNameOrNoNameOrAbsurdInstant) {
    char longName[400];
    std::memset(longName, 'a', sizeof longName - 1);
    longName[sizeof longName - 1] = '\0';
    TBodyPos p{};
    fixstar(longName, p, kJd);
    EXPECT_EQ(p.Lon, -1.0);
    fixstar(nullptr, p, kJd);
    EXPECT_EQ(p.Lon, -1.0);
    for (double jd : {std::nan(""), HUGE_VAL, 1e300}) {
        char name[SFERON_STAR_NAME_SIZE] = "1";
        fixstar(name, p, jd);
        EXPECT_EQ(p.Lon, -1.0) << jd;
    }
}

TEST_F(Stars, Magnitude) {
    struct Case {
        const char* name;
        const char* given;
        const char* returned;
        double magnitude;  // from the catalogue line; NAN: not found
    };
    const Case cases[] = {
        {"by_name", "Aldebaran", "Aldebaran,alTau", 0.86},
        {"by_number", "1", "Aldebaran,alTau", 0.86},
        {"sirius", "Sirius", "Sirius,alCMa", -1.46},
        {"unknown", "Nosuchstarname", nullptr, NAN},
        {"past_the_end", "99999", nullptr, NAN},
    };
    for (const Case& c : cases) {
        char name[SFERON_STAR_NAME_SIZE];
        std::snprintf(name, sizeof name, "%s", c.given);
        double mag = 42.0;
        const bool found = fixstar_mag(name, mag);
        EXPECT_EQ(found, c.returned != nullptr) << c.name;
        if (!found) {
            EXPECT_EQ(mag, 42.0) << c.name;
            continue;
        }
        EXPECT_STREQ(name, c.returned) << c.name;
        EXPECT_NEAR(mag, c.magnitude, 1e-9) << c.name;
    }
    double mag = 0;
    EXPECT_FALSE(fixstar_mag(nullptr, mag));
}

const char* const kAldebaran =
    "Aldebaran  ,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,54.26,48.94,0.86, 16,  629";
const char* const kRohini =
    "Rohini  ,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,54.26,48.94,0.86, 16,  629";
// Sirius with an edited magnitude, so that its data differ from the Debian catalogue's.
const char* const kSiriusEdited =
    "Sirius,alCMa,ICRS,06,45,08.91728,-16,42,58.0171,-546.01,-1223.07,-5.50,379.21,-9.99,-16, 1591";

// A catalogue of its own in a temporary ephemeris folder.
class SmallCatalogue : public EphemerisTest {
protected:
    void TearDown() override {
        EphemerisTest::TearDown();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void Use(const std::vector<std::string>& lines) {
        dir_ = ::testing::TempDir() + "/sferon_stars_" + std::to_string(getpid());
        fs::create_directories(dir_);
        std::ofstream out(dir_ + "/sefstars.txt");
        for (const std::string& l : lines) out << l << "\n";
        out.close();
        swe_set_ephe_path(const_cast<char*>(dir_.c_str()));
    }
    static int Count() {
        for (int n = 0;; ++n) {
            char name[SFERON_STAR_NAME_SIZE];
            std::snprintf(name, sizeof name, "%d", n + 1);
            TBodyPos p{};
            fixstar(name, p, kJd);
            if (p.Lon == -1.0) return n;
        }
    }
    std::string dir_;
};

// The catalogue follows the ephemeris path, in both directions, also after the whole Debian
// catalogue was enumerated (Swiss Ephemeris keeps its first in-memory catalogue for the whole
// process): a small catalogue with a comment, an alias pair and an edited star gives two
// stars with the small file's data.
TEST_F(SmallCatalogue, FollowsTheEphemerisPath) {
    const int full = Count();
    EXPECT_GT(full, 1000);
    Use({"# a small catalogue", kAldebaran, kRohini, kSiriusEdited});
    EXPECT_EQ(Count(), 2);
    char second[SFERON_STAR_NAME_SIZE] = "2";
    double mag = 0;
    ASSERT_TRUE(fixstar_mag(second, mag));
    EXPECT_STREQ(second, "Sirius,alCMa");
    EXPECT_EQ(mag, -9.99);
    char byNumber[SFERON_STAR_NAME_SIZE] = "2", byName[SFERON_STAR_NAME_SIZE] = "Sirius";
    TBodyPos a{}, b{};
    fixstar(byNumber, a, kJd);
    fixstar(byName, b, kJd);
    EXPECT_NEAR(a.Lon, b.Lon, 1e-9);
    EXPECT_NEAR(a.Decl, b.Decl, 1e-9);

    UseDataDirEphemeris();
    EXPECT_EQ(Count(), full);
}

// A catalogue file that changes is read again, and a star then has the position of its new
// line: asked for by the same number as just before the change (Swiss Ephemeris keeps the last
// line it found by the text asked for), and in a copy of the shipped catalogue whose stars were
// enumerated, so that they may have come from the in-memory catalogue of Swiss Ephemeris, after
// one star's right ascension was edited and its name and magnitude kept.
TEST_F(SmallCatalogue, ChangedFileIsReadAgain) {
    Use({kAldebaran, kSiriusEdited});
    char first[SFERON_STAR_NAME_SIZE] = "1";
    TBodyPos before{};
    fixstar(first, before, kJd);
    ASSERT_STREQ(first, "Aldebaran,alTau");
    Use({kSiriusEdited, kAldebaran, kRohini});
    std::snprintf(first, sizeof first, "1");
    char byName[SFERON_STAR_NAME_SIZE] = "Sirius";
    TBodyPos p{}, named{};
    fixstar(first, p, kJd);
    fixstar(byName, named, kJd);
    EXPECT_STREQ(first, "Sirius,alCMa");
    EXPECT_EQ(p.Lon, named.Lon);
    EXPECT_EQ(p.Lat, named.Lat);

    std::ifstream shipped(DataDir() + "/sefstars.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(shipped, l);) lines.push_back(l);
    Use(lines);
    const int count = Count();
    ASSERT_GT(count, 1000);
    EXPECT_EQ(Count(), count);
    std::snprintf(first, sizeof first, "1");
    fixstar(first, before, kJd);
    ASSERT_STREQ(first, "Aldebaran,alTau");
    const std::string ra = ",04,35,55.23907,";
    for (std::string& l : lines)
        if (const size_t at = l.find(ra); l.rfind("Aldebaran", 0) == 0 && at != std::string::npos)
            l.replace(at, ra.size(), ",05,35,55.2391,");
    Use(lines);
    std::snprintf(first, sizeof first, "1");
    fixstar(first, p, kJd);
    EXPECT_STREQ(first, "Aldebaran,alTau");
    EXPECT_NEAR(std::remainder(p.Lon - before.Lon, 360.0), 15.0, 2.0) << "an hour of right ascension later";
    char err[256];
    double x[6];
    std::snprintf(first, sizeof first, "1");
    ASSERT_GE(swe_fixstar(first, kJd, SEFLG_MOSEPH, x, err), 0) << err;
    EXPECT_EQ(p.Lon, x[0]);
}

// Lines that make the catalogue functions of Swiss Ephemeris crash: such a catalogue is not
// used, every star is "not found", and the process goes on.
TEST_F(SmallCatalogue, DamagedCatalogueFindsNothing) {
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"blank_line", ""},
        {"blanks_only", "   "},
        {"no_comma", "Foo"},
        {"two_fields", "Foo,bar"},
        {"name_of_60_characters", std::string(60, 'X') + ",xyz,ICRS,1,1,1,1,1,1,1,1,1,1,1,1,1"},
        {"line_of_300_characters", std::string("Foo,bar,ICRS,1,1,1,1,1,1,1,1,1,1,1,1,1") + std::string(270, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use({kAldebaran, c.line, kSiriusEdited});
        EXPECT_EQ(Count(), 0);
        char name[SFERON_STAR_NAME_SIZE] = "Sirius";
        TBodyPos p{};
        fixstar(name, p, kJd);
        EXPECT_EQ(p.Lon, -1.0);
        double mag = 0;
        char one[SFERON_STAR_NAME_SIZE] = "1";
        EXPECT_FALSE(fixstar_mag(one, mag));
    }
}

// Names and parallaxes: a traditional name goes to the first star that carries it (also when
// two names are equal in their first 20 characters only), the next star of that name is shown
// by its designation; a negative parallax line repeating a star of its name is left out, and
// another one stands where the same line with parallax 0 stands (Swiss Ephemeris puts it 180
// degrees away), close to its neighbour th-2Ori. Lines as in the Debian catalogue.
TEST_F(SmallCatalogue, NamesAndParallaxes) {
    Use({"Menkar       ,alCet,ICRS,03,02,16.77307,+04,05,23.0596,-10.41,-76.85,-26.08,13.09,2.53, 03,  419",
         "Menkar       ,laCet,ICRS,02,59,42.89987,+08,54,26.4899,6.01,-17.7,10.2,5.66,4.7, 08,  455",
         "Ras Algethi  ,alHer,ICRS,17,14,38.85818,+14,23,25.2262,-7.32,36.07,-32.09,9.07,3.06, 14, 3207",
         "Rasalgethi   ,alHer,ICRS,17,14,38.85818,+14,23,25.2262,-7.32,36.07,-32.09,9.07,3.06, 14, 3207",
         "Rasalgethi   ,al-1Her,ICRS,17,14,38.853,+14,23,25.34,-17,47,-33.1,-7,3.35, 0,0",
         "Trapezium    ,th-1Ori,ICRS,05,35,16.46375,-05,23,22.8486,-4.13,6.82,23.6,-13,5.13,0, 0",
         "Zero         ,th-9Ori,ICRS,05,35,16.46375,-05,23,22.8486,-4.13,6.82,23.6,0,5.13,0, 0",
         "             ,th-2Ori,ICRS,05,35,22.90,-05,24,57.8,1.5,0.6,0,2.6,5.1,0, 0",
         "Deneb el Okab Australis,zeAql,ICRS,19,05,24.60802,+13,51,48.5182,-7.25,-95.56,-25,39.28,2.99, 13, 3899",
         "Deneb el Okab Austral X,epAql,ICRS,18,59,37.35872,+15,04,05.8871,-50.75,-72.36,-45.9,21.05,4.02, 14, 3736"});
    const std::vector<std::string> expected = {"Menkar,alCet", ",laCet", "Ras Algethi,alHer", "Trapezium,th-1Ori",
                                               "Zero,th-9Ori", ",th-2Ori", "Deneb el Okab Australis,zeAql", ",epAql"};
    ASSERT_EQ(Count(), static_cast<int>(expected.size()));
    std::vector<TBodyPos> pos(expected.size());
    for (double jd : {kJd, kJd + 36525.0 / 4, kJd - 36525.0 / 2}) {
        for (size_t i = 0; i < expected.size(); ++i) {
            char name[SFERON_STAR_NAME_SIZE];
            std::snprintf(name, sizeof name, "%zu", i + 1);
            fixstar(name, pos[i], jd);
            EXPECT_EQ(name, expected[i]);
            double mag = 0;
            std::snprintf(name, sizeof name, "%zu", i + 1);
            ASSERT_TRUE(fixstar_mag(name, mag));
            EXPECT_EQ(name, expected[i]);
        }
        SCOPED_TRACE("jd " + std::to_string(jd));
        const TBodyPos& turned = pos[3];
        const TBodyPos& zero = pos[4];
        const double arcsec = 1.0 / 3600;
        EXPECT_NEAR(std::remainder(turned.Lon - zero.Lon, 360.0), 0, 5 * arcsec);
        EXPECT_NEAR(turned.Lat - zero.Lat, 0, 1 * arcsec);
        EXPECT_NEAR(turned.Decl - zero.Decl, 0, 5 * arcsec);
        EXPECT_NEAR(std::remainder(turned.Lon - pos[5].Lon, 360.0), 0, 0.1) << "beside th-2Ori";
        // The same star asked for by its name.
        char byName[SFERON_STAR_NAME_SIZE] = "Trapezium";
        TBodyPos named{};
        fixstar(byName, named, jd);
        EXPECT_NEAR(std::remainder(named.Lon - turned.Lon, 360.0), 0, 1e-9);
        EXPECT_NEAR(named.Lat, turned.Lat, 1e-9);
    }
}

}  // namespace
