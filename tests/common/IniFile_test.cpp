#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <unistd.h>

#include "IniFile.h"
#include "TextEncoding.h"
#include "TestEnv.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(IniFile, EveryValueTypeRoundTrips) {
    QTemporaryDir dir;
    const QString path = dir.filePath("round.ini");
    {
        IniFile ini(path);
        ini.WriteString("Main", "NamePlace", U("Санкт-Петербург"));
        ini.WriteInteger("Main", "Count", -42);
        ini.WriteBool("View", "Stars", true);
        ini.WriteBool("View", "Grid", false);
        ini.WriteFloat("Main", "Shirota", 53.9);
        EXPECT_TRUE(ini.UpdateFile());
    }
    const QByteArray text = ReadBytes(path);
    EXPECT_TRUE(text.contains("Stars=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("Grid=0\n")) << text.constData();
    EXPECT_TRUE(text.contains("Shirota=53.9\n")) << text.constData();

    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("main", "nameplace", "x"), U("Санкт-Петербург"));
    EXPECT_EQ(ini.ReadInteger("MAIN", "COUNT", 0), -42);
    EXPECT_TRUE(ini.ReadBool("View", "Stars", false));
    EXPECT_FALSE(ini.ReadBool("View", "Grid", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Main", "Shirota", 0), 53.9);
    // Defaults for what is missing or unreadable.
    EXPECT_EQ(ini.ReadString("Main", "Absent", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("Main", "NamePlace", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Nowhere", "X", true));
}

TEST(IniFile, HandEditedFileKeepsWhatItDoesNotKnow) {
    QTemporaryDir dir;
    const QString path = dir.filePath("edited.ini");
    WriteBytes(path,
               "; settings of the program\n\n"
               "[Zeta]\n"
               "; the place shown at start\n"
               "NamePlace=Минск\n"
               "UnknownKey=keep me\n"
               "[alpha]\n"
               "X=1\n"
               "\n"
               "; end of the settings\n");
    {
        IniFile ini(path);
        EXPECT_EQ(ini.Sections(), QStringList({"Zeta", "alpha"}));  // file order
        EXPECT_EQ(ini.ReadString("ZETA", "nameplace", ""), U("Минск"));
        ini.WriteString("zeta", "NAMEPLACE", U("Москва"));
        ini.WriteInteger("Alpha", "Y", 2);
    }  // written on destruction
    const QString text = QString::fromUtf8(ReadBytes(path));
    EXPECT_TRUE(text.contains("; settings of the program")) << text.toStdString();
    EXPECT_TRUE(text.contains("; the place shown at start")) << text.toStdString();
    EXPECT_TRUE(text.contains("UnknownKey=keep me")) << text.toStdString();
    EXPECT_TRUE(text.contains(U("NamePlace=Москва"))) << text.toStdString();
    EXPECT_TRUE(text.contains("[Zeta]") && text.contains("[alpha]")) << text.toStdString();
    EXPECT_LT(text.indexOf("[Zeta]"), text.indexOf("[alpha]"));
    EXPECT_TRUE(text.contains("Y=2")) << text.toStdString();
    // A comment after the last key has no entry to belong to and must still be written.
    EXPECT_TRUE(text.trimmed().endsWith("; end of the settings")) << text.toStdString();
}

TEST(IniFile, ReadsWindows1251Files) {
    QTemporaryDir dir;
    const QString path = dir.filePath("legacy.ini");
    // "Минск" and a section "Город" in Windows-1251.
    WriteBytes(path, "[\xc3\xee\xf0\xee\xe4]\r\nNamePlace=\xcc\xe8\xed\xf1\xea\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(U("Город"), "NamePlace", ""), U("Минск"));
}

TEST(IniFile, InterruptedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("crash.ini");
    const QByteArray old = "[Main]\nNamePlace=Old\n";
    WriteBytes(path, old);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            detail::BeforeAtomicRename = [] { ::_exit(3); };
            IniFile ini(path);
            ini.WriteString("Main", "NamePlace", "New");
            ini.UpdateFile();
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(IniFile(path).ReadString("Main", "NamePlace", ""), "Old");
}

TEST(IniFile, ValuesWithLineBreaksStayOneValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath("breaks.ini");
    {
        IniFile ini(path);
        ini.WriteString("Main", "Title", "one\n[Injected]\nkey=x");
    }
    IniFile ini(path);
    EXPECT_FALSE(ini.SectionExists("Injected"));
    EXPECT_EQ(ini.Sections(), QStringList({"Main"}));
}

// Each line is decoded on its own: one Windows-1251 line (here a comment) no longer turns the
// UTF-8 lines around it into mojibake; the file is written back in UTF-8.
TEST(IniFile, EncodingIsDecidedLineByLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.ini");
    WriteBytes(path, "; \xcf\xf0\xe8\xec\xe5\xf0\n"                       // "; Пример" in Windows-1251
                     "[Main]\nNamePlace=Минск\n"                          // UTF-8
                     "Old=\xcc\xe8\xed\xf1\xea\r\n");                    // "Минск" in Windows-1251
    {
        IniFile ini(path);
        EXPECT_TRUE(ini.Damage().isEmpty()) << ini.Damage().toStdString();
        EXPECT_EQ(ini.ReadString("Main", "NamePlace", ""), U("Минск"));
        EXPECT_EQ(ini.ReadString("Main", "Old", ""), U("Минск"));
        ini.WriteInteger("Main", "X", 1);
    }
    const QByteArray written = ReadBytes(path);
    EXPECT_TRUE(IsValidUtf8(written));
    EXPECT_TRUE(QString::fromUtf8(written).contains(U("; Пример"))) << written.constData();
    EXPECT_TRUE(QString::fromUtf8(written).contains(U("Old=Минск"))) << written.constData();
}

TEST(IniFile, TextsThatAreNoSettingsFile) {
    const struct { const char* name; QByteArray bytes; const char* problem; } rows[] = {
        {"empty", "", "файл пуст"},
        {"blanks and comments", "\r\n \n; only a comment\n# another\n", "файл пуст"},
        {"a zero byte", QByteArray("[Main]\nA=1\n\0\n", 13), "двоичные данные"},
        {"control characters", "[Main]\nA=\x01\x02\n", "двоичные данные"},
        {"cut inside a UTF-8 character", "[Main]\nNamePlace=\xd0\x9c\xd0", "посреди символа"},
        {"a line cut before its '='", "[Main]\nA=1\nNamePla", "строка 3"},
        {"an open section", "[Main]\nA=1\n[Obj10", "строка 3"},
        {"a key without a name", "[Main]\n=1\n", "строка 2"},
        {"a key without a name after a tab", "[Main]\n\t=1\n", "строка 2"},
        {"lone carriage returns end lines", "[Main]\rA=1\rjunk", "строка 3"},
        {"a no-break space is no blank", "\xc2\xa0[Main]\n", "строка 1"},
    };
    for (const auto& r : rows)
        EXPECT_TRUE(SettingsTextProblem(r.bytes).contains(U(r.problem)))
            << r.name << ": " << SettingsTextProblem(r.bytes).toStdString();
    const struct { const char* name; QByteArray bytes; } good[] = {
        {"keys before any section", "A=1\n[Main]\nB=2\n"},
        {"Windows line ends, 1251 text, no final line break", "[\xc3\xee\xf0\xee\xe4]\r\nNamePlace=\xcc\xe8\xed\xf1\xea"},
        {"a 1251 word at the end whose last byte would lead UTF-8", "[Main]\nA=\xcc\xe8\xed\xf1\xea"},
        {"empty value, blanks, tab", "[Main]\n  Key =\t\n[ Other ] ; note\n"},
        {"old Mac line ends", "[Main]\rA=1\r\r"},
    };
    for (const auto& r : good) EXPECT_EQ(SettingsTextProblem(r.bytes), QString()) << r.name;
}

// A file that cannot be used reads as its fallback and is never written over; one that is not
// a regular file is not even opened (a pipe would block).
TEST(IniFile, DamagedFileReadsAsItsFallbackAndIsNotWritten) {
    QTemporaryDir dir;
    const QString fallback = dir.filePath("fallback.ini");
    WriteBytes(fallback, "[Main]\nNamePlace=Default\n");
    const struct { const char* name; std::function<void(const QString&)> make; const char* damage; } rows[] = {
        {"binary", [](const QString& p) { WriteBytes(p, QByteArray("\0\0\0\x7f", 4)); }, "двоичные"},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, "папка"},
        {"a pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0644); }, "не обычный"},
        {"beyond 10 MB", [](const QString& p) { WriteBytes(p, "[Main]\nA=" + QByteArray(MaxSettingsFileSize, 'x')); },
         "10 МБ"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = dir.filePath(QString::fromLatin1(r.name) + ".ini");
        r.make(path);
        const QFileInfo before(path);
        {
            IniFile ini(path, fallback);
            EXPECT_TRUE(ini.Damage().contains(U(r.damage))) << ini.Damage().toStdString();
            EXPECT_EQ(ini.ReadString("Main", "NamePlace", ""), "Default");
            ini.WriteString("Main", "NamePlace", "Changed");
            EXPECT_FALSE(ini.UpdateFile());
        }
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.isDir(), before.isDir());
    }
    // A missing file reads as its fallback and is created from it on the first write.
    const QString missing = dir.filePath("missing.ini");
    {
        IniFile ini(missing, fallback);
        EXPECT_TRUE(ini.Damage().isEmpty());
        EXPECT_EQ(ini.FallbackUsed(), fallback);
        ini.WriteInteger("Main", "X", 1);
    }
    EXPECT_EQ(IniFile(missing).ReadString("Main", "NamePlace", ""), "Default");
}

}  // namespace
