// The settings files of the chart model: "aspects5.ini", "aspect.asp" and "vaz50.ini" read at
// construction with their defaults and fallbacks, damaged files, and what saving writes.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <QRandomGenerator>
#include <cmath>

#include "IniFile.h"
#include "model_fixture.h"
#include "../common/TestEnv.h"

namespace {

const QByteArray StarsOff = "[Main]\nSC=0\n";

// A file of the installation as shipped in the source tree's data/.
QByteArray ShippedFile(const char* name) {
    QFile f(qEnvironmentVariable("ORVEX_SOURCE_DIR") + "/data/" + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ModelFiles, MissingFilesGiveDefaults) {
    TModelFiles files;
    TManModel m(files.Setup());
    EXPECT_TRUE(m.AspectDefs.empty());
    EXPECT_TRUE(m.Aspects.empty());
    EXPECT_EQ(m.FontName, "Times New Roman");
    EXPECT_EQ(m.FontSize, 12);
    EXPECT_EQ(m.AstroFontSize, 10);
    EXPECT_TRUE(m.CountStars);
    EXPECT_TRUE(m.ShowStars);
    for (double orb : m.StarOrbs) EXPECT_DOUBLE_EQ(orb, 0.2);
    EXPECT_EQ(m.ViewFlags, 0);
    EXPECT_EQ(m.AspectMode, 1);
    EXPECT_EQ(m.ChangeBits, 0);
    EXPECT_EQ(m.Colors.ColorKantik, 0xFFFF00);
    EXPECT_EQ(m.Colors.ColorhoX, 0x0000FF);
    EXPECT_EQ(m.Colors.ColorOther, 0xFF0000);
    EXPECT_EQ(m.LineWidths.WMon, 1);
    // No stored wheel: as tall as the 800 x 600 panel, centred horizontally.
    EXPECT_EQ(m.WheelRect.Left, 100);
    EXPECT_EQ(m.WheelRect.Top, 0);
    EXPECT_EQ(m.WheelRect.Right, 800);
    EXPECT_EQ(m.WheelRect.Bottom, 600);
    // The start-up chart: Minsk at the given moment, row 0 its copy.
    ASSERT_NE(m.Chart(1), nullptr);
    ASSERT_NE(m.Chart(0), nullptr);
    EXPECT_EQ(m.ChartCount, 1);
    EXPECT_DOUBLE_EQ(m.Chart(1)->Place.Latitude, 53.9);
    EXPECT_DOUBLE_EQ(m.Chart(1)->Place.Longitude, 27.6);
    EXPECT_EQ(m.Chart(1)->NodeFlags, 2);
    EXPECT_EQ(m.ChartTitle(1), "Гороскоп рождения");
    EXPECT_DOUBLE_EQ(m.Chart(0)->Moment.JD, m.Chart(1)->Moment.JD);
    EXPECT_GE(m.Chart(1)->Object(101)->Longitude, 0.0);
}

TEST(ModelFiles, AspectDefinitionsAndTheirOrbBlocks) {
    TModelFiles files;
    files.WriteConfig("vaz50.ini", StarsOff);
    files.WriteConfig("aspects5.ini",
                      "[Aspect0]\nN=0\nUgol=120\nName=Трин\nColor=255\nTypLin=0\nvisible=1\n"
                      "[Other]\nUgol=1\n"
                      "[aspect2]\nN=2\nUgol=90\nName=\nTypLin=5\nvisible=0\n"
                      "[Aspect3]\nN=x\nUgol=abc\nName=Очень длинное имя аспекта для проверки\n"
                      "[Aspect4]\n"
                      "[Aspect5]\nN=5\nUgol=1,000\n");
    std::vector<TOrbTable> blocks;
    for (int k = 0; k < 25; ++k) blocks.push_back(UniformOrbs(10 * (k + 1)));
    files.WriteData("aspect.asp", PackOrbFile(blocks));
    TManModel m(files.Setup());

    struct Row {
        const char* name;
        int number;
        double angle;
        const char* title;
        bool visible;
        int lineStyle;
        int orb;  // minutes: the block of the section's position in the file
    };
    const Row rows[] = {
        {"complete", 0, 120, "Трин", true, 0, 10},
        {"empty name takes Ugol, TypLin 5 is dotted, block 2 after a foreign section", 2, 90, "90", false, 2, 30},
        {"Ugol not a number, N not a number, name cut to 20", -1, 400, "Очень длинное имя ас", true, 0, 40},
        {"no keys at all", -1, 400, "400", true, 0, 50},
        {"digit grouping is not a number", 5, 400, "1,000", true, 0, 60},
    };
    ASSERT_EQ(m.AspectDefs.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TAspectDef& d = m.AspectDefs[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(d.Number, rows[i].number);
        EXPECT_DOUBLE_EQ(d.Angle, rows[i].angle);
        EXPECT_EQ(d.Name, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(d.Visible, rows[i].visible);
        EXPECT_EQ(d.LineStyle, rows[i].lineStyle);
        EXPECT_EQ(d.Orbs[3][4][0], rows[i].orb);
    }
    EXPECT_EQ(m.AspectDefs[0].Color, 255);
}

TEST(ModelFiles, OrbFileLayoutAndShortFile) {
    std::vector<TOrbTable> blocks(2, TOrbTable{});
    blocks[1][2][3][1] = -300;  // block 1, column 2, category 3, variant 1
    blocks[1][11][11][0] = 0x1234;
    const QByteArray bytes = PackOrbFile(blocks);
    ASSERT_EQ(bytes.size(), 14400);
    const int at = 576 + 48 * 2 + 4 * 3 + 2;
    EXPECT_EQ(uint8_t(bytes[at]), uint8_t(-300 & 0xFF));
    EXPECT_EQ(uint8_t(bytes[at + 1]), uint8_t((-300 >> 8) & 0xFF));
    EXPECT_EQ(uint8_t(bytes[576 + 48 * 11 + 4 * 11]), 0x34);
    EXPECT_EQ(uint8_t(bytes[576 + 48 * 11 + 4 * 11 + 1]), 0x12);
    EXPECT_EQ(OrbBlock(bytes, 1)[2][3][1], -300);
    EXPECT_EQ(OrbBlock(bytes, 1), blocks[1]);

    // One byte short: every orb is zero, so only exact aspects can be found.
    TModelFiles files;
    files.WriteConfig("vaz50.ini", StarsOff);
    files.WriteConfig("aspects5.ini", "[Aspect0]\nN=0\nUgol=120\n");
    std::vector<TOrbTable> full(25, UniformOrbs(600));
    files.WriteData("aspect.asp", PackOrbFile(full).left(14399));
    TManModel m(files.Setup());
    ASSERT_EQ(m.AspectDefs.size(), 1u);
    EXPECT_EQ(m.AspectDefs[0].Orbs, TOrbTable{});
}

TEST(ModelFiles, MainSettingsFallbacks) {
    TModelFiles files;
    files.WriteConfig("vaz50.ini",
                      "[Main]\nSC=0\nSV=0\nSO0=abc\nSO1=0.5\nSO2=\nView=0\nTCount=1\nFontAstroSize=14\n"
                      "ColorPo3=123\nWMon=3\n"
                      "[Form1024]\nLeftMain=5\nTopMain=6\nWidthMain=505\nHeightMain=406\n"
                      "[Form1280]\nLeftMain=50\nTopMain=60\nWidthMain=650\nHeightMain=660\n"
                      "[GrebX1]\nG1=101\n[Greb7001]\nName=Жребий\nKategory=2\nMySimvol=ABCDEFG\nG1=201\nG2=102\nG3=101\nG4=105\n"
                      "[Greb7002]\nman_woman=1\nG1=201\nG2=101\nG3=102\nG4=201\nG5=104\nG6=101\nVisible=1\nAspect=1\n");
    TManModel m(files.Setup());
    EXPECT_FALSE(m.CountStars);
    EXPECT_FALSE(m.ShowStars);
    EXPECT_NEAR(m.StarOrbs[0], 40.0 / 60.0, 1e-12);  // "abc": 40'
    EXPECT_DOUBLE_EQ(m.StarOrbs[1], 0.5);
    EXPECT_NEAR(m.StarOrbs[2], 20.0 / 60.0, 1e-12);  // empty text is not a number either
    EXPECT_DOUBLE_EQ(m.StarOrbs[3], 0.2);            // absent: the default text "0.2"
    EXPECT_EQ(m.Chart(1)->NodeFlags, 1);
    EXPECT_EQ(m.Chart(0)->NodeFlags, 1);
    EXPECT_EQ(m.Chart(1)->Object(113)->EngineBody, 10);  // mean node
    EXPECT_EQ(m.Chart(1)->Object(115)->EngineBody, 13);  // osculating Lilith
    EXPECT_EQ(m.AstroFontSize, 14);
    EXPECT_EQ(m.Colors.ColorPo[2], 123);
    EXPECT_EQ(m.LineWidths.WMon, 3);
    EXPECT_EQ(m.WheelRect.Left, 5);
    EXPECT_EQ(m.WheelRect.Right, 505);
    EXPECT_EQ(m.WheelRect.Bottom, 406);

    // The non-decimal "GrebX1" is skipped; the two lots keep their file order.
    ASSERT_EQ(m.Lots.size(), 2u);
    const TLotDef& a = m.Lots[0];
    EXPECT_EQ(a.Id, 7001);
    EXPECT_EQ(a.Category, 7);
    EXPECT_EQ(a.Symbol, "ABCDE");
    EXPECT_FALSE(a.ByGender);
    EXPECT_EQ(a.Refs[2], 101);
    EXPECT_EQ(a.Refs[3], -1);  // G4 is read only for gender lots
    EXPECT_EQ(m.ObjectName(7001), "Жребий");
    const TLotDef& b = m.Lots[1];
    EXPECT_EQ(b.Category, 8);
    EXPECT_EQ(b.Symbol, "G");
    EXPECT_EQ(b.Refs[5], 101);

    TManSetup wide = files.Setup();
    wide.ScreenWidth = 1280;
    TManModel w(wide);
    EXPECT_EQ(w.WheelRect.Left, 50);
    EXPECT_EQ(w.WheelRect.Bottom, 660);
}

TEST(ModelFiles, StartPlaceIsReadInTheUsersNumberFormatOrWithAPoint) {
    struct Row {
        const char* name;
        const char* shirota;
        const char* dolgota;
        double latitude, longitude;
    };
    const Row rows[] = {
        {"decimal comma of the locale read", "55,75", "37,5", 55.75, 37.5},
        {"decimal point as the dialog and the defaults write it", "53.9", "27.6", 53.9, 27.6},
        {"neither is a number", "x", "1.2.3", 0.0, 0.0},
        {"the poles and 180° are coordinates", "-90", "180", -90.0, 180.0},
        {"beyond the poles or beyond 180°: the shipped place's", "90,5", "-180,25", 53.9, 27.6},
    };
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TModelFiles files;
        files.WriteConfig("vaz50.ini", QByteArray("[Main]\nSC=0\nShirota=") + r.shirota + "\nDolgota=" + r.dolgota +
                                           "\nNamePlace=Москва\n");
        TManModel m(files.Setup());
        EXPECT_DOUBLE_EQ(m.Chart(1)->Place.Latitude, r.latitude);
        EXPECT_DOUBLE_EQ(m.Chart(1)->Place.Longitude, r.longitude);
    }
    QLocale::setDefault(saved);
}

// Each settings file empty, cut in half, or replaced by random bytes: the model still comes up
// with a computed chart 1.
TEST(ModelFiles, DamagedFilesNeverBreakConstruction) {
    const QByteArray mainIni = StarsOff + ObjectSections() +
                               "[Greb7001]\nG1=201\nG2=102\nG3=101\nVisible=1\nAspect=1\n";
    const QByteArray aspectIni = "[Aspect0]\nN=0\nUgol=120\n[Aspect1]\nN=1\nUgol=60\n";
    const QByteArray orbs = PackOrbFile(std::vector<TOrbTable>(25, UniformOrbs(300)));
    QRandomGenerator random(20240501);
    QByteArray garbage(5000, '\0');
    for (char& c : garbage) c = char(random.bounded(256));

    const char* names[] = {"vaz50.ini", "aspects5.ini", "aspect.asp"};
    for (int which = 0; which < 3; ++which)
        for (int damage = 0; damage < 3; ++damage) {
            QByteArray files3[3] = {mainIni, aspectIni, orbs};
            QByteArray& target = files3[which];
            target = damage == 0 ? QByteArray() : damage == 1 ? target.left(target.size() / 2) : garbage;
            SCOPED_TRACE(std::string(names[which]) + " damage " + std::to_string(damage));
            TModelFiles files;
            files.WriteConfig("vaz50.ini", files3[0]);
            files.WriteConfig("aspects5.ini", files3[1]);
            files.WriteData("aspect.asp", files3[2]);
            TManModel m(files.Setup());
            ASSERT_NE(m.Chart(1), nullptr);
            EXPECT_TRUE(std::isfinite(m.Chart(1)->Moment.JD));
            EXPECT_GE(m.Chart(1)->Object(101)->Longitude, 0.0);
            for (const TRealAspect& a : m.Aspects) EXPECT_GE(a.AspectNo, 0);
            if (which == 2) {
                for (const TAspectDef& d : m.AspectDefs) EXPECT_EQ(d.Orbs, TOrbTable{}) << "short or wrong-size orb file";
            }
        }
}

TEST(ModelFiles, SaveWritesOnlyWhatChanged) {
    TModelFiles files;
    const QByteArray original =
        "; kept comment\n[Main]\nSC=0\nView=0\nTCount=2\nSO0=0.2\n[Foreign]\nKey=Value\n" + ObjectSections() +
        "[Greb7001]\nVisible=1\nG1=201\n";
    files.WriteConfig("vaz50.ini", original);
    files.WriteConfig("aspects5.ini", "[Aspect0]\nN=0\nUgol=120\nvisible=1\n[Aspect1]\nN=1\nUgol=60\nvisible=1\n");
    TManModel m(files.Setup());

    // Nothing changed: nothing is written (a deleted file stays deleted).
    QFile::remove(QDir(files.Config()).filePath("vaz50.ini"));
    m.SaveSettings();
    EXPECT_FALSE(QFile::exists(QDir(files.Config()).filePath("vaz50.ini")));
    files.WriteConfig("vaz50.ini", original);

    // Only the view flags changed: only "View" differs afterwards.
    m.SetViewFlags(5);
    EXPECT_EQ(m.ChangeBits, ChangeBit::View);
    m.SaveSettings();
    EXPECT_EQ(m.ChangeBits, 0);
    {
        orvex::IniFile before(QDir(files.Config()).filePath("unused.ini"));
        before.LoadData(original);
        const orvex::IniFile after(QDir(files.Config()).filePath("vaz50.ini"));
        EXPECT_EQ(after.Sections(), before.Sections());
        for (const QString& sec : before.Sections()) {
            EXPECT_EQ(after.Keys(sec), before.Keys(sec)) << sec.toStdString();
            for (const QString& key : before.Keys(sec)) {
                const QString want = (sec == "Main" && key == "View") ? "5" : before.ReadString(sec, key, "");
                EXPECT_EQ(after.ReadString(sec, key, "?"), want) << sec.toStdString() << "/" << key.toStdString();
            }
        }
        EXPECT_TRUE(files.ReadConfig("vaz50.ini").contains("; kept comment"));
    }

    // Star orbs, node flags, object aspects and aspect visibility.
    m.SetStarOrbs({0.5, 1.25, 0.2, 0.0});
    m.SetNodeFlags(1, 3);
    m.SetObjectInAspects(105, false);
    m.AspectDefs[1].Visible = false;
    m.MarkChanged(ChangeBit::StarOrbs | ChangeBit::ObjectAspects | ChangeBit::AspectVisibility);
    m.SaveSettings();
    const orvex::IniFile main(QDir(files.Config()).filePath("vaz50.ini"));
    EXPECT_EQ(main.ReadString("Main", "SO0", ""), "0.500");
    EXPECT_EQ(main.ReadString("Main", "SO1", ""), "1.250");
    EXPECT_EQ(main.ReadString("Main", "SO3", ""), "0.000");
    EXPECT_EQ(main.ReadInteger("Main", "TCount", 0), 3);
    EXPECT_EQ(main.ReadInteger("Obj105", "Aspect", 1), 0);
    EXPECT_EQ(main.ReadInteger("Obj106", "Aspect", 0), 1);
    EXPECT_EQ(main.ReadString("Foreign", "Key", ""), "Value");
    EXPECT_TRUE(files.ReadConfig("vaz50.ini").contains("; kept comment"));
    const orvex::IniFile aspects(QDir(files.Config()).filePath("aspects5.ini"));
    EXPECT_EQ(aspects.ReadInteger("Aspect1", "visible", 1), 0);
    EXPECT_EQ(aspects.ReadInteger("Aspect0", "visible", 0), 1);

    // Orb tables: the whole file rewritten from the definitions.
    m.AspectDefs[0].Orbs = UniformOrbs(77);
    m.MarkChanged(ChangeBit::Orbs);
    m.SaveSettings();
    QFile asp(QDir(files.Data()).filePath("aspect.asp"));
    ASSERT_TRUE(asp.open(QIODevice::ReadOnly));
    EXPECT_EQ(asp.readAll(), PackOrbFile({m.AspectDefs[0].Orbs, m.AspectDefs[1].Orbs}));

    // Lot and point visibility, the stars switches, the glyph size and the line widths.
    m.Lots[0].Visible = false;
    m.ObjectDefs[118].Visible = false;
    m.CountStars = true;
    m.ShowStars = false;
    m.AstroFontSize = 16;
    m.LineWidths = {2, 3, true};
    m.MarkChanged(ChangeBit::LotVisibility | ChangeBit::PointVisibility | ChangeBit::Stars |
                  ChangeBit::AstroFontSize | ChangeBit::LineWidths);
    m.SaveSettings();
    const orvex::IniFile last(QDir(files.Config()).filePath("vaz50.ini"));
    EXPECT_EQ(last.ReadInteger("Greb7001", "Visible", 1), 0);
    EXPECT_EQ(last.ReadInteger("Obj118", "Visible", 1), 0);
    EXPECT_EQ(last.ReadInteger("Obj117", "Visible", 0), 1);
    EXPECT_EQ(last.ReadInteger("Obj101", "Visible", 0), 1);
    EXPECT_EQ(last.ReadInteger("Main", "SC", 0), 1);
    EXPECT_EQ(last.ReadInteger("Main", "SV", 1), 0);
    EXPECT_EQ(last.ReadInteger("Main", "FontAstroSize", 0), 16);
    EXPECT_EQ(last.ReadInteger("Main", "WMon", 0), 2);
    EXPECT_EQ(last.ReadInteger("Main", "WPrin", 0), 3);
    EXPECT_EQ(last.ReadInteger("Main", "WFlPrin", 0), 1);
    EXPECT_EQ(last.ReadInteger("Greb7001", "G1", 0), 201);
}

TEST(ModelFiles, SaveLayoutWritesColoursModeAndWheel) {
    TModelFiles files;
    files.WriteConfig("vaz50.ini", StarsOff);
    TManModel m(files.Setup());
    m.Colors.ColorKantik = 0x010203;
    m.Colors.ColorPo[12] = 77;
    m.AspectMode = 5;
    m.WheelRect = {10, 20, 610, 620};
    m.SaveLayout();
    const orvex::IniFile ini(QDir(files.Config()).filePath("vaz50.ini"));
    EXPECT_EQ(ini.ReadInteger("Main", "ColorKantik", 0), 0x010203);
    EXPECT_EQ(ini.ReadInteger("Main", "ColorPo13", 0), 77);
    EXPECT_EQ(ini.ReadInteger("Main", "typeAspect", 0), 5);
    EXPECT_EQ(ini.ReadInteger("Form1024", "LeftMain", 0), 10);
    EXPECT_EQ(ini.ReadInteger("Form1024", "TopMain", 0), 20);
    EXPECT_EQ(ini.ReadInteger("Form1024", "WidthMain", 0), 610);
    EXPECT_EQ(ini.ReadInteger("Form1024", "HeightMain", 0), 620);
    EXPECT_EQ(ini.ReadInteger("Main", "SC", 1), 0);  // untouched keys stay
}

// A damaged settings file is never read as if it were empty: the model warns naming the file,
// takes the installation's copy (defaults/ in the data directory) in its place and keeps the
// damaged bytes, moved aside to "<name>.damaged" where it is a regular file.
TEST(ModelFiles, DamagedFilesAreReplacedByTheInstallationsCopyAndKept) {
    const QByteArray shippedMain = ShippedFile("defaults/vaz50.ini");
    const QByteArray shippedAspects = ShippedFile("defaults/aspects5.ini");
    const QByteArray shippedOrbs = ShippedFile("aspect.asp");
    ASSERT_FALSE(shippedMain.isEmpty());
    QRandomGenerator random(20261213);
    const auto randomBytes = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b) c = char(random.bounded(256));
        return b;
    };
    QByteArray oversized = shippedMain;
    while (oversized.size() <= orvex::MaxSettingsFileSize) oversized += "; padding padding padding padding padding\n";
    const QByteArray cutInCharacter = shippedMain.left(shippedMain.indexOf("Минск") + 3);  // inside "и"
    const QByteArray cutInLine = shippedMain.left(shippedMain.indexOf("[Greb7003]") + 5);    // "[Greb"
    const QByteArray withoutLots = shippedMain.left(shippedMain.indexOf("[Greb7001]"));     // at a line's end

    struct Row {
        const char* name;
        const char* file;  // config: vaz50.ini / aspects5.ini, data: aspect.asp
        QByteArray bytes;
        const char* why;   // part of the warning
    };
    const Row rows[] = {
        {"empty settings", "vaz50.ini", QByteArray(), "файл пуст"},
        {"blank lines and comments only", "vaz50.ini", "\n  \n; nothing\n", "файл пуст"},
        {"binary", "vaz50.ini", randomBytes(4000), "двоичные данные"},
        {"cut inside a character", "vaz50.ini", cutInCharacter, "посреди символа"},
        {"cut inside a line", "vaz50.ini", cutInLine, "строка"},
        {"cut before the lots", "vaz50.ini", withoutLots, "Greb"},
        {"beyond 10 MB", "vaz50.ini", oversized, "больше 10 МБ"},
        {"aspects empty", "aspects5.ini", QByteArray(), "файл пуст"},
        {"aspects binary", "aspects5.ini", randomBytes(3000), "двоичные данные"},
        {"orbs short", "aspect.asp", shippedOrbs.left(14399), "14399"},
        {"orbs random", "aspect.asp", randomBytes(14400), "орбис"},
        {"orbs too long", "aspect.asp", shippedOrbs + "x", "длиннее"},
    };
    // What the installation's copy gives.
    TModelFiles reference;
    reference.WriteConfig("vaz50.ini", shippedMain);
    reference.WriteConfig("aspects5.ini", shippedAspects);
    reference.WriteData("aspect.asp", shippedOrbs);
    const TManModel intact(reference.Setup());
    ASSERT_TRUE(intact.FileWarnings().isEmpty()) << intact.FileWarnings().join('\n').toStdString();
    ASSERT_GT(intact.Lots.size(), 0u);
    ASSERT_EQ(intact.AspectDefs.size(), 25u);

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TModelFiles files;
        files.WriteData("defaults/vaz50.ini", shippedMain);
        files.WriteData("defaults/aspects5.ini", shippedAspects);
        files.WriteData("defaults/aspect.asp", shippedOrbs);
        files.WriteConfig("vaz50.ini", shippedMain);
        files.WriteConfig("aspects5.ini", shippedAspects);
        files.WriteData("aspect.asp", shippedOrbs);
        const bool orbs = QByteArray(r.file) == "aspect.asp";
        const QString path = QDir(orbs ? files.Data() : files.Config()).filePath(QString::fromLatin1(r.file));
        if (orbs) files.WriteData(r.file, r.bytes);
        else files.WriteConfig(r.file, r.bytes);

        TManModel m(files.Setup());
        ASSERT_EQ(m.FileWarnings().size(), 1) << m.FileWarnings().join('\n').toStdString();
        const QString warning = m.FileWarnings().front();
        EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QString::fromUtf8(r.why))) << warning.toStdString();
        // The installation's settings in its place.
        EXPECT_EQ(m.Lots.size(), intact.Lots.size());
        ASSERT_EQ(m.AspectDefs.size(), intact.AspectDefs.size());
        EXPECT_EQ(m.AspectDefs[0].Orbs, intact.AspectDefs[0].Orbs);
        EXPECT_EQ(m.Aspects.size(), intact.Aspects.size());
        // Nothing of the user's is lost: the ini files go aside, the orb file stays.
        const QString kept = orbs ? path : path + ".damaged";
        EXPECT_EQ(orvex::test::ReadBytes(kept), r.bytes);
        // Saving writes the settings anew and leaves the damaged bytes alone.
        m.SetViewFlags(m.ViewFlags ^ 1);
        m.SaveSettings();
        EXPECT_EQ(orvex::test::ReadBytes(kept), r.bytes);
    }
}

