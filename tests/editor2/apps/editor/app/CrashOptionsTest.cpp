/*
 * Runs a table of argument lists through scanCrashOptions, which reads the crash dump path and the
 * full-memory flag from the process's arguments. The test appends "-platform offscreen" and a null
 * entry but passes only the case's own count, so the scan must not read past it. The table shows
 * the rules: any number of leading dashes with an exact lowercase name; a flag that is true only
 * for "1", "true" or "TRUE"; a following value that is always consumed; and the last occurrence
 * winning, even one with no value.
 */
#include <app/CrashOptions.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using KorvaneEditor::CrashOptions;
using KorvaneEditor::scanCrashOptions;

struct ScanCase
{
    const char *name;
    std::vector<const char *> arguments;  // the process's own, program name first
    // The expected flag after the scan.
    bool full_memory;
    // The expected path, "" when none is taken.
    const char *dump_path;
};

class CrashOptionsScan : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(CrashOptionsScan, Scan_GivesFlagAndPath)
{
    const ScanCase &c = GetParam();
    // What the entry appends for Qt follows the process's own arguments; it is never read.
    std::vector<const char *> arguments = c.arguments;
    // The trailing null mirrors the convention that argv[argc] is null.
    arguments.insert(arguments.end(), {"-platform", "offscreen", nullptr});

    // The count covers only the case's entries, so the appended ones lie beyond it.
    const CrashOptions options = scanCrashOptions(int(c.arguments.size()), arguments.data());

    EXPECT_EQ(options.full_memory, c.full_memory);
    EXPECT_EQ(options.dump_path, QString::fromUtf8(c.dump_path));
    // A crash report is expected exactly when the expected path is non-empty.
    EXPECT_EQ(options.isCrashReport(), *c.dump_path != '\0');
}

// Each case's name becomes its test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, CrashOptionsScan,
    ::testing::Values(
        ScanCase{"None", {"KorvaneEditor", "-data_path", "/p/data/"}, false, ""},
        ScanCase{"ThreeDashesAndPath", {"KorvaneEditor", "---editor_crash_dump_file_path", "/p/d.dmp"}, false, "/p/d.dmp"},
        ScanCase{"OneDashAndEmptyPath", {"KorvaneEditor", "-editor_crash_dump_file_path", ""}, false, ""},
        ScanCase{"NoDashIsNoOption", {"KorvaneEditor", "editor_crash_dump_file_path", "/p/d.dmp"}, false, ""},
        ScanCase{"FullMemoryOne", {"KorvaneEditor", "-editor_dump_full_process_memory", "1"}, true, ""},
        ScanCase{"FullMemoryTrue", {"KorvaneEditor", "--editor_dump_full_process_memory", "true"}, true, ""},
        ScanCase{"FullMemoryUpperTrue", {"KorvaneEditor", "-editor_dump_full_process_memory", "TRUE"}, true, ""},
        ScanCase{"FullMemoryMixedCaseValue", {"KorvaneEditor", "-editor_dump_full_process_memory", "True"}, false, ""},
        ScanCase{"FullMemoryYes", {"KorvaneEditor", "-editor_dump_full_process_memory", "yes"}, false, ""},
        // A value is skipped by the scan, even when it looks like an option.
        ScanCase{"ValueIsNotReadAsOption",
                 {"KorvaneEditor", "-editor_dump_full_process_memory", "-editor_crash_dump_file_path", "/p/d.dmp"},
                 false,
                 ""},
        ScanCase{"CapitalNameIsNoOption", {"KorvaneEditor", "-Editor_dump_full_process_memory", "1"}, false, ""},
        ScanCase{"LastOccurrenceWins",
                 {"KorvaneEditor", "-editor_crash_dump_file_path", "/a.dmp", "-editor_dump_full_process_memory", "1",
                  "-editor_crash_dump_file_path", "/b.dmp", "-editor_dump_full_process_memory", "0"},
                 false,
                 "/b.dmp"},
        ScanCase{"LaterOneWithoutValueWins",
                 {"KorvaneEditor", "-editor_dump_full_process_memory", "1", "-editor_dump_full_process_memory"},
                 false,
                 ""},
        // A trailing option has no value: "-platform" that the entry appends is not taken as
        // the dump path, so the program starts as the editor.
        ScanCase{"TrailingPathOptionWithoutValue", {"KorvaneEditor", "-editor_crash_dump_file_path"}, false, ""},
        ScanCase{"TrailingFullMemoryWithoutValue", {"KorvaneEditor", "--editor_dump_full_process_memory"}, false, ""},
        ScanCase{"DashesOnly", {"KorvaneEditor", "---", "/p/d.dmp"}, false, ""},
        ScanCase{"NonAsciiPath", {"KorvaneEditor", "-editor_crash_dump_file_path", "/проект/d.dmp"}, false,
                 "/проект/d.dmp"}),
    [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

} // namespace
