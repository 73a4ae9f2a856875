// Star orbs: the orb of each of the four brightness classes, edited in whole minutes of arc and
// held in degrees. OK is refused while a field does not hold a whole number of minutes.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "SettingsKeys.h"
#include "dlgTempl.h"

class QLineEdit;

using TStarOrbs = std::array<double, 4>;  // degrees, brightness classes 0..3

// The message shown for a field that is not a number of minutes.
extern const char* const StarOrbErrorText;
// Largest orb accepted, in minutes (half the circle: a wider orb cannot select anything more).
inline constexpr int MaxStarOrbMinutes = int(SettingsKeys::RangeOf(SettingsKeys::StarOrbs).Max * 60);

// The minutes a field shows for an orb in degrees (rounded half up).
int StarOrbMinutes(double Degrees);
// The orb in degrees of a field's text, or nullopt when the text is not a whole number of
// minutes from 0 to MaxStarOrbMinutes.
std::optional<double> ParseStarOrb(const QString& Text);

class TdlgStarOrbis : public TTempleDlg {
    Q_OBJECT
public:
    explicit TdlgStarOrbis(QWidget* Parent = nullptr);

    void Preset(const TStarOrbs& Orbs);
    // The orbs read at OK (the preset ones before that).
    TStarOrbs Values() const { return Orbs_; }

    std::array<QLineEdit*, 4> Fields{};

    // Checks every field; on a bad one shows the message, focuses the field and stays open.
    void accept() override;

private:
    TStarOrbs Orbs_{};
};
