// Conversions between QString and the fixed-capacity texts of the library's records: at most N
// characters (code points), longer texts cut, never inside a character.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>

#include "sferon.h"

namespace orvex {

// The first n code points of s (surrogate pairs are kept whole).
QString LeftCodePoints(QStringView s, int n);

template <int N>
QString ShortTextString(const TShortText<N>& t) {
    const int len = std::min<int>(t.Length, sizeof t.Bytes);
    return QString::fromUtf8(t.Bytes, len);
}

template <int N>
void SetShortText(TShortText<N>& t, const QString& s) {
    const QByteArray bytes = LeftCodePoints(s, N).toUtf8();
    const int len = std::min<int>(bytes.size(), sizeof t.Bytes);
    std::memcpy(t.Bytes, bytes.constData(), len);
    t.Length = static_cast<uint16_t>(len);
}

}  // namespace orvex
