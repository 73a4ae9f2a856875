// The chart set: rows, their records, adding and removing charts, and the setters that change a
// chart or the view.
#include <utility>

#include "LocalMoments.h"
#include "ShortText.h"
#include "Superman.h"

namespace {

// Glyph-font byte codes of objects 101..120.
const unsigned char ObjectGlyphs[20] = {0xB8, 0xB6, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1,
                                        0xC3, 0xC2, 0xC9, 0xCA, 0xD9, 0xC6, 0xDA, 0xDB, 0xDC, 0xDD};

const char* const CuspNames[12] = {"Asc", "II", "III", "IC", "V",  "VI",
                                   "Dsc", "VIII", "IX", "MC", "XI", "XII"};

int ObjectCategory(int id) {
    if (id <= 102) return 0;
    if (id <= 105) return 1;
    if (id <= 112) return 2;
    if (id <= 116) return 3;
    return 4;
}

// Engine body code of object id for the node variant flags.
int EngineBodyOf(int id, int nodeFlags) {
    if (id <= 110) return id - 101;
    if (id == 112) return 15;
    if (id == 113 || id == 114) return (nodeFlags & kNodeMean) ? 10 : 11;
    if (id == 115) return (nodeFlags & kLilithMean) ? 12 : 13;
    return id;  // 111, 116, 117..120: the engine's own codes
}

}  // namespace

TManModel::TManModel(const TManSetup& Setup, QObject* Parent) : QObject(Parent), Setup_(Setup) {
    Initialize();
}

TManModel::~TManModel() = default;

void TManModel::NoteChart(int Row) {
    if (Row >= 0 && Row <= MaxChartRow) Pending_.Rows |= 1u << Row;
    if (Depth_ == 0) Flush();
}

void TManModel::NoteChartSet() {
    Pending_.ChartSet = true;
    if (Depth_ == 0) Flush();
}

void TManModel::NoteAspects() {
    Pending_.Aspects = true;
    if (Depth_ == 0) Flush();
}

void TManModel::NoteView() {
    Pending_.View = true;
    if (Depth_ == 0) Flush();
}

void TManModel::NoteColors() {
    Pending_.Colors = true;
    if (Depth_ == 0) Flush();
}

void TManModel::Flush() {
    if (!Pending_.Any()) return;
    // Taken first: a receiver may start another operation, which collects anew.
    const TPending p = std::exchange(Pending_, TPending{});
    if (p.ChartSet) emit chartSetChanged();
    for (int r = 0; r <= MaxChartRow; ++r)
        if (p.Rows & (1u << r)) emit chartChanged(r);
    if (p.Aspects) emit aspectsChanged();
    if (p.View) emit viewChanged();
    if (p.Colors) emit colorsChanged();
    if (p.SettingsBits) emit settingsChanged(p.SettingsBits);
    if (p.Active) emit activeChartChanged(ActiveChart_);
    emit changed();
}

bool TManModel::AddChart(int Kind) {
    if (ChartCount >= MaxChartRow) return false;
    const TChangeScope scope(*this);
    ++ChartCount;
    NewChartRec(ChartCount, Kind);
    // The lunar-station ring stays the outermost (last) row.
    if (ChartCount >= 2 && Charts[ChartCount - 1] && Charts[ChartCount - 1]->Kind == KindLunarRing) {
        std::swap(Charts[ChartCount - 1], Charts[ChartCount]);
        RebuildAspectObjects(ChartCount - 1);
        RebuildAspectObjects(ChartCount);
    }
    return true;
}

bool TManModel::AddLunarRing() { return AddChart(KindLunarRing); }

bool TManModel::RemoveChart(int Row) {
    // Row 0 (the natal copy) and empty rows are never removed: the model reads row 0 and a
    // missing record would leave a hole in the rows.
    if (Row < 1 || Row > ChartCount || !Charts[Row]) return false;
    const TChangeScope scope(*this);
    // Removing the lunar-station ring itself takes its flag along; otherwise the last user
    // chart would count as the ring.
    if (Charts[Row]->Kind == KindLunarRing && Row == ChartCount) ViewFlags &= ~kViewLunarRing;
    Charts[Row].reset();
    for (int r = Row; r < ChartCount; ++r) Charts[r] = std::move(Charts[r + 1]);
    Charts[ChartCount].reset();  // a moved-from record would still count as a chart
    --ChartCount;
    NoteChartSet();
    // Found aspects name rows; after the shift they would point at other charts.
    RecomputeAspects();
    return true;
}

void TManModel::RemoveExtraCharts() {
    const TChangeScope scope(*this);
    // The last user chart goes each time; the lunar-station ring, when present, stays last.
    while (VisibleChartCount() > 1) {
        if (!RemoveChart(VisibleChartCount())) break;
    }
    AspectMode |= kAspectsChartOne;
}

