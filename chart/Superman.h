// The chart model: the set of charts, their computed objects, the object, aspect and lot
// definitions read from the settings files, and the aspects found. QtCore only: the chart
// widget TMan owns one model and follows it through the signals below, as do the other windows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include "DerivedCharts.h"
#include "SettingsKeys.h"
#include "sferon.h"

namespace orvex {
class IniFile;
class TZoneSource;
}

// A rectangle and a line segment in widget pixels, written by the wheel layout.
struct TRectI {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TLineI {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// Object ids: one numbering for charts, settings, menus and information windows.
namespace ObjectIds {
inline constexpr int FirstBody = 101, LastBody = 116;   // Sun .. body 116
inline constexpr int FirstPoint = 117, LastPoint = 120; // tabulated points
inline constexpr int FirstCusp = 201, LastCusp = 212;   // house cusps I..XII
inline constexpr int FirstThird1 = 213, LastThird2 = 236;
inline constexpr int FirstStar = 2000, LastStar = 4999;
inline constexpr int FirstLot = 7000, LastLot = 8999;
}  // namespace ObjectIds

// Chart kinds 1..14; 14 is the lunar-station ring.
inline constexpr int KindNatal = 1;
inline constexpr int KindTransit = 2;
inline constexpr int KindLunarRing = 14;
inline constexpr int MaxChartRow = 7;  // rows 1..7 may be in use

// View flag bits (ViewFlags, the "View" setting).
constexpr int kViewAlignAsc = 1;       // turn the wheel to the reference chart's Ascendant
constexpr int kViewMirrored = 2;       // longitudes run counter-clockwise
constexpr int kViewStartLeft = 4;      // the start point is on the left
constexpr int kViewLunarRing = 8;      // the ring of the 28 lunar stations is present

// Node variant bits (a chart's NodeFlags, the "TCount" setting).
constexpr int kNodeMean = 1;           // mean lunar node, else the true node
constexpr int kLilithMean = 2;         // mean Lilith, else the osculating apogee

// Aspect search bits (AspectMode): which pairs of charts are searched.
constexpr int kAspectsChartOne = 1;          // chart 1 with itself
constexpr int kAspectsFurtherCharts = 2;     // each further chart with itself
constexpr int kAspectsChartOneWithFurther = 4;  // chart 1 with each further chart

// One body, point or cusp of one chart. A lot definition (TLotDef) has the same head so that it
// can stand in a chart's list of aspect objects and be drawn like an object.
struct TChartObject {
    int Id = 0;
    double Longitude = -1.0;  // [0, 360); negative: not available, takes part in no aspect
    double Latitude = 0.0;
    double Declination = 0.0;
    double Speed = 0.0;       // degrees per day
    int Category = 0;         // orb category 0..8
    // Screen layout written by the wheel (bodies, points and lots).
    TRectI AspectDot;         // dot on the edge of the aspect disc
    TRectI RingDot;           // dot on the inner edge of the chart's ring
    // Screen layout written by the wheel (cusps).
    TLineI CuspLine;          // inner end to outer end
    TLineI ThirdLine1;        // first intermediate house point
    TLineI ThirdLine2;        // second intermediate house point
    bool InAspects = false;
    bool Visible = false;     // not used for cusps
    QString Symbol;           // glyph text: one glyph-font byte code as a QChar, or a cusp name
    TRectI LabelRect;         // where Symbol is drawn and hit-tested
    char Motion = ' ';        // 'R' retrograde, 'S' stationary, ' ' direct
    int EngineBody = 0;       // body code for GetKoord
    double DrawLongitude = 0.0;
};

// A lot (Arabic part): a "Greb" section of the main settings file.
struct TLotDef : TChartObject {
    int Kategory = 3;                           // ini value; Category is derived from it
    std::array<int, 6> Refs{-1, -1, -1, -1, -1, -1};  // object ids: A,B,C and, by gender, A,B,C
    bool ByGender = false;                      // the second triple applies to women's charts
};

// An object definition: a section "Obj"+id or "Greb"+id of the main settings file.
struct TObjectDef {
    QString Name;        // at most 50 characters
    bool InAspects = false;
    bool Visible = false;
};

// Orbs in minutes of arc by aspect column, orb category and variant.
using TOrbTable = std::array<std::array<std::array<int16_t, 2>, 12>, 12>;

// An aspect definition: a section "Aspect"+n of "aspects5.ini" and its block of "aspect.asp".
struct TAspectDef {
    int Number = -1;        // key "N"; -1 when missing or not a decimal integer
    QString Section;        // the section it was read from; its "visible" key is saved there
    QString Name;           // at most 20 characters
    double Angle = 400.0;   // 400 when "Ugol" is not a number (never matches)
    bool Visible = true;
    int Color = 0;          // 0x00BBGGRR
    uint8_t LineStyle = 0;  // 0 solid, 2 dotted
    TOrbTable Orbs{};
};

// One fixed star near a chart's objects.
struct TStarRec {
    double Longitude = 0.0, Latitude = 0.0, Declination = 0.0, Distance = 0.0;
    TRectI LabelRect;       // written by the wheel
    QString Name;           // at most 20 characters
    int Class = -1;         // brightness class 0..3
};

// One aspect found between two objects of one or two charts.
struct TRealAspect {
    int AspectNo = -1;
    int IdA = 0, RowA = 0;
    int X1 = 0, Y1 = 0;     // end on the aspect circle (screen), set by SetLineEnds
    int IdB = 0, RowB = 0;
    int X2 = 0, Y2 = 0;
};

// The eight numbers of the chronocrator window.
struct TChronoNumbers {
    int YearOfLife = 0;
    int CycleBody = 0;
    int Cycle14 = 0;
    int Cycle24A = 0;
    int Cycle24B = 0;
    uint8_t Cycle5 = 0;
    int Month30 = 0;
    int Day14 = 0;
};

// One chart (one row of the chart set).
struct TChartRec {
    TMomentRec Moment{};
    TPlaceRec Place{};
    QString Family = QStringLiteral(" ");   // at most 100 characters
    QString Topic;                          // at most 100 characters
    int Gender = 0;                         // 0 man, 1 woman
    bool Night = false;
    int Kind = KindNatal;
    std::array<TChartObject, 20> Objects;   // ids 101..120
    std::array<TChartObject, 12> Cusps;     // ids 201..212
    int HouseSystem = 2;
    bool AspectsOn = false;
    int NodeFlags = kLilithMean;            // kNodeMean, kLilithMean
    std::vector<int> AspectObjects;         // ids of the objects, cusps and lots searched for aspects
    std::vector<TStarRec> Stars;            // sorted by longitude
    int HousesMode = 2;                     // 2 houses on, 1 off
    orvex::TDerivedInfo Derived;            // target and results of a derived kind (3..13)

