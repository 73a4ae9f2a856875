// Fixed stars: reading the catalogue's names and classes, and the stars kept near a chart's
// objects, checked against a direct scan of the catalogue through the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include <QFile>
#include <QTemporaryDir>
#include <swephexp.h>

#include "StarCatalogue.h"
#include "StarFilter.h"
#include "model_fixture.h"

namespace {

TEST(ModelStarNames, CatalogueEntries) {
    struct Row {
        const char* text;
        const char* name;
        int cls;  // -1: none in the text
    };
    const Row rows[] = {
        {"Aldebaran,alTau", "Aldebaran", -1},
        {",zeCet", "zeCet", -1},
        {"  Algol ,bePer", "Algol", -1},
        {"Regulus,1", "Regulus", 1},
        {"Sirius,0", "Sirius", 0},
        {"NoComma", "NoComma", -1},
        {"A very long traditional star name,x", "A very long traditio", -1},
    };
    for (const Row& r : rows) {
        const TCatalogueName n = SplitCatalogueName(QString::fromUtf8(r.text));
        EXPECT_EQ(n.Name, QString::fromUtf8(r.name)) << r.text;
        EXPECT_EQ(n.Class, r.cls) << r.text;
    }
    const std::pair<double, int> magnitudes[] = {{-1.46, 0}, {0.99, 0}, {1.0, 1}, {1.99, 1},
                                                 {2.0, 2},   {2.99, 2}, {3.0, 3}, {6.5, 3}};
    for (const auto& [mag, cls] : magnitudes) EXPECT_EQ(StarClassOfMagnitude(mag), cls) << mag;
}

class ModelStars : public ::testing::Test {
protected:
    void SetUp() override {
        Files.WriteConfig("vaz50.ini", "[Main]\nSC=1\nSO0=1.5\nSO1=1.0\nSO2=0.5\nSO3=0.1\n" + ObjectSections());
    }
    TModelFiles Files;
};

TEST_F(ModelStars, KeptStarsAreExactlyThoseWithinTheirOrb) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 1990, 5, 15, 14, 30, 0, 0, 55.75, 37.6167, 3.0, "", "", 0));
    const TChartRec& c = *m.Chart(1);

    // Direct scan: every catalogue star, and the objects the stars are matched against.
    std::vector<double> objects;
    for (const TChartObject& o : c.Objects)
        if (o.Visible && o.Longitude >= 0) objects.push_back(o.Longitude);
    for (const TChartObject& o : c.Cusps) objects.push_back(o.Longitude);
    std::multiset<std::pair<double, QString>> expected;
    int catalogue = 0;
    for (int n = 1;; ++n) {
        char buf[SFERON_STAR_NAME_SIZE];
        std::snprintf(buf, sizeof buf, "%d", n);
        TBodyPos p{};
        fixstar(buf, p, c.Moment.JD);
        if (p.Lon < 0) break;
        ++catalogue;
        double mag = 9;
        char again[SFERON_STAR_NAME_SIZE];
        std::snprintf(again, sizeof again, "%d", n);
        ASSERT_TRUE(fixstar_mag(again, mag)) << buf;
        const int cls = StarClassOfMagnitude(mag);
        for (double o : objects)
            if (std::fabs(p.Lon - o) <= m.StarOrbs[cls]) {
                expected.emplace(p.Lon, SplitCatalogueName(QString::fromUtf8(buf)).Name);
                break;
            }
    }
    ASSERT_GT(catalogue, 1000) << "the star catalogue was not found";
    ASSERT_FALSE(expected.empty());

    std::multiset<std::pair<double, QString>> kept;
    for (size_t i = 0; i < c.Stars.size(); ++i) {
        const TStarRec& s = c.Stars[i];
        kept.emplace(s.Longitude, s.Name);
        EXPECT_FALSE(s.Name.isEmpty());
        EXPECT_GE(s.Class, 0);
        EXPECT_LE(s.Class, 3);
        if (i) EXPECT_LE(c.Stars[i - 1].Longitude, s.Longitude) << "sorted by longitude";
    }
    EXPECT_EQ(kept, expected);

    // Aldebaran (V 0.86) is class 0, Algol (V 2.12) class 2.
    for (const TStarRec& s : c.Stars) {
        if (s.Name == "Aldebaran") EXPECT_EQ(s.Class, 0);
        if (s.Name == "Algol") EXPECT_EQ(s.Class, 2);
    }

    // Switching the stars off empties every chart's list; on again restores it.
    m.SetCountStars(false);
    EXPECT_TRUE(c.Stars.empty());
    m.SetCountStars(true);
    EXPECT_EQ(c.Stars.size(), kept.size());
}

