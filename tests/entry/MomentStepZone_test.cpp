// A chart stepped across a change of its place's zone: a place of the database follows its
// corrections, a zone typed in stays.
#include <gtest/gtest.h>

#include "../chart/model_fixture.h"
#include "CityFixture.h"
#include "LocalMoments.h"
#include "MomentStep.h"
#include "MyCity.h"

using namespace orvex;
using namespace orvex::test;

namespace {

class MomentStepZone : public testing::Test {
protected:
    // Minsk went to summer time on 25 March 2001 and back on 28 October.
    TMyCity Db = TMyCity::FromBytes(CityFile({
        QStringLiteral("Минск=27°34'^53°54'^01.01.0001~1.837778|28.10.2000~2|25.03.2001~3|28.10.2001~2|^"),
    }));
    TModelFiles Files;
    std::unique_ptr<TManModel> Model;

    void SetUp() override {
        Files.WriteConfig(QStringLiteral("vaz50.ini"), "[Main]\nSC=0\nSV=0\n" + ObjectSections());
        TManSetup setup = Files.Setup();
        setup.Zones = &Db;
        Model = std::make_unique<TManModel>(setup);
    }
    const TChartRec& Enter(int year, int day, int hour, double zone, const char* place) {
        EXPECT_TRUE(Model->SetChartData(1, KindNatal, year, 3, uint16_t(day), uint16_t(hour), 30, 0, 0, 53.9, 27.57,
                                        zone, QString::fromUtf8(place), QString(), 0));
        return *Model->Chart(1);
    }
};

TEST_F(MomentStepZone, DatabasePlaceFollowsItsCorrections) {
    const TChartRec& c = Enter(2001, 24, 22, 2.0, "Минск");
    const double jd = c.Moment.JD;
    // One hour on and one more: the local clock reads 23:30 on the 24th, then 00:30 on the 25th,
    // the first day of summer time.
    ASSERT_TRUE(StepChartMoment(*Model, 1, {1, TStepUnit::Hour}, 1));
    EXPECT_EQ(c.Place.TimeZone, 2.0);
    EXPECT_NEAR(c.Moment.JD - jd, 1.0 / 24, 1e-9);
    ASSERT_TRUE(StepChartMoment(*Model, 1, {1, TStepUnit::Hour}, 1));
    EXPECT_EQ(std::tuple(c.Moment.Day, c.Moment.Hour), std::tuple(25, 0));
    EXPECT_EQ(c.Place.TimeZone, 3.0);
    EXPECT_NEAR(c.Moment.JD - jd, 1.0 / 24, 1e-9) << "the clock went on an hour, the instant did not";
    // A day back, 00:30 on the 24th, is in winter time again: 22 hours before the start.
    ASSERT_TRUE(StepChartMoment(*Model, 1, {1, TStepUnit::Day}, -1));
    EXPECT_EQ(c.Place.TimeZone, 2.0);
    EXPECT_NEAR(c.Moment.JD - jd, -22.0 / 24, 1e-9);
    EXPECT_EQ(Model->ChangeBits, 0);
}

TEST_F(MomentStepZone, OtherZonesStay) {
    // A zone typed for a place of the database, and a place the database does not know.
    for (const char* place : {"Минск", "Нигде"}) {
        const TChartRec& c = Enter(2001, 24, 12, 2.5, place);
        ASSERT_TRUE(StepChartMoment(*Model, 1, {1, TStepUnit::Day}, 2));
        EXPECT_EQ(c.Place.TimeZone, 2.5) << place;
    }
    // The event data dialog keeps zones to the minute: local mean time as typed there is still
    // the database's zone, and the next date brings the database's zone for it.
    const TChartRec& lmt = Enter(2000, 24, 12, 1.0 + 50.0 / 60, "Минск");
    ASSERT_TRUE(StepChartMoment(*Model, 1, {1, TStepUnit::Year}, 1));
    EXPECT_EQ(lmt.Place.TimeZone, 2.0);
}

}  // namespace
