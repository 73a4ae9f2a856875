// "orvex chart" called in the process: its argument parsing, the charts it enters into a model
// and the JSON written from it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include "../chart/model_fixture.h"
#include "../common/TestEnv.h"
#include "CommandChart.h"

using namespace orvex;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QStringList Args(const char* line) { return U(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(ChartCommandArgs, ChartsAndTheirOptions) {
    TChartArgs a;
    QString error;
    ASSERT_TRUE(ParseChartArgs(Args("--date -44-3-15 --time 9:05 --calendar old --zone 2,5 --lat -33.9 --lon 151.2 "
                                    "--houses 7 --no-houses --sex ж --nodes 3 --aspects 5 --view 6 --lunar-ring "
                                    "--add 2 --date 2020-01-02 --add 10 --body 104 --place Минск"),
                               a, error))
        << error.toStdString();
    ASSERT_EQ(a.Charts.size(), 3u);
    const TChartSpec& n = a.Charts[0];
    EXPECT_EQ(n.Kind, KindNatal);
    EXPECT_EQ(std::tie(*n.Year, *n.Month, *n.Day), std::make_tuple(-44, 3, 15));
    EXPECT_EQ(std::tie(*n.Hour, *n.Minute, *n.Second), std::make_tuple(9, 5, 0));
    EXPECT_EQ(*n.Calendar, 1);
    EXPECT_EQ(*n.Zone, 2.5);
    EXPECT_EQ(std::tie(*n.Latitude, *n.Longitude), std::make_tuple(-33.9, 151.2));
    EXPECT_EQ(*n.HouseSystem, 7);
    EXPECT_TRUE(n.HousesOff);
    EXPECT_EQ(*n.Sex, 1);
    EXPECT_EQ(std::tie(*a.NodeFlags, *a.AspectMode, *a.ViewFlags), std::make_tuple(3, 5, 6));
    EXPECT_TRUE(a.LunarRing);
    // Options after --add belong to the chart added; what is not given stays unset.
    EXPECT_EQ(a.Charts[1].Kind, 2);
    EXPECT_EQ(*a.Charts[1].Year, 2020);
    EXPECT_FALSE(a.Charts[1].Hour || a.Charts[1].Place || a.Charts[1].Zone);
    EXPECT_EQ(a.Charts[2].Kind, 10);
    EXPECT_EQ(*a.Charts[2].ReturnBody, 104);
    EXPECT_EQ(*a.Charts[2].Place, U("Минск"));
}

TEST(ChartCommandArgs, RefusedWithAMessage) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--date 2000-13-01", "Карта 1: неверное значение --date: 2000-13-01"},
        {"--date 2000/01/01", "неверное значение --date"},
        {"--time 24:00", "неверное значение --time"},
        {"--time 12:60", "неверное значение --time"},
        {"--zone 15", "неверное значение --zone"},
        {"--lat 91", "неверное значение --lat"},
        {"--lon -180.5", "неверное значение --lon"},
        {"--lat nan", "неверное значение --lat"},
        {"--houses 12", "неверное значение --houses"},
        {"--calendar julian", "неверное значение --calendar"},
        {"--sex x", "неверное значение --sex"},
        {"--add 2 --zone 99", "Карта 2: неверное значение --zone"},
        {"--add 14", "Неверный вид карты: 14"},
        {"--add 10", "Карта 2: для вида 10 укажите тело"},
        {"--add 10 --body 99", "неверное значение --body"},
        {"--nodes 4", "неверное значение --nodes"},
        {"--date", "После --date нужно значение"},
        {"--colour red", "Неизвестный параметр: --colour"},
        {"Минск", "Непонятный параметр: Минск"},
    };
    for (const auto& c : cases) {
        TChartArgs a;
        QString error;
        EXPECT_FALSE(ParseChartArgs(Args(c.args), a, error)) << c.args;
        EXPECT_TRUE(error.contains(U(c.message))) << c.args << ": " << error.toStdString();
    }
}

TEST(ChartCommandSetup, SettingsFolderAndDataComeFromTheSetupNotTheEnvironment) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("новая папка"));
    const QByteArray before = qgetenv("ORVEX_CONFIG_DIR");
    const auto setup = CommandModelSetup(folder, nullptr);
    ASSERT_TRUE(setup.Ok()) << setup.Error().toStdString();
    EXPECT_EQ(setup->ConfigDir, folder);
    EXPECT_FALSE(setup->DataDir.isEmpty());
    EXPECT_EQ(qgetenv("ORVEX_CONFIG_DIR"), before);
    // A folder used for the first time is filled from the installation's defaults.
    for (const char* name : {"vaz50.ini", "aspects5.ini"})
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QString::fromLatin1(name))).size() > 0) << name;
    // Without a registry there is no data: the registry's message, for the command to show.
    orvex::test::ScopedEnv reg("ORVEX_REGISTRY", dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(CommandModelSetup(QString(), nullptr).Error(),
              U("Некорректная работа. Требуется повторная установка программы на компьютер!!!"));
}