// Paths that are not files at all: a folder in the file's place, a settings folder that is a
// file. Nothing is moved or written; the warning says so.
TEST(ModelFiles, SettingsPathsThatAreNoFiles) {
    TModelFiles files;
    files.WriteData("defaults/vaz50.ini", ShippedFile("defaults/vaz50.ini"));
    QDir(files.Config()).mkpath("vaz50.ini");
    TManModel m(files.Setup());
    ASSERT_EQ(m.FileWarnings().size(), 1);
    EXPECT_TRUE(m.FileWarnings()[0].contains("папка")) << m.FileWarnings()[0].toStdString();
    EXPECT_GT(m.Lots.size(), 0u);
    EXPECT_TRUE(QFileInfo(QDir(files.Config()).filePath("vaz50.ini")).isDir());

    TModelFiles other;
    other.WriteData("defaults/vaz50.ini", ShippedFile("defaults/vaz50.ini"));
    other.WriteConfig("plain", "x");
    TManSetup s = other.Setup();
    s.ConfigDir = QDir(other.Config()).filePath("plain");
    TManModel n(s);
    ASSERT_EQ(n.FileWarnings().size(), 2);  // both ini files
    EXPECT_GT(n.Lots.size(), 0u);
    EXPECT_EQ(orvex::test::ReadBytes(QDir(other.Config()).filePath("plain")), "x");
}