void TManModel::NewChartRec(int Row, int Kind) {
    if (Row < 0 || Row > MaxChartRow) return;
    const TChangeScope scope(*this);
    TChartRec rec;
    rec.Family = QStringLiteral(" ");
    rec.HouseSystem = 2;
    rec.Kind = Kind;
    rec.NodeFlags = (Row == 0 || !Charts[0]) ? kLilithMean : Charts[0]->NodeFlags;
    for (int i = 0; i < 20; ++i) {
        TChartObject& o = rec.Objects[i];
        o.Id = ObjectIds::FirstBody + i;
        o.InAspects = ObjectInAspects(o.Id);
        o.Visible = ObjectVisible(o.Id);
        o.Symbol = QString(QChar(ObjectGlyphs[i]));
        o.EngineBody = EngineBodyOf(o.Id, rec.NodeFlags);
        o.Category = ObjectCategory(o.Id);
    }
    for (int i = 0; i < 12; ++i) {
        TChartObject& c = rec.Cusps[i];
        c.Id = ObjectIds::FirstCusp + i;
        c.InAspects = ObjectInAspects(c.Id);
        c.Symbol = QString::fromLatin1(CuspNames[i]);
        c.Category = 5;
    }
    rec.HousesMode = 2;
    Charts[Row] = std::move(rec);
    NoteChartSet();
    NoteChart(Row);
    RebuildAspectObjects(Row);
}

bool TManModel::SetChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day,
                             uint16_t Hour, uint16_t Minute, uint16_t Second, int Calendar,
                             double Latitude, double Longitude, double TimeZone,
                             const QString& PlaceName, const QString& Topic, int Gender) {
    const TChangeScope scope(*this);
    if (!StoreChartData(Row, Kind, Year, Month, Day, Hour, Minute, Second, Calendar, Latitude, Longitude,
                        TimeZone, PlaceName, Topic, Gender))
        return false;
    RecomputeChart(Row);
    if (Row == 1 && Kind == KindNatal) CopyNatalToRowZero();
    return true;
}

TChartRec* TManModel::StoreChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day,
                                     uint16_t Hour, uint16_t Minute, uint16_t Second, int Calendar,
                                     double Latitude, double Longitude, double TimeZone,
                                     const QString& PlaceName, const QString& Topic, int Gender) {
    if (Row < 0 || Row > MaxChartRow) return nullptr;
    if (VisibleChartCount() < Row) {
        // Only the row just after the last user chart can be made, and only within the limit.
        if (Row != VisibleChartCount() + 1 || !AddChart(Kind)) return nullptr;
    }
    TChartRec* c = Chart(Row);
    if (!c) return nullptr;
    c->Kind = Kind;
    c->Place.TimeZone = TimeZone;
    c->Place.Latitude = Latitude;
    c->Place.Longitude = Longitude;
    orvex::SetShortText(c->Place.Name, PlaceName);
    TMomentRec& m = c->Moment;
    m.Year = Year;
    m.Month = Month;
    m.Day = Day;
    m.Hour = Hour;
    m.Minute = Minute;
    m.Second = Second;
    orvex::DecimalTime(m);
    m.Calendar = Calendar;
    m.JD = julday(m) - TimeZone / 24.0;
    c->Gender = Gender;
    c->Topic = orvex::LeftCodePoints(Topic, 100);
    c->Derived.Target = m;  // what a derived kind is cast for
    c->Derived.HasTarget = true;
    return c;
}

void TManModel::CopyNatalToRowZero() {
    TChartRec* natal = Chart(1);
    TChartRec* copy = Chart(0);
    if (!natal || !copy) return;
    copy->Moment = natal->Moment;
    // The place goes along so that the solar return is localised where the native was born.
    copy->Place = natal->Place;
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id)
        *copy->Object(id) = *natal->Object(id);
    NoteChart(0);
}

void TManModel::SetFamily(int Row, const QString& Text) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    c->Family = orvex::LeftCodePoints(Text, 100);
    NoteChart(Row);
}

void TManModel::SetHouseSystem(int Row, int System) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    const TChangeScope scope(*this);
    if (System < 0) {
        SetHousesMode(Row, 1);
        System = -System;
    }
    c->HouseSystem = System;
    NoteChart(Row);
}

void TManModel::SetHousesMode(int Row, int Mode) {
    TChartRec* c = Chart(Row);
    if (!c || c->HousesMode == Mode) return;
    const TChangeScope scope(*this);
    c->HousesMode = Mode;
    if (Row == 1) UpdateRotation();
    RecomputeChart(Row);
    RebuildAllAspectObjects();
    RecomputeAspects();
    ComputeStars(Row);
}