    // The body, point or cusp with that id, or nullptr.
    TChartObject* Object(int Id);
    const TChartObject* Object(int Id) const;
};

// Colours of the wheel (0x00BBGGRR), read from and saved to "vaz50.ini".
struct TWheelColors {
    int ColorKantik = 0xFFFF00;
    int ColorhoI = 0x0000FF, ColorhoIV = 0x0000FF, ColorhoVII = 0x0000FF, ColorhoX = 0x0000FF;
    int ColorOther = 0xFF0000;
    std::array<int, 13> ColorPo{};          // "ColorPo1".."ColorPo13", by chart kind
    int ColorChart1Bodies = 0x008000;       // fixed
    int ColorChart1Points = 0xFF0000;       // fixed
    int ColorStars = 0xFF0000;              // fixed
};

// Aspect line widths.
struct TLineWidths {
    int WMon = 1;
    int WPrin = 1;
    bool WFlPrin = false;
};

// Where the model finds its files and how big the screen is. An empty ConfigDir means the
// program's settings folder (bare file names, first filled from the installation's defaults); an
// empty DataDir means the data directory named by the registry.
struct TManSetup {
    QString ConfigDir;       // folder of "vaz50.ini" and "aspects5.ini"
    QString DataDir;         // folder of "aspect.asp", the star catalogue and "defaults/"
    int ScreenWidth = 1024;  // selects the "Form"+width section
    int PanelWidth = 0;      // client size of the panel the wheel is placed in
    int PanelHeight = 0;
    int PanelLeft = 0;
    // The start-up instant (its UTC offset or zone says which instant; the charts show it in the
    // start-up place's zone); invalid: now.
    QDateTime Now;
    // Zones of named places on a date (the place database); none: every place keeps its zone.
    // Owned by the caller and alive as long as the model.
    const orvex::TZoneSource* Zones = nullptr;
    // False: rows 0 and 1 hold the start-up moment and place but are not computed until a caller
    // sets them (the headless commands, which replace chart 1 at once).
    bool ComputeStartCharts = true;
};


// Motion mark of a body or point: for body 111 'R' when it stands more than 100° from the Sun;
// for the others ' ' when unavailable, 'S' when |Speed| < 1/600 °/day, 'R' when negative.
char MotionMarkOf(int Id, double Longitude, double Speed, double SunLongitude);

// A longitude as a position within its sign: reduced below 30° and written as a plain degree
// value, as hints and position texts show it.
QString WithinSignText(double Longitude);

// Name of chart kind 1..13 ("" for 14 and unknown kinds).
QString ChartKindName(int Kind);
// Aspect column used when chart 1 is searched against a chart of that kind.
int AspectColumnOfKind(int Kind);
// Name of house system 1..11 ("Кох" .. "Равнодомная от МС"; "" for other numbers).
QString HouseSystemName(int System);
// The chart's house system as computed: its name, and inside the polar circles, where Koch and
// Placidus cannot be built and Porphyry's houses stand in, that as well.
QString HouseSystemTitle(const TChartRec& Chart);

// What the wheel shows, as a plain value: the charts, the lots, the aspects found with their
// definitions, and the view state and colours. The model is one; a copy can be laid out and
// drawn at another size (printing, export) without touching the layout fields of the model's
// own records, which the screen hit-tests.
struct TChartSet {
    int ViewFlags = 0;
    double Rotation = 0.0;
    int ChartCount = 0;
    bool ShowStars = true;
    bool ShowHouseThirds = false;
    TRectI WheelRect;
    std::array<std::optional<TChartRec>, 8> Charts;  // row 0 the natal copy, rows 1..ChartCount
    std::vector<TLotDef> Lots;                          // in file order
    std::vector<TAspectDef> AspectDefs;                 // in file order; position = number
    std::vector<TRealAspect> Aspects;                   // in the order found
    std::array<TLineI, 12> OuterCuspLine{};             // written by the wheel
    TWheelColors Colors;
    TLineWidths LineWidths;

