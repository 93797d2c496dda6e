/*
 * Checks InterruptingImportSystem, a guard placed in front of another import system and given a
 * data root and a list of path patterns. Until it interrupts, the guard forwards flush, validation
 * and migration, and it re-emits the wrapped system's progress and result signals. The operations
 * in refusedCases, plus removeDirs, never reach the wrapped system and return false. A path that
 * matches no pattern, whether given to a refused operation or carried by a wrapped result or
 * failure, raises a critical message and the interruped signal, after which nothing more is
 * forwarded. RecordingImportSystem logs what gets through, and CriticalMessages collects Qt
 * critical output so tests can compare it.
 */
#include <apps_utils/InterruptingImportSystem.h>

#include <korvane/testing/LogCapture.h>

#include <QSignalSpy>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using apps_utils::InterruptingImportSystem;

namespace {

// The real import system as the guard sees it: records what reaches it and emits on demand.
class RecordingImportSystem final : public as::ImportSystemInterface
{
public:
    // Names of forwarded calls in arrival order, with the path for validation and the event count
    // for migration, so one vector equality checks both which calls passed and in what order.
    std::vector<std::string> calls;
    // Stays -1 until migrate is forwarded, so a test can tell a forwarded migration from none;
    // otherwise it holds the flags the guard passed on.
    int migration_flags = -1;

    void flush() override { calls.push_back("flush"); }
    bool validate(const QString &path, const as::Asset &, bool) override
    {
        calls.push_back("validate " + path.toStdString());
        return true;
    }
    void validateAsync(const QStringList &paths, const Korvane::Vector<as::Asset> &) override
    {
        calls.push_back("validateAsync " + paths.join(QLatin1Char(',')).toStdString());
    }
    void migrate(const as::FileEvents &events, MigrationFlags flags, bool) override
    {
        calls.push_back("migrate " + std::to_string(events.size()));
        migration_flags = flags;
    }
    bool import(const QString &, const as::Collection &) override { return record("import"); }
    bool importExternal(const QString &, const QString &, const as::Collection &) override
    {
        return record("importExternal");
    }
    bool reimport(const QString &, const as::Collection &) override { return record("reimport"); }
    bool setCustomParameters(const QString &, const Korvane::KGUID &, const as::Collection &) override
    {
        return record("setCustomParameters");
    }
    bool restore(const QString &) override { return record("restore"); }
    bool copy(const QString &, const QString &, int) override { return record("copy"); }
    bool copyRuntimeAsAsset(const QString &, const QString &) override { return record("copyRuntimeAsAsset"); }
    bool move(const QString &, const QString &) override { return record("move"); }
    bool remove(const QString &) override { return record("remove"); }
    bool moveDir(const QString &, const QString &) override { return record("moveDir"); }
    bool removeDirs(const QStringList &) override { return record("removeDirs"); }
    bool convert(const QString &, const QString &) override { return record("convert"); }
    bool unmount(const QString &) override { return record("unmount"); }

private:
    // Shared by every mutating override: it logs the name and reports success, so a false result
    // seen by a test can only come from the guard.
    bool record(const char *name)
    {
        calls.emplace_back(name);
        return true;
    }
};

// Qt's critical messages while it lives.
class CriticalMessages
{
public:
    // Replaces Qt's message handler for this object's lifetime. qInstallMessageHandler takes a
    // plain function pointer, so the lambda cannot capture and reaches the collector through the
    // static instance_; only one CriticalMessages may live at a time. Messages of other types are
    // dropped, not passed on to the previous handler.
    CriticalMessages()
    {
        instance_ = this;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg)
                instance_->texts.push_back(text.toStdString());
        });
    }
    // Restores the handler saved at construction, so later tests print Qt messages normally.
    ~CriticalMessages() { qInstallMessageHandler(previous_); }

    std::vector<std::string> texts;

private:
    static CriticalMessages *instance_;
    QtMessageHandler previous_;
};

CriticalMessages *CriticalMessages::instance_ = nullptr;

const QString allowed = QStringLiteral("/p/data/core/korvane.ypk");
const QString outside = QStringLiteral("/p/data/textures/wood.png");

