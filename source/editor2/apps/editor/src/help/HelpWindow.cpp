/*
 * Builds the help window once, in the constructor. It holds a row of five picture buttons, each
 * pressing an EditorShortcuts function, and beneath them the show-at-startup box, the language
 * chooser and a hidden restart notice. Widget changes go straight into EditorSettings. The other
 * direction, from settings to widgets, runs only while the window is shown, through a timer that
 * setVisible makes on each show and drops on each hide. The language binding and the restart
 * notice both compare names through languageInEffect, so an empty stored name and the first listed
 * language count as the same.
 */
#include <help/HelpWindow.h>

#include <editor_core/binds/Binding.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/shortcuts/EditorShortcuts.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/translations/Translations.h>
#include <editor_core/widgets/CheckBox.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/WidgetUtils.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// How often, in milliseconds, the shown window re-reads the settings, so a change made in another
// window appears within about that time.
constexpr int REFRESH_INTERVAL_MS = 50;

QString helpImage(const char *name)
{
    // Example: "button_forum_blue.png" gives ":/images/help_window/button_forum_blue.png".
    return QStringLiteral(":/images/help_window/") + QLatin1String(name);
}

// An empty stored language means the editor's own language, which the chooser lists first.
QString languageInEffect(const QString &stored)
{
    // With no supported languages, value(0) gives an empty string instead of failing.
    return stored.isEmpty() ? translations::getSupportedLanguageCodeNames().value(0) : stored;
}

} // namespace

HelpWindow::HelpWindow(EditorSettings &settings, QWidget *parent)
    : QWidget(parent)
    , settings_(settings)
{
    setWindowTitle(tr("Help"));
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(80, 80, 80, 60);
    grid->setSpacing(12);
    // SetMinAndMaxSize, together with the fixed size policy, pins the window to its layout's size,
    // so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetMinAndMaxSize);

    const QList<ButtonInfo> infos = buttonInfos();
    // Buttons fill row 0, one column each, and the rows below span all of those columns.
    for (int column = 0; column < infos.size(); ++column)
        grid->addWidget(createButton(infos[column]), 0, column);
    const int columns = infos.size();

    show_at_startup_ = new CheckBox(tr("Show this at startup"), this);
    // The box is filled from the setting before the toggled connection exists.
    showStoredStartupFlag();
    ConfigParameter &startup_flag = settings_.windows().showHelpAtStartup;
    // The lambda keeps a reference into settings_, so the settings must outlive the window, as the
    // member reference already requires.
    connect(show_at_startup_, &QCheckBox::toggled, this, [&startup_flag](bool checked) { startup_flag.set(checked); });
    grid->addWidget(show_at_startup_, 1, 0, 1, columns, Qt::AlignRight);

    auto *language_label = new QLabel(tr("Language"), this);
    language_ = new ComboBox(this);
    // Items keep the order of the supported list, so the first item is the one languageInEffect
    // picks for an empty setting.
    for (const QString &code : translations::getSupportedLanguageCodeNames())
        language_->addItem(translations::getPrettyLanguageName(code), code);
    auto *language_row = new core::ContentsMarginsLess<QHBoxLayout>();
    language_row->addWidget(language_label);
    language_row->addWidget(language_);
    // Shares row 1 with the startup box: the box sits at the right and this row at the left.
    grid->addLayout(language_row, 1, 0, 1, columns, Qt::AlignLeft);

    const QString notice = tr("You've changed language settings, please restart KorvaneEditor to apply your changes!");
    restart_notice_ = new QLabel(notice, this);
    restart_notice_->setToolTip(notice);
    restart_notice_->setStyleSheet(QStringLiteral("color: #ff6c6c"));
    // Hidden until updateRestartNotice finds that the chosen language differs from the one the
    // editor started in.
    restart_notice_->hide();
    grid->addWidget(restart_notice_, 2, 0, 1, columns, Qt::AlignLeft);
}

HelpWindow::~HelpWindow() = default;

QList<HelpWindow::ButtonInfo> HelpWindow::buttonInfos()
{
    const QString bold = QStringLiteral("<b>%1</b>");
    // The list's order is the left-to-right order of the buttons.
    return {
        {helpImage("button_discord_blue.png"), helpImage("button_discord_green.png"), tr("DISCORD"),
         tr("The fastest way to get in touch with KORVANE enthusiasts and the development team. Discuss in "
            "real-time what\u2019s important for you."),
         tr("Open KORVANE's official Discord channel"), &EditorShortcuts::openDiscordUrl},
        {helpImage("button_start_blue.png"), helpImage("button_start_green.png"), tr("GETTING STARTED"),
         tr("First time with KORVANE? Start learning about its capabilities, terminology, and project workflow "
            "here."),
         tr("Read our <b>Getting Started</b> section in our online documentation"),
         &EditorShortcuts::openGettingStartedUrl},
        {helpImage("button_video_blue.png"), helpImage("button_video_green.png"), tr("VIDEO TUTORIALS"),
         tr("Learn KORVANE from UI to content optimization by watching our video tutorials."),
         tr("Watch our video tutorials on Youtube"), &EditorShortcuts::openVideoTutorialsUrl},
        {helpImage("button_docs_blue.png"), helpImage("button_docs_green.png"), tr("ONLINE DOCS"),
         tr("Our thorough and well-organized documentation covers all aspects of development within KORVANE."),
         tr("Open the latest version of our online documentation at ")
             + bold.arg(EditorShortcuts::documentationHost()),
         &EditorShortcuts::openDocumentationUrl},
        {helpImage("button_forum_blue.png"), helpImage("button_forum_green.png"), tr("FORUM"),
         tr("Have a question? Experienced KORVANE developers answer it on our forum."),
         tr("Ask the community on our forum at ") + bold.arg(EditorShortcuts::forumsHost()),
         &EditorShortcuts::openForumsUrl},
    };
}