    // User charts: ChartCount less the lunar-station ring.
    int VisibleChartCount() const;
    bool HasLunarRing() const;
    TChartRec* Chart(int Row);               // nullptr for an empty or invalid row
    const TChartRec* Chart(int Row) const;
    TLotDef* Lot(int Id);
    const TLotDef* Lot(int Id) const;
    // The body, point, cusp or lot with that id of chart Row (lots: chart 1), or nullptr.
    const TChartObject* ObjectOf(int Row, int Id) const;

    // What: 1 longitude, 8 latitude, 2 declination, 4 speed. -1 on failure.
    double GetObjectValue(int Row, int Id, int What) const;
    // Intermediate point Part (1 or 2) of the house starting at Cusp; -1 with houses off.
    double HousePoint(int Row, int Cusp, int Part) const;
};

class TManModel : public QObject, public TChartSet {
    Q_OBJECT
public:
    // Loads the settings and computes the start-up charts for the setup's moment.
    explicit TManModel(const TManSetup& Setup = {}, QObject* Parent = nullptr);
    ~TManModel() override;

    // ---- chart set ----
    bool AddChart(int Kind);
    bool AddLunarRing();
    bool RemoveChart(int Row);
    void RemoveExtraCharts();
    void NewChartRec(int Row, int Kind);
    // False (nothing changed) when Row is neither an existing user chart nor the next one that
    // AddChart can still make.
    bool SetChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day, uint16_t Hour,
                      uint16_t Minute, uint16_t Second, int Calendar, double Latitude,
                      double Longitude, double TimeZone, const QString& PlaceName,
                      const QString& Topic, int Gender);
    void SetFamily(int Row, const QString& Text);
    void SetHouseSystem(int Row, int System);
    void SetHousesMode(int Row, int Mode);
    void SetNodeFlags(int Row, int Flags);

