// The shipped settings of the installation ("defaults/vaz50.ini", "defaults/aspects5.ini",
// "aspect.asp") read by the chart model the way a first start reads them: an empty settings
// folder, the build's data directory. Also: the orb file and the aspect definitions are
// rebuilt byte for byte from their text sources by the generator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "Superman.h"

namespace {

QString DataDir() { return qEnvironmentVariable("ORVEX_DATA_DIR", QStringLiteral(ORVEX_TEST_DATA_DIR)); }
QString SourceDir() {
    return qEnvironmentVariable("ORVEX_SOURCE_DIR", QStringLiteral(ORVEX_TEST_SOURCE_DIR));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedSettings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A first start: the settings folder holds the installation's defaults as shipped.
        Config = new QTemporaryDir;
        for (const char* name : {"vaz50.ini", "aspects5.ini"})
            QFile::copy(DataDir() + "/defaults/" + name, Config->filePath(name));
        TManSetup s;
        s.ConfigDir = Config->path();
        s.DataDir = DataDir();
        s.PanelWidth = 800;
        s.PanelHeight = 600;
        s.Now = QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);
        Model = new TManModel(s);
    }
    static void TearDownTestSuite() {
        delete Model;
        delete Config;
    }
    static QTemporaryDir* Config;
    static TManModel* Model;
};
QTemporaryDir* ShippedSettings::Config = nullptr;
TManModel* ShippedSettings::Model = nullptr;

constexpr int Red = 0x0000FF, Black = 0x000000, Green = 0x008000, Blue = 0xFF0000,
              Violet = 0x800080, Yellow = 0x00C0E0, Grey = 0x808080;

}  // namespace

TEST_F(ShippedSettings, AspectDefinitionsInOrderWithExactAngles) {
    struct Row {
        double angle;
        int color;
        bool dotted;
        bool visible;
    } rows[25] = {
        {120, Red, false, true},        {60, Red, false, true},
        {150, Red, true, false},        {30, Red, true, false},
        {90, Black, false, true},       {180, Black, false, true},
        {135, Black, true, false},      {45, Black, true, false},
        {72, Green, false, false},      {108, Green, false, false},
        {144, Green, true, false},      {36, Green, true, false},
        {40, Blue, false, false},       {100, Blue, false, false},
        {80, Blue, true, false},        {20, Blue, true, false},
        {51.428571, Violet, false, false},  {102.857143, Violet, false, false},
        {154.285714, Violet, true, false},  {25.714286, Violet, true, false},
        {32.727273, Yellow, false, false},  {65.454545, Yellow, false, false},
        {98.181818, Yellow, true, false},   {16.363636, Yellow, true, false},
        {0, Grey, false, true},
    };
    ASSERT_EQ(Model->AspectDefs.size(), 25u);
    for (int n = 0; n < 25; ++n) {
        const TAspectDef& d = Model->AspectDefs[n];
        SCOPED_TRACE("aspect " + std::to_string(n));
        EXPECT_EQ(d.Number, n);
        EXPECT_EQ(d.Section, QStringLiteral("Aspect%1").arg(n));
        EXPECT_DOUBLE_EQ(d.Angle, rows[n].angle);
        EXPECT_EQ(d.Color, rows[n].color);
        EXPECT_EQ(d.LineStyle, rows[n].dotted ? 2 : 0);
        EXPECT_EQ(d.Visible, rows[n].visible);
        EXPECT_FALSE(d.Name.isEmpty());
    }
    // Harmonic angles are 360/7 and 360/11 multiples to the written precision.
    EXPECT_NEAR(Model->AspectDefs[16].Angle, 360.0 / 7, 5e-7);
    EXPECT_NEAR(Model->AspectDefs[23].Angle, 360.0 / 22, 5e-7);
}

