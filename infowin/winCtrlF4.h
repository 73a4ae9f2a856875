// The common base of the tool windows beside the main window (coordinates, chronocrators, date
// information): a font size the user can change, a placement remembered per screen width and
// window kind, a context menu, and the refresh protocol by which the main window tells the
// window that the charts changed (RefreshData) or that another chart is to be shown
// (SetChartIndex). The window reads the chart model it is given and never writes it.
#pragma once

#include <QString>
#include <QWidget>

#include "Placement.h"

class QAction;
class QMenu;
class TManModel;

class TFormCtrlF4 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int NumbForm READ GetNumbForm)
    Q_PROPERTY(int FontSize READ GetFontSize WRITE SetFontSize)
    Q_PROPERTY(QString IniFile READ IniFile WRITE SetIniFile)
public:
    // Owner: the main window (the window is a tool window above it). IniFile: the settings file;
    // "CtrlF4.ini" when it has fewer than 4 characters.
    TFormCtrlF4(QWidget* Owner, const TManModel& Model, const QString& IniFile = {});

    // The window kind in the settings keys: 1, 2, 4, 5 coordinates, 50 date, 73 chronocrators.
    virtual int GetNumbForm() const { return 0; }
    virtual int GetFontSize() const { return FontSize_; }
    virtual int GetChartIndex() const { return ChartIndex_; }

    QString IniFile() const { return IniFile_; }
    void SetIniFile(const QString& Name);
    // The settings file's full path.
    QString IniPath() const;
    const TManModel& Model() const { return Model_; }
    QMenu* ContextMenu() const { return Menu_; }

    // Reads the placement and font size for this screen width and applies them.
    void LoadPlacement();
    // Writes them (done on close).
    void SavePlacement();

public slots:
    virtual void SetChartIndex(int Index);
    virtual void SetFontSize(int Size);
    // A derived window recomputes its content first, then calls this.
    virtual void RefreshData();
    // The font size input box; a valid answer becomes the font size.
    void AskFontSize();

signals:
    // "Отображаемые данные": the user wants to choose the chart the windows show.
    void chooseChartRequested();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    // Called on close before the placement is written: derived windows store their own keys.
    virtual void SaveOwnSettings() {}
    // Inserts an item at the top of the context menu.
    QAction* InsertMenuItem(const QString& Caption);
    int ScreenWidth() const;

    int ChartIndex_ = 1;
    int FontSize_ = InfoPlacement::DefaultFontSize;

private:
    const TManModel& Model_;
    QString IniFile_;
    QMenu* Menu_ = nullptr;
    QAction* mnSetNK = nullptr;
    bool Saved_ = false;
};