class InterruptingImportSystemTest : public ::testing::Test
{
protected:
    InterruptingImportSystemTest()
        : guard_(&wrapped_, "/p/data", patterns({"core/*", "*.meta"}))
        , interrupted_(&guard_, &InterruptingImportSystem::interruped)
    {
    }

    // Converts C strings into the Korvane::Vector<Korvane::String> the guard's constructor takes;
    // an empty list gives an empty vector.
    static Korvane::Vector<Korvane::String> patterns(std::initializer_list<const char *> texts)
    {
        Korvane::Vector<Korvane::String> list;
        for (const char *text : texts)
            list.append(Korvane::String(text));
        return list;
    }

    RecordingImportSystem wrapped_;
    InterruptingImportSystem guard_;
    QSignalSpy interrupted_;
    // Declared last, so capture starts only after guard_ is built, and it is destroyed first,
    // restoring the previous handler.
    CriticalMessages messages_;
};

// The expected critical message embeds name, so it must equal the method name; call invokes the
// operation with the probed path.
struct RefusedCase
{
    const char *name;
    std::function<bool(InterruptingImportSystem &, const QString &path)> call;
};

// Two-path operations put the probed path first and allowed second, so only the first decides.
// importExternal is the exception and carries the probed path as its second argument. removeDirs
// is tested on its own.
const std::vector<RefusedCase> refusedCases = {
    {"import", [](auto &g, const QString &p) { return g.import(p, as::Collection()); }},
    {"importExternal", [](auto &g, const QString &p) { return g.importExternal(allowed, p, as::Collection()); }},
    {"reimport", [](auto &g, const QString &p) { return g.reimport(p, as::Collection()); }},
    {"setCustomParameters",
     [](auto &g, const QString &p) { return g.setCustomParameters(p, Korvane::KGUID(), as::Collection()); }},
    {"restore", [](auto &g, const QString &p) { return g.restore(p); }},
    {"copy", [](auto &g, const QString &p) { return g.copy(p, allowed, 2); }},
    {"copyRuntimeAsAsset", [](auto &g, const QString &p) { return g.copyRuntimeAsAsset(p, allowed); }},
    {"move", [](auto &g, const QString &p) { return g.move(p, allowed); }},
    {"remove", [](auto &g, const QString &p) { return g.remove(p); }},
    {"moveDir", [](auto &g, const QString &p) { return g.moveDir(p, allowed); }},
    {"convert", [](auto &g, const QString &p) { return g.convert(p, allowed); }},
    {"unmount", [](auto &g, const QString &p) { return g.unmount(p); }},
};

} // namespace

// Before any interruption, flush, validate, validateAsync and migrate are forwarded in order with
// their arguments, and validate returns the wrapped result.
TEST_F(InterruptingImportSystemTest, Watching_PassesValidationAndCheckOnlyMigrationOn)
{
    guard_.flush();
    EXPECT_TRUE(guard_.validate(outside, as::Asset(), true));
    guard_.validateAsync({outside}, Korvane::Vector<as::Asset>());
    guard_.migrate(as::FileEvents(2), as::ImportSystemInterface::MigrateAll, true);
    EXPECT_EQ(wrapped_.calls, std::vector<std::string>({"flush", "validate /p/data/textures/wood.png",
                                                        "validateAsync /p/data/textures/wood.png", "migrate 2"}));
    // MigrateAll was passed, yet the wrapped system must receive flags of value 2, the check-only
    // migration the test's name refers to.
    EXPECT_EQ(wrapped_.migration_flags, 2);
    EXPECT_EQ(interrupted_.count(), 0);
}

// Refused operations on permitted paths: each returns false, nothing reaches the wrapped system,
// and there is neither a critical message nor an interruption. The .meta path exercises the second
// pattern.
TEST_F(InterruptingImportSystemTest, RefusedOperations_AllowedPath_FalseAndSilent)
{
    for (const RefusedCase &c : refusedCases) {
        EXPECT_FALSE(c.call(guard_, allowed)) << c.name;
        EXPECT_FALSE(c.call(guard_, QStringLiteral("/p/data/textures/wood.png.meta"))) << c.name;
    }
    EXPECT_TRUE(wrapped_.calls.empty());
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(interrupted_.count(), 0);
}

