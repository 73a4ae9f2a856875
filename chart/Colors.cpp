#include "Colors.h"

QColor ToQColor(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& c) { return StoredRgb(c.red(), c.green(), c.blue()); }