QPushButton *HelpWindow::createButton(const ButtonInfo &info)
{
    KORVANE_ASSERT_MSG(info.action != nullptr, "Button's action can't be null.");

    auto *button = new QPushButton(this);
    // The hover picture is swapped by the style sheet alone, and asprintf's %s takes UTF-8 bytes,
    // hence toUtf8.
    button->setStyleSheet(QString::asprintf("QPushButton {background-image: url(%s);min-width: 220px;"
                                            "min-height: 320px;}QPushButton:hover {background-image: url(%s);}",
                                            info.image.toUtf8().constData(),
                                            info.hover_image.toUtf8().constData()));
    button->setToolTip(info.tooltip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // On press, not on release: the page opens even when the mouse leaves the button before it
    // is released.
    connect(button, &QPushButton::pressed, this, info.action);

    const QString label_style = QStringLiteral("QLabel { background: transparent; color : white; }");
    auto *title = new QLabel(info.title, button);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(13);
    title->setFont(font);
    title->setStyleSheet(label_style);
    auto *description = new QLabel(info.description, button);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft);
    description->setStyleSheet(label_style);

    // Title and description sit in the lower part of the button, under its picture.
    auto *layout = new QVBoxLayout(button);
    layout->setContentsMargins(20, 180, 20, 0);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(description, 0, Qt::AlignHCenter);
    // The stretch keeps the title and description together under the top margin instead of
    // spreading them down the button.
    layout->addStretch(1);
    return button;
}

void HelpWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible && !centred_) {
        centred_ = true;
        core::moveToScreenCenter(depr::gui.main_window, this);
    }
    // The old timer is dropped first, so a hide stops refreshing and repeated shows never run two
    // refresh loops.
    refresh_timer_.reset();
    if (!visible)
        return;

    EditorSection &editor = settings_.editor();
    // Reads the stored language through languageInEffect, so an empty setting selects the first
    // listed language, and writes a chosen name back into the editor section.
    auto binding = std::make_shared<binds::Binding<QString>>(
        [&editor] { return binds::Merged<QString>(languageInEffect(editor.getLanguageName())); },
        [&editor](const QString &name) { editor.setLanguageName(name); });
    binding->attach(language_);
    // The first update fills the chooser now rather than one interval later.
    binding->update();
    updateRestartNotice();
    showStoredStartupFlag();

    refresh_timer_ = std::make_unique<core::Timer>();
    // The callback holds the binding by shared pointer, so the binding lives as long as this timer
    // and goes when the timer is reset on the next show or hide.
    refresh_timer_->setCallback([this, binding] {
        binding->update();
        updateRestartNotice();
        showStoredStartupFlag();
    });
    refresh_timer_->callEach(REFRESH_INTERVAL_MS, Qt::CoarseTimer);
}

void HelpWindow::updateRestartNotice()
{
    const EditorSection &editor = settings_.editor();
    // Example: with X listed first, an empty stored name and a startup name of X both give X, so
    // the notice stays hidden; a stored Y against a startup X shows it.
    restart_notice_->setVisible(languageInEffect(editor.getLanguageName())
                                != languageInEffect(editor.getStartupLanguageName()));
}

// The Settings window changes the same flag: the box shows what is stored, not what it was when
// the window was made. Showing it stores nothing.
void HelpWindow::showStoredStartupFlag()
{
    const QSignalBlocker blocker(show_at_startup_);
    // getBool(true): a flag never stored counts as on, so by default the window opens at startup.
    show_at_startup_->setChecked(settings_.windows().showHelpAtStartup.getBool(true));
}

void HelpWindow::showAtStartup()
{
    if (startup_checked_)
        return;
    startup_checked_ = true;
    // The window opens through the window manager's openHelp signal, not by showing itself, and
    // only when a window manager exists.
    if (settings_.windows().showHelpAtStartup.getBool(true) && !isVisible() && depr::gui.window_manager)
        emit depr::gui.window_manager->openHelp();
}