TEST_F(InterruptingImportSystemTest, RefusedOperations_PathOutside_InterruptWithTheirName)
{
    for (const RefusedCase &c : refusedCases) {
        RecordingImportSystem wrapped;
        // A new guard for each case, because after its first interruption a guard stops forwarding
        // and the next case would start in that state.
        InterruptingImportSystem guard(&wrapped, "/p/data", patterns({"core/*"}));
        QSignalSpy interrupted(&guard, &InterruptingImportSystem::interruped);
        // The fixture's collector stays installed across cases, so it is cleared to compare only
        // this case's message.
        messages_.texts.clear();

        EXPECT_FALSE(c.call(guard, outside)) << c.name;
        // For operations the message carries the qualified method name, while wrapped signals
        // appear under their bare signal name.
        const std::string expected =
            std::string("Interruption. apps_utils::InterruptingImportSystem::") + c.name + ". Path: " + outside.toStdString();
        EXPECT_EQ(messages_.texts, std::vector<std::string>({expected}));
        EXPECT_EQ(interrupted.count(), 1) << c.name;
        // After an interruption even flush is held back, which the empty call log confirms.
        guard.flush();
        EXPECT_TRUE(wrapped.calls.empty()) << c.name;
    }
}

// removeDirs checks an empty path rather than the listed one: even the permitted directory
// interrupts, and the message ends with an empty path.
TEST_F(InterruptingImportSystemTest, RemoveDirs_ChecksAnEmptyPath)
{
    EXPECT_FALSE(guard_.removeDirs({allowed}));
    // A second call interrupts again, giving two identical messages and two signals, so an
    // interruption does not stop further checks.
    EXPECT_FALSE(guard_.removeDirs({allowed}));
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>(2, "Interruption. apps_utils::InterruptingImportSystem::removeDirs. Path: "));
    EXPECT_EQ(interrupted_.count(), 2);

    // With * as the only pattern the check passes, so even outside gives false without
    // interrupting.
    InterruptingImportSystem everything(&wrapped_, "/p/data", patterns({"*"}));
    QSignalSpy spy(&everything, &InterruptingImportSystem::interruped);
    EXPECT_FALSE(everything.removeDirs({outside}));
    EXPECT_EQ(spy.count(), 0);
}

// Once interrupted, the guard forwards nothing: validate returns false, and flush, validateAsync
// and migrate are dropped. Checks continue, so a permitted path stays quiet while an outside one
// logs and emits again.
TEST_F(InterruptingImportSystemTest, Interrupted_PassesNothingOnButStillChecks)
{
    ASSERT_FALSE(guard_.copy(outside, allowed, 0));
    ASSERT_EQ(interrupted_.count(), 1);

    guard_.flush();
    EXPECT_FALSE(guard_.validate(allowed, as::Asset(), false));
    guard_.validateAsync({allowed}, Korvane::Vector<as::Asset>());
    guard_.migrate(as::FileEvents(1), as::ImportSystemInterface::MigrateCheckOnly, false);
    EXPECT_TRUE(wrapped_.calls.empty());

    EXPECT_FALSE(guard_.import(allowed, as::Collection()));
    EXPECT_EQ(interrupted_.count(), 1);
    EXPECT_FALSE(guard_.copy(outside, allowed, 0));
    EXPECT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(messages_.texts.back(),
              "Interruption. apps_utils::InterruptingImportSystem::copy. Path: /p/data/textures/wood.png");
    EXPECT_EQ(interrupted_.count(), 2);
}