TEST_F(ShippedSettings, OrbsFollowThePractice) {
    // Orbs in degrees by the model's own rule (mean of two bodies, smaller with a cusp).
    struct Row {
        const char* what;
        int aspect, column, catA, catB;
        double orb;
    } rows[] = {
        {"natal Sun-Moon conjunction", 24, 0, 0, 0, 10.0},
        {"natal Sun-Saturn trine", 0, 0, 0, 2, 7.0},
        {"natal Moon-Asc opposition", 5, 0, 0, 5, 5.0},
        {"natal Fortune-Sun conjunction", 24, 0, 6, 0, 3.0},
        {"natal Mercury-Venus septile", 16, 0, 1, 1, 0.75},
        {"transit to Sun conjunction", 24, 1, 0, 0, 2.0},
        {"directions square", 4, 10, 0, 0, 0.8},
        {"solar return opposition", 5, 4, 0, 0, 5.0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Model->AspectOrb(r.aspect, r.column, r.catA, r.catB, 0), r.orb, 1e-9) << r.what;
    // Every aspect, column and used category has an orb; natal orbs are the widest.
    for (int a = 0; a < 25; ++a)
        for (int c = 0; c < 12; ++c)
            for (int g = 0; g <= 8; ++g) {
                const auto& o = Model->AspectDefs[a].Orbs;
                EXPECT_GT(o[c][g][0], 0) << a << " " << c << " " << g;
                EXPECT_LE(o[c][g][0], o[0][g][0]) << a << " " << c << " " << g;
                EXPECT_EQ(o[c][g][0], o[c][g][1]);
            }
}

TEST_F(ShippedSettings, OrbFileAndAspectDefinitionsRebuildFromTheirSources) {
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral("python3"),
            {SourceDir() + "/tools/aspects/build_aspects.py", "--out", out.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray built = ReadAll(out.path() + "/aspect.asp");
    EXPECT_EQ(built.size(), 14400);
    EXPECT_TRUE(built == ReadAll(SourceDir() + "/data/aspect.asp"));
    EXPECT_TRUE(built == ReadAll(SourceDir() + "/data/defaults/aspect.asp"));
    EXPECT_TRUE(ReadAll(out.path() + "/defaults/aspects5.ini") ==
                ReadAll(SourceDir() + "/data/defaults/aspects5.ini"));
}

TEST_F(ShippedSettings, MainSection) {
    EXPECT_EQ(Model->Charts[1]->Place.Latitude, 53.9);
    EXPECT_EQ(Model->Charts[1]->Place.Longitude, 27.6);
    // Ascendant on the left, longitudes counter-clockwise.
    EXPECT_EQ(Model->ViewFlags, 7);
    EXPECT_EQ(Model->Colors.ColorKantik, 0xFFFF00);
    EXPECT_EQ(Model->Colors.ColorhoI, 0x0000FF);
    EXPECT_EQ(Model->Colors.ColorOther, 0xFF0000);
    EXPECT_EQ(Model->LineWidths.WMon, 1);
    EXPECT_TRUE(Model->CountStars);
    EXPECT_TRUE(Model->ShowStars);
    // Brighter stars get wider orbs.
    EXPECT_GT(Model->StarOrbs[0], Model->StarOrbs[1]);
    EXPECT_GT(Model->StarOrbs[1], Model->StarOrbs[2]);
    EXPECT_GT(Model->StarOrbs[2], Model->StarOrbs[3]);
    EXPECT_GT(Model->StarOrbs[3], 0.0);
}

TEST_F(ShippedSettings, ObjectsHaveRussianNames) {
    struct Row {
        int id;
        const char* name;
        bool visible;
    } rows[] = {{101, "Солнце", true},   {102, "Луна", true},     {110, "Плутон", true},
                {112, "Хирон", true},    {113, "Северный узел", true},
                {114, "Южный узел", true}, {115, "Лилит", true}, {117, nullptr, false},
                {118, nullptr, false},   {119, nullptr, false},   {120, nullptr, false}};
    for (const Row& r : rows) {
        ASSERT_TRUE(Model->ObjectDefs.count(r.id)) << r.id;
        const TObjectDef& d = Model->ObjectDefs.at(r.id);
        if (r.name) EXPECT_EQ(d.Name, QString::fromUtf8(r.name)) << r.id;
        EXPECT_EQ(d.Visible, r.visible) << r.id;
    }
    for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                   116, 117, 118, 119, 120, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                   212}) {
        ASSERT_TRUE(Model->ObjectDefs.count(id)) << id;
        const QString name = Model->ObjectDefs.at(id).Name;
        EXPECT_FALSE(name.isEmpty()) << id;
        EXPECT_LE(name.size(), 50) << id;
    }
}

TEST_F(ShippedSettings, LotsUseKnownObjectsAndEarlierLots) {
    ASSERT_GE(Model->Lots.size(), 20u);
    std::set<int> known;
    for (int id = 101; id <= 120; ++id) known.insert(id);
    for (int id = 201; id <= 212; ++id) known.insert(id);
    int byGender = 0, visible = 0;
    for (const TLotDef& lot : Model->Lots) {
        SCOPED_TRACE("lot " + std::to_string(lot.Id));
        EXPECT_GE(lot.Id, 7000);
        EXPECT_LE(lot.Id, 8999);
        const int used = lot.ByGender ? 6 : 3;
        for (int i = 0; i < used; ++i) EXPECT_TRUE(known.count(lot.Refs[i])) << lot.Refs[i];
        for (int i = used; i < 6; ++i) EXPECT_EQ(lot.Refs[i], -1);
        byGender += lot.ByGender;
        visible += lot.Visible;
        ASSERT_TRUE(Model->ObjectDefs.count(lot.Id));
        EXPECT_FALSE(Model->ObjectDefs.at(lot.Id).Name.isEmpty());
        known.insert(lot.Id);  // later lots may use this one
    }
    EXPECT_GE(byGender, 1);
    EXPECT_LT(visible, static_cast<int>(Model->Lots.size()) / 2);
    // The Lot of Fortune: Asc + Moon - Sun by day.
    const TLotDef& fortune = Model->Lots.front();
    EXPECT_EQ(fortune.Id, 7001);
    EXPECT_EQ(fortune.Refs[0], 201);
    EXPECT_EQ(fortune.Refs[1], 102);
    EXPECT_EQ(fortune.Refs[2], 101);
    EXPECT_TRUE(fortune.Visible);
}
