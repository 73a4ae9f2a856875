// The chart set: rows and their limits, the lunar-station ring as the last row, removing
// charts, titles, house and view settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "model_fixture.h"

namespace {

class ModelChartSet : public ::testing::Test {
protected:
    void SetUp() override {
        Files.WriteConfig("vaz50.ini", "[Main]\nSC=0\n" + ObjectSections());
        Files.WriteConfig("aspects5.ini", "[Aspect0]\nN=0\nUgol=0\n");
        Files.WriteData("aspect.asp", PackOrbFile({UniformOrbs(600)}));
    }
    // Enters a transit at the given day of January 2001 into row.
    static bool Enter(TManModel& m, int row, int kind, int day) {
        return m.SetChartData(row, kind, 2001, 1, day, 12, 0, 0, 0, 50.0, 30.0, 2.0, "Место", "", 0);
    }
    TModelFiles Files;
};

TEST_F(ModelChartSet, SevenChartsAtMostAndTheRingStaysLast) {
    TManModel m(Files.Setup());
    EXPECT_TRUE(m.AddLunarRing());
    m.ViewFlags |= 8;  // as SetViewFlags leaves it
    EXPECT_EQ(m.VisibleChartCount(), 1);
    for (int k = 2; k <= 6; ++k) {
        ASSERT_TRUE(m.AddChart(k)) << "chart " << k;
        EXPECT_EQ(m.Chart(m.ChartCount)->Kind, KindLunarRing) << "the ring stays last";
        EXPECT_EQ(m.Chart(m.ChartCount - 1)->Kind, k) << "the new chart goes before it";
    }
    EXPECT_EQ(m.ChartCount, 7);
    EXPECT_EQ(m.VisibleChartCount(), 6);
    EXPECT_FALSE(m.AddChart(2));
    EXPECT_EQ(m.ChartCount, 7);
    // SetChartData for a row beyond the limit changes nothing.
    EXPECT_FALSE(Enter(m, 7, KindTransit, 3));
    EXPECT_EQ(m.ChartCount, 7);
    EXPECT_EQ(m.Chart(7)->Kind, KindLunarRing);
}

TEST_F(ModelChartSet, SetChartDataAddsOnlyTheNextRow) {
    TManModel m(Files.Setup());
    EXPECT_FALSE(Enter(m, 3, KindTransit, 3));  // row 2 does not exist yet
    EXPECT_EQ(m.ChartCount, 1);
    EXPECT_TRUE(Enter(m, 2, KindTransit, 3));
    EXPECT_EQ(m.ChartCount, 2);
    EXPECT_EQ(m.Chart(2)->Moment.Day, 3);
    EXPECT_TRUE(Enter(m, 2, KindTransit, 4));  // an existing row is edited, not added
    EXPECT_EQ(m.ChartCount, 2);
}

TEST_F(ModelChartSet, RemovingARowMovesTheLaterOnesDown) {
    TManModel m(Files.Setup());
    for (int k = 2; k <= 5; ++k) ASSERT_TRUE(Enter(m, k, k, k));  // kinds 2..5 on days 2..5
    m.AspectMode = 4;
    for (int r = 2; r <= 5; ++r) m.Chart(r)->AspectsOn = true;
    m.RecomputeAspects();
    ASSERT_TRUE(m.RemoveChart(3));
    EXPECT_EQ(m.ChartCount, 4);
    EXPECT_EQ(m.Chart(3)->Kind, 4);
    EXPECT_EQ(m.Chart(3)->Moment.Day, 4);
    EXPECT_EQ(m.Chart(4)->Kind, 5);
    EXPECT_EQ(m.Chart(5), nullptr);
    for (const TRealAspect& a : m.Aspects) EXPECT_LE(a.RowB, 4) << "no aspect names a removed row";
    // Neither row 0, nor a negative row, nor one beyond the set is removed.
    EXPECT_FALSE(m.RemoveChart(-1));
    EXPECT_FALSE(m.RemoveChart(0));
    EXPECT_FALSE(m.RemoveChart(5));
    EXPECT_EQ(m.ChartCount, 4);
}

TEST_F(ModelChartSet, RemoveExtraChartsKeepsTheRing) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(Enter(m, 2, KindTransit, 2));
    ASSERT_TRUE(Enter(m, 3, KindTransit, 3));
    m.SetViewFlags(8);
    ASSERT_TRUE(m.HasLunarRing());
    ASSERT_EQ(m.ChartCount, 4);
    m.AspectMode = 4;
    m.RemoveExtraCharts();
    EXPECT_EQ(m.ChartCount, 2);
    EXPECT_EQ(m.VisibleChartCount(), 1);
    EXPECT_EQ(m.Chart(1)->Kind, KindNatal);
    EXPECT_EQ(m.Chart(2)->Kind, KindLunarRing);
    EXPECT_EQ(m.AspectMode & 1, 1);
}

