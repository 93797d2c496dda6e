// The program that the crash test starts in place of the editor, from a copy in a scratch
// folder so the dumps land there. Started without a dump path it installs the editor's crash
// handler and crashes; the handler starts it again with the dump path, and then it is the
// editor's crash report (the editor's own entry), except that the report dialog is answered by
// the environment variable KORVANE_CRASH_PROBE_ANSWER ("ok" presses OK, anything else Cancel)
// and the file browser is not opened. With KORVANE_CRASH_PROBE_EDITOR set it is the editor's entry
// as the editor starts it (for a start that fails). What the report did is printed to the
// standard output:
//
//     report: <pid>
//     blocked: <the fatal signals blocked when the report started, or none>
//     setup: <what the entry and the application set up, one fact a line: name=value>
//     dialog: <title>|<text>
//     shell: <folder or file shown>
//     exit: <the entry's result>

#include <app/Application.h>
#include <app/CrashDumpHandler.h>
#include <app/CrashOptions.h>
#include <app/Entry.h>

#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/widgets/EditorProxyStyle.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QStyle>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

void printFact(const char *name, const QString &value)
{
    std::printf("setup: %s=%s\n", name, value.toUtf8().constData());
}

QImage picture(const QIcon &icon)
{
    return icon.pixmap(128).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString embeddedText(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the entry and the application's start set up, as the report's dialog finds it.
void printSetup()
{
    printFact("organization", QCoreApplication::organizationName());
    printFact("application", QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion());
    const bool editor_icon = picture(QApplication::windowIcon()) == picture(QIcon(":/images/editor_icon.png"));
    printFact("icon", editor_icon ? "editor" : "other");
    printFact("native menu bar", QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar) ? "off" : "on");
    printFact("style sheet", qApp->styleSheet() == embeddedText(":/qdarkstyle/style.qss") ? "embedded" : "other");
    // Under a style sheet the application's style is the sheet's, over the one set.
    QStyle *style = QApplication::style();
    const bool editor_style = qobject_cast<EditorProxyStyle *>(style) || style->findChild<EditorProxyStyle *>();
    printFact("style", editor_style ? "EditorProxyStyle" : style->metaObject()->className());
    const QStringList families = QFontDatabase().families();
    printFact("fonts", QStringList{families.contains("Roboto") ? "Roboto" : "",
                                   families.contains("Roboto Light") ? "Roboto Light" : ""}
                           .join(','));
    QStringList links;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited})
            if (!links.contains(QApplication::palette().color(group, role).name()))
                links.append(QApplication::palette().color(group, role).name());
    printFact("links", links.join(' '));
    const QtMessageHandler handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    printFact("messages", handler == KorvaneEditor::qtMessageHandler ? "engine log" : "elsewhere");
    printFact("high-DPI scaling", QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling) ? "on" : "off");
    printFact("high-DPI pixmaps", QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) ? "on" : "off");
    // The programs the editor starts get the user's environment back.
    printFact("OpenGL integration", qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")
                                        ? qEnvironmentVariable("QT_XCB_GL_INTEGRATION")
                                        : QStringLiteral("unset"));
    char printed[16];
    std::snprintf(printed, sizeof(printed), "%.1f", 1.5);
    printFact("numbers", QLocale().toString(1.5) + ' ' + QString::number(QLocale().toDouble("2.5")) + ' ' + printed
                             + ' ' + std::setlocale(LC_NUMERIC, nullptr));
}

class EnvironmentResponder : public core::DialogResponder
{
public:
    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override
    {
        printSetup();
        std::printf("dialog: %s|%s\n", request.title.toUtf8().constData(), request.text.toUtf8().constData());
        const bool ok = qgetenv("KORVANE_CRASH_PROBE_ANSWER") == "ok";
        return core::DialogAnswer::button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
    }
};

// The crash report is a new program: it must not inherit the crashed thread's blocked signals.
void printBlockedSignals()
{
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::string names;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        if (sigismember(&blocked, signal))
            names += (names.empty() ? "" : " ") + std::to_string(signal);
    std::printf("blocked: %s\n", names.empty() ? "none" : names.c_str());
}

bool printShellRequest(const core::ShellRequest &request)
{
    std::printf("shell: %s\n", request.target.toUtf8().constData());
    return true;
}

} // namespace

// Out of line and outside the anonymous namespace: an exported symbol, which the backtrace of
// the dump names.
__attribute__((noinline)) void crashTheProbe()
{
    std::raise(SIGSEGV);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("KORVANE_CRASH_PROBE_EDITOR"))
        return KorvaneEditor::runProgram(argc, argv);
    const KorvaneEditor::CrashOptions options = KorvaneEditor::scanCrashOptions(argc, argv);
    if (!options.isCrashReport()) {
        KorvaneEditor::CrashDumpHandler handler(options.full_memory);
        crashTheProbe();
        return 1;
    }

    std::printf("report: %d\n", int(getpid()));
    printBlockedSignals();
    EnvironmentResponder responder;
    core::setDialogResponder(&responder);
    core::setShellHandler(printShellRequest);
    const int result = KorvaneEditor::runProgram(argc, argv);
    core::setDialogResponder(nullptr);
    std::printf("exit: %d\n", result);
    std::fflush(stdout);
    return result;
}