// Until it is interrupted, the guard re-emits each progress and result signal of the wrapped
// system with the same arguments.
TEST_F(InterruptingImportSystemTest, WrappedProgressSignals_EmittedAgainUntilInterrupted)
{
    QSignalSpy begin(&guard_, &as::ImportSystemInterface::begin);
    QSignalSpy end(&guard_, &as::ImportSystemInterface::end);
    QSignalSpy progress(&guard_, &as::ImportSystemInterface::progress);
    QSignalSpy started(&guard_, &as::ImportSystemInterface::pipelineStarted);
    QSignalSpy ended(&guard_, &as::ImportSystemInterface::pipelineEnded);
    QSignalSpy validated(&guard_, &as::ImportSystemInterface::validateSucceeded);
    QSignalSpy migrated(&guard_, &as::ImportSystemInterface::migrateSucceeded);

    emit wrapped_.begin();
    emit wrapped_.pipelineStarted(as::ActionType::Validate, QStringLiteral("Validating"));
    emit wrapped_.progress(40);
    emit wrapped_.validateSucceeded(outside, as::Asset());
    emit wrapped_.migrateSucceeded(as::FileEvents(3));
    emit wrapped_.pipelineEnded(as::ActionType::Validate, QStringLiteral("Validating"));
    emit wrapped_.end();
    EXPECT_EQ(begin.count(), 1);
    EXPECT_EQ(end.count(), 1);
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.at(0).at(0).toInt(), 40);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(1).toString(), QStringLiteral("Validating"));
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(validated.count(), 1);
    EXPECT_EQ(validated.at(0).at(0).toString(), outside);
    EXPECT_EQ(migrated.count(), 1);
    EXPECT_EQ(interrupted_.count(), 0);

    // Interrupting through an outside remove stops the relaying, so the later wrapped signals
    // leave the counts unchanged.
    guard_.remove(outside);
    emit wrapped_.begin();
    emit wrapped_.progress(50);
    EXPECT_EQ(begin.count(), 1);
    EXPECT_EQ(progress.count(), 1);
}

namespace {

// The expected message embeds name; emitFor emits the signal from the wrapped system with the
// given path first, and any second path is the permitted one, so only the first decides.
struct ResultCase
{
    const char *name;
    std::function<void(RecordingImportSystem &, const QString &path)> emitFor;
};

const std::vector<ResultCase> resultCases = {
    {"importSucceeded", [](auto &w, const QString &p) { emit w.importSucceeded(p, Korvane::KGUID()); }},
    {"reimportSucceeded", [](auto &w, const QString &p) { emit w.reimportSucceeded(p); }},
    {"reimportFailed", [](auto &w, const QString &p) { emit w.reimportFailed(p); }},
    {"setCustomParametersSucceeded", [](auto &w, const QString &p) { emit w.setCustomParametersSucceeded(p); }},
    {"setCustomParametersFailed", [](auto &w, const QString &p) { emit w.setCustomParametersFailed(p); }},
    {"restoreSucceeded", [](auto &w, const QString &p) { emit w.restoreSucceeded(p); }},
    {"restoreFailed", [](auto &w, const QString &p) { emit w.restoreFailed(p); }},
    {"copySucceeded", [](auto &w, const QString &p) { emit w.copySucceeded(p, allowed, Korvane::KGUID()); }},
    {"copyFailed", [](auto &w, const QString &p) { emit w.copyFailed(p); }},
    {"copyRuntimeAsAssetSucceeded",
     [](auto &w, const QString &p) { emit w.copyRuntimeAsAssetSucceeded(p, allowed); }},
    {"copyRuntimeAsAssetFailed", [](auto &w, const QString &p) { emit w.copyRuntimeAsAssetFailed(p); }},
    {"moveSucceeded", [](auto &w, const QString &p) { emit w.moveSucceeded(p, allowed); }},
    {"removeSucceeded", [](auto &w, const QString &p) { emit w.removeSucceeded(p); }},
    {"moveDirSucceeded", [](auto &w, const QString &p) { emit w.moveDirSucceeded(p, allowed); }},
    {"removeDirSucceeded", [](auto &w, const QString &p) { emit w.removeDirSucceeded(p); }},
    {"removeDirFailed", [](auto &w, const QString &p) { emit w.removeDirFailed(p); }},
    {"convertSucceeded", [](auto &w, const QString &p) { emit w.convertSucceeded(p, allowed); }},
    {"convertFailed", [](auto &w, const QString &p) { emit w.convertFailed(p); }},
};

} // namespace