    // ---- computation ----
    void RecomputeChart(int Row);
    void ComputePositions(int Row, double JD);
    void ComputeBody(int Row, int Id, double JD);
    void ComputeDayNight(int Row);
    void ComputeLots(int Row);
    void RecomputeOtherCharts(int EditedRow);
    void UpdateRotation();
    void ComputeStars(int Row);
    void FreeStars(int Row);
    TMomentRec SolarReturn(const TMomentRec& Moment) const;
    TChronoNumbers ChronoNumbers(int Row) const;
    // Glyph is empty when no eclipse maximum lies within 3 days; Moment is then unchanged.
    void NextEclipse(int Row, TMomentRec& Moment, QString& Glyph) const;
    TMomentRec DayMoment(int Row) const;

    // ---- aspects ----
    void RebuildAspectObjects(int Row);
    void RebuildAllAspectObjects();
    double AspectOrb(int Index, int Column, int CategoryA, int CategoryB, int Variant) const;
    int FindAspect(int Column, const TChartObject& A, const TChartObject& B) const;
    bool AspectExists(int FromIndex, int IdA, int RowB, int IdB, int RowA) const;
    void CollectAspects(int Column, int RowA, int RowB);
    void RecomputeAspects();
    void SetAspectMode(int Flags);
    // Whether the aspect definition numbered Number is drawn (searched); false when there is
    // none. Setting it changes the definition only: the caller searches the aspects again.
    bool AspectVisible(int Number) const;
    void SetAspectVisible(int Number, bool Value);

    // ---- view and settings ----
    void SetViewFlags(int Flags);
    void SetWheelRect(const TRectI& Rect);
    void SetShowHouseThirds(bool Value);
    void SetColors(const TWheelColors& Value);
    void SetLineWidths(const TLineWidths& Value);
    void SetAstroFontSize(int Size);
    // The chart whose data the caption and the information windows show (1-based).
    void SetActiveChart(int Row);
    int ActiveChart() const { return ActiveChart_; }
    void SetReferenceChart(int Row);
    void SetShowStars(bool Value);
    void SetCountStars(bool Value);
    void SetStarOrbs(const std::array<double, 4>& Orbs);
    void MarkChanged(int Bits);
    void SaveSettings();
    // Writes the colours, AspectMode and WheelRect into the main settings file.
    void SaveLayout(orvex::IniFile& Ini) const;
    void SaveLayout() const;

    // ---- object definitions ----
    const TObjectDef* ObjectDef(int Id) const;
    bool ObjectInAspects(int Id) const;
    bool ObjectVisible(int Id) const;
    QString ObjectName(int Id) const;
    void SetObjectInAspects(int Id, bool Value);

    // ---- texts ----
    QString ChartTitle(int Row) const;
    QString ChartCaption(int Row) const;
    QString ChartFamily(int Row) const;
    QString ChartDateText(int Row) const;
    QString ChartTimeText(int Row) const;
    QString WeekdayText(int Row) const;
    QString SolarDayText(int Row) const;
    QString LunarDayText(int Row) const;
    QString ObjectPositionText(const TChartObject& Object) const;

    // ---- files ----
    QString MainIniPath() const;     // "vaz50.ini" in the settings folder
    QString AspectIniPath() const;   // "aspects5.ini" in the settings folder
    QString OrbFilePath() const;     // "aspect.asp" in the data directory
    const TManSetup& Setup() const { return Setup_; }

