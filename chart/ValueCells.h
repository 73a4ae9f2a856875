// The three cell renderers of the information grids: a body's longitude (with its degree
// colour and the glyph of the degree's ruler), latitude or declination, and daily speed.
// (x, y) is the top-left point of the text; chart and code select the object.
#pragma once

#include <QPainter>
#include <QString>

#include "Superman.h"

// "15°<sign>30'00\"" for a longitude, "-- -- --" when it is missing (negative).
QString LongitudeCellText(double Longitude);
// "05°30'С": two-digit degrees and minutes of |v|, north "С" or south "Ю".
QString LatitudeCellText(double Value);
// Speed text and whether it starts with a minus that is drawn left of the cell's origin:
// "00°30'00\"" with one-digit degrees padded, "-" in front when the value is not >= 0.
struct TSpeedCellText {
    QString Text;
    bool Negative = false;
};
TSpeedCellText SpeedCellText(double Value);
// The house an object stands in, counted in the chart's own houses, and its distance from that
// house's cusp in degrees; House 0 when the chart has no houses or the object no position.
struct THouseDegree {
    int House = 0;           // 1..12
    double Distance = 0.0;   // [0, 360)
};
THouseDegree HouseDegreeOf(const TManModel& Model, int Code, int Chart);
// " 12,37° VIII"; empty for House 0.
QString HouseDegreeCellText(const THouseDegree& Value);

// Longitude in the glyph font; colour: by DegreeColour of the whole degree, else black;
// ruler: "(" + glyph of the degree's ruling body + ")" behind it at 0.7 of the font size.
void DrawLongitudeCell(QPainter& Canvas, const TManModel& Model, int X, bool Colour, bool Ruler,
                       int Code, int Chart, int Y);
// What: 2 declination, 8 latitude. The canvas font takes the model's text font name.
void DrawLatitudeCell(QPainter& Canvas, const TManModel& Model, int X, int What, int Code, int Chart, int Y);
void DrawSpeedCell(QPainter& Canvas, const TManModel& Model, int X, int Code, int Chart, int Y);
// A speed given as a value (a mean speed), drawn as DrawSpeedCell draws the model's.
void DrawSpeedValueCell(QPainter& Canvas, int X, double Value, int Y);
// The object's house and distance from its cusp, in the text font like the latitude cells.
void DrawHouseDegreeCell(QPainter& Canvas, const TManModel& Model, int X, int Code, int Chart, int Y);
