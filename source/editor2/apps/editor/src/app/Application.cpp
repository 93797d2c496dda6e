#include <app/Application.h>

#include <app/BuildInfo.h>
#include <app/HeapReturn.h>
#include <app/PoolThreads.h>
#include <presenter/Presenter.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/plugins/PluginManager.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/translations/Translations.h>
#include <editor_core/widgets/EditorProxyStyle.h>
#include <editor_core/windows/View.h>

#include <korvane/KorvaneLog.h>

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace KorvaneEditor {

namespace {

constexpr char EDITOR_ICON[] = ":/images/editor_icon.png";
constexpr char STYLE_SHEET[] = ":/qdarkstyle/style.qss";
const char *const FONTS[] = {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Light.ttf"};
// Links in rich-text labels, visited or not.
constexpr char LINK_COLOR[] = "#93D73B";

// The embedded sheet, as text up to its first zero byte.
QString readStyleSheet()
{
    QFile file(QString::fromLatin1(STYLE_SHEET));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().constData());
}

} // namespace

Application::Application(int &argc, char **argv, bool crash_report)
    : QApplication(argc, argv)
    , mode_(crash_report ? CrashReportMode : EditorMode)
{
    // The start gets the arguments as Qt left them: "-platform" and its value are gone.
    const int count = argc;
    QTimer::singleShot(0, this, [this, count, argv] { start(count, argv); });
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::onAboutToQuit);
}

// The members go in reverse order: translators, presenter, main window, settings.
Application::~Application() = default;

bool Application::notify(QObject *receiver, QEvent *event)
{
    return deliverRefusingOutOfMemory([&] { return QApplication::notify(receiver, event); });
}

void Application::start(int argc, char **argv)
{
    try {
        build(argc, argv);
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("KorvaneEditor: out of memory while starting, the editor closes\n");
        std::fputs("KorvaneEditor could not start: out of memory.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

void Application::build(int argc, char **argv)
{
    // Before any picture work, which Qt splits over its pool and waits for.
    const bool has_threads = PoolThreads::keep(QThreadPool::globalInstance(), QThread::idealThreadCount()) > 0;
    // Without threads the style's pictures would wait for one: the message comes plain.
    if (has_threads)
        setupApplication();
    settings_ = std::make_unique<EditorSettings>();
    setupTranslators();
    if (!has_threads) {
        core::MessageBox::critical(
            nullptr, translate("KorvaneEditor::Application", "KorvaneEditor"),
            translate("KorvaneEditor::Application",
                      "A thread could not start, so the editor has to close: the system allows no further thread "
                      "now. Close programs you don't need or raise the limit on processes, then start the editor "
                      "again."));
        exit(EXIT_FAILURE);
        return;
    }
    if (mode_ == CrashReportMode)
        return;

    // Reached through PluginManager::instance; it goes with the application's children.
    new PluginManager(this);
    view_ = createMainWindow();
    presenter_ = std::make_unique<Presenter>(this, view_.get(), settings_.get());
    connect(view_.get(), &View::closeRequest, this, &Application::onCloseRequest);
    // A start that failed has told the user why; quitting still runs the shutdown.
    if (!presenter_->init(argc, argv)) {
        exit(EXIT_FAILURE);
        return;
    }
    // Goes with the application's children.
    new HeapReturn(this);
}

void Application::setupApplication()
{
    setOrganizationName(QStringLiteral("Korvane"));
    setOrganizationDomain(QStringLiteral("korvane.dev"));
    setApplicationName(QStringLiteral("Editor"));
    setApplicationVersion(QString::fromLatin1(APPLICATION_VERSION));
    setWindowIcon(QIcon(QString::fromLatin1(EDITOR_ICON)));
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    setStyleSheet(readStyleSheet());
    // The application takes it over.
    setStyle(new EditorProxyStyle);
    for (const char *font : FONTS)
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    qInstallMessageHandler(qtMessageHandler);

    QPalette palette = QApplication::palette();
    const QBrush link{QColor(LINK_COLOR)};
    palette.setBrush(QPalette::Link, link);
    palette.setBrush(QPalette::LinkVisited, link);
    setPalette(palette);
}

void Application::setupTranslators()
{
    EditorSection &editor = settings_->editor();
    const QString language = editor.getLanguageName();
    std::unique_ptr<QTranslator> translator;
    if (!language.isEmpty())
        translator = translations::createSupportedTranslator(language);
    if (!translator) {
        // No choice, or one the editor cannot show: English, and the choice is forgotten.
        editor.resetLanguageNameCompletely();
        return;
    }
    translator_ = std::move(translator);
    installTranslator(translator_.get());

    // Qt's own texts come from outside the program; an editor translation without them is normal.
    auto qtTranslator = std::make_unique<QTranslator>();
    if (qtTranslator->load(QLocale(language), QStringLiteral("qtbase_"), QString(), QString())) {
        qt_translator_ = std::move(qtTranslator);
        installTranslator(qt_translator_.get());
    }
}

void Application::onCloseRequest(bool *accept)
{
    *accept = presenter_->can_close();
    if (!*accept)
        return;
    presenter_->save_windows_state();
    QCoreApplication::quit();
}

void Application::onAboutToQuit()
{
    if (presenter_)
        presenter_->shutdown();
    view_.reset();
    for (std::unique_ptr<QTranslator> *translator : {&translator_, &qt_translator_}) {
        if (*translator) {
            removeTranslator(translator->get());
            translator->reset();
        }
    }
    settings_.reset();
}

std::unique_ptr<View> createMainWindow()
{
    auto view = std::make_unique<View>();
    view->resize(mainWindowSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
    view->setWindowTitle(QStringLiteral("KorvaneEditor"));
    view->setWindowIcon(QIcon(QString::fromLatin1(EDITOR_ICON)));
    return view;
}

QSize mainWindowSize(const QSize &available)
{
    return QSize(available.width() * 3 / 4, available.height() * 3 / 4);
}

namespace {

// When a modal dialog closes under the pointer, Qt's X11 plug-in walks the window tree at the
// pointer to tell the window below that the pointer is on it now. The window manager takes the
// dialog's frame down at the same moment, and when the frame is gone first, the X server's answer
// to Qt's look-up comes back as an error, which Qt handles and prints. The editor itself sends
// the X server no request: such a line tells only of that race, and it goes unprinted.
bool isClosedFrameLookup(const QMessageLogContext &context, const QString &message)
{
    return qstrcmp(context.category, "qt.qpa.xcb") == 0
           && message.startsWith(QLatin1String("QXcbConnection: XCB error: 3 (BadWindow)"))
           && message.contains(QLatin1String("major code: 40 (TranslateCoords)"));
}

} // namespace

void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isClosedFrameLookup(context, message))
        return;
    const QByteArray text = qFormatLogMessage(type, context, message).toUtf8();
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        Korvane::Log::message("%s\n", text.constData());
        break;
    case QtWarningMsg:
        Korvane::Log::warning("%s\n", text.constData());
        break;
    case QtCriticalMsg:
        Korvane::Log::error("%s\n", text.constData());
        break;
    case QtFatalMsg:
        Korvane::Log::fatal("%s\n", text.constData());
        break;
    }
}

} // namespace KorvaneEditor
