// Settings of the chart model: loading "aspect.asp", "aspects5.ini" and "vaz50.ini" at
// construction, the start-up charts, and saving what changed.
#include <cmath>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>
#include <unistd.h>

#include "IniFile.h"
#include "LocalMoments.h"
#include "OrbFile.h"
#include "Registry.h"
#include "ShortText.h"
#include "Superman.h"
#include "swephexp.h"

namespace {

namespace K = SettingsKeys;

// A decimal number written with '.', or nothing. Digit grouping is not a number here: "1,000"
// would otherwise read as a thousand where the writer meant one.
bool ParseDotNumber(const QString& text, double& value) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The id after a section's prefix ("Obj101" -> 101), or false when it is not a decimal integer.
bool SectionId(const QString& section, const QString& prefix, int& id) {
    const int at = section.indexOf(prefix, 0, Qt::CaseInsensitive);
    bool ok = false;
    const QString rest = section.mid(at + prefix.size());
    // Digits only: the id is a plain decimal integer (no sign, blanks or hexadecimal).
    for (QChar ch : rest)
        if (!ch.isDigit()) return false;
    id = rest.toInt(&ok, 10);
    return ok;
}

QString FormSection(int screenWidth) {
    return K::SectionOf(K::WheelLeft, screenWidth).left(15);
}

}  // namespace

QString TManModel::MainIniPath() const {
    if (Setup_.ConfigDir.isEmpty()) return orvex::SettingsFilePath(QStringLiteral("vaz50.ini"));
    return QDir(Setup_.ConfigDir).filePath(QStringLiteral("vaz50.ini"));
}

QString TManModel::AspectIniPath() const {
    if (Setup_.ConfigDir.isEmpty()) return orvex::SettingsFilePath(QStringLiteral("aspects5.ini"));
    return QDir(Setup_.ConfigDir).filePath(QStringLiteral("aspects5.ini"));
}

QString TManModel::OrbFilePath() const {
    return QDir(Setup_.DataDir).filePath(QStringLiteral("aspect.asp"));
}

void TManModel::Initialize() {
    const TChangeScope scope(*this);
    if (Setup_.DataDir.isEmpty()) {
        // The program resolves the data directory before it builds a model; this is the
        // fallback for other callers, which find the reason in SetupError.
        const auto dir = orvex::DataDirectory();
        if (dir)
            Setup_.DataDir = *dir;
        else
            SetupError_ = dir.Error();
    }
    // Each file is read and parsed once.
    static constexpr const char* AspectSections[] = {K::AspectPrefix, nullptr};
    static constexpr const char* MainSections[] = {K::ObjectPrefix, K::LotPrefix, nullptr};
    const auto aspects = OpenSettingsFile(AspectIniPath(), AspectSections);
    LoadOrbsAndAspects(*aspects);
    const auto ini = OpenSettingsFile(MainIniPath(), MainSections);
    LoadMainSettings(*ini);
    // The ephemeris path (the star catalogue) is the data directory.
    swe_set_ephe_path(QDir::toNativeSeparators(Setup_.DataDir).toLocal8Bit().data());
    LoadObjectSections(*ini);
    ComputeStartCharts(*ini);
    LoadColors(*ini);
    SetViewFlags(K::ReadInteger(*ini, K::View));
    AspectMode = 1;
    MarkChanged(0);
    UpdateRotation();
}

namespace {

bool HasSectionWith(const orvex::IniFile& Ini, const char* Prefix) {
    for (const QString& sec : Ini.Sections())
        if (sec.contains(QLatin1String(Prefix), Qt::CaseInsensitive)) return true;
    return false;
}

// A free name beside the file that says what it is: "vaz50.ini.damaged", "vaz50.ini.damaged-2"...
QString AsideName(const QString& Path) {
    QString aside = Path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n) aside = Path + QStringLiteral(".damaged-%1").arg(n);
    return aside;
}

// Why files cannot be created in the folder of Path (it or the first existing folder above it
// is a file or cannot be written), or an empty text.
QString FolderProblem(const QString& Path) {
    QString dir = QFileInfo(Path).absolutePath();
    while (!QFileInfo::exists(dir) && QFileInfo(dir).absolutePath() != dir) dir = QFileInfo(dir).absolutePath();
    if (!QFileInfo(dir).isDir()) return QStringLiteral("«%1» - файл, а не папка").arg(dir);
    if (::access(QFile::encodeName(dir).constData(), W_OK) != 0)
        return QStringLiteral("в папку «%1» нельзя записывать").arg(dir);
    return QString();
}