TEST_F(ModelStars, NoWrapAtZeroAries) {
    // Objects only just after 0° Aries; stars just before 360° are not near them.
    Files.WriteConfig("vaz50.ini", "[Main]\nSC=1\nSO0=5\nSO1=5\nSO2=5\nSO3=5\n[Obj101]\nVisible=1\n");
    TManModel m(Files.Setup());
    // 2000-03-21: the Sun at about 0.6°; houses off so that only the Sun counts.
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 2000, 3, 21, 12, 0, 0, 0, 0, 0, 0, "", "", 0));
    m.SetHousesMode(1, 1);
    const TChartRec& c = *m.Chart(1);
    const double sun = c.Object(101)->Longitude;
    ASSERT_LT(sun, 2.0);
    ASSERT_FALSE(c.Stars.empty());
    for (const TStarRec& s : c.Stars) EXPECT_LE(std::fabs(s.Longitude - sun), 5.0) << s.Name.toStdString();
}

// A star's class follows the catalogue: once the catalogue gives the star at number 1 a fainter
// magnitude, it gets the narrower orb of its new class and leaves the list, with and without the
// windows.
TEST(StarFilterCatalogue, ClassFollowsTheCatalogue) {
    QTemporaryDir bright, faint;
    const QByteArray line = "Aldebaran  ,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,54.26,48.94,%1, 16,  629\n";
    const auto use = [&](const QTemporaryDir& dir, const char* magnitude) {
        QFile f(dir.filePath(QStringLiteral("sefstars.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(line).replace("%1", magnitude));
        f.close();
        swe_set_ephe_path(QFile::encodeName(dir.path()).data());
    };
    const double jd = 2451545.0;
    const std::array<double, 4> orbs = {1.5, 1.0, 0.5, 0.1};
    use(bright, "0.86");
    char one[SFERON_STAR_NAME_SIZE] = "1";
    TBodyPos p{};
    fixstar(one, p, jd);
    ASSERT_GE(p.Lon, 0.0);
    const std::vector<double> objects = {p.Lon + 1.0};
    for (bool windowed : {true, false}) {
        const std::vector<TStarRec> near = NearStars(jd, objects, orbs, windowed);
        ASSERT_EQ(near.size(), 1u) << windowed;
        EXPECT_EQ(near[0].Class, 0);
    }
    use(faint, "2.5");
    for (bool windowed : {true, false}) EXPECT_TRUE(NearStars(jd, objects, orbs, windowed).empty()) << windowed;
    swe_set_ephe_path(QFile::encodeName(InstalledDataDir()).data());
}

// The pre-filter's reach goes round the circle: a star's window near 0° Aries reaches objects
// just below 360° and the other way round.
TEST(StarFilterReach, GoesRoundTheCircle) {
    struct Row {
        const char* name;
        std::vector<double> objects;
        double lon, reach;
        bool near;
    };
    const Row rows[] = {
        {"inside", {10, 100}, 99, 2, true},
        {"outside", {10, 100}, 50, 2, false},
        {"over 0 from below", {0.5}, 359.8, 1, true},
        {"over 0 from above", {359.5}, 0.2, 1, true},
        {"just short over 0", {359.0}, 0.5, 1, false},
        {"half the circle", {180}, 0, 180, true},
        {"no objects", {}, 0, 180, false},
    };
    for (const Row& r : rows) EXPECT_EQ(AnyWithinReach(r.objects, r.lon, r.reach), r.near) << r.name;
}

}  // namespace
