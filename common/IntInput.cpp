#include "IntInput.h"

namespace orvex {

std::optional<int> ParseIntInRange(const QString& text, int low, int high) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return std::nullopt;  // ASCII digits only
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < low || v > high) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace orvex