QString StandInText(const orvex::IniFile& Ini) {
    return Ini.FallbackUsed().isEmpty()
               ? QStringLiteral("взяты встроенные значения по умолчанию")
               : QStringLiteral("вместо него взяты настройки по умолчанию из «%1»").arg(Ini.FallbackUsed());
}

}  // namespace

std::unique_ptr<orvex::IniFile> TManModel::OpenSettingsFile(const QString& Path, const char* const* NeededPrefixes) {
    const QString name = QFileInfo(Path).fileName();
    const QString defaults =
        Setup_.DataDir.isEmpty() ? QString() : QDir(Setup_.DataDir).filePath(QStringLiteral("defaults/") + name);
    auto ini = std::make_unique<orvex::IniFile>(Path, defaults);
    const bool exists = QFileInfo::exists(Path);
    if (ini->Damage().isEmpty() && exists && QFileInfo(defaults).isFile()) {
        // A file cut off at the end of a line reads well but lacks whole kinds of sections that
        // every file of the installation has (objects, lots, aspects): that is damage as well.
        const orvex::IniFile installed(defaults);
        for (const char* const* prefix = NeededPrefixes; *prefix; ++prefix)
            if (HasSectionWith(installed, *prefix) && !HasSectionWith(*ini, *prefix)) {
                ini->Refuse(QStringLiteral("в нём нет ни одного раздела «%1…»").arg(QLatin1String(*prefix)));
                break;
            }
    }
    if (!ini->Damage().isEmpty()) {
        QString kept = QStringLiteral("Он оставлен как есть, и настройки в него не записываются.");
        // A damaged regular file goes aside, so that the settings can be written anew and
        // nothing of the user's is lost; anything else (a folder, a device) stays where it is.
        const QFileInfo info(Path);
        if (info.isFile() && !info.isSymLink()) {
            const QString aside = AsideName(Path);
            if (QFile::rename(Path, aside)) {
                kept = QStringLiteral("Он переименован в «%1».").arg(QFileInfo(aside).fileName());
                // The installation's copy takes its place, so that whoever reads or writes the
                // settings next finds them whole.
                if (!ini->FallbackUsed().isEmpty()) QFile::copy(ini->FallbackUsed(), Path);
            }
        }
        FileWarnings_ << QStringLiteral("Файл настроек «%1» не читается: %2. %3 В программе %4.")
                             .arg(Path, ini->Damage(), kept, StandInText(*ini));
    } else if (!exists) {
        if (const QString why = FolderProblem(Path); !why.isEmpty())
            FileWarnings_ << QStringLiteral("Файл настроек «%1» нельзя создать: %2. В программе %3; изменения "
                                            "настроек не сохранятся.")
                                 .arg(Path, why, StandInText(*ini));
    }
    return ini;
}

QByteArray TManModel::ReadOrbBytes() {
    const QString path = OrbFilePath();
    const QString defaults = QDir(Setup_.DataDir).filePath(QStringLiteral("defaults/aspect.asp"));
    const auto installed = [&]() -> std::optional<QByteArray> {
        const QByteArray bytes = ReadOrbFile(defaults);
        return OrbFileProblem(bytes).isEmpty() ? std::optional<QByteArray>(bytes) : std::nullopt;
    };
    if (!QFileInfo::exists(path)) return installed().value_or(QByteArray(OrbFileSize, '\0'));
    const QFileInfo info(path);
    const QByteArray bytes = ReadOrbFile(path);
    const QString problem = !info.isFile()       ? QStringLiteral("это не обычный файл")
                            : !info.isReadable() ? QStringLiteral("нет прав на чтение")
                                                 : OrbFileProblem(bytes);
    if (problem.isEmpty()) return bytes;
    const auto standIn = installed();
    FileWarnings_ << QStringLiteral("Файл орбисов «%1» не читается: %2. Он оставлен как есть. В программе %3.")
                         .arg(path, problem,
                              standIn ? QStringLiteral("взяты орбисы по умолчанию из «%1»").arg(defaults)
                                      : QStringLiteral("все орбисы равны нулю"));
    return standIn.value_or(QByteArray(OrbFileSize, '\0'));
}

