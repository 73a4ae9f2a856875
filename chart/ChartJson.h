// The chart set of a model as JSON: what "orvex chart" prints and scripts read. Every chart with
// its moment, place, houses, objects, lots, stars and texts, then the aspects between them.
#pragma once

#include <QJsonObject>

class TManModel;

namespace orvex {

QJsonObject ChartSetJson(const TManModel& Model);

}  // namespace orvex
