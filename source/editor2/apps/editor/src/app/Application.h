#pragma once

#include <korvane/KorvaneLog.h>

#include <QApplication>
#include <QSize>
#include <QString>

#include <memory>
#include <new>

class EditorSettings;
class QTranslator;
class View;

namespace KorvaneEditor {

class Presenter;

// The editor's Qt application. The entry constructs it and runs the event loop; the first pass
// of the loop builds the editor (names, style, fonts, settings, translations, the main window
// and the presenter), so the loop already runs while the splash and the engine come up. It owns
// the settings, the main window, the presenter and the two translators, answers the main
// window's close request and takes everything apart on quitting. As the crash report it stops
// after the settings and translations: the crash dialog looks like the editor, and nothing of the
// editor is built.
class Application : public QApplication
{
public:
    enum Mode { EditorMode = 0, CrashReportMode = 1 };

    // `argc` must outlive the application: Qt keeps it and removes the options it consumes.
    Application(int &argc, char **argv, bool crash_report);
    ~Application() override;
    Q_DISABLE_COPY_MOVE(Application)

    // An event whose handling runs out of memory is dropped (deliverRefusingOutOfMemory) rather
    // than ending the editor with the user's work.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    // The start, which memory that runs out ends with a line saying so: nothing of the user's
    // is open yet, and a half-built editor could do nothing.
    void start(int argc, char **argv);
    void build(int argc, char **argv);
    void setupApplication();
    void setupTranslators();
    void onCloseRequest(bool *accept);
    void onAboutToQuit();

    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qt_translator_;
    int mode_;
};

// Runs `deliver` (the delivery of one event) and answers what it answers; running out of memory
// in it drops that event with one error line, formatted without asking memory for any, and
// answers false.
template <typename Deliver>
bool deliverRefusingOutOfMemory(Deliver &&deliver)
{
    try {
        return deliver();
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("KorvaneEditor: out of memory while handling an event, the event was dropped\n");
        return false;
    }
}

// A new main window, three quarters of the primary screen's available area in each direction;
// not shown yet.
std::unique_ptr<View> createMainWindow();
// The main window's size on a screen whose available area is `available`.
QSize mainWindowSize(const QSize &available);

// Routes Qt's messages into the engine log: debug and info as messages, warnings as warnings,
// critical messages as errors, fatal ones as fatal lines. The X11 plug-in's report of a window
// frame that the window manager took down while Qt looked it up is left out.
void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace KorvaneEditor
