/*
 * Builds paths under the source tree named by the KORVANE_SOURCE_DIR macro at compile time.
 */
#include <testsupport/Paths.h>

namespace testsupport {

namespace {
QString sourcePath(const QString &folder, const QString &relative)
{
    const QString base = QStringLiteral(KORVANE_SOURCE_DIR "/") + folder + QLatin1Char('/');
    // An empty `relative` gives the folder itself ending in "/"; dataPath("build/x") gives
    // "<source>/tests/data/build/x".
    return relative.isEmpty() ? base : base + relative;
}
} // namespace

QString dataPath(const QString &relative)
{
    return sourcePath(QStringLiteral("tests/data"), relative);
}

QString examplePath(const QString &relative)
{
    return sourcePath(QStringLiteral("examples"), relative);
}

} // namespace testsupport