void TManModel::LoadOrbsAndAspects(const orvex::IniFile& ini) {
    const TOrbFileBuffer orbs = ReadOrbBytes();
    AspectDefs.clear();
    const QStringList sections = ini.Sections();
    for (int k = 0; k < sections.size(); ++k) {
        const QString& sec = sections[k];
        if (!sec.contains(QLatin1String(K::AspectPrefix), Qt::CaseInsensitive)) continue;
        TAspectDef def;
        def.Section = sec;
        const QString ugol = K::ReadText(ini, K::AspectAngle, sec);
        double angle = 400.0;
        def.Angle = ParseDotNumber(ugol, angle) ? angle : 400.0;
        def.Visible = K::ReadBool(ini, K::AspectVisible, sec);
        QString name = K::ReadText(ini, K::AspectName, sec);
        if (name.isEmpty()) name = ugol;
        def.Name = orvex::LeftCodePoints(name, 20);
        def.Color = K::ReadInteger(ini, K::AspectColor, sec);
        def.LineStyle = K::ReadInteger(ini, K::AspectLineStyle, sec) == 0 ? 0 : 2;
        bool ok = false;
        const int n = K::ReadText(ini, K::AspectNumber, sec).trimmed().toInt(&ok, 10);
        def.Number = ok ? n : -1;
        // Block k serves the k-th section; the file has 25 blocks, later sections get none.
        def.Orbs = OrbBlock(orbs, k);
        AspectDefs.push_back(std::move(def));
    }
}

void TManModel::LoadMainSettings(const orvex::IniFile& ini) {
    FontName = K::ReadText(ini, K::FontName);
    FontSize = K::ReadInteger(ini, K::FontSize);
    FontCharset = K::ReadInteger(ini, K::FontCharset);
    AstroFontSize = K::ReadInteger(ini, K::AstroFontSize);

    const QString form = FormSection(Setup_.ScreenWidth);
    WheelRect.Left = K::ReadInteger(ini, K::WheelLeft, form);
    WheelRect.Top = K::ReadInteger(ini, K::WheelTop, form);
    WheelRect.Right = K::ReadInteger(ini, K::WheelRight, form);
    WheelRect.Bottom = K::ReadInteger(ini, K::WheelBottom, form);
    if (WheelRect.Right == 0) {
        // No stored placement: a wheel as tall as the panel, centred horizontally.
        const int w = Setup_.PanelWidth, h = Setup_.PanelHeight;
        WheelRect.Left = Setup_.PanelLeft + w / 2 - std::min(w, h) / 2;
        WheelRect.Right = w;
        WheelRect.Bottom = h;
    }

    ViewFlags = 0;
    CountStars = K::ReadBool(ini, K::CountStars);
    ShowStars = K::ReadBool(ini, K::ShowStars);
    for (int d = 0; d < K::StarOrbs.Count; ++d) {
        const QString text = K::ReadText(ini, K::StarOrbs, {}, d);
        double v = 0.0;
        // Not a number: the orb of the class; a number no orb can be: the key's default.
        StarOrbs[d] = !ParseDotNumber(text, v)      ? (4 - d) * 10 / 60.0
                      : K::InRange(K::StarOrbs, v) ? v
                                                   : K::StarOrbs.DefaultText().toDouble();
    }
}

void TManModel::LoadObjectSections(const orvex::IniFile& ini) {
    ObjectDefs.clear();
    Aspects.clear();
    Lots.clear();
    for (const QString& sec : ini.Sections()) {
        int id = 0;
        const QLatin1String objectPrefix(K::ObjectPrefix), lotPrefix(K::LotPrefix);
        if (sec.contains(objectPrefix, Qt::CaseInsensitive)) {
            if (!SectionId(sec, objectPrefix, id)) continue;
            TObjectDef def;
            def.Name = orvex::LeftCodePoints(K::ReadText(ini, K::ObjectName, sec), 50);
            def.Visible = K::ReadBool(ini, K::ObjectVisible, sec);
            def.InAspects = K::ReadBool(ini, K::ObjectInAspects, sec);
            ObjectDefs[id] = def;
        } else if (sec.contains(lotPrefix, Qt::CaseInsensitive)) {
            if (!SectionId(sec, lotPrefix, id)) continue;
            LoadLot(ini, sec, id);
        }
    }
}

