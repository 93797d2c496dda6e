#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>
#include <QVector>

namespace build {

// A window size the launcher offers, with the aspect ratio it is listed under.
class Resolution
{
public:
    Resolution() = default;
    Resolution(QSize size, QSize aspect);

    const QSize &size() const { return size_; }
    const QSize &aspect() const { return aspect_; }

    // All four numbers at least 1.
    bool isValid() const;

    // "width;height;aspect width;aspect height", the options file's form.
    QString toString() const;
    // Exactly four ";"-separated fields, else an invalid resolution; a field that is no number
    // reads as 0.
    static Resolution fromString(const QString &text);
    // "1920x1080 [16:9]"; for valid resolutions.
    QString toDisplayString() const;

    friend bool operator==(const Resolution &a, const Resolution &b)
    {
        return a.size_ == b.size_ && a.aspect_ == b.aspect_;
    }
    friend bool operator!=(const Resolution &a, const Resolution &b) { return !(a == b); }

private:
    QSize size_;
    QSize aspect_;
};

// The 21 common sizes of 16:9, 16:10, 4:3 and 5:4, then the ultra-wide ones.
QVector<Resolution> defaultResolutions();
// 2560x1080 and 3440x1440, listed as 21:9.
QVector<Resolution> ultraWideResolutions();

// Registers build::Resolution and its vector, so both travel through queued signals.
void registerQtMetaTypes();

} // namespace build

Q_DECLARE_METATYPE(build::Resolution)
