// The shipped "city.dbm" of the build's data directory read by the database: every line loads and
// every place, with its references, answers a zone on sample dates.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cmath>

#include "MyCity.h"

using namespace orvex;

TEST(ShippedDatabase, EveryPlaceAnswersAZone) {
    // The data directory of the test environment, else the one the registry names.
    QString dir = qEnvironmentVariable("ORVEX_DATA_DIR");
    if (dir.isEmpty())
        if (const auto key = TryOpenInstallKey(KeyData)) dir = key->ReadString("NameDirectory");
    const QString path = dir + "/city.dbm";
    if (!QFileInfo(path).isFile()) GTEST_SKIP() << "no shipped city.dbm at " << path.toStdString();
    const TMyCity db(path);
    ASSERT_TRUE(db.Loaded());
    ASSERT_GT(db.Count(), 1000);
    int failures = 0;
    for (const QString& name : db.GetNames()) {
        for (const int year : {1850, 1950, 2024}) {
            const auto zone = db.ZoneAt(name, year, 6, 15);
            if (!zone || *zone == UnknownZone || std::fabs(*zone) > 15.0) {
                if (++failures <= 10)
                    ADD_FAILURE() << name.toStdString() << " " << year << ": "
                                  << (zone ? std::to_string(*zone) : std::string("unreadable"));
            }
        }
    }
    EXPECT_EQ(failures, 0);
}
