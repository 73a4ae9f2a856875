// Colours are stored as the settings files keep them: 0x00BBGGRR, red in the low byte.
// This is the one place that turns such a value into a screen colour and back.
#pragma once

#include <QColor>
#include <cstdint>

// Screen colour of a stored colour value (bits above the low 24 are ignored).
QColor ToQColor(std::uint32_t bgr);
// Stored colour value of a screen colour.
std::uint32_t FromQColor(const QColor& c);
// Stored colour value of red, green and blue components 0..255.
constexpr std::uint32_t StoredRgb(int r, int g, int b) {
    return std::uint32_t(r & 0xFF) | (std::uint32_t(g & 0xFF) << 8) | (std::uint32_t(b & 0xFF) << 16);
}
