#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Points $KORVANE_DOTNET at the fake .NET tool (tests/data/build/fake_dotnet.sh) and tells the
// tool through the environment what its runs do. Every variable it touched is restored when it
// goes. GUI thread; set up before the runs start.
class FakeDotnet
{
public:
    FakeDotnet();
    ~FakeDotnet();
    FakeDotnet(const FakeDotnet &) = delete;
    FakeDotnet &operator=(const FakeDotnet &) = delete;

    // Runs `program` in place of the fake tool.
    void useTool(const QString &program);
    // Each run writes `files` (relative paths) into `folder`.
    void publishInto(const QString &folder, const QStringList &files);
    // Each run prints these bytes as they are.
    void print(const QByteArray &bytes);
    void exitWith(int code);
    // Each run goes on until it is killed.
    void hang();

    // The arguments of every run so far, in order.
    QList<QStringList> runs() const;

private:
    void set(const char *name, const QByteArray &value);

    QTemporaryDir dir_;
    // Each touched variable's value before, or a null array for none.
    QMap<QByteArray, QByteArray> saved_;
};

} // namespace testsupport
