/*
 * Helpers that drive the global splash widget while the editor starts, asserting each time that
 * g_splash exists. Once finishSplash has reset the pointer, any later call trips those asserts.
 */
#include <presenter/Splash.h>

#include <splash/SplashWidget.h>

#include <editor_core/assets/ProgressFormatter.h>

#include <korvane/Assert.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace KorvaneEditor {

void setSplashMessage(const QString &stage, const QString &detail)
{
    KORVANE_ASSERT(g_splash && "Splash widget isn't initialized.");
    g_splash->setStageText(stage);
    g_splash->setDetailText(detail);
    g_splash->repaintProgress();
}

void setSplashAssetProgress(const as::ProgressFormatter &formatter)
{
    KORVANE_ASSERT(g_splash && "SplashWidget isn't initialized.");
    // Only the second element of the pretty message is shown, followed by an ellipsis.
    const QString message = formatter.prettyMessage().second;
    g_splash->setDetailText(QStringLiteral("%1...").arg(message));
    // arg replaces the lowest-numbered placeholder, here %2, and the trailing % stays literal: a
    // progress of 42 reads "Initializing assets... 42%".
    g_splash->setStageText(QCoreApplication::translate("KorvaneEditor::Presenter", "Initializing assets... %2%")
                               .arg(formatter.progress()));
    g_splash->repaintProgress();
}

void finishSplash(QWidget *main_window)
{
    KORVANE_ASSERT(g_splash && "SplashWidget isn't initialized.");
    g_splash->finish(main_window);
    // The widget is deleted on a later pass of the event loop, while g_splash is cleared at once,
    // so no code can reach the dying widget through it.
    g_splash->deleteLater();
    g_splash = nullptr;
}

QString filterLoadingMessage(const QString &message)
{
    // Compiled once: the engine may draw its loading screen hundreds of times while it starts.
    static const QRegularExpression filter(QStringLiteral("<\\s*(((?!<|>).)+)\\s*>| LOADING_PROGRESS%"));
    // remove works in place, hence the copy. The pattern drops each <...> tag that has no angle
    // bracket inside it, along with " LOADING_PROGRESS%": "<b>Loading</b> LOADING_PROGRESS%"
    // becomes "Loading".
    return QString(message).remove(filter);
}

} // namespace KorvaneEditor