    // ---- state ----
    // Read freely; change through the operations above, which tell the views. The chart set
    // itself (charts, lots, aspects, view state, colours) is the TChartSet base.
    int AspectMode = 1;
    int ChangeBits = 0;
    bool CountStars = true;
    std::array<double, 4> StarOrbs{0.2, 0.2, 0.2, 0.2};
    int ReferenceChart = 1;
    std::map<int, TObjectDef> ObjectDefs;               // by id

    // Fonts as values: the control font and the glyph font "orvex5".
    QString FontName = QStringLiteral("Times New Roman");
    int FontSize = 12;
    int FontCharset = 204;
    int AstroFontSize = 10;

    // Empty, or why the setup could not be completed (the data directory is unknown).
    const QString& SetupError() const { return SetupError_; }
    // Settings files that could not be used as they stand (damaged, unreadable, too large, or in
    // a folder that cannot hold them), one Russian text per file saying what was done instead;
    // the program shows them.
    const QStringList& FileWarnings() const { return FileWarnings_; }

signals:
    // Each is emitted at most once per operation, after the operation has finished; changed()
    // follows any of the others, for views that only repaint.
    void chartChanged(int Row);        // data or computed values of the chart in Row
    void chartSetChanged();            // charts added, removed or moved to other rows
    void aspectsChanged();             // the list of aspects found was rebuilt
    void viewChanged();                // view flags, rotation, reference chart, wheel rectangle, star display, font size
    void colorsChanged();              // wheel colours or line widths
    void settingsChanged(int Bits);    // change bits newly marked (ChangeBit)
    void activeChartChanged(int Row);
    void changed();

private:
    // Collects what an operation changed and emits it when the outermost operation ends.
    class TChangeScope {
    public:
        explicit TChangeScope(TManModel& Model) : M(Model) { ++M.Depth_; }
        ~TChangeScope() {
            if (--M.Depth_ == 0) M.Flush();
        }
        TChangeScope(const TChangeScope&) = delete;
        TChangeScope& operator=(const TChangeScope&) = delete;

    private:
        TManModel& M;
    };
    struct TPending {
        unsigned Rows = 0;  // bit per row
        bool ChartSet = false, Aspects = false, View = false, Colors = false, Active = false;
        int SettingsBits = 0;
        bool Any() const { return Rows || ChartSet || Aspects || View || Colors || Active || SettingsBits; }
    };
    void NoteChart(int Row);
    void NoteChartSet();
    void NoteAspects();
    void NoteView();
    void NoteColors();
    void Flush();

    void Initialize();
    // Opens one of the model's settings files with the installation's copy (defaults/ in the
    // data directory) standing in for a missing or damaged one; a damaged file is moved aside
    // where it can be, and a warning is noted.
    std::unique_ptr<orvex::IniFile> OpenSettingsFile(const QString& Path, const char* const* NeededPrefixes);
    QByteArray ReadOrbBytes();
    void LoadOrbsAndAspects(const orvex::IniFile& Ini);
    void LoadMainSettings(const orvex::IniFile& Ini);
    void LoadObjectSections(const orvex::IniFile& Ini);
    void LoadLot(const orvex::IniFile& Ini, const QString& Section, int Id);
    void LoadColors(const orvex::IniFile& Ini);
    void ComputeStartCharts(const orvex::IniFile& Ini);
    void CopyNatalToRowZero();
    // The input half of SetChartData: stores the moment, place and person, computes nothing.
    TChartRec* StoreChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day, uint16_t Hour,
                              uint16_t Minute, uint16_t Second, int Calendar, double Latitude,
                              double Longitude, double TimeZone, const QString& PlaceName,
                              const QString& Topic, int Gender);

    TManSetup Setup_;
    QString SetupError_;
    QStringList FileWarnings_;
    int ActiveChart_ = 1;
    int Depth_ = 0;
    TPending Pending_;
};
