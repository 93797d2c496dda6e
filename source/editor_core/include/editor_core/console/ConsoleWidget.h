#pragma once

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEvent.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <mutex>

class EditorSettings;
class QLineEdit;
class QPlainTextEdit;

// The engine console window: shows the console's output (engine log lines included) and runs
// the commands typed into its line. Output may arrive on any thread; it waits until the next
// update() on the GUI thread shows it.
class ConsoleWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_MAX_LINES = 5000;

    explicit ConsoleWidget(QWidget *parent = nullptr);
    ~ConsoleWidget() override;

    // Takes the line limit, the word wrap and the window geometry from the settings.
    void init(EditorSettings &settings);
    void shutdown(EditorSettings &settings);

    // Shows the output that arrived since the last call; once per editor frame.
    void update();
    void scrollToBottom();

    QString text() const;
    QLineEdit *commandLine() const { return command_line_; }

private:
    void onOutput(const char *text, Korvane::Console::LEVEL level);
    void runCommand();

    QPlainTextEdit *output_;
    QLineEdit *command_line_;
    Korvane::EventConnection output_connection_;
    std::mutex pending_mutex_;
    QList<QPair<Korvane::Console::LEVEL, QString>> pending_;
};