// A value outside the range its dialog or command allows is replaced by the key's default, never
// by 0 or by the value itself.
TEST(ModelFiles, ValuesOutsideTheirRangeGiveTheDefault) {
    const struct { const char* key; const char* text; std::function<double(const TManModel&)> value; double expected; } rows[] = {
        {"FontAstroSize", "0", [](const TManModel& m) { return m.AstroFontSize; }, 10},
        {"FontAstroSize", "-5", [](const TManModel& m) { return m.AstroFontSize; }, 10},
        {"FontAstroSize", "100000", [](const TManModel& m) { return m.AstroFontSize; }, 10},
        {"FontAstroSize", "200", [](const TManModel& m) { return m.AstroFontSize; }, 200},
        {"WMon", "100000", [](const TManModel& m) { return m.LineWidths.WMon; }, 1},
        {"WMon", "0", [](const TManModel& m) { return m.LineWidths.WMon; }, 1},
        {"WPrin", "100", [](const TManModel& m) { return m.LineWidths.WPrin; }, 100},
        {"Shirota", "91", [](const TManModel& m) { return m.Chart(1)->Place.Latitude; }, 53.9},
        {"Dolgota", "-200", [](const TManModel& m) { return m.Chart(1)->Place.Longitude; }, 27.6},
        {"SO1", "-1", [](const TManModel& m) { return m.StarOrbs[1]; }, 0.2},
        {"SO2", "181", [](const TManModel& m) { return m.StarOrbs[2]; }, 0.2},
        {"TCount", "9", [](const TManModel& m) { return m.Chart(1)->NodeFlags; }, 2},
        {"View", "16", [](const TManModel& m) { return m.ViewFlags; }, 0},
        {"ColorKantik", "-1", [](const TManModel& m) { return m.Colors.ColorKantik; }, 0xFFFF00},
        {"ColorPo3", "16777216", [](const TManModel& m) { return m.Colors.ColorPo[2]; }, 0},
        {"FontSize", "0", [](const TManModel& m) { return m.FontSize; }, 12},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.text);
        TModelFiles files;
        files.WriteConfig("vaz50.ini", StarsOff + r.key + "=" + r.text + "\n");
        const TManModel m(files.Setup());
        EXPECT_DOUBLE_EQ(r.value(m), r.expected);
    }
    // A stored wheel beyond any screen: the wheel is placed from the panel instead.
    TModelFiles files;
    files.WriteConfig("vaz50.ini", StarsOff + "[Form1024]\nLeftMain=5\nTopMain=6\nWidthMain=100000\nHeightMain=406\n");
    const TManModel m(files.Setup());
    EXPECT_EQ(m.WheelRect.Right, 800);
    EXPECT_EQ(m.WheelRect.Bottom, 600);
}

}  // namespace
