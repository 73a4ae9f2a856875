// A chart set of the model through a real card file and back into another model: derived charts
// keep the moment they were cast for and a return keeps its body, so the reopened set is the
// same set of charts.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CardChartSet.h"
#include "CardFile.h"
#include "../chart/model_fixture.h"

using namespace orvex;

namespace {

class CardChartSetTest : public ::testing::Test {
protected:
    void SetUp() override { Files.WriteConfig("vaz50.ini", "[Main]\nSC=0\n" + ObjectSections()); }
    TModelFiles Files;
    QTemporaryDir Dir;
};

TEST_F(CardChartSetTest, DerivedChartsReopenAsTheSameChartsWithTheirTargetAndBody) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 1980, 5, 17, 8, 30, 0, 0, 55.75, 37.62, 3.0, "Москва", "", 0));
    // A lunar return and a return of Mars, both sought at or after their target, and a progression.
    const struct {
        int kind, body;
    } added[] = {{9, 0}, {10, 105}, {3, 0}};
    for (const auto& a : added) {
        ASSERT_TRUE(m.AddChart(a.kind));
        const int row = m.VisibleChartCount();
        m.Chart(row)->Derived.ReturnBody = a.body;
        ASSERT_TRUE(m.SetChartData(row, a.kind, 2027, 1, 1, 12, 0, 0, 0, 59.93, 30.31, 3.0, "Питер", "", 0));
        ASSERT_TRUE(m.Chart(row)->Derived.Applied) << a.kind << " " << m.Chart(row)->Derived.Error.toStdString();
    }
    ASSERT_NE(m.Chart(3)->Moment.Day, 1);  // the return's moment is not the target's

    TCardSet set = CardSetOfModel(m);
    ASSERT_EQ(set.Charts.size(), 4u);
    EXPECT_EQ(set.Charts[2].ReturnBody, 105);
    EXPECT_EQ(set.Charts[1].ReturnBody, 0);
    for (size_t i = 1; i < set.Charts.size(); ++i) {
        const TCardEvent& e = set.Charts[i].Event;
        EXPECT_EQ(QString("%1-%2-%3 %4:%5 %6").arg(e.Year).arg(e.Month).arg(e.Day).arg(e.Hour).arg(e.Minute).arg(e.Zone)
                      .toStdString(),
                  "2027-1-1 12:0 3")
            << "chart " << i + 1;
    }

    auto file = TCardFile::Open(Dir.filePath(QStringLiteral("kartoteka.sqlite")));
    ASSERT_TRUE(file.Ok()) << file.Error().toStdString();
    ASSERT_TRUE((*file)->Save(set).Ok());
    auto back = (*file)->Load(set.Id);
    ASSERT_TRUE(back.Ok());

    TManModel reopened(Files.Setup());
    ASSERT_TRUE(EnterCardSet(reopened, *back));
    ASSERT_EQ(reopened.VisibleChartCount(), 4);
    for (int row = 1; row <= 4; ++row) {
        const TChartRec &a = *m.Chart(row), &b = *reopened.Chart(row);
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_EQ(b.Derived.ReturnBody, a.Derived.ReturnBody) << row;
        EXPECT_EQ(b.Derived.Pass, a.Derived.Pass) << row;
        EXPECT_DOUBLE_EQ(b.Moment.JD, a.Moment.JD) << row;
        for (int id : {101, 102, 105, 201})
            EXPECT_DOUBLE_EQ(b.Object(id)->Longitude, a.Object(id)->Longitude) << row << " " << id;
    }
    EXPECT_TRUE(SameCardCharts(CardSetOfModel(reopened), set));
}

}  // namespace