// Each result signal is checked on its first path: a permitted path gives nothing, and an outside
// path interrupts once with a message naming the signal without a class prefix.
TEST_F(InterruptingImportSystemTest, WrappedResults_CheckTheirFirstPathUnderTheirName)
{
    for (const ResultCase &c : resultCases) {
        RecordingImportSystem wrapped;
        InterruptingImportSystem guard(&wrapped, "/p/data", patterns({"core/*"}));
        QSignalSpy interrupted(&guard, &InterruptingImportSystem::interruped);
        messages_.texts.clear();

        c.emitFor(wrapped, allowed);
        EXPECT_EQ(interrupted.count(), 0) << c.name;
        c.emitFor(wrapped, outside);
        EXPECT_EQ(interrupted.count(), 1) << c.name;
        const std::string expected = std::string("Interruption. ") + c.name + ". Path: " + outside.toStdString();
        EXPECT_EQ(messages_.texts, std::vector<std::string>({expected}));
        // Cut off: later results reach nothing.
        c.emitFor(wrapped, outside);
        EXPECT_EQ(interrupted.count(), 1) << c.name;
    }
}

// removeFailed, moveFailed and moveDirFailed log their text as errors, and validateFailed and
// importFailed raise fixed critical messages. This happens before the path check, so permitted
// paths are reported yet cause no interruption.
TEST_F(InterruptingImportSystemTest, WrappedFailures_ReportedBeforeTheCheck)
{
    Korvane::testing::LogCapture log;
    emit wrapped_.removeFailed(QStringLiteral("disk full"), allowed);
    emit wrapped_.moveFailed(QStringLiteral("locked"), allowed);
    emit wrapped_.moveDirFailed(QStringLiteral("busy"), allowed);
    emit wrapped_.validateFailed(allowed, as::Asset());
    emit wrapped_.importFailed(allowed);
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>({"Remove error: disk full\n", "Move error: locked\n", "MoveDir error: busy\n"}));
    EXPECT_EQ(messages_.texts, std::vector<std::string>({"Interruption. Some assets are not reimported/migrated.",
                                                         "Interruption. Some assets are not reimported."}));
    EXPECT_EQ(interrupted_.count(), 0);

    // An outside path still goes through the check after the report and interrupts under the
    // signal name.
    emit wrapped_.moveDirFailed(QStringLiteral("busy"), outside);
    EXPECT_EQ(messages_.texts.back(), "Interruption. moveDirFailed. Path: /p/data/textures/wood.png");
    EXPECT_EQ(interrupted_.count(), 1);
}

TEST_F(InterruptingImportSystemTest, ValidateAndImportFailed_OutsidePath_InterruptUnderTheSignalName)
{
    // On an outside path validateFailed first gives its fixed message and then the interruption
    // message.
    emit wrapped_.validateFailed(outside, as::Asset());
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>({"Interruption. Some assets are not reimported/migrated.",
                                        "Interruption. validateFailed. Path: /p/data/textures/wood.png"}));
    EXPECT_EQ(interrupted_.count(), 1);

    // A fresh guard, because the fixture's guard has just been interrupted and no longer reacts to
    // wrapped signals.
    RecordingImportSystem wrapped;
    InterruptingImportSystem guard(&wrapped, "/p/data", patterns({"core/*"}));
    QSignalSpy interrupted(&guard, &InterruptingImportSystem::interruped);
    emit wrapped.importFailed(outside);
    EXPECT_EQ(messages_.texts.back(), "Interruption. importFailed. Path: /p/data/textures/wood.png");
    EXPECT_EQ(interrupted.count(), 1);
}

// migrateFailed carries no path to match, so it interrupts even a guard whose pattern * accepts
// everything. Both guards wrap wrapped_, so each reacts: two identical messages and one signal per
// spy.
TEST_F(InterruptingImportSystemTest, MigrateFailed_InterruptsWhateverTheList)
{
    InterruptingImportSystem everything(&wrapped_, "/p/data", patterns({"*"}));
    QSignalSpy spy(&everything, &InterruptingImportSystem::interruped);
    emit wrapped_.migrateFailed(as::FileEvents(1));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(interrupted_.count(), 1);
    EXPECT_EQ(messages_.texts, std::vector<std::string>(2, "Interruption. Some assets are not migrated."));
}
