#pragma once

#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class ElidedLabel;
class QLabel;
class QWidgetItemV2;

// The frameless start-up window: the splash picture with four lines on it at fixed places, the
// version and the notice (written once by the owner) and the stage and detail of the start-up.
// It reports its first paint, so the start-up can wait until it is really on screen before the
// engine blocks the GUI thread; the window system cannot close it and keys do nothing on it.
class SplashWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~SplashWidget() override;

    void setStageText(const QString &text);
    void setDetailText(const QString &text);
    QString stageText() const;
    QString detailText() const;
    // Paints the stage and detail lines now, for callers that block the event loop. Only the
    // lines: the picture under them does not change, and a whole repaint costs the window
    // system a copy of the whole picture each time.
    void repaintProgress();

    // Waits up to a second for `main_window` to be on screen, then closes the splash; a null
    // window closes it at once.
    void finish(QWidget *main_window);

    // Written by the owner once, after construction.
    QLabel *version_;
    QLabel *notice_;

signals:
    // The first paint; never again.
    void exposed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *stage_;
    ElidedLabel *detail_;
    QPixmap bg_;
    bool exposed_ = false;
};

// Places the splash's four lines where the picture leaves room for them. Qt's layout machinery
// sees no items: the lines are positioned here alone and the layout keeps them for its life.
class SplashWidgetLayout : public QLayout
{
public:
    // Lines in this order: version, stage, detail, notice.
    SplashWidgetLayout(QWidget *splash, const std::array<QWidget *, 4> &lines);
    ~SplashWidgetLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    std::array<std::unique_ptr<QWidgetItemV2>, 4> items_;
};

// The splash while the editor starts; null before and after.
extern SplashWidget *g_splash;
