#include "CommandChartStep.h"

#include <QJsonDocument>

#include "ChartJson.h"
#include "Commands.h"
#include "LocalMoments.h"

namespace orvex {

namespace {

constexpr int kMaxCount = 100000;

}  // namespace

bool TakeStepArgs(QStringList& Args, std::optional<TStepArgs>& Out, QString& Error) {
    Out.reset();
    TStepArgs step;
    bool haveStep = false, haveOther = false;
    QStringList rest;
    for (int i = 0; i < Args.size(); ++i) {
        const QString& opt = Args[i];
        if (opt != QLatin1String("--step") && opt != QLatin1String("--count") && opt != QLatin1String("--step-chart")) {
            rest << opt;
            continue;
        }
        if (i + 1 >= Args.size()) {
            Error = MissingValueText(opt);
            return false;
        }
        const QString value = Args[++i];
        const auto bad = [&] {
            Error = QStringLiteral("Неверное значение %1: %2").arg(opt, value);
            return false;
        };
        if (opt == QLatin1String("--step")) {
            const auto s = ParseMomentStep(value);
            if (!s) return bad();
            step.Step = *s;
            haveStep = true;
        } else if (opt == QLatin1String("--count")) {
            if (!ParseInt(value, 1, kMaxCount, step.Count)) return bad();
            haveOther = true;
        } else {
            if (!ParseInt(value, 1, MaxChartRow, step.Chart)) return bad();
            haveOther = true;
        }
    }
    if (haveOther && !haveStep) {
        Error = QStringLiteral("--count и --step-chart задаются вместе с --step");
        return false;
    }
    Args = rest;
    if (haveStep) Out = step;
    return true;
}

bool WriteSteppedChartSets(TManModel& Model, const TStepArgs& Args, QString& Error) {
    const TChartRec* c = Model.Chart(Args.Chart);
    if (!c || Args.Chart > Model.VisibleChartCount()) {
        Error = QStringLiteral("--step-chart: нет карты %1").arg(Args.Chart);
        return false;
    }
    // The whole run is checked first, so that a refused step leaves no partial output.
    TMomentRec m = c->Moment;
    for (int k = 1; k < Args.Count; ++k) {
        m = StepCivil(m, Args.Step, 1);
        if (m.Year < FirstEphemerisYear || m.Year > LastEphemerisYear) {
            Error = QStringLiteral("Шаг %1: дата вне диапазона эфемерид (годы от %2 до %3)")
                        .arg(k)
                        .arg(FirstEphemerisYear)
                        .arg(LastEphemerisYear);
            return false;
        }
    }
    for (int k = 0; k < Args.Count; ++k) {
        if (k > 0 && !StepChartMoment(Model, Args.Chart, Args.Step, 1, &Error)) return false;
        // A full disk or a closed pipe ends the run with the command's message.
        if (!PrintOut(QJsonDocument(ChartSetJson(Model)).toJson(QJsonDocument::Compact) + '\n')) {
            Error = OutputFailedText();
            return false;
        }
    }
    return true;
}

QString ChartStepHelp() {
    return QStringLiteral(
        "Шаг по времени:\n"
        "  --step ШАГ          выводить наборы карт по одному на строку (JSON Lines), сдвигая\n"
        "                      местное время карты на ШАГ: число и m (минуты), h (часы),\n"
        "                      d (дни), mo (месяцы), y (годы), например 10m или 1mo; с 31-го\n"
        "                      числа месяц ведёт к последнему дню более короткого месяца\n"
        "  --count N           сколько наборов вывести (по умолчанию 1, не более 100000)\n"
        "  --step-chart K      какую карту сдвигать (по умолчанию 1; за картой 1 следуют\n"
        "                      зависящие от неё карты)\n");
}

}  // namespace orvex
