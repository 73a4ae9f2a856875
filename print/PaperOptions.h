// Paper and orientation of the chart page as plain values, readable without any painting code,
// so that the headless command can check its options before loading the window libraries.
#pragma once

#include <QLatin1String>
#include <QString>

namespace orvex {

enum class TPaper { A4, Letter };

struct TPdfOptions {
    TPaper Paper = TPaper::A4;
    bool Landscape = false;
};

// Reads "A4" or "Letter" (any case); false for anything else.
inline bool ParsePaper(const QString& Text, TPaper& Paper) {
    if (Text.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) {
        Paper = TPaper::A4;
        return true;
    }
    if (Text.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0) {
        Paper = TPaper::Letter;
        return true;
    }
    return false;
}

}  // namespace orvex
