#pragma once

#include <presenter/Presenter.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/plugins/PluginManager.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/windows/View.h>

#include <korvane/KorvaneGUID.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace presentertest {

// A GUID of the sample project by its readable tail ("a010").
inline Korvane::KGUID showcase(const char *tail)
{
    return Korvane::KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// Runs the event loop, deferred deletions included, until `done` holds; false after `ms`.
inline bool waitUntil(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The Qt messages of one type issued while it lives.
template <QtMsgType Type>
class QtMessages
{
public:
    QtMessages()
        : previous_(qInstallMessageHandler(&QtMessages::handle))
    {
        texts().clear();
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    static QStringList &texts()
    {
        static QStringList texts;
        return texts;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == Type)
            texts().append(text);
    }
    QtMessageHandler previous_;
};

// The editor settings of the tests live in a scratch folder.
class ScratchConfig
{
public:
    ScratchConfig() { qputenv("KORVANE_EDITOR_CONFIG_DIR", folder_.path().toUtf8()); }
    ~ScratchConfig() { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

private:
    QTemporaryDir folder_;
};

// The Showcase sample copied to a scratch folder, for a presenter that starts its own engine.
class ShowcaseCopy
{
public:
    ShowcaseCopy() { copied_ = testsupport::copyFolder(testsupport::examplePath("Showcase"), folder_.path()); }
    bool isValid() const { return copied_; }
    QString dataPath() const { return folder_.path() + QStringLiteral("/data/"); }
    // The project file turns the component system on and a C# project lies beside it.
    void enableCSharpComponents() const
    {
        QFile project(folder_.path() + QStringLiteral("/Showcase.project"));
        ASSERT_TRUE(project.open(QIODevice::ReadOnly));
        QByteArray text = project.readAll();
        project.close();
        ASSERT_TRUE(text.contains("\"component_system\":0"));
        text.replace("\"component_system\":0", "\"component_system\":1");
        ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
        project.write(text);
        QFile csproj(folder_.path() + QStringLiteral("/Showcase.csproj"));
        ASSERT_TRUE(csproj.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir folder_;
    bool copied_ = false;
};

// Arguments as Qt leaves them to the application: a program name, then the options.
class Arguments
{
public:
    explicit Arguments(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            texts_.push_back(argument.toStdString());
        for (std::string &text : texts_)
            pointers_.push_back(text.data());
    }
    int count() { return int(pointers_.size()); }
    char **values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char *> pointers_;
};

// The whole editor started on a fresh main window and a copy of Showcase, shut down again at
// the end of the test.
class StartedEditorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (presenter_)
            stop();
    }

    // Further engine options follow the fixed ones; another data folder replaces the copy's.
    bool start(const QStringList &options = {}, const QString &data_path = QString())
    {
        EXPECT_TRUE(project_.isValid());
        Arguments arguments(QStringList{QStringLiteral("KorvaneEditor"), QStringLiteral("-data_path"),
                                        data_path.isEmpty() ? project_.dataPath() : data_path,
                                        QStringLiteral("-video_app"), QStringLiteral("null")} +
                            options);
        // As the application makes it, before the main window.
        if (!plugin_manager_)
            plugin_manager_ = std::make_unique<KorvaneEditor::PluginManager>(qApp);
        view_ = std::make_unique<View>();
        view_->resize(800, 600);
        presenter_ = std::make_unique<KorvaneEditor::Presenter>(qApp, view_.get(), &settings_);
        return presenter_->init(arguments.count(), arguments.values());
    }
    void stop()
    {
        presenter_->shutdown();
        presenter_.reset();
        view_.reset();
        plugin_manager_.reset();
        // The shutdown ends the shared job queue for good, as at the editor's end; the next
        // start and the next test need a working one.
        if (tbb::Queue::instance()->isShutDown())
            delete tbb::Queue::instance();
    }

    ScratchConfig config_;
    ShowcaseCopy project_;
    EditorSettings settings_;
    std::unique_ptr<KorvaneEditor::PluginManager> plugin_manager_;
    std::unique_ptr<View> view_;
    std::unique_ptr<KorvaneEditor::Presenter> presenter_;
};

} // namespace presentertest
