#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

#include "IniFile.h"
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

}  // namespace
