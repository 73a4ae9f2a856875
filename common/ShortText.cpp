#include "ShortText.h"

namespace orvex {

QString LeftCodePoints(QStringView s, int n) {
    qsizetype i = 0;
    for (int count = 0; i < s.size() && count < n; ++count) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) i += 2;
        else i += 1;
    }
    return s.left(i).toString();
}

}  // namespace orvex
