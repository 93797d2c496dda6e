#pragma once

#include <QByteArray>

namespace os {

// The value the entry passes with "-platform", so Qt starts the platform integration that this
// system needs. On Windows it fixes the process's DPI awareness ("windows:dpiawareness=<n>");
// here it is the platform the user chose with QT_QPA_PLATFORM, else "xcb".
QByteArray platformArgument(int dpiAwareness);

} // namespace os
