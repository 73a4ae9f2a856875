#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "CityFixture.h"
#include "MyCity.h"
#include "../common/TestEnv.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Places of the look-up tests, deliberately out of order and in mixed case.
TMyCity Sample() {
    return TMyCity::FromBytes(CityFile({
        U("минск=27°34'^53°54'^01.01.1900~2|01.04.1930~3|^"),
        U("Zurich=8°33'^47°22'^01.01.1900~1|^"),
        U("Жуков=36°10'^55°2'^^Москва^"),
        U("Москва=37°37'^55°45'^01.01.1900~3|^"),
        U("Абакан=91°26'^53°43'^01.01.1900~1|^Москва^"),
        U("Ёлкино=30°^60°^01.01.1900~2|^"),
        U("Елец=38°30'^52°37'^01.01.1900~4|^"),
        U("дубль=1°^1°^01.01.1900~1|^"),
        U("Дубль=0°^0°^01.01.1900~5|^"),
    }));
}

TEST(PlaceDatabase, LoadsWindows1251AndSortsIgnoringCaseInRussianOrder) {
    const TMyCity db = Sample();
    // Latin names come first, as in character-code order, so that a search from the top by
    // character codes finds them.
    EXPECT_EQ(db.GetNames(), QStringList({U("Zurich"), U("Абакан"), U("Дубль"), U("дубль"), U("Елец"),
                                          U("Ёлкино"), U("Жуков"), U("минск"), U("Москва")}));
}

TEST(PlaceDatabase, LineEndingsAndUtf8AreAccepted) {
    const TMyCity db = TMyCity::FromBytes(
        QString::fromUtf8("Б=1°^1°^^^\rА=2°^2°^^^\nВ=3°^3°^^^\r\n\r\n  \nnot a place\n=no name\nПусто=\n").toUtf8());
    EXPECT_EQ(db.GetNames(), QStringList({U("А"), U("Б"), U("В")}));
    EXPECT_EQ(db.GetValue(U("в")), U("3°^3°^^^"));
}

