/*
 * Tests that each change to a pkg::UserSelection emits exactly one signal, carrying the counts of
 * what was added or removed, and that the asset and path lists already hold the new state when it
 * is emitted. SignalLog attaches one QSignalSpy per signal and drains them all after each step, so
 * a step that emits no signal or two signals fails its size check. A second test pins the class's
 * own signals, and their declaration order, through its meta-object.
 */
#include <packages/UserSelection.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Korvane::KGUID;
using Guids = Korvane::Vector<KGUID>;
using Paths = Korvane::Vector<Korvane::String>;

// Builds a GUID from forty copies of one character, so guid('a') and guid('b') differ and the same
// letter always gives an equal GUID.
KGUID guid(char digit)
{
    return KGUID::fromString(std::string(40, digit).c_str());
}

Korvane::String path(const char *text)
{
    return Korvane::String(text);
}

// Converts the selection's paths to std::string so gtest can compare them with a plain vector and
// print any difference readably.
std::vector<std::string> texts(const Paths &paths)
{
    std::vector<std::string> out;
    for (const Korvane::String &p : paths)
        out.emplace_back(p.get());
    return out;
}

// The one signal an operation emitted: its name and arguments.
struct Emitted
{
    // The name under which SignalLog registered the spy, not a name read back from Qt.
    std::string signal;
    QVariantList arguments;
};

// Keeps its spies in construction order, so take() groups emissions by signal rather than by time;
// the test only accepts single emissions, where the two orders agree.
class SignalLog
{
public:
    explicit SignalLog(pkg::UserSelection &selection)
    {
        // Every signal of the class is watched, so an unexpected extra signal raises take()'s
        // count and fails the step.
        watch(selection, "onAssetsAdded", &pkg::UserSelection::onAssetsAdded);
        watch(selection, "onPathsAdded", &pkg::UserSelection::onPathsAdded);
        watch(selection, "onAdded", &pkg::UserSelection::onAdded);
        watch(selection, "assetsRemoved", &pkg::UserSelection::assetsRemoved);
        watch(selection, "pathsRemoved", &pkg::UserSelection::pathsRemoved);
        watch(selection, "cleared", &pkg::UserSelection::cleared);
    }

    // Everything emitted since the last call.
    std::vector<Emitted> take()
    {
        std::vector<Emitted> out;
        for (auto &spy : spies_) {
            for (const QVariantList &arguments : *spy.second)
                out.push_back({spy.first, arguments});
            // Clearing each spy makes the next take() report only what the next step emitted.
            spy.second->clear();
        }
        return out;
    }

private:
    template <typename Signal>
    void watch(pkg::UserSelection &selection, const char *name, Signal signal)
    {
        // The spy is held on the heap because QSignalSpy is a QObject and cannot be copied or
        // moved into the vector.
        spies_.emplace_back(name, std::make_unique<QSignalSpy>(&selection, signal));
    }

    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

TEST(UserSelectionTest, EachOperation_OneSignalAfterTheListsChanged)
{
    pkg::UserSelection selection;
    SignalLog log(selection);
    // The lists as a listener sees them inside the signal.
    Guids seen_assets;
    // The lambda runs during the onAdded emission and reads assets() at that moment, so the final
    // check on seen_assets proves the list was updated before the signal went out.
    QObject::connect(&selection, &pkg::UserSelection::onAdded, &selection,
                     [&](int, int) { seen_assets = selection.assets(); });

    struct Step
    {
        const char *name;
        std::function<void()> run;
        Emitted expected;
        Guids assets;
        std::vector<std::string> paths;
    };
    // Steps run in order on one selection, and each expected state is what remains after all
    // earlier steps: 'add' gives a,b; 'addAssets' appends a to give a,b,a; removeLastAssets(2)
    // drops the last two and leaves a.
    const std::vector<Step> steps = {
        {"add of nothing", [&] { selection.add({}, {}); }, {"onAdded", {0, 0}}, {}, {}},
        {"add", [&] { selection.add({guid('a'), guid('b')}, {path("/p/x.txt")}); }, {"onAdded", {2, 1}},
         {guid('a'), guid('b')}, {"/p/x.txt"}},
        {"addAssets keeps duplicates", [&] { selection.addAssets({guid('a')}); }, {"onAssetsAdded", {1}},
         {guid('a'), guid('b'), guid('a')}, {"/p/x.txt"}},
        {"addPaths of nothing", [&] { selection.addPaths({}); }, {"onPathsAdded", {0}},
         {guid('a'), guid('b'), guid('a')}, {"/p/x.txt"}},
        {"addPaths keeps duplicates", [&] { selection.addPaths({path("/p/x.txt"), path("/p/dir")}); },
         {"onPathsAdded", {2}}, {guid('a'), guid('b'), guid('a')}, {"/p/x.txt", "/p/x.txt", "/p/dir"}},
        {"removeLastAssets", [&] { selection.removeLastAssets(2); }, {"assetsRemoved", {2}}, {guid('a')},
         {"/p/x.txt", "/p/x.txt", "/p/dir"}},
        {"removeLastPaths of all", [&] { selection.removeLastPaths(3); }, {"pathsRemoved", {3}}, {guid('a')}, {}},
        {"clear", [&] { selection.clear(); }, {"cleared", {}}, {}, {}},
        {"add after clear starts at 0", [&] { selection.add({guid('c')}, {}); }, {"onAdded", {1, 0}}, {guid('c')},
         {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        const std::vector<Emitted> emitted = log.take();
        // ASSERT stops at the first step that emits other than exactly one signal, so later steps
        // are not judged against a state that is already wrong.
        ASSERT_EQ(emitted.size(), 1u);
        EXPECT_EQ(emitted[0].signal, step.expected.signal);
        EXPECT_EQ(emitted[0].arguments, step.expected.arguments);
        EXPECT_EQ(selection.assets(), step.assets);
        EXPECT_EQ(texts(selection.paths()), step.paths);
    }
    // The lambda keeps only what the last onAdded saw, which comes from the step after clear,
    // hence the single c.
    EXPECT_EQ(seen_assets, Guids{guid('c')});
}

TEST(UserSelectionTest, MetaObject_SixSignalsInOrder)
{
    // methodOffset skips the methods inherited from QObject, so only those UserSelection declares
    // are listed; the expected list leaves no room for slots or invokables of its own.
    const QMetaObject &meta = pkg::UserSelection::staticMetaObject;
    std::vector<std::string> signatures;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signatures.emplace_back(meta.method(i).methodSignature().constData());
    EXPECT_EQ(signatures, (std::vector<std::string>{"onAssetsAdded(int)", "onPathsAdded(int)", "onAdded(int,int)",
                                                    "assetsRemoved(int)", "pathsRemoved(int)", "cleared()"}));
}

} // namespace
