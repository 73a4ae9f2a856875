#include "CommandPictureArgs.h"

#include <QRegularExpression>

#include "Commands.h"

namespace orvex {

namespace {

// Limits of --size: enough for a poster, small enough to stay within memory.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 8000;

bool ParseSize(const QString& Value, TPictureArgs& Out, QString& Error) {
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d{1,5})[xXхХ](\\d{1,5})$"));
    const auto m = sizeRe.match(Value);
    const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
        Error = QStringLiteral("Неверный размер рисунка: %1 (нужно ШxВ, от %2 до %3 точек)")
                    .arg(Value)
                    .arg(kMinSide)
                    .arg(kMaxSide);
        return false;
    }
    Out.Width = w;
    Out.Height = h;
    return true;
}

}  // namespace

bool TakePictureArgs(QStringList& Args, std::optional<TPictureArgs>& Out, QString& Error) {
    Out.reset();
    TPictureArgs pictures;
    bool paperGiven = false;
    QStringList rest;
    for (int i = 0; i < Args.size(); ++i) {
        const QString& opt = Args[i];
        if (opt == QLatin1String("--landscape")) {
            pictures.PdfPage.Landscape = true;
            paperGiven = true;
            continue;
        }
        QString* file = opt == QLatin1String("--png")   ? &pictures.Png
                        : opt == QLatin1String("--svg") ? &pictures.Svg
                        : opt == QLatin1String("--pdf") ? &pictures.Pdf
                                                        : nullptr;
        if (!file && opt != QLatin1String("--size") && opt != QLatin1String("--paper")) {
            rest << opt;
            continue;
        }
        if (i + 1 >= Args.size()) {
            Error = MissingValueText(opt);
            return false;
        }
        const QString value = Args[++i];
        if (file) {
            if (value.isEmpty()) {
                Error = QStringLiteral("Не указано имя файла (%1)").arg(opt);
                return false;
            }
            *file = value;
        } else if (opt == QLatin1String("--size")) {
            if (!ParseSize(value, pictures, Error)) return false;
        } else {
            if (!ParsePaper(value, pictures.PdfPage.Paper)) {
                Error = QStringLiteral("Неверный формат бумаги: %1 (нужно A4 или Letter)").arg(value);
                return false;
            }
            paperGiven = true;
        }
    }
    if (paperGiven && pictures.Pdf.isEmpty()) {
        Error = QStringLiteral("Параметры --paper и --landscape относятся к файлу PDF: укажите --pdf ФАЙЛ");
        return false;
    }
    Args = rest;
    if (!pictures.Png.isEmpty() || !pictures.Svg.isEmpty() || !pictures.Pdf.isEmpty()) Out = pictures;
    return true;
}

QString ChartPictureHelp() {
    return QStringLiteral(
        "Рисунок и печатная страница (без окна):\n"
        "  --png ФАЙЛ          круг карт в файл PNG\n"
        "  --svg ФАЙЛ          круг карт в файл SVG (тексты и символы остаются текстом)\n"
        "  --size ШxВ          размер рисунка PNG и SVG в точках, по умолчанию 800x800\n"
        "  --pdf ФАЙЛ          страница карты в файл PDF, как при печати\n"
        "  --paper A4|Letter   формат бумаги для PDF, по умолчанию A4\n"
        "  --landscape         альбомная ориентация страницы PDF\n");
}

}  // namespace orvex