TEST(PlaceDatabase, LookUpsFindTheFirstInSortedOrder) {
    TMyCity db = Sample();
    const struct { const char* name; const char* value; } rows[] = {
        {"МИНСК", "27°34'^53°54'^01.01.1900~2|01.04.1930~3|^"},
        {"ДУБЛЬ", "0°^0°^01.01.1900~5|^"},  // "Дубль=0°" sorts before "дубль=1°"
        {"ёлкино", "30°^60°^01.01.1900~2|^"},
        {"Нигде", ""},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(db.GetValue(U(r.name)), U(r.value)) << r.name;
}

// Letters beyond Latin and Cyrillic ignore case as well ("ß" stays itself, so "Straße" and
// "strasse" are two places).
TEST(PlaceDatabase, LookUpsIgnoreCaseInEveryScript) {
    const TMyCity db = TMyCity::FromBytes(
        U("Straße=1°^1°^^^\nZÜRICH=2°^2°^^^\nΑθήνα=3°^3°^^^\nstrasse=4°^4°^^^\n").toUtf8());
    const struct { const char* name; const char* value; } rows[] = {
        {"STRASSE", "4°^4°^^^"},
        {"STRAßE", "1°^1°^^^"},
        {"zürich", "2°^2°^^^"},
        {"ΑΘΉΝΑ", "3°^3°^^^"},
        {"Zurich", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(db.GetValue(U(r.name)), U(r.value)) << r.name;
}

TEST(PlaceDatabase, FindAndSelectMoveTheCurrentRecord) {
    TMyCity db = Sample();
    EXPECT_FALSE(db.Find(""));  // the empty record is no place
    ASSERT_TRUE(db.Find(U("МИНСК")));
    EXPECT_EQ(db.CurrentName(), U("МИНСК"));  // as passed
    EXPECT_EQ(db.LongitudeText(), U("27°34'"));
    EXPECT_EQ(db.LatitudeText(), U("53°54'"));
    EXPECT_EQ(db.CorrectionsText(), U("01.01.1900~2|01.04.1930~3|"));
    EXPECT_EQ(db.ReferenceText(), "");
    // The current record answers for its exact name, rebuilt with a closing "^".
    EXPECT_EQ(db.GetValue(U("МИНСК")), U("27°34'^53°54'^01.01.1900~2|01.04.1930~3|^^"));

    EXPECT_FALSE(db.Find(U("Нигде")));
    EXPECT_EQ(db.CurrentName(), U("МИНСК"));

    db.SelectByIndex(6);  // after Zurich, Абакан, Дубль, дубль, Елец, Ёлкино
    EXPECT_EQ(db.CurrentName(), U("Жуков"));
    EXPECT_EQ(db.ReferenceText(), U("Москва"));
    db.SelectByIndex(9);
    db.SelectByIndex(-1);
    EXPECT_EQ(db.CurrentName(), U("Жуков"));
}

TEST(PlaceDatabase, MissingSeparatorsRepeatTheLastField) {
    const TMyPlace p = SplitPlaceValue(U("X"), U("10°^20°"));
    EXPECT_EQ(p.Longitude, U("10°"));
    EXPECT_EQ(p.Latitude, U("20°"));
    EXPECT_EQ(p.Corrections, U("20°"));
    EXPECT_EQ(p.Reference, U("20°"));
}

struct ZoneRow {
    const char* name;
    QStringList lines;
    const char* place;
    int year, month, day;
    std::optional<double> zone;
};

TEST(PlaceDatabase, ZoneAt) {
    const QString base = U("Б=0°^0°^01.01.1900~3|^");
    const ZoneRow rows[] = {
        {"day before the change", {U("А=0°^0°^01.01.1900~2|01.04.1930~3|^")}, "А", 1930, 3, 31, 2.0},
        {"change day applies", {U("А=0°^0°^01.01.1900~2|01.04.1930~3|^")}, "А", 1930, 4, 1, 3.0},
        {"after the change", {U("А=0°^0°^01.01.1900~2|01.04.1930~3|^")}, "А", 2024, 1, 1, 3.0},
        {"before the first entry", {U("А=0°^0°^01.01.1900~2|01.04.1930~3|^")}, "А", 1899, 12, 31, 0.0},
        {"reference only", {U("А=0°^0°^^Б^"), base}, "А", 2000, 1, 1, 3.0},
        {"own plus reference", {U("А=0°^0°^01.01.1900~1|^Б^"), base}, "А", 2000, 1, 1, 4.0},
        {"unknown reference adds nothing", {U("А=0°^0°^01.01.1900~1|^Нигде^")}, "А", 2000, 1, 1, 1.0},
        {"unknown place", {base}, "Нигде", 2000, 1, 1, UnknownZone},
        {"references to any depth",
         {U("А=0°^0°^01.01.1900~1|^Б^"), U("Б=0°^0°^01.01.1900~1|^В^"), U("В=0°^0°^01.01.1900~1|^^")},
         "а", 2000, 1, 1, 3.0},
        {"a chain back to itself stops",
         {U("А=0°^0°^01.01.1900~1|^Б^"), U("Б=0°^0°^01.01.1900~2|^а^")}, "А", 2000, 1, 1, 3.0},
        {"self reference stops", {U("А=0°^0°^01.01.1900~1|^А^")}, "А", 2000, 1, 1, 1.0},
        {"last entry without its bar", {U("А=0°^0°^01.01.1900~2|01.04.1930~3^")}, "А", 2000, 1, 1, 3.0},
        {"comma decimal", {U("А=0°^0°^01.01.1900~5,5|^")}, "А", 2000, 1, 1, 5.5},
        {"negative correction", {U("А=0°^0°^01.01.1900~-4.5|^")}, "А", 2000, 1, 1, -4.5},
        {"impossible date fails", {U("А=0°^0°^31.02.1930~3|^")}, "А", 2000, 1, 1, std::nullopt},
        {"unreadable date fails", {U("А=0°^0°^1.x.1930~3|^")}, "А", 2000, 1, 1, std::nullopt},
        {"unreadable number fails", {U("А=0°^0°^01.01.1900~abc|^")}, "А", 2000, 1, 1, std::nullopt},
        {"infinite number fails", {U("А=0°^0°^01.01.1900~inf|^")}, "А", 2000, 1, 1, std::nullopt},
        {"bad entry after the date is not read", {U("А=0°^0°^01.01.1900~2|junk|^")}, "А", 1899, 1, 1, 0.0},
        {"failing reference fails", {U("А=0°^0°^01.01.1900~1|^Б^"), U("Б=0°^0°^xx~1|^")}, "А", 2000, 1, 1,
         std::nullopt},
        // No zone on Earth is 15 hours or more away from Greenwich: such a value is a broken entry.
        {"15 hours is still a correction", {U("А=0°^0°^01.01.1900~-15|^")}, "А", 2000, 1, 1, -15.0},
        {"1000 hours fails", {U("А=0°^0°^01.01.1900~1000|^")}, "А", 2000, 1, 1, std::nullopt},
        {"1e308 fails", {U("А=0°^0°^01.01.1900~1e308|^")}, "А", 2000, 1, 1, std::nullopt},
        {"a stored -100 fails rather than meaning an unknown place", {U("А=0°^0°^01.01.1900~-100|^")}, "А", 2000, 1,
         1, std::nullopt},
        {"own and reference adding up beyond 15 hours fail", {U("А=0°^0°^01.01.1900~9|^Б^"), U("Б=0°^0°^01.01.1900~9|^")},
         "А", 2000, 1, 1, std::nullopt},
    };
    for (const auto& r : rows) {
        const TMyCity db = TMyCity::FromBytes(CityFile(r.lines));
        EXPECT_EQ(db.ZoneAt(U(r.place), r.year, r.month, r.day), r.zone) << r.name;
    }
}

TEST(PlaceDatabase, IndexAnswersLikeAScanOfTheSortedList) {
    // Random names over a tiny alphabet produce many duplicates differing in case.
    QRandomGenerator rng(12345);
    const QString letters = U("аАбБеЁёeEzZ");
    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        QString name;
        for (int n = 1 + rng.bounded(3); n > 0; --n) name += letters[rng.bounded(letters.size())];
        lines << name + '=' + QString::number(rng.bounded(100)) + U("°^0°^^^");
    }
    const TMyCity db = TMyCity::FromBytes(CityFile(lines));
    const QStringList& sorted = db.SortedLines();
    for (const QString& probe : db.GetNames() + QStringList({U("ЁЁЁ"), U("zz"), U("ЕЕ")})) {
        QString expected;
        for (const QString& line : sorted) {
            const QString name = line.left(line.indexOf('='));
            if (name.compare(probe, Qt::CaseInsensitive) == 0) {
                expected = line.mid(line.indexOf('=') + 1);
                break;
            }
        }
        ASSERT_EQ(db.GetValue(probe), expected) << probe.toStdString();
    }
}

TEST(PlaceDatabase, CoordinateTexts) {
    const struct { const char* text; std::optional<double> degrees; } rows[] = {
        {"53°54'", 53.9},  {"-0°7'39", -0.1275}, {"27°", 27.0}, {"27°30", 27.5},
        {"-12°30'0", -12.5}, {"abc", std::nullopt}, {"12°x'1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& r : rows) {
        const auto v = CoordinateDegrees(U(r.text));
        ASSERT_EQ(v.has_value(), r.degrees.has_value()) << r.text;
        if (v) EXPECT_NEAR(*v, *r.degrees, 1e-12) << r.text;
    }
}

TEST(PlaceDatabase, CoordinatesBeyondThePolesOrTheDateLineAreRefused) {
    const struct { const char* text; bool latitude; std::optional<double> degrees; } rows[] = {
        {"90°", true, 90.0},      {"-90°", true, -90.0},     {"95°", true, std::nullopt},
        {"90°0'1", true, std::nullopt}, {"180°", false, 180.0}, {"-180°", false, -180.0},
        {"200°", false, std::nullopt},  {"95°", false, 95.0},
    };
    for (const auto& r : rows) {
        const auto v = r.latitude ? LatitudeDegrees(U(r.text)) : LongitudeDegrees(U(r.text));
        EXPECT_EQ(v, r.degrees) << r.text << (r.latitude ? " latitude" : " longitude");
    }
}

TEST(PlaceDatabase, MissingFileGivesTheMessageAndAnEmptyDatabase) {
    QTemporaryDir dir;
    // The library shows nothing itself: the message is the owner's to show.
    testing::internal::CaptureStderr();
    TMyCity db(dir.filePath("city.dbm"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(db.LoadError(), U("Отсутствует база городов!"));
    EXPECT_FALSE(db.Loaded());
    EXPECT_EQ(db.Count(), 0);
    EXPECT_EQ(db.ZoneAt(U("Минск"), 2000, 1, 1), UnknownZone);
    EXPECT_TRUE(db.GetNames().isEmpty());
    QString text = "unchanged";
    db.ErrorText(2, text);
    EXPECT_EQ(text, "unchanged");
}

TEST(PlaceDatabase, OpensTheFileNamedByTheRegistry) {
    QTemporaryDir dir;
    WriteBytes(dir.filePath("city.dbm"), CityFile({U("Минск=27°34'^53°54'^01.01.1900~3|^")}));
    // Without the closing separator the directory is still joined as a folder.
    WriteRegistry(dir.filePath("registry.ini"), dir.path(), dir.path());
    ScopedEnv reg("ORVEX_REGISTRY", dir.filePath("registry.ini"));
    const auto db = TMyCity::OpenInstalled();
    ASSERT_TRUE(db.Ok());
    EXPECT_EQ(db->FileName(), dir.filePath("city.dbm"));
    EXPECT_EQ(db->ZoneAt(U("минск"), 2000, 1, 1), 3.0);
    EXPECT_TRUE(db->LoadError().isEmpty());
}

TEST(PlaceDatabase, RegistryFailuresAreReturnedWithTheirMessage) {
    QTemporaryDir dir;
    const QString reg = dir.filePath("registry.ini");
    ScopedEnv env("ORVEX_REGISTRY", reg);
    const QString missing = U("Отсутсвует указатель на базы данных. Требуется повторная установка программы на компьютер!!!");
    WriteRegistry(reg, "x", QString());  // shorter than 2 characters
    EXPECT_EQ(TMyCity::OpenInstalled().Error(), missing);
    WriteRegistry(reg, QString(), dir.path());  // no Base key
    EXPECT_EQ(TMyCity::OpenInstalled().Error(), missing);
    // The key is there, the file is not: no failure, an empty database that says why.
    WriteRegistry(reg, dir.filePath("nowhere/"), dir.path());
    const auto db = TMyCity::OpenInstalled();
    ASSERT_TRUE(db.Ok());
    EXPECT_FALSE(db->Loaded());
    EXPECT_EQ(db->LoadError(), U("Отсутствует база городов!"));
}

}  // namespace
