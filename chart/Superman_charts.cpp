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
    if (id == 113 || id == 114) return (nodeFlags & 1) ? 10 : 11;
    if (id == 115) return (nodeFlags & 2) ? 12 : 13;
    return id;  // 111, 116, 117..120: the engine's own codes
}

}  // namespace

TManModel::TManModel(const TManSetup& Setup, bool InitializeNow) : Setup_(Setup) {
    if (InitializeNow) Initialize();
}

TManModel::~TManModel() = default;

void TManModel::LayoutChart(int) {}
void TManModel::SetLineEnds(TRealAspect&) {}
void TManModel::RequestRepaint() {}

void TManModel::RepaintIfNeeded() {
    NeedsRedraw = true;
    RequestRepaint();
}

TChartRec* TManModel::Chart(int Row) {
    if (Row < 0 || Row > MaxChartRow) return nullptr;
    return Charts[Row].get();
}

const TChartRec* TManModel::Chart(int Row) const {
    if (Row < 0 || Row > MaxChartRow) return nullptr;
    return Charts[Row].get();
}

int TManModel::VisibleChartCount() const {
    return HasLunarRing() ? ChartCount - 1 : ChartCount;
}

bool TManModel::HasLunarRing() const { return (ViewFlags & 8) != 0; }

bool TManModel::AddChart(int Kind) {
    if (ChartCount >= MaxChartRow) return false;
    ++ChartCount;
    NewChartRec(ChartCount, Kind);
    // The lunar-station ring stays the outermost (last) row.
    if (ChartCount >= 2 && Charts[ChartCount - 1] && Charts[ChartCount - 1]->Kind == KindLunarRing) {
        std::swap(Charts[ChartCount - 1], Charts[ChartCount]);
        RebuildAspectObjects(ChartCount - 1);
        RebuildAspectObjects(ChartCount);
    }
    NeedsRedraw = true;
    return true;
}

bool TManModel::AddLunarRing() { return AddChart(KindLunarRing); }

bool TManModel::RemoveChart(int Row) {
    // Row 0 (the natal copy) and empty rows are never removed: the model reads row 0 and a
    // missing record would leave a hole in the rows.
    if (Row < 1 || Row > ChartCount || !Charts[Row]) return false;
    // Removing the lunar-station ring itself takes its flag along; otherwise the last user
    // chart would count as the ring.
    if (Charts[Row]->Kind == KindLunarRing && Row == ChartCount) ViewFlags &= ~8;
    Charts[Row].reset();
    for (int r = Row; r < ChartCount; ++r) Charts[r] = std::move(Charts[r + 1]);
    --ChartCount;
    // Found aspects name rows; after the shift they would point at other charts.
    RecomputeAspects();
    NeedsRedraw = true;
    if (ChartCount > 0) RequestRepaint();
    return true;
}

void TManModel::RemoveExtraCharts() {
    // The last user chart goes each time; the lunar-station ring, when present, stays last.
    while (VisibleChartCount() > 1) {
        if (!RemoveChart(VisibleChartCount())) break;
    }
    AspectMode |= 1;
}

void TManModel::NewChartRec(int Row, int Kind) {
    if (Row < 0 || Row > MaxChartRow) return;
    auto rec = std::make_unique<TChartRec>();
    rec->Family = QStringLiteral(" ");
    rec->HouseSystem = 2;
    rec->Kind = Kind;
    rec->NodeFlags = (Row == 0 || !Charts[0]) ? 2 : Charts[0]->NodeFlags;
    for (int i = 0; i < 20; ++i) {
        TChartObject& o = rec->Objects[i];
        o.Id = ObjectIds::FirstBody + i;
        o.InAspects = ObjectInAspects(o.Id);
        o.Visible = ObjectVisible(o.Id);
        o.Symbol = QString(QChar(ObjectGlyphs[i]));
        o.EngineBody = EngineBodyOf(o.Id, rec->NodeFlags);
        o.Category = ObjectCategory(o.Id);
    }
    for (int i = 0; i < 12; ++i) {
        TChartObject& c = rec->Cusps[i];
        c.Id = ObjectIds::FirstCusp + i;
        c.InAspects = ObjectInAspects(c.Id);
        c.Symbol = QString::fromLatin1(CuspNames[i]);
        c.Category = 5;
    }
    rec->HousesMode = 2;
    Charts[Row] = std::move(rec);
    RebuildAspectObjects(Row);
}