TEST_F(ModelChartSet, ViewFlagsAddAndRemoveTheRing) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(Enter(m, 2, KindTransit, 2));
    m.SetViewFlags(8);
    EXPECT_EQ(m.ChartCount, 3);
    EXPECT_EQ(m.Chart(3)->Kind, KindLunarRing);
    EXPECT_EQ(m.ChangeBits & ChangeBit::View, ChangeBit::View);
    m.SetViewFlags(0);
    EXPECT_EQ(m.ChartCount, 2);

    // Removing the ring row directly takes the flag with it.
    m.SetViewFlags(8);
    ASSERT_TRUE(m.RemoveChart(3));
    EXPECT_FALSE(m.HasLunarRing());
    EXPECT_EQ(m.VisibleChartCount(), 2);

    // Bit 8 cleared while the last chart is not the ring: nothing is deleted.
    m.ViewFlags = 8;
    m.SetViewFlags(0);
    EXPECT_EQ(m.ChartCount, 2);
    EXPECT_EQ(m.Chart(2)->Kind, KindTransit);

    // Seven charts leave no room for the ring: the flag is not taken, no chart is hidden.
    for (int r = 3; r <= 7; ++r) ASSERT_TRUE(Enter(m, r, KindTransit, r));
    m.SetViewFlags(8);
    EXPECT_FALSE(m.HasLunarRing());
    EXPECT_EQ(m.VisibleChartCount(), 7);
}

TEST_F(ModelChartSet, TitleHousesAndFamily) {
    TManModel m(Files.Setup());
    struct Row {
        const char* topic;
        int kind;
        const char* title;
    };
    // Chart 1 has no radix to derive from: a derived kind there is computed as a transit.
    const Row rows[] = {{"", 2, "Транзит"}, {"X", 6, "Соляр (как транзит)"}, {"Ок", 2, "Ок"},
                        {"", 13, "Профекция (как транзит)"},
                        {"\xF0\x9D\x84\x9E", 9, "Лунар (как транзит)"}};  // one character outside the BMP
    for (const Row& r : rows) {
        ASSERT_TRUE(m.SetChartData(1, r.kind, 2001, 1, 1, 0, 0, 0, 0, 0, 0, 0, "", QString::fromUtf8(r.topic), 0));
        EXPECT_EQ(m.ChartTitle(1), QString::fromUtf8(r.title)) << r.topic << " kind " << r.kind;
    }
    m.SetFamily(1, QString(150, QChar(u'ж')));
    EXPECT_EQ(m.ChartFamily(1).size(), 100);

    // -3 switches the houses off and stores system 3.
    ASSERT_TRUE(Enter(m, 2, KindTransit, 2));
    m.SetHouseSystem(2, -3);
    EXPECT_EQ(m.Chart(2)->HousesMode, 1);
    EXPECT_EQ(m.Chart(2)->HouseSystem, 3);
    for (int id : m.Chart(2)->AspectObjects) EXPECT_LT(id, 201) << "no cusps with houses off";
    EXPECT_DOUBLE_EQ(m.HousePoint(2, 201, 1), -1.0);
}

}  // namespace
