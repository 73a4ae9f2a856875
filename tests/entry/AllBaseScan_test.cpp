// A place database answers a look-up the same way whether it scans the file's bytes (a command
// that looks up a place or two) or has split the file into its indexed lines (the place dialog):
// the same stored name, value, current record and zones on several dates, for the shipped file,
// for small files of duplicates in every encoding and line ending, and for generated damaged
// files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "CityFixture.h"
#include "MyCity.h"
#include "../common/TestEnv.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Everything a caller learns from a look-up of one name.
struct TAnswer {
    QString Stored, Value;
    bool Found = false;
    QStringList Current;
    std::vector<std::optional<double>> Zones;
    bool operator==(const TAnswer&) const = default;
};

std::string Show(const TAnswer& a) {
    std::string s = "stored '" + a.Stored.toStdString() + "' value '" + a.Value.toStdString() + "' found " +
                    std::to_string(a.Found) + " current '" + a.Current.join('|').toStdString() + "' zones";
    for (const auto& z : a.Zones) s += " " + (z ? std::to_string(*z) : std::string("unreadable"));
    return s;
}

TAnswer Ask(TMyCity& db, const QString& name) {
    TAnswer a;
    a.Stored = db.StoredName(name);
    a.Value = db.GetValue(name);
    static const struct { int y, m, d; } dates[] = {{1, 1, 1}, {1850, 6, 15}, {1919, 7, 1}, {1990, 5, 15}, {2024, 6, 15}};
    for (const auto& d : dates) a.Zones.push_back(db.ZoneAt(name, d.y, d.m, d.d));
    a.Found = db.Find(name);
    if (a.Found) {
        const TMyPlace& p = db.CurrentPlace();
        a.Current = {p.Name, p.Longitude, p.Latitude, p.Corrections, p.Reference};
    }
    return a;
}

// Asks every name of a file of a scanning database, read from memory and from the file (a new
// one for each name, so that none grows into the index), and of one that has split its lines,
// and expects the same answers. Returns how many names were found.
int ExpectSameAnswers(const QByteArray& file, QStringList names) {
    names.removeDuplicates();  // a name asked twice would be answered by the current record
    QTemporaryDir dir;
    const QString path = dir.filePath("city.dbm");
    WriteBytes(path, file);
    TMyCity indexed = TMyCity::FromBytes(file);
    EXPECT_GE(indexed.Count(), 0);
    EXPECT_TRUE(indexed.LinesSplit());
    int found = 0;
    for (const QString& name : names) {
        const TAnswer expected = Ask(indexed, name);
        found += expected.Found;
        TMyCity inMemory = TMyCity::FromBytes(file);
        TMyCity onDisk(path);
        for (TMyCity* scanning : {&inMemory, &onDisk}) {
            const TAnswer scanned = Ask(*scanning, name);
            EXPECT_FALSE(scanning->LinesSplit()) << name.toStdString();
            EXPECT_TRUE(scanned == expected) << "'" << name.toStdString() << "' "
                                             << (scanning == &onDisk ? "file" : "memory") << "\n scan:  " << Show(scanned)
                                             << "\n index: " << Show(expected);
        }
    }
    return found;
}

// Every name of a file as stored, in capitals and case-folded.
QStringList NamesOf(const QByteArray& file) {
    QStringList names;
    for (const QString& n : TMyCity::FromBytes(file).GetNames()) names << n << n.toUpper() << n.toCaseFolded();
    return names;
}

QByteArray ShippedFile() {
    QFile f(qEnvironmentVariable("ORVEX_DATA_DIR") + "/city.dbm");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PlaceScan, ShippedFileAnswersAsItsIndex) {
    const QByteArray file = ShippedFile();
    if (file.isEmpty()) GTEST_SKIP() << "no shipped city.dbm";
    QStringList names = {
        U("Москва"), U("МОСКВА"), U("мОсКвА"),           // many corrections
        U("Москва (США)"), U("Amin'yevo"), U("AMIN'YEVO"),  // a reference to Москва
        U("Орел"), U("Орёл"), U("ОРЁЛ"), U("Гомель"),       // the file writes е for ё
        U("Нигде"), QString(), U(" Москва"), U("Москва "), U("Москва="), U("="),
        U("Л'Аквила"), U("'Afrin"), U("Bagaha (Бихар, Индия, 24.5° с.ш. 85.1° в.д.)"),
        U("Zürich"), U("Straße"),
    };
    // A sample across the whole file, as stored and in other letter case.
    const QStringList all = TMyCity::FromBytes(file).GetNames();
    ASSERT_GT(all.size(), 20000);
    for (qsizetype i = 0; i < all.size(); i += 211) names << all[i] << all[i].toUpper() << all[i].toLower();
    names << all.front() << all.back();
    EXPECT_GT(ExpectSameAnswers(file, names), 300);
}

