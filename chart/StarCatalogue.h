// Reading the names of the Swiss Ephemeris star catalogue. Its entries read
// "traditional name,designation" or ",designation"; older catalogues used "name,class".
#pragma once

#include <QString>

struct TCatalogueName {
    QString Name;       // the traditional name, else the designation (at most 20 characters)
    QString ClassText;  // the number after the comma in the "name,class" form, else empty
    int Class = -1;     // that number, or -1 when the entry carries no class
};

// Splits a catalogue text as fixstar leaves it in its name buffer.
TCatalogueName SplitCatalogueName(const QString& Text);

// Brightness class of a visual magnitude: brighter than 1 -> 0, 1 to 2 -> 1, 2 to 3 -> 2,
// fainter -> 3.
int StarClassOfMagnitude(double Magnitude);