bool TManModel::SetChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day,
                             uint16_t Hour, uint16_t Minute, uint16_t Second, int Calendar,
                             double Latitude, double Longitude, double TimeZone,
                             const QString& PlaceName, const QString& Topic, int Gender) {
    if (Row < 0 || Row > MaxChartRow) return false;
    if (VisibleChartCount() < Row) {
        // Only the row just after the last user chart can be made, and only within the limit.
        if (Row != VisibleChartCount() + 1 || !AddChart(Kind)) return false;
    }
    TChartRec* c = Chart(Row);
    if (!c) return false;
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
    RecomputeChart(Row);
    if (Row == 1 && Kind == KindNatal) CopyNatalToRowZero();
    return true;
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
}

void TManModel::SetFamily(int Row, const QString& Text) {
    if (TChartRec* c = Chart(Row)) c->Family = orvex::LeftCodePoints(Text, 100);
}

void TManModel::SetHouseSystem(int Row, int System) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    if (System < 0) {
        SetHousesMode(Row, 1);
        System = -System;
    }
    c->HouseSystem = System;
}

void TManModel::SetHousesMode(int Row, int Mode) {
    TChartRec* c = Chart(Row);
    if (!c || c->HousesMode == Mode) return;
    c->HousesMode = Mode;
    if (Row == 1) UpdateRotation();
    RecomputeChart(Row);
    RebuildAllAspectObjects();
    RecomputeAspects();
    ComputeStars(Row);
    RepaintIfNeeded();
}

void TManModel::SetNodeFlags(int Row, int Flags) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    auto apply = [Flags](TChartRec& rec) {
        rec.NodeFlags = Flags;
        for (int id = 113; id <= 115; ++id) rec.Object(id)->EngineBody = EngineBodyOf(id, Flags);
    };
    apply(*c);
    if (Row == 1) {
        if (TChartRec* zero = Chart(0)) apply(*zero);
        MarkChanged(ChangeBit::NodeFlags);
    }
    for (int id = 113; id <= 115; ++id) ComputeBody(Row, id, c->Moment.JD);
    if (Row > 0) {
        ComputeStars(Row);
        RepaintIfNeeded();
    }
}

void TManModel::SetViewFlags(int Flags) {
    if (Flags == ViewFlags) return;
    const bool ringWanted = (Flags & 8) != 0;
    if (ringWanted != HasLunarRing()) {
        if (ringWanted) {
            // Without room for the ring the flag would hide the last user chart instead.
            if (!AddLunarRing()) Flags &= ~8;
        } else if (ChartCount >= 1 && Charts[ChartCount] && Charts[ChartCount]->Kind == KindLunarRing) {
            Charts[ChartCount].reset();
            --ChartCount;
        }
    }
    ViewFlags = Flags;
    MarkChanged(ChangeBit::View);
    UpdateRotation();
    for (int r = 1; r <= VisibleChartCount(); ++r) LayoutChart(r);
    RepaintIfNeeded();
}

void TManModel::SetReferenceChart(int Row) {
    if (Row == ReferenceChart) return;
    ReferenceChart = Row;
    UpdateRotation();
    RepaintIfNeeded();
}

void TManModel::SetShowStars(bool Value) {
    if (Value == ShowStars) return;
    ShowStars = Value;
    RepaintIfNeeded();
}

void TManModel::SetCountStars(bool Value) {
    if (Value == CountStars) return;
    CountStars = Value;
    for (int r = 1; r <= VisibleChartCount(); ++r) {
        ComputeStars(r);
        LayoutChart(r);
    }
    RepaintIfNeeded();
}

void TManModel::SetStarOrbs(const std::array<double, 4>& Orbs) {
    StarOrbs = Orbs;
    for (int r = 1; r <= VisibleChartCount(); ++r) {
        ComputeStars(r);
        LayoutChart(r);
    }
    RepaintIfNeeded();
}

void TManModel::MarkChanged(int Bits) {
    if (Bits == 0)
        ChangeBits = 0;
    else
        ChangeBits |= Bits;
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
    it->second.InAspects = Value;
    if (TLotDef* lot = Lot(Id)) lot->InAspects = Value;
    for (int r = 1; r <= VisibleChartCount(); ++r) {
        if (TChartRec* c = Chart(r))
            if (TChartObject* o = c->Object(Id)) o->InAspects = Value;
    }
}

TLotDef* TManModel::Lot(int Id) {
    for (auto& l : Lots)
        if (l->Id == Id) return l.get();
    return nullptr;
}

const TLotDef* TManModel::Lot(int Id) const {
    return const_cast<TManModel*>(this)->Lot(Id);
}