// Several lines of one name (the first in sorted order answers), "ё" and "е" as two letters, and
// lines that are no entries, in Windows-1251 and UTF-8, with every line ending.
TEST(PlaceScan, DuplicatesAndEncodingsAnswerAsTheIndex) {
    const QStringList lines = {
        U("Первая=7°^7°^^^"),
        U("дубль=1°^1°^01.01.1900~1|^"),  U("Дубль=0°^0°^01.01.1900~5|^"),
        U("ДУБЛЬ=2°^2°^01.01.1900~2|01.04.1930~3|^Ёлкино^"),
        U("Ёлкино=30°^60°^01.01.1900~2|^"), U("Елкино=31°^61°^01.01.1900~4|^"),
        U("ёлкино=32°^62°^01.01.1900~6|^дубль^"),
        U("Zeta=1°^1°^^^"),             U("zeta=2°^2°^^^"),      U("ZETA=3°^3°^^^"),
        U("Пусто="),                    U("=без имени"),         U("нет знака"),
        U("Пусто=1°^1°^^^"),            U("Кольцо=1°^1°^01.01.1900~1|^КОЛЬЦО^"),
        U("Сломано=1°^1°^31.02.1900~1|^"), U("Ссылка=1°^1°^^Сломано^"),
        U("Градус°=5°^5°^^^"),          U("Знак µ=6°^6°^^^"),    U("Ґанок=8°^8°^^^"),
    };
    const QStringList more = {U("елкино"), U("ЁЛКИНО"), U("Знак Μ"), U("знак μ"), U("Нигде"), U("Пусто="), U("="),
                              QChar(0xFEFF) + U("Первая"), U("ґанок")};
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const QString text = lines.join(QString::fromLatin1(eol)) + QString::fromLatin1(eol);
        for (const QByteArray& file : {Cp1251(text), text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8()})
            EXPECT_GT(ExpectSameAnswers(file, NamesOf(file) + more), 30) << eol << file.left(8).toHex().toStdString();
    }
    // The whole file is one encoding: a single byte that is no UTF-8 makes every line
    // Windows-1251, its Cyrillic UTF-8 names included.
    const QByteArray mixed = lines.join("\r\n").toUtf8() + "\r\n" + Cp1251(U("Ъ=1°^1°^^^\r\n"));
    EXPECT_GT(ExpectSameAnswers(mixed, NamesOf(mixed) + more + QStringList{U("дубль"), U("Ъ")}), 30);
    // A byte-order mark before "=" leaves a line without a name.
    const QByteArray marked = "\xEF\xBB\xBF=1°^1°^^^\n" + U("А=2°^2°^^^\n").toUtf8();
    EXPECT_EQ(ExpectSameAnswers(marked, {QString(), U("а"), QChar(0xFEFF)}), 1);
    // A mark at the start of a later line is a character of that line's name.
    const QByteArray inner = U("Б=1°^1°^^^\n").toUtf8() + "\xEF\xBB\xBF" + U("А=2°^2°^^^\n").toUtf8();
    EXPECT_EQ(ExpectSameAnswers(inner, {U("Б"), U("А"), QChar(0xFEFF) + U("а"), QChar(0xFEFF) + U("А")}), 3);
    // Two marks at the start of the file are both dropped from the first name, a third is kept.
    for (const QByteArray& marks : {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF")})
        EXPECT_EQ(ExpectSameAnswers(marks + U("А=2°^2°^^^\n").toUtf8(), {U("А"), QChar(0xFEFF) + U("А")}), 1);
    // Letters beyond Latin and Cyrillic, in UTF-8.
    const QByteArray world = U("Straße=1°^1°^^^\nZÜRICH=2°^2°^^^\nΑθήνα=3°^3°^^^\nstrasse=4°^4°^^^\n"
                               "Ǆemal=5°^5°^^^\nҚазақ Әлем=8°^8°^^^\n\u212A°=6°^6°^^^\n\xF0\x9F\x8C\x8D=7°^7°^^^\n").toUtf8();
    EXPECT_EQ(ExpectSameAnswers(world, {U("STRASSE"), U("STRAßE"), U("zürich"), U("ΑΘΉΝΑ"), U("αθήνα"), U("ǅemal"),
                                        U("ǆEMAL"), U("ҚАЗАҚ ӘЛЕМ"), U("k°"), U("K°"), U("\xF0\x9F\x8C\x8D"), U("Zurich")}),
              11);
}

// Damaged files of random bytes: separators, line ends, letters in both cases, "ё" and "е",
// the byte Windows-1251 leaves unassigned, and UTF-8 of any length.
TEST(PlaceScan, GeneratedDamagedFilesAnswerAsTheIndex) {
    QRandomGenerator rng(20261213);
    const QByteArray cp1251Bytes = QByteArray("=^|~.-01239AaZz \r\n\r\n=^") + Cp1251(U("ЕеЁёАаЯяµ°")) + "\x98\xA0\xFF" + QByteArray(1, '\0');
    const QString utf8Chars = U("=^|~.01AazZ \r\n=^ЕеЁёАаҚқӘәßΣσςǄǅǆİıK°µΜ") + QString::fromUcs4(U"\U0001F30D\U00010400\U00010428");
    for (int file = 0; file < 12; ++file) {
        QByteArray bytes;
        if (file % 2 == 0) {
            for (int i = 0; i < 3000; ++i) bytes += cp1251Bytes[rng.bounded(int(cp1251Bytes.size()))];
        } else {
            QString text;
            for (int i = 0; i < 2000; ++i) {
                const int c = rng.bounded(int(utf8Chars.size()));
                text += utf8Chars[c];
                if (utf8Chars[c].isHighSurrogate() && c + 1 < utf8Chars.size()) text += utf8Chars[c + 1];
            }
            bytes = text.toUtf8();
            if (file == 3) bytes.prepend("\xEF\xBB\xBF");
        }
        ExpectSameAnswers(bytes, NamesOf(bytes) + QStringList{QString(), U("="), U("ё"), U("Е")});
    }
}

// A file changed after it was opened is read again: the answers are the new file's.
TEST(PlaceScan, AFileChangedAfterOpeningIsReadAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("city.dbm");
    WriteBytes(path, CityFile({U("Минск=27°34'^53°54'^01.01.1900~2|^"), U("Москва=37°37'^55°45'^01.01.1900~3|^")}));
    TMyCity db(path);
    EXPECT_EQ(db.ZoneAt(U("Минск"), 2000, 1, 1), 2.0);
    // Written in place, longer and with other lines at the old offsets.
    WriteBytes(path, CityFile({U("Абакан=91°26'^53°43'^01.01.1900~7|^"), U("Минск=27°34'^53°54'^01.01.1900~4|^"),
                               U("Москва=37°37'^55°45'^01.01.1900~5|^")}));
    EXPECT_EQ(db.ZoneAt(U("Москва"), 2000, 1, 1), 5.0);
    EXPECT_EQ(db.ZoneAt(U("Минск"), 2000, 1, 1), 4.0);
    EXPECT_EQ(db.ZoneAt(U("Абакан"), 2000, 1, 1), 7.0);
    EXPECT_EQ(db.Count(), 3);
}

// A file rewritten in place with the same size and time of change: the line read again is not
// the one indexed, so the file is read again.
TEST(PlaceScan, ALineMovedUnnoticedIsReadAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("city.dbm");
    const QString minsk = U("Минск=27°34'^53°54'^01.01.1900~2|^"), moscow = U("Москва=37°37'^55°45'^01.01.1900~3|^");
    WriteBytes(path, CityFile({minsk, moscow}));
    TMyCity db(path);
    const QDateTime changed = QFileInfo(path).lastModified();
    WriteBytes(path, CityFile({moscow, minsk}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(changed, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(db.ZoneAt(U("Москва"), 2000, 1, 1), 3.0);
    EXPECT_EQ(db.ZoneAt(U("Минск"), 2000, 1, 1), 2.0);
}

// Many different names turn a scanning database into an indexed one, with the same answers.
TEST(PlaceScan, ManyLookUpsSplitTheLines) {
    QStringList lines;
    for (int i = 0; i < 100; ++i) lines << U("Место%1=%1°^1°^01.01.1900~%2|^").arg(i).arg(i % 12);
    TMyCity db = TMyCity::FromBytes(CityFile(lines));
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(db.ZoneAt(U("МЕСТО%1").arg(i), 2000, 1, 1), double(i % 12)) << i;
        if (i < 10) EXPECT_FALSE(db.LinesSplit());
    }
    EXPECT_TRUE(db.LinesSplit());
}

}  // namespace
