// The chart widget: owns the chart model and shows it as the wheel. It follows the model's
// signals: a changed chart is laid out again, new aspects get their screen ends, and any change
// asks for a new picture. Paint renders the wheel into an off-screen image only when something
// changed (NeedsRedraw); every other paint copies it.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "Superman.h"
#include "WheelGeometry.h"
#include "WheelHitTest.h"

class QMenu;
class QPainter;

class TMan : public QWidget {
    Q_OBJECT
public:
    // Builds the model (settings loaded, start-up charts computed), then sets up the fonts and
    // the off-screen image.
    explicit TMan(QWidget* Parent = nullptr, const TManSetup& Setup = {});

    TManModel& Model() { return Model_; }
    const TManModel& Model() const { return Model_; }

    // ---- the model's operations, for callers that hold the widget ----
    int VisibleChartCount() const { return Model_.VisibleChartCount(); }
    bool HasLunarRing() const { return Model_.HasLunarRing(); }
    bool AddChart(int Kind) { return Model_.AddChart(Kind); }
    bool AddLunarRing() { return Model_.AddLunarRing(); }
    bool RemoveChart(int Row) { return Model_.RemoveChart(Row); }
    void RemoveExtraCharts() { Model_.RemoveExtraCharts(); }
    bool SetChartData(int Row, int Kind, int Year, uint16_t Month, uint16_t Day, uint16_t Hour,
                      uint16_t Minute, uint16_t Second, int Calendar, double Latitude,
                      double Longitude, double TimeZone, const QString& PlaceName,
                      const QString& Topic, int Gender) {
        return Model_.SetChartData(Row, Kind, Year, Month, Day, Hour, Minute, Second, Calendar,
                                   Latitude, Longitude, TimeZone, PlaceName, Topic, Gender);
    }
    void SetFamily(int Row, const QString& Text) { Model_.SetFamily(Row, Text); }
    void SetHouseSystem(int Row, int System) { Model_.SetHouseSystem(Row, System); }
    void SetHousesMode(int Row, int Mode) { Model_.SetHousesMode(Row, Mode); }
    void SetNodeFlags(int Row, int Flags) { Model_.SetNodeFlags(Row, Flags); }
    TChartRec* Chart(int Row) { return Model_.Chart(Row); }
    const TChartRec* Chart(int Row) const { return Model_.Chart(Row); }
    void RecomputeChart(int Row) { Model_.RecomputeChart(Row); }
    void RecomputeOtherCharts(int EditedRow) { Model_.RecomputeOtherCharts(EditedRow); }
    void RecomputeAspects() { Model_.RecomputeAspects(); }
    void SetAspectMode(int Flags) { Model_.SetAspectMode(Flags); }
    void SetViewFlags(int Flags) { Model_.SetViewFlags(Flags); }
    void SetReferenceChart(int Row) { Model_.SetReferenceChart(Row); }
    void SetShowStars(bool Value) { Model_.SetShowStars(Value); }
    void SetCountStars(bool Value) { Model_.SetCountStars(Value); }
    void SetStarOrbs(const std::array<double, 4>& Orbs) { Model_.SetStarOrbs(Orbs); }
    void SetWheelRect(const TRectI& Rect) { Model_.SetWheelRect(Rect); }
    void SetShowHouseThirds(bool Value) { Model_.SetShowHouseThirds(Value); }
    void SetColors(const TWheelColors& Value) { Model_.SetColors(Value); }
    void SetLineWidths(const TLineWidths& Value) { Model_.SetLineWidths(Value); }
    void SetActiveChart(int Row) { Model_.SetActiveChart(Row); }
    int ActiveChart() const { return Model_.ActiveChart(); }
    void MarkChanged(int Bits) { Model_.MarkChanged(Bits); }
    void SaveSettings() { Model_.SaveSettings(); }
    void SaveLayout() const { Model_.SaveLayout(); }
    double GetObjectValue(int Row, int Id, int What) const { return Model_.GetObjectValue(Row, Id, What); }
    double HousePoint(int Row, int Cusp, int Part) const { return Model_.HousePoint(Row, Cusp, Part); }
    QString ChartCaption(int Row) const { return Model_.ChartCaption(Row); }
    QString ObjectPositionText(const TChartObject& Object) const { return Model_.ObjectPositionText(Object); }

    // ---- the wheel ----
    // Lays out chart Row (1 .. VisibleChartCount) on this widget's wheel.
    void LayoutChart(int Row);
    // Sets the screen ends X1..Y2 of an aspect on this widget's wheel.
    void SetLineEnds(TRealAspect& Aspect);

    // Renders into the off-screen image when NeedsRedraw is set, then copies the image to the
    // target at (0, 0).
    void Paint(QPainter& Target);
    // The rendering part of Paint alone; true when it rendered.
    bool RenderIfNeeded();
    // The whole wheel must be rendered at the next paint.
    bool NeedsRedraw() const { return NeedsRedraw_; }
    void SetNeedsRedraw(bool Value) { NeedsRedraw_ = Value; }
    // Skip the label layout at the next render (a dragged label keeps its place once).
    bool KeepLayout() const { return KeepLayout_; }
    void SetKeepLayout(bool Value) { KeepLayout_ = Value; }

    // Size of the glyph font, of the off-screen image's font and of the widget's font.
    void SetAstroFontSize(int Size) { Model_.SetAstroFontSize(Size); }

    // ---- the mouse ----
    // The chart popup menu ("Отобразить данные", "Привязка по Asc", "Удалить карту"), built once;
    // ChartMenuNumber is the chart its items act on, set when it opens.
    QMenu* ChartMenu() const { return ChartMenu_; }
    int ChartMenuNumber() const { return ChartMenuNumber_; }
    // The hint for the last pointer position (what a resting pointer shows).
    const QString& HintText() const { return HintText_; }
    const TLabelDrag& Drag() const { return Drag_; }
    // The popup items' commands on chart N.
    void ShowDataClick(int N);
    void AlignAscClick(int N);
    void DeleteChartClick(int N);

    const QImage& Bitmap() const { return Bitmap_; }
    const TWheelGeometry& Geometry() const { return Geometry_; }
    const QFont& AstroFont() const { return AstroFont_; }
    const QFont& BitmapFont() const { return BitmapFont_; }

signals:
    // The popup items that are the main window's commands.
    void showDataRequested(int Row);
    void deleteChartRequested(int Row);
    // "Привязка по Asc" turned the wheel to chart Row's Ascendant with these view flags.
    void alignedToAscendant(int ViewFlags);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool event(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void BuildChartMenu();
    // A widget point relative to the wheel rectangle, and back.
    QPoint ToWheel(QPoint WidgetPoint) const;
    QRect ToWidget(const TRectI& WheelArea) const;

    void UpdateGeometry();
    void LayoutAll();
    void PlaceAspectEnds();
    void FollowFontSize();
    void Invalidate();

    TManModel Model_;
    QFont AstroFont_;
    QFont BitmapFont_;
    int FontSizeShown_ = 0;
    QImage Bitmap_;
    TWheelGeometry Geometry_;
    bool NeedsRedraw_ = true;
    bool KeepLayout_ = false;
    bool Rendering_ = false;
    QMenu* ChartMenu_ = nullptr;
    int ChartMenuNumber_ = 0;
    QString HintText_;
    TLabelDrag Drag_;
};