void TManModel::LoadLot(const orvex::IniFile& ini, const QString& Section, int Id) {
    TLotDef lot;
    lot.Id = Id;
    lot.InAspects = K::ReadBool(ini, K::LotInAspects, Section);
    lot.Visible = K::ReadBool(ini, K::LotVisible, Section);
    lot.Kategory = K::ReadInteger(ini, K::LotCategory, Section);
    lot.Category = lot.Kategory == 1 ? 6 : lot.Kategory == 2 ? 7 : 8;
    lot.EngineBody = lot.Kategory;
    lot.Symbol = orvex::LeftCodePoints(K::ReadText(ini, K::LotSymbol, Section), 5);
    lot.Motion = ' ';
    lot.Longitude = -1.0;
    lot.ByGender = K::ReadBool(ini, K::LotByGender, Section);
    for (int i = 0; i < (lot.ByGender ? 6 : 3); ++i) lot.Refs[i] = K::ReadInteger(ini, K::LotRefs, Section, i);
    TObjectDef def;
    def.Name = orvex::LeftCodePoints(K::ReadText(ini, K::LotName, Section), 50);
    def.InAspects = lot.InAspects;
    def.Visible = lot.Visible;
    ObjectDefs[Id] = def;
    // A second section with the same id replaces the first.
    for (auto& l : Lots)
        if (l.Id == Id) {
            l = std::move(lot);
            return;
        }
    Lots.push_back(std::move(lot));
    // Chart 1 may already exist (a lot added later): it takes part at once.
    if (TChartRec* c = Chart(1); c && Lots.back().InAspects && Lots.back().Visible)
        c->AspectObjects.push_back(Id);
}

void TManModel::ComputeStartCharts(const orvex::IniFile& ini) {
    ChartCount = 0;
    NewChartRec(0, KindNatal);
    SetNodeFlags(0, K::ReadInteger(ini, K::NodeFlags));
    AddChart(KindNatal);

    // The start-up place's coordinates are read in the user's number format and, failing that,
    // with a decimal point: the shipped default and the event data dialog write "53.9", which a
    // comma locale would otherwise take for no number and put every start-up chart at 0°, 0°.
    // A number that is no coordinate at all (beyond the poles or beyond 180°) gives the key's
    // default, the shipped place's coordinate, rather than a chart for a place that cannot exist.
    const auto coordinate = [&](const K::TKey& key) {
        const QString text = K::ReadText(ini, key).trimmed();
        bool ok = false;
        double v = QLocale().toDouble(text, &ok);
        if (!ok && !ParseDotNumber(text, v)) return 0.0;
        return K::InRange(key, v) ? v : key.DefaultText().toDouble();
    };
    const double lat = coordinate(K::StartLatitude);
    const double lon = coordinate(K::StartLongitude);
    const QString placeName = orvex::LeftCodePoints(K::ReadText(ini, K::StartPlace), 80);
    TPlaceRec place{};
    orvex::SetShortText(place.Name, placeName);
    // "Now" is one instant, shown in the place's own zone whatever the computer's zone is.
    const QDateTime now = Setup_.Now.isValid() ? Setup_.Now : QDateTime::currentDateTimeUtc();
    const orvex::TLocalTime local = orvex::LocalTimeAt(now, place, Setup_.Zones);
    const QDate date = local.Date;
    const QTime time = local.Time;
    for (int row : {1, 0}) {
        if (Setup_.ComputeStartCharts)
            SetChartData(row, KindNatal, date.year(), date.month(), date.day(), time.hour(), time.minute(),
                         time.second(), 0, lat, lon, local.Zone, placeName, ChartKindName(KindNatal), 0);
        else
            StoreChartData(row, KindNatal, date.year(), date.month(), date.day(), time.hour(), time.minute(),
                           time.second(), 0, lat, lon, local.Zone, placeName, ChartKindName(KindNatal), 0);
    }
}

void TManModel::LoadColors(const orvex::IniFile& ini) {
    Colors.ColorKantik = K::ReadInteger(ini, K::ColorKantik);
    Colors.ColorhoI = K::ReadInteger(ini, K::ColorhoI);
    Colors.ColorhoIV = K::ReadInteger(ini, K::ColorhoIV);
    Colors.ColorhoVII = K::ReadInteger(ini, K::ColorhoVII);
    Colors.ColorhoX = K::ReadInteger(ini, K::ColorhoX);
    Colors.ColorOther = K::ReadInteger(ini, K::ColorOther);
    for (int k = 0; k < K::ColorPo.Count; ++k) Colors.ColorPo[k] = K::ReadInteger(ini, K::ColorPo, {}, k);
    LineWidths.WMon = K::ReadInteger(ini, K::LineWidthScreen);
    LineWidths.WPrin = K::ReadInteger(ini, K::LineWidthPrint);
    LineWidths.WFlPrin = K::ReadBool(ini, K::LineWidthPrintOn);
}

