#include "ChartJson.h"

#include <QJsonArray>

#include "ShortText.h"
#include "Superman.h"

namespace orvex {

namespace {

// A longitude, or null for an object that could not be computed (-1).
QJsonValue LongitudeJson(double longitude) {
    return longitude < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(longitude);
}

QJsonObject MomentJson(const TMomentRec& m) {
    return QJsonObject{{"year", m.Year},
                       {"month", m.Month},
                       {"day", m.Day},
                       {"hour", m.Hour},
                       {"minute", m.Minute},
                       {"second", m.Second},
                       {"calendar", m.Calendar == 1 ? "старый" : "новый"},
                       {"jdUT", m.JD}};
}

QString MotionText(char motion) {
    return motion == ' ' ? QString() : QString(QLatin1Char(motion));
}

QJsonObject ChartJson(const TManModel& model, int row) {
    const TChartRec& c = *model.Chart(row);
    QJsonObject o;
    o["row"] = row;
    o["kind"] = c.Kind;
    o["kindName"] = ChartKindName(c.Kind);
    o["title"] = model.ChartTitle(row);
    o["name"] = c.Family;
    o["sex"] = c.Gender == 1 ? "женщина" : "мужчина";
    o["moment"] = MomentJson(c.Moment);
    o["place"] = QJsonObject{{"name", ShortTextString(c.Place.Name)},
                             {"latitude", c.Place.Latitude},
                             {"longitude", c.Place.Longitude},
                             {"timeZone", c.Place.TimeZone}};
    o["night"] = c.Night;
    o["houseSystem"] = c.HouseSystem;
    o["houseSystemName"] = HouseSystemTitle(c);
    o["housesOn"] = c.HousesMode == 2;
    o["technique"] = DerivedChartJson(c);

    QJsonArray objects;
    for (const TChartObject& b : c.Objects) {
        QJsonObject object{{"id", b.Id},
                           {"name", model.ObjectName(b.Id)},
                           {"longitude", b.Longitude},
                           {"latitude", b.Latitude},
                           {"declination", b.Declination},
                           {"speed", b.Speed},
                           {"motion", MotionText(b.Motion)}};
        // An object that could not be computed for this date has no values.
        if (b.Longitude < 0)
            for (const char* key : {"longitude", "latitude", "declination", "speed"}) object[key] = QJsonValue::Null;
        objects.append(object);
    }
    o["objects"] = objects;

    QJsonArray cusps;
    for (const TChartObject& k : c.Cusps)
        cusps.append(QJsonObject{{"id", k.Id}, {"name", k.Symbol}, {"longitude", k.Longitude}});
    o["cusps"] = cusps;

    if (row == 1) {
        QJsonArray lots;
        for (const TLotDef& lot : model.Lots)
            lots.append(QJsonObject{{"id", lot.Id},
                                    {"name", model.ObjectName(lot.Id)},
                                    {"longitude", LongitudeJson(lot.Longitude)}});
        o["lots"] = lots;
    }

    QJsonArray stars;
    for (const TStarRec& s : c.Stars)
        stars.append(QJsonObject{{"name", s.Name}, {"class", s.Class}, {"longitude", s.Longitude}});
    o["stars"] = stars;

    o["texts"] = QJsonObject{{"date", model.ChartDateText(row)},
                             {"time", model.ChartTimeText(row)},
                             {"weekday", model.WeekdayText(row)},
                             {"solarDay", model.SolarDayText(row)},
                             {"lunarDay", model.LunarDayText(row)}};

    TKalendarRec k{};
    Kalendar(c.Moment, c.Place, k);
    o["kalendar"] = QJsonObject{{"year", k.YearNo},
                                {"month", k.MonthNo},
                                {"day", k.DayNo},
                                {"hour", k.HourNo},
                                {"minute", k.MinuteNo}};

    TMomentRec eclipse{};
    QString glyph;
    model.NextEclipse(row, eclipse, glyph);
    if (glyph.isEmpty()) {
        o["eclipse"] = QJsonValue::Null;
    } else {
        QJsonObject e = MomentJson(eclipse);
        e.remove("jdUT");
        e["kind"] = glyph.at(0).unicode() == 0xA8 ? "солнечное" : "лунное";
        e["jdUT"] = eclipse.JD - c.Place.TimeZone / 24.0;
        o["eclipse"] = e;
    }

    if (row >= 2) {
        const TChronoNumbers n = model.ChronoNumbers(row);
        o["chronocrators"] = QJsonObject{{"yearOfLife", n.YearOfLife},
                                         {"cycleBody", n.CycleBody},
                                         {"cycle14", n.Cycle14},
                                         {"cycle24A", n.Cycle24A},
                                         {"cycle24B", n.Cycle24B},
                                         {"cycle5", n.Cycle5},
                                         {"month30", n.Month30},
                                         {"day14", n.Day14}};
    }
    return o;
}

}  // namespace

QJsonObject ChartSetJson(const TManModel& Model) {
    QJsonArray charts;
    for (int row = 1; row <= Model.VisibleChartCount(); ++row)
        if (Model.Chart(row)) charts.append(ChartJson(Model, row));
    QJsonArray aspects;
    for (const TRealAspect& a : Model.Aspects) {
        const TAspectDef* def = nullptr;
        for (const TAspectDef& d : Model.AspectDefs)
            if (d.Number == a.AspectNo) {
                def = &d;
                break;
            }
        aspects.append(QJsonObject{{"number", a.AspectNo},
                                   {"name", def ? def->Name : QString()},
                                   {"angle", def ? def->Angle : 0.0},
                                   {"a", QJsonObject{{"row", a.RowA}, {"id", a.IdA}}},
                                   {"b", QJsonObject{{"row", a.RowB}, {"id", a.IdB}}}});
    }
    return QJsonObject{{"charts", charts},
                       {"lunarRing", Model.HasLunarRing()},
                       {"viewFlags", Model.ViewFlags},
                       {"rotation", Model.Rotation},
                       {"aspectMode", Model.AspectMode},
                       {"aspects", aspects}};
}

}  // namespace orvex
