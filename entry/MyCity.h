// The place database "city.dbm": place name -> longitude, latitude, time-zone corrections and a
// reference place. One line per place: NAME=LONGITUDE^LATITUDE^CORRECTIONS^REFERENCE[^], the
// corrections being entries DD.MM.YYYY~Z| in ascending date order.
//
// The database is a TZoneSource (common/LocalMoments.h): its owner hands it to the chart model's
// setup so that zones of named places follow the date.
#pragma once

#include <QByteArray>
#include <optional>

#include "AllBase.h"
#include "LocalMoments.h"

namespace orvex {

// The current record: five texts.
struct TMyPlace {
    QString Name;
    QString Longitude;
    QString Latitude;
    QString Reference;
    QString Corrections;
};

class TMyCity : public TAllBase, public TZoneSource {
public:
    // Opens the database named by the registry (kind 1, "NameDirectory" + "city.dbm"). Failure
    // with the message of the missing key when the registry has no such key or its value is
    // shorter than 2 characters. A missing or unreadable file is no failure: the database is
    // empty, Loaded() false and LoadError() says why ("Отсутствует база городов!").
    static TResult<TMyCity> OpenInstalled();
    // Opens the given file (same reading rules).
    explicit TMyCity(const QString& fileName);
    // A database from file content in memory (tests, fuzzing); no message.
    static TMyCity FromBytes(const QByteArray& content);

    TMyCity(TMyCity&&) noexcept;

    void ErrorText(int code, QString& text) const override;
    QString CurrentName() const override;
    void SetCurrent(const QString& name, const QString& value) override;
    QString GetValue(const QString& name) const override;
    TResult<QString> LocateFile(const TInstallKey& key) const override;

    QString LatitudeText() const { return Current.Latitude; }
    QString LongitudeText() const { return Current.Longitude; }
    QString ReferenceText() const { return Current.Reference; }
    QString CorrectionsText() const { return Current.Corrections; }
    const TMyPlace& CurrentPlace() const { return Current; }

    // The zone of the place on the date (valid Gregorian date): its own correction valid on that
    // date plus those of its references, followed to any depth; a reference already visited in
    // the chain stops it. UnknownZone for an unknown name; nullopt when a correction entry that
    // is read has a date that is not valid or the chosen correction is not a number.
    std::optional<double> ZoneAt(const QString& name, int year, int month, int day) const override;

private:
    struct FromMemoryTag {};
    TMyCity(FromMemoryTag, const QByteArray& content);

    TMyPlace Current;
};

// The fields of one value: longitude, latitude, corrections and reference, split at "^" in that
// order (a missing separator repeats the last field present into the following ones).
TMyPlace SplitPlaceValue(const QString& name, const QString& value);

// The correction valid on the date from a corrections text ("0" before the first entry).
// An entry without its closing "|" is read as the last entry. nullopt: an entry read on the
// way has an invalid date, or the chosen correction is not a finite number.
std::optional<double> CorrectionOn(const QString& corrections, int year, int month, int day);

// The largest time-zone correction of a place, in hours either way (the Earth's zones run from
// -12 to +14); beyond it an entry is broken, not a correction.
inline constexpr double MaxZoneCorrection = 15.0;

// A latitude within ±90° and a longitude within ±180° from a coordinate text of the database;
// nullopt when the text cannot be read or lies beyond.
std::optional<double> LatitudeDegrees(const QString& text);
std::optional<double> LongitudeDegrees(const QString& text);

// Degrees from a coordinate text of the database: degrees, "°", optionally minutes, "'" and
// seconds; a leading "-" is west or south. nullopt when it cannot be read.
std::optional<double> CoordinateDegrees(const QString& text);

}  // namespace orvex