void TManModel::SaveSettings() {
    if (ChangeBits == 0) return;
    const int bits = ChangeBits;
    const auto changed = [bits](const K::TKey& key) { return (bits & key.ChangeBit) != 0; };
    if (changed(K::AspectVisible)) {
        orvex::IniFile ini(AspectIniPath());
        for (const TAspectDef& def : AspectDefs) {
            const QString sec = def.Section.isEmpty() ? K::SectionOf(K::AspectVisible, def.Number) : def.Section;
            K::WriteBool(ini, K::AspectVisible, def.Visible, sec);
        }
        ini.UpdateFile();
    }
    if (bits & ChangeBit::Orbs) {
        std::vector<TOrbTable> tables;
        for (const TAspectDef& def : AspectDefs) tables.push_back(def.Orbs);
        WriteOrbFile(OrbFilePath(), tables);  // a failed write is ignored
    }
    orvex::IniFile ini(MainIniPath());
    if (changed(K::LotVisible))
        for (const TLotDef& lot : Lots) K::WriteBool(ini, K::LotVisible, lot.Visible, K::SectionOf(K::LotVisible, lot.Id));
    if (changed(K::ObjectVisible))
        for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id)
            K::WriteBool(ini, K::ObjectVisible, ObjectVisible(id), K::SectionOf(K::ObjectVisible, id));
    if (changed(K::View)) K::WriteInteger(ini, K::View, ViewFlags);
    if (changed(K::CountStars)) K::WriteBool(ini, K::CountStars, CountStars);
    if (changed(K::ShowStars)) K::WriteBool(ini, K::ShowStars, ShowStars);
    if (changed(K::StarOrbs))
        for (int d = 0; d < K::StarOrbs.Count; ++d)
            K::WriteText(ini, K::StarOrbs, QStringLiteral("%1").arg(StarOrbs[d], 5, 'f', 3), {}, d);
    if (changed(K::ObjectInAspects))
        for (const auto& [id, def] : ObjectDefs)
            if (id < 300) K::WriteBool(ini, K::ObjectInAspects, def.InAspects, K::SectionOf(K::ObjectInAspects, id));
    if (changed(K::NodeFlags))
        if (const TChartRec* c = Chart(1)) K::WriteInteger(ini, K::NodeFlags, c->NodeFlags);
    if (changed(K::AstroFontSize)) K::WriteInteger(ini, K::AstroFontSize, AstroFontSize);
    if (changed(K::LineWidthScreen)) K::WriteInteger(ini, K::LineWidthScreen, LineWidths.WMon);
    if (changed(K::LineWidthPrint)) K::WriteInteger(ini, K::LineWidthPrint, LineWidths.WPrin);
    if (changed(K::LineWidthPrintOn)) K::WriteBool(ini, K::LineWidthPrintOn, LineWidths.WFlPrin);
    ini.UpdateFile();
    MarkChanged(0);
}

void TManModel::SaveLayout(orvex::IniFile& Ini) const {
    K::WriteInteger(Ini, K::ColorKantik, Colors.ColorKantik);
    K::WriteInteger(Ini, K::ColorhoI, Colors.ColorhoI);
    K::WriteInteger(Ini, K::ColorhoIV, Colors.ColorhoIV);
    K::WriteInteger(Ini, K::ColorhoVII, Colors.ColorhoVII);
    K::WriteInteger(Ini, K::ColorhoX, Colors.ColorhoX);
    K::WriteInteger(Ini, K::ColorOther, Colors.ColorOther);
    K::WriteInteger(Ini, K::AspectMode, AspectMode);
    const QString form = FormSection(Setup_.ScreenWidth);
    K::WriteInteger(Ini, K::WheelRight, WheelRect.Right, form);
    K::WriteInteger(Ini, K::WheelLeft, WheelRect.Left, form);
    K::WriteInteger(Ini, K::WheelTop, WheelRect.Top, form);
    K::WriteInteger(Ini, K::WheelBottom, WheelRect.Bottom, form);
    for (int k = 0; k < K::ColorPo.Count; ++k) K::WriteInteger(Ini, K::ColorPo, Colors.ColorPo[k], {}, k);
}

void TManModel::SaveLayout() const {
    orvex::IniFile ini(MainIniPath());
    SaveLayout(ini);
    ini.UpdateFile();
}
