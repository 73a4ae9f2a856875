// The headless command "orvex place NAME [--date YYYY-MM-DD]": one place of the database as JSON
// with its coordinates, reference and zone correction on a date (today by default).
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "Commands.h"
#include "MyCity.h"

namespace orvex {

namespace {

// Exit statuses, as the usage text names them.
enum PlaceStatus {
    PlaceFound = 0,
    PlaceNotFound = 1,
    PlaceBadArguments = 2,
    PlaceZoneUnreadable = 3,
    PlaceNoDatabase = 4,
    PlaceOutputFailed = 5,
};

const char* const PlaceUsage =
    "Запуск: orvex place НАЗВАНИЕ [--date ГГГГ-ММ-ДД]\n"
    "Печатает место из базы городов в виде JSON: название, широту, долготу, привязку и поправку\n"
    "часового пояса на дату (по умолчанию сегодня).\n"
    "Код выхода: 0 - готово, 1 - место не найдено, 2 - неверные параметры,\n"
    "3 - запись места не читается (поправка или координаты null), 4 - база городов недоступна\n"
    "(нет указателя на неё в реестре программы или файл city.dbm не читается),\n"
    "5 - результат не удалось вывести.\n";

QJsonValue Degrees(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

}  // namespace

int RunPlaceCommand(const QStringList& args) {
    QString name;
    QDate date = QDate::currentDate();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--help" || a == "-h")
            return PrintOut(PlaceUsage) ? PlaceFound : Fail(OutputFailedText(), PlaceOutputFailed);
        if (a == "--date") {
            const QString text = i + 1 < args.size() ? args[++i] : QString();
            date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid() || !IsValidCivilDate(date.year(), date.month(), date.day()))
                return Fail(QStringLiteral("Неверная дата: «%1». Нужна дата вида ГГГГ-ММ-ДД.").arg(text),
                            PlaceBadArguments);
        } else if (name.isNull() && !a.startsWith("--")) {
            name = a;
        } else {
            Fail(QStringLiteral("Лишний параметр: «%1».").arg(a), PlaceBadArguments);
            std::fputs(PlaceUsage, stderr);
            return PlaceBadArguments;
        }
    }
    if (name.trimmed().isEmpty()) {
        std::fputs(PlaceUsage, stderr);
        return PlaceBadArguments;
    }

    auto opened = TMyCity::OpenInstalled();
    if (!opened) return Fail(opened.Error(), PlaceNoDatabase);
    TMyCity& db = *opened;
    if (!db.Loaded()) return Fail(db.LoadError(), PlaceNoDatabase);
    if (!db.Find(name)) return Fail(QStringLiteral("Место «%1» не найдено в базе городов.").arg(name), PlaceNotFound);
    const auto zone = SourceZoneOn(db, name, date.year(), date.month(), date.day());
    QJsonObject out;
    out["name"] = db.StoredName(name);
    out["latitude"] = db.LatitudeText();
    out["longitude"] = db.LongitudeText();
    const auto latitude = LatitudeDegrees(db.LatitudeText());
    const auto longitude = LongitudeDegrees(db.LongitudeText());
    out["latitudeDegrees"] = Degrees(latitude);
    out["longitudeDegrees"] = Degrees(longitude);
    out["reference"] = db.ReferenceText();
    out["date"] = date.toString(Qt::ISODate);
    out["zone"] = zone ? QJsonValue(*zone) : QJsonValue(QJsonValue::Null);
    if (!PrintOut(QJsonDocument(out).toJson(QJsonDocument::Indented))) return Fail(OutputFailedText(), PlaceOutputFailed);
    if (!zone) return Fail(QStringLiteral("Поправки места «%1» не читаются.").arg(name), PlaceZoneUnreadable);
    if (!latitude || !longitude)
        return Fail(QStringLiteral("Координаты места «%1» не читаются.").arg(name), PlaceZoneUnreadable);
    return PlaceFound;
}

}  // namespace orvex
