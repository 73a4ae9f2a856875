// "Now" is one instant: the start-up chart of the window and "orvex chart" without a date show
// the current UTC instant in the start-up place's zone (from the place database), whatever zone
// the computer itself is set to.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>

#include "MyCity.h"
#include "Superman.h"
#include "../common/TestEnv.h"

namespace {

const char* const Zones[] = {"UTC", "Europe/Moscow", "Europe/Minsk", "America/New_York", "Asia/Kolkata"};

double JulianDayOf(const QDateTime& instant) {
    return 2440587.5 + instant.toMSecsSinceEpoch() / 86400000.0;
}

class StartMoment : public testing::Test {
protected:
    void SetUp() override {
        Config.setAutoRemove(true);
        ASSERT_TRUE(Db.Loaded());
        // The start-up place of the settings: Minsk, whose zone the database knows.
        orvex::test::WriteBytes(QDir(Config.path()).filePath(QStringLiteral("vaz50.ini")),
                                "[Main]\nSC=0\nNamePlace=Минск\nShirota=53.9\nDolgota=27.6\n");
    }
    void TearDown() override { ::tzset(); }
    TManSetup Setup(const QDateTime& now) const {
        TManSetup s;
        s.ConfigDir = Config.path();
        s.DataDir = qEnvironmentVariable("ORVEX_DATA_DIR");
        s.Now = now;
        s.Zones = &Db;
        return s;
    }
    QTemporaryDir Config;
    orvex::TMyCity Db{QDir(qEnvironmentVariable("ORVEX_DATA_DIR")).filePath(QStringLiteral("city.dbm"))};
};

TEST_F(StartMoment, StartUpChartShowsTheInstantInThePlacesZone) {
    const QDateTime instant(QDate(2024, 3, 15), QTime(22, 30, 0), Qt::UTC);
    for (const char* tz : Zones) {
        SCOPED_TRACE(tz);
        orvex::test::ScopedEnv env("TZ", QString::fromLatin1(tz));
        ::tzset();
        TManModel given(Setup(instant));
        const TChartRec& c = *given.Chart(1);
        EXPECT_EQ(c.Place.TimeZone, 3.0);
        EXPECT_EQ(c.Moment.Day, 16);  // 01:30 on the next day in Minsk
        EXPECT_EQ(c.Moment.Hour, 1);
        EXPECT_EQ(c.Moment.Minute, 30);
        EXPECT_NEAR(c.Moment.JD, JulianDayOf(instant), 1e-6);
        EXPECT_NEAR(given.Chart(0)->Moment.JD, c.Moment.JD, 1e-9);

        // The computer's clock: the same instant, within the time the construction takes.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        TManModel now(Setup(QDateTime()));
        EXPECT_NEAR(now.Chart(1)->Moment.JD, JulianDayOf(before), 30.0 / 86400);
        EXPECT_EQ(now.Chart(1)->Place.TimeZone, 3.0);
    }
}

TEST_F(StartMoment, ChartCommandWithoutADateIsTheCurrentInstant) {
    const struct { QStringList args; double zone; } rows[] = {
        {{}, 3.0},                                                    // the start-up place
        {{QStringLiteral("--place"), QStringLiteral("Токио")}, 9.0},  // another place of the database
        {{QStringLiteral("--zone"), QStringLiteral("-5"), QStringLiteral("--lat"), QStringLiteral("40"),
          QStringLiteral("--lon"), QStringLiteral("-74")},
         -5.0},
    };
    for (const char* tz : Zones)
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(tz) + " " + r.args.join(' ').toStdString());
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TZ"), QString::fromLatin1(tz));
            p.setProcessEnvironment(env);
            const QDateTime before = QDateTime::currentDateTimeUtc();
            p.start(QStringLiteral(ORVEX_PROGRAM),
                    QStringList{QStringLiteral("chart"), QStringLiteral("--config-dir"), Config.path()} + r.args);
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            const QJsonObject chart = QJsonDocument::fromJson(p.readAllStandardOutput())["charts"][0].toObject();
            const QJsonObject m = chart["moment"].toObject();
            EXPECT_EQ(chart["place"]["timeZone"].toDouble(), r.zone);
            EXPECT_NEAR(m["jdUT"].toDouble(), JulianDayOf(before), 30.0 / 86400);
            // The civil fields are the instant in the place's zone.
            const QDateTime local(QDate(m["year"].toInt(), m["month"].toInt(), m["day"].toInt()),
                                  QTime(m["hour"].toInt(), m["minute"].toInt(), m["second"].toInt()), Qt::UTC);
            EXPECT_LE(std::abs(local.secsTo(before.addSecs(qint64(r.zone * 3600)))), 30);
        }
}

}  // namespace