void TManModel::SetNodeFlags(int Row, int Flags) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    const TChangeScope scope(*this);
    auto apply = [Flags](TChartRec& rec) {
        rec.NodeFlags = Flags;
        for (int id = 113; id <= 115; ++id) rec.Object(id)->EngineBody = EngineBodyOf(id, Flags);
    };
    apply(*c);
    NoteChart(Row);
    if (Row == 1) {
        if (TChartRec* zero = Chart(0)) {
            apply(*zero);
            NoteChart(0);
        }
        MarkChanged(ChangeBit::NodeFlags);
    }
    for (int id = 113; id <= 115; ++id) ComputeBody(Row, id, c->Moment.JD);
    if (Row > 0) ComputeStars(Row);
}

void TManModel::SetViewFlags(int Flags) {
    if (Flags == ViewFlags) return;
    const TChangeScope scope(*this);
    const bool ringWanted = (Flags & kViewLunarRing) != 0;
    if (ringWanted != HasLunarRing()) {
        if (ringWanted) {
            // Without room for the ring the flag would hide the last user chart instead.
            if (!AddLunarRing()) Flags &= ~kViewLunarRing;
        } else if (ChartCount >= 1 && Charts[ChartCount] && Charts[ChartCount]->Kind == KindLunarRing) {
            Charts[ChartCount].reset();
            --ChartCount;
            NoteChartSet();
        }
    }
    ViewFlags = Flags;
    NoteView();
    MarkChanged(ChangeBit::View);
    UpdateRotation();
}

void TManModel::SetReferenceChart(int Row) {
    if (Row == ReferenceChart) return;
    const TChangeScope scope(*this);
    ReferenceChart = Row;
    NoteView();
    UpdateRotation();
}

void TManModel::SetShowStars(bool Value) {
    if (Value == ShowStars) return;
    ShowStars = Value;
    NoteView();
}

void TManModel::SetCountStars(bool Value) {
    if (Value == CountStars) return;
    const TChangeScope scope(*this);
    CountStars = Value;
    NoteView();
    for (int r = 1; r <= VisibleChartCount(); ++r) ComputeStars(r);
}

void TManModel::SetStarOrbs(const std::array<double, 4>& Orbs) {
    const TChangeScope scope(*this);
    StarOrbs = Orbs;
    for (int r = 1; r <= VisibleChartCount(); ++r) ComputeStars(r);
}

void TManModel::SetWheelRect(const TRectI& Rect) {
    WheelRect = Rect;
    NoteView();
}

void TManModel::SetShowHouseThirds(bool Value) {
    if (Value == ShowHouseThirds) return;
    ShowHouseThirds = Value;
    NoteView();
}

void TManModel::SetColors(const TWheelColors& Value) {
    Colors = Value;
    NoteColors();
}

void TManModel::SetLineWidths(const TLineWidths& Value) {
    LineWidths = Value;
    NoteColors();
}

void TManModel::SetAstroFontSize(int Size) {
    AstroFontSize = Size;
    NoteView();
}

void TManModel::SetActiveChart(int Row) {
    if (Row == ActiveChart_) return;
    ActiveChart_ = Row;
    Pending_.Active = true;
    if (Depth_ == 0) Flush();
}

void TManModel::MarkChanged(int Bits) {
    if (Bits == 0) {
        ChangeBits = 0;
        return;
    }
    ChangeBits |= Bits;
    Pending_.SettingsBits |= Bits;
    if (Depth_ == 0) Flush();
}

const TObjectDef* TManModel::ObjectDef(int Id) const {
    auto it = ObjectDefs.find(Id);
    return it == ObjectDefs.end() ? nullptr : &it->second;
}

bool TManModel::ObjectInAspects(int Id) const {
    const TObjectDef* d = ObjectDef(Id);
    return d && d->InAspects;
}

bool TManModel::ObjectVisible(int Id) const {
    const TObjectDef* d = ObjectDef(Id);
    return d && d->Visible;
}

QString TManModel::ObjectName(int Id) const {
    const TObjectDef* d = ObjectDef(Id);
    return d ? d->Name : QString();
}

void TManModel::SetObjectInAspects(int Id, bool Value) {
    auto it = ObjectDefs.find(Id);
    if (it == ObjectDefs.end()) return;
    const TChangeScope scope(*this);
    it->second.InAspects = Value;
    if (TLotDef* lot = Lot(Id)) {
        lot->InAspects = Value;
        NoteChart(1);
    }
    for (int r = 1; r <= VisibleChartCount(); ++r) {
        if (TChartRec* c = Chart(r))
            if (TChartObject* o = c->Object(Id)) {
                o->InAspects = Value;
                NoteChart(r);
            }
    }
}