class ChartCommandModel : public testing::Test {
protected:
    TModelFiles Files;
    TManModel Model{Files.Setup()};

    // The command's steps on the model, starting from its start-up chart alone as the command
    // does; the message, empty when the charts were entered.
    std::string Apply(const char* line) {
        Model.RemoveExtraCharts();
        TChartArgs a;
        QString error;
        if (ParseChartArgs(Args(line), a, error)) ApplyChartArgs(a, Model, nullptr, error);
        return error.toStdString();
    }
};

TEST_F(ChartCommandModel, AddedChartsTakeTheNatalEventWhereNotGiven) {
    ASSERT_EQ(Apply("--date 1961-04-12 --time 9:07 --zone 3 --lat 55.75 --lon 37.62 --name Гагарин "
                    "--add 2 --date 2021-04-12 --add 2 --lat 10 --lon 20 --zone 1"),
              "");
    ASSERT_EQ(Model.VisibleChartCount(), 3);
    const TChartRec& natal = *Model.Chart(1);
    const TChartRec& transit = *Model.Chart(2);
    const TChartRec& moved = *Model.Chart(3);
    EXPECT_EQ(natal.Family, U("Гагарин"));
    EXPECT_EQ(std::tie(transit.Moment.Year, transit.Moment.Hour), std::make_tuple(2021, uint16_t(12)));
    EXPECT_EQ(std::tie(transit.Place.Latitude, transit.Place.TimeZone), std::make_tuple(55.75, 3.0));
    EXPECT_EQ(std::tie(moved.Moment.Year, moved.Moment.Hour, moved.Moment.Minute),
              std::make_tuple(1961, uint16_t(9), uint16_t(7)));
    EXPECT_EQ(std::tie(moved.Place.Latitude, moved.Place.TimeZone), std::make_tuple(10.0, 1.0));
    // With further charts chart 1 is searched against each of them, not against itself.
    EXPECT_EQ(Model.AspectMode & (kAspectsChartOne | kAspectsChartOneWithFurther), kAspectsChartOneWithFurther);

    const QJsonObject json = ChartSetJson(Model);
    const QJsonArray charts = json[QStringLiteral("charts")].toArray();
    ASSERT_EQ(charts.size(), 3);
    EXPECT_EQ(charts[1][QStringLiteral("kindName")].toString(), U("Транзит"));
    EXPECT_EQ(charts[0][QStringLiteral("houseSystemName")].toString(), U("Плацид"));
    EXPECT_TRUE(charts[0].toObject().contains(QStringLiteral("lots")));
    EXPECT_FALSE(charts[1].toObject().contains(QStringLiteral("lots")));
    EXPECT_TRUE(charts[1].toObject().contains(QStringLiteral("chronocrators")));
}

TEST_F(ChartCommandModel, RefusalsOfTheModel) {
    Model.SetViewFlags(Model.ViewFlags & ~kViewLunarRing);
    EXPECT_EQ(Apply("--date 2000-01-01 --lat 10 --lon 10"),
              "Карта 1: для координат без места укажите поясную поправку (--zone)");
    EXPECT_EQ(Apply("--date 2000-01-01 --zone 1 --place Минск"), "Карта 1: место \"Минск\" не найдено в базе городов");
    EXPECT_EQ(Apply("--date 2000-01-01 --zone 1 --add 2 --add 2 --add 2 --add 2 --add 2 --add 2 --add 2"),
              "Слишком много карт: не более 7");
    EXPECT_EQ(Apply("--date 2000-01-01 --zone 1 --lunar-ring --add 2 --add 2 --add 2 --add 2 --add 2 --add 2"),
              "Слишком много карт: с кольцом лунных стоянок не более 6");
    // A ring already shown (as the settings may have it) leaves room for six charts, and says so.
    Model.RemoveExtraCharts();
    Model.SetViewFlags(Model.ViewFlags | kViewLunarRing);
    ASSERT_TRUE(Model.HasLunarRing());
    EXPECT_EQ(Apply("--date 2000-01-01 --zone 1 --add 2 --add 2 --add 2 --add 2 --add 2 --add 2"),
              "Слишком много карт: с кольцом лунных стоянок не более 6");
}

}  // namespace
